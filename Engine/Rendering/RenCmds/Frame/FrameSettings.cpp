// The frame's console variables, clamped and derived once per prepare so
// that culling code reads plain globals, and the resolution and shadow
// scaling they give.
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenderingRatios.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

FLOAT ren_fOcclusionSizeTreshold = 1.0f;
INDEX ren_ctOcclusionPassThreshold = 8;
FLOAT ren_fNearClipDistance = 0.1f;
FLOAT ren_fFarClipDistance = 10000.0f;
INDEX shb_pixShadowDensity = 16;
INDEX shb_pixMaxShadowSize = 1536;
FLOAT shb_fNearShadowDistance = 4.0f;
FLOAT shb_fCascadedStepFactor = 4.0f;
FLOAT ren_fCullBiasSizeTreshold = 10.0f;
FLOAT ren_fLODBias = 1.0f;
INDEX ren_iRescalingFilter = 1;
// In units of 1048576 pixels; 0 means no limit.
FLOAT ren_fMax3DRenderingMPix = 0.0f;
// For the width and the height alike, 0 leaves that side to the resolution scale.
INDEX ren_pixRenderingWidth = 0;
INDEX ren_pixRenderingHeight = 0;
BOOL vis_bNoShadowsInUnlitSectors = TRUE;
BOOL ren_bVisibilityMesh = TRUE;
BOOL ren_bInstanceRendering = TRUE;
INDEX renDebugViewMode = 0;

// Clamps a float, NaN included, into its range.
static FLOAT ClampF(FLOAT f, FLOAT fMin, FLOAT fMax) { return f >= fMin ? (f <= fMax ? f : fMax) : fMin; }

void renGetViewDistances(FLOAT &fNear, FLOAT &fFar) {
  // The near distance is settled first because the far one is clamped against it and stays at
  // least 1 beyond it. A near distance of 0.1 with a far one of 0.5 gives 0.1 and 1.1.
  fNear = ClampF(ren_fNearClipDistance, 0.001f, 10.0f);
  fFar = ClampF(ren_fFarClipDistance, fNear + 1.0f, 10000.0f);
}

void renClampFrameSettings(void) {
  SSceneFrame &sf = ren_sfFrame;
  ren_fOcclusionSizeTreshold = ClampF(ren_fOcclusionSizeTreshold, 0.1f, 1.0f);
  ren_ctOcclusionPassThreshold = std::clamp<INDEX>(ren_ctOcclusionPassThreshold, 1, 16777216);
  // The two variables are at once the source and, by reference, the target. This works because
  // each is read before it is written, and the far distance is meant to see the clamped near one.
  renGetViewDistances(ren_fNearClipDistance, ren_fFarClipDistance);
  shb_pixShadowDensity = std::clamp<INDEX>(shb_pixShadowDensity, 1, 128);
  shb_pixMaxShadowSize = std::clamp<INDEX>(shb_pixMaxShadowSize, 128, 4096);
  shb_fNearShadowDistance = ClampF(shb_fNearShadowDistance, 0.0f, 100.0f);
  shb_fCascadedStepFactor = ClampF(shb_fCascadedStepFactor, 2.0f, 10.0f);
  ren_fCullBiasSizeTreshold = ClampF(ren_fCullBiasSizeTreshold, 0.1f, 1000.0f);
  ren_fLODBias = ClampF(ren_fLODBias, 0.0f, 3e38f);
  ren_iRescalingFilter = std::clamp<INDEX>(ren_iRescalingFilter, 0, 5);
  ren_fRenderingSizeRatio = ClampF(ren_fRenderingSizeRatio, 0.25f, 1.0f);
  ren_fRenderingPixelRatio = ClampF(ren_fRenderingPixelRatio, 0.25f, 4.0f);
  ren_fMax3DRenderingMPix = ClampF(ren_fMax3DRenderingMPix, 0.0f, 1024.0f);
  ren_pixRenderingWidth = std::max<INDEX>(ren_pixRenderingWidth, 0);
  ren_pixRenderingHeight = std::max<INDEX>(ren_pixRenderingHeight, 0);
  renDebugViewMode = std::clamp<INDEX>(renDebugViewMode, 0, 12);
  visClampMaxTileLevels();
  // Derived after the clamping, so the factors match the values written back. A size of 10 gives
  // 1000; a bias of 4 gives a factor of 2 and an inverse of 0.5.
  sf.sf_fCullBiasCubed = ren_fCullBiasSizeTreshold * ren_fCullBiasSizeTreshold * ren_fCullBiasSizeTreshold;
  sf.sf_fLODFactor = std::sqrt(ren_fLODBias);
  // A bias of 0 is within the range, so the division needs this guard.
  sf.sf_fLODFactorInverse = sf.sf_fLODFactor > 0.0f ? 1.0f / sf.sf_fLODFactor : 1e9f;
}

FLOAT renGetResolutionScale(PIX pixWidth, PIX pixHeight) {
  FLOAT fScale = 1.0f;
  if (ren_fMax3DRenderingMPix > 0.0f) {
    // Multiplied as doubles, so a large canvas cannot overflow an integer product.
    const DOUBLE dMPix = (DOUBLE)pixWidth * (DOUBLE)pixHeight / 1048576.0;
    const DOUBLE dRatio = dMPix / ren_fMax3DRenderingMPix;
    // Up to 10 % over the limit still renders at full size.
    if (dRatio > 1.1) fScale = (FLOAT)std::sqrt(1.0 / dRatio);
  }
  // The root turns a ratio of areas into a scale per side: 4096 x 2048 is 8 units, which with a
  // limit of 2 gives a ratio of 4 and a scale of 0.5. The pixel ratio is applied after the limit,
  // so the result can lie above 1.
  return fScale * ren_fRenderingPixelRatio;
}

void renComputeShadowScaling(PIX pixWidth, PIX pixHeight, FLOAT fScale, INDEX &iSize, INDEX &iDensity) {
  FLOAT fSize = (FLOAT)shb_pixMaxShadowSize * ren_fRenderingSizeRatio;
  FLOAT fDensity = ren_fRenderingSizeRatio * (FLOAT)shb_pixShadowDensity;
  FLOAT fShadowFactor = fScale;
  // A fixed side smaller than the canvas gives its own ratio; otherwise that side keeps fScale.
  // The root of the product is their geometric mean: a width of 960 on a 1920 canvas with fScale 1
  // gives 0.5 and 1, so about 0.707. From 1536 and 16, at a size ratio of 1, that leads to a size
  // of 1072 and a density of 11.
  if (ren_pixRenderingWidth > 0 || ren_pixRenderingHeight > 0) {
    const FLOAT fX = ren_pixRenderingWidth > 0 && ren_pixRenderingWidth < pixWidth && pixWidth > 0
                       ? (FLOAT)ren_pixRenderingWidth / pixWidth : fScale;
    const FLOAT fY = ren_pixRenderingHeight > 0 && ren_pixRenderingHeight < pixHeight && pixHeight > 0
                       ? (FLOAT)ren_pixRenderingHeight / pixHeight : fScale;
    fShadowFactor = std::sqrt(fX * fY);
  }
  iSize = (INDEX)fSize;
  iDensity = (INDEX)fDensity;
  // Shadows shrink with the resolution but do not grow with it: a factor of 1 or more changes
  // nothing.
  if (fShadowFactor < 1.0f) {
    iSize = (INDEX)(iSize * fShadowFactor);
    iDensity = (INDEX)(iDensity * fShadowFactor);
  }
  // The minimum comes before the rounding down to a multiple of 16; 64 is such a multiple, so the
  // result cannot drop below it.
  iSize = std::max<INDEX>(iSize, 64) & ~15;
  iDensity = std::max<INDEX>(iDensity, 1);
}

BOOL renGetReducedCanvasSize(PIX pixWidth, PIX pixHeight, FLOAT fScale, PIX &pixReducedW, PIX &pixReducedH) {
  pixReducedW = pixWidth;
  pixReducedH = pixHeight;
  // A fixed side asks for a reduced canvas even at a scale of 1; the other side then follows the
  // scale.
  const BOOL bFixed = ren_pixRenderingWidth > 0 || ren_pixRenderingHeight > 0;
  if (fScale == 1.0f && !bFixed) return FALSE;
  // Kept at 0 or above because std::clamp needs its upper bound not to be below the lower one.
  const DOUBLE dMax = (DOUBLE)std::max<PIX>(gfx_pixMaxRenderTargetSize, 0);
  // Limited before the conversion, so no float leaves the integer range.
  const DOUBLE dW = ren_pixRenderingWidth > 0 ? (DOUBLE)ren_pixRenderingWidth : (DOUBLE)pixWidth * fScale;
  const DOUBLE dH = ren_pixRenderingHeight > 0 ? (DOUBLE)ren_pixRenderingHeight : (DOUBLE)pixHeight * fScale;
  // The width is rounded down to a multiple of 16 and the height to one of 8: 1920 x 1080 at 0.5
  // gives 960 x 536. A side may round to 0, which makes the result FALSE, so the sizes count only
  // when TRUE is returned.
  pixReducedW = (PIX)std::clamp(dW, 0.0, dMax) & ~15;
  pixReducedH = (PIX)std::clamp(dH, 0.0, dMax) & ~7;
  return pixReducedW > 0 && pixReducedH > 0;
}

static constexpr ULONG _ulCvar = MDGF_CONSOLEVAR;
// The four shadow settings also carry MDGF_SAVED; the others do not.
static constexpr SDeclRecord _adrFrameSettings[] = {
  MD_GLOBAL(ren_fOcclusionSizeTreshold, "FLOAT").Flags(_ulCvar),
  MD_GLOBAL(ren_ctOcclusionPassThreshold, "INDEX").Flags(_ulCvar),
  MD_GLOBAL(ren_fNearClipDistance, "FLOAT").Flags(_ulCvar),
  MD_GLOBAL(ren_fFarClipDistance, "FLOAT").Flags(_ulCvar),
  MD_GLOBAL(shb_pixShadowDensity, "INDEX").Flags(_ulCvar | MDGF_SAVED),
  MD_GLOBAL(shb_pixMaxShadowSize, "INDEX").Flags(_ulCvar | MDGF_SAVED),
  MD_GLOBAL(shb_fNearShadowDistance, "FLOAT").Flags(_ulCvar | MDGF_SAVED),
  MD_GLOBAL(shb_fCascadedStepFactor, "FLOAT").Flags(_ulCvar | MDGF_SAVED),
  MD_GLOBAL(ren_fCullBiasSizeTreshold, "FLOAT").Flags(_ulCvar),
  MD_GLOBAL(ren_fLODBias, "FLOAT").Flags(_ulCvar),
  MD_GLOBAL(ren_iRescalingFilter, "INDEX").Flags(_ulCvar),
  MD_GLOBAL(ren_fMax3DRenderingMPix, "FLOAT").Alias("Max 3D rendering MPix").Flags(_ulCvar | MDGF_CONSOLEMARK),
  MD_GLOBAL(ren_pixRenderingWidth, "INDEX").Flags(_ulCvar),
  MD_GLOBAL(ren_pixRenderingHeight, "INDEX").Flags(_ulCvar),
  MD_GLOBAL(vis_bNoShadowsInUnlitSectors, "BOOL").Flags(_ulCvar),
  MD_GLOBAL(ren_bVisibilityMesh, "BOOL").Flags(_ulCvar),
  MD_GLOBAL(ren_bInstanceRendering, "BOOL").Flags(_ulCvar),
};
MD_DECLARE_BLOCK("Engine", "Rendering/FrameSettings", _adrFrameSettings);
