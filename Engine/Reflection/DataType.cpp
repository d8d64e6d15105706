/*
 * Defines the shared fallback type pointer, null until it is assigned.
 */
#include "Engine/Reflection/DataType.h"

CDataType *md_pdtUnknown = nullptr;
