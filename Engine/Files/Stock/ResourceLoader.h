#pragma once
// The resource loader: one background thread ("ResourceLoader" task pool)
// that loads resource files for proxies, metadata files for waiting callers
// and preload lists.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Core/Threads/TaskPool.h"
#include "Engine/Core/Threads/TaskPoolServices.h"   // svcStartResourceLoader, svcStopResourceLoader

class CDataType;
class CResource;
class CResourceProxy;
class CStream;
class CLoadingProgressInfo;

// The pool of the service "ResourceLoader"; null outside the service's life
// (requests then load on the calling thread).
CTaskPool *resGetLoaderTaskPool(void);
// Queues a task on the loader, at the front or the back; without the loader
// the task runs here and now.
void resQueueOnLoader(CBaseTask *ptask, BOOL bFront);
// Whether the calling thread is the loader pool's thread.
BOOL resIsLoaderThread(void);

class CLoadingTask : public CBaseTaskEx {
public:
  ULONG lt_ulThreadID = 0xFFFFFFFFUL;
  void OnExecuteTask(CTaskPool *ptp) override;
  // Captures the creator's environments with a fresh output-once environment.
  void CaptureLoaderEnvironment(void);
};

class CLoadResourceTask : public CLoadingTask {
public:
  BOOL lrt_bByID = FALSE;
  INDEX lrt_iID = -1;
  CString lrt_strName;
  CString lrt_strFile;
  CDataType *lrt_pdtType = nullptr;
  Ptr<CResourceProxy> lrt_prpProxy;

  CDataType *mdGetDataType(void) const override;
  void SetByID(CResourceProxy *prp, CDataType *pdt, const char *strFile, INDEX iID);
  void SetByName(CResourceProxy *prp, CDataType *pdt, const char *strFile, const char *strName);
  void Execute(CTaskPool *ptp) override;
  void Destroy(void) override;
};

// A level loader's request to preload a file and the files its preload list
// ("<file>.preload") names. Owned by the caller, who waits for the event.
class CPreloadRequest {
public:
  ULONG pr_ulFlags = 0;                  // PRF_LISTED once a list was read
  CString pr_strFile;
  CDataType *pr_pdtType = nullptr;
  INDEX pr_iCredentials = 3;
  CSyncEvent pr_seDone;                  // manual reset; made by the constructor
  CLoadingProgressInfo *pr_plpiProgress = nullptr;
  Ptr<CResource> pr_pres;

  CPreloadRequest();
  ~CPreloadRequest();
  CPreloadRequest(const CPreloadRequest &) = delete;
  CPreloadRequest &operator=(const CPreloadRequest &) = delete;
};
#define PRF_LISTED 0x4UL

class CPreloadLoadTask : public CLoadingTask {
public:
  CPreloadRequest *plt_ppr = nullptr;
  CDataType *mdGetDataType(void) const override;
  void Execute(CTaskPool *ptp) override;
};

// Queues the preload at the back of the loader's queue (runs it here without
// the loader).
void resQueuePreload(CPreloadRequest *ppr);

// Reads a metadata file on the loader for a caller that waits; the result
// (data type and object) or the failure's message. Null stream: opens the
// file for reading.
void resReadMetaDataOnLoader_t(CExceptionContext &ec, const char *strFile, CStream *pstrm, CDataType *&pdtOut,
                               void *&pvOut);
