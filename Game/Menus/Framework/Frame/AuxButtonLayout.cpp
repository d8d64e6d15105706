// The auxiliary bar's layout: each button as wide as its key cap and label,
// centred at its place along the bar, kept inside the margins and clear of
// the button before it; the "Select" button's rule; the focus repair.
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Engine/Core/Translation/Translation.h"
#include <algorithm>
#include <cmath>

namespace {

FLOAT AuxLayoutFraction(FLOAT f) { return f * 1000.0f - 1000000.0f; }

// The width in menu units of the part's text at the size; a part that shows
// only a picture counts as 1, so that it gets its cap as a text does.
FLOAT AuxPartWidth(CButtonWidget *pbw, FLOAT fSize) {
  const CString strText = pbw->GetTitleText();
  FLOAT fWidth = 0.0f;
  if (!strText.IsEmpty()) {
    fWidth = menMeasureText(strText.ConstData(), fSize, pbw->wid_mtxtWidgetText.mtxt_idFontTemplate.GetName(), 1.0f).x;
  }
  // A pad picture has no text but needs its cap all the same.
  const CImageMatrix *pim = pbw->wid_pimImage.Get();
  if (fWidth <= 0.0f && pim != nullptr && pim->wim_slHSize > 0 && pim->wim_slVSize > 0) fWidth = 1.0f;
  return std::isfinite(fWidth) ? std::max(fWidth, 0.0f) : 0.0f;
}

// Whether any widget of the tree can be marked at all.
BOOL AuxTreeHasMarkable(const CWidget *pwidRoot) {
  CStaticStackArray<const CWidget *> apwid;
  if (pwidRoot != nullptr) apwid.Push() = pwidRoot;
  while (apwid.Count() > 0) {
    const CWidget *pwid = apwid.Pop();
    if (pwid->wid_wsStates & WS_MARKABLE) return TRUE;
    for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) apwid.Push() = pwid->wid_cwidWidgets[i];
  }
  return FALSE;
}

void AuxShow(CWidget *pwid, BOOL bShow) {
  if (pwid == nullptr) return;
  if (bShow) pwid->Show();
  else pwid->Hide();
}

}  // namespace

void CAuxButtonHolder::LayOutButton(CAuxButton &ab, const IDENT &idMode, BOOL bFocusable, FLOAT fL, FLOAT fR,
                                    FLOAT fH, FLOAT &fX) {
  CButtonWidget *pbw = ab.ab_pwidAuxButton;
  CButtonWidget *pbwShortcut = ab.ab_pwidShortcut;
  CButtonWidget *pbwLabel = ab.ab_pwidLabel;
  const BOOL bPad = idMode == IDENT(MEN_INPUT_MODE_GAMEPAD);
  if (CAuxButtonModeData *pabmd = ab.FindMode(idMode)) {
    pbwShortcut->SetText(pabmd->abmd_strShortcut.ConstData());
    pbwLabel->SetText(pabmd->abmd_strLabel.ConstData());
    pbwShortcut->SetImage(pabmd->abmd_pimImage.Get());
    const CMenuPalette *pmp = menGetMenuPalette();
    const BOOL bKeyCap = !pabmd->abmd_strShortcut.IsEmpty() && !bPad;
    pbwShortcut->SetBorder(bKeyCap && pmp != nullptr ? pmp->mp_pimWidgetBorder.Get() : nullptr);
  }
  const BOOL bPrimary = wid_iPrimaryButton >= 0 && wid_iPrimaryButton < AUX_BUTTON_COUNT &&
                        &wid_aabAuxButton[wid_iPrimaryButton] == &ab;
  pbw->SetAutoFocus(bPrimary && bFocusable && !(idMode == IDENT(MEN_INPUT_MODE_MOUSE)));

  pbwShortcut->SetFontSize(wid_fFontSize);
  pbwLabel->SetFontSize(wid_fFontSize);
  // Measured as the parts draw: at the font size, or smaller on a lower bar.
  const FLOAT fTextSize = std::min(fH, wid_fFontSize);
  FLOAT fShortcut = AuxPartWidth(pbwShortcut, fTextSize);
  const FLOAT fLabel = AuxPartWidth(pbwLabel, fTextSize);
  FLOAT fGap = 0.0f;
  if (fShortcut > 0.0f) {
    // A 4:3 key cap.
    fShortcut = fH * 1.3333334f;
    fGap = 5.0f;
  }
  const FLOAT fTotal = fShortcut + fGap + fLabel;
  const FLOAT fCentre = ab.ab_fNormPosition * (fR - fL) + fL;
  FLOAT fX0 = fCentre - fTotal * 0.5f;
  if (fX0 < fL) {
    fX0 += std::round(fL - fX0);
  } else if (fX0 + fTotal > fR) {
    fX0 -= fX0 + fTotal - fR;
  }
  fX0 = std::max(fX0, fX);
  pbw->SetRelativeBox(Box2f(fX0, 0, fX0 + fTotal, fH));
  const FLOAT fShortcutEnd = fTotal > 0.0f ? fShortcut / fTotal : 0.0f;
  const FLOAT fLabelStart = fTotal > 0.0f ? (fShortcut + fGap) / fTotal : 0.0f;
  pbwShortcut->SetRelativeBox(Box2f(AuxLayoutFraction(0.0f), 0, AuxLayoutFraction(fShortcutEnd), 1000000));
  pbwLabel->SetRelativeBox(Box2f(AuxLayoutFraction(fLabelStart), 0, AuxLayoutFraction(1.0f), 1000000));
  fX = fX0 + fTotal + fH;
}

void CAuxButtonHolder::ApplySelectRule(const IDENT &idMode) {
  CAuxButton &abSelect = wid_aabAuxButton[3];
  if (abSelect.ab_pwidAuxButton == nullptr) return;
  if (abSelect.ab_pwidLabel->GetTitleText() != CString(strTranslate("RORUMenu.Select=Select"))) return;
  // With something to select the buttons stay as they are.
  CMenuScreen *pms = GetMenuScreen();
  if (pms == nullptr || AuxTreeHasMarkable(pms->ms_pwidRoot)) return;
  CWidget *pwidFirst = GetButton(0);
  CWidget *pwidSelect = GetButton(3);
  if (idMode == IDENT(MEN_INPUT_MODE_MOUSE)) {
    AuxShow(pwidSelect, FALSE);
    AuxShow(pwidFirst, TRUE);
  } else if (idMode == IDENT(MEN_INPUT_MODE_KEYBOARD)) {
    if (pwidFirst == nullptr || GetButton(1) != nullptr || GetButton(2) != nullptr) {
      AuxShow(pwidSelect, TRUE);
    } else {
      AuxShow(pwidFirst, FALSE);
      AuxShow(pwidSelect, FALSE);
    }
  } else if (idMode == IDENT(MEN_INPUT_MODE_GAMEPAD)) {
    AuxShow(pwidSelect, TRUE);
    AuxShow(pwidFirst, TRUE);
  }
}

void CAuxButtonHolder::Layout(void) {
  CMenuScreen *pms = GetMenuScreen();
  if (pms == nullptr || menGetActiveScreen() != pms) {
    Hide();
    return;
  }
  Show();
  const IDENT idMode = menGetScreenStack().mss_idInputMode;
  const BOOL bFocusable = IsFocusableInMode(idMode);
  FLOAT fScale = widGetMenuScale(pms);
  if (!(fScale > 0.0f) || !std::isfinite(fScale)) fScale = 1.0f;
  const Vector2l vPixels = widPixelBoxSize(wid_boxAbsolute);
  const FLOAT fW = std::trunc((FLOAT)vPixels.x / fScale);
  const FLOAT fH = std::trunc((FLOAT)vPixels.y / fScale);
  const FLOAT fL = std::round(wid_fLeftMargin * fW);
  const FLOAT fR = std::round(wid_fRightMargin * fW);
  FLOAT fX = 0.0f;
  for (CAuxButton &ab : wid_aabAuxButton) {
    if (ab.ab_pwidAuxButton != nullptr) LayOutButton(ab, idMode, bFocusable, fL, fR, fH, fX);
  }
  ApplySelectRule(idMode);
  CWidget::Layout();
  // The focus leaves the bar in a mode where it may not rest there, and
  // finds a default when there is none.
  CWidget *pwidFocused = pms->GetFocusedWidget();
  if (!bFocusable) {
    if (pwidFocused != nullptr && (pwidFocused == this || FindButton(pwidFocused) >= 0)) pms->ApplyDefaultFocus(nullptr, FALSE);
  } else if (pwidFocused == nullptr) {
    pms->ApplyDefaultFocus(nullptr, FALSE);
  }
}
