/*
 * Builds a screen on which many kinds of menu widget can be tried together. The TestScreenAdd
 * helpers each make one row and hang it in the list; BuildWidgets calls them, then adds a
 * scrollbar for the list and a virtual list beside it. What happens later rests on that build:
 * LayoutRoot shows or hides the progress bar by the time passed since, widget events reach the
 * handlers by identifier, and the virtual list calls the two row functions.
 */
#include "Game/Menus/Screens/Test/TestScreen.h"
#include "Game/Menus/Screens/Dialogs/ChoiceBox.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Lists/VirtualListWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Engine/Base/Containers/GlobalStackArray.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

constexpr INDEX _iTestScreenFrameKind = 17;
constexpr INDEX _ctTestScreenChoices = 1000;
constexpr INDEX _ctTestScreenButtons = 33;
// The palette's medium size, for a screen built without a palette.
constexpr FLOAT _fTestScreenDefaultFont = 30.0f;

#define MEN_TEST_SCREEN_GRAPHICS_TOOLTIP                                                                         \
  "Tooltip line present in all menus. Automatically shows a detailed explanation of the currently marked or "   \
  "currently focused gadget. If that is not the same, then marked has priority. The description can contain " \
  "either just text, or text and image. If the image is present, it is shown to the side of the text. Placed " \
  "above the auxiliary buttons, allow for at least 2-3 lines of text there."

// Without a palette the border is null, and widgets are given that null as their border.
CImageMatrix *TestScreenBorder(void) {
  const CMenuPalette *pmp = menGetMenuPalette();
  return pmp != nullptr ? pmp->mp_pimWidgetBorder.Get() : nullptr;
}

FLOAT TestScreenMediumFont(void) {
  const CMenuPalette *pmp = menGetMenuPalette();
  return pmp != nullptr ? pmp->mp_fFontSizeMedium : _fTestScreenDefaultFont;
}

// A link (or button) of the list with the text and identifier; with a
// screen class it opens that screen.
template<class T> T *TestScreenAddButton(CWidget *pwidList, const char *strText, const char *strIdentifier,
                                         BOOL bBorder) {
  // Links and buttons share this set-up, and the concrete type is returned so that a caller can go
  // on with its own methods, as TestScreenAddLink does with SetAction.
  T *pbw = new T;
  pbw->SetText(strText);
  // With a null identifier none is set, as for the Save Game link and the numbered buttons, which
  // no handler here needs to find.
  if (strIdentifier != nullptr) pbw->SetIdentifier(IDENT(strIdentifier));
  if (bBorder) pbw->SetBorder(TestScreenBorder());
  pbw->SetParent(pwidList);
  return pbw;
}

CLinkWidget *TestScreenAddLink(CWidget *pwidList, const char *strText, const char *strIdentifier,
                               const char *strScreen, BOOL bBorder) {
  CLinkWidget *plkw = TestScreenAddButton<CLinkWidget>(pwidList, strText, strIdentifier, bBorder);
  if (strScreen != nullptr) {
    plkw->SetAction(IDENT(strScreen), nullptr);
  } else {
    // A link with no screen to open is greyed but still listed; the six entries of astrGreyed end
    // up here.
    plkw->Gray();
  }
  return plkw;
}

CLabelWidget *TestScreenAddLabel(CWidget *pwidList, const char *strText, TextFittingMode tfm, BOOL bTitled) {
  CLabelWidget *plw = new CLabelWidget;
  plw->SetText(strText);
  // This name is the first half of the handler name EditableLabel_SetText, so the two must change
  // together. All three labels share it; the handler is passed the edited label and so knows which
  // one to change.
  plw->SetIdentifier(IDENT("EditableLabel"));
  plw->SetFocusable(TRUE);
  if (bTitled) {
    plw->SetWidgetText("EditableLabel", TRUE);
    plw->SetTextAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_MIDDLE);
  }
  plw->SetFitMode(tfm);
  plw->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  // The two shares add up to 1. A label without a title keeps the columns it has.
  if (bTitled) plw->SetColumns(0.45f, 0.55f);
  plw->SetFontSize(TestScreenMediumFont());
  plw->SetParent(pwidList);
  return plw;
}

}  // namespace

void CMSTestScreen::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // The frame comes first because the list, the scrollbar and the virtual list all hang on
  // ms_pwidRoot. If the root is still null, the build stops with ms_pipbInfProgressBar null too,
  // which LayoutRoot allows for.
  menBuildScreenFrame(this, "Test Screen", nullptr, _iTestScreenFrameKind, FALSE, FALSE);
  if (CODEGUARD_CHECK(ms_pwidRoot == nullptr)) return;

  CListWidget *plw = new CListWidget;
  plw->SetRelativeBox(Box2f(1200000, 1100000, 800000, 900000));
  plw->SetParent(ms_pwidRoot);
  TestScreenAddLink(plw, "RORUMenu.Orvanta=Orvanta", "TestScreen", "CMSOrvanta2", TRUE);
  TestScreenAddLink(plw, "RORUMenu.PlayerModel=Multiplayer Model", "TestScreen", "CMSPlayerModel", TRUE);
  CMultichoiceWidget *pmcw = new CMultichoiceWidget;
  pmcw->SetWidgetText("Multichoice", TRUE);
  pmcw->SetSeparators(0.65f, 0.78f);
  // The choices read 0 to 999, each with an empty second string.
  for (INDEX i = 0; i < _ctTestScreenChoices; i++) pmcw->AddItem(CString::PrintF("%1", i).ConstData(), "");
  pmcw->SetParent(plw);
  // The button has no action of its own; its identifier leads the click to ChoiceBox_OnClick.
  TestScreenAddButton<CButtonWidget>(plw, "Open choice box", "ChoiceBox", TRUE);
  // Kept in a variable because its long tooltip is set near the end of the build.
  CLinkWidget *plkwGraphics = TestScreenAddLink(plw, "Graphics", "GraphicsLink", "CMSGraphicsOptions", TRUE);
  const char *astrGreyed[][2] = {
    {"Sound", "SoundLink"}, {"Game", "GameLink"}, {"Keyboard and Mouse", "KeyboardMouseLink"},
    {"Gamepad", "GamepadLink"}, {"Multiplayer", "MultiplayerLink"}, {"Extra", "ExtraLink"},
  };
  for (const auto &astr : astrGreyed) TestScreenAddLink(plw, astr[0], astr[1], nullptr, TRUE);
  TestScreenAddLabel(plw, "Clipping text.", TFM_TEXT_CLIP, TRUE);
  TestScreenAddLabel(plw, "Text that fits.", TFM_TEXT_SCALE, TRUE);
  TestScreenAddLabel(plw, "Internally built engine technology.", TFM_TEXT_SCROLL, FALSE);
  TestScreenAddLink(plw, "Save Game", nullptr, "CMSSaveGame2", FALSE);
  ms_pipbInfProgressBar = new CInfiniteProgressBarWidget;
  ms_pipbInfProgressBar->SetParent(plw);
  for (INDEX i = 0; i < _ctTestScreenButtons; i++) {
    // Gives Button 0 to Button 32. The named local keeps the characters alive for both uses, as
    // the row's text and as its tooltip.
    const CString strText = CString::PrintF("Button %1", i);
    TestScreenAddButton<CButtonWidget>(plw, strText.ConstData(), nullptr, TRUE)->SetTooltip(strText.ConstData());
  }

  CScrollbarWidget *psb = new CScrollbarWidget;
  // The scrollbar is a sibling of the list it scrolls, not one of its rows.
  psb->SetParent(ms_pwidRoot);
  psb->SetScrolledWidget(plw);

  ms_pvlwVirtualList = new CVirtualListWidget;
  ms_pvlwVirtualList->SetRelativeBox(Box2f(1000000, 1100000, 1200000, 900000));
  ms_pvlwVirtualList->SetItemHeight(TestScreenMediumFont());
  // The count is set before the selection, which names the last row: with 30 rows, numbered from
  // 0, that is row 29.
  ms_pvlwVirtualList->SetItemCount(MEN_TEST_SCREEN_ROWS);
  // Free functions, not methods: each is handed the screen and checks its class itself.
  ms_pvlwVirtualList->SetItemCallbacks(&menTestScreenFillRow, &menTestScreenClickRow);
  ms_pvlwVirtualList->SelectItem(MEN_TEST_SCREEN_ROWS - 1);
  ms_pvlwVirtualList->SetParent(ms_pwidRoot);

  menCreateStandardAuxButtons(ms_pwidRoot);
  plkwGraphics->SetTooltip(MEN_TEST_SCREEN_GRAPHICS_TOOLTIP);
  MarkWidget(nullptr);
  SetTooltipDescription("Test screen");
  // The blinking is counted from here, so the bar begins with a shown phase.
  ms_tmStartTime = timGetRealTime();
}

void CMSTestScreen::LayoutRoot(void) {
  if (ms_pipbInfProgressBar != nullptr) {
    // Integer division gives whole seconds, then whole phases. With a blink of 5, seconds 0 to 4
    // are phase 0 and show the bar, 5 to 9 are phase 1 and hide it, and 10 to 14 show it again.
    const SQUAD sqSeconds = (timGetRealTime() - ms_tmStartTime).value / TIM_ONESECOND;
    if ((sqSeconds / MEN_TEST_SCREEN_BLINK) % 2 == 0) {
      ms_pipbInfProgressBar->Show();
    } else {
      ms_pipbInfProgressBar->Hide();
    }
  }
  // Runs after the switch, so the new visibility already counts in this layout.
  CMenuScreen::LayoutRoot();
}

void CMSTestScreen::ChoiceBox_OnClick(void) {
  CGlobalStackArray<CChoiceBoxChoice> acbc;
  const char *astrChoices[][2] = {
    {"Ident.ChoiceA", "Choice A"}, {"Ident.ChoiceB", "Choice B"},
    {"Ident.ChoiceC", "Choice C"}, {"Ident.ChoiceD", "Choice D"},
  };
  for (const auto &astr : astrChoices) {
    // Each push adds one element and returns its address, so the choices are filled in place and
    // in table order.
    CChoiceBoxChoice *pcbc = acbc.Push(1);
    pcbc->cbc_idIdent = IDENT(astr[0]);
    pcbc->cbc_strText = astr[1];
  }
  menShowChoiceBox(this, "Please select one of folowing choices:", acbc, IDENT(), IDENT());
}

void CMSTestScreen::EditableLabel_SetText(CWidget *pwid, const CString &strText) {
  // The cast gives null for a null widget as well as for one of another type, so one test stops
  // both.
  CLabelWidget *plw = dynamic_cast<CLabelWidget *>(pwid);
  if (CODEGUARD_CHECK(plw == nullptr)) return;
  plw->SetText(strText.ConstData());
}

BOOL menTestScreenFillRow(CMenuScreen *pms, CButtonWidget *pwidRow, INDEX iVirtualIndex) {
  // A null screen also fails the cast, so it is caught along with a screen of another class.
  if (CODEGUARD_CHECK(dynamic_cast<CMSTestScreen *>(pms) == nullptr || pwidRow == nullptr)) return FALSE;
  pwidRow->SetText(CString::PrintF("%1", iVirtualIndex).ConstData());
  return FALSE;
}

void menTestScreenClickRow(CMenuScreen *pms, CButtonWidget *pwidRow, INDEX iVirtualIndex) {
  (void)iVirtualIndex;
  if (CODEGUARD_CHECK(dynamic_cast<CMSTestScreen *>(pms) == nullptr || pwidRow == nullptr)) return;
}
