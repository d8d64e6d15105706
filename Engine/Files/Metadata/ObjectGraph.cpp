/*
 * Finds the objects reachable from a set of roots and uses that graph to copy them or to release
 * their references. Objects are added to parallel lists in a context, and each new one is queued;
 * the walk takes the queue, collects each object's value through its type, and so adds further
 * objects until nothing is left. The mode bits decide how far it goes: by ownership for copies, by
 * resource file for writing. A context is created, given its mode and roots, walked, read and then
 * freed, in that order.
 */
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/MetaIndex.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Network/NetObjectDescription.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Containers/HashTable.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <atomic>

// ---- Keys ----

SObjectGraphObjectKeys::Key SObjectGraphObjectKeys::KeyOf(const CHashTable &ht, UQUAD uqValue) {
  // The table stores only positions, and the key is fetched from the list behind it. An entry's
  // key must therefore not change while the table holds its position.
  return (*(const CStaticStackArray<CMetaPointer> *)ht.ht_pvContext)[(INDEX)uqValue];
}
ULONG SObjectGraphObjectKeys::Hash(const Key &key) {
  // Objects of one allocation size sit at addresses a fixed stride apart:
  // multiplying spreads them over all buckets, where the plain pointer hash
  // would leave most buckets empty and the rest long.
  const UQUAD uq = ((UQUAD)(uintptr_t)key.mp_pvObject ^ ((UQUAD)(uintptr_t)key.mp_pdtDataType * 31)) *
                   0x9E3779B97F4A7C15ULL;
  // The upper half is taken because multiplication carries differences upwards; the low bits of
  // aligned addresses are alike and would stay alike in the product.
  return (ULONG)(uq >> 32);
}
SObjectGraphIdentKeys::Key SObjectGraphIdentKeys::KeyOf(const CHashTable &ht, UQUAD uqValue) {
  return (*(const CStaticStackArray<IDENT> *)ht.ht_pvContext)[(INDEX)uqValue].id_strName;
}
// The hash takes the address of the name and not its letters, so finding a name again relies on it
// having the same address.
ULONG SObjectGraphIdentKeys::Hash(const Key &key) { return htHashPointer(key); }
SObjectGraphTypeKeys::Key SObjectGraphTypeKeys::KeyOf(const CHashTable &ht, UQUAD uqValue) {
  return (*(const CStaticStackArray<SObjectGraphType> *)ht.ht_pvContext)[(INDEX)uqValue].ogt_pdt;
}
ULONG SObjectGraphTypeKeys::Hash(const Key &key) { return htHashPointer(key); }

// ---- The context ----

CObjectGraphContext::CObjectGraphContext() {
  // Graphs of files reach hundreds of thousands of objects: the per-object
  // lists grow in large steps, or each growth would copy them whole.
  for (CStaticStackArray<ULONG> *pa : {&ogc_aulObjectFlags, &ogc_aulMemberFlags}) pa->SetAllocationStep(4096);
  ogc_ampObjects.SetAllocationStep(4096);
  ogc_actPointers.SetAllocationStep(4096);
  ogc_ampCopies.SetAllocationStep(4096);
  ogc_aiPending.SetAllocationStep(4096);
  Reset();
}

// Indexes and lists are emptied together, since an index left over would hold positions in a list
// that is gone. The write state is not touched here: mdFreeObjectGraphContext deletes it before it
// calls this.
void CObjectGraphContext::Reset(void) {
  ogc_hiObjects.Init(&ogc_ampObjects, MD_OBJECTINDEX_BUCKETS, 10, 10);
  ogc_hiIdents.Init(&ogc_aidIdents, 1000, 10, 10);
  ogc_hiTypes.Init(&ogc_aogtTypes, 512, 1, 4);
  ogc_ampObjects.Clear();
  ogc_aulObjectFlags.Clear();
  ogc_aulMemberFlags.Clear();
  ogc_actPointers.Clear();
  ogc_ampCopies.Clear();
  ogc_aidIdents.Clear();
  ogc_aogtTypes.Clear();
  ogc_prfRoot = nullptr;
  ogc_ulMode = 0;
  ogc_aiPending.Clear();
  ogc_ulSizeStatistic = 0;
  ogc_pbwWriter = nullptr;
}

INDEX CObjectGraphContext::FindObject(CDataType *pdt, void *pvObject) {
  if (pvObject == nullptr) return -1;
  const CMetaPointer mp = mdResolveMetaPointer(pdt, pvObject);
  INDEX i = ogc_hiObjects.FindIndex(mp);
  // An object can be listed under the pair it was added with, unresolved, as mdAddPointedObject
  // does for proxies. The pair as given is tried when the resolved one is not found.
  if (i < 0 && mp.mp_pdtDataType != pdt) i = ogc_hiObjects.FindIndex(CMetaPointer(pdt, pvObject));
  return i;
}

// Gives useful answers only once DuplicateRoots has filled the copies. The result can also be null
// for a listed object that was given no copy.
CMetaPointer CObjectGraphContext::MapObject(CDataType *pdt, void *pvObject) {
  if (pvObject == nullptr) return CMetaPointer(pdt, nullptr);
  const INDEX i = FindObject(pdt, pvObject);
  // An object outside the context has no copy: pointing at the source could
  // make two owners of one object.
  if (i < 0 || i >= ogc_ampCopies.Count()) return CMetaPointer(pdt, nullptr);
  return ogc_ampCopies[i];
}

INDEX CObjectGraphContext::GetTypeNumber(CDataType *pdt) const {
  if (pdt == nullptr) return -1;
  return ogc_hiTypes.FindIndex(pdt);
}

INDEX CObjectGraphContext::RegisterType(CDataType *pdt, BOOL bInternal) {
  if (pdt == nullptr) return -1;
  INDEX i = GetTypeNumber(pdt);
  if (i < 0) {
    i = ogc_aogtTypes.Count();
    ogc_aogtTypes.Push(SObjectGraphType{pdt, TRUE});
    ogc_hiTypes.Add(i);
  }
  // The change goes one way: a type once registered as internal stays so, even if a later call
  // passes FALSE.
  if (bInternal) ogc_aogtTypes[i].ogt_bExternal = FALSE;
  return i;
}

INDEX CObjectGraphContext::FindIdent(const IDENT &id) { return ogc_hiIdents.FindIndex(id.id_strName); }

INDEX CObjectGraphContext::AddIdent(const IDENT &id) {
  INDEX i = FindIdent(id);
  if (i >= 0) return i;
  i = ogc_aidIdents.Count();
  ogc_aidIdents.Push(id);
  ogc_hiIdents.Add(i);
  return i;
}

// ---- Pool and switches ----

namespace {

// Each thread has its own switches, starting at 0. The functions below return references to those
// of the calling thread, so setting one has no effect on a copy running in another thread.
thread_local ULONG _ulShareNonResources = 0;
thread_local ULONG _ulExposedAsFile = 0;
thread_local ULONG _ulCopyMode = 0;
thread_local ULONG _ulCopyEditOnly = 0;

}  // namespace

ULONG &mdGetShareNonResourcesFlag(void) { return _ulShareNonResources; }
ULONG &mdGetExposedAsFileFlag(void) { return _ulExposedAsFile; }
ULONG &mdGetCopyModeFlag(void) { return _ulCopyMode; }
ULONG &mdGetCopyEditOnlyFlag(void) { return _ulCopyEditOnly; }

// Contexts come from the pool of the "MetaIndex" service while it runs; one
// made without the service lives for one use.
CObjectGraphContext *mdCreateObjectGraphContext(void) {
  SMetaContextPool *pmcp = md_pmcpContextPool;
  if (pmcp != nullptr) return mdTakePooledContext(pmcp);
  return memNewObject<CObjectGraphContext>();
}

void mdFreeObjectGraphContext(CObjectGraphContext *pogc) {
  if (pogc == nullptr) return;
  if (pogc->ogc_pmwsWrite != nullptr) {
    // The write state owns the writer, so both pointers are cleared together once it is deleted.
    memDeleteObject(pogc->ogc_pmwsWrite);
    pogc->ogc_pmwsWrite = nullptr;
    pogc->ogc_pbwWriter = nullptr;
  }
  // Types that came from a file end with the context. This must run before Reset, which empties
  // the list that names them, and pointers to such types must not be kept past this call.
  for (INDEX i = 0; i < pogc->ogc_aogtTypes.Count(); i++) {
    CDataType *pdt = pogc->ogc_aogtTypes[i].ogt_pdt;
    if (pdt != nullptr && (pdt->dt_ulFlags & DTF_FROMFILE)) mdDeleteDataType(pdt);
  }
  pogc->Reset();
  SMetaContextPool *pmcp = md_pmcpContextPool;
  // The context is deleted when there is no pool or the pool does not take it back.
  if (pmcp == nullptr || !mdReturnPooledContext(pmcp, pogc)) memDeleteObject(pogc);
}

// ---- Resources ----

BOOL mdIsResourceObject(const CMetaPointer &mp) {
  return mp.mp_pvObject != nullptr && resIsResourceType(mp.mp_pdtDataType);
}

// An exposed resource counts as being in a file only while the calling thread's exposed-as-file
// switch is set, so the answer for one object can change with the switch.
BOOL mdIsFileResource(const CMetaPointer &mp) {
  if (!mdIsResourceObject(mp)) return FALSE;
  const CResource *pres = static_cast<const CResource *>(mp.mp_pvObject);
  return pres->IsInFile() || (pres->IsExposed() && mdGetExposedAsFileFlag() != 0);
}

// The walk descends into a file's resource only when the file is the one
// being walked.
static BOOL IsResourceOfRootFile(const CObjectGraphContext *pogc, const CMetaPointer &mp) {
  if (pogc->ogc_prfRoot == nullptr || !mdIsResourceObject(mp)) return FALSE;
  const CResource *pres = static_cast<const CResource *>(mp.mp_pvObject);
  return pres->IsInFile() && pres->rs_prf == pogc->ogc_prfRoot;
}

// ---- Adding objects ----

// The object index grows with the graph: a file of many objects would
// otherwise walk long chains for every object it adds.
static void GrowObjectIndex(CObjectGraphContext *pogc) {
  if (pogc->ogc_hiObjects.hi_pht == nullptr) return;
  const INDEX ctObjects = pogc->ogc_ampObjects.Count();
  const INDEX ctBuckets = pogc->ogc_hiObjects.hi_pht->ht_ctBuckets;
  // With 1000 buckets, for example, the index is rebuilt at object 2001 with 4000 buckets, and
  // next at object 8001. The rebuilt table starts empty, so each object is added again; positions
  // in the lists do not change.
  if (ctObjects <= 2 * ctBuckets) return;
  pogc->ogc_hiObjects.Init(&pogc->ogc_ampObjects, ctBuckets * 4, 1, 1);
  for (INDEX i = 0; i < ctObjects; i++) pogc->ogc_hiObjects.Add(i);
}

// Lists an object once and merges the marks of each further reference to it. The object is queued
// when it is new, when it loses its edit-only mark, or when an owner turns up for one that was
// external. Queuing it twice is harmless, because the walk skips objects already visited.
void mdAddObjectToGraph(CObjectGraphContext *pogc, CDataType *pdt, void *pvObject, ULONG ulMemberFlags,
                        BOOL bResolve, BOOL bFromPointer) {
  if (pogc == nullptr || pvObject == nullptr) return;
  CMetaPointer mp(pdt, pvObject);
  if (bResolve) mp = mdResolveMetaPointer(mp);
  // A reference counts here if it owns the object or comes from a pointer. With MDF_EDITONLY it
  // marks a new object edit-only, and without that flag it can take the mark away again.
  const BOOL bOwningOrTarget = (ulMemberFlags & MDF_OWNS) || bFromPointer;
  const BOOL bEditMark = (mp.mp_pdtDataType != nullptr && (mp.mp_pdtDataType->dt_ulFlags & DTF_WALKMARK)) ||
                         (bOwningOrTarget && (ulMemberFlags & MDF_EDITONLY));
  const BOOL bOwningMark = bOwningOrTarget && !(ulMemberFlags & MDF_EDITONLY);

  BOOL bPending = FALSE;
  INDEX i = pogc->ogc_hiObjects.FindIndex(mp);
  if (i < 0) {
    i = pogc->ogc_ampObjects.Count();
    pogc->ogc_ampObjects.Push(mp);
    pogc->ogc_aulObjectFlags.Push(OGF_EXTERNAL);
    // Only the flags of the first reference are kept; later references change the object's flags
    // but not these.
    pogc->ogc_aulMemberFlags.Push(ulMemberFlags);
    pogc->ogc_actPointers.Push(0);
    pogc->ogc_hiObjects.Add(i);
    GrowObjectIndex(pogc);
    bPending = TRUE;
    if (bEditMark) pogc->ogc_aulObjectFlags[i] |= OGF_EDITONLY;
  } else if (pogc->IsEditOnly(i)) {
    if (bOwningMark) {
      // One ordinary reference is enough to make the object ordinary. It is queued again because
      // the first pass may already have skipped it as edit-only.
      pogc->ogc_aulObjectFlags[i] &= ~OGF_EDITONLY;
      bPending = TRUE;
    }
  } else if (bEditMark && !bFromPointer) {
    conDebug("Object %1 has lost SMF_EDIT qualifier due to collection order!\n",
             netDescribeObject(mp.mp_pdtDataType, mp.mp_pvObject));
  }

  // The reference is taken after the lists have grown, as growing may move their storage. Nothing
  // may be pushed to this list while it is in use.
  ULONG &ulFlags = pogc->ogc_aulObjectFlags[i];
  if (pogc->ogc_ulMode & OGM_OWNERSHIP) {
    if (ulMemberFlags & MDF_OWNS) {
      // The walk does not descend into external objects in this mode. If A merely refers to X and
      // B, reached later, owns it, X has to be queued again or its members would never be
      // collected.
      if (!bPending && (ulFlags & OGF_EXTERNAL)) bPending = TRUE;
      ulFlags &= ~OGF_EXTERNAL;
    } else if (mdGetShareNonResourcesFlag()) {
      ulFlags |= OGF_SHARED;
    }
    // A resource that lies in no file counts as part of the graph even when nothing owns it,
    // unless OGM_FREEEXTERNAL is set.
    if (mdIsResourceObject(mp) && !mdIsFileResource(mp) && !(pogc->ogc_ulMode & OGM_FREEEXTERNAL)) {
      ulFlags &= ~OGF_EXTERNAL;
    }
  }
  if (ulMemberFlags & 0x20000UL) ulFlags |= OGF_HINT20000;
  if (ulMemberFlags & 0x40000UL) ulFlags |= OGF_HINT40000;
  if (ulMemberFlags & 0x400000UL) ulFlags |= OGF_HINT400000;
  if (bPending) pogc->ogc_aiPending.Push(i);
}

void mdAddObjectGraphRoot(CObjectGraphContext *pogc, CDataType *pdt, void *pvObject, ULONG ulMemberFlags) {
  mdAddObjectToGraph(pogc, pdt, pvObject, ulMemberFlags, TRUE, FALSE);
}

static std::atomic<FObjectGraphLeavesOut> _pfWriteLeavesOut{nullptr};

void mdSetWriteLeavesOutHook(FObjectGraphLeavesOut pfHook) { _pfWriteLeavesOut.store(pfHook); }

// Only a file's write leaves objects out, never a copy.
static BOOL WriteLeavesOut(const CObjectGraphContext *pogc, CDataType *pdt, void *pvObject) {
  if (pogc->ogc_pmwsWrite == nullptr || (pogc->ogc_ulMode & OGM_OWNERSHIP)) return FALSE;
  // A root written whole goes as a free resource: without its file.
  if ((pogc->ogc_ulMode & OGM_WHOLEROOT) && pogc->ogc_ampObjects.Count() > 0) {
    const CMetaPointer &mpRoot = pogc->ogc_ampObjects[0];
    if (mdIsResourceObject(mpRoot) && static_cast<const CResource *>(mpRoot.mp_pvObject)->rs_prf == pvObject) return TRUE;
  }
  // The hook is loaded once, so the null test and the call use the same function even if another
  // thread replaces it in between.
  const FObjectGraphLeavesOut pfHook = _pfWriteLeavesOut.load();
  if (pfHook == nullptr) return FALSE;
  const CMetaPointer mp = mdResolveMetaPointer(pdt, pvObject);
  return mp.mp_pdtDataType != nullptr && pfHook(mp.mp_pdtDataType, mp.mp_pvObject);
}

void mdAddPointedObject(CObjectGraphContext *pogc, CDataType *pdt, void *pvObject, ULONG ulMemberFlags) {
  if (pogc == nullptr || pvObject == nullptr) return;
  // Proxies are added as they are: they skip the leave-out test and are not resolved, so the graph
  // lists the proxy and not what it stands for.
  const BOOL bProxy = pdt != nullptr && strcmp(pdt->GetNameText(), "CResourceProxy") == 0;
  if (!bProxy && WriteLeavesOut(pogc, pdt, pvObject)) return;
  mdAddObjectToGraph(pogc, pdt, pvObject, ulMemberFlags, !bProxy, TRUE);
  const INDEX i = pogc->FindObject(pdt, pvObject);
  // Counts the pointers that lead to the object: three pointers to it give 3. Roots are added
  // without passing here, so a root that nothing points to keeps 0.
  if (i >= 0) pogc->ogc_actPointers[i]++;
}

// ---- The walk ----

void mdWalkObjectGraph_t(CExceptionContext &ec, CObjectGraphContext *pogc) {
  if (ec.HasException() || pogc == nullptr) return;
  // The first pass skips edit-only objects, so that ordinary references can clear the mark before
  // the second pass takes what is still edit-only. With OGM_STRIPEDIT the second pass leaves those
  // out as well.
  for (INDEX iPass = 0; iPass < 2; iPass++) {
    // Collecting a value adds to this list while it is being walked, so the count is read anew at
    // each step and the loop ends when no new objects turn up.
    for (INDEX iPending = 0; iPending < pogc->ogc_aiPending.Count(); iPending++) {
      const INDEX i = pogc->ogc_aiPending[iPending];
      if (pogc->IsVisited(i) || ((iPass == 0 || (pogc->ogc_ulMode & OGM_STRIPEDIT)) && pogc->IsEditOnly(i))) continue;
      const CMetaPointer mp = mdResolveMetaPointer(pogc->ogc_ampObjects[i]);
      BOOL bDescend;
      if (pogc->ogc_ulMode & OGM_OWNERSHIP) {
        // In a walk by ownership, external objects are listed but their members are not. An owner
        // found later clears the mark and queues the object again.
        bDescend = !pogc->IsExternal(i);
      } else if (mp.mp_pdtDataType != nullptr && strcmp(mp.mp_pdtDataType->GetNameText(), "CResourceProxy") == 0) {
        bDescend = FALSE;
      } else if (mdIsResourceObject(mp)) {
        // A resource's contents are walked if it lies in no file, if its file is the root's own,
        // or if it is the first object and the root is written whole. Other resources stay
        // external, as references.
        bDescend = !mdIsFileResource(mp) || IsResourceOfRootFile(pogc, mp) ||
                   ((pogc->ogc_ulMode & OGM_WHOLEROOT) && i == 0);
      } else {
        bDescend = TRUE;
      }
      if (!bDescend) {
        pogc->RegisterType(mp.mp_pdtDataType, FALSE);
        continue;
      }
      pogc->ogc_aulObjectFlags[i] &= ~OGF_EXTERNAL;
      CDataType *pdt = mp.mp_pdtDataType;
      // Two bits of the first reference are carried over to the object's value; its other flags do
      // not pass down.
      ULONG ulFlags = (pogc->ogc_aulMemberFlags[i] & 0x80004000UL) | MDF_COPYINHERITED;
      // A pointer or dynamic container that is itself a listed object is collected as the owner of
      // what it holds.
      if (pdt != nullptr && (pdt->dt_slKind == DTK_POINTER || pdt->dt_slKind == DTK_CDYNAMICCONTAINER)) ulFlags |= MDF_OWNS;
      if (pogc->IsEditOnly(i)) ulFlags |= MDF_EDITONLY;
      CMetaValue mv(pdt, mp.mp_pvObject, pdt, ulFlags, pogc);
      mdCollectValue_t(ec, mv);
      // The walk stops at the first error and leaves the objects listed so far, and the pending
      // list, in the context.
      if (ec.HasException()) return;
      pogc->ogc_aulObjectFlags[i] |= OGF_VISITED;
    }
  }
  pogc->ogc_aiPending.Clear();
}

// ---- Collecting one value ----

void mdCollectValue_t(CExceptionContext &ec, CMetaValue &mv) {
  if (ec.HasException() || mv.mv_pdtStored == nullptr) return;
  ULONG ulFlags = mv.mv_ulFlags;
  if (ulFlags & MDF_NOTSAVEDORCOPIED) return;
  CObjectGraphContext *pogc = mv.mv_pogc;
  // The flags that exclude a member depend on the mode: copying looks at MDF_NOTCOPIED and the
  // partial-copy pair, while saving, or a value without a context, looks at MDF_NOTSAVED.
  const BOOL bCopying = pogc != nullptr && (pogc->ogc_ulMode & OGM_OWNERSHIP);
  if (bCopying) {
    if ((ulFlags & MDF_NOTCOPIED) || ((ulFlags & MDF_PARTIALCOPY) && (ulFlags & MDF_NOTPARTIALCOPY))) return;
  } else if (ulFlags & MDF_NOTSAVED) {
    return;
  }
  // The flag is dropped only after the test above, so this value is still judged as part of a
  // partial copy, but what lies below it is not.
  if (ulFlags & MDF_ENDPARTIALCOPY) ulFlags &= ~MDF_PARTIALCOPY;
  CMetaValue mvPart(mv.mv_pdtStored, mv.mv_pvValue, mv.mv_pdtDeclared, ulFlags, pogc);
  if (pogc != nullptr) pogc->RegisterType(mv.mv_pdtStored, TRUE);
  FValueCollect pfCollect = (FValueCollect)mv.mv_pdtStored->FindOperation(DTO_COLLECT);
  if (pfCollect != nullptr) {
    // The context is pushed around the type's own function and must be popped after it; an error
    // reported in ec still reaches the pop.
    mdPushDuplicationContext(pogc);
    pfCollect(ec, mvPart);
    mdPopDuplicationContext();
  } else {
    mdCollectDefault_t(ec, mvPart);
  }
}

// ---- Duplication ----

static void ApplyInScope(CObjectGraphContext *pogc, INDEX iOperation, const CMetaPointer &mp) {
  if (!mp.IsValid()) return;
  mdPushDuplicationContext(pogc);
  mdApplyOperation(iOperation, mp.mp_pdtDataType, mp.mp_pvObject, DTOB(iOperation), 0);
  mdPopDuplicationContext();
}

// Copies the graphs of the roots in one walk, so that links between them
// lead to the copies. A root's target that names an object receives its
// copy; the copies of the roots are written back into the targets.
static void DuplicateRoots(const CMetaPointer *ampSources, CMetaPointer *ampTargets, INDEX ctRoots) {
  ULONG *pulDuplicating = mdGetDuplicatingFlag();
  // The old value is put back at the end, so a copy started from within another one does not
  // switch the flag off for the outer copy.
  const ULONG ulWasDuplicating = *pulDuplicating;
  *pulDuplicating = 1;

  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  pogc->ogc_ulMode = OGM_OWNERSHIP | OGM_NORESOLVE;
  ULONG ulRootFlags = MDF_OWNS;
  if (mdGetCopyModeFlag()) ulRootFlags |= MDF_PARTIALCOPY;
  for (INDEX iRoot = 0; iRoot < ctRoots; iRoot++) {
    mdAddObjectGraphRoot(pogc, ampSources[iRoot].mp_pdtDataType, ampSources[iRoot].mp_pvObject, ulRootFlags);
  }
  {
    CExceptionContext ec;
    mdWalkObjectGraph_t(ec, pogc);
    // The copy goes on after a failed walk, with the objects listed up to the error.
    if (ec.HasException()) conError("%1\n", ec.GetText());
  }

  const INDEX ct = pogc->Count();
  // The copies run parallel to the objects, and MapObject finds a copy by the object's position.
  // An empty entry means that links to the object become null.
  for (INDEX i = 0; i < ct; i++) pogc->ogc_ampCopies.Push(CMetaPointer());
  // Where each root sits in the graph: -1 when the walk did not list it.
  CStaticStackArray<INDEX> aiRoots;
  for (INDEX iRoot = 0; iRoot < ctRoots; iRoot++) {
    const INDEX i = pogc->FindObject(ampSources[iRoot].mp_pdtDataType, ampSources[iRoot].mp_pvObject);
    aiRoots.Push(i);
    if (i >= 0 && ampTargets[iRoot].mp_pvObject != nullptr) pogc->ogc_ampCopies[i] = ampTargets[iRoot];
  }

  // DTO_DUPLICATE runs on the sources, before any new copy is created.
  for (INDEX i = 0; i < ct; i++) ApplyInScope(pogc, DTO_DUPLICATE, pogc->ogc_ampObjects[i]);

  // All copies are created before any value is copied. If A and B point at each other, copying A
  // must already find the copy of B, and the other way round.
  for (INDEX i = 0; i < ct; i++) {
    if (pogc->ogc_ampCopies[i].mp_pvObject != nullptr) continue;
    const CMetaPointer mp = pogc->ogc_ampObjects[i];
    if (!pogc->IsExternal(i)) {
      // An edit-only object gets no copy unless the calling thread's switch asks for it, so links
      // to it in the copies become null.
      if (pogc->IsEditOnly(i) && !mdGetCopyEditOnlyFlag()) continue;
      CExceptionContext ec;
      CMetaPointer mpCopy;
      mdCreateObject_t(mpCopy, ec, mp.mp_pdtDataType);
      if (!ec.HasException()) pogc->ogc_ampCopies[i] = mpCopy;
    } else if (mdIsResourceObject(mp)) {
      if (mdIsFileResource(mp)) {
        // A file's resource is entered as its own copy: the new objects go on pointing at the same
        // resource.
        pogc->ogc_ampCopies[i] = mp;
      } else {
        CExceptionContext ec;
        CMetaPointer mpCopy;
        mdCreateObject_t(mpCopy, ec, mp.mp_pdtDataType);
        if (!ec.HasException()) pogc->ogc_ampCopies[i] = mpCopy;
      }
    } else if (pogc->ogc_aulObjectFlags[i] & OGF_SHARED) {
      pogc->ogc_ampCopies[i] = mp;
    }
  }

  for (INDEX i = 0; i < ct; i++) {
    const CMetaPointer mpCopy = pogc->ogc_ampCopies[i];
    const CMetaPointer mp = pogc->ogc_ampObjects[i];
    // Entries without a copy are passed over, and so are shared objects, which would be copied
    // onto themselves.
    if (mpCopy.mp_pvObject == nullptr || mpCopy.mp_pvObject == mp.mp_pvObject) continue;
    mdCopyValue(pogc, mpCopy.mp_pdtDataType, mpCopy.mp_pvObject, mp.mp_pdtDataType, mp.mp_pvObject,
                pogc->ogc_aulMemberFlags[i] | MDF_COPYINHERITED);
  }
  // DTO_POSTCOPY waits until every value is copied, so that it can follow links to other copies
  // and find them filled.
  for (INDEX i = 0; i < ct; i++) {
    const CMetaPointer mpCopy = pogc->ogc_ampCopies[i];
    if (mpCopy.mp_pvObject != pogc->ogc_ampObjects[i].mp_pvObject) ApplyInScope(pogc, DTO_POSTCOPY, mpCopy);
  }

  for (INDEX iRoot = 0; iRoot < ctRoots; iRoot++) {
    // A root that was not listed or could not be copied gives a null target, so callers must test
    // the result.
    ampTargets[iRoot] = aiRoots[iRoot] >= 0 ? pogc->ogc_ampCopies[aiRoots[iRoot]] : CMetaPointer();
  }
  mdFreeObjectGraphContext(pogc);
  *pulDuplicating = ulWasDuplicating;
}

// A target that names an object is filled and returned; an empty one makes a new object. A null
// source gives a null result and leaves the target untouched.
CMetaPointer mdDuplicateObject(const CMetaPointer &mpTarget, CDataType *pdt, void *pvObject) {
  if (pdt == nullptr || pvObject == nullptr) return CMetaPointer();
  const CMetaPointer mpSource(pdt, pvObject);
  CMetaPointer mpCopy = mpTarget;
  DuplicateRoots(&mpSource, &mpCopy, 1);
  return mpCopy;
}

void mdDuplicateObjectList(CStaticStackArray<CMetaPointer> &ampDestination,
                           const CStaticStackArray<CMetaPointer> &ampSource) {
  // Null and repeated sources are left out: each object is copied once.
  CStaticStackArray<CMetaPointer> ampRoots;
  for (INDEX i = 0; i < ampSource.Count(); i++) {
    const CMetaPointer &mp = ampSource[i];
    if (mp.mp_pdtDataType == nullptr || mp.mp_pvObject == nullptr) continue;
    BOOL bRepeated = FALSE;
    for (INDEX j = 0; j < ampRoots.Count() && !bRepeated; j++) bRepeated = ampRoots[j].mp_pvObject == mp.mp_pvObject;
    if (!bRepeated) ampRoots.Push(mp);
  }
  CStaticStackArray<CMetaPointer> ampCopies;
  for (INDEX i = 0; i < ampRoots.Count(); i++) {
    // Targets go by position among the roots that are left: for the sources a, null, a, b,
    // destination 0 receives a and destination 1 receives b.
    ampCopies.Push(i < ampDestination.Count() ? ampDestination[i] : CMetaPointer());
  }
  if (ampRoots.Count() > 0) DuplicateRoots(&ampRoots[0], &ampCopies[0], ampRoots.Count());
  ampDestination.Clear();
  for (INDEX i = 0; i < ampCopies.Count(); i++) {
    // Failed copies are dropped, so a position in the result need not match the position in the
    // source.
    if (ampCopies[i].mp_pvObject != nullptr) ampDestination.Push(ampCopies[i]);
  }
}

// ---- Releasing references ----

void mdReleaseObjectGraphReferences(CDataType *pdt, void *pvObject) {
  if (pdt == nullptr || pvObject == nullptr) return;
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  pogc->ogc_ulMode = OGM_OWNERSHIP | OGM_NORESOLVE;
  mdAddObjectGraphRoot(pogc, pdt, pvObject, MDF_OWNS);
  {
    CExceptionContext ec;
    mdWalkObjectGraph_t(ec, pogc);
    if (ec.HasException()) conError("%1\n", ec.GetText());
  }
  for (INDEX i = 0; i < pogc->Count(); i++) {
    if (pogc->IsExternal(i)) continue;
    const CMetaPointer mp = pogc->ogc_ampObjects[i];
    // Each object has its own exception context, so an error in one is logged and the rest are
    // still detached.
    CExceptionContext ec;
    mdDetachSmartPointers(ec, mp.mp_pdtDataType, mp.mp_pvObject, 0);
    if (ec.HasException()) conError("%1\n", ec.GetText());
  }
  // References are released after the loop and not inside it, because dropping one may destroy an
  // object that the loop has yet to reach.
  mdReleaseDetachedReferences();
  mdFreeObjectGraphContext(pogc);
}
