#pragma once
// Type names as text, as shown in messages and descriptions.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CDataType;
struct SDataTypeLink;

// bExpandTypedefs: a typedef gives its target's text. bClassPrefix: a class
// is written "class %1".
CString mdFormatTypeName(const CDataType *pdt, BOOL bExpandTypedefs, BOOL bClassPrefix);
// The bound type's text (same flags), else the link's name, "" for none.
CString mdFormatLinkedTypeName(const SDataTypeLink &dtl, BOOL bExpandTypedefs, BOOL bClassPrefix);
// The static array, static stack array, dynamic container, Ptr and Handle
// kinds; FALSE for a null type.
BOOL mdIsTemplateKind(const CDataType *pdt);
