#pragma once
// The resource loader: one background thread ("ResourceLoader" task pool)
// that loads resource files for proxies, metadata files for waiting callers
// and preload lists.

#include "Engine/Base/Types.h"
#include "Engine/Base/String.h"
#include "Engine/Base/Ptr.h"
#include "Engine/Core/TaskPool.h"

class CDataType;
class CResource;
class CResourceProxy;
class CStream;
class CLoadingProgressInfo;

// The pool of the service "ResourceLoader"; null outside the service's life.
CTaskPool *resGetLoaderTaskPool(void);
void svcStartResourceLoader(void);
void svcStopResourceLoader(void);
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

// Reads a metadata file on the loader for a caller that waits; the result
// (data type and object) or the failure's message. Null stream: opens the
// file for reading.
void resReadMetaDataOnLoader_t(CExceptionContext &ec, const char *strFile, CStream *pstrm, CDataType *&pdtOut,
                               void *&pvOut);
