#pragma once
// Operations over values and their parts, creation and deletion of objects
// through their data types, the storage of containers, and the per-thread
// stack of object-graph contexts that type-specific copy and collect
// operations consult.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CDataType;
class CExceptionContext;
class CObjectGraphContext;

// Signatures of the operations kept in the tables.
typedef void (*FValueOperation)(CDataType *pdt, void *pvValue);
typedef void (*FTypeNew)(CMetaPointer &mp, CDataType *pdt, INDEX ctCount);
typedef void (*FTypeDelete)(CDataType *pdt, void *pvObject, INDEX ctCount);
typedef void (*FTypeDynamic)(CMetaPointer &mp, CDataType *pdt, void *pvObject);
typedef void (*FTypeGetName)(CString &strName, CDataType *pdt, void *pvValue);

// Applies one operation to a value and, where its bits say so, its parts.
void mdApplyOperation(INDEX iOperation, CDataType *pdt, void *pvValue, ULONG ulBit, ULONG ulFlags);
void mdApplyOperationToParts(CDataType *pdt, void *pvValue, ULONG ulBit, INDEX iOperation, ULONG ulFlags);

// Creates an object of the type with its declared defaults; failures leave
// "Cannot create objects of type %1." or "Not enough memory to create object
// of type %1." and give the null meta pointer.
void mdCreateObject_t(CMetaPointer &mp, CExceptionContext &ec, CDataType *pdt);
// The type's new when mdCreateObject_t would only call it (a class or
// struct), else null: a run of objects of one type finds it once and creates
// each with mdCreateObjectWithNew_t, which reports as mdCreateObject_t does.
FTypeNew mdGetDirectNew(CDataType *pdt);
void mdCreateObjectWithNew_t(CMetaPointer &mp, CExceptionContext &ec, CDataType *pdt, FTypeNew pfNew);
// Through the type's new only, without reporting.
void mdCreateObjectOfType(CMetaPointer &mp, CDataType *pdt);
// Destroys and frees an object made by the operations above.
void mdDeleteObject(CDataType *pdt, void *pvObject);

// The display text of an enumeration value ("Evil"); the empty string for
// an unknown type or value.
CString mdGetEnumValueName(const IDENT &idType, SLONG slValue);
// The declared name of an enumeration value ("VOA_EVIL"), for diagnostic
// messages; the empty string for an unknown type or value.
CString mdGetEnumValueIdentifier(const IDENT &idType, SLONG slValue);
// The value of the first entry of the enumeration or flag type whose display
// text equals the text, ignoring letter case; FALSE (the value untouched)
// for an unknown type or text.
BOOL mdFindEnumValueByText(const IDENT &idType, const char *strText, SLONG &slValue);
CString mdGetValueDisplayName(CDataType *pdt, void *pvValue);

// Container storage.
void mdCreateTypedArray_t(CMetaPointer &mp, CExceptionContext &ec, CDataType *pdtElement, INDEX ctCount);
void mdCreateStaticArrayElements_t(CExceptionContext &ec, CDataType *pdtArray, void *pvArray, INDEX ctCount);
void mdEmptyStaticArray(CDataType *pdtArray, void *pvArray);
void mdEmptyStackArray(CDataType *pdtArray, void *pvArray);
void mdInsertStackArrayElements(CDataType *pdtArray, void *pvArray, INDEX ctNew, BOOL bExactCapacity);
void mdDeleteContainerObjects(CDataType *pdtContainer, void *pvContainer);
// Deletes an array made by mdCreateTypedArray_t.
void mdDeleteTypedArray(CDataType *pdtElement, void *pvElements);

// The current thread's stack of object-graph contexts.
void mdPushDuplicationContext(CObjectGraphContext *pogc);
void mdPopDuplicationContext(void);
CObjectGraphContext *mdGetCurrentDuplicationContext(void);
// The current thread's duplicating switch: 1 while an object graph is
// duplicated or a stack array moves its elements.
ULONG *mdGetDuplicatingFlag(void);

// Takes every smart-pointer reference out of a value onto the process-wide
// list of detached references; mdReleaseDetachedReferences lets them go.
void mdDetachSmartPointers(CExceptionContext &ec, CDataType *pdt, void *pvValue, ULONG ulFlags);
void mdReleaseDetachedReferences(void);
INDEX mdCountDetachedReferences(void);

// Memory layouts of the containers as the reflection sees them.
struct SStaticArrayLayout {
  INDEX sal_ctCount;
  void *sal_pvElements;
};
struct SStackArrayLayout {
  void *sal_pvElements;
  INDEX sal_ctCount;
  INDEX sal_ctCapacity;
  INDEX sal_ctStep;
};
// The element type of an array, container or typedef chain's target.
CDataType *mdGetElementType(CDataType *pdt);
