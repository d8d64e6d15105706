/*
 * Lays out and draws a HUD element made of a bar, an icon and a text, all placed from one content
 * record. Step saves the old text before a kind writes the new one, and the icon's shake starts
 * when Render finds the two different. Render works in layout units, computing the boxes first so
 * that the filter can go behind them, then draws bar, icon and text in that order. The position
 * and running offset passed by the caller carry the stacking from one element to the next.
 */
#include "Game/Hud/Elements/SimpleHudElement.h"
#include "Game/Hud/Elements/HudFactors.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <algorithm>
#include <cmath>
#include <numbers>

// Copying a record is deleted in the class, so each configuration has one owner and is freed once.
CSimpleHudElementParams::~CSimpleHudElementParams() {
  mdDeleteObject(mdTypeOf<CHudTextConfig>(), shep_hhtcTextCfg.Get());
  mdDeleteObject(mdTypeOf<CHudIconConfig>(), shep_hhicIconCfg.Get());
  mdDeleteObject(mdTypeOf<CHudBarConfig>(), shep_hhbcBarCfg.Get());
}

CSimpleHudElementParams *CSimpleHudElement::GetSimpleParams(void) const {
  return dynamic_cast<CSimpleHudElementParams *>(he_hhepParams.Get());
}

void CSimpleHudElement::Initialize(const Handle<CHUD> &hhud) {
  CHudElement::Initialize(hhud);
  CSimpleHudElementParams *pshep = GetSimpleParams();
  if (pshep == nullptr) {
    conError("Invalid hud element params.\n");
    return;
  }
  CSimpleHudBarParams *pshbp = pshep->shep_pshupBarParams.Get();
  if (pshbp == nullptr) return;
  // The bar's font is shared: every element that names the params sets it
  // alike.
  pshbp->shbp_fiFont.fi_ulFlags &= ~(ULONG)FNT_FIXED_WIDTH;
  pshbp->shbp_fiFont.SetShadowDirection(-45.0f);
  pshbp->shbp_fiFont.SetShadowDistance(0.15f);
  // The element draws from its own references, so a piece replaced in the params later shows up
  // only after another Initialize.
  hshe_ptxBarFillTile = pshbp->shbp_ptxBarFillTile;
  hshe_ptxBarFillBoxCorner = pshbp->shbp_ptxBarFillBoxCorner;
  hshe_ptxBarFillCorner = pshbp->shbp_ptxBarFillCorner;
  hshe_ptxBarTile = pshbp->shbp_ptxBarTile;
  hshe_ptxBarCorner = pshbp->shbp_ptxBarCorner;
  hshe_ptxBarFillCorner2 = pshbp->shbp_ptxBarFillCorner2;
  hshe_ptxBarFillTile2 = pshbp->shbp_ptxBarFillTile2;
  hshe_ptxBarHolder = pshbp->shbp_ptxBarHolder;
  hshe_ptxBarHolderTile = pshbp->shbp_ptxBarHolderTile;
  hshe_ptxBarHighlight = pshbp->shbp_ptxBarHighlight;
}

void CSimpleHudElement::Reset(void) {
  hshe_strLastText.Clear();
  hshe_strText.Clear();
  // Puts the last change far in the past, so no shake is running: at game time 0 its age is 100 s,
  // beyond the cut-off for any damping above about 0.07.
  hshe_tmLastChange = Time{-100 * TIM_ONESECOND};
  hshe_bResetInCurrentFrame = TRUE;
}

// A kind has to call this before writing its new text. Called afterwards, both strings would be
// equal and the icon would never shake.
void CSimpleHudElement::Step(void) { hshe_strLastText = hshe_strText; }

CTexture *CSimpleHudElement::GetIconTexture(void) { return nullptr; }

FLOAT CSimpleHudElement::GetIconStretch(const Handle<CHudIconConfig> &hhic) {
  const CHudIconConfig *phic = hhic.Get();
  return phic != nullptr ? phic->hic_fStretch : 1.0f;
}

void CSimpleHudElement::SetIconBlinkingMode(IconBlinkingMode ibm) {
  hshe_ibmIconBlinkingMode = ibm;
  // Only the first call starts the clock, so a kind may set the mode on every step without holding
  // back the next toggle.
  if (hshe_tmLastIconVisibilityToggle == Time{-1}) hshe_tmLastIconVisibilityToggle = prjGetCurrentTime();
  // Blinking may end while the icon is hidden, and RenderIcon no longer toggles in this mode, so
  // the icon has to be shown here.
  if (ibm == IBM_NONE) hshe_bIconVisible = TRUE;
}

Vector2f CSimpleHudElement::GetShakeOffset(FLOAT fAge) {
  const CCommonSimpleHudElmParams *pcshep = hudGetCommonSimpleParams();
  const FLOAT fDamp = pcshep->cshep_fShakeDamp;
  const FLOAT fFreqX = pcshep->cshep_fShakeFreqX, fFreqY = pcshep->cshep_fShakeFreqY;
  // Content values that would make the offset undefined shake nothing.
  if (!std::isfinite(fDamp) || !std::isfinite(fFreqX) || !std::isfinite(fFreqY) || !std::isfinite(fAge)) {
    return Vector2f(0, 0);
  }
  // At this age the decay is down to exp(-6.908), about 0.001, and the shake is cut off. A damping
  // of 13.816 ends it after 0.5 s; zero damping gives no shake at all instead of an endless one.
  const FLOAT fLimit = fDamp != 0.0f ? 6.908f / fDamp : 0.0f;
  if (fAge > fLimit) return Vector2f(0, 0);
  const FLOAT fDecay = std::exp(-fDamp * fAge);
  const FLOAT f2Pi = 2.0f * std::numbers::pi_v<FLOAT>;
  const Vector2f v(fDecay * std::sin(f2Pi * fAge * fFreqX), fDecay * std::sin(f2Pi * fAge * fFreqY));
  // Finite inputs can still overflow when multiplied, and the sine of infinity is not a number.
  return std::isfinite(v.x) && std::isfinite(v.y) ? v : Vector2f(0, 0);
}

INDEX CSimpleHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  CSimpleHudElementParams *pshep = GetSimpleParams();
  if (pshep == nullptr) return 0;
  const CCommonSimpleHudElmParams *pcshep = hudGetCommonSimpleParams();
  const Vector2f vPosition = pshep->hep_vPosition;
  // A position from content that is no point places nothing.
  if (!hudIsFinite(vPosition)) return 0;
  const FLOAT fX = vPosition.x;
  FLOAT fY = vPosition.y;
  // The match is exact because both positions come unchanged from content. With elements 30 and 20
  // high sharing y = 100, the first draws at 100, the second at 130 and a third at 150.
  const BOOL bStacked = pshep->shep_bRelToPrevious && pvFirstRelElmPos != nullptr && pfVerticalOffset != nullptr &&
                        pvFirstRelElmPos->x == vPosition.x && pvFirstRelElmPos->y == vPosition.y;
  if (bStacked) fY += *pfVerticalOffset;
  // Stored for every element that gets this far, so the next one compares with its direct
  // predecessor and any other position in between breaks the stack.
  if (pvFirstRelElmPos != nullptr) *pvFirstRelElmPos = vPosition;

  // A part placed at no point is left out.
  const CHudIconConfig *phic = pshep->shep_hhicIconCfg.Get();
  if (phic != nullptr && !hudIsFinite(phic->hic_vRelPos)) phic = nullptr;
  Box2f boxIcon = Box2f::Empty();
  FLOAT fIconHeight = 0.0f;
  if (phic != nullptr) {
    CTexture *ptx = GetIconTexture();
    if (ptx == nullptr) ptx = phic->hic_ptxTexture.Get();
    if (ptx != nullptr) {
      const FLOAT fStretch = hudSaneFactor(GetIconStretch(pshep->shep_hhicIconCfg));
      const FLOAT fW = (FLOAT)ptx->GetWidth() * fStretch, fH = (FLOAT)ptx->GetHeight() * fStretch;
      boxIcon.x0 = fX + phic->hic_vRelPos.x;
      boxIcon.y0 = fY + phic->hic_vRelPos.y;
      boxIcon.x1 = boxIcon.x0 + fW;
      boxIcon.y1 = boxIcon.y0 + fH;
      fIconHeight = phic->hic_vRelPos.y + fH;
    }
  }

  const CHudTextConfig *phtc = pshep->shep_hhtcTextCfg.Get();
  if (phtc != nullptr && !hudIsFinite(phtc->htc_vRelPos)) phtc = nullptr;
  Box2f boxText = Box2f::Empty();
  FLOAT fTextHeight = 0.0f;
  if (phtc != nullptr) {
    // A copy, so the stretch does not pile up in the common font. The screen scale is left out
    // because the boxes are in layout units; RenderText applies the same stretch again and then
    // the scale.
    CFontInstance fi = pcshep->cshep_fiFont;
    fi.fi_fScale *= hudSaneFactor(phtc->htc_fStretch);
    Vector2f vSize(0, 0);
    txtMeasureText(vSize, hshe_strText.ConstData(), &fi);
    FLOAT fLeft = fX + phtc->htc_vRelPos.x;
    // For a text 60 wide anchored at x = 100, centring starts it at 70 and right alignment at 40.
    if (phtc->htc_haHorizontalAlign == HA_CENTER) fLeft -= vSize.x / 2.0f;
    else if (phtc->htc_haHorizontalAlign == HA_RIGHT) fLeft -= vSize.x;
    boxText.x0 = fLeft;
    boxText.y0 = fY + phtc->htc_vRelPos.y;
    boxText.x1 = boxText.x0 + vSize.x;
    boxText.y1 = boxText.y0 + vSize.y;
    fTextHeight = phtc->htc_vRelPos.y + vSize.y;
  }

  // The filter lies behind icon and text, not behind the bar.
  const Box2f boxBoth(std::min(boxIcon.x0, boxText.x0), std::min(boxIcon.y0, boxText.y0),
                      std::max(boxIcon.x1, boxText.x1), std::max(boxIcon.y1, boxText.y1));
  const CImageMatrix *pimFilter = pcshep->cshep_pimFilter.Get();
  if (pimFilter != nullptr && boxBoth.x0 <= boxBoth.x1 && boxBoth.y0 <= boxBoth.y1) {
    const Vector2f vMargins = pcshep->cshep_vFilterMargins;
    // The margins are added before mapping, so they scale with the rest of the layout.
    const Box2f boxFilter(boxBoth.x0 - vMargins.x, boxBoth.y0 - vMargins.y, boxBoth.x1 + vMargins.x,
                          boxBoth.y1 + vMargins.y);
    pimFilter->Render(MapRectToScreen(boxFilter), pcshep->cshep_colFilter);
  }

  const CHudBarConfig *phbc = pshep->shep_hhbcBarCfg.Get();
  if (phbc != nullptr && (!hudIsFinite(phbc->hbc_vRelPos) || !std::isfinite(phbc->hbc_fTilingHolderLength) ||
                          !std::isfinite(phbc->hbc_fBarLength))) {
    phbc = nullptr;
  }
  // The icon must come before the text: RenderIcon still needs the reset flag that RenderText
  // clears, or a reset would count as a change and shake the icon.
  const FLOAT fBarHeight = RenderBar(phbc, fX, fY);
  RenderIcon(phic, boxIcon);
  RenderText(phtc, boxText);

  if (pfVerticalOffset != nullptr) {
    // The parts sit side by side, so the tallest one counts, each measured from the element's y
    // including its own relative offset.
    const FLOAT fHeight = std::max({fIconHeight, fTextHeight, fBarHeight});
    // A stack starts anew at an element of another position.
    if (!pshep->shep_bRelToPrevious) *pfVerticalOffset = 0.0f;
    else *pfVerticalOffset = (bStacked ? *pfVerticalOffset : 0.0f) + fHeight;
  }
  return 1;
}

void CSimpleHudElement::RenderIcon(const CHudIconConfig *phic, const Box2f &boxLayout) {
  const Time tmNow = prjGetCurrentTime();
  if (hshe_ibmIconBlinkingMode != IBM_NONE) {
    const FLOAT fPeriod = hshe_ibmIconBlinkingMode == IBM_SLOW ? 0.4f : 0.25f;
    // The period restarts from the current time, so a long frame causes one late toggle and no
    // burst of catching up.
    if (tmNow > hshe_tmLastIconVisibilityToggle + timFromSeconds(fPeriod)) {
      hshe_bIconVisible = !hshe_bIconVisible;
      hshe_tmLastIconVisibilityToggle = tmNow;
    }
  }
  if (!hshe_bResetInCurrentFrame && strCompareNoCase(hshe_strText.ConstData(), hshe_strLastText.ConstData()) != 0) {
    hshe_tmLastChange = tmNow;
  }
  const Vector2f vShake = GetShakeOffset(timToSeconds(tmNow - hshe_tmLastChange)) * 4.0f;
  CTexture *ptx = GetIconTexture();
  if (ptx == nullptr && phic != nullptr) ptx = phic->hic_ptxTexture.Get();
  // Blink and shake times are already updated here, so they keep running for an element that draws
  // no icon.
  if (ptx == nullptr || boxLayout.IsEmpty()) return;
  const Box2f boxScreen = MapRectToScreen(
    Box2f(boxLayout.x0 + vShake.x, boxLayout.y0 + vShake.y, boxLayout.x1 + vShake.x, boxLayout.y1 + vShake.y));
  if (!hshe_bIconVisible) return;
  const Vector3f av[4] = {Vector3f(boxScreen.x0, boxScreen.y0, 0), Vector3f(boxScreen.x0, boxScreen.y1, 0),
                          Vector3f(boxScreen.x1, boxScreen.y1, 0), Vector3f(boxScreen.x1, boxScreen.y0, 0)};
  const COLOR col = hudGetCommonSimpleParams()->cshep_colActive;
  const COLOR acol[4] = {col, col, col, col};
  gfxDrawQuad(ptx, av, Box3f(0, 0, 0, 1, 1, 0), acol);
}

void CSimpleHudElement::RenderText(const CHudTextConfig *phtc, const Box2f &boxLayout) {
  // Cleared before the configuration is checked, so that an element without text also leaves its
  // reset state.
  hshe_bResetInCurrentFrame = FALSE;
  if (phtc == nullptr) return;
  const CCommonSimpleHudElmParams *pcshep = hudGetCommonSimpleParams();
  CFontInstance fi = pcshep->cshep_fiFont;
  fi.fi_fScale *= hudSaneFactor(phtc->htc_fStretch);
  const Vector2f vAt = MapToScreen(Vector2f(boxLayout.x0, boxLayout.y0));
  fi.fi_fScale *= hudGetScale();
  fi.fi_colDefault = pcshep->cshep_colActive;
  // The copy is the default only while it prints.
  CFontInstance *pfiWas = gfxGetDefaultFont();
  gfxSetDefaultFont(&fi);
  gfxPrintText3D(hshe_strText.ConstData(), vAt.x, vAt.y);
  // The font set above is a local, so its address must not stay the default beyond this call.
  gfxSetDefaultFont(pfiWas);
}
