// The loader's tasks: loading one resource for a proxy, reading a metadata
// file for a waiting caller, and preloading the files of a preload list.

#include "Engine/Files/Stock/ResourceLoader.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Resources/LoadingJobs.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Core/System/ExecutionEnvironment.h"
#include "Engine/Core/Threads/LoadingTasks.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include <climits>

// Runs resource loads, metadata reads and preload lists as tasks on the loader pool, or on the
// calling thread while there is no pool. A task copies its creator's environment when it is set
// up, goes through resQueueOnLoader, and reports back through something a waiter can watch: a
// proxy's completion or an event. Loads for proxies fetch the file through resObtainResourceFile_t
// and then look up the resource under the stock lock. A preload list turns into ordinary
// background requests, each followed in the queue by a progress marker.
#define LRT_NOT_RUN "The load was dropped before it ran."

CTaskPool *resGetLoaderTaskPool(void) { return res_ptpResourceLoader; }

BOOL resIsLoaderThread(void) {
  CTaskPool *ptp = res_ptpResourceLoader;
  // The count is checked first because a pool without threads has no thread 0 to ask for.
  // Comparing with thread 0 alone is enough for a pool of one thread.
  if (ptp == nullptr || ptp->GetThreadCount() == 0) return FALSE;
  return ptp->GetThreadID(0) == pltGetCurrentThreadId();
}

// The task must be fully set up before this call, since it may run at once. The caller must not
// use ptask afterwards: without a pool it has already been destroyed here, and with one the loader
// may have finished it.
void resQueueOnLoader(CBaseTask *ptask, BOOL bFront) {
  CTaskPool *ptp = res_ptpResourceLoader;
  if (ptp == nullptr) {
    ptask->OnExecuteTask(nullptr);
    ptask->Destroy();
  } else if (bFront) {
    ptp->AddTask(ptask);
  } else {
    ptp->AppendTask(ptask);
  }
}

// ---- the base

void CLoadingTask::OnExecuteTask(CTaskPool *ptp) {
  // The thread's ID is published before the base class starts the task, so it is already in place
  // while Execute runs.
  __atomic_store_n(&lt_ulThreadID, pltGetCurrentThreadId(), __ATOMIC_RELEASE);
  CBaseTaskEx::OnExecuteTask(ptp);
}

// Must be called on the thread that creates the task, because it is that thread's environment that
// gets captured.
void CLoadingTask::CaptureLoaderEnvironment(void) {
  CaptureEnvironment();
  // Messages repeated while loading are written once per load.
  const char *strOutputOnce = "COutputOnceEnvironment";
  CDataType *pdt = CExecutionEnvironment::FindClass(strOutputOnce);
  if (pdt == nullptr) return;
  // A creator that is itself inside an output-once scope has its instance replaced in the captured
  // set, and otherwise one is added. Either way the load does not share the creator's record of
  // messages already written.
  if (CExecutionEnvironment::FindInSet(btx_peesEnvironment, pdt) != nullptr) {
    CExecutionEnvironment::ReplaceInSet(btx_peesEnvironment, strOutputOnce);
  } else {
    CExecutionEnvironment::AddToSet(btx_peesEnvironment, strOutputOnce);
  }
}

// ---- one resource for a proxy

void CLoadResourceTask::SetByID(CResourceProxy *prp, CDataType *pdt, const char *strFile, INDEX iID) {
  lrt_bByID = TRUE;
  lrt_iID = iID;
  // A placeholder: with lrt_bByID set, Execute looks up and reports by ID and does not use the
  // name.
  lrt_strName = "invalid";
  lrt_strFile = strNonNull(strFile);
  lrt_pdtType = pdt;
  lrt_prpProxy = prp;
  CaptureLoaderEnvironment();
}

void CLoadResourceTask::SetByName(CResourceProxy *prp, CDataType *pdt, const char *strFile, const char *strName) {
  lrt_bByID = FALSE;
  lrt_iID = -1;
  lrt_strName = strNonNull(strName);
  lrt_strFile = strNonNull(strFile);
  lrt_pdtType = pdt;
  lrt_prpProxy = prp;
  CaptureLoaderEnvironment();
}

void CLoadResourceTask::Execute(CTaskPool *) {
  // Without a proxy there is nobody to deliver a result to, so the load is skipped.
  CResourceProxy *prp = resPeekProxy(lrt_prpProxy);
  if (prp == nullptr) return;
  const ULONG ulFlags = prp->GetFlags();
  const BOOL bReport = (ulFlags & RPF_REPORTERRORS) != 0;
  const BOOL bPure = (ulFlags & RPF_PURE) != 0;
  CExceptionContext ec;
  CResourceFile *prf = resObtainResourceFile_t(ec, lrt_strFile, prp->GetCredentials());
  if (ec.HasException() || prf == nullptr) {
    // A pure request accepts no missing file, so this ends in a fatal error instead of an error
    // text in the proxy.
    if (bPure) sysFatalError("File read error or file missing: %1\n", lrt_strFile);
    const CString strError = ec.GetText();
    if (bReport) conError("%1\n", strError);
    prp->Complete(nullptr, strError);
    return;
  }
  CResource *pres;
  {
    // The lock covers the lookup alone. It is released before the proxy is completed, so threads
    // woken by the completion do not find this one still holding the stock.
    CSyncLock sl(resGetStockLock());
    pres = lrt_bByID ? CResourceFile::FindResourceByID(lrt_pdtType, prf, lrt_iID)
                     : CResourceFile::FindResourceByName(lrt_pdtType, prf, lrt_strName);
  }
  if (pres != nullptr) {
    pres->OnLoadedByTask();
    prp->Complete(pres, "");
    return;
  }
  const char *strTypeName = lrt_pdtType != nullptr ? lrt_pdtType->GetNameText() : "";
  const CString strError =
    lrt_bByID
      ? CString::PrintF("Can't find resource with ID '%1' of data type '%2' in file '%3'.", lrt_iID, strTypeName,
                        lrt_strFile)
      : CString::PrintF("Can't find resource with name '%1' of data type '%2' in file '%3'.", lrt_strName,
                        strTypeName, lrt_strFile);
  if (bReport) conError("%1\n", strError);
  // From here on, the file was loaded but lacks the resource. An ordinary request gets null with
  // the error text; a pure one goes on to receive the default resource of its type.
  if (!bPure) {
    prp->Complete(nullptr, strError);
    return;
  }
  CResource *presSubstitute = resGetDefaultResourceForType(IDENT::FromString(strTypeName));
  if (presSubstitute == nullptr) sysFatalError("Can't create object of type '%1'.\n", strTypeName);
  {
    CSyncLock sl(resGetStockLock());
    prf->rf_ulFileFlags |= RFF_SUBSTITUTES;
    prf->AssignResourceID(presSubstitute, -1);
    // A request by ID carries just the placeholder name "invalid", which must not become the name
    // of a resource.
    if (!lrt_bByID) presSubstitute->SetName(lrt_strName);
  }
  // The error text is passed along with the substitute, so a non-null resource alone does not
  // prove that the requested one was found.
  prp->Complete(presSubstitute, strError);
}

void CLoadResourceTask::Destroy(void) {
  // A load dropped unrun still completes its proxy, so no waiter hangs.
  CResourceProxy *prp = resPeekProxy(lrt_prpProxy);
  if (prp != nullptr) {
    CSyncLock sl(prp->rp_smCompletion);
    // The proxy is completed just when it still names this task as its loader. The check is made
    // under the proxy's completion lock, so that it cannot change between the test and the
    // completion.
    if (prp->rp_ptaskLoading == this) prp->Complete(nullptr, LRT_NOT_RUN);
  }
  // The reference is dropped before the base call, as the task's members must not be touched after
  // that.
  lrt_prpProxy = nullptr;
  CBaseTask::Destroy();
}

CDataType *CLoadResourceTask::mdGetDataType(void) const { return nullptr; }

// ---- a metadata file for a waiting caller

namespace {

// Lives on the stack of the waiting caller in resReadMetaDataOnLoader_t. The task fills it in, and
// the caller reads it after mlr_seDone is set.
struct SMetaLoadResult {
  BOOL mlr_bFailed = FALSE;
  CString mlr_strMessage;
  CMetaPointer mlr_mpResult;
  CSyncEvent mlr_seDone;
};

class CMetaLoadTask : public CLoadingTask {
public:
  CString mlt_strFile;
  CStream *mlt_pstrm = nullptr;
  SMetaLoadResult *mlt_pmlr = nullptr;

  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Execute(CTaskPool *) override {
    // Errors are collected in a context of the task's own. Their text travels back in the result,
    // and the waiting thread raises it again in its own context.
    CExceptionContext ec;
    CMetaPointer mp;
    // A stream passed in belongs to the caller, who is blocked until the event is set, so the two
    // threads do not read it at the same time.
    if (mlt_pstrm != nullptr) {
      mp = mdReadMetaDataFile_t(ec, *mlt_pstrm);
    } else {
      CStream strm;
      strm.Open_t(ec, mlt_strFile, "r");
      if (!ec.HasException()) mp = mdReadMetaDataFile_t(ec, strm);
    }
    if (ec.HasException()) {
      mlt_pmlr->mlr_bFailed = TRUE;
      mlt_pmlr->mlr_strMessage = ec.GetText();
    } else {
      mlt_pmlr->mlr_mpResult = mp;
    }
    // Must stay the last step: once the event is set, the caller may return, and the result on its
    // stack is gone.
    mlt_pmlr->mlr_seDone.Set();
  }
};

}  // namespace

void resReadMetaDataOnLoader_t(CExceptionContext &ec, const char *strFile, CStream *pstrm, CDataType *&pdtOut,
                               void *&pvOut) {
  pdtOut = nullptr;
  pvOut = nullptr;
  if (ec.HasException()) return;
  SMetaLoadResult mlr;
  // The event has to exist before the task is queued, because the task may set it before
  // resQueueOnLoader returns. As a manual-reset event it stays set, so a later Wait passes
  // straight through.
  mlr.mlr_seDone.Create(SEF_MANUALRESET);
  CMetaLoadTask *ptask = new (nullptr) CMetaLoadTask;
  ptask->mlt_strFile = strNonNull(strFile);
  ptask->mlt_pstrm = pstrm;
  ptask->mlt_pmlr = &mlr;
  ptask->CaptureLoaderEnvironment();
  resQueueOnLoader(ptask, TRUE);
  CTaskPool *ptp = res_ptpResourceLoader;
  // On the loader thread, waiting would block the one thread able to run the task, so the task is
  // run from here. Queuing it at the front makes it the next one RunOneTask takes.
  if (ptp != nullptr && resIsLoaderThread()) ptp->RunOneTask();
  mlr.mlr_seDone.Wait();
  mlr.mlr_seDone.Close();
  if (mlr.mlr_bFailed) {
    // The message goes in as an argument, so its own text is not used as the format string.
    ec.SetErrorF("%1", mlr.mlr_strMessage);
    return;
  }
  pdtOut = mlr.mlr_mpResult.mp_pdtDataType;
  pvOut = mlr.mlr_mpResult.mp_pvObject;
}

// ---- preloading

CPreloadRequest::CPreloadRequest() { pr_seDone.Create(SEF_MANUALRESET); }

// The queued task holds a plain pointer to the request, so the owner must wait for pr_seDone
// before destroying it.
CPreloadRequest::~CPreloadRequest() {
  pr_pres = nullptr;
  pr_seDone.Close();
}

CDataType *CPreloadLoadTask::mdGetDataType(void) const { return nullptr; }

// Reads "weight:file" or "file"; false for a line to skip.
static BOOL ParsePreloadLine(const CString &strLine, INDEX &iWeight, CString &strFile) {
  iWeight = 0;
  // For example, "12 : Content/a.tex" gives weight 12 and file "Content/a.tex", while a line
  // without a colon is all file name with weight 0. A path with a colon of its own, such as
  // "save:/slot1.sav", has "save" taken as its weight and is refused.
  const INDEX iColon = strFindCharExact(strLine, ':');
  strFile = strLine;
  if (iColon >= 0) {
    CString strWeight = strLine.Left(iColon);
    strWeight.Trim();
    strFile = CString(strLine.ConstData() + iColon + 1);
    strFile.Trim();
    const char *pch = strWeight.ConstData();
    const BOOL bNegative = pch[0] == '-';
    if (bNegative) pch++;
    // Refuses an empty weight, as in ":Content/a.tex" or "-:Content/a.tex".
    if (*pch == 0) return FALSE;
    SQUAD sqWeight = 0;
    for (; *pch != 0; pch++) {
      if (*pch < '0' || *pch > '9') return FALSE;
      sqWeight = sqWeight * 10 + (*pch - '0');
      // Checking after every digit keeps the value small enough for the next multiplication by
      // ten. 2147483647 is accepted; 2147483648 is refused at its last digit.
      if (sqWeight > INT_MAX) return FALSE;
    }
    // A negative weight is valid but counts as 0, so "-5:Content/a.tex" is still preloaded and
    // adds nothing to the progress.
    iWeight = bNegative ? 0 : (INDEX)sqWeight;
  }
  return !strFile.IsEmpty() && filIsContentPath(strFile);
}

void CPreloadLoadTask::Execute(CTaskPool *ptp) {
  CPreloadRequest *ppr = plt_ppr;
  if (ppr == nullptr) return;
  // "Content/a.wld" has its list in "Content/a.wld.preload". A request without a file name has no
  // list.
  const CString strList = ppr->pr_strFile.IsEmpty() ? CString() : ppr->pr_strFile + ".preload";
  CString strText;
  if (!strList.IsEmpty() && filFileExists(strList)) {
    CExceptionContext ec;
    // The list belongs to the same content as the file and is checked alike.
    strText.LoadFromFile_t(ec, strList, resGetCredentialsMode(ppr->pr_iCredentials), FRK_TEXT);
    // An unreadable list is logged and treated as empty, so the requested file itself is still
    // preloaded.
    if (ec.HasException()) {
      conError("%1\n", ec.GetText());
      strText.Clear();
    }
  }
  CStaticStackArray<CString> astrLines;
  strSplit(strText, "\n", astrLines);
  CLoadingProgressInfo *plpi = ppr->pr_plpiProgress;
  for (INDEX i = 0; i < astrLines.Count(); i++) {
    CString strLine = astrLines[i];
    strLine.Trim();
    if (strLine.IsEmpty()) continue;
    INDEX iWeight;
    CString strFile;
    if (!ParsePreloadLine(strLine, iWeight, strFile)) {
      conError("Skipping line '%1' of preload list %2.\n", strLine, strList);
      continue;
    }
    // Files of other locales are not preloaded.
    if (filGetLocaleClass(strFile) >= 4) continue;
    if (plpi != nullptr) {
      CSyncLock sl(plpi->lpi_smLock);
      // The expected amount grows before the marker with the same weight is queued, so the total
      // already includes a marker when it runs. Skipped lines do not get this far and add nothing.
      plpi->lpi_ctExpected += iWeight;
    }
    Ptr<CResource> pres;
    // Kind 1 puts the load at the back of the queue. The marker appended below therefore comes
    // after it, and runs once that load has had its turn.
    resObtainResource(pres, mdTypeOf<CResource>(), 1, FALSE, TRUE, 3, strFile, "");
    CLoadCompleteMarker *plcm = new (nullptr) CLoadCompleteMarker;
    plcm->lcm_ctAmount = iWeight;
    plcm->lcm_plpiTarget = plpi;
    if (ptp != nullptr) {
      ptp->AppendTask(plcm);
    } else if (plpi != nullptr) {
      // Without a pool, the request above has already been loaded on this thread, so the marker
      // can run immediately.
      plcm->OnExecuteTask(nullptr);
      plcm->Destroy();
    } else {
      plcm->Destroy();
    }
  }
  if (!strText.IsEmpty()) ppr->pr_ulFlags |= PRF_LISTED;
  Ptr<CResource> pres;
  // Requested after the listed files, so its load queues behind theirs. It uses the request's own
  // credentials level, while listed files use level 3.
  resObtainResource(pres, ppr->pr_pdtType, 1, FALSE, TRUE, ppr->pr_iCredentials, ppr->pr_strFile, "");
  // The proxy stays in the request unresolved: reading it would wait here.
  ppr->pr_pres.ptr_pso = pres.ptr_pso;
  // The reference moves to the request: clearing pres keeps its destructor from releasing it. The
  // raw assignment releases nothing either, so pr_pres must be empty when the request is queued.
  pres.ptr_pso = nullptr;
  // Set last, after the flags and pr_pres are filled in. With a pool it means that the requests
  // have been made; their loads may still be in the queue.
  ppr->pr_seDone.Set();
}

void resQueuePreload(CPreloadRequest *ppr) {
  if (ppr == nullptr) return;
  CPreloadLoadTask *ptask = new (nullptr) CPreloadLoadTask;
  // A plain pointer: the request must stay alive until its event is set.
  ptask->plt_ppr = ppr;
  ptask->CaptureLoaderEnvironment();
  resQueueOnLoader(ptask, FALSE);
}
