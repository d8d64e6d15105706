/*
 * Lays out and draws a horizontal bar, and supplies the fill and the icon for the air and boss
 * kinds. Render measures the icon and the bar as one block around the record's position, then
 * draws from back to front, asking the virtual GetIcon and GetFraction on the way. The Step of
 * each kind sets the visibility from the same source as its fraction, so the two agree. Apart from
 * that flag nothing is kept between calls: the air comes from the owner's dive time and the boss's
 * share from the world info.
 */
#include "Game/Hud/Elements/Bars/BarHudElements.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include <algorithm>
#include <cmath>

namespace {

// Content sizes that give no number count as nothing.
FLOAT Finite(FLOAT f) { return std::isfinite(f) ? f : 0.0f; }
Vector2f Finite(const Vector2f &v) { return Vector2f(Finite(v.x), Finite(v.y)); }

// How long the owner has held its breath and for how long it can; FALSE
// while it does not dive or has no breath period of a legged puppet.
BOOL GetBreath(const CHudElement *phe, FLOAT &fDived, FLOAT &fPeriod) {
  // Both results are to be used only on TRUE. That answer also promises a period above 0, which
  // GetAirLeft relies on when it divides.
  CHUD *phud = phe->he_hhud.Get();
  CPlayerPuppetEntity *ppup = phud != nullptr ? phud->hud_henOwner.Get() : nullptr;
  if (ppup == nullptr || ppup->en_tmDived.value <= 0) return FALSE;
  const CLeggedPuppetParams *plpp = dynamic_cast<const CLeggedPuppetParams *>(ppup->en_pppPuppetParams.Get());
  if (plpp == nullptr) return FALSE;
  fPeriod = Finite(plpp->lpp_lpbBody.pbp_fKeepBreathPeriod);
  fDived = timToSeconds(prjGetCurrentTime() - ppup->en_tmDived);
  return fPeriod > 0.0f;
}

// The air left while the bar shows (from half the period on); FALSE before.
BOOL GetAirLeft(const CHudElement *phe, FLOAT &fFraction) {
  FLOAT fDived = 0.0f, fPeriod = 0.0f;
  // GetBreath has to come first in the test, because it fills the two values compared after it.
  if (!GetBreath(phe, fDived, fPeriod) || fDived < fPeriod / 2.0f) return FALSE;
  // With a period of 20 seconds the bar is full at 10, half full at 15 and empty at 20. Past the
  // period it stays at 0, and the answer is still TRUE.
  fFraction = std::clamp(2.0f - fDived / (fPeriod / 2.0f), 0.0f, 1.0f);
  return TRUE;
}

}  // namespace

CBarHudElementParams *CBarHudElement::GetBarParams(void) const {
  return dynamic_cast<CBarHudElementParams *>(he_hhepParams.Get());
}

// Answers 0 only when the record is no bar record, and 1 otherwise, even if the bar's images are
// missing.
INDEX CBarHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  const CBarHudElementParams *pbhep = GetBarParams();
  if (CODEGUARD_CHECK(pbhep == nullptr)) return 0;
  const CCommonSimpleHudElmParams *pcshep = hudGetCommonSimpleParams();
  const FLOAT fScale = hudGetScale();
  const Vector2f vIcon = Finite(pbhep->hep_vIconSize) * fScale;
  const FLOAT fSpacing = Finite(pbhep->hep_fHorizontalSpacing) * fScale;
  const Vector2f vBar = Finite(pbhep->hep_vBarSize) * fScale;
  const Vector2f vMargins = Finite(pbhep->hep_vFilterMargins) * fScale;
  const FLOAT fInner = Finite(pbhep->hep_fBarInnerSpacing);

  CTexture *ptxIcon = GetIcon();
  // Without an icon its spacing goes too, so the bar alone is centred. At scale 1 the default
  // sizes give 30 + 5 + 180 = 215 pixels with an icon, and the block starts 107.5 left of the
  // centre.
  const FLOAT fIconPart = ptxIcon != nullptr ? vIcon.x + fSpacing : 0.0f;
  const FLOAT fTotalW = fIconPart + vBar.x;
  const FLOAT fTotalH = ptxIcon != nullptr ? std::max(vIcon.y, vBar.y) : vBar.y;
  const Vector2f vCentre = MapToScreen(pbhep->hep_vPosition);
  const FLOAT fLeft = vCentre.x - fTotalW / 2.0f, fTop = vCentre.y - fTotalH / 2.0f;

  // Drawn first so that it lies behind the icon and the bar. The margins widen only the filter and
  // do not move the rest.
  if (const CImageMatrix *pimFilter = pcshep->cshep_pimFilter.Get()) {
    pimFilter->Render(Box2f(fLeft - vMargins.x, fTop - vMargins.y, fLeft + fTotalW + vMargins.x,
                            fTop + fTotalH + vMargins.y),
                      pcshep->cshep_colFilter);
  }
  if (ptxIcon != nullptr) {
    gfxDrawTexturedQuad(ptxIcon, Vector2f(fLeft + vIcon.x / 2.0f, fTop + fTotalH / 2.0f), vIcon.x, vIcon.y, 0.0f,
                        pcshep->cshep_colActive);
  }
  const CImageMatrix *pimFill = pcshep->cshep_pimBarFill.Get();
  const CImageMatrix *pimBorder = pcshep->cshep_pimBarBorder.Get();
  // Fill and border are needed together; with either missing, the filter and the icon drawn so far
  // stay without a bar.
  if (pimFill == nullptr || pimBorder == nullptr) return 1;
  const FLOAT fBarLeft = fLeft + fIconPart;
  // Centres the bar in the taller of the two parts: next to an icon 40 high, a bar 30 high starts
  // 5 lower.
  const FLOAT fBarTop = fTop + (fTotalH - vBar.y) / 2.0f;
  const Box2f boxBar(fBarLeft, fBarTop, fBarLeft + vBar.x, fBarTop + vBar.y);
  pimBorder->Render(boxBar, pcshep->cshep_colActive);
  // A fraction that gives no number fills nothing.
  const FLOAT fFraction = std::clamp(Finite(GetFraction()), 0.0f, 1.0f);
  if (fFraction > 0.0f) {
    // The fill keeps the inner spacing on all sides, and then only its right edge moves. A bar 180
    // wide with a spacing of 2 leaves 176 pixels, so a fraction of 0.5 fills 88 from the left.
    Box2f boxFill(boxBar.x0 + fInner, boxBar.y0 + fInner, boxBar.x1 - fInner, boxBar.y1 - fInner);
    boxFill.x1 = boxFill.x0 + (boxFill.x1 - boxFill.x0) * fFraction;
    pimFill->Render(boxFill, pcshep->cshep_colActive);
  }
  return 1;
}

void CAirBarHudElement::Step(void) {
  FLOAT fFraction = 0.0f;
  // Only the answer matters here, not the fraction: the bar stays up at 0 once the air has run
  // out, unlike the boss bar, which hides at 0.
  he_bIsVisible = IsRenderedNow(GetAirLeft(this, fFraction));
}

FLOAT CAirBarHudElement::GetFraction(void) {
  FLOAT fFraction = 0.0f;
  return GetAirLeft(this, fFraction) ? fFraction : 0.0f;
}

CTexture *CAirBarHudElement::GetIcon(void) {
  const CAirBarHudElementParams *pahep = dynamic_cast<const CAirBarHudElementParams *>(he_hhepParams.Get());
  return pahep != nullptr ? pahep->hep_ptxAirIcon.Get() : nullptr;
}

void CBossBarHudElement::Step(void) { he_bIsVisible = IsRenderedNow(GetFraction() > 0.0f); }

FLOAT CBossBarHudElement::GetFraction(void) {
  // The world info is asked for on every call instead of being kept, and without one the fraction
  // is 0, which also hides the bar.
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  return pwie != nullptr ? Finite(pwie->GetBossBarRatio()) : 0.0f;
}

CTexture *CBossBarHudElement::GetIcon(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  return pwie != nullptr ? pwie->GetBossBarIcon() : nullptr;
}
