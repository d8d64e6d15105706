/*
 * Turns the frame's list of layers into one parameter set and runs the registered shader function
 * with it. Apply starts the work: ChooseParams returns the top layer's set if that alone decides
 * the result, and otherwise has Blend fold the layers together in list order. Numeric members are
 * mixed on the CPU by pppBlendParams, while colour ramps are mixed by drawing them over each other
 * into a small leased canvas. The shader function is shared by all handlers, but the blended set
 * and the ramp texture belong to one handler and are overwritten by its next blend.
 */
#include "ProcRender/PostProcessing/PostProcessHandler.h"
#include "ProcRender/PostProcessing/PostProcessList.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <cmath>

// How long the ramp canvas stays leased without a blend asking for it.
#define PPH_RAMP_LEASE_TIME 5.0f

// Registered by the shader's service; main thread only.
static FPostProcessingShaderRun _pfShaderRun = nullptr;

// Replaces any earlier registration. Passing nullptr puts Apply back to the plain copy.
void renSetPostProcessingShaderRun(FPostProcessingShaderRun pfRun) { _pfShaderRun = pfRun; }
FPostProcessingShaderRun renGetPostProcessingShaderRun(void) { return _pfShaderRun; }

// Only the texture object is made here. Its canvas is leased later by PrepareRampCanvas, so a
// handler that never meets a ramp takes no canvas.
CPostProcessHandler::CPostProcessHandler() {
  pph_pctRamp = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
}

// Defined here because the header only forward-declares CCanvasTexture, while this file includes
// its full type for the release of the Ptr member.
CPostProcessHandler::~CPostProcessHandler() = default;

// Leaves the destination's flags and colour ramp alone; Blend deals with the ramp. Members whose
// flag is missing in the source keep what the lower layers gave them.
void pppBlendParams(CPostProcessParams &pppDest, const CPostProcessParams &pppSrc, FLOAT fWeight) {
  const ULONG ulFlags = pppSrc.ppp_ulFlags;
  // Weight 0 keeps the destination and weight 1 reaches the source. For example, a bloom strength
  // of 0 blended with 4 at weight 0.25 becomes 0 + 0.25 * (4 - 0) = 1. The weight is not limited
  // here, so a value above 1 overshoots the source.
  const auto Mix = [fWeight](FLOAT &fDest, FLOAT fSrc) { fDest = fDest + fWeight * (fSrc - fDest); };
  if (ulFlags & PPPF_EVSTEP) Mix(pppDest.ppp_fEVStep, pppSrc.ppp_fEVStep);
  if (ulFlags & PPPF_MAXEV) Mix(pppDest.ppp_fMaxEV, pppSrc.ppp_fMaxEV);
  if (ulFlags & PPPF_MINEV) Mix(pppDest.ppp_fMinEV, pppSrc.ppp_fMinEV);
  if (ulFlags & PPPF_MIDEV) Mix(pppDest.ppp_fMidEV, pppSrc.ppp_fMidEV);
  if (ulFlags & PPPF_EVCOMPENSATION) Mix(pppDest.ppp_fEVCompensation, pppSrc.ppp_fEVCompensation);
  if (ulFlags & PPPF_EVADAPTATIONSPEED) Mix(pppDest.ppp_fEVAdaptationSpeed, pppSrc.ppp_fEVAdaptationSpeed);
  if (ulFlags & PPPF_BLOOMTHRESHOLD) Mix(pppDest.ppp_fBloomThreshold, pppSrc.ppp_fBloomThreshold);
  if (ulFlags & PPPF_BLOOMMULTIPLIER) Mix(pppDest.ppp_fBloomMultiplier, pppSrc.ppp_fBloomMultiplier);
  if (ulFlags & PPPF_BLOOMRADIUS) Mix(pppDest.ppp_fBloomRadius, pppSrc.ppp_fBloomRadius);
  if (ulFlags & PPPF_MOTIONBLUR) Mix(pppDest.ppp_fMotionBlur, pppSrc.ppp_fMotionBlur);
  if (ulFlags & PPPF_GAUSSIANBLUR) Mix(pppDest.ppp_fGaussianBlur, pppSrc.ppp_fGaussianBlur);
  // One flag moves all four values, so the aperture and the cue distances of a layer are blended
  // together.
  if (ulFlags & PPPF_DEPTHOFFIELD) {
    Mix(pppDest.ppp_fDoFApertureSize, pppSrc.ppp_fDoFApertureSize);
    Mix(pppDest.ppp_fCueMaxBlurRadius, pppSrc.ppp_fCueMaxBlurRadius);
    Mix(pppDest.ppp_fCueBlurStartDist, pppSrc.ppp_fCueBlurStartDist);
    Mix(pppDest.ppp_fCueBlurEndDist, pppSrc.ppp_fCueBlurEndDist);
  }
  if (ulFlags & PPPF_GAMMA) Mix(pppDest.ppp_fGammaCorrection, pppSrc.ppp_fGammaCorrection);
  if (ulFlags & PPPF_LIGHTNESSADJUST) Mix(pppDest.ppp_fLightnessAdjust, pppSrc.ppp_fLightnessAdjust);
  if (ulFlags & PPPF_SATURATIONADJUST) Mix(pppDest.ppp_fSaturationAdjust, pppSrc.ppp_fSaturationAdjust);
  if (ulFlags & PPPF_STREAKS) {
    Mix(pppDest.ppp_fStreaksLength, pppSrc.ppp_fStreaksLength);
    Mix(pppDest.ppp_fStreaksBrightness, pppSrc.ppp_fStreaksBrightness);
  }
}

// The returned pointer is borrowed: it is the top layer's own set or pph_pppBlended, which the
// next blend overwrites.
CPostProcessParams *CPostProcessHandler::ChooseParams(void) {
  const CStaticStackArray<CPostProcessingLayer> &appl = renGetPostProcessLayers();
  if (appl.Count() == 0) return nullptr;
  const CPostProcessingLayer &pplTop = appl[appl.Count() - 1];
  // Such a layer would replace everything below it, so blending can be skipped. The flags must
  // equal PPPF_ALL exactly, which is all 32 bits: a set with just the 17 named flags (0x1FFFF)
  // still goes through Blend.
  if (pplTop.ppl_pppParams != nullptr && pplTop.ppl_fWeight == 1.0f && pplTop.ppl_pppParams->ppp_ulFlags == PPPF_ALL) {
    return pplTop.ppl_pppParams;
  }
  Blend();
  return &pph_pppBlended;
}

void CPostProcessHandler::Apply(CDrawPort *pdpSource, CDrawPort *pdpTarget, ULONG ulLevel) {
  CPostProcessParams *ppp = ChooseParams();
  if (_pfShaderRun != nullptr) {
    // The set may be null here, when the frame has no layers.
    _pfShaderRun(pdpSource, pdpTarget, ppp, ulLevel);
    return;
  }
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd != nullptr) pgd->CopyDrawPort(pdpSource, pdpTarget, TRUE);
}

BOOL CPostProcessHandler::PrepareRampCanvas(void) {
  CCanvasTexture *pct = pph_pctRamp.Get();
  if (pct == nullptr || gfx_pGfxDevice == nullptr) return FALSE;
  CTextureLeasingEnvironment *ple = gfxCurrentLeasingEnvironment<CTextureLeasingEnvironment>();
  if (ple == nullptr) return FALSE;
  BOOL bCreated = FALSE;
  const ULONG ulLease = texLeaseTextureCanvas(ple, this, PPH_RAMP_WIDTH, PPH_RAMP_HEIGHT, FALSE, FALSE, GFX_RGBA8,
                                              GFX_FORMAT_NONE, 1, PPH_RAMP_LEASE_TIME, &bCreated);
  // Both 0 and all bits set count as a failed lease.
  const BOOL bLeased = ulLease != 0 && ulLease != (ULONG)-1;
  // The fields are written on failure too, so the texture does not go on naming a lease from an
  // earlier frame.
  pct->tx_iCanvasLeaseKind = bLeased ? (INDEX)ulLease : -1;
  pct->tx_iCanvas = bLeased ? 1 : 0;
  pct->tx_eCanvasWrapU = pct->tx_eCanvasWrapV = GFX_CLAMP;
  if (!bLeased) return FALSE;
  CCanvas *pcv = pct->GetCanvas();
  return pcv != nullptr && pcv->cv_pdpDrawPort != nullptr;
}

// The colour with the alpha of a weight below 1 (to the nearest of 255).
static COLOR WithWeight(COLOR col, FLOAT fWeight) {
  if (fWeight >= 1.0f) return col | 0xFF000000UL;
  // The comparison is also false for a negative weight or one that is not a number, so both give
  // alpha 0 before rounding. A weight of 0.5 gives 127.5, which rounds to 128, or 0x80.
  const FLOAT fAlpha = fWeight > 0.0f ? fWeight * 255.0f : 0.0f;
  const ULONG ulAlpha = (ULONG)std::lround(fAlpha);
  return (col & 0x00FFFFFFUL) | (ulAlpha << 24);
}

// The identity ramp: opaque black on the left to white on the right.
static void DrawIdentityRamp(FLOAT fWeight) {
  // Both ends get the same alpha, so the weight is even across the whole gradient.
  const COLOR colBlack = WithWeight(0x000000UL, fWeight), colWhite = WithWeight(0xFFFFFFUL, fWeight);
  gfuDrawSimpleQuad(Box3f(0.0f, 0.0f, 0.0f, (FLOAT)PPH_RAMP_WIDTH, (FLOAT)PPH_RAMP_HEIGHT, 0.0f), colBlack, colWhite,
                    colBlack, colWhite);
}

// Blend calls this only for a layer with a set, and after drawing to the ramp canvas has begun.
void CPostProcessHandler::DrawRamp(const CPostProcessingLayer &ppl) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const FLOAT fWeight = ppl.ppl_fWeight;
  // A full weight overwrites the ramps below, while a smaller one lets them show through, in line
  // with the mix of the numeric members.
  pgd->SetBlendType(fWeight >= 1.0f ? GFU_BT_OPAQUE : GFU_BT_TRANSLUCENT);
  CTexture *ptex = ppl.ppl_pppParams->ppp_ptexColorRamp.Get();
  // A layer that has the ramp flag but no texture pulls the result back towards the identity ramp.
  if (ptex == nullptr) {
    DrawIdentityRamp(fWeight);
    return;
  }
  // A ramp of any size is stretched over the canvas; its edges clamp.
  const INDEX iTexture = ptex->GetGfxTexture();
  pgd->SetTexture(0, iTexture, FALSE);
  pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  pgd->SetTextureFiltering(0, GFX_BILINEAR, 1, 0.0f);
  const FLOAT fW = (FLOAT)PPH_RAMP_WIDTH, fH = (FLOAT)PPH_RAMP_HEIGHT;
  const Vector3f av[4] = {Vector3f(0, 0, 0), Vector3f(0, fH, 0), Vector3f(fW, fH, 0), Vector3f(fW, 0, 0)};
  // White leaves the ramp's own colours unchanged, and only the alpha carries the weight.
  const COLOR col = WithWeight(0xFFFFFFUL, fWeight);
  const COLOR acol[4] = {col, col, col, col};
  // Sampler 0 holds the ramp with its edges clamped, whatever its own
  // wrapping says.
  gfxDrawQuad(nullptr, av, Box3f(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f), acol);
}

void CPostProcessHandler::Blend(void) {
  // Also drops last frame's ramp reference, so the result has no ramp unless one is drawn below.
  pph_pppBlended.SetDefaults();
  CGfxDevice *pgd = gfx_pGfxDevice;
  // Declared outside the loop so that the ramp canvas stays the drawing target for all later
  // layers.
  CDrawPortScope dps;
  // The ramp canvas is prepared when the first layer with a ramp comes.
  INDEX iRamp = -1;
  const CStaticStackArray<CPostProcessingLayer> &appl = renGetPostProcessLayers();
  for (INDEX i = 0; i < appl.Count(); i++) {
    const CPostProcessingLayer &ppl = appl[i];
    if (ppl.ppl_pppParams == nullptr) continue;
    pppBlendParams(pph_pppBlended, *ppl.ppl_pppParams, ppl.ppl_fWeight);
    if (!(ppl.ppl_pppParams->ppp_ulFlags & PPPF_COLORRAMP)) continue;
    // iRamp is -1 before the first try, 0 after a failure and 1 when the canvas is ready. The
    // canvas is thus tried once per blend, and after a failure the numeric members are still
    // blended.
    if (iRamp < 0) {
      iRamp = PrepareRampCanvas() ? 1 : 0;
      if (iRamp == 0) continue;
      CCanvas *pcv = pph_pctRamp->GetCanvas();
      gfxBeginDrawingToDrawPort(dps, pcv->cv_pdpDrawPort, GFX_DRAW_2D);
      pgd->DisableDepthTest();
      pgd->DisableAlphaTest(FALSE);
      pgd->SetCullFace(GFX_NONE);
      // A translucent first ramp needs a known base, or the canvas's old content would show
      // through. A single layer of weight 0.25 therefore gives three quarters identity and one
      // quarter its own ramp.
      if (ppl.ppl_fWeight < 1.0f) {
        pgd->SetBlendType(GFU_BT_OPAQUE);
        DrawIdentityRamp(1.0f);
      }
    }
    if (iRamp == 1) DrawRamp(ppl);
  }
  if (iRamp == 1) pph_pppBlended.ppp_ptexColorRamp = Ptr<CTexture>(pph_pctRamp.Get());
}
