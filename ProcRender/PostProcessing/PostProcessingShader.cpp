// The frame of the post-processing shader: begin, the decisions of a render
// and the choice between the full chain and the simple pass.

#include "ProcRender/PostProcessing/PostProcessingShader.h"
#include "ProcRender/PostProcessing/PostProcessingPasses.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/Passes/FullScreenPass.h"
#include "Engine/Rendering/PostProcessingSwitches.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Game/Project/Running/ProjectTimer.h"
#include <algorithm>

// Runs one post-processed frame: ppsRunPostProcessing hands the draw ports, parameters and level
// to Begin, calls Render, and copies the source when no pass was drawn. Begin stores these inputs
// in the shader's fields and steps the frame clock. Render tests the device and the canvases,
// turns the fields into the frame's settings and constants, then takes the full chain or the
// simple pass. All of this travels through members, so Begin has to come before a Render, which
// clears the draw ports and the level once it has drawn.
extern BOOL gfx_bHDRRendering;

CPostProcessParams &CPostProcessingShader::DefaultParams(void) {
  // Made once, never changed.
  static CPostProcessParams *pppDefault = new CPostProcessParams;
  return *pppDefault;
}

void CPostProcessingShader::Begin(CDrawPort *pdpSource, CDrawPort *pdpTarget, CPostProcessParams *pppParams,
                                  ULONG ulLevel) {
  pps_pdpSource = pdpSource;
  pps_pdpTarget = pdpTarget;
  pps_ulLevel = ulLevel;
  // A clock that went back starts the step afresh.
  const Time tmNow = timGetRealTime();
  if (pps_tmLast > tmNow) pps_tmLast = tmNow;
  pps_fTimeStep = timToSeconds(tmNow - pps_tmLast);
  pps_tmLast = tmNow;
  // Render dereferences pps_pppParams without a test, so this choice has to end in a real object.
  // A null set, or a level without image processing, gives the shared defaults.
  const BOOL bUseGiven = pppParams != nullptr && (ulLevel & HDRL_IMAGEPROCESSING);
  pps_pppParams = bUseGiven ? pppParams : &DefaultParams();
}

// The frame's input to the decisions.
static SPostProcessFrameInput FrameInput(const CPostProcessingShader &pps) {
  SPostProcessFrameInput pfi;
  pfi.pfi_ulLevel = pps.pps_ulLevel;
  pfi.pfi_bDebugMode = renDebugViewMode == RSM_FULLBRIGHT || renDebugViewMode == RSM_OVERDRAW;
  pfi.pfi_bTimerRuns = prjGetCurrentTimer() != nullptr;
  FLOAT fDistance = 0.0f, fFieldOfView = 0.0f;
  // Only the answer whether there is a focus counts here; the two values are dropped, and Render
  // asks for them again to fill pps_vFocus.
  pfi.pfi_bHasFocus = renGetCameraFOVAndFocus(fFieldOfView, fDistance);
  pfi.pfi_fTimeStep = pps.pps_fTimeStep;
  pfi.pfi_pixTargetWidth = pps.pps_pdpTarget->GetFullWidth();
  return pfi;
}

// Re-seeds the adapted luminance when it is new or the device was reset
// (render targets lost their contents).
static void KeepAdaptationValid(CPostProcessingShader &pps) {
  const SPostProcessFrameSettings &pfs = pps.pps_pfsFrame;
  if (!pfs.pfs_bAutoExposure || !(pps.pps_ulLevel & HDRL_TONEMAPPING)) return;
  if (pps.pps_bAdaptationValid && pps.pps_ulResetCounterSeen == gfx_ulResetCounter) return;
  // The exposure value is a power of two: 0 seeds a multiplier of 1, 2 seeds 4 and -1 seeds 0.5.
  // Both canvases are filled because they take turns as current and previous.
  const FLOAT fValue = exp2f(pfs.pfs_fEV);
  for (CTextureCanvas *ptc : pps.pps_aptcAdapted) ppsFillCanvas(ptc, fValue);
  pps.pps_bAdaptationValid = TRUE;
}

INDEX CPostProcessingShader::Render(CShaderArgs *, ULONG ulRenderFlags) {
  if ((ulRenderFlags & 1) || gfx_iPixelProgramVersion < 30 || !gfx_bHDRRendering) return 0;
  if (gfx_gaCurrentAPI != GFX_API_OGL || gfx_pGfxDevice == nullptr) return 0;
  if (pps_pdpSource == nullptr || pps_pdpSource->dp_pcvCanvas == nullptr || pps_pdpTarget == nullptr ||
      pps_pdpTarget->dp_pcvCanvas == nullptr) {
    return 0;
  }
  static const IDENT idScope("Postprocessing effects");
  CProfileScope ps(idScope);
  pps_ctPasses = 0;
  if (!PrepareCanvases()) return 0;

  ppsClampFrameSettings();
  pps_vFocus = Vector2f(0, 0);
  // The call gives the field of view first and the distance second, so x receives the distance and
  // y the field of view.
  renGetCameraFOVAndFocus(pps_vFocus.y, pps_vFocus.x);
  pps_pfsFrame = ppsComputeFrameSettings(*pps_pppParams, FrameInput(*this));
  const CCanvas *pcvSource = pps_pdpSource->dp_pcvCanvas;
  // The part of the source canvas that the draw port covers: 1280 pixels in a canvas 2048 wide
  // give 0.625. The lower bound of 1 keeps a canvas without size from dividing by zero.
  pps_vUVScale = Vector2f((FLOAT)pps_pdpSource->GetFullWidth() / (FLOAT)std::max<PIX>(pcvSource->cv_pixWidth, 1),
                          (FLOAT)pps_pdpSource->GetFullHeight() / (FLOAT)std::max<PIX>(pcvSource->cv_pixHeight, 1));
  KeepAdaptationValid(*this);
  // Stored after KeepAdaptationValid, which compares the previous value with the device's counter;
  // stored earlier, the two would be equal and a reset would go unseen.
  pps_ulResetCounterSeen = gfx_ulResetCounter;

  renSetFullScreenPassStates();
  // Cleared over the whole block, so that no register carries a value over from the frame before.
  for (Vector4f &v : pps_avConstants) v = Vector4f(0, 0, 0, 0);
  renSetHDROutputScale(pps_pfsFrame.pfs_fExposureScale);
  ppsSetOutputScale(pps_pfsFrame, shaGetHDROutputScale(GFU_BT_OPAQUE));
  for (INDEX i = 0; i < 4; i++) pps_avConstants[i] = pps_pfsFrame.pfs_avConstants[i];

  if (pps_ulLevel & (HDRL_TONEMAPPING | HDRL_CAMERAEFFECTS | HDRL_IMAGEPROCESSING)) {
    FullChain();
  } else {
    SimplePass();
  }
  // With the draw ports null, a second Render without a new Begin stops at the test above and
  // returns 0.
  pps_ulLevel = 0;
  pps_pdpSource = pps_pdpTarget = nullptr;
  return pps_ctPasses;
}

void ppsRunPostProcessing(CDrawPort *pdpSource, CDrawPort *pdpTarget, CPostProcessParams *pppParams, ULONG ulLevel) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  CPostProcessingShader *pps = ppsGetPostProcessingShader();
  INDEX ctPasses = 0;
  if (pps != nullptr) {
    pps->Begin(pdpSource, pdpTarget, pppParams, ulLevel);
    ctPasses = pps->Render(nullptr, 0);
    // Render's early returns leave the draw ports set; clearing them here keeps the shader from
    // holding the caller's pointers after the run.
    pps->pps_pdpSource = pps->pps_pdpTarget = nullptr;
  }
  // The software and dummy devices, and a device without HDR, finish with
  // a copy.
  if (ctPasses <= 0) pgd->CopyDrawPort(pdpSource, pdpTarget, TRUE);
}
