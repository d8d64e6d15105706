// Resource proxies: shared stand-ins for resources being loaded, their
// loading, waiting and freeing.

#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Files/Stock/ResourceLoader.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Time/Time.h"

// Hands out shared proxies for resources, found by type, mode, file and name or ID, and drives
// their loading. A request finds or makes a proxy under the list lock, then starts its load
// according to the request's kind. The load ends in Complete, which stores the result and signals
// the event that Resolve waits on. Where locks nest, the order is list lock, start lock,
// completion lock. Proxies outlive their last reference, and resFreeUnusedProxies deletes them or
// turns them back to unloaded.
#define RP_RECURSIVE_WAIT "Recursive resource proxy dependency detected. Can't recover from this.\n"

namespace {

// Guards the proxy list, and also the merging of flags and credentials into a proxy that is
// already listed.
constinit CSyncMutex _smProxies;

// Callers hold _smProxies while they use the list. It is made on first use and never deleted, so
// it works during static construction and destruction.
CStaticStackArray<CResourceProxy *> &ProxyList(void) {
  static CStaticStackArray<CResourceProxy *> *paprp = [] {
    auto *pa = new CStaticStackArray<CResourceProxy *>;
    pa->SetAllocationStep(16);
    return pa;
  }();
  return *paprp;
}

// Kind 3 waits for the first resolve and kind 4 never loads; other kinds share the on-request mode
// and differ just in how resStartProxyLoading queues them.
INDEX ModeOfKind(INDEX iKind) {
  if (iKind == 4) return RPM_NOTLOADABLE;
  if (iKind == 3) return RPM_ONRESOLVE;
  return RPM_ONREQUEST;
}

// Needs _smProxies held. Mode and the by-ID flag are part of the key, so one resource can have
// several proxies, for example one for kind 0 and another for kind 3. File and name compare
// without regard to case.
CResourceProxy *FindProxy(CDataType *pdt, INDEX iMode, const char *strFile, BOOL bByID, const char *strName,
                          INDEX iID) {
  CStaticStackArray<CResourceProxy *> &aprp = ProxyList();
  for (INDEX i = 0; i < aprp.Count(); i++) {
    CResourceProxy *prp = aprp[i];
    if (((prp->GetFlags() & RPF_BYID) != 0) != (bByID != 0)) continue;
    if (prp->rp_iMode != iMode || prp->rp_pdtType != pdt) continue;
    if (strCompareNoCase(prp->rp_strFile, strFile) != 0) continue;
    if (bByID ? prp->rp_iID == iID : strCompareNoCase(prp->rp_strName, strName) == 0) return prp;
  }
  return nullptr;
}

void GetProxy(Ptr<CResourceProxy> &pOut, INDEX iKind, BOOL bPure, BOOL bReportErrors, INDEX iCredentials,
              CDataType *pdt, const char *strFile, BOOL bByID, const char *strName, INDEX iID) {
  const INDEX iMode = ModeOfKind(iKind);
  CResourceProxy *prp;
  {
    CSyncLock sl(_smProxies);
    prp = FindProxy(pdt, iMode, strFile, bByID, strName, iID);
    if (prp != nullptr) {
      // A later request can add the pure and report bits but not clear them, and credentials only
      // rise: with 1 stored, a request with 3 stores 3, and a following one with 2 changes
      // nothing.
      const ULONG ulAdd = (bPure ? RPF_PURE : 0) | (bReportErrors ? RPF_REPORTERRORS : 0);
      if (ulAdd != 0) prp->AddFlags(ulAdd);
      if (iCredentials > prp->GetCredentials()) {
        __atomic_store_n(&prp->rp_iCredentials, iCredentials, __ATOMIC_RELAXED);
      }
    } else {
      prp = new (mdTypeOf<CResourceProxy>()) CResourceProxy;
      if (bByID) {
        prp->InitByID(pdt, iMode, strFile, iID, bPure, bReportErrors, iCredentials);
      } else {
        prp->InitByName(pdt, iMode, strFile, strName, bPure, bReportErrors, iCredentials);
      }
    }
    // Referenced before the lock goes, so nothing frees it meanwhile.
    pOut = prp;
  }
  // Called after the list lock is released, because without a loader the whole load may run inside
  // this call.
  resStartProxyLoading(prp, iKind);
}

}  // namespace

// ---- the proxy

CResourceProxy::CResourceProxy() {
  // Marks the proxy so that reading a Ptr to it goes through Resolve.
  so_ulFlags |= RSF_NEEDSRESOLVING;
  rp_seLoaded.Create(SEF_MANUALRESET);
  // The locks' events are made now, so that they go with the proxy.
  rp_smCompletion.Setup();
  rp_smStart.Setup();
}

// Doesn't take the proxy out of the list; whoever deletes a listed proxy removes its entry first,
// as resFreeUnusedProxies does.
CResourceProxy::~CResourceProxy() {
  rp_pres = nullptr;
  rp_seLoaded.Close();
  rp_smCompletion.sm_seEvent.Close();
  rp_smStart.sm_seEvent.Close();
}

void CResourceProxy::InitByName(CDataType *pdt, INDEX iMode, const char *strFile, const char *strName, BOOL bPure,
                                BOOL bReportErrors, INDEX iCredentials) {
  rp_pdtType = pdt;
  rp_iMode = iMode;
  rp_strFile = strNonNull(strFile);
  rp_strName = strNonNull(strName);
  rp_iID = -1;
  rp_ulFlags = (bPure ? RPF_PURE : 0) | (bReportErrors ? RPF_REPORTERRORS : 0);
  rp_iCredentials = iCredentials;
  // GetProxy already holds this mutex when it calls here, so the mutex must allow its owner to
  // lock it again.
  CSyncLock sl(_smProxies);
  ProxyList().Push(this);
}

// The ID and the by-ID flag are set after InitByName has listed the proxy. The caller must hold
// _smProxies throughout, or a search could meet it as a by-name proxy called "invalid".
void CResourceProxy::InitByID(CDataType *pdt, INDEX iMode, const char *strFile, INDEX iID, BOOL bPure,
                              BOOL bReportErrors, INDEX iCredentials) {
  InitByName(pdt, iMode, strFile, "invalid", bPure, bReportErrors, iCredentials);
  rp_iID = iID;
  AddFlags(RPF_BYID);
}

// The caller holds rp_smStart and has checked that the proxy isn't started, so two threads can't
// queue two loads for it.
void CResourceProxy::StartLoading(BOOL bFront) {
  if (CODEGUARD_CHECK(rp_iMode == RPM_NOTLOADABLE)) return;
  CLoadResourceTask *ptask = new (mdTypeOf<CLoadResourceTask>()) CLoadResourceTask;
  {
    // The event is reset before the task is queued; the other way round, a quick load could
    // complete first and have its signal wiped out.
    CSyncLock sl(rp_smCompletion);
    rp_ptaskLoading = ptask;
    SetLoaded(FALSE);
    rp_seLoaded.Reset();
  }
  if (GetFlags() & RPF_BYID) {
    ptask->SetByID(this, rp_pdtType, rp_strFile, rp_iID);
  } else {
    ptask->SetByName(this, rp_pdtType, rp_strFile, rp_strName);
  }
  // Set before queueing: if the load runs inside the next call and resolves this same proxy, it
  // finds the proxy started and reaches the recursion check instead of loading again.
  AddFlags(RPF_STARTED);
  resQueueOnLoader(ptask, bFront);
}

// The resource and error text are stored before SetLoaded publishes them, so a thread that sees
// IsLoaded as TRUE finds both in place.
void CResourceProxy::Complete(CResource *pres, const char *strError) {
  CSyncLock sl(rp_smCompletion);
  rp_ptaskLoading = nullptr;
  rp_pres = pres;
  rp_strError = strNonNull(strError);
  SetLoaded(TRUE);
  rp_seLoaded.Set();
}

CString CResourceProxy::GetError(void) {
  CSyncLock sl(rp_smCompletion);
  return rp_strError;
}

BOOL CResourceProxy::IsLoaded(void) { return __atomic_load_n(&rp_bLoaded, __ATOMIC_ACQUIRE); }

// Returns once the proxy counts as loaded, which includes a failed load. The completion lock is
// dropped before any waiting, since Complete needs it to finish.
void CResourceProxy::ResolveDependencies(void) {
  CTaskPool *ptp = resGetLoaderTaskPool();
  {
    CSyncLock sl(rp_smCompletion);
    if (IsLoaded()) return;
    CLoadResourceTask *ptask = rp_ptaskLoading;
    if (ptask != nullptr && __atomic_load_n(&ptask->lt_ulThreadID, __ATOMIC_ACQUIRE) == pltGetCurrentThreadId()) {
      // The load that runs on this thread waits for itself: that request
      // fails, and the load that asked for it fails its own way.
      conError("%1", RP_RECURSIVE_WAIT);
      // The task pointer stays, so when the outer load ends, its Complete replaces this failure
      // with the real outcome.
      rp_pres = nullptr;
      rp_strError = RP_RECURSIVE_WAIT;
      SetLoaded(TRUE);
      rp_seLoaded.Set();
      return;
    }
    // Somebody is waiting now, so the task moves ahead of others in the queue.
    if (ptp != nullptr && ptask != nullptr) ptp->PromoteTask(ptask);
  }
  if (ptp != nullptr && resIsLoaderThread()) {
    // Nobody else runs the loader's queue.
    while (!IsLoaded() && ptp->RunOneTask()) {}
  } else if (thrIsMainThread()) {
    // Loads may wait for main-thread work.
    while (!IsLoaded()) {
      resRunPendingResourceTasks();
      if (!IsLoaded()) thrSleep(0.001f);
    }
  }
  // Returns at once when the loops above saw the load finish, as the manual-reset event stays
  // signalled.
  rp_seLoaded.Wait();
}

CSmartObject *CResourceProxy::Resolve(void) {
  if (CODEGUARD_CHECK(rp_iMode == RPM_NOTLOADABLE)) return nullptr;
  {
    // Check and start happen under one lock, so of several threads resolving an unstarted proxy
    // one starts the load and the rest wait for it.
    CSyncLock sl(rp_smStart);
    if (!IsStarted()) StartLoading(TRUE);
  }
  ResolveDependencies();
  // Read without resolving under the lock; a resource with pending work is
  // resolved afterwards.
  Ptr<CResource> pres;
  {
    CSyncLock sl(rp_smCompletion);
    // Copies the raw pointer and counts the reference by hand, because an ordinary Ptr read would
    // resolve the resource while the completion lock is held.
    pres.ptr_pso = rp_pres.ptr_pso;
    CSmartObject::AddReference(pres.ptr_pso);
  }
  // This read may do the resource's pending work and give back a different object, which is then
  // stored so that later resolves get it directly.
  CResource *presResolved = pres.Get();
  if (presResolved != rp_pres.ptr_pso && presResolved != nullptr) {
    CSyncLock sl(rp_smCompletion);
    rp_pres = presResolved;
  }
  return presResolved;
}

// Gets the resource straight from the stock, leaving the proxy's own pointer, flags and event as
// they are.
CSmartObject *CResourceProxy::ObtainNow(void) {
  Ptr<CResource> pres;
  if (GetFlags() & RPF_BYID) {
    resObtainResourceByID(pres, rp_pdtType, 0, FALSE, TRUE, GetCredentials(), rp_strFile, rp_iID);
  } else {
    resObtainResource(pres, rp_pdtType, 0, FALSE, TRUE, GetCredentials(), rp_strFile, rp_strName);
  }
  // The stocked file keeps the resource.
  return pres.Get();
}

// ---- pointers

void resSetProxyPtr(Ptr<CResource> &pOut, CResourceProxy *prp) {
  // The new reference is taken before the old one is dropped, so putting in the proxy that the
  // pointer already holds can't bring its count to zero in between.
  CSmartObject::AddReference(prp);
  CSmartObject *psoOld = pOut.ptr_pso;
  pOut.ptr_pso = prp;
  CSmartObject::RemoveReference(psoOld);
}

// ---- the proxy list

Ptr<CResourceProxy> resFindResourceProxy(CDataType *pdt, INDEX iMode, const char *strFile, const char *strName) {
  CSyncLock sl(_smProxies);
  // The returned Ptr is built before the lock is released, so resFreeUnusedProxies can't delete
  // the proxy between the search and the new reference.
  return Ptr<CResourceProxy>(FindProxy(pdt, iMode, strFile, FALSE, strName, -1));
}

Ptr<CResourceProxy> resFindResourceProxyByID(CDataType *pdt, INDEX iMode, const char *strFile, INDEX iID) {
  CSyncLock sl(_smProxies);
  return Ptr<CResourceProxy>(FindProxy(pdt, iMode, strFile, TRUE, "", iID));
}

void resGetResourceProxy(Ptr<CResourceProxy> &pOut, INDEX iKind, BOOL bPure, BOOL bReportErrors,
                         INDEX iCredentials, CDataType *pdt, const char *strFile, const char *strName) {
  GetProxy(pOut, iKind, bPure, bReportErrors, iCredentials, pdt, strFile, FALSE, strNonNull(strName), -1);
}

void resGetResourceProxyByID(Ptr<CResourceProxy> &pOut, INDEX iKind, BOOL bPure, BOOL bReportErrors,
                             INDEX iCredentials, CDataType *pdt, const char *strFile, INDEX iID) {
  GetProxy(pOut, iKind, bPure, bReportErrors, iCredentials, pdt, strFile, TRUE, "", iID);
}

void resStartProxyLoading(CResourceProxy *prp, INDEX iKind) {
  if (prp == nullptr) return;
  CSyncLock sl(prp->rp_smStart);
  if (prp->IsStarted()) return;
  // Without the loader a load runs here and now, which a metadata read under
  // way must not meet: the proxy stays unstarted until its first resolve.
  if (resGetLoaderTaskPool() == nullptr && mdGetLoadDepth() > 0) return;
  // Kinds 0 and 2 go to the front of the queue and kind 1 to the back. Kinds 3 and 4 start nothing
  // here.
  if (iKind == 0 || iKind == 2) {
    prp->StartLoading(TRUE);
  } else if (iKind == 1) {
    prp->StartLoading(FALSE);
  }
}

// Back to unloaded: the next resolve loads again.
static void RevertProxy(CResourceProxy *prp) {
  // Start lock first, as when Resolve calls StartLoading. Holding both keeps a new load from
  // starting while the state is half reset.
  CSyncLock slStart(prp->rp_smStart);
  CSyncLock slDone(prp->rp_smCompletion);
  prp->RemoveFlags(RPF_STARTED);
  prp->rp_pres = nullptr;
  prp->SetLoaded(FALSE);
  prp->rp_seLoaded.Reset();
}

INDEX resRevertProxiesOf(CResource *pres) {
  if (pres == nullptr) return 0;
  INDEX ctReverted = 0;
  CSyncLock sl(_smProxies);
  CStaticStackArray<CResourceProxy *> &aprp = ProxyList();
  for (INDEX i = 0; i < aprp.Count(); i++) {
    CResourceProxy *prp = aprp[i];
    // A proxy still loading fills its pointer under the completion lock.
    {
      // Released again before RevertProxy, which takes the start lock first; keeping it would
      // reverse the lock order and could deadlock with a thread in Resolve.
      CSyncLock slDone(prp->rp_smCompletion);
      if (prp->rp_pres.ptr_pso != pres) continue;
    }
    RevertProxy(prp);
    ctReverted++;
  }
  return ctReverted;
}

void resFreeUnusedProxies(void) {
  const Time tmStart = timGetRealTime();
  resBeginExclusiveStockAccess();
  INDEX ctReleased = 0;
  INDEX ctReverted = 0;
  {
    CSyncLock sl(_smProxies);
    CStaticStackArray<CResourceProxy *> &aprp = ProxyList();
    // Backwards, because a deleted entry is replaced by the last one, which has been visited
    // already. With 5 entries, deleting number 2 moves number 4 there, and the walk goes on at 1.
    for (INDEX i = aprp.Count() - 1; i >= 0; i--) {
      CResourceProxy *prp = aprp[i];
      SLONG ctRefs;
      {
        CSyncLock slRefs(CSmartObject::GetLock());
        ctRefs = prp->so_ctReferences;
      }
      if (ctRefs <= 0) {
        aprp[i] = aprp[aprp.Count() - 1];
        aprp.Pop();
        smoDeleteObject(prp);
        // Proxies that are still referenced stay listed. Those in on-resolve mode give up their
        // resource, so that they don't keep its file in use, and load it again at their next
        // resolve.
        ctReleased++;
      } else if (prp->rp_iMode == RPM_ONRESOLVE && prp->IsStarted()) {
        RevertProxy(prp);
        ctReverted++;
      }
    }
  }
  conLog("resFreeUnusedProxies() released '%1' and reverted %2 proxy objects in %3 seconds.\n", ctReleased,
         ctReverted, fmtOption((FLOAT)timToSeconds(timGetRealTime() - tmStart), ".2f"));
  resEndExclusiveStockAccess();
}

INDEX resGetProxyCount(void) {
  CSyncLock sl(_smProxies);
  return ProxyList().Count();
}

CDataType *CResourceProxy::mdGetDataType(void) const { return mdTypeOf<CResourceProxy>(); }

static constexpr SDeclRecord _adrProxies[] = {
  mdStruct<CResourceProxy>("CResourceProxy").Base("CSmartObject"),
};
MD_DECLARE_BLOCK("Core", "Files/Stock/Proxies", _adrProxies);
