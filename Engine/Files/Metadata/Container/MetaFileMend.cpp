/*
 * Settles the objects left in the shared read state when a metadata read ends.
 * CMetaFileRead::Finish first gives back the references taken at registration, then queues either
 * the unused objects or, after a failure, all created ones for deletion, and only then closes the
 * reader. The state's arrays run in parallel, so one index gives an object's pointer, stored type,
 * creation handle and flags.
 */
#include "Engine/Files/Metadata/Container/MetaFileMend.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Metadata/Container/MetaFileCommon.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRunMemo.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"

namespace {

// Skips an entry with no current type or no creation handle, so callers can pass table entries
// without checking them first.
void QueueDeletion(CDataType *pdt, ULONG ulHandle) {
  if (pdt == nullptr || ulHandle == 0) return;
  CDeleteObjectTask *ptask = new (mdTypeOf<CDeleteObjectTask>()) CDeleteObjectTask;
  ptask->dot_hObject = Handle<CObject>::FromValue(ulHandle);
  ptask->dot_pdtType = pdt;
  resAddResourceTask(nullptr, ptask);
}

// Sets every raw pointer of a value to null and empties its pointer
// containers, without deleting what they point to.
void ForgetRawPointers(CDataType *pdt, void *pvValue, INDEX iDepth);

void ForgetElements(CDataType *pdtElement, UBYTE *pub, INDEX ct, INDEX iDepth) {
  if (pdtElement == nullptr || pub == nullptr || pdtElement->IsPlain()) return;
  const SLONG slStep = pdtElement->GetMemorySize();
  // The offset is computed in 64 bits: element 100000 of 40000-byte elements lies at 4000000000,
  // past the signed 32-bit range.
  for (INDEX i = 0; i < ct; i++) ForgetRawPointers(pdtElement, pub + (SQUAD)i * slStep, iDepth + 1);
}

// Walks the value by its type, one level deeper for each element, base, member or typedef, and
// stops beyond MD_MAXVALUEDEPTH. Kinds without a case, smart pointers among them, are left as they
// are; mdDetachSmartPointers deals with those beforehand.
void ForgetRawPointers(CDataType *pdt, void *pvValue, INDEX iDepth) {
  if (pdt == nullptr || pvValue == nullptr || iDepth > MD_MAXVALUEDEPTH) return;
  UBYTE *pub = (UBYTE *)pvValue;
  switch (pdt->dt_slKind) {
    case DTK_POINTER: *(void **)pvValue = nullptr; break;
    case DTK_CDYNAMICCONTAINER: ((CStaticStackArray<void *> *)pvValue)->Clear(); break;
    case DTK_ARRAY:
      ForgetElements(mdGetElementType(pdt), pub, static_cast<CDataType_Array *>(pdt)->GetElementCount(), iDepth);
      break;
    case DTK_CSTATICARRAY: {
      const SStaticArrayLayout *psa = (const SStaticArrayLayout *)pub;
      ForgetElements(mdGetElementType(pdt), (UBYTE *)psa->sal_pvElements, psa->sal_ctCount, iDepth);
      break;
    }
    case DTK_CSTATICSTACKARRAY: {
      const SStackArrayLayout *pssa = (const SStackArrayLayout *)pub;
      ForgetElements(mdGetElementType(pdt), (UBYTE *)pssa->sal_pvElements, pssa->sal_ctCount, iDepth);
      break;
    }
    case DTK_STRUCT: {
      CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
      // The base part starts at the struct's own address, so it takes the same pointer, while
      // members are reached by their offsets.
      if (CDataType *pdtBase = pdts->dtst_dtlBase.GetDataType()) ForgetRawPointers(pdtBase, pvValue, iDepth + 1);
      for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
        const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
        ForgetRawPointers(stm.stm_dtlType.GetDataType(), pub + stm.stm_slOffset, iDepth + 1);
      }
      break;
    }
    case DTK_TYPEDEF: ForgetRawPointers(mdGetElementType(pdt), pvValue, iDepth + 1); break;
    default: break;
  }
}

}  // namespace

void mdGiveBackReadReferences(void) {
  SMetaReadState &mrs = mdGetReadState();
  // The counts are changed by hand below, so the lock is held over the whole loop.
  CSyncLock sl(CSmartObject::GetLock());
  CTypeRunMemo<BOOL> trmResource;
  for (INDEX i = 0; i < mrs.mrs_ampObjects.Count(); i++) {
    const CMetaPointer &mp = mrs.mrs_ampObjects[i];
    // External entries are not skipped here, because registering took a reference on them too.
    if (mp.mp_pvObject == nullptr || mdIsReadObjectGone(i) || !trmResource.Get(mp.mp_pdtDataType, resIsResourceType)) {
      continue;
    }
    CResource *pres = static_cast<CResource *>(mp.mp_pvObject);
    // The extra count keeps RemoveReference from seeing the last reference go: a count of 1 runs
    // 2, 1, 0 and the resource still exists afterwards.
    pres->so_ctReferences++;
    CSmartObject::RemoveReference(pres);
    pres->so_ctReferences--;
  }
}

void mdDeleteUnusedObjects(void) {
  SMetaReadState &mrs = mdGetReadState();
  for (INDEX i = 0; i < mrs.mrs_ampObjects.Count(); i++) {
    const CMetaPointer &mp = mrs.mrs_ampObjects[i];
    // The root survives this test because TakeRoot_t marks object 0 as referenced.
    if (mp.mp_pvObject == nullptr || mrs.mrs_abObjectExternal[i] || mrs.mrs_abReferenced[i]) continue;
    QueueDeletion(mdCurrentTypeOf(mp.mp_pdtDataType), mrs.mrs_aulCreatedHandles[i]);
  }
}

void mdDeleteCreatedObjects(void) {
  SMetaReadState &mrs = mdGetReadState();
  const INDEX ct = mrs.mrs_ampObjects.Count();
  // Each object goes through the handle taken when it was created: releasing
  // references below may delete some objects, and reading may already have
  // deleted one (a repair) whose memory now holds another object.
  for (INDEX i = 0; i < ct; i++) {
    const CMetaPointer &mp = mrs.mrs_ampObjects[i];
    if (mp.mp_pvObject == nullptr || mrs.mrs_abObjectExternal[i] || mdIsReadObjectGone(i)) continue;
    CDataType *pdt = mdCurrentTypeOf(mp.mp_pdtDataType);
    // Each object has its own context, so a failure to detach one is logged and the rest are still
    // handled.
    CExceptionContext ec;
    mdDetachSmartPointers(ec, pdt, mp.mp_pvObject, 0);
    if (ec.HasException()) conError("%1\n", ec.GetText());
    ForgetRawPointers(pdt, mp.mp_pvObject, 0);
  }
  // Resources in no file that only these objects held go now; the tasks
  // below then find them gone.
  mdReleaseDetachedReferences();
  // Queued in a second pass, so that every object has forgotten its pointers before any deletion
  // can run.
  for (INDEX i = 0; i < ct; i++) {
    if (mrs.mrs_abObjectExternal[i]) continue;
    QueueDeletion(mdCurrentTypeOf(mrs.mrs_ampObjects[i].mp_pdtDataType), mrs.mrs_aulCreatedHandles[i]);
  }
}
