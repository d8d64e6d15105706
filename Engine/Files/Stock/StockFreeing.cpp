// Judging and deleting the files of the stock that nothing outside them uses,
// exposing the free resources a file refers to, and reverting on-demand
// references to proxies.

#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Time/Time.h"

// Member flag: a smart pointer whose resource is loaded on demand.
#define MDF_ONDEMAND 0x40000UL

static DOUBLE SecondsSince(const Time &tmStart) { return timToSeconds(timGetRealTime() - tmStart); }

// ---- exclusive access

void resBeginExclusiveStockAccess(void) {
  // Returns with the gate locked, so each call must be paired with resEndExclusiveStockAccess. The
  // gate is released during the wait to let other threads through, and the count is read again
  // after relocking because a thread may have become active meanwhile.
  CSyncMutex &smGate = thrGetActivityGate();
  smGate.Lock();
  while (thrGetActiveThreadCount() != 0) {
    smGate.Unlock();
    thrGetIdleEvent().Wait();
    smGate.Lock();
  }
}

void resEndExclusiveStockAccess(void) { thrGetActivityGate().Unlock(); }

// ---- exposing

void resExposeResources(CResourceFile *prf) {
  if (CODEGUARD_CHECK(prf == nullptr)) return;
  CSyncLock sl(resGetStockLock());
  const Time tmStart = timGetRealTime();
  // Earlier exposures and their numbering are dropped first, so a repeated call builds the set
  // anew instead of adding to it.
  prf->UnexposeAll();
  prf->rf_iNextExposeID = -1;
  prf->rf_crsExposed.Clear();
  CObjectGraphContext *pogc = resWalkFileResources(prf, OGM_OWNERSHIP | OGM_NORESOLVE | OGM_FREEEXTERNAL, FALSE);
  INDEX ctExposed = 0;
  for (INDEX i = 0; i < pogc->Count(); i++) {
    if (!pogc->IsExternal(i)) continue;
    const CMetaPointer &mp = pogc->ogc_ampObjects[i];
    if (!mdIsResourceObject(mp)) continue;
    CResource *pres = static_cast<CResource *>(mp.mp_pvObject);
    // Resources that belong to a file, or are exposed already, keep their owner; just the free
    // ones are taken in.
    if (pres->IsInFile() || pres->IsExposed()) continue;
    prf->ExposeResource(pres);
    ctExposed++;
  }
  mdFreeObjectGraphContext(pogc);
  conLog("%1 resources exposed from '%2' in %3 sec.\n", ctExposed, prf->GetName(),
         fmtOption((FLOAT)SecondsSince(tmStart), ".2f"));
}

// ---- reverting on-demand references

// Replaces the on-demand smart pointers of one object's class chain.
static INDEX RevertMembers(CDataType *pdt, void *pvObject) {
  INDEX ctReverted = 0;
  // Goes from the object's own class up through its bases, as each struct type lists just its own
  // members.
  for (CDataType *pdtClass = pdt; pdtClass != nullptr && pdtClass->IsStruct();) {
    CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdtClass);
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
      if (!(stm.stm_ulFlags & MDF_ONDEMAND) || stm.stm_slOffset < 0) continue;
      CDataType *pdtMember = stm.stm_dtlType.GetDataType();
      if (pdtMember == nullptr || pdtMember->dt_slKind != DTK_SMARTPOINTER) continue;
      // Viewed as a Ptr<CResource> whatever the declared target type, and read through ptr_pso so
      // that nothing gets resolved.
      Ptr<CResource> &pres = *reinterpret_cast<Ptr<CResource> *>((UBYTE *)pvObject + stm.stm_slOffset);
      CResource *presTarget = dynamic_cast<CResource *>(pres.ptr_pso);
      // A pointer that already holds a proxy fails the cast, as a proxy is no CResource, and is
      // left alone. So are null pointers and resources outside a file, which a proxy couldn't
      // name.
      if (presTarget == nullptr || !presTarget->IsInFile()) continue;
      CResourceFile *prfTarget = presTarget->rs_prf;
      Ptr<CResourceProxy> prp;
      // Kind 3 gives an on-resolve proxy, so nothing loads now. File name, ID and exact type
      // identify the target, and pointers to the same resource share one proxy.
      resGetResourceProxyByID(prp, 3, TRUE, TRUE, prfTarget->rf_iCredentials, presTarget->mdGetDataType(),
                              prfTarget->GetName(), presTarget->rs_iID);
      // resPeekProxy takes the proxy out without a Ptr read, which would load the resource again
      // on the spot.
      resSetProxyPtr(pres, resPeekProxy(prp));
      ctReverted++;
    }
    pdtClass = pdts->dtst_dtlBase.GetDataType();
  }
  return ctReverted;
}

INDEX resRevertFileToProxies(CResourceFile *prf) {
  if (prf == nullptr) return 0;
  INDEX ctReverted = 0;
  // Walks from each shared resource in turn. An object reached from two of them isn't counted
  // twice, since its pointers hold proxies by the second visit.
  for (INDEX iRes = 0; iRes < prf->rf_crsShared.Count(); iRes++) {
    CResource *pres = prf->rf_crsShared[iRes];
    CObjectGraphContext *pogc = mdCreateObjectGraphContext();
    pogc->ogc_ulMode = OGM_OWNERSHIP | OGM_NORESOLVE;
    pogc->ogc_prfRoot = prf;
    mdAddObjectGraphRoot(pogc, pres->mdGetDataType(), pres, MDF_OWNS);
    CExceptionContext ec;
    mdWalkObjectGraph_t(ec, pogc);
    // A failed walk is reported, and the objects it had collected by then are still reverted.
    if (ec.HasException()) conError("%1\n", ec.GetText());
    for (INDEX i = 0; i < pogc->Count(); i++) {
      // Objects outside this file aren't its own to change.
      if (pogc->IsExternal(i)) continue;
      const CMetaPointer &mp = pogc->ogc_ampObjects[i];
      ctReverted += RevertMembers(mp.mp_pdtDataType, mp.mp_pvObject);
    }
    mdFreeObjectGraphContext(pogc);
  }
  return ctReverted;
}

// ---- freeing

namespace {

// The sum of the reference counts of the file's own and exposed resources.
SLONG TotalReferences(CResourceFile *prf) {
  // Held over both loops, so the sum comes from one moment and not from counts that change in
  // between.
  CSyncLock sl(CSmartObject::GetLock());
  SLONG slTotal = 0;
  for (INDEX i = 0; i < prf->rf_crsShared.Count(); i++) slTotal += prf->rf_crsShared[i]->so_ctReferences;
  for (INDEX i = 0; i < prf->rf_crsExposed.Count(); i++) slTotal += prf->rf_crsExposed[i]->so_ctReferences;
  return slTotal;
}

// A quick test that doesn't ask where a reference comes from: resources of one file that refer to
// each other make it TRUE.
BOOL AnyReferenced(CResourceFile *prf) {
  CSyncLock sl(CSmartObject::GetLock());
  for (INDEX i = 0; i < prf->rf_crsShared.Count(); i++) {
    if (prf->rf_crsShared[i]->so_ctReferences > 0) return TRUE;
  }
  for (INDEX i = 0; i < prf->rf_crsExposed.Count(); i++) {
    if (prf->rf_crsExposed[i]->so_ctReferences > 0) return TRUE;
  }
  return FALSE;
}

// The references to the file's resources (and its proxies) that a walk
// from the file itself meets.
SLONG InternalReferences(CResourceFile *prf) {
  CObjectGraphContext *pogc = resWalkFileResources(prf, OGM_NORESOLVE, TRUE);
  const CString strName = prf->GetName();
  SLONG slInternal = 0;
  for (INDEX i = 0; i < pogc->Count(); i++) {
    const CMetaPointer &mp = pogc->ogc_ampObjects[i];
    if (mdIsResourceObject(mp)) {
      CResource *pres = static_cast<CResource *>(mp.mp_pvObject);
      // A resource in a file belongs to rs_prf and an exposed one to rs_prfOwner; a free one has
      // no owner and isn't counted.
      const CResourceFile *prfOwner = pres->IsInFile() ? pres->rs_prf : (pres->IsExposed() ? pres->rs_prfOwner : nullptr);
      if (prfOwner == prf) slInternal += pogc->ogc_actPointers[i];
    } else if (mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CResourceProxy>())) {
      // Told by the type: the walk also meets plain records, which have no
      // dynamic type to ask.
      const CResourceProxy *prp = static_cast<const CResourceProxy *>(mp.mp_pvObject);
      if (strCompareNoCase(prp->rp_strFile, strName) == 0) slInternal += pogc->ogc_actPointers[i];
    }
  }
  // A resource's pointer to its file leads the walk into the file's own
  // lists, whose entries are no references.
  const INDEX iFile = pogc->FindObject(prf->mdGetDataType(), prf);
  // With 3 shared and 2 exposed resources, the visit to the file has added 5 list entries, which
  // come off here. Left in, they could hide outside references and get a used file deleted.
  if (iFile >= 0 && pogc->IsVisited(iFile)) slInternal -= prf->rf_crsShared.Count() + prf->rf_crsExposed.Count();
  mdFreeObjectGraphContext(pogc);
  return slInternal;
}

// Deleting one file may delete others (module files): a file already gone is
// skipped. TRUE when the file was deleted.
BOOL DeleteIfStocked(CResourceFile *prf) {
  CDynamicContainer<CResourceFile> cprfNow;
  resCopyStockList(cprfNow);
  if (!cprfNow.Contains(prf)) return FALSE;
  obDeleteObject(prf);
  return TRUE;
}

// Compares the pointer with a fresh list and doesn't follow it, so it can be asked about a file
// that has been deleted.
BOOL IsStocked(CResourceFile *prf) {
  CDynamicContainer<CResourceFile> cprfNow;
  resCopyStockList(cprfNow);
  return cprfNow.Contains(prf);
}

}  // namespace

// Frees the files whose references all come from themselves, including those whose resources refer
// to each other in a ring. Proxies go first, as a loaded proxy holds a reference that would make
// its file look used.
void resFreeUnusedStock(void) {
  resFreeUnusedProxies();
  resBeginExclusiveStockAccess();
  ULONG &ulExposedAsFile = mdGetExposedAsFileFlag();
  const ULONG ulOldSwitch = ulExposedAsFile;
  // A global switch, set for the walks below and put back before exclusive access ends; an early
  // return in between would leave it changed.
  ulExposedAsFile = 1;

  CDynamicContainer<CResourceFile> cprf;
  resCopyStockList(cprf);
  INDEX ctReverted = 0;
  for (INDEX i = 0; i < cprf.Count(); i++) {
    // Done before judging: once a pointer holds an unloaded proxy, it no longer keeps the file it
    // leads to.
    if (cprf[i]->rf_ulFileFlags & RFF_ONDEMANDREFS) ctReverted += resRevertFileToProxies(cprf[i]);
  }
  conLog("'%1' resources were reverted to resource proxy objects.\n", ctReverted);

  {
    CSyncLock sl(resGetStockLock());
    const Time tmStart = timGetRealTime();
    DOUBLE dFreeing = 0.0;
    INDEX ctFreed = 0;
    INDEX ctPasses = 0;
    BOOL bFreed;
    // Deleting a file can release the last references to another. If A at index 0 is unused and
    // refers to B at index 1, the first pass keeps B and frees A, the second frees B, and the
    // third finds nothing and ends the loop.
    do {
      bFreed = FALSE;
      resCopyStockList(cprf);
      for (INDEX i = cprf.Count() - 1; i >= 0; i--) {
        CResourceFile *prf = cprf[i];
        // The copied list may name a file that went together with another one earlier in this
        // pass.
        if (!IsStocked(prf)) continue;
        const SLONG slTotal = TotalReferences(prf);
        // With 5 references in total, 5 internal ones mean that nobody outside uses the file,
        // while 4 mean one outside user, and it stays. A total of 0 spares the walk.
        if (slTotal > 0 && InternalReferences(prf) < slTotal) continue;
        const Time tmDelete = timGetRealTime();
        obDeleteObject(prf);
        dFreeing += SecondsSince(tmDelete);
        ctFreed++;
        bFreed = TRUE;
      }
      ctPasses++;
    } while (bFreed);
    conLog("resFreeUnusedStock() released %1 files in %2 seconds (%3 freeing), after %4 passes\n", ctFreed,
           fmtOption((FLOAT)SecondsSince(tmStart), ".2f"), fmtOption((FLOAT)dFreeing, ".3f"), ctPasses);
  }
  ulExposedAsFile = ulOldSwitch;
  resEndExclusiveStockAccess();
}

// The cheap variant: one pass, no graph walks and no reverting of on-demand references. Files that
// refer to themselves stay, as may files whose last user goes later in the same pass.
void resFreeUnusedStockTrivial(void) {
  resFreeUnusedProxies();
  resBeginExclusiveStockAccess();
  {
    CSyncLock sl(resGetStockLock());
    ULONG &ulExposedAsFile = mdGetExposedAsFileFlag();
    const ULONG ulOldSwitch = ulExposedAsFile;
    ulExposedAsFile = 1;
    const Time tmStart = timGetRealTime();
    CDynamicContainer<CResourceFile> cprf;
    resCopyStockList(cprf);
    INDEX ctFreed = 0;
    for (INDEX i = cprf.Count() - 1; i >= 0; i--) {
      if (IsStocked(cprf[i]) && !AnyReferenced(cprf[i]) && DeleteIfStocked(cprf[i])) ctFreed++;
    }
    conLog("resFreeUnusedStockTrivial() released %1 files in %2 seconds.\n", ctFreed,
           fmtOption((FLOAT)SecondsSince(tmStart), ".2f"));
    ulExposedAsFile = ulOldSwitch;
  }
  resEndExclusiveStockAccess();
}

void resFreeAllStock(void) {
  // Frees what is unused in the usual way first; the loop below then deletes the remaining files
  // without looking at their references.
  resFreeUnusedStock();
  resBeginExclusiveStockAccess();
  {
    CSyncLock sl(resGetStockLock());
    CDynamicContainer<CResourceFile> cprf;
    resCopyStockList(cprf);
    for (INDEX i = cprf.Count() - 1; i >= 0; i--) DeleteIfStocked(cprf[i]);
  }
  resEndExclusiveStockAccess();
  // Run again because the deleted files may have held the last references to some proxies.
  resFreeUnusedProxies();
}

// Replaces the contents of cOut. The type must match exactly, so resources of derived types are
// left out.
void resCollectResourcesOfType(CDynamicContainer<CResource> &cOut, CDataType *pdt) {
  CSyncLock sl(resGetStockLock());
  cOut.Clear();
  CDynamicContainer<CResourceFile> cprf;
  resCopyStockList(cprf);
  for (INDEX iFile = 0; iFile < cprf.Count(); iFile++) {
    CResourceFile *prf = cprf[iFile];
    for (INDEX i = 0; i < prf->rf_crsShared.Count(); i++) {
      CResource *pres = prf->rf_crsShared[i];
      // Unnamed resources are skipped here, while a file's default resource is judged by its type
      // alone.
      if (!pres->GetName().IsEmpty() && pres->mdGetDataType() == pdt) cOut.Add(pres);
    }
    Ptr<CResource> presDefault = prf->GetDefaultResource();
    if (presDefault != nullptr && presDefault->mdGetDataType() == pdt) cOut.Add(presDefault);
  }
}
