/*
 * Decides which flares enter the frame, runs their commands and computes the numbers they are
 * drawn with. CollectRenderCommands makes a command and discards it if culled or outside the root
 * view's tree; Submit moves it to the root view but remembers the collecting view; Execute uses
 * that view's fog around Render. The visibility helpers all work on one square from
 * renGetFlareTestSquare, so the pixel count must come from that same square.
 */
#include "Engine/Rendering/Renderables/Flares/FlareRenderable.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/RenCmds/Surroundings/FogVolumeState.h"
#include "Engine/Rendering/RenCmds/Surroundings/SceneHaze.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include <algorithm>
#include <cmath>

INDEX efx_iLensFlareQuality = 3;
BOOL ren_bFlares = TRUE;

// ---- the pieces of the drawing

SFlareTestSquare renGetFlareTestSquare(FLOAT fCoverage, FLOAT fWorldPerPixel) {
  SFlareTestSquare fts;
  // Coverage 0.01 at 0.001 units per pixel gives 20 pixels and an area of 400.
  fts.fts_fPixels = fWorldPerPixel > 0.0f ? fCoverage * 2.0f / fWorldPerPixel : 0.0f;
  fts.fts_fHalfSize = fCoverage;
  // Larger than any canvas (or no number at all, from outside data): as
  // large as one.
  if (fts.fts_fPixels > FLARE_MAX_SQUARE_PIXELS) fts.fts_fPixels = FLARE_MAX_SQUARE_PIXELS;
  // Too small to measure: a 4 x 4 pixel square.
  if (!(fts.fts_fPixels >= 4.0f)) {
    fts.fts_fPixels = 4.0f;
    // Half of four pixels in world units, so the drawn square matches the raised pixel count.
    fts.fts_fHalfSize = 2.0f * fWorldPerPixel;
  }
  fts.fts_fArea = fts.fts_fPixels * fts.fts_fPixels;
  return fts;
}

FLOAT renGetFlareExpectedCoverage(const SFlareTestSquare &fts) {
  // Allows for a little more than one row of pixels being lost: 4 pixels give 1 - 4 / 16 * 1.1 =
  // 0.725. The lower limit also keeps the division in renGetFlareVisibility away from 0.
  return std::clamp(1.0f - std::ceil(fts.fts_fPixels) / fts.fts_fArea * 1.1f, 0.5f, 1.0f);
}

FLOAT renGetFlareVisibility(const SFlareTestSquare &fts, ULONG ulVisiblePixels) {
  const FLOAT fExpected = renGetFlareExpectedCoverage(fts);
  // With 4 pixels a side, 12 visible ones give 0.75, capped to 0.725 and so full visibility; 6
  // give about 0.52.
  return std::min((FLOAT)ulVisiblePixels / fts.fts_fArea, fExpected) / fExpected;
}

FLOAT renGetFlareDistanceFade(FLOAT fHotSpot, FLOAT fFallOff, FLOAT fDistance) {
  // Without a fading range the flare ends at the hot spot instead of
  // dividing by nothing.
  if (!(fFallOff > fHotSpot)) return fDistance <= fHotSpot ? 1.0f : 0.0f;
  return std::clamp((fFallOff - fDistance) / (fFallOff - fHotSpot), 0.0f, 1.0f);
}

BOOL renIsFlarePartDrawn(INDEX iQuality, FLOAT fOffset) {
  // Quality 0 answers like 1 here; such flares are already stopped at collection.
  return iQuality >= 2 || std::fabs(fOffset - 1.0f) <= 0.001f;
}

INDEX renGetFlareGlareAlpha(INDEX iQuality, FLOAT fGlaring, FLOAT fCentreDistance, FLOAT fLightAlpha,
                            FLOAT fVisibility) {
  fGlaring = std::clamp(fGlaring, 0.0f, 1.0f);
  if (iQuality <= 2 || !(fGlaring > 0.0f) || !(fCentreDistance < 0.2f)) return 0;
  // Falls from full at the centre to 0 at distance 0.2: distance 0.1, glaring 0.4 and the rest 1
  // give 0.2, hence alpha 51.
  const FLOAT fAlpha = (1.0f - 5.0f * fCentreDistance) * fLightAlpha * fGlaring * fVisibility;
  if (!(fAlpha > 0.0f)) return 0;
  if (!(fAlpha < 1.0f)) return 255;
  return (INDEX)std::lround(fAlpha * 255.0f);
}

COLOR renAddFlareGlare(COLOR col, INDEX iAlpha) {
  const COLOR colAdd = 0x00FFFFFFUL | ((COLOR)std::clamp(iAlpha, (INDEX)0, (INDEX)255) << 24);
  COLOR colSum = 0;
  for (INDEX iShift = 0; iShift < 32; iShift += 8) {
    // Limited byte by byte so that no carry reaches the next channel. 0x40102030 with alpha 0x20
    // becomes 0x60FFFFFF.
    const ULONG ul = std::min<ULONG>(((col >> iShift) & 0xFF) + ((colAdd >> iShift) & 0xFF), 0xFF);
    colSum |= ul << iShift;
  }
  return colSum;
}

// ---- the renderable

CFlareRenderable::CFlareRenderable() = default;
CFlareRenderable::~CFlareRenderable() {
  re_pgaGenericAnimator = nullptr;
  re_pfcConfig = nullptr;
}

FLOAT CFlareRenderable::GetCoverage(void) const {
  // 0 is a valid override; only a negative one falls through to the configuration.
  if (re_fCoverageOverride >= 0.0f) return re_fCoverageOverride;
  const CFlareConfiguration *pfc = re_pfcConfig.Get();
  return pfc != nullptr ? pfc->fc_fCoverage : 0.01f;
}

FLOAT CFlareRenderable::GetGlaring(void) const {
  if (re_fGlaringOverride >= 0.0f) return re_fGlaringOverride;
  const CFlareConfiguration *pfc = re_pfcConfig.Get();
  return pfc != nullptr ? pfc->fc_fGlaring : 0.0f;
}

Box3f CFlareRenderable::GetBoundingBox(void) const {
  const FLOAT f = GetCoverage();
  return Box3f(-f, -f, -f, f, f, f);
}

// The view at the end of the chain of parents.
static CViewRenCmd *OutermostView(CViewRenCmd *pvrc) {
  while (pvrc != nullptr && pvrc->GetParentView() != nullptr) pvrc = pvrc->GetParentView();
  return pvrc;
}

CObjRenCmd *CFlareRenderable::CollectRenderCommands(void) {
  // Writes the clamped value back, so the global itself is in range afterwards.
  efx_iLensFlareQuality = std::clamp(efx_iLensFlareQuality, (INDEX)0, (INDEX)3);
  if (re_pfcConfig.Get() == nullptr || efx_iLensFlareQuality == 0 || !ren_bFlares) return nullptr;
  CFlareObjRenCmd *pforc = renNewRenCmd<CFlareObjRenCmd>();
  if (pforc == nullptr) return nullptr;
  // From here on, each way out without a flare must discard the command.
  pforc->Activate();
  if (!pforc->CullObject(this, re_fFallOff, 0.0f, TRUE)) {
    pforc->Discard();
    return nullptr;
  }
  CViewRenCmd *pvrcRoot = ren_sfFrame.sf_pvrcRootView;
  if (pvrcRoot == nullptr || OutermostView(pforc->rc_pvrcParent) != pvrcRoot) {
    pforc->Discard();
    return nullptr;
  }
  pforc->rc_ulSortKey = RCK_LENSFLARES;
  return pforc;
}

// ---- the command

void CFlareObjRenCmd::Submit(void) {
  // Must be saved before the parent is replaced, because the fog index counts in the records of
  // the collecting view.
  forc_pvrcOwnView = rc_pvrcParent;
  if (ren_sfFrame.sf_pvrcRootView != nullptr) rc_pvrcParent = ren_sfFrame.sf_pvrcRootView;
  CObjRenCmd::Submit();
}

void CFlareObjRenCmd::Execute(void) {
  // The late stages stay out of the probe baker's off-screen renders.
  if (renOffscreenBakeActive && (rc_ulSortKey & RCK_ORDERMASK) > REN_OFFSCREEN_MAX_KEY) return;
  CRenderable *pre = GetRenderable();
  if (pre == nullptr) return;
  const CViewRenCmd *pvrcFog = forc_pvrcOwnView != nullptr ? forc_pvrcOwnView : rc_pvrcParent;
  const INDEX iFog = GetFogIndex();
  if (iFog != -1 && renAreFogVolumesOn() && pvrcFog != nullptr && iFog < pvrcFog->vrc_aerEnvironmentRecords.Count()) {
    renSetFogVolume(&pvrcFog->vrc_aerEnvironmentRecords[iFog].ver_fv, TRUE);
  }
  pre->Render(this);
  // Cleared even if none was set, so that later commands do not inherit this flare's fog.
  renSetFogVolume(nullptr, TRUE);
}
