#pragma once
// Reading and setting the object of a pointer-like value (raw pointer, smart
// pointer, handle) through its data type.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CDataType;

// {resolved target type, object} of a raw or smart pointer, or of the object
// a handle resolves to (null when dead); the null meta pointer otherwise.
CMetaPointer mdGetPointerValue(CDataType *pdt, const void *pvValue);
// Stores an object in a pointer-like value; 1 on success, 0 when refused (an
// object whose type does not derive from the target, or another kind).
BOOL mdSetPointerValue(CDataType *pdt, void *pvValue, CDataType *pdtObject, void *pvObject);
// The text that names an object in messages: its display name, or "NULL",
// then its type in parentheses.
CString mdDescribeObject(CDataType *pdt, void *pvObject);

// How an object's own members refer to an object: through its bases and the
// structs and fixed arrays it holds in place, never through what its members
// point to. MRF_WRITTEN when a member that files keep holds it; MRF_UNWRITTEN
// when it is held only by members that are never written (not saved, or not
// saved and not copied); 0 when no member holds it.
#define MRF_WRITTEN   0x1UL
#define MRF_UNWRITTEN 0x2UL
ULONG mdFindMemberReferences(CDataType *pdt, const void *pvObject, const void *pvTarget);
