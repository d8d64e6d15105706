#pragma once
// Resource proxies stand in for a resource that is being loaded or will be
// loaded on first use; default resources are the built-in substitutes of a
// class. A proxy always needs resolving: the first read of a Ptr holding it
// waits for the load and moves the Ptr to the loaded resource.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Files/Resources/Resource.h"

class CDataType;
class CLoadResourceTask;

// Bits of rp_ulFlags.
#define RPF_REPORTERRORS 0x1UL
#define RPF_PURE         0x2UL
#define RPF_BYID         0x4UL
#define RPF_STARTED      0x8UL

// Loading modes.
#define RPM_NOTLOADABLE  0
#define RPM_ONRESOLVE    1
#define RPM_ONREQUEST    2

class CResourceProxy : public CSmartObject {
public:
  ULONG rp_ulFlags = 0;                  // atomic (GetFlags, AddFlags, RemoveFlags)
  INDEX rp_iID = -1;
  CString rp_strName;
  CString rp_strFile;                    // as requested, not remapped
  CDataType *rp_pdtType = nullptr;
  INDEX rp_iCredentials = 0;             // atomic (GetCredentials)
  INDEX rp_iMode = -1;
  CString rp_strError;                   // under the completion lock
  CLoadResourceTask *rp_ptaskLoading = nullptr;  // not counted
  CSyncEvent rp_seLoaded;                // manual reset
  BOOL rp_bLoaded = FALSE;               // follows the event; atomic (SetLoaded, IsLoaded)
  CSyncMutex rp_smCompletion;
  CSyncMutex rp_smStart;
  Ptr<CResource> rp_pres;                // under the completion lock

  CResourceProxy();
  ~CResourceProxy() override;
  CDataType *mdGetDataType(void) const override;

  void InitByName(CDataType *pdt, INDEX iMode, const char *strFile, const char *strName, BOOL bPure,
                  BOOL bReportErrors, INDEX iCredentials);
  void InitByID(CDataType *pdt, INDEX iMode, const char *strFile, INDEX iID, BOOL bPure, BOOL bReportErrors,
                INDEX iCredentials);

  // Unused proxies stay until resFreeUnusedProxies.
  void OnLastReferenceReleased(void) override {}
  // Waits for the load (starting it when needed); the resource or null.
  CSmartObject *Resolve(void) override;
  BOOL IsUnresolvable(void) override { return rp_iMode == RPM_NOTLOADABLE; }
  CSmartObject *ObtainNow(void) override;
  BOOL IsLoaded(void) override;

  void StartLoading(BOOL bFront);
  void ResolveDependencies(void);
  // Called by the loading task: forgets the task, keeps the resource (or
  // none) and the error text, signals the loaded event.
  void Complete(CResource *pres, const char *strError);
  CString GetError(void);
  // Under the completion lock. Polled without it (IsLoaded), so stored with
  // release: a poller that sees TRUE also sees the resource and error text.
  void SetLoaded(BOOL bLoaded) { __atomic_store_n(&rp_bLoaded, bLoaded, __ATOMIC_RELEASE); }
  // The flags change under different locks (the proxy list's for the pure
  // and report bits, the start lock for the started bit) and the loader reads
  // them under neither, so each change is one atomic operation and none is
  // lost. The credentials only grow, under the proxy list's lock.
  ULONG GetFlags(void) const { return __atomic_load_n(&rp_ulFlags, __ATOMIC_RELAXED); }
  void AddFlags(ULONG ulFlags) { __atomic_fetch_or(&rp_ulFlags, ulFlags, __ATOMIC_RELAXED); }
  void RemoveFlags(ULONG ulFlags) { __atomic_fetch_and(&rp_ulFlags, ~ulFlags, __ATOMIC_RELAXED); }
  INDEX GetCredentials(void) const { return __atomic_load_n(&rp_iCredentials, __ATOMIC_RELAXED); }
  BOOL IsStarted(void) const { return (GetFlags() & RPF_STARTED) != 0; }
};

// Puts a proxy into a resource pointer (the pointer's first read resolves it).
void resSetProxyPtr(Ptr<CResource> &pOut, CResourceProxy *prp);
// The proxy a pointer holds, read without resolving it (every read of a Ptr
// resolves a proxy); null when it holds none.
template<class T> CResourceProxy *resPeekProxy(const Ptr<T> &p) {
  return dynamic_cast<CResourceProxy *>(p.ptr_pso);
}

Ptr<CResourceProxy> resFindResourceProxy(CDataType *pdt, INDEX iMode, const char *strFile, const char *strName);
Ptr<CResourceProxy> resFindResourceProxyByID(CDataType *pdt, INDEX iMode, const char *strFile, INDEX iID);
void resGetResourceProxy(Ptr<CResourceProxy> &pOut, INDEX iKind, BOOL bPure, BOOL bReportErrors,
                         INDEX iCredentials, CDataType *pdt, const char *strFile, const char *strName);
void resGetResourceProxyByID(Ptr<CResourceProxy> &pOut, INDEX iKind, BOOL bPure, BOOL bReportErrors,
                             INDEX iCredentials, CDataType *pdt, const char *strFile, INDEX iID);
void resStartProxyLoading(CResourceProxy *prp, INDEX iKind);
// Deletes unreferenced proxies and reverts loaded mode-1 proxies.
void resFreeUnusedProxies(void);
// The proxies that hold the resource let it go and load their file again
// on their next resolve (the resource left the file they name); the count.
INDEX resRevertProxiesOf(CResource *pres);
INDEX resGetProxyCount(void);

// ---- default resources

typedef CResource *(*FCreateDefaultResource)(void);
void resRegisterDefaultResource(IDENT idClass, FCreateDefaultResource pfCreate);
void resUnregisterDefaultResource(IDENT idClass, FCreateDefaultResource pfCreate);
// A new default resource of the class (flag RSRF_DEFAULTRESOURCE), or null.
CResource *resCreateDefaultResource(IDENT idClass);
// A default for a type name: a registered factory of it or of a derived type,
// else a new object of the type (or of its first concrete derived type).
CResource *resGetDefaultResourceForType(IDENT idType);
void mdCollectConcreteDerivedTypes(CDynamicContainer<CDataType> &cOut, CDataType *pdt);
