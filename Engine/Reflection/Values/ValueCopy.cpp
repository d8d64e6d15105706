/*
 * Copies a value of a runtime-described type from one address to another. mdCopyValue filters on
 * the flags, then runs the type's own copy operation or, when there is none, mdCopyDefault, which
 * switches on the type's kind and calls mdCopyValue again for bases, members and elements.
 * Pointers, handles and container entries are redirected through the object graph context, so the
 * destination refers to the objects that stand for the source's targets. The context travels down
 * as an argument and, around custom copy operations, on the per-thread duplication stack.
 */
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Values/PointerValues.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include <cstring>

// The only flags that pass from a value to its elements and members. MDF_OWNS is left out: an
// array copied with MDF_OWNS and MDF_PARTIALCOPY hands its elements just MDF_PARTIALCOPY.
#define MDF_ELEMENTCOPY (MDF_PARTIALCOPY | MDF_COPYINHERITED)

void mdCopyValue(CObjectGraphContext *pogc, CDataType *pdtDest, void *pvDest, CDataType *pdtSource,
                 const void *pvSource, ULONG ulFlags) {
  if (pdtDest == nullptr || pvDest == nullptr || pvSource == nullptr) return;
  // A filtered value is not touched at all, so the destination keeps what it held before the copy.
  if (ulFlags & (MDF_NOTCOPIED | MDF_NOTSAVEDORCOPIED)) return;
  if ((ulFlags & MDF_PARTIALCOPY) && (ulFlags & MDF_NOTPARTIALCOPY)) return;
  FValueCopy pfCopy = (FValueCopy)pdtDest->FindOperation(DTO_COPY);
  if (pfCopy != nullptr) {
    // A copy operation has no context parameter, so it can reach the context only through
    // mdGetCurrentDuplicationContext. The push and pop must stay paired around the call, as nested
    // copies stack up here.
    mdPushDuplicationContext(pogc);
    pfCopy(pdtDest, pvDest, pdtSource, pvSource, ulFlags);
    mdPopDuplicationContext();
  } else {
    mdCopyDefault(pogc, pdtDest, pvDest, pdtSource, pvSource, ulFlags);
  }
}

// The object that stands for a source object in the copy.
static CMetaPointer MapObject(CObjectGraphContext *pogc, CDataType *pdt, void *pvObject) {
  // Without a context there is nothing to map with, so every pointer copied this way becomes null
  // while keeping its type.
  if (pvObject == nullptr || pogc == nullptr) return CMetaPointer(pdt, nullptr);
  return pogc->MapObject(pdt, pvObject);
}

static void CopyElements(CObjectGraphContext *pogc, CDataType *pdtElement, UBYTE *pubDest, const UBYTE *pubSource,
                         INDEX ct, ULONG ulFlags) {
  const SLONG slStep = pdtElement->GetMemorySize();
  // Plain elements are moved as one block, without visiting mdCopyValue per element. Both buffers
  // must already hold ct elements; a zero count must skip memcpy because the pointers may then be
  // null.
  if (pdtElement->IsPlain()) {
    if (ct > 0) memcpy(pubDest, pubSource, (size_t)ct * slStep);
    return;
  }
  for (INDEX i = 0; i < ct; i++) {
    mdCopyValue(pogc, pdtElement, pubDest + (SQUAD)i * slStep, pdtElement, pubSource + (SQUAD)i * slStep, ulFlags);
  }
}

void mdCopyDefault(CObjectGraphContext *pogc, CDataType *pdtDest, void *pvDest, CDataType *pdtSource,
                   const void *pvSource, ULONG ulFlags) {
  if (pdtDest == nullptr || pvDest == nullptr || pvSource == nullptr) return;
  UBYTE *pubDest = (UBYTE *)pvDest;
  const UBYTE *pubSource = (const UBYTE *)pvSource;
  CDataType *pdt = pdtDest;
  switch (pdt->dt_slKind) {
    case DTK_SIMPLE:
    case DTK_VALUEFIELD: memcpy(pubDest, pubSource, pdt->GetMemorySize()); break;
    case DTK_POINTER: {
      // An owning pointer deletes its old target before taking the new one. The cell is nulled
      // first, so code that runs during the deletion and looks at this cell does not find a dying
      // object.
      if (ulFlags & MDF_OWNS) {
        void *pvOld = *(void **)pubDest;
        *(void **)pubDest = nullptr;
        if (pvOld != nullptr) mdDeleteObject(mdGetElementType(pdt), pvOld);
      }
      const CMetaPointer mp = mdGetPointerValue(pdt, pubSource);
      *(void **)pubDest = MapObject(pogc, mp.mp_pdtDataType, mp.mp_pvObject).mp_pvObject;
      break;
    }
    case DTK_SMARTPOINTER: {
      const CMetaPointer mp = mdGetPointerValue(pdt, pubSource);
      const CMetaPointer mpMapped = MapObject(pogc, mp.mp_pdtDataType, mp.mp_pvObject);
      // The cell goes through mdSetPointerValue instead of a raw store, unlike the plain pointer
      // above, because a smart pointer takes part in reference counting.
      mdSetPointerValue(pdt, pubDest, mpMapped.mp_pdtDataType, mpMapped.mp_pvObject);
      break;
    }
    case DTK_HANDLE: {
      if (ulFlags & MDF_OWNS) {
        void *pvOld = hndObjectFromHandle(*(const ULONG *)pubDest);
        *(ULONG *)pubDest = 0;
        if (pvOld != nullptr) mdDeleteObject(mdGetElementType(pdt), pvOld);
      }
      const ULONG ulSource = *(const ULONG *)pubSource;
      const CMetaPointer mp = mdGetPointerValue(pdt, pubSource);
      const CMetaPointer mpMapped = MapObject(pogc, mp.mp_pdtDataType, mp.mp_pvObject);
      // A handle is made from the mapped object, not copied from the source. With no mapped
      // object, the source handle is kept while the thread's duplicating flag is set and becomes 0
      // otherwise.
      if (mpMapped.mp_pvObject != nullptr) {
        *(ULONG *)pubDest = hndHandleFromObject(mpMapped.mp_pvObject);
      } else {
        *(ULONG *)pubDest = *mdGetDuplicatingFlag() ? ulSource : 0;
      }
      break;
    }
    case DTK_ARRAY: {
      CDataType_Array *pdta = static_cast<CDataType_Array *>(pdt);
      CDataType *pdtElement = pdta->dta_dtlElement.GetDataType();
      if (pdtElement == nullptr) return;
      const SLONG slStep = pdtElement->GetMemorySize();
      for (INDEX i = 0; i < pdta->GetElementCount(); i++) {
        // The index is widened before multiplying, so large arrays do not overflow a 32-bit
        // offset. An element type of 12 bytes puts element 3 at offset 36.
        mdCopyValue(pogc, pdtElement, pubDest + (SQUAD)i * slStep, pdtElement, pubSource + (SQUAD)i * slStep,
                    ulFlags & MDF_ELEMENTCOPY);
      }
      break;
    }
    case DTK_STRUCT: {
      CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
      if (CDataType *pdtBase = pdts->dtst_dtlBase.GetDataType()) {
        // The base shares the object's start address and receives the full flags, not the reduced
        // element set, because it is part of the same value.
        mdCopyValue(pogc, pdtBase, pubDest, pdtBase, pubSource, ulFlags);
      }
      for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
        const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
        CDataType *pdtMember = stm.stm_dtlType.GetDataType();
        if (pdtMember == nullptr) continue;
        // Each member is governed by its own flags plus the inherited copy flags. A member marked
        // MDF_NOTCOPIED is therefore dropped by mdCopyValue while its siblings are still copied.
        mdCopyValue(pogc, pdtMember, pubDest + stm.stm_slOffset, pdtMember, pubSource + stm.stm_slOffset,
                    stm.stm_ulFlags | (ulFlags & MDF_ELEMENTCOPY));
      }
      break;
    }
    case DTK_CSTATICARRAY:
    case DTK_CSTATICSTACKARRAY: {
      CDataType *pdtElement = mdGetElementType(pdt);
      if (pdtElement == nullptr) return;
      CExceptionContext ec;
      UBYTE *pubElements;
      const UBYTE *pubSourceElements;
      INDEX ct;
      if (pdt->dt_slKind == DTK_CSTATICARRAY) {
        const SStaticArrayLayout *psaSource = (const SStaticArrayLayout *)pubSource;
        const INDEX ctSource = psaSource->sal_ctCount;
        pubSourceElements = (const UBYTE *)psaSource->sal_pvElements;
        // The old elements must go first, since creating new ones overwrites the count and pointer
        // without freeing anything.
        mdEmptyStaticArray(pdt, pubDest);
        mdCreateStaticArrayElements_t(ec, pdt, pubDest, ctSource);
        pubElements = (UBYTE *)((SStaticArrayLayout *)pubDest)->sal_pvElements;
        // The count is read back from the destination, not the source: if the allocation failed it
        // is still 0, and no element is copied into missing storage.
        ct = ((SStaticArrayLayout *)pubDest)->sal_ctCount;
      } else {
        const SStackArrayLayout *pssaSource = (const SStackArrayLayout *)pubSource;
        pubSourceElements = (const UBYTE *)pssaSource->sal_pvElements;
        mdEmptyStackArray(pdt, pubDest);
        mdInsertStackArrayElements(pdt, pubDest, pssaSource->sal_ctCount, FALSE);
        pubElements = (UBYTE *)((SStackArrayLayout *)pubDest)->sal_pvElements;
        ct = ((SStackArrayLayout *)pubDest)->sal_ctCount;
      }
      // There is no error context to pass a failure on to, so it ends as a warning and the
      // destination array stays empty.
      if (ec.HasException()) conWarning("%1\n", ec.GetText());
      CopyElements(pogc, pdtElement, pubElements, pubSourceElements, ct, ulFlags & MDF_ELEMENTCOPY);
      break;
    }
    case DTK_CDYNAMICCONTAINER: {
      CDataType *pdtElement = mdGetElementType(pdt);
      CStaticStackArray<void *> &apvDest = *(CStaticStackArray<void *> *)pubDest;
      const CStaticStackArray<void *> &apvSource = *(const CStaticStackArray<void *> *)pubSource;
      if ((ulFlags & MDF_OWNS) && apvDest.Count() > 0) mdDeleteContainerObjects(pdt, pubDest);
      apvDest.PopAll();
      for (INDEX i = 0; i < apvSource.Count(); i++) {
        const CMetaPointer mp = MapObject(pogc, pdtElement, apvSource[i]);
        // Entries that map to null are left out, so the copy can be shorter: three entries with
        // one unmapped give two, and later indices shift down.
        if (mp.mp_pvObject != nullptr) apvDest.Push(mp.mp_pvObject);
      }
      break;
    }
    case DTK_TYPEDEF: mdCopyValue(pogc, mdGetElementType(pdt), pvDest, mdGetElementType(pdt), pvSource, ulFlags); break;
    default: break;
  }
  (void)pdtSource;
}
