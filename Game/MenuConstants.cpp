/*
 * Defines the storage of two strings shared across the program.
 */
#include "Game/MenuConstants.h"

CString men_strServerFilterLevel;
CString dbg_strMarkedDataTypes;
