// The assistant browser's layout, every frame: the panels sized to the tabs
// and slid in or out by the progress of the slide, then the message to open
// on and, once all is in, the first selection.

#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/MenuConstants.h"
#include "Game/Menus/Screens/Assistant/OrvantaHolderAccess.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include <algorithm>
#include <cmath>

namespace {

// The reference screen the encoded boxes count their units in.
constexpr FLOAT _fOrvReferenceW = 640.0f;
constexpr FLOAT _fOrvReferenceH = 480.0f;

// Where a panel goes while it is hidden.
enum EOrvSlide { ORS_LEFT, ORS_RIGHT, ORS_UP };

// The panel at its stored box, moved away by the part of the slide it has
// still to go, as a box of plain values (pixels at the menu scale).
void SlideOrvPanel(CWidget *pwid, const Box2f &boxStored, FLOAT fProgress, FLOAT fDelay, EOrvSlide os,
                   const Vector2l &vScreen, FLOAT fScale) {
  if (pwid == nullptr) return;
  const Box2f boxPixels =
    widDecodeRelativeBox(boxStored, Vector2f((FLOAT)vScreen.x, (FLOAT)vScreen.y), vScreen, fScale);
  const FLOAT fAway = std::max(0.0f, 1.0f - fProgress - fDelay) * (FLOAT)vScreen.y;
  Vector2f vMove(0, 0);
  switch (os) {
    case ORS_LEFT: vMove.x = -fAway; break;
    case ORS_RIGHT: vMove.x = fAway; break;
    case ORS_UP: vMove.y = -fAway; break;
  }
  pwid->SetRelativeBox(Box2f((boxPixels.x0 + vMove.x) / fScale, (boxPixels.y0 + vMove.y) / fScale,
                             (boxPixels.x1 + vMove.x) / fScale, (boxPixels.y1 + vMove.y) / fScale));
}

}  // namespace

FLOAT CMSOrvanta2::ComputeSlideProgress(void) const {
  const FLOAT fDuration = ms_fScrollDuration > 0.0f ? ms_fScrollDuration : 0.5f;
  const FLOAT fElapsed = timToSeconds(timGetRealTime() - ms_tmScrollTimestamp);
  const FLOAT f = ms_bExitOrvanta ? -fElapsed / fDuration : fElapsed / fDuration;
  return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
}

void CMSOrvanta2::LayoutRoot(void) {
  if (ms_pwidRoot == nullptr || ms_plwThemes == nullptr) {
    CMenuScreen::LayoutRoot();
    return;
  }
  // 1. The statistics, when they were asked for.
  if (ms_bShowStatisticsTheme) {
    SelectTheme(NT_STATISTICS, FALSE);
    ms_bShowStatisticsTheme = FALSE;
  }
  // 2. The slide and the scale.
  const FLOAT fProgress = ComputeSlideProgress();
  ms_fSlideProgress = fProgress;
  const Vector2l vScreen(std::max<SLONG>(ms_vClientSize.x, 1), std::max<SLONG>(ms_vClientSize.y, 1));
  const FLOAT fScale = menGetScale(vScreen.y);
  const CMenuPalette *pmp = menGetMenuPalette();

  // 3. The title glows in with the panels.
  if (ms_plwMenuNameLabel != nullptr && pmp != nullptr) {
    const ULONG ulAlpha = (ULONG)std::lround(255.0f * fProgress);
    ms_plwMenuNameLabel->wid_wcsColorScheme.wcs_colDefaultGlow = pmp->mp_colMenuTitleGlow & (0x00FFFFFFUL | (ulAlpha << 24));
  }

  // 4. The height of the tabs, in reference lines.
  const INDEX ctTabs = ms_plwThemes->wid_cwidWidgets.Count();
  const FLOAT fToReference = fScale * _fOrvReferenceH / (FLOAT)vScreen.y;
  const FLOAT fItem = fToReference * ms_plwThemes->wid_fListItemHeight;
  const FLOAT fGap = fToReference * ms_plwThemes->wid_fListItemSpacing;
  const FLOAT fTabsHeight = ctTabs > 0 ? fItem + (FLOAT)(ctTabs - 1) * (fItem + fGap) : 0.0f;

  // 5. The message panel ends with the tabs, the picture starts just below.
  const Vector2f vScreenF((FLOAT)vScreen.x, (FLOAT)vScreen.y);
  const Box2f boxTabsPixels = widDecodeRelativeBox(ms_boxThemePanel, vScreenF, vScreen, fScale);
  const FLOAT fTabsTop = boxTabsPixels.y0 * _fOrvReferenceH / (FLOAT)vScreen.y;
  ms_boxMessagePanel.y1 = (fTabsTop + fTabsHeight) * 1000.0f + 1000000.0f;
  ms_boxRenderPanel.y0 = (fTabsTop + fTabsHeight + 3.0f) * 1000.0f + 1000000.0f;

  // 6. The tabs as wide as the widest caption and a margin each side.
  const FLOAT fFontSize = ms_plwThemes->wid_fListItemHeight;
  FLOAT fWidest = 0.0f;
  for (INDEX i = 0; i < ctTabs; i++) {
    CButtonWidget *pbw = dynamic_cast<CButtonWidget *>(ms_plwThemes->wid_cwidWidgets[i]);
    if (pbw == nullptr) continue;
    const CString strCaption = pbw->GetTitleText();
    const Vector2f v = menMeasureText(strCaption.ConstData(), fFontSize, pbw->wid_mtxtWidgetText.mtxt_idFontTemplate.GetName(), fScale);
    fWidest = std::max(fWidest, v.x);
  }
  const FLOAT fMargin = menMeasureText("W", fFontSize, "WidgetFont", fScale).x;
  const FLOAT fTabsPixels = fWidest + 2.0f * fMargin;
  const FLOAT fTabsWidth = fTabsPixels * _fOrvReferenceW / (FLOAT)vScreen.x;
  ms_boxThemePanel.x1 = (fTabsWidth + 5.0f) * 100.0f + 200000.0f;
  ms_boxMessagePanel.x0 = (fTabsWidth + 10.0f) * 100.0f + 200000.0f;

  // 7. The four panels slide: the picture and the text over the whole
  // slide, the messages from a quarter on, the tabs from half on.
  SlideOrvPanel(ms_plwThemes, ms_boxThemePanel, fProgress, 0.5f, ORS_LEFT, vScreen, fScale);
  SlideOrvPanel(ms_phwMessagePanel, ms_boxMessagePanel, fProgress, 0.25f, ORS_UP, vScreen, fScale);
  SlideOrvPanel(ms_phwRenderPanel, ms_boxRenderPanel, fProgress, 0.0f, ORS_LEFT, vScreen, fScale);
  SlideOrvPanel(ms_phwInfoPanel, ms_boxInfoPanel, fProgress, 0.0f, ORS_RIGHT, vScreen, fScale);

  // 8. The picture ends where the text does; the lists leave room for
  // their scroll bars.
  if (ms_phwRenderPanel != nullptr && ms_phwInfoPanel != nullptr) {
    Box2f box = ms_phwRenderPanel->wid_boxRelative;
    box.y1 = ms_phwInfoPanel->wid_boxRelative.y1;
    ms_phwRenderPanel->SetRelativeBox(box);
  }
  if (ms_plwMessages != nullptr && ms_pswMessageListScroller != nullptr) {
    Box2f box = ms_plwMessages->wid_boxRelative;
    box.x1 = -(ms_pswMessageListScroller->wid_fScrollbarWidth + 2.0f) * 1000.0f + 1000000.0f;
    ms_plwMessages->SetRelativeBox(box);
  }
  if (ms_ptwMessageText != nullptr && ms_pswMessageInfoScroller != nullptr) {
    Box2f box = ms_ptwMessageText->wid_boxRelative;
    box.x1 = -(ms_pswMessageInfoScroller->wid_fScrollbarWidth + 2.0f) * 1000.0f + 1000000.0f;
    ms_ptwMessageText->SetRelativeBox(box);
  }

  // 9. The tree.
  CMenuScreen::LayoutRoot();

  // 10. The captions keep off the tabs' right margin.
  if (fTabsPixels > 0.0f) {
    for (INDEX i = 0; i < ctTabs; i++) {
      CButtonWidget *pbw = dynamic_cast<CButtonWidget *>(ms_plwThemes->wid_cwidWidgets[i]);
      if (pbw == nullptr) continue;
      pbw->wid_afWorkArea[0] = 0.0f;
      pbw->wid_afWorkArea[1] = 1.0f - fMargin / fTabsPixels;
    }
  }

  // 11. All in: the message panel ends exactly at the last tab and reaches
  // the picture's right edge.
  if (fProgress == 1.0f && ctTabs > 0 && ms_phwMessagePanel != nullptr && ms_phwRenderPanel != nullptr) {
    const CWidget *pwidLastTab = ms_plwThemes->wid_cwidWidgets[ctTabs - 1];
    Box2l &boxPanel = ms_phwMessagePanel->wid_boxAbsolute;
    boxPanel.y1 = ms_plwThemes->wid_boxAbsolute.y0 + pwidLastTab->wid_boxAbsolute.y1;
    boxPanel.x1 = ms_phwRenderPanel->wid_boxAbsolute.x1;
    if (ms_pbwMessagePanelFrame != nullptr) {
      ms_pbwMessagePanelFrame->wid_boxAbsolute.y1 = pwidLastTab->wid_boxAbsolute.y1;
      ms_pbwMessagePanelFrame->wid_boxAbsolute.x1 = boxPanel.x1 - boxPanel.x0;
    }
  }

  // 12. The message asked for, else the default or the level's.
  OpenWantedMessage();

  // 13. Once in place, something is shown.
  if (GetMarkedWidget(men_idWidgetGroupThemes) == nullptr && fProgress >= 1.0f) ReadNextOrStatistics(FALSE);
}

void CMSOrvanta2::OpenWantedMessage(void) {
  COrvantaMessageHolder *pnmh = GetMessageHolder();
  if (pnmh == nullptr) return;
  auto OpenPath = [&](const OrvantaMessagePath &nmp, BOOL bSetFocus) {
    const INDEX iTheme = orvPathTheme(nmp), iMessage = orvPathMessage(nmp);
    if (orvMessageAt(*pnmh, iTheme, iMessage) == nullptr || FindThemeButton((OrvantaTheme)iTheme) == nullptr) {
      return FALSE;
    }
    SelectTheme((OrvantaTheme)iTheme, FALSE);
    SelectMessage(iMessage, bSetFocus, FALSE);
    return TRUE;
  };
  if (ms_pnmdOpenMessage.Get() != nullptr) {
    OrvantaMessagePath nmp;
    COrvantaMessageData *pnmd = dynamic_cast<COrvantaMessageData *>(ms_pnmdOpenMessage.Get());
    if (pnmd != nullptr && pnmh->FindMessagePath(pnmd, nmp)) OpenPath(nmp, TRUE);
    ms_pnmdOpenMessage = nullptr;
    return;
  }
  if (!ms_bAutoSelectMessage) return;
  if (pnmh->nmh_bShowDefaultMessage && OpenPath(pnmh->nmh_nmpDefaultMessage, TRUE)) {
    pnmh->nmh_bShowDefaultMessage = FALSE;
  } else if (pnmh->nmh_bShowLevelMessage && OpenPath(pnmh->nmh_nmpLevelMessage, TRUE)) {
    pnmh->nmh_bShowLevelMessage = FALSE;
  }
  ms_bAutoSelectMessage = FALSE;
}
