#include "Engine/Rendering/HDRBuffer.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/PostProcessingSwitches.h"
#include "ProcRender/PostProcessing/PostProcessList.h"
#include <algorithm>
#include <atomic>

extern BOOL gfx_bHDRRendering;

// One set of HDR buffers for the program, on the main thread only.
struct SHDRBuffers {
  INDEX hb_iMode = -1;          // effective mode; -1 undecided
  INDEX hb_iLastSeen = -1;      // gfx_bHDRRendering as last seen
  CTextureCanvas *hb_ptcBuffer = nullptr;
  CRenderCanvas *hb_prcMultisampled = nullptr;
  // Draw ports over the two canvases; views narrow them to their size.
  CDrawPort *hb_pdpBuffer = nullptr;
  CDrawPort *hb_pdpMultisampled = nullptr;
  INDEX hb_ctSamplesInUse = 1;
  CDrawPort *hb_pdpTarget = nullptr;
  BOOL hb_bActive = FALSE;
  CDrawPort *hb_pdpLent = nullptr;
};

static SHDRBuffers &HDRBuffers(void) {
  // Never destroyed: its draw ports must outlive every device and the
  // draw-port stack at exit.
  static SHDRBuffers *phb = []() {
    SHDRBuffers *p = new SHDRBuffers;
    p->hb_pdpBuffer = new CDrawPort;
    p->hb_pdpMultisampled = new CDrawPort;
    return p;
  }();
  return *phb;
}

static std::atomic<bool> _bNoMultisamplingWarned{false};

static void DeleteBufferCanvas(CCanvas *pcv) {
  if (pcv == nullptr) return;
  if (pcv->cv_pgdDevice != nullptr) {
    pcv->cv_pgdDevice->DeleteCanvas(pcv);
  } else {
    delete pcv;
  }
}

void renReleaseHDRBuffers(void) {
  SHDRBuffers &hb = HDRBuffers();
  if (hb.hb_bActive) return;
  hb.hb_pdpBuffer->InitForCanvas(nullptr);
  hb.hb_pdpMultisampled->InitForCanvas(nullptr);
  DeleteBufferCanvas(hb.hb_prcMultisampled);
  DeleteBufferCanvas(hb.hb_ptcBuffer);
  hb.hb_prcMultisampled = nullptr;
  hb.hb_ptcBuffer = nullptr;
  hb.hb_ctSamplesInUse = 1;
}

// The setting's default: HDR where the device has it.
constexpr INDEX REN_DEFAULT_HDR_MODE = 1;

// Chooses the effective mode from the setting and what the device can.
static INDEX ChooseHDRMode(SHDRBuffers &hb) {
  gfx_bHDRRendering = std::clamp<INDEX>(gfx_bHDRRendering, 0, 2);
  gfx_iAntiAliasingSamples = std::clamp<INDEX>(gfx_iAntiAliasingSamples, 1, 64);
  if (gfx_bHDRRendering != hb.hb_iLastSeen) {
    hb.hb_iLastSeen = gfx_bHDRRendering;
    hb.hb_iMode = gfx_bHDRRendering;
  }
  if (hb.hb_iMode < 0) hb.hb_iMode = gfx_bHDRRendering;
  return hb.hb_iMode;
}

// Lowers the mode to what the device supports (remembered until the setting
// changes). The default mode on a device without HDR is a quiet choice of
// the start-up; a mode asked for beyond it is worth a warning.
static void CheckHDRCapabilities(SHDRBuffers &hb) {
  if (!(gfx_ulCapabilities & (GFXF_HDR64 | GFXF_HDR128)) && hb.hb_iMode != 0) {
    if (hb.hb_iMode > REN_DEFAULT_HDR_MODE) {
      conWarning("HDR rendering is not supported, reverting to LDR.\n");
    } else {
      conInfo("HDR rendering is not supported, reverting to LDR.\n");
    }
    hb.hb_iMode = 0;
  } else if (!(gfx_ulCapabilities & GFXF_HDR128) && hb.hb_iMode == 2) {
    conWarning("128-bit HDR rendering is not supported, reverting to 64-bit.\n");
    hb.hb_iMode = 1;
  }
}

// The multisampled canvas in front of the HDR canvas; null when
// anti-aliasing cannot be had.
static CRenderCanvas *CreateMultisampledCanvas(CGfxDevice *pgd, PIX pixW, PIX pixH, GfxColorFormat gcf) {
  gfx_ctMultiSamplesSet = 1;
  if (gfx_iAntiAliasingSamples <= 1) return nullptr;
  CRenderCanvas *prc = pgd->CreateRenderCanvas(pixW, pixH, FALSE, gcf, GFX_DMAIN, gfx_iAntiAliasingSamples);
  const INDEX ctGot = prc != nullptr ? prc->GetSampleCount() : 0;
  if (ctGot < 2) {
    if (!_bNoMultisamplingWarned.exchange(true)) conWarning("Couldn't utilize anti-aliasing for HDR buffer.\n");
    DeleteBufferCanvas(prc);
    return nullptr;
  }
  if (ctGot != gfx_iAntiAliasingSamples) {
    conLog("Using different samples count (%1) for anti-aliasing than requested (%2).\n", ctGot,
           gfx_iAntiAliasingSamples);
  }
  gfx_ctMultiSamplesSet = ctGot;
  return prc;
}

// Makes the buffers at least as large as the target (they only grow).
// FALSE when the HDR canvas cannot be made.
static BOOL EnsureHDRBuffers(SHDRBuffers &hb, CGfxDevice *pgd, PIX pixNeedW, PIX pixNeedH, GfxColorFormat gcf) {
  CTextureCanvas *ptc = hb.hb_ptcBuffer;
  if (ptc != nullptr && ptc->cv_pixWidth >= pixNeedW && ptc->cv_pixHeight >= pixNeedH && ptc->GetFormat() == gcf &&
      hb.hb_ctSamplesInUse == gfx_iAntiAliasingSamples) {
    return TRUE;
  }
  const PIX pixW = std::max(pixNeedW, ptc != nullptr ? ptc->cv_pixWidth : 0);
  const PIX pixH = std::max(pixNeedH, ptc != nullptr ? ptc->cv_pixHeight : 0);
  renReleaseHDRBuffers();
  pgd->EvictManagedResources();
  hb.hb_prcMultisampled = CreateMultisampledCanvas(pgd, pixW, pixH, gcf);
  const GfxColorFormat gcfDepth = hb.hb_prcMultisampled != nullptr ? GFX_FORMAT_NONE : GFX_DMAIN;
  hb.hb_ptcBuffer = pgd->CreateTextureCanvas(pixW, pixH, FALSE, gcf, gcfDepth, 1);
  if (hb.hb_ptcBuffer == nullptr) {
    DeleteBufferCanvas(hb.hb_prcMultisampled);
    hb.hb_prcMultisampled = nullptr;
    conReportOnce(LL_ERROR, "Couldn't create HDR rendering buffer.\n");
    return FALSE;
  }
  hb.hb_ctSamplesInUse = gfx_iAntiAliasingSamples;
  return TRUE;
}

void renBeginHDRRendering(void) {
  static const IDENT idScope("Begin HDR rendering");
  CProfileScope ps(idScope);
  SHDRBuffers &hb = HDRBuffers();
  ChooseHDRMode(hb);
  CGfxDevice *pgd = gfx_pGfxDevice;
  CDrawPort *pdpTarget = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  if (pdpTarget == nullptr || pdpTarget->dp_pcvCanvas == nullptr) {
    hb.hb_pdpTarget = nullptr;
    return;
  }
  hb.hb_pdpTarget = pdpTarget;
  CheckHDRCapabilities(hb);
  const GfxColorFormat gcf = hb.hb_iMode == 1 ? GFX_RGBA16F : GFX_RGBA32F;
  if (hb.hb_iMode == 0) {
    renReleaseHDRBuffers();
    return;
  }
  CCanvas *pcvTarget = pdpTarget->dp_pcvCanvas;
  if (gfxIsHighPrecisionFormat(pcvTarget->GetFormat())) {
    hb.hb_bActive = TRUE;
    hb.hb_ctSamplesInUse = 1;
    return;
  }
  const PIX pixW = std::max<PIX>(pcvTarget->cv_pixWidth, 1), pixH = std::max<PIX>(pcvTarget->cv_pixHeight, 1);
  if (!EnsureHDRBuffers(hb, pgd, pixW, pixH, gcf)) return;
  hb.hb_pdpBuffer->InitForCanvas(hb.hb_ptcBuffer);
  hb.hb_pdpMultisampled->InitForCanvas(hb.hb_prcMultisampled);
  hb.hb_bActive = TRUE;
}

void renEndHDRFrame(void) {
  SHDRBuffers &hb = HDRBuffers();
  renClearPostProcessParams();
  renClearCameraFOVAndFocus();
  hb.hb_bActive = FALSE;
  hb.hb_pdpTarget = nullptr;
}

INDEX renGetHDRMode(void) { return HDRBuffers().hb_iMode; }
BOOL renIsHDRActive(void) { return HDRBuffers().hb_bActive; }
CDrawPort *renGetHDRTargetDrawPort(void) { return HDRBuffers().hb_pdpTarget; }
INDEX renGetHDRSamplesInUse(void) { return HDRBuffers().hb_ctSamplesInUse; }

CDrawPort *renGetHDRBufferDrawPort(void) {
  SHDRBuffers &hb = HDRBuffers();
  if (hb.hb_pdpLent != nullptr) return hb.hb_pdpLent;
  return hb.hb_pdpBuffer->dp_pcvCanvas != nullptr ? hb.hb_pdpBuffer : nullptr;
}

CDrawPort *renGetMultisampledHDRDrawPort(void) {
  SHDRBuffers &hb = HDRBuffers();
  return hb.hb_pdpMultisampled->dp_pcvCanvas != nullptr ? hb.hb_pdpMultisampled : nullptr;
}

void renStartHDRRenderingService(void) { HDRBuffers().hb_iMode = -1; }

void renStopHDRRenderingService(void) {
  // Buffers a frame is rendering into stay; the next frame chooses its mode
  // again.
  renReleaseHDRBuffers();
  HDRBuffers().hb_iMode = -1;
}

void renSetHDRBufferDrawPortForTests(CDrawPort *pdp) { HDRBuffers().hb_pdpLent = pdp; }
