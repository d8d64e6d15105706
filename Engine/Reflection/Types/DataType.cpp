/*
 * Builds the records that describe types at run time and answers questions about them: their
 * operations, elements, members and size in memory. The base class switches on dt_slKind and casts
 * itself to the matching kind class, so the kind must agree with the class of the object. Records
 * refer to each other through SDataTypeLink, and a link may lead to no type or form a loop; the
 * walks therefore test for null and are bounded. Constructors stamp the current module into each
 * record, and kind classes that are given arrays free them in their destructors.
 */
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Values/ValuePlan.h"
#include "Engine/Base/Memory/MemoryArrays.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Handle.h"
#include <cstddef>
#include <cstring>

// The memory manager finds a type's account by its place alone (Memory.h).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CDataType, dt_mcMemory) == MEM_TYPEACCOUNTOFFSET, "the account follows the table pointer");
#pragma GCC diagnostic pop

CDataType *md_pdtUnknown = nullptr;
CDataType *md_pdtVoid = nullptr;

// Data types that describe the data type classes themselves. The mdGetDataType of a class returns
// the one for that class, which is null until it has been set. The constant initializers take
// effect before any dynamic initialization, so they cannot wipe a value set while the program
// starts.
CDataType *md_pdtCDataType = nullptr;
CDataType *md_pdtCDataType_Simple = nullptr;
CDataType *md_pdtCDataType_ValueField = nullptr;
CDataType *md_pdtCDataType_Pointer = nullptr;
CDataType *md_pdtCDataType_Reference = nullptr;
CDataType *md_pdtCDataType_Array = nullptr;
CDataType *md_pdtCDataType_Function = nullptr;
CDataType *md_pdtCDataType_Struct = nullptr;
CDataType *md_pdtCDataType_CStaticArray = nullptr;
CDataType *md_pdtCDataType_CStaticStackArray = nullptr;
CDataType *md_pdtCDataType_CDynamicContainer = nullptr;
CDataType *md_pdtCDataType_Void = nullptr;
CDataType *md_pdtCDataType_Unknown = nullptr;
CDataType *md_pdtCDataType_SmartPointer = nullptr;
CDataType *md_pdtCDataType_Handle = nullptr;
CDataType *md_pdtCDataType_Typedef = nullptr;
CDataType *md_pdtCDataType_ScriptState = nullptr;
CDataType *md_pdtCDataType_ScriptLatent = nullptr;
CDataType *md_pdtCDataTypeFunctions = nullptr;
CDataType *md_pdtCDataType_ValueFieldEntry = nullptr;
CDataType *md_pdtCDataType_FunctionArgument = nullptr;
CDataType *md_pdtCDataType_Hint = nullptr;
CDataType *md_pdtCDataType_StructMember = nullptr;

// Read by both CDataType constructors, so it must be set before the types of a module are built.
// Changing it later does not move types that already exist. It is one plain variable for the whole
// process, without a lock.
static CModule *md_pmodCurrent = nullptr;
CModule *mdGetCurrentModule(void) { return md_pmodCurrent; }
void mdSetCurrentModule(CModule *pmod) { md_pmodCurrent = pmod; }

// Sizes in this process of the kinds whose values have a fixed layout.
static const SLONG MD_POINTERSIZE = (SLONG)sizeof(void *);
static const SLONG MD_SMARTPOINTERSIZE = (SLONG)sizeof(void *);
// One instantiation measures the whole kind. This relies on the size not depending on the template
// argument, which holds for the three containers below as well.
static const SLONG MD_HANDLESIZE = (SLONG)sizeof(Handle<CDataType>);
static const SLONG MD_STATICARRAYSIZE = (SLONG)sizeof(CStaticArray<UBYTE>);
static const SLONG MD_STATICSTACKARRAYSIZE = (SLONG)sizeof(CStaticStackArray<UBYTE>);
static const SLONG MD_DYNAMICCONTAINERSIZE = (SLONG)sizeof(CDynamicContainer<CDataType>);

// Leaves the kind and the memory size to the default constructors of the kind classes. A twin that
// points to the object itself means that there is no twin.
CDataType::CDataType() : dt_idName(), dt_pmodModule(mdGetCurrentModule()), dt_pdtTwin(this) {}

// slSize is kept as the declared size, while the memory size is chosen by kind. A pointer declared
// with size 4 still gets sizeof(void *), which is 8 in a 64-bit process.
CDataType::CDataType(SLONG slKind, const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                     SLONG slSize, ULONG ulFlags)
  : dt_slKind(slKind), dt_idName(idName), dt_slFormat(slFormat), dt_slSize(slSize), dt_ulFlags(ulFlags),
    dt_pdtfOperations(pdtfOperations), dt_pmodModule(mdGetCurrentModule()), dt_pdtTwin(this) {
  switch (slKind) {
    case DTK_POINTER: dt_slMemorySize = MD_POINTERSIZE; break;
    case DTK_SMARTPOINTER: dt_slMemorySize = MD_SMARTPOINTERSIZE; break;
    case DTK_HANDLE: dt_slMemorySize = MD_HANDLESIZE; break;
    case DTK_CSTATICARRAY: dt_slMemorySize = MD_STATICARRAYSIZE; break;
    case DTK_CSTATICSTACKARRAY: dt_slMemorySize = MD_STATICSTACKARRAYSIZE; break;
    case DTK_CDYNAMICCONTAINER: dt_slMemorySize = MD_DYNAMICCONTAINERSIZE; break;
    // These kinds have no values to store, whatever size was declared.
    case DTK_FUNCTION: case DTK_VOID: case DTK_UNKNOWN: dt_slMemorySize = 0; break;
    // The linked type may not exist yet while this one is being built, so only a marker is stored
    // and GetMemorySize follows the link when asked.
    case DTK_REFERENCE: case DTK_ARRAY: case DTK_TYPEDEF: dt_slMemorySize = DTMS_FROMELEMENT; break;
    // Simple types, value fields and classes: as declared unless told otherwise.
    default: dt_slMemorySize = DTMS_ASDECLARED; break;
  }
}

// Runs after the destructor of the kind class, whose arrays are freed by then. The two calls below
// can therefore rely on the base fields only, not on members, arguments or dimensions.
CDataType::~CDataType() {
  mdFreeValuePlans(this);
  memForgetTypeCounters(this);
  // A linked twin must not keep pointing here.
  if (dt_pdtTwin != nullptr && dt_pdtTwin != this && dt_pdtTwin->dt_pdtTwin == this) {
    // Puts the twin back into the state of having none. A twin that meanwhile points to some other
    // type fails the test above and is left alone.
    dt_pdtTwin->dt_pdtTwin = dt_pdtTwin;
  }
}

CDataType *CDataType::mdGetDataType(void) const { return md_pdtCDataType; }

void mdDeleteDataType(CDataType *pdt) { obDeleteObject(pdt); }

// The nearest class wins: the type's own table is asked first, then that of each base in turn. If
// a class lacks an operation and its base has it, the base's function is returned. Null means that
// nobody on the chain provides it.
FDataTypeOperation CDataType::FindOperation(INDEX iOperation) const {
  if (iOperation < 0 || iOperation >= DTO_COUNT) return nullptr;
  const CDataType *pdt = this;
  // The base chain of a class; a chain that loops is cut after as many
  // steps as there are registered types could ever need.
  for (INDEX ctSteps = 0; pdt != nullptr && ctSteps < 100000; ctSteps++) {
    if (pdt->dt_pdtfOperations != nullptr) {
      FDataTypeOperation pf = pdt->dt_pdtfOperations->dtf_apfOperations[iOperation];
      if (pf != nullptr) return pf;
    }
    // Only classes inherit operations. A typedef or an array without its own entry ends the search
    // here and does not ask its element.
    if (pdt->dt_slKind != DTK_STRUCT) return nullptr;
    const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
    if (pdts->dtst_dtlBase.IsEmpty()) return nullptr;
    pdt = pdts->dtst_dtlBase.GetDataType();
  }
  return nullptr;
}

// Gathers recursively the operation bits of everything a value of this type contains. The return
// value also holds the bits of the type's own table, while the stored bits take only those of the
// parts. An array of a class with a construct operation thus stores that bit, though the class
// itself only reports it.
ULONG CDataType::UpdateOperationFlags(void) {
  // The type is already being worked on further up the call chain, as when a class holds an array
  // of itself. Returning 0 ends the recursion.
  if (dt_ulOperationBits & DTOB_COMPUTING) return 0;
  dt_ulOperationBits |= DTOB_COMPUTING;

  const ULONG ulOwn = dt_pdtfOperations != nullptr ? dt_pdtfOperations->GetOperationBits() : 0;
  ULONG ulAdded = 0;
  switch (dt_slKind) {
    // These kinds pass on the bits of their element. Pointers, references, handles, smart pointers
    // and dynamic containers fall to the default and add nothing.
    case DTK_ARRAY: case DTK_TYPEDEF: case DTK_CSTATICARRAY: case DTK_CSTATICSTACKARRAY: {
      // GetElementLink has a case for all four kinds, so the link needs no null test; the type it
      // leads to does.
      CDataType *pdtElement = GetElementLink()->GetDataType();
      if (pdtElement != nullptr) ulAdded |= pdtElement->UpdateOperationFlags();
      break;
    }
    case DTK_STRUCT: {
      CDataType_Struct *pdts = static_cast<CDataType_Struct *>(this);
      for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
        CDataType *pdtMember = pdts->dtst_astmMembers[i].stm_dtlType.GetDataType();
        if (pdtMember != nullptr) ulAdded |= pdtMember->UpdateOperationFlags();
      }
      if (!pdts->dtst_dtlBase.IsEmpty()) {
        CDataType *pdtBase = pdts->dtst_dtlBase.GetDataType();
        if (pdtBase != nullptr) ulAdded |= pdtBase->UpdateOperationFlags();
      }
      break;
    }
    default: break;
  }
  // The containers' own stored bits take what their parts contribute.
  dt_ulOperationBits |= ulAdded;
  // Cleared only after all parts have been visited. If the bit stayed set, every later call would
  // return 0 at once.
  dt_ulOperationBits &= ~DTOB_COMPUTING;
  return ulAdded | ulOwn;
}

SDataTypeLink *CDataType::GetElementLink(void) {
  // The cast to const picks the const overload; without it this method would call itself forever.
  // Casting the const away again is valid because this object is not const here.
  return const_cast<SDataTypeLink *>(static_cast<const CDataType *>(this)->GetElementLink());
}

// Gives the single type that a pointer, container or alias refers to. Classes, functions and
// simple types have no such link and return null, so callers that do not know the kind must test
// for it.
const SDataTypeLink *CDataType::GetElementLink(void) const {
  switch (dt_slKind) {
    case DTK_POINTER: return &static_cast<const CDataType_Pointer *>(this)->dtp_dtlPointee;
    case DTK_REFERENCE: return &static_cast<const CDataType_Reference *>(this)->dtr_dtlReferenced;
    case DTK_ARRAY: return &static_cast<const CDataType_Array *>(this)->dta_dtlElement;
    case DTK_CSTATICARRAY: return &static_cast<const CDataType_CStaticArray *>(this)->dtsa_dtlElement;
    case DTK_CSTATICSTACKARRAY: return &static_cast<const CDataType_CStaticStackArray *>(this)->dtssa_dtlElement;
    case DTK_CDYNAMICCONTAINER: return &static_cast<const CDataType_CDynamicContainer *>(this)->dtdc_dtlElement;
    case DTK_SMARTPOINTER: return &static_cast<const CDataType_SmartPointer *>(this)->dtsp_dtlTarget;
    case DTK_HANDLE: return &static_cast<const CDataType_Handle *>(this)->dth_dtlTarget;
    case DTK_TYPEDEF: return &static_cast<const CDataType_Typedef *>(this)->dttd_dtlTarget;
    default: return nullptr;
  }
}

// Follows element links until a type has a size of its own and multiplies by the element count of
// each array on the way. A 4 by 3 array of a 4-byte type gives 12 * 4 = 48. The result 0 can mean
// a kind without values, an empty array, a broken chain or a size beyond 31 bits.
SLONG CDataType::GetMemorySize(void) const {
  const CDataType *pdt = this;
  SQUAD sqFactor = 1;
  // References, arrays and typedefs take their size from their element;
  // a chain that loops or does not bind gives 0.
  for (INDEX ctSteps = 0; ctSteps < 64; ctSteps++) {
    const SLONG slSize = pdt->dt_slMemorySize == DTMS_ASDECLARED ? pdt->dt_slSize : pdt->dt_slMemorySize;
    // Both tests are needed: a marker is not a size even if it were not negative, and a negative
    // declared size must not be multiplied.
    if (slSize >= 0 && pdt->dt_slMemorySize != DTMS_FROMELEMENT) {
      // Neither factor exceeds 0x7FFFFFFF, so the 64-bit product cannot overflow before it is
      // compared.
      const SQUAD sq = sqFactor * slSize;
      return sq > 0x7FFFFFFF ? 0 : (SLONG)sq;
    }
    if (pdt->dt_slKind == DTK_ARRAY) {
      sqFactor *= static_cast<const CDataType_Array *>(pdt)->GetElementCount();
      // Checked after each array, so that the next multiplication still fits 64 bits.
      if (sqFactor > 0x7FFFFFFF) return 0;
    }
    const SDataTypeLink *pdtl = pdt->GetElementLink();
    if (pdtl == nullptr) return 0;
    pdt = pdtl->GetDataType();
    if (pdt == nullptr) return 0;
  }
  return 0;
}

// ---- Kind classes ----

CDataType_Simple::CDataType_Simple() { dt_slKind = DTK_SIMPLE; }
CDataType_Simple::CDataType_Simple(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                                   SLONG slSize, ULONG ulFlags, SLONG slUnitSize)
  : CDataType(DTK_SIMPLE, idName, slFormat, pdtfOperations, slSize, ulFlags), dts_slUnitSize(slUnitSize) {}
CDataType *CDataType_Simple::mdGetDataType(void) const { return md_pdtCDataType_Simple; }

CDataType_ValueField::CDataType_ValueField() { dt_slKind = DTK_VALUEFIELD; }
// Takes ownership of avfeEntries, which the destructor frees with memDeleteArray. It must come
// from the matching allocation and hold at least ctEntries entries, since the searches trust the
// count.
CDataType_ValueField::CDataType_ValueField(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                                           SLONG slSize, ULONG ulFlags, BOOL bFlagSet, INDEX ctEntries,
                                           CDataType_ValueFieldEntry *avfeEntries)
  : CDataType(DTK_VALUEFIELD, idName, slFormat, pdtfOperations, slSize, ulFlags),
    dtvf_bFlagSet(bFlagSet), dtvf_ctEntries(ctEntries), dtvf_avfeEntries(avfeEntries) {}
CDataType_ValueField::~CDataType_ValueField() { memDeleteArray(dtvf_avfeEntries); }
CDataType *CDataType_ValueField::mdGetDataType(void) const { return md_pdtCDataType_ValueField; }

// Several entries may share a value; the first in declaration order is returned. The pointer leads
// into the type's own array and is valid only as long as the type.
const CDataType_ValueFieldEntry *CDataType_ValueField::FindEntryByValue(SLONG slValue) const {
  for (INDEX i = 0; i < dtvf_ctEntries; i++) {
    if (dtvf_avfeEntries[i].vfe_slValue == slValue) return &dtvf_avfeEntries[i];
  }
  return nullptr;
}

// The match is exact, including upper and lower case. A null name finds nothing, but the entries
// themselves must have names, as strcmp reads them untested.
const CDataType_ValueFieldEntry *CDataType_ValueField::FindEntryByName(const char *strName) const {
  if (strName == nullptr) return nullptr;
  for (INDEX i = 0; i < dtvf_ctEntries; i++) {
    if (strcmp(dtvf_avfeEntries[i].vfe_strName, strName) == 0) return &dtvf_avfeEntries[i];
  }
  return nullptr;
}

// The base default constructor does not choose a memory size by kind, so it has to be set here.
// The default constructors of the other kinds with their own rule do the same.
CDataType_Pointer::CDataType_Pointer() { dt_slKind = DTK_POINTER; dt_slMemorySize = MD_POINTERSIZE; }
CDataType_Pointer::CDataType_Pointer(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                                     SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlPointee)
  : CDataType(DTK_POINTER, idName, slFormat, pdtfOperations, slSize, ulFlags), dtp_dtlPointee(dtlPointee) {}
CDataType *CDataType_Pointer::mdGetDataType(void) const { return md_pdtCDataType_Pointer; }

CDataType_Reference::CDataType_Reference() { dt_slKind = DTK_REFERENCE; dt_slMemorySize = DTMS_FROMELEMENT; }
CDataType_Reference::CDataType_Reference(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                                         SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlReferenced)
  : CDataType(DTK_REFERENCE, idName, slFormat, pdtfOperations, slSize, ulFlags), dtr_dtlReferenced(dtlReferenced) {}
CDataType *CDataType_Reference::mdGetDataType(void) const { return md_pdtCDataType_Reference; }

CDataType_Array::CDataType_Array() { dt_slKind = DTK_ARRAY; dt_slMemorySize = DTMS_FROMELEMENT; }
// The dimensions array is owned from here on and freed by the destructor. The element link is
// copied into the type, so the caller's link need not outlive the call.
CDataType_Array::CDataType_Array(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                                 SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlElement,
                                 INDEX ctDimensions, SLONG *aslDimensions)
  : CDataType(DTK_ARRAY, idName, slFormat, pdtfOperations, slSize, ulFlags), dta_dtlElement(dtlElement),
    dta_ctDimensions(ctDimensions), dta_aslDimensions(aslDimensions) {}
CDataType_Array::~CDataType_Array() { memDeleteArray(dta_aslDimensions); }
CDataType *CDataType_Array::mdGetDataType(void) const { return md_pdtCDataType_Array; }

// Multiplies all dimensions: {4, 3} gives 12. No dimensions, a negative one or a product beyond 31
// bits give 0, so {65536, 65536} counts as 0 elements.
SLONG CDataType_Array::GetElementCount(void) const {
  if (dta_ctDimensions <= 0 || dta_aslDimensions == nullptr) return 0;
  SQUAD sqCount = 1;
  for (INDEX i = 0; i < dta_ctDimensions; i++) {
    if (dta_aslDimensions[i] < 0) return 0;
    sqCount *= dta_aslDimensions[i];
    // Testing inside the loop keeps the running product small enough that the next multiplication
    // cannot overflow 64 bits.
    if (sqCount > 0x7FFFFFFF) return 0;
  }
  return (SLONG)sqCount;
}

CDataType_Struct::CDataType_Struct() { dt_slKind = DTK_STRUCT; }
CDataType_Struct::CDataType_Struct(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                                   SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlBase,
                                   const IDENT &idDisplayName, const IDENT &idFormerName,
                                   INDEX ctMembers, CDataType_StructMember *astmMembers,
                                   INDEX ctMethods, SDataTypeLink *adtlMethods,
                                   INDEX ctHints, CDataType_Hint *ahntHints, ULONG ulDeclaredOperationBits)
  : CDataType(DTK_STRUCT, idName, slFormat, pdtfOperations, slSize, ulFlags), dtst_dtlBase(dtlBase),
    dtst_idDisplayName(idDisplayName), dtst_idFormerName(idFormerName),
    dtst_ctMembers(ctMembers), dtst_astmMembers(astmMembers),
    dtst_ctMethods(ctMethods), dtst_adtlMethods(adtlMethods),
    dtst_ctHints(ctHints), dtst_ahntHints(ahntHints), dtst_ulDeclaredOperationBits(ulDeclaredOperationBits) {}
// The states and latents are not constructor arguments, yet they are freed here too. Whoever fills
// them hands over the arrays, which must come from the same kind of allocation as the others.
CDataType_Struct::~CDataType_Struct() {
  memDeleteArray(dtst_astmMembers);
  memDeleteArray(dtst_adtlMethods);
  memDeleteArray(dtst_adtlStates);
  memDeleteArray(dtst_adtlLatents);
  memDeleteArray(dtst_ahntHints);
}
CDataType *CDataType_Struct::mdGetDataType(void) const { return md_pdtCDataType_Struct; }

// Null stands for no base, a base that does not bind and a base that is not a class. A base given
// through a typedef is not resolved to its target, so the chain ends there.
CDataType_Struct *CDataType_Struct::GetBaseStruct(void) const {
  if (dtst_dtlBase.IsEmpty()) return nullptr;
  CDataType *pdt = dtst_dtlBase.GetDataType();
  return pdt != nullptr && pdt->dt_slKind == DTK_STRUCT ? static_cast<CDataType_Struct *>(pdt) : nullptr;
}

// Adds up the methods each class on the chain declares: 3 of its own and 2 in the base give 5.
// Names are not compared, so a method declared again in a derived class counts twice.
INDEX CDataType_Struct::GetTotalMethodCount(void) const {
  INDEX ctMethods = 0;
  const CDataType_Struct *pdts = this;
  // Bounded so that a base chain that loops cannot hang.
  for (INDEX ctSteps = 0; pdts != nullptr && ctSteps < 100000; ctSteps++) {
    ctMethods += pdts->dtst_ctMethods;
    pdts = pdts->GetBaseStruct();
  }
  return ctMethods;
}

// Looks only at the members this class declares; callers that want inherited ones must walk
// GetBaseStruct themselves. The record returned can be changed although the method is const, and
// it belongs to the type.
CDataType_StructMember *CDataType_Struct::FindOwnMember(const IDENT &idName) const {
  for (INDEX i = 0; i < dtst_ctMembers; i++) {
    if (dtst_astmMembers[i].stm_idName == idName) return &dtst_astmMembers[i];
  }
  return nullptr;
}

CDataType_CStaticArray::CDataType_CStaticArray() { dt_slKind = DTK_CSTATICARRAY; dt_slMemorySize = MD_STATICARRAYSIZE; }
CDataType_CStaticArray::CDataType_CStaticArray(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                                               SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlElement)
  : CDataType(DTK_CSTATICARRAY, idName, slFormat, pdtfOperations, slSize, ulFlags), dtsa_dtlElement(dtlElement) {}
CDataType *CDataType_CStaticArray::mdGetDataType(void) const { return md_pdtCDataType_CStaticArray; }

// The memory size is that of the container object itself and is the same for every element type
// and count.
CDataType_CStaticStackArray::CDataType_CStaticStackArray() {
  dt_slKind = DTK_CSTATICSTACKARRAY;
  dt_slMemorySize = MD_STATICSTACKARRAYSIZE;
}
CDataType_CStaticStackArray::CDataType_CStaticStackArray(const IDENT &idName, SLONG slFormat,
                                                         CDataTypeFunctions *pdtfOperations, SLONG slSize,
                                                         ULONG ulFlags, const SDataTypeLink &dtlElement)
  : CDataType(DTK_CSTATICSTACKARRAY, idName, slFormat, pdtfOperations, slSize, ulFlags), dtssa_dtlElement(dtlElement) {}
CDataType *CDataType_CStaticStackArray::mdGetDataType(void) const { return md_pdtCDataType_CStaticStackArray; }

CDataType_CDynamicContainer::CDataType_CDynamicContainer() {
  dt_slKind = DTK_CDYNAMICCONTAINER;
  dt_slMemorySize = MD_DYNAMICCONTAINERSIZE;
}
CDataType_CDynamicContainer::CDataType_CDynamicContainer(const IDENT &idName, SLONG slFormat,
                                                         CDataTypeFunctions *pdtfOperations, SLONG slSize,
                                                         ULONG ulFlags, const SDataTypeLink &dtlElement)
  : CDataType(DTK_CDYNAMICCONTAINER, idName, slFormat, pdtfOperations, slSize, ulFlags), dtdc_dtlElement(dtlElement) {}
CDataType *CDataType_CDynamicContainer::mdGetDataType(void) const { return md_pdtCDataType_CDynamicContainer; }

CDataType_Function::CDataType_Function() { dt_slKind = DTK_FUNCTION; dt_slMemorySize = 0; }
// Takes ownership of afnaArguments. The owner and return types are links only, so destroying a
// function type leaves them alone.
CDataType_Function::CDataType_Function(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                                       SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlOwner,
                                       const SDataTypeLink &dtlReturn, INDEX ctArguments,
                                       CDataType_FunctionArgument *afnaArguments)
  : CDataType(DTK_FUNCTION, idName, slFormat, pdtfOperations, slSize, ulFlags), dtfn_dtlOwner(dtlOwner),
    dtfn_dtlReturn(dtlReturn), dtfn_ctArguments(ctArguments), dtfn_afnaArguments(afnaArguments) {}
CDataType_Function::~CDataType_Function() { memDeleteArray(dtfn_afnaArguments); }
CDataType *CDataType_Function::mdGetDataType(void) const { return md_pdtCDataType_Function; }

CDataType_Void::CDataType_Void() { dt_slKind = DTK_VOID; dt_slMemorySize = 0; }
CDataType_Void::CDataType_Void(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                               SLONG slSize, ULONG ulFlags)
  : CDataType(DTK_VOID, idName, slFormat, pdtfOperations, slSize, ulFlags) {}
CDataType *CDataType_Void::mdGetDataType(void) const { return md_pdtCDataType_Void; }

CDataType_SmartPointer::CDataType_SmartPointer() { dt_slKind = DTK_SMARTPOINTER; dt_slMemorySize = MD_SMARTPOINTERSIZE; }
CDataType_SmartPointer::CDataType_SmartPointer(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                                               SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlTarget)
  : CDataType(DTK_SMARTPOINTER, idName, slFormat, pdtfOperations, slSize, ulFlags), dtsp_dtlTarget(dtlTarget) {}
CDataType *CDataType_SmartPointer::mdGetDataType(void) const { return md_pdtCDataType_SmartPointer; }

CDataType_Handle::CDataType_Handle() { dt_slKind = DTK_HANDLE; dt_slMemorySize = MD_HANDLESIZE; }
CDataType_Handle::CDataType_Handle(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                                   SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlTarget)
  : CDataType(DTK_HANDLE, idName, slFormat, pdtfOperations, slSize, ulFlags), dth_dtlTarget(dtlTarget) {}
CDataType *CDataType_Handle::mdGetDataType(void) const { return md_pdtCDataType_Handle; }

// Has no size of its own: an alias of a pointer type reports the size of a pointer, and an alias
// whose target does not bind reports 0.
CDataType_Typedef::CDataType_Typedef() { dt_slKind = DTK_TYPEDEF; dt_slMemorySize = DTMS_FROMELEMENT; }
CDataType_Typedef::CDataType_Typedef(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                                     SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlTarget)
  : CDataType(DTK_TYPEDEF, idName, slFormat, pdtfOperations, slSize, ulFlags), dttd_dtlTarget(dtlTarget) {}
CDataType *CDataType_Typedef::mdGetDataType(void) const { return md_pdtCDataType_Typedef; }

// The memory size 0 is a real answer and not a marker, so an alias or array that leads here ends
// with size 0.
CDataType_Unknown::CDataType_Unknown() { dt_slKind = DTK_UNKNOWN; dt_slMemorySize = 0; }
CDataType_Unknown::CDataType_Unknown(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                                     SLONG slSize, ULONG ulFlags)
  : CDataType(DTK_UNKNOWN, idName, slFormat, pdtfOperations, slSize, ulFlags) {}
CDataType *CDataType_Unknown::mdGetDataType(void) const { return md_pdtCDataType_Unknown; }

// Gives the format number under which values of this type were stored. If this type is not from a
// file but its twin is, the twin's number counts: with format 3 here and 2 in the twin the result
// is 2. In all other cases, such as a type without a twin, it is the type's own.
SLONG CDataType::GetStoredVersion(void) const {
  const CDataType *pdtStored = dt_pdtTwin;
  if (pdtStored == nullptr || pdtStored == this || (dt_ulFlags & DTF_FROMFILE) || !(pdtStored->dt_ulFlags & DTF_FROMFILE)) {
    return dt_slFormat;
  }
  return pdtStored->dt_slFormat;
}

// Lets callers ask any type for a member without checking the kind first. Null is returned for a
// type that is not a class and for an index outside 0 to dtst_ctMembers - 1. Indices count this
// class's own members only, not those of its base.
CDataType_StructMember *CDataType::GetMemberRecord(INDEX iMember) const {
  if (dt_slKind != DTK_STRUCT) return nullptr;
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(this);
  if (iMember < 0 || iMember >= pdts->dtst_ctMembers) return nullptr;
  return &pdts->dtst_astmMembers[iMember];
}
