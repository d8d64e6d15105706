/*
 * Creates, destroys, names and walks values whose types are known only at run time, and manages
 * the storage behind their arrays. Most functions switch on the type's kind for built-in layouts
 * and fall back on an operation looked up in the type. Zeroed memory followed by ConstructValue
 * makes a value, and DestructValue undoes it without freeing the memory. Copying relies on the
 * per-thread context stack and duplicating flag kept here, while detached smart pointers wait in a
 * shared list until they are released.
 */
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/PointerValues.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Memory/MemoryArrays.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include <cstring>

namespace {

// Each thread has its own stack, allocated at the first push, so copies on different threads do
// not see each other's contexts.
thread_local CStaticStackArray<CObjectGraphContext *> *_papogcStack = nullptr;
// Reached through mdGetDuplicatingFlag. Code that sets it has to put back the earlier value,
// because duplications can nest.
thread_local ULONG _ulDuplicating = 0;

// One list serves all threads, unlike the context stack. It is allocated on first use and not
// destroyed at exit, so it can still be used while other static objects are being torn down.
CStaticStackArray<CSmartObject *> &DetachedReferences(void) {
  static CStaticStackArray<CSmartObject *> *pa =
    new (memAllocateRaw(sizeof(CStaticStackArray<CSmartObject *>))) CStaticStackArray<CSmartObject *>;
  return *pa;
}

// Runs the type's construction at an address whose bytes are zero.
void ConstructValue(CDataType *pdt, void *pv) {
  pdt = mdSkipTypedefs(pdt);
  if (pdt == nullptr || pv == nullptr) return;
  FValueOperation pfConstruct = (FValueOperation)pdt->FindOperation(DTO_CONSTRUCT);
  // For types without a construct operation the zero bytes are already the initial value. Growable
  // arrays are the exception: they also need a growth step.
  if (pfConstruct != nullptr) {
    pfConstruct(pdt, pv);
  } else if (pdt->dt_slKind == DTK_CSTATICSTACKARRAY || pdt->dt_slKind == DTK_CDYNAMICCONTAINER) {
    ((SStackArrayLayout *)pv)->sal_ctStep = SSA_DEFAULT_STEP;
  }
}

// Destroys a value in place without freeing its memory.
void DestructValue(CDataType *pdt, void *pv) {
  pdt = mdSkipTypedefs(pdt);
  if (pdt == nullptr || pv == nullptr) return;
  // These kinds are handled directly and return before the destruct operation is looked up, so
  // only the remaining kinds reach that lookup.
  switch (pdt->dt_slKind) {
    case DTK_SMARTPOINTER: {
      // The cell is cleared before the reference is dropped, because dropping the last one may run
      // a destructor that looks at this cell again.
      CSmartObject *pso = *(CSmartObject **)pv;
      *(CSmartObject **)pv = nullptr;
      CSmartObject::RemoveReference(pso);
      return;
    }
    case DTK_CSTATICARRAY: mdEmptyStaticArray(pdt, pv); return;
    case DTK_CSTATICSTACKARRAY: mdEmptyStackArray(pdt, pv); return;
    // Only the list of pointers is cleared. Deleting the objects it names is a separate step, done
    // by mdDeleteContainerObjects.
    case DTK_CDYNAMICCONTAINER: ((CStaticStackArray<void *> *)pv)->Clear(); return;
    default: break;
  }
  FValueOperation pfDestruct = (FValueOperation)pdt->FindOperation(DTO_DESTRUCT);
  if (pfDestruct != nullptr) pfDestruct(pdt, pv);
}

// Supplies the type slot passed along when a small scalar is allocated or freed. Size 4 gives the
// ULONG slot, while sizes such as 3 or 8 give null.
CDataType *ScalarTypeOfSize(SLONG slSize) {
  switch (slSize) {
    case 1: return md_pdtTypeSlot<UBYTE>;
    case 2: return md_pdtTypeSlot<UWORD>;
    case 4: return md_pdtTypeSlot<ULONG>;
    default: return nullptr;
  }
}

// Element arrays that no new operation makes: pointers and handles (plain
// cells) and smart pointers (a count word, then the cells).
BOOL IsCellKind(CDataType *pdt) {
  // The type must be non-null and already stripped of typedefs, since a typedef of a pointer does
  // not count as a cell here.
  return pdt->dt_slKind == DTK_POINTER || pdt->dt_slKind == DTK_HANDLE || pdt->dt_slKind == DTK_SMARTPOINTER;
}

}  // namespace

// Null comes back for a null type, for a type without an element link and for a link without a
// type, so callers can test one result.
CDataType *mdGetElementType(CDataType *pdt) {
  if (pdt == nullptr) return nullptr;
  const SDataTypeLink *pdtl = pdt->GetElementLink();
  return pdtl != nullptr ? pdtl->GetDataType() : nullptr;
}

// ---- Applying operations ----

void mdApplyOperation(INDEX iOperation, CDataType *pdt, void *pvValue, ULONG ulBit, ULONG ulFlags) {
  if (pdt == nullptr || pvValue == nullptr) return;
  // A non-struct type without an operation table of its own has no operation to run at this level.
  // Its parts may still have one, which the test below decides.
  if (pdt->dt_pdtfOperations != nullptr || pdt->IsStruct()) {
    FValueOperation pf = (FValueOperation)pdt->FindOperation(iOperation);
    if (pf != nullptr) pf(pdt, pvValue);
  }
  // The bit tells whether anything inside the type needs this operation, which lets the walk skip
  // whole subtrees. The value's own operation runs before those of its parts.
  if (pdt->dt_ulOperationBits & ulBit) mdApplyOperationToParts(pdt, pvValue, ulBit, iOperation, ulFlags);
}

// Unlike mdApplyOperation, this looks up the operation whether or not the type has its own table.
// The flags passed for a struct member are the member's, not those of the enclosing value.
static void ApplyToPart(INDEX iOperation, CDataType *pdt, void *pv, ULONG ulBit, ULONG ulFlags) {
  if (pdt == nullptr) return;
  FValueOperation pf = (FValueOperation)pdt->FindOperation(iOperation);
  if (pf != nullptr) pf(pdt, pv);
  if (pdt->dt_ulOperationBits & ulBit) mdApplyOperationToParts(pdt, pv, ulBit, iOperation, ulFlags);
}

static void ApplyToElements(INDEX iOperation, CDataType *pdtElement, UBYTE *pub, INDEX ct, ULONG ulBit) {
  if (pdtElement == nullptr || pub == nullptr) return;
  const SLONG slStep = pdtElement->GetMemorySize();
  // Whether elements can differ from their declared type is decided once for the whole array.
  const BOOL bDynamic = pdtElement->dt_pdtfOperations != nullptr &&
                        pdtElement->dt_pdtfOperations->GetOperation(DTO_DYNAMICTYPE) != nullptr;
  for (INDEX i = 0; i < ct; i++) {
    void *pv = pub + (SQUAD)i * slStep;
    CMetaPointer mp(pdtElement, pv);
    // The operation is applied to the element's actual type, but the stride stays that of the
    // declared type, because that is how the elements are laid out.
    if (bDynamic) mp = mdResolveMetaPointer(mp);
    ApplyToPart(iOperation, mp.mp_pdtDataType, mp.mp_pvObject, ulBit, 0);
  }
}

void mdApplyOperationToParts(CDataType *pdt, void *pvValue, ULONG ulBit, INDEX iOperation, ULONG ulFlags) {
  if (pdt == nullptr || pvValue == nullptr) return;
  UBYTE *pub = (UBYTE *)pvValue;
  switch (pdt->dt_slKind) {
    case DTK_STRUCT:
      // Goes from the most derived struct up to its bases, so derived members are handled first.
      // One start address serves the whole chain, which means that base member offsets count from
      // the start of the object.
      for (CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt); pdts != nullptr; pdts = pdts->GetBaseStruct()) {
        for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
          const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
          ApplyToPart(iOperation, stm.stm_dtlType.GetDataType(), pub + stm.stm_slOffset, ulBit, stm.stm_ulFlags);
        }
      }
      break;
    case DTK_ARRAY:
      ApplyToElements(iOperation, mdGetElementType(pdt), pub, static_cast<CDataType_Array *>(pdt)->GetElementCount(), ulBit);
      break;
    case DTK_CSTATICARRAY: {
      const SStaticArrayLayout *psa = (const SStaticArrayLayout *)pub;
      ApplyToElements(iOperation, mdGetElementType(pdt), (UBYTE *)psa->sal_pvElements, psa->sal_ctCount, ulBit);
      break;
    }
    case DTK_CSTATICSTACKARRAY: {
      const SStackArrayLayout *pssa = (const SStackArrayLayout *)pub;
      ApplyToElements(iOperation, mdGetElementType(pdt), (UBYTE *)pssa->sal_pvElements, pssa->sal_ctCount, ulBit);
      break;
    }
    // Goes back through mdApplyOperation and not straight to the parts, so that the aliased type's
    // own operation runs as well.
    case DTK_TYPEDEF: mdApplyOperation(iOperation, mdGetElementType(pdt), pvValue, ulBit, ulFlags); break;
    default: break;
  }
}

// ---- Creating and deleting ----

void mdCreateObjectOfType(CMetaPointer &mp, CDataType *pdt) {
  mp = CMetaPointer();
  if (pdt == nullptr) return;
  FTypeNew pfNew = (FTypeNew)pdt->FindOperation(DTO_NEW);
  // A count of -1 asks for a single object, while mdCreateTypedArray_t passes an element count
  // instead. A type that cannot be created leaves mp empty without reporting an error.
  if (pfNew != nullptr) pfNew(mp, pdt, -1);
}

void mdCreateObject_t(CMetaPointer &mp, CExceptionContext &ec, CDataType *pdt) {
  mp = CMetaPointer();
  if (ec.HasException() || pdt == nullptr) return;
  switch (pdt->dt_slKind) {
    case DTK_VALUEFIELD:
      // Scalars of 1, 2 and 4 bytes are allocated directly and start at zero. Other sizes leave
      // the switch and need a new operation.
      if (pdt->dt_slSize == 1 || pdt->dt_slSize == 2 || pdt->dt_slSize == 4) {
        void *pv = memAllocate(pdt->dt_slSize, ScalarTypeOfSize(pdt->dt_slSize));
        memset(pv, 0, pdt->dt_slSize);
        mp = CMetaPointer(pdt, pv);
        return;
      }
      break;
    case DTK_POINTER:
    case DTK_SMARTPOINTER:
    case DTK_CSTATICARRAY:
    case DTK_CSTATICSTACKARRAY:
    case DTK_CDYNAMICCONTAINER: {
      const SLONG slSize = pdt->GetMemorySize();
      void *pv = memAllocate(slSize, nullptr);
      // The bytes must be zero before ConstructValue runs, as it sets only what differs from zero
      // for types without a construct operation.
      memset(pv, 0, slSize);
      ConstructValue(pdt, pv);
      mp = CMetaPointer(pdt, pv);
      return;
    }
    case DTK_TYPEDEF: {
      mdCreateObject_t(mp, ec, mdGetElementType(pdt));
      // The object is made as the aliased type but reported under the typedef, so the caller gets
      // back the type it asked for.
      if (mp.mp_pvObject != nullptr) mp.mp_pdtDataType = pdt;
      return;
    }
    default: break;
  }
  // A missing new operation is passed on as null, and mdCreateObjectWithNew_t turns it into the
  // error.
  mdCreateObjectWithNew_t(mp, ec, pdt, (FTypeNew)pdt->FindOperation(DTO_NEW));
}

// Lets a caller look up the new operation once and then create many objects with
// mdCreateObjectWithNew_t. Null is returned for the kinds that mdCreateObject_t builds without
// that operation, so this switch must name the same kinds and sizes as the one there. Null can
// also mean that the type has no new operation.
FTypeNew mdGetDirectNew(CDataType *pdt) {
  if (pdt == nullptr) return nullptr;
  switch (pdt->dt_slKind) {
    case DTK_VALUEFIELD:
      if (pdt->dt_slSize == 1 || pdt->dt_slSize == 2 || pdt->dt_slSize == 4) return nullptr;
      break;
    case DTK_POINTER:
    case DTK_SMARTPOINTER:
    case DTK_CSTATICARRAY:
    case DTK_CSTATICSTACKARRAY:
    case DTK_CDYNAMICCONTAINER:
    case DTK_TYPEDEF: return nullptr;
    default: break;
  }
  return (FTypeNew)pdt->FindOperation(DTO_NEW);
}

void mdCreateObjectWithNew_t(CMetaPointer &mp, CExceptionContext &ec, CDataType *pdt, FTypeNew pfNew) {
  mp = CMetaPointer();
  if (ec.HasException() || pdt == nullptr) return;
  if (pfNew == nullptr) {
    ec.SetErrorF("Cannot create objects of type %1.", pdt->GetNameText());
    return;
  }
  pfNew(mp, pdt, -1);
  // Success is judged by the object pointer alone. On failure mp is reset whole, so no type is
  // left behind without an object.
  if (mp.mp_pvObject == nullptr) {
    mp = CMetaPointer();
    ec.SetErrorF("Not enough memory to create object of type %1.", pdt->GetNameText());
  }
}

void mdDeleteObject(CDataType *pdt, void *pvObject) {
  if (pdt == nullptr || pvObject == nullptr) return;
  switch (pdt->dt_slKind) {
    case DTK_VALUEFIELD:
      if (pdt->dt_slSize == 1 || pdt->dt_slSize == 2 || pdt->dt_slSize == 4 || pdt->dt_slSize == 8) {
        memFreeCounted(pvObject, ScalarTypeOfSize(pdt->dt_slSize));
        return;
      }
      break;
    case DTK_POINTER: {
      void *pvPointee = *(void **)pvObject;
      // Deleting a pointer object also deletes what it points at, and so on down a chain of
      // pointers. An array of pointers behaves differently: mdDeleteTypedArray frees just the
      // cells.
      if (pvPointee != nullptr) mdDeleteObject(mdGetElementType(pdt), pvPointee);
      memFreeCounted(pvObject, nullptr);
      return;
    }
    case DTK_SMARTPOINTER:
    case DTK_CSTATICARRAY:
    case DTK_CSTATICSTACKARRAY:
    case DTK_CDYNAMICCONTAINER:
      // The contents must be released before the block, since the references and element storage
      // can be found only through it.
      DestructValue(pdt, pvObject);
      memFreeCounted(pvObject, nullptr);
      return;
    case DTK_TYPEDEF: mdDeleteObject(mdGetElementType(pdt), pvObject); return;
    default: break;
  }
  FTypeDelete pfDelete = (FTypeDelete)pdt->FindOperation(DTO_DELETE);
  // The -1 marks a single object; mdDeleteTypedArray passes 0 to delete an array.
  if (pfDelete != nullptr) pfDelete(pdt, pvObject, -1);
}

// ---- Names ----

CString mdGetEnumValueName(const IDENT &idType, SLONG slValue) {
  CDataType *pdt = mdFindDataType(idType);
  // A type that is unknown or not a value field gives an empty string, the same result as a value
  // without an entry.
  if (pdt == nullptr || pdt->dt_slKind != DTK_VALUEFIELD) return CString();
  const CDataType_ValueFieldEntry *pvfe = static_cast<CDataType_ValueField *>(pdt)->FindEntryByValue(slValue);
  return pvfe != nullptr ? pvfe->vfe_strDisplayText : CString();
}

CString mdGetEnumValueIdentifier(const IDENT &idType, SLONG slValue) {
  CDataType *pdt = mdFindDataType(idType);
  if (pdt == nullptr || pdt->dt_slKind != DTK_VALUEFIELD) return CString();
  const CDataType_ValueFieldEntry *pvfe = static_cast<CDataType_ValueField *>(pdt)->FindEntryByValue(slValue);
  // Returns the entry's name where mdGetEnumValueName returns its display text; the lookup is the
  // same.
  return pvfe != nullptr ? pvfe->vfe_strName : CString();
}

// Tries sources in a fixed order: the nearest name operation along the base chain, the struct's
// display name, then the entry of an enumerated value. An empty string means that none of them
// applied.
CString mdGetValueDisplayName(CDataType *pdt, void *pvValue) {
  if (pdt == nullptr) return CString();
  if (pvValue != nullptr && pdt->FindOperation(DTO_DYNAMICTYPE) != nullptr) {
    const CMetaPointer mp = mdResolveMetaPointer(pdt, pvValue);
    pdt = mp.mp_pdtDataType;
    if (pdt == nullptr) return CString();
  }
  for (CDataType *pdtChain = pdt; pdtChain != nullptr;) {
    // The type's own table is read at each step so that the most derived name operation wins. It
    // is still called with the starting type, not with the base where it was found.
    FTypeGetName pfGetName = pdtChain->dt_pdtfOperations != nullptr
                               ? (FTypeGetName)pdtChain->dt_pdtfOperations->GetOperation(DTO_GETNAME) : nullptr;
    if (pfGetName != nullptr) {
      CString strName;
      pfGetName(strName, pdt, pvValue);
      if (!strName.IsEmpty()) return strName;
      // An empty name ends the search without asking further bases, and the fallbacks below take
      // over.
      break;
    }
    pdtChain = pdtChain->IsStruct() ? static_cast<CDataType_Struct *>(pdtChain)->GetBaseStruct() : nullptr;
  }
  if (pdt->IsStruct() && !static_cast<CDataType_Struct *>(pdt)->dtst_idDisplayName.IsEmpty()) {
    return CString(static_cast<CDataType_Struct *>(pdt)->dtst_idDisplayName);
  }
  if (pdt->dt_slKind == DTK_VALUEFIELD && pdt->dt_slSize == 4 && pvValue != nullptr &&
      !static_cast<CDataType_ValueField *>(pdt)->dtvf_bFlagSet) {
    const SLONG slValue = *(const SLONG *)pvValue;
    const CDataType_ValueFieldEntry *pvfe = static_cast<CDataType_ValueField *>(pdt)->FindEntryByValue(slValue);
    // A value without an entry still yields readable text: 7 in a type named Mode gives "<unknown>
    // Mode (7)". Entries that have no display text fall back on their name.
    if (pvfe == nullptr) return CString::PrintF("<unknown> %1 (%2)", pdt->GetNameText(), slValue);
    return pvfe->vfe_strDisplayText.IsEmpty() ? pvfe->vfe_strName : pvfe->vfe_strDisplayText;
  }
  return CString();
}

// ---- Container storage ----

void mdCreateTypedArray_t(CMetaPointer &mp, CExceptionContext &ec, CDataType *pdtElement, INDEX ctCount) {
  mp = CMetaPointer();
  if (ec.HasException() || pdtElement == nullptr) return;
  // Typedefs are unwrapped here, so mp ends up with the underlying element type, whereas
  // mdCreateObject_t reports the typedef.
  if (pdtElement->dt_slKind == DTK_TYPEDEF) {
    mdCreateTypedArray_t(mp, ec, mdGetElementType(pdtElement), ctCount);
    return;
  }
  if (IsCellKind(pdtElement)) {
    const SLONG slCell = pdtElement->GetMemorySize();
    const BOOL bCountWord = pdtElement->dt_slKind == DTK_SMARTPOINTER;
    const size_t size = memGetArrayBlockSize(ctCount, slCell, bCountWord);
    // The size is checked with room kept for the array trailer, so an oversized request becomes an
    // error in ec before the allocator is asked.
    if (size > MEM_MAXREQUEST - MEM_ARRAYTRAILER) {
      ec.SetErrorF("Not enough memory to create array of %1 objects of type %2.", ctCount, pdtElement->GetNameText());
      return;
    }
    UBYTE *pub = (UBYTE *)memAllocateArray(size, ctCount, nullptr);
    // Zeroed cells are null pointers or empty handles, so cell arrays need no construction.
    memset(pub, 0, size);
    if (bCountWord) {
      *(INDEX *)pub = ctCount;
      // Callers receive the address of the first cell, not of the block. Three smart pointers give
      // a count word holding 3, and the returned pointer lies MEM_COUNTWORD bytes after it.
      pub += MEM_COUNTWORD;
    }
    mp = CMetaPointer(pdtElement, pub);
    return;
  }
  FTypeNew pfNew = (FTypeNew)pdtElement->FindOperation(DTO_NEW);
  if (pfNew == nullptr) {
    ec.SetErrorF("Cannot create objects of type %1.", pdtElement->GetNameText());
    return;
  }
  pfNew(mp, pdtElement, ctCount);
  if (mp.mp_pvObject == nullptr) {
    mp = CMetaPointer();
    ec.SetErrorF("Not enough memory to create array of %1 objects of type %2.", ctCount, pdtElement->GetNameText());
  }
}

void mdDeleteTypedArray(CDataType *pdtElement, void *pvElements) {
  pdtElement = mdSkipTypedefs(pdtElement);
  if (pdtElement == nullptr || pvElements == nullptr) return;
  if (IsCellKind(pdtElement)) {
    if (pdtElement->dt_slKind == DTK_SMARTPOINTER) {
      // Steps back over the count word to find the real start of the block and the number of cells
      // to release. The elements must therefore come from mdCreateTypedArray_t or share its
      // layout.
      UBYTE *pubBlock = (UBYTE *)pvElements - MEM_COUNTWORD;
      const INDEX ct = *(const INDEX *)pubBlock;
      // Cells are released last to first, as C++ does for arrays: a count of 3 visits 2, 1, 0.
      for (INDEX i = ct - 1; i >= 0; i--) DestructValue(pdtElement, (CSmartObject **)pvElements + i);
      memFreeArray(pubBlock);
    } else {
      memFreeArray(pvElements);
    }
    return;
  }
  FTypeDelete pfDelete = (FTypeDelete)pdtElement->FindOperation(DTO_DELETE);
  if (pfDelete != nullptr) pfDelete(pdtElement, pvElements, 0);
}

void mdCreateStaticArrayElements_t(CExceptionContext &ec, CDataType *pdtArray, void *pvArray, INDEX ctCount) {
  // A count of zero or less is not an error and leaves the array fields as they are.
  if (ec.HasException() || ctCount <= 0) return;
  CMetaPointer mp;
  mdCreateTypedArray_t(mp, ec, mdGetElementType(pdtArray), ctCount);
  // The fields are written only after success, so a failure leaves the array unchanged. Elements
  // it already holds are not freed here; callers empty the array first.
  if (ec.HasException()) return;
  SStaticArrayLayout *psa = (SStaticArrayLayout *)pvArray;
  psa->sal_ctCount = ctCount;
  psa->sal_pvElements = mp.mp_pvObject;
}

void mdEmptyStaticArray(CDataType *pdtArray, void *pvArray) {
  SStaticArrayLayout *psa = (SStaticArrayLayout *)pvArray;
  // The count must still be intact here, because it decides whether there is a block to delete.
  if (psa->sal_ctCount > 0) mdDeleteTypedArray(mdGetElementType(pdtArray), psa->sal_pvElements);
  psa->sal_ctCount = 0;
  psa->sal_pvElements = nullptr;
}

void mdEmptyStackArray(CDataType *pdtArray, void *pvArray) {
  SStackArrayLayout *pssa = (SStackArrayLayout *)pvArray;
  CDataType *pdtElement = mdGetElementType(pdtArray);
  const SLONG slStep = pdtElement != nullptr ? pdtElement->GetMemorySize() : 0;
  // Only the first sal_ctCount slots hold constructed elements. The spare capacity behind them is
  // freed without being destructed.
  for (INDEX i = 0; i < pssa->sal_ctCount; i++) DestructValue(pdtElement, (UBYTE *)pssa->sal_pvElements + (SQUAD)i * slStep);
  // Whether there is a block depends on capacity, not count, since an array can have room but no
  // elements. The growth step is left alone for later inserts.
  if (pssa->sal_ctCapacity > 0) memFree(pssa->sal_pvElements);
  pssa->sal_pvElements = nullptr;
  pssa->sal_ctCount = 0;
  pssa->sal_ctCapacity = 0;
}

// Appends ctNew constructed elements at the end, moving the existing ones to a larger block when
// they no longer fit. Addresses of elements taken before the call may be stale afterwards.
void mdInsertStackArrayElements(CDataType *pdtArray, void *pvArray, INDEX ctNew, BOOL bExactCapacity) {
  if (ctNew <= 0) return;
  SStackArrayLayout *pssa = (SStackArrayLayout *)pvArray;
  CDataType *pdtElement = mdGetElementType(pdtArray);
  if (pdtElement == nullptr) return;
  const SLONG slStep = pdtElement->GetMemorySize();
  // Added in 64 bits so that a large count plus ctNew cannot wrap around.
  const SQUAD sqNeeded = (SQUAD)pssa->sal_ctCount + ctNew;
  if (sqNeeded > pssa->sal_ctCapacity) {
    const INDEX ctAllocationStep = pssa->sal_ctStep > 0 ? pssa->sal_ctStep : SSA_DEFAULT_STEP;
    // Capacity is rounded up to a multiple of the growth step. With 5 elements, 3 new ones and a
    // step of 16, 8 are needed and (8 + 15) / 16 * 16 gives 16, whereas an exact request gives 8.
    SQUAD sqCapacity = bExactCapacity ? sqNeeded : ((sqNeeded + ctAllocationStep - 1) / ctAllocationStep) * ctAllocationStep;
    // Beyond what a count can address is out of memory, as for every array.
    if (sqCapacity > 0x7FFFFFFF) sqCapacity = -1;
    const size_t size = memGetArrayBlockSize((INDEX)sqCapacity, slStep, FALSE);
    UBYTE *pubNew = (UBYTE *)memAllocateRaw(size);
    memset(pubNew, 0, size);
    UBYTE *pubOld = (UBYTE *)pssa->sal_pvElements;
    // Plain elements can be moved as bytes and need no destruction in the old block.
    if (pdtElement->IsPlain()) {
      if (pssa->sal_ctCount > 0) memcpy(pubNew, pubOld, (size_t)pssa->sal_ctCount * slStep);
    } else {
      // A moved element keeps pointing at what it pointed at: the objects it
      // does not own serve as their own copies.
      ULONG *pulDuplicating = mdGetDuplicatingFlag();
      ULONG &ulShare = mdGetShareNonResourcesFlag();
      // Both settings are saved and put back after the loop, because this growth may itself happen
      // in the middle of a duplication that relies on them.
      const ULONG ulWas = *pulDuplicating;
      const ULONG ulShareWas = ulShare;
      *pulDuplicating = 1;
      ulShare = 1;
      for (INDEX i = 0; i < pssa->sal_ctCount; i++) {
        // Each new slot becomes a valid empty value first, so that the duplication writes into a
        // constructed destination.
        ConstructValue(pdtElement, pubNew + (SQUAD)i * slStep);
        mdDuplicateObject(CMetaPointer(pdtElement, pubNew + (SQUAD)i * slStep), pdtElement, pubOld + (SQUAD)i * slStep);
      }
      *pulDuplicating = ulWas;
      ulShare = ulShareWas;
      // The old elements are destroyed only after all of them have been duplicated, since they are
      // the source of the copies.
      for (INDEX i = pssa->sal_ctCount - 1; i >= 0; i--) DestructValue(pdtElement, pubOld + (SQUAD)i * slStep);
    }
    memFree(pubOld);
    pssa->sal_pvElements = pubNew;
    pssa->sal_ctCapacity = (INDEX)sqCapacity;
  }
  UBYTE *pub = (UBYTE *)pssa->sal_pvElements;
  for (INDEX i = 0; i < ctNew; i++) {
    void *pv = pub + (SQUAD)(pssa->sal_ctCount + i) * slStep;
    // When no growth was needed, the slot was not cleared by this call, and ConstructValue expects
    // zero bytes.
    memset(pv, 0, slStep);
    ConstructValue(pdtElement, pv);
  }
  // The count rises last, as the loop above uses the old count as the index of the first new slot.
  pssa->sal_ctCount += ctNew;
}

void mdDeleteContainerObjects(CDataType *pdtContainer, void *pvContainer) {
  CStaticStackArray<void *> &apv = *(CStaticStackArray<void *> *)pvContainer;
  CDataType *pdtElement = mdGetElementType(pdtContainer);
  for (INDEX i = 0; i < apv.Count(); i++) {
    // Every non-null entry is deleted, so an object may be listed only once and must belong to the
    // container. The entries dangle until the list is cleared below.
    if (apv[i] != nullptr) mdDeleteObject(pdtElement, apv[i]);
  }
  apv.Clear();
}

// ---- Per-thread context stack ----

void mdPushDuplicationContext(CObjectGraphContext *pogc) {
  if (_papogcStack == nullptr) {
    _papogcStack = new (memAllocateRaw(sizeof(CStaticStackArray<CObjectGraphContext *>))) CStaticStackArray<CObjectGraphContext *>;
    _papogcStack->Reallocate(16);
  }
  // A null context is pushed too, which keeps pushes and pops balanced and hides any outer context
  // from the nested copy.
  _papogcStack->Push(pogc);
}

void mdPopDuplicationContext(void) {
  // A pop on an empty stack, or on a thread that has never pushed, does nothing.
  if (_papogcStack != nullptr && _papogcStack->Count() > 0) _papogcStack->Pop();
}

CObjectGraphContext *mdGetCurrentDuplicationContext(void) {
  // Null can mean that no copy is running or that the innermost one was started without a context.
  if (_papogcStack == nullptr || _papogcStack->Count() == 0) return nullptr;
  return (*_papogcStack)[_papogcStack->Count() - 1];
}

// The address belongs to the calling thread's flag, so it must not be handed to another thread.
ULONG *mdGetDuplicatingFlag(void) { return &_ulDuplicating; }

// ---- Detaching smart pointers ----

static void DetachElements_t(CExceptionContext &ec, CDataType *pdtElement, UBYTE *pub, INDEX ct) {
  // Plain element types are skipped as a whole, which avoids walking large arrays of simple data.
  if (pdtElement == nullptr || pub == nullptr || pdtElement->IsPlain()) return;
  const SLONG slStep = pdtElement->GetMemorySize();
  for (INDEX i = 0; i < ct && !ec.HasException(); i++) mdDetachSmartPointers(ec, pdtElement, pub + (SQUAD)i * slStep, 0);
}

// Empties the smart pointers inside a value and parks their objects in the shared list, so nothing
// is destroyed during the walk. Structs, arrays and typedefs are searched recursively, but plain
// pointers, handles and dynamic containers are not followed. An error in ec stops the walk,
// leaving the pointers emptied so far detached.
void mdDetachSmartPointers(CExceptionContext &ec, CDataType *pdt, void *pvValue, ULONG ulFlags) {
  if (ec.HasException() || pdt == nullptr || pvValue == nullptr) return;
  UBYTE *pub = (UBYTE *)pvValue;
  switch (pdt->dt_slKind) {
    case DTK_ARRAY:
      DetachElements_t(ec, mdGetElementType(pdt), pub, static_cast<CDataType_Array *>(pdt)->GetElementCount());
      break;
    case DTK_CSTATICARRAY: {
      const SStaticArrayLayout *psa = (const SStaticArrayLayout *)pub;
      DetachElements_t(ec, mdGetElementType(pdt), (UBYTE *)psa->sal_pvElements, psa->sal_ctCount);
      break;
    }
    case DTK_CSTATICSTACKARRAY: {
      const SStackArrayLayout *pssa = (const SStackArrayLayout *)pub;
      DetachElements_t(ec, mdGetElementType(pdt), (UBYTE *)pssa->sal_pvElements, pssa->sal_ctCount);
      break;
    }
    case DTK_STRUCT: {
      CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
      if (CDataType *pdtBase = pdts->dtst_dtlBase.GetDataType()) mdDetachSmartPointers(ec, pdtBase, pvValue, ulFlags);
      for (INDEX i = 0; i < pdts->dtst_ctMembers && !ec.HasException(); i++) {
        const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
        mdDetachSmartPointers(ec, stm.stm_dtlType.GetDataType(), pub + stm.stm_slOffset, stm.stm_ulFlags);
      }
      break;
    }
    case DTK_TYPEDEF: mdDetachSmartPointers(ec, mdGetElementType(pdt), pvValue, ulFlags); break;
    case DTK_SMARTPOINTER: {
      CSmartObject *pso = *(CSmartObject **)pvValue;
      if (pso == nullptr) break;
      CStaticStackArray<CSmartObject *> &apso = DetachedReferences();
      // The list takes its reference before the cell is emptied. Otherwise an object held only by
      // this cell could be destroyed in the middle of the walk.
      CSmartObject::AddReference(pso);
      apso.Push(pso);
      mdSetPointerValue(pdt, pvValue, mdGetElementType(pdt), nullptr);
      break;
    }
    default: break;
  }
}

void mdReleaseDetachedReferences(void) {
  // Each reference leaves the list before it is dropped, and the count is tested again every
  // round. If a destructor detaches further objects, they are released in the same loop.
  CStaticStackArray<CSmartObject *> &apso = DetachedReferences();
  while (apso.Count() > 0) CSmartObject::RemoveReference(apso.Pop());
  apso.Clear();
}

// Counts references, not distinct objects: one object detached from two cells counts as 2.
INDEX mdCountDetachedReferences(void) { return DetachedReferences().Count(); }
