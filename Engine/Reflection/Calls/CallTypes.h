#pragma once
// How calls by name see the type of a parameter or result: by kind and, for
// the built-in values, by name.

#include "Engine/Base/Types.h"

class CDataType;

#define VMT_OTHER        0
#define VMT_VOID         1   // no type, or "void"
#define VMT_VARIANT      2   // "CVariant"
#define VMT_STRING       3   // "CString"
#define VMT_IDENT        4   // "IDENT"
#define VMT_INT8         5   // "UBYTE", "SBYTE"
#define VMT_INT16        6   // "UWORD", "SWORD"
#define VMT_INT32        7   // "ULONG", "SLONG" and value fields
#define VMT_FLOAT        8   // "FLOAT", "DOUBLE"
#define VMT_VECTOR3F     9
#define VMT_QUATERNION  10   // "Quaternion4f"
#define VMT_QUATVECT    11
#define VMT_HANDLE      12
#define VMT_POINTER     13   // a pointer (for results also a reference)
#define VMT_SMARTPOINTER 14

// The type behind typedefs and, unless it is a result, references; null for
// null or an unbound link.
CDataType *vmSkipTypeAliases(CDataType *pdt, BOOL bResult = FALSE);
// The VMT_... of a parameter type (references stand for what they refer to)
// or of a result type (references are pointers).
INDEX vmClassifyType(CDataType *pdt, BOOL bResult = FALSE);
