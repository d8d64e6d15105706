// The game-pad layout screen: the stick and button layout rows over the
// pad's picture, which names the command of each control.
#include "Game/Menus/Screens/Options/Gamepad/GamepadScreens.h"
#include "Game/Menus/Screens/Options/Gamepad/GamepadScreenParts.h"
#include "Game/Menus/Screens/Options/Gamepad/StickLayoutPicture.h"
#include "Game/Menus/Screens/Difficulty/LinkedCvars.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Map/MapWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>

namespace {

// Map units the pictures are moved down by.
constexpr FLOAT _fPictureOffsetY = 30.0f;
// The layer of the pad's picture that holds the labels.
constexpr INDEX _iLabelLayer = 1;

// A label of the pad's picture: the command of the control (or the fixed
// text without one) in its box, with a line from the control to the label.
struct SPadLabel {
  // When this is set, the control's command text is used; pl_strText serves the entries that have
  // no control.
  const char *pl_strControl;  // null: the fixed text
  const char *pl_strText;
  Box2f pl_box;
  ETextAlignHorizontal pl_tah;
  ETextAlignVertical pl_tav;
  Vector2f pl_vFrom, pl_vTo;
};

// The top row's texts stand on their lines, the others hang from them.
// Labels right of the pad start at their line, those left of it end there.
constexpr ETextAlignHorizontal PL_RIGHT_SIDE = GFU_TEXTALIGN_LEFT, PL_LEFT_SIDE = GFU_TEXTALIGN_RIGHT,
                               PL_CENTRED = GFU_TEXTALIGN_CENTER;
constexpr ETextAlignVertical PL_HANGING = GFU_TEXTALIGN_TOP, PL_TOP_ROW = GFU_TEXTALIGN_BOTTOM;

// Boxes and line ends are in the picture's map units, the same ones that place the pad image at x
// 244 to 756. For LeftTrigger the text box ends at y 35 and the line runs from the control at
// (355, 115) to (380, 40), 5 units below the text. Move a box and its line end together, or the
// line no longer meets its label.
const SPadLabel _aplLabels[] = {
  {"LeftTrigger", nullptr, Box2f(0, 0, 400, 35), PL_LEFT_SIDE, PL_TOP_ROW, Vector2f(355, 115), Vector2f(380, 40)},
  {"RightTrigger", nullptr, Box2f(598, 0, 1000, 35), PL_RIGHT_SIDE, PL_TOP_ROW, Vector2f(645, 115), Vector2f(618, 40)},
  {"LeftShoulder", nullptr, Box2f(0, 0, 312, 80), PL_LEFT_SIDE, PL_TOP_ROW, Vector2f(312, 140), Vector2f(265, 85)},
  {"RightShoulder", nullptr, Box2f(710, 0, 1000, 80), PL_RIGHT_SIDE, PL_TOP_ROW, Vector2f(690, 140), Vector2f(727, 85)},
  {nullptr, "RORUMenu.GameMenu=Game Menu", Box2f(406, 0, 592, 100), PL_CENTRED, PL_TOP_ROW, Vector2f(562, 256),
   Vector2f(500, 105)},
  {"ButtonBack", nullptr, Box2f(0, 100, 240, 512), PL_LEFT_SIDE, PL_HANGING, Vector2f(436, 256), Vector2f(250, 158)},
  {"ButtonY", nullptr, Box2f(778, 0, 1000, 155), PL_RIGHT_SIDE, PL_TOP_ROW, Vector2f(682, 210), Vector2f(800, 160)},
  {"ButtonB", nullptr, Box2f(800, 280, 1000, 512), PL_RIGHT_SIDE, PL_HANGING, Vector2f(720, 252), Vector2f(830, 275)},
  {"ButtonA", nullptr, Box2f(790, 365, 1000, 512), PL_RIGHT_SIDE, PL_HANGING, Vector2f(666, 292), Vector2f(785, 370)},
  {"ButtonX", nullptr, Box2f(630, 445, 1000, 512), PL_RIGHT_SIDE, PL_HANGING, Vector2f(628, 254), Vector2f(646, 440)},
  {"LeftThumb", nullptr, Box2f(0, 230, 222, 512), PL_LEFT_SIDE, PL_HANGING, Vector2f(312, 272), Vector2f(230, 255)},
  {"RightThumb", nullptr, Box2f(255, 423, 545, 512), PL_LEFT_SIDE, PL_HANGING, Vector2f(580, 360), Vector2f(520, 418)},
  {nullptr, "RORUMenu.DirectWeaponSelection=Direct Weapon Selection", Box2f(0, 375, 244, 512), PL_LEFT_SIDE, PL_HANGING,
   Vector2f(416, 344), Vector2f(244, 375)},
};

// A row of the layout values of the table, each shown by its text.
CMultichoiceWidget *NewLayoutRow(const char *strCaption, const char *strTooltip, const char *strCvar,
                                 const CGamepadLayoutNames &gln, CListWidget *plw) {
  // Both layout rows are made here, so they differ only in their texts, variable and name table.
  CMultichoiceWidget *pmw = new CMultichoiceWidget;
  pmw->LinkCvar(strCvar);
  if (CWidgetCvarLink *pwcl = pmw->wid_pwclCvarLink) {
    for (INDEX i = 0; i < gln.Count(); i++) {
      // The variable holds the layout's value, not its position in the table, so the choice must
      // store the value.
      const INDEX iValue = gln.gln_aiValues[i];
      pwcl->AddChoice(gln.GetName(iValue), CString::PrintF("%1", iValue));
    }
  }
  pmw->SetWidgetText(strCaption, TRUE);
  pmw->SetTooltip(strTooltip);
  pmw->SetParent(plw);
  return pmw;
}

CMapWidget *NewButtonPicture(CWidget *pwidPanel) {
  // The palette has to be loaded before the next line dereferences it.
  menLoadPalette();
  const CMenuPalette &mp = *menGetMenuPalette();
  CMapWidget *pmw = new CMapWidget;
  pmw->SetParent(pwidPanel);
  // Only a starting box: once all the widgets exist, LayoutRoot replaces it on each layout.
  pmw->SetRelativeBox(Box2f(1174000, 780000, 1466000, 1000000));
  // The stick picture's units, so that its arrows lie on this pad.
  pmw->wid_mwMapResolution = Vector2l(1000, 530);
  pmw->wid_vOffset = Vector2f(0, _fPictureOffsetY);
  pmw->wid_idFontTemplate = IDENT("InfoFont");
  pmw->wid_colFontColor = mp.mp_colGamepadMap;
  pmw->wid_colImageColor = mp.mp_colGamepadMap;
  pmw->wid_colLineColor = mp.mp_colGamepadMap;
  pmw->wid_fFontSize = mp.mp_fFontSizeSmall;
  // Layer 0 holds the pad image and _iLabelLayer the texts and lines. They are separate so that
  // the labels can be hidden or rebuilt while the pad stays.
  pmw->AddLayers(2);
  pmw->SetLayerName(0, "Gamepad");
  pmw->SetLayerVisible(0, TRUE);
  // 512 units wide and centred in the 1000 unit map: (244 + 756) / 2 = 500. The line starts in the
  // label table assume this placement.
  const Box2f boxPad(244, 0, 756, 512);
  pmw->AddImage(mp.mp_ptxGamepad, boxPad, 0, boxPad);
  return pmw;
}

}  // namespace

// Rebuilds the texts from the bindings it is given, so call it again whenever those change.
void menLayOutGamepadLabels(CMapWidget &mw, CInputBindings &ib) {
  // Old labels go first, otherwise each change of layout would draw new texts over the previous
  // ones. The pad image is on another layer and is not touched.
  mw.ClearLayer(_iLabelLayer);
  for (const SPadLabel &pl : _aplLabels) {
    CString strText = pl.pl_strText != nullptr ? CString(pl.pl_strText) : CString();
    if (pl.pl_strControl != nullptr) menGetGamepadControlCommandText(pl.pl_strControl, ib, strText);
    // A control with no command text gets neither label nor line, so no line ends in empty space.
    if (strText == "") continue;
    mw.AddLabel(strText, pl.pl_box, pl.pl_tah, pl.pl_tav, _iLabelLayer);
    mw.AddLine(pl.pl_vFrom, pl.pl_vTo, _iLabelLayer);
  }
}

void CMSGamepadLayout::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // No layout has been shown yet: -1 differs from any other value of the two variables, so the
  // first LayoutRoot applies both layouts and fills the labels.
  ms_iShownStickLayout = ms_iShownButtonLayout = -1;
  CWidget *pwidPanel = nullptr;
  ms_plwOptions = menBuildGamepadScreenFrame(this, "RORUMenu.GamepadLayout=Controller Layout", pwidPanel);
  // Leaves the remaining widgets unmade; LayoutRoot tests the pointers and then does only the base
  // layout.
  if (ms_plwOptions == nullptr) return;
  ms_pmwStickLayout = NewLayoutRow("RORUMenu.StickLayout=Stick Layout",
                                   "RORUMenu.StickLayoutTooltip=Choose controller stick layout.",
                                   "prj_iGamepadStickLayout", menGetStickLayoutNames(), ms_plwOptions);
  ms_pmwButtonLayout = NewLayoutRow("RORUMenu.ButtonLayout=Button Layout",
                                    "RORUMenu.ButtonLayoutTooltip=Choose controller button layout.",
                                    "prj_iGamepadButtonLayout", menGetButtonLayoutNames(), ms_plwOptions);
  ms_pmwButtonPicture = NewButtonPicture(pwidPanel);
  // Given the same vertical offset as the button picture, because the two are laid over each
  // other.
  ms_pmwStickPicture = inpBuildStickLayoutPicture(prjGetPlayerProfile(), pwidPanel, _fPictureOffsetY);
  menFinishGamepadScreen(this);
}

// Does more than place widgets. It also notices changed layout variables, applies them to the
// profile and refreshes the pictures, so the rows need no change handlers of their own.
void CMSGamepadLayout::LayoutRoot(void) {
  if (ms_plwOptions == nullptr || ms_pmwStickPicture == nullptr || ms_pmwButtonPicture == nullptr) {
    CMenuScreen::LayoutRoot();
    return;
  }
  CPlayerProfile *ppp = prjGetPlayerProfile();
  // The stored value keeps this work to actual changes instead of repeating it on each layout.
  if (prj_iGamepadStickLayout != ms_iShownStickLayout) {
    inpApplyGamepadLayouts(ppp, prj_iGamepadStickLayout, prj_iGamepadButtonLayout);
    const CGamepadLayoutNames &gln = menGetStickLayoutNames();
    for (INDEX i = 0; i < gln.Count(); i++) {
      // Layer i of the stick picture belongs to entry i of the name table, so exactly the layers
      // whose value matches are visible. The picture and the table must keep the same order.
      ms_pmwStickPicture->SetLayerVisible(i, gln.gln_aiValues[i] == prj_iGamepadStickLayout);
    }
    ms_iShownStickLayout = prj_iGamepadStickLayout;
  }
  if (prj_iGamepadButtonLayout != ms_iShownButtonLayout) {
    // Has to come before the labels, which are read from the profile's bindings and would
    // otherwise show the previous layout.
    inpApplyGamepadLayouts(ppp, prj_iGamepadStickLayout, prj_iGamepadButtonLayout);
    if (ppp != nullptr && ppp->po_poOptions.po_pibBindings != nullptr) {
      menLayOutGamepadLabels(*ms_pmwButtonPicture, *ppp->po_poOptions.po_pibBindings);
    }
    // Stored even when there is no profile or no bindings, so the labels are next tried when the
    // button layout changes.
    ms_iShownButtonLayout = prj_iGamepadButtonLayout;
  }

  // The pictures keep the stick picture's aspect on the screen.
  const FLOAT fWidth = (FLOAT)std::max<SLONG>(ms_vClientSize.x, 1);
  // Width and height are held at 1 or more because both are used as divisors below.
  const FLOAT fHeight = (FLOAT)std::max<SLONG>(ms_vClientSize.y, 1);
  // A ratio of 0 means it is taken from the client size: 1920 x 1080 gives 1.333 * (1080 / 1920) =
  // 0.75.
  const FLOAT fAspect = gfx_fAspectRatio != 0.0f ? (640.0f / 480.0f) / gfx_fAspectRatio
                                                 : (640.0f / 480.0f) * (fHeight / fWidth);
  // The rows' height, in the 640 x 480 units.
  const FLOAT fScale = menGetScale((INDEX)fHeight) * 480.0f / fHeight;
  const FLOAT fRow = ms_plwOptions->wid_fListItemHeight, fGap = ms_plwOptions->wid_fListItemSpacing;
  const INDEX ctRows = ms_plwOptions->wid_cwidWidgets.Count();
  // The first row has no gap before it, the others do, and 10 units are added at the end. Two rows
  // of 20 with a gap of 5 at scale 1 give 20 + 25 + 10 = 55.
  const FLOAT fRows = fRow * fScale + (fGap * fScale + fRow * fScale) * (ctRows - 1) + 10.0f;
  const FLOAT fPanel = CWidget::GetLogicalBox(ms_plwOptions->GetParent()).Size().y;
  INDEX iPictureW = 0, iPictureH = 0;
  ms_pmwStickPicture->GetPictureSize(iPictureW, iPictureH);
  // A picture without a height counts as square, which avoids a division by zero.
  const FLOAT fRatio = iPictureH > 0 ? (FLOAT)iPictureW / (FLOAT)iPictureH : 1.0f;
  // Half the width that suits the height left below the rows. A panel of 300, rows of 60, an
  // aspect of 0.75 and a ratio of 2 give 240 * 0.375 * 2 = 180, so the picture spans 140 to 500
  // around the centre at 320.
  const FLOAT fHalf = (fPanel - fRows) * (fAspect / 2.0f) * fRatio;
  // Clamped to the 640 unit width, so a tall panel cannot push the pictures past the sides.
  const FLOAT fLeft = std::max(0.0f, 320.0f - fHalf), fRight = std::min(640.0f, 320.0f + fHalf);
  // Box numbers are units times 1000 plus 1000000: a left edge of 140 becomes 1140000.
  const Box2f boxPictures(fLeft * 1000.0f + 1000000.0f, fRows * 1000.0f + 1000000.0f, fRight * 1000.0f + 1000000.0f,
                          1000000.0f);
  // Both pictures must get the same box, or the stick arrows would slide off the pad beneath them.
  ms_pmwStickPicture->SetRelativeBox(boxPictures);
  ms_pmwButtonPicture->SetRelativeBox(boxPictures);

  // The button row shows the pad with its labels, the stick row the sticks.
  const CWidget *pwidFocused = GetFocusedWidget();
  if (pwidFocused == ms_pmwButtonLayout) {
    ms_pmwStickPicture->Hide();
    ms_pmwButtonPicture->Show();
    ms_pmwButtonPicture->SetLayerVisible(_iLabelLayer, TRUE);
  } else if (pwidFocused == ms_pmwStickLayout) {
    ms_pmwStickPicture->Show();
    ms_pmwButtonPicture->Show();
    ms_pmwButtonPicture->SetLayerVisible(_iLabelLayer, FALSE);
  } else if (!ms_pmwStickPicture->IsVisible() && !ms_pmwButtonPicture->IsLayerVisible(_iLabelLayer)) {
    // Focus is on neither layout row, so the last view is normally kept. Only when both the arrows
    // and the labels are hidden are the labels turned on, so the pad is not left bare.
    ms_pmwButtonPicture->SetLayerVisible(_iLabelLayer, TRUE);
  }

  // Runs before the list is placed, because the lines below start from the box it leaves and then
  // override its height.
  CMenuScreen::LayoutRoot();
  const Box2f boxList = ms_plwOptions->wid_boxRelative;
  // Keeps the horizontal extent and ends the list at fRows, the same edge at which the pictures
  // begin.
  ms_plwOptions->SetRelativeBox(Box2f(boxList.x0, 1010000.0f, boxList.x1, fRows * 1000.0f + 1000000.0f));
  // The base layout is already done, so the pixel box must be recomputed by hand from the new
  // relative box before the rows are laid out in it.
  ms_plwOptions->wid_boxAbsolute = CWidget::GetPixelBoxInParent(ms_plwOptions);
  // The rows follow the list's new box (its own layout would centre it again).
  ms_plwOptions->CWidget::Layout();
}

void CMSGamepadLayout::OnClosing(void) { menSaveGamepadOptionsOnClose(this); }
void CMSGamepadLayout::Aux1_OnClick(void) { menAskGamepadReset(); }
// If the reset changes a layout variable, the next LayoutRoot sees that it differs from the stored
// value and applies it to the profile and pictures.
void CMSGamepadLayout::ResetToDefaults_OnYes(void) { menResetLinkedCvars(this); }
