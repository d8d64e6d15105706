#pragma once
// Type names as text, as shown in messages and descriptions.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CDataType;

// bExpandTypedefs: a typedef gives its target's text. bClassPrefix: a class
// is written "class %1".
CString mdFormatTypeName(const CDataType *pdt, BOOL bExpandTypedefs, BOOL bClassPrefix);
