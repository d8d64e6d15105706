// The passes that write the image: the simple pass without adaptation, and
// the full chain (luminance, bloom, the final composite, then light streaks,
// depth of field, Gaussian and motion blur).

#include "ProcRender/PostProcessing/PostProcessingShader.h"
#include "ProcRender/PostProcessing/PostProcessingPasses.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/Passes/BlurCopyPass.h"
#include "Engine/Rendering/Passes/Bloom.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/Rendering/Passes/FullScreenPass.h"
#include "Engine/Rendering/Passes/GaussianBlur.h"
#include "Engine/Rendering/Passes/LightStreaks.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <cmath>

// Copies the source into the output when a pass's program cannot be had.
static void CopyInstead(CPostProcessingShader &pps, CDrawPort *pdpOutput) {
  // A copy that fails is not counted as a pass.
  if (gfx_pGfxDevice->CopyDrawPort(pps.pps_pdpSource, pdpOutput, TRUE)) pps.pps_ctPasses++;
}

// Draws the source straight to the target in one pass, without measuring luminance, bloom or any
// of the later image effects.
void CPostProcessingShader::SimplePass(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const SPostProcessFrameSettings &pfs = pps_pfsFrame;
  // No adaptation: the fixed exposure of the EV (1 in the debug modes).
  const Vector4f avConstants[4] = {
    Vector4f(1.0f, ppsSimplePassExposure(pfs), 0.0f, 0.0f),
    Vector4f(0, 0, 0, 0),
    Vector4f(0, 0, 0, 0),
    Vector4f(pfs.pfs_avConstants[3].x, 0.0f, 0.0f, 0.0f),
  };
  // Uploads just the four registers filled above, where FullChain loads the whole pps_avConstants
  // block.
  pgd->SetPixelProgramConstantsF(0, 4, &avConstants[0].x);
  ppsBindTexture(0, pps_pdpSource->dp_pcvCanvas->GetTextureHandle(), GFX_CLAMP, GFX_CLAMP, GFX_NEAREST);
  if (ppsDrawPass(pps_pdpTarget, pps_iSimplePostprocessPS, renGetDrawPortTexMapping(pps_pdpSource))) {
    pps_ctPasses++;
  } else {
    // The copy keeps a picture on the target, though without the exposure.
    CopyInstead(*this, pps_pdpTarget);
  }
}

// The order matters: luminance is measured first, then bloom is prepared, and FinalComposite uses
// the results of both.
void CPostProcessingShader::FullChain(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  SPostProcessFrameSettings &pfs = pps_pfsFrame;
  pgd->SetPixelProgramConstantsF(0, PPS_CONSTANT_REGISTERS, &pps_avConstants[0].x);
  MeasureLuminance();
  // Cleared first so that a frame without bloom cannot pick up the draw port of an earlier one.
  pps_pdpBloom = nullptr;
  if (pfs.pfs_fBloomStrength > 0.0f) {
    // Loaded again so that the bloom pass does not depend on what MeasureLuminance left in the
    // registers.
    pgd->SetPixelProgramConstantsF(0, PPS_CONSTANT_REGISTERS, &pps_avConstants[0].x);
    pps_pdpBloom =
      renBloomPrePass(pps_pdpSource, pps_iBloomDownsamplePS, pps_pppParams->ppp_fBloomRadius, pps_ctPasses);
    // A failed bloom pass is switched off in the settings and in the constants alike, so that the
    // choice of the final program and the values it reads agree.
    if (pps_pdpBloom == nullptr) {
      pfs.pfs_fBloomStrength = 0.0f;
      pps_avConstants[1].x = 0.0f;
    }
  }
  FinalComposite();
}

// The final composite's canvas and the motion-blur history: the source
// canvas's size, with the source's rectangle as the draw port.
struct SCompositeTargets {
  // The draw ports are held by value, and FinalComposite keeps pointers to them, so the struct has
  // to live until its last copy is done.
  CDrawPort ct_dpComposite;
  CDrawPort ct_dpHistory;
  BOOL ct_bComposite = FALSE;
  BOOL ct_bHistory = FALSE;
  BOOL ct_bHistoryIsNew = FALSE;
};

static BOOL SubDrawPortOf(CDrawPort *pdpCanvas, const CDrawPort &dpRect, CDrawPort &dpOut) {
  if (pdpCanvas == nullptr) return FALSE;
  // Starts from the whole leased canvas and then takes over the source's rectangle, so later
  // passes touch the same pixels as in the source.
  dpOut = *pdpCanvas;
  dpOut.dp_slFullLeft = dpOut.dp_slVisLeft = dpRect.dp_slFullLeft;
  dpOut.dp_slFullTop = dpOut.dp_slVisTop = dpRect.dp_slFullTop;
  dpOut.dp_slFullRight = dpOut.dp_slVisRight = dpRect.dp_slFullRight;
  dpOut.dp_slFullBottom = dpOut.dp_slVisBottom = dpRect.dp_slFullBottom;
  return TRUE;
}

static void LeaseCompositeTargets(CPostProcessingShader &pps, SCompositeTargets &ct) {
  SPostProcessFrameSettings &pfs = pps.pps_pfsFrame;
  // Light streaks are not in this test. A frame with streaks alone draws them directly on the
  // target and needs no extra canvas.
  const BOOL bEffectsFollow =
    pfs.pfs_iDoFMode != PPDOF_NONE || pfs.pfs_fMotionBlur > 0.0f || pfs.pfs_fGaussianRadius > 0.0f;
  if (!bEffectsFollow) {
    pfs.pfs_fMotionBlur = 0.0f;
    return;
  }
  const CCanvas *pcvSource = pps.pps_pdpSource->dp_pcvCanvas;
  const PIX pixW = pcvSource->cv_pixWidth, pixH = pcvSource->cv_pixHeight;
  const ULONG ulKey = renMakeLeaseKey(pixW, pixH, REN_LEASEKEY_FINALPASS);
  ct.ct_bComposite =
    SubDrawPortOf(ppsLeaseDrawPort(ulKey, pixW, pixH, GFX_RGBA8, 1.0f, nullptr), *pps.pps_pdpSource, ct.ct_dpComposite);
  // Without a composite canvas, motion blur is turned off, while depth of field and the Gaussian
  // blur still run on the target itself.
  if (!ct.ct_bComposite || !(pfs.pfs_fMotionBlur > 0.0f)) {
    pfs.pfs_fMotionBlur = 0.0f;
    return;
  }
  // One canvas lives under a key, so the history takes the complement.
  BOOL bCreated = FALSE;
  CDrawPort *pdpHistory = ppsLeaseDrawPort(~ulKey, pixW, pixH, GFX_RGBA8, 1.0f, &bCreated);
  ct.ct_bHistory = SubDrawPortOf(pdpHistory, *pps.pps_pdpSource, ct.ct_dpHistory);
  // A newly created canvas holds no earlier frame, so BlendIntoHistory must copy into it instead
  // of blending.
  ct.ct_bHistoryIsNew = bCreated;
  if (!ct.ct_bHistory) pfs.pfs_fMotionBlur = 0.0f;
}

// The composite blended into the history with the frame's factor (copied
// when there is no history yet); the history is the output then.
static void BlendIntoHistory(CPostProcessingShader &pps, CDrawPort *pdpComposite, CDrawPort *pdpHistory,
                             BOOL bNew) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CCanvas *pcv = pdpComposite->dp_pcvCanvas;
  const INDEX iTexture = pcv->GetTextureHandle();
  if (bNew || iTexture == 0) {
    if (pgd->CopyDrawPort(pdpComposite, pdpHistory, FALSE)) pps.pps_ctPasses++;
    return;
  }
  // Taken from the composite's draw port, because the image may cover only part of its canvas.
  const Vector4f vMap = renGetDrawPortTexMapping(pdpComposite);
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdpHistory, GFX_DRAW_2D);
  pgd->DisableDepthTest();
  pgd->DisableDepthWrite();
  pgd->DisableAlphaTest(FALSE);
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  ppsBindTexture(0, iTexture, GFX_CLAMP, GFX_CLAMP, GFX_NEAREST);
  gfuSetSimpleShader(GFU_SHD_POS_TEX);
  // The factor is the alpha of the new image. At 0.25, the history becomes one quarter new frame
  // and three quarters what it held before.
  const FLOAT afColor[4] = {1.0f, 1.0f, 1.0f, pps.pps_pfsFrame.pfs_fMotionBlur};
  gfuSetSimpleColor4f(afColor);
  const FLOAT fW = (FLOAT)pdpHistory->GetFullWidth(), fH = (FLOAT)pdpHistory->GetFullHeight();
  const Vector3f avQuad[4] = {Vector3f(0, 0, 0), Vector3f(0, fH, 0), Vector3f(fW, fH, 0), Vector3f(fW, 0, 0)};
  // The mapping holds the scale in x and y and the offset in z and w. A scale of 0.5 with an
  // offset of 0.25 samples from 0.25 to 0.75.
  const FLOAT fU0 = vMap.z, fV0 = vMap.w, fU1 = vMap.z + vMap.x, fV1 = vMap.w + vMap.y;
  const Vector2f avTex[4] = {Vector2f(fU0, fV0), Vector2f(fU0, fV1), Vector2f(fU1, fV1), Vector2f(fU1, fV0)};
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(GFU_SSI_POS, avQuad, GFX_FLOAT3, sizeof(avQuad), sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT2, sizeof(avTex), sizeof(Vector2f));
  // The quad is drawn without culling, and the previous cull mode is put back afterwards for the
  // code that follows.
  const GfxPolyFace gpfCull = pgd->gd_gpfCullFace;
  pgd->SetCullFace(GFX_NONE);
  pgd->DrawPrimitives(GFX_QUADS, 1, 0);
  pgd->SetCullFace(gpfCull);
  pgd->DisableAlphaBlend();
  pps.pps_ctPasses++;
}

// Streaks, depth of field and the Gaussian blur over the output.
static void ImageEffects(CPostProcessingShader &pps, CDrawPort *pdpOutput) {
  const SPostProcessFrameSettings &pfs = pps.pps_pfsFrame;
  const CPostProcessParams &ppp = *pps.pps_pppParams;
  if (pfs.pfs_fStreaksLength > 0.0f) {
    // Without a root view there is no viewer position or projection to place the streaks with, so
    // they are skipped.
    const CViewRenCmd *pvrc = ren_sfFrame.sf_pvrcRootView;
    if (pvrc != nullptr) {
      // The placement is applied first and the projection second.
      const Matrix44f mWorldToClip = pvrc->vrc_mProjection * Matrix44f(pvrc->vrc_mPlacement);
      pps.pps_ctPasses += renDrawViewLightStreaks(wldGetCurrentWorld(), pvrc->vrc_vViewerPosition, mWorldToClip,
                                                  pdpOutput, pfs.pfs_fStreaksLength, ppp.ppp_fStreaksBrightness);
    }
  }
  // The two depth of field modes exclude each other, so at most one of these blurs runs in a
  // frame.
  if (pfs.pfs_iDoFMode == PPDOF_FOCUS) {
    pps.pps_ctPasses +=
      renDepthOfFieldBlur(pps.pps_vFocus.x, ppp.ppp_fDoFApertureSize, pps.pps_vFocus.y, pdpOutput, nullptr);
  } else if (pfs.pfs_iDoFMode == PPDOF_DISTANCECUE) {
    pps.pps_ctPasses +=
      renDistanceCueBlur(ppp.ppp_fCueBlurStartDist, ppp.ppp_fCueBlurEndDist, ppp.ppp_fCueMaxBlurRadius, pdpOutput);
  }
  if (pfs.pfs_fGaussianRadius > 0.0f) {
    pps.pps_ctPasses += renBlurDrawPortRadius(pfs.pfs_fGaussianRadius, pdpOutput, nullptr, efx_bFastBlur);
  }
}

// Picks the output canvas, draws the composite with the program that fits the inputs at hand, runs
// the image effects over it and brings the result to the target. LeaseCompositeTargets has to come
// first, because it may set the motion blur factor to 0, which is tested again further down.
void CPostProcessingShader::FinalComposite(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  SPostProcessFrameSettings &pfs = pps_pfsFrame;
  SCompositeTargets ct;
  LeaseCompositeTargets(*this, ct);
  CDrawPort *pdpOutput = ct.ct_bComposite ? &ct.ct_dpComposite : pps_pdpTarget;

  const BOOL bBloom = pfs.pfs_fBloomStrength > 0.0f && pps_pdpBloom != nullptr;
  CTexture *ptxRamp = pps_pppParams->ppp_ptexColorRamp.Get();
  // A missing ramp and one without a usable texture both give 0, which selects a program variant
  // without a ramp.
  const INDEX iRampTexture = ptxRamp != nullptr ? ptxRamp->GetGfxTexture() : 0;
  const INDEX iVariant = ppsFinalPassVariant((pps_ulLevel & HDRL_TONEMAPPING) != 0, bBloom, iRampTexture != 0);
  if (bBloom) {
    // Not every device can filter half-float textures, so the bloom is sampled with nearest where
    // it cannot.
    const BOOL bFilter = renCanFilterFormat(GFX_RGBA16F);
    ppsBindTexture(2, pps_pdpBloom->dp_pcvCanvas->GetTextureHandle(), GFX_CLAMP, GFX_CLAMP,
                   bFilter ? GFX_BILINEAR : GFX_NEAREST);
  }
  // Clamping along the ramp keeps its dark and bright ends from bleeding into each other.
  if (iRampTexture != 0) ppsBindTexture(5, iRampTexture, GFX_CLAMP, GFX_REPEAT, GFX_BILINEAR);
  const Vector4f vSourceMapping = renGetDrawPortTexMapping(pps_pdpSource);
  // Has to be stored before the upload below, or the program would read an outdated mapping.
  pps_avConstants[4] = vSourceMapping;
  pgd->SetPixelProgramConstantsF(0, PPS_CONSTANT_REGISTERS, &pps_avConstants[0].x);
  ppsBindTexture(0, pps_pdpSource->dp_pcvCanvas->GetTextureHandle(), GFX_CLAMP, GFX_CLAMP, GFX_NEAREST);
  if (ppsDrawPass(pdpOutput, pps_aiFinalPassPS[iVariant], vSourceMapping)) {
    pps_ctPasses++;
  } else {
    CopyInstead(*this, pdpOutput);
  }

  ImageEffects(*this, pdpOutput);
  // Runs after the image effects, so the history gathers frames that already have their streaks
  // and blurs.
  if (pfs.pfs_fMotionBlur > 0.0f && ct.ct_bHistory) {
    BlendIntoHistory(*this, pdpOutput, &ct.ct_dpHistory, ct.ct_bHistoryIsNew);
    pdpOutput = &ct.ct_dpHistory;
  }
  // When no canvas was leased, the output is the target already and no copy is needed.
  if (pdpOutput != pps_pdpTarget && pgd->CopyDrawPort(pdpOutput, pps_pdpTarget, FALSE)) pps_ctPasses++;
}
