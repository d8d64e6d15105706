// The reload of every texture's content: deferred content loads queue their
// requests, and the reload works them off file by file through one open
// stream, so a ".tex" file that holds many textures is opened once and read
// front to back.

#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Startup/SpeedTest.h"
#include "Engine/Graphics/Startup/TextureSettings.h"
#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/Graphics/Texture/TextureUpload.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

BOOL gfx_bRequiredTextureReload = FALSE;
DOUBLE (*tex_pfReloadProgressRunner)(INDEX ctSteps, void (*pfStep)(INDEX iStep)) = gfxRunPerformanceTest;

// Console functions without arguments.
static void texReloadTextures(void) { texReloadAllTextures(); }
static void texInfo(void) { texReportStatistics(); }

static constexpr SDeclRecord _adrTextureReload[] = {
  MD_GLOBAL(gfx_bRequiredTextureReload, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_FUNCTION(0, texReloadTextures, "void"),
  MD_FUNCTION(1, texInfo, "void"),
  MD_FUNCTION(2, gfxTextureReloadRequired, "void"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/TextureReload", _adrTextureReload);

// The queue and the state of working it off; all under the texture list lock.
struct STextureReloadState {
  CStaticStackArray<STextureReloadRequest> trs_arrRequests;
  CString trs_strCurrentFile;
  CStream trs_strmCurrent;
  BOOL trs_bCurrentOpen = FALSE;
  // While set, requests of textures that go away are cleared in place, so
  // that the indices of the run stay valid.
  BOOL trs_bWorkingOff = FALSE;

  STextureReloadState() { trs_arrRequests.SetAllocationStep(16); }
};

static STextureReloadState &ReloadState(void) {
  static STextureReloadState trs;
  return trs;
}

void texQueueReloadRequest(CBaseTexture *ptx, const CString &strFileName, SLONG slContentOffset) {
  if (ptx == nullptr || strFileName.IsEmpty()) return;
  CSyncLock sl(texGetTextureListLock());
  CStaticStackArray<STextureReloadRequest> &arr = ReloadState().trs_arrRequests;
  // A texture asked for again while it waits is loaded once, from where it
  // now says.
  for (INDEX i = 0; i < arr.Count(); i++) {
    if (arr[i].rr_ptx != ptx) continue;
    arr[i].rr_strFileName = strFileName;
    arr[i].rr_slContentOffset = slContentOffset;
    return;
  }
  STextureReloadRequest &rr = arr.Push();
  rr.rr_ptx = ptx;
  rr.rr_strFileName = strFileName;
  rr.rr_slContentOffset = slContentOffset;
}

INDEX texGetReloadRequestCount(void) {
  CSyncLock sl(texGetTextureListLock());
  return ReloadState().trs_arrRequests.Count();
}

void texForgetReloadRequests(CBaseTexture *ptx) {
  CSyncLock sl(texGetTextureListLock());
  STextureReloadState &trs = ReloadState();
  CStaticStackArray<STextureReloadRequest> &arr = trs.trs_arrRequests;
  for (INDEX i = arr.Count() - 1; i >= 0; i--) {
    if (arr[i].rr_ptx != ptx) continue;
    if (trs.trs_bWorkingOff) {
      arr[i].rr_ptx = nullptr;
    } else {
      arr.RemoveAtKeepOrder(i);
    }
  }
}

static bool IsRequestBefore(const STextureReloadRequest &rrA, const STextureReloadRequest &rrB) {
  const INDEX iCompare = strCompareNoCase(rrA.rr_strFileName, rrB.rr_strFileName);
  if (iCompare != 0) return iCompare < 0;
  return rrA.rr_slContentOffset < rrB.rr_slContentOffset;
}

// The step of one request. Its failures stay in its own context and are
// dropped: the texture is left without content, as a failed load leaves it.
static void ReloadOneRequest(INDEX iRequest) {
  CSyncLock sl(texGetTextureListLock());
  STextureReloadState &trs = ReloadState();
  if (iRequest < 0 || iRequest >= trs.trs_arrRequests.Count()) return;
  // Copied: loading may queue further requests, which moves the queue.
  const STextureReloadRequest rr = trs.trs_arrRequests[iRequest];
  CBaseTexture *ptx = rr.rr_ptx;
  if (ptx == nullptr) return;
  CExceptionContext ec;
  if (trs.trs_strCurrentFile.IsEmpty() || strCompareNoCase(rr.rr_strFileName, trs.trs_strCurrentFile) != 0) {
    trs.trs_strmCurrent.Close();
    trs.trs_strCurrentFile = rr.rr_strFileName;
    trs.trs_strmCurrent.Open_t(ec, rr.rr_strFileName, "r");
    trs.trs_bCurrentOpen = !ec.HasException();
  }
  // The requests of a file that would not open are skipped.
  if (!trs.trs_bCurrentOpen) return;
  BOOL bLoaded;
  if (rr.rr_slContentOffset < 0) {
    trs.trs_strmCurrent.SetPos_t(ec, 0);
    bLoaded = !ec.HasException() && ptx->LoadFromImage_t(ec, trs.trs_strmCurrent);
  } else {
    bLoaded = ptx->ReloadContent_t(ec, trs.trs_strmCurrent);
  }
  if (bLoaded && tex_bAutoUploading) ptx->Upload();
}

INDEX texReloadQueued(BOOL bShowProgress) {
  CSyncLock sl(texGetTextureListLock());
  STextureReloadState &trs = ReloadState();
  const INDEX ctTextures = texGetLiveTextureCount();
  for (INDEX i = 0; i < ctTextures; i++) {
    CTexture *ptx = texGetLiveTexture(i);
    if (ptx != nullptr) ptx->LoadContent(TRUE);
  }
  CStaticStackArray<STextureReloadRequest> &arr = trs.trs_arrRequests;
  const INDEX ctRequests = arr.Count();
  std::stable_sort(arr.sa_pItems, arr.sa_pItems + ctRequests, IsRequestBefore);
  trs.trs_strCurrentFile = "";
  trs.trs_bCurrentOpen = FALSE;
  trs.trs_bWorkingOff = TRUE;
  if (bShowProgress && ctRequests > 9) {
    tex_pfReloadProgressRunner(ctRequests, ReloadOneRequest);
  } else {
    for (INDEX i = 0; i < ctRequests; i++) ReloadOneRequest(i);
  }
  trs.trs_bWorkingOff = FALSE;
  trs.trs_strmCurrent.Close();
  trs.trs_strCurrentFile = "";
  trs.trs_bCurrentOpen = FALSE;
  arr.Clear();
  return ctRequests;
}

void texReloadAllTextures(void) {
  const Time tmStart = timGetRealTime();
  texReleaseAllDeviceData();
  gfxResetRenderingDevice();
  const INDEX ctRequests = texReloadQueued(!tex_bNoProgressBar);
  const FLOAT fSeconds = timToSeconds(timGetRealTime() - tmStart);
  conLog("%1 textures reloaded in %2 seconds\n", ctRequests, fmtOption(fSeconds, ".1f"));
}

void texReleaseAllDeviceData(void) {
  CSyncLock sl(texGetTextureListLock());
  const INDEX ctTextures = texGetLiveTextureCount();
  for (INDEX i = 0; i < ctTextures; i++) {
    CTexture *ptx = texGetLiveTexture(i);
    if (ptx != nullptr) ptx->ReleaseGfxTextures();
  }
}

void gfxTextureReloadRequired(void) { gfx_bRequiredTextureReload = TRUE; }
