// The leaderboards screen's build, its requests and frame step, its entry
// rows and layout, and the details screen of one entry.
#include "Game/Menus/Screens/Extras/LeaderboardsScreen.h"
#include "Game/Menus/Screens/Extras/LeaderboardTexts.h"
#include "Game/Menus/Screens/Multiplayer/InfoRows.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Lists/VirtualListWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/Case/UpperCaseUTF8.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

namespace {

// The standard frame with its title, over the menu world's impostor.
constexpr INDEX _iLeaderboardsFrameKind = 17;
constexpr const char *_strInfoFont = "InfoFont";

// The size does more than set the text: it is also the height of an entry row and part of the
// message label's box. Without a palette 20 keeps them all usable.
FLOAT SmallFontSize(void) {
  const CMenuPalette *pmp = menGetMenuPalette();
  return pmp != nullptr ? pmp->mp_fFontSizeSmall : 20.0f;
}

// The columns of the header and of the rows: left and right edges as
// fractions of the width (coded).
struct SColumn {
  FLOAT c_fLeft;
  FLOAT c_fRight;
};
// The header and the rows take their edges from this one table through NewCell, so a change here
// moves a caption together with its column. Rank and player have a gap of 10 coded units between
// them; the other columns touch.
constexpr SColumn _acolColumns[4] = {
  {-1000000, -999900}, {-999890, -999400}, {-999400, -999200}, {-999200, -999000}};

CLabelWidget *NewCell(CWidget *pwidParent, INDEX iColumn, const char *strText, FLOAT fSize) {
  CLabelWidget *plw = new CLabelWidget;
  plw->SetRelativeBox(Box2f(_acolColumns[iColumn].c_fLeft, 1000000, _acolColumns[iColumn].c_fRight, 1000000));
  plw->SetFontTemplate(IDENT(_strInfoFont));
  plw->SetFontSize(fSize);
  plw->SetText(strText);
  plw->SetParent(pwidParent);
  return plw;
}

// The list calls a plain function, so the screen it passes is cast back to reach FillEntryRow.
BOOL FetchEntryRow(CMenuScreen *pms, CButtonWidget *pwidRow, INDEX iVirtualIndex) {
  CMSLeaderboards *pmsl = dynamic_cast<CMSLeaderboards *>(pms);
  return pmsl != nullptr ? pmsl->FillEntryRow(pwidRow, iVirtualIndex) : FALSE;
}

CGameEnvInterface *Platform(void) { return genvGetCurrent(); }

// The choice widgets' common look.
CMultichoiceWidget *NewChoice(CWidget *pwidPanel, const char *strIdentifier, const char *strInvalid,
                              const char *strTooltip) {
  CMultichoiceWidget *pmw = new CMultichoiceWidget;
  pmw->SetIdentifier(IDENT(strIdentifier));
  // The left and right edges are provisional: LayoutRoot replaces them once the texts can be
  // measured, and keeps the top and bottom given here.
  pmw->SetRelativeBox(Box2f(202000, 1005000, 198000, 1022000));
  pmw->SetAutoFocus(FALSE);
  pmw->wid_mtxtWidgetText.mtxt_idFontTemplate = IDENT(_strInfoFont);
  pmw->wid_fFontSize = SmallFontSize();
  // No caption: the choice's text takes the whole widget.
  pmw->SetSeparators(0.0f, 0.0f);
  pmw->wid_strInvalidItem = strInvalid;
  pmw->SetTooltip(strTooltip);
  pmw->SetParent(pwidPanel);
  return pmw;
}

}  // namespace

// ---- CMSLeaderboards

CMSLeaderboards::CMSLeaderboards() {
  ms_bRequiresOnline = TRUE;
  ms_astrLeaderboardNames.SetAllocationStep(16);
}

CMSLeaderboards::~CMSLeaderboards() {
  // A request may still be running when the screen goes; nobody would be left to read its result.
  if (CGameEnvInterface *pgei = Platform()) pgei->LeaderboardCancel();
}

void CMSLeaderboards::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // All pointers are cleared before anything is built. The other methods test them for null, so a
  // build that stops early leaves them harmless, and ShowSearching makes its progress row only
  // when its pointer is null; an old one would belong to a former widget tree.
  ms_pabhAuxHolder = nullptr;
  ms_pmwLeaderboard = nullptr;
  ms_pmwFilter = nullptr;
  ms_pwidPlayersList = nullptr;
  ms_pwidProgress = nullptr;
  ms_pwidListHeader = nullptr;
  ms_plwSearchMessage = nullptr;
  menBuildScreenFrame(this, "RORUMenu.Leaderboards=Leaderboards", nullptr, _iLeaderboardsFrameKind, FALSE, TRUE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  const CMenuPalette *pmp = menGetMenuPalette();
  const FLOAT fSmall = SmallFontSize();

  // 2. The boards, by the platform's names.
  ms_pmwLeaderboard = NewChoice(pwidPanel, "Leaderboard", "RORUJorrGlobals.Unknown=Unknown",
                                "RORUMenu.ChooseLeaderboard=Choose which leaderboard to view.");
  // The names and the items of the choice are filled in step, since RequestLeaderboard uses the
  // index of the chosen item to find the name. Both must keep the same order and length.
  ms_astrLeaderboardNames.Clear();
  if (CGameEnvInterface *pgei = Platform()) pgei->GetLeaderboardNames(ms_astrLeaderboardNames);
  for (INDEX i = 0; i < ms_astrLeaderboardNames.Count(); i++) {
    ms_pmwLeaderboard->AddItem(menLeaderboardDisplayName(ms_astrLeaderboardNames[i]), ms_astrLeaderboardNames[i]);
  }
  ms_pmwLeaderboard->SetSelectedItem(0, TRUE);
  if (pmp != nullptr) ms_pmwLeaderboard->SetColorScheme(pmp->mp_wcsLabels);

  // 3. The views.
  ms_pmwFilter =
    NewChoice(pwidPanel, "Filter", "Unknown", "RORUMenu.ChooseView=Choose how to view the leaderboard.");
  ms_pmwFilter->wid_bParenthesized = TRUE;
  // GetView returns the position of the chosen item, so the order of these three must match the
  // MEN_LEADERBOARD_VIEW constants.
  ms_pmwFilter->AddItem("RORUMenu.Friends=Friends", "0");
  ms_pmwFilter->AddItem("RORUMenu.MyScore=My Score", "1");
  ms_pmwFilter->AddItem("RORUMenu.Overall=Overall", "2");
  ms_pmwFilter->SetSelectedItem(0, TRUE);
  if (pmp != nullptr) ms_pmwFilter->SetColorScheme(pmp->mp_wcsLabels);

  // 4. The header.
  ms_pwidListHeader = new CHolderWidget;
  ms_pwidListHeader->SetFocusable(FALSE);
  ms_pwidListHeader->SetAutoFocus(FALSE);
  ms_pwidListHeader->SetRelativeBox(Box2f(202000, 1030000, 198000, 1050000));
  ms_pwidListHeader->SetParent(pwidPanel);
  const char *astrHeader[4] = {"RORUMenu.Rank=Rank", "RORUPlayerList.Player=Player", "RORUMenu.Score=Score",
                               "RORUMenu.Difficulty=Difficulty"};
  for (INDEX i = 0; i < 4; i++) {
    // The text is translated first and put in capitals afterwards; capitals on the untranslated
    // text would change the key in front of the "=".
    CLabelWidget *plw = NewCell(ms_pwidListHeader, i, strToUpperUTF8(strTranslate(astrHeader[i])), fSmall);
    // Score and difficulty, the columns 2 and 3, stand at the right, just as FillEntryRow aligns
    // their cells.
    plw->SetValueAlignment(i >= 2 ? GFU_TEXTALIGN_RIGHT : GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  }

  // 5. The entries.
  ms_pwidPlayersList = new CVirtualListWidget;
  ms_pwidPlayersList->SetRelativeBox(Box2f(202000, 1100000, 198000, 995000));
  ms_pwidPlayersList->wid_fItemHeight = fSmall;
  // Rows are made on demand through this function. How many there are is set later by IsBusy, from
  // what the platform reports.
  ms_pwidPlayersList->wid_pfFetchData = &FetchEntryRow;
  ms_pwidPlayersList->SetParent(pwidPanel);

  // 6. The message shown instead of entries.
  ms_plwSearchMessage = new CLabelWidget;
  // The label is as high as its font: with a size of 20 the top is 1000000 + 1000 * -25 = 975000,
  // which is 20 units above the bottom at 995000.
  ms_plwSearchMessage->SetRelativeBox(Box2f(205000, 1000000 + 1000 * (-5 - fSmall), 198000, 995000));
  ms_plwSearchMessage->SetFontTemplate(IDENT(_strInfoFont));
  ms_plwSearchMessage->SetFontSize(fSmall);
  ms_plwSearchMessage->SetText("");
  if (pmp != nullptr) ms_plwSearchMessage->SetColorScheme(pmp->mp_wcsListItems);
  ms_plwSearchMessage->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  ms_plwSearchMessage->Hide();
  ms_plwSearchMessage->SetParent(pwidPanel);

  // 7. Searching.
  ShowSearching(TRUE);

  // 8. The buttons.
  ms_pabhAuxHolder = menCreateAuxButtonHolder(ms_pwidRoot);
  CAuxButtonHolder *pabh = ms_pabhAuxHolder;
  pabh->SetButtonLabel(0, MC_BACK, "RORUMenu.Back=Back", ABAA_BACK);
  const IDENT idPad(MEN_INPUT_MODE_GAMEPAD), idKeyboard(MEN_INPUT_MODE_KEYBOARD), idMouse(MEN_INPUT_MODE_MOUSE);
  CMenuResourceSet &mrs = menGetResourceSet();
  const char *strBoard = "RORUMenu.Leaderboard=Leaderboard";
  // The command depends on the input mode: on the pad this button is MC_F1, with keyboard or mouse
  // MC_F2. MC_F2 on the pad belongs to the filter button below, so the two sets must be changed
  // together.
  pabh->SetButton(1, MC_F1, idPad, strBoard, mrs.GetImageMatrix(MTS_PAD_BUTTON_X_FRAME), "");
  pabh->SetButton(1, MC_F2, idKeyboard, strBoard, nullptr, "RORUKbdMInput.F2=F2");
  pabh->SetButton(1, MC_F2, idMouse, strBoard, nullptr, "RORUKbdMInput.F2=F2");
  pabh->SetAutoAction(1, ABAA_NONE);
  const char *strFilter = "RORUMenu.Filter=Filter";
  pabh->SetButton(2, MC_F2, idPad, strFilter, mrs.GetImageMatrix(MTS_PAD_BUTTON_Y_FRAME), "");
  pabh->SetButton(2, MC_F3, idKeyboard, strFilter, nullptr, "RORUKbdMInput.F3=F3");
  pabh->SetButton(2, MC_F3, idMouse, strFilter, nullptr, "RORUKbdMInput.F3=F3");
  pabh->SetAutoAction(2, ABAA_NONE);
  pabh->SetButtonLabel(3, MC_OK, "RORUMenu.Details=Details", ABAA_NONE);
  // There is nothing to show details of yet; FillEntryRow enables the button with the first entry
  // it fills.
  pabh->EnableButton(3, FALSE);
  pabh->SetPrimaryButton(0);

  // The first view of the first board.
  RequestLeaderboard();
}

// Before the filter exists the friends view is assumed, which is also the first item of the
// filter.
INDEX CMSLeaderboards::GetView(void) const {
  return ms_pmwFilter != nullptr ? ms_pmwFilter->GetCurrentChoice() : MEN_LEADERBOARD_VIEW_FRIENDS;
}

void CMSLeaderboards::RequestLeaderboard(void) {
  // Both choices are needed, as the board comes from one and the view from the other.
  if (ms_pmwLeaderboard == nullptr || ms_pmwFilter == nullptr) return;
  if (ms_pabhAuxHolder != nullptr) ms_pabhAuxHolder->EnableButton(3, FALSE);
  if (ms_pwidPlayersList != nullptr) {
    // The old count would keep rows of the former board in the list until the platform answers.
    ms_pwidPlayersList->wid_iVirtualItemCount = 0;
    // The new entries choose their own first selection.
    ms_pwidPlayersList->wid_iSelectedVirtualIndex = -1;
  }
  // A message of the last request says nothing of this one.
  if (ms_plwSearchMessage != nullptr) ms_plwSearchMessage->Hide();
  CGameEnvInterface *pgei = Platform();
  const INDEX iBoard = ms_pmwLeaderboard->GetCurrentChoice();
  // The index is checked against the names, because the choice may have no valid item when the
  // platform gave no boards. The list has been emptied by then, and no request is made.
  if (pgei != nullptr && ms_astrLeaderboardNames.Count() > 0 && iBoard >= 0 &&
      iBoard < ms_astrLeaderboardNames.Count()) {
    const INDEX iView = GetView();
    // The two flags encode the view: friends gives TRUE and TRUE, my score FALSE and TRUE, overall
    // FALSE and FALSE.
    pgei->LeaderboardRequest(ms_astrLeaderboardNames[iBoard], iView == MEN_LEADERBOARD_VIEW_FRIENDS,
                             iView != MEN_LEADERBOARD_VIEW_OVERALL);
  }
  // IsBusy acts only when the own row changes. If the user stood in row 4 of the old board and
  // stands in row 4 of the new one, the new row would not be selected without this reset.
  ms_iLastOwnEntry = -1;
}

// Besides answering the question it brings the list up to date with the platform's request. The
// answer is the base class's alone: a running leaderboard request does not make the screen busy,
// only the progress row shows it.
BOOL CMSLeaderboards::IsBusy(void) {
  const BOOL bBusy = CMenuScreen::IsBusy();
  CGameEnvInterface *pgei = Platform();
  if (ms_pwidPlayersList == nullptr || pgei == nullptr) return bBusy;
  CVirtualListWidget *pvl = ms_pwidPlayersList;
  // Nothing is asked of the platform without boards.
  const BOOL bRequested = ms_astrLeaderboardNames.Count() > 0;
  const INDEX ctEntries = bRequested ? pgei->LeaderboardGetRowCount() : 0;
  // A count of -1 is no number of rows, so the list keeps the count it has.
  if (ctEntries != -1) pvl->wid_iVirtualItemCount = ctEntries;
  const INDEX iOwn = bRequested ? pgei->LeaderboardGetOwnRow() : -1;
  const INDEX iView = GetView();
  // This overrules the count just set: without an own row the view of the user's score shows no
  // entries, whatever the platform delivered, and ShowSearching gives the message for it.
  if (iView == MEN_LEADERBOARD_VIEW_MY_SCORE && iOwn == -1) {
    ms_iLastOwnEntry = -1;
    pvl->wid_iSelectedVirtualIndex = -1;
    pvl->wid_iVirtualItemCount = 0;
  } else if (iOwn != ms_iLastOwnEntry) {
    // The row is remembered so that the selection is set once per change. Setting it on each call
    // would pull the user back to the own row after every move.
    ms_iLastOwnEntry = iOwn;
    // In the overall view the own row does not take over the selection.
    if (iOwn >= 0 && (iView == MEN_LEADERBOARD_VIEW_MY_SCORE || iView == MEN_LEADERBOARD_VIEW_FRIENDS)) {
      pvl->wid_iSelectedVirtualIndex = iOwn;
      pvl->wid_bShowSelectedItem = TRUE;
    }
  }
  // This comes last because the choice of message reads ms_iLastOwnEntry and the item count, both
  // updated above.
  ShowSearching(bRequested && pgei->LeaderboardIsBusy());
  return bBusy;
}

void CMSLeaderboards::ShowSearching(BOOL bSearching) {
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (pwidPanel == nullptr) return;
  const CMenuPalette *pmp = menGetMenuPalette();
  // The progress row is made at the first call after a build and only shown or hidden from then
  // on.
  if (ms_pwidProgress == nullptr) {
    ms_pwidProgress = new CHolderWidget;
    ms_pwidProgress->SetRelativeBox(Box2f(202000, 970000, 198000, 990000));
    ms_pwidProgress->SetParent(pwidPanel);
    CInfiniteProgressBarWidget *pipb = new CInfiniteProgressBarWidget;
    pipb->SetRelativeBox(Box2f(0, 0, 1030000, 1000000));
    if (pmp != nullptr) pipb->SetColorScheme(pmp->mp_wcsListItems);
    pipb->SetParent(ms_pwidProgress);
    CLabelWidget *plw = new CLabelWidget;
    plw->SetRelativeBox(Box2f(1030000, 0, 1000000, 1000000));
    plw->SetFontTemplate(IDENT(_strInfoFont));
    plw->SetFontSize(pmp != nullptr ? pmp->mp_fOrvantaMessageFontSize : 15.0f);
    plw->SetText("RORUMenu.Searching=Searching...");
    if (pmp != nullptr) plw->SetColorScheme(pmp->mp_wcsListItems);
    plw->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
    plw->SetParent(ms_pwidProgress);
  }
  if (bSearching) {
    ms_pwidProgress->Show();
    if (ms_plwSearchMessage != nullptr) ms_plwSearchMessage->Hide();
  } else {
    ms_pwidProgress->Hide();
    CGameEnvInterface *pgei = Platform();
    const INDEX iView = GetView();
    const char *strMessage = nullptr;
    // Failure is tested first: a failed request may leave the list empty too, and the user would
    // be told that nobody has posted. An empty overall view has no message of its own.
    if (pgei != nullptr && pgei->LeaderboardHasFailed()) {
      strMessage = "RORUMenu.UnableToRetrieveLeaderboard=Unable to retrieve leaderboard!";
    } else if (iView == MEN_LEADERBOARD_VIEW_MY_SCORE && ms_iLastOwnEntry == -1) {
      strMessage = "RORUMenu.YouHaventPostedToThisLeaderboard=You haven't posted to this leaderboard yet!";
    } else if (iView == MEN_LEADERBOARD_VIEW_FRIENDS && ms_pwidPlayersList != nullptr &&
               ms_pwidPlayersList->GetItemCount() == 0) {
      strMessage = "RORUMenu.NoFriendsHavePostedToThisLeaderboard=No friends have posted to this leaderboard yet!";
    }
    // A message that no longer holds (the entries came) goes: it would
    // contradict the list.
    if (ms_plwSearchMessage != nullptr) {
      if (strMessage != nullptr) {
        ms_plwSearchMessage->SetText(strMessage);
        ms_plwSearchMessage->Show();
      } else {
        ms_plwSearchMessage->Hide();
      }
    }
  }
  if (ms_pwidPlayersList != nullptr) {
    // While searching, the list ends at 1000000 - 30000 = 970000, exactly where the progress row
    // begins. Otherwise it ends at 990000 and takes over that row's space.
    ms_pwidPlayersList->SetRelativeBox(
      Box2f(202000, 1050000, 198000, 1000000.0f + 1000.0f * (bSearching ? -30.0f : -10.0f)));
  }
}

// Builds the four cells of one row from the platform's record. It returns TRUE, with the row
// untouched, while there is no record or no row, and FALSE once the row is filled.
BOOL CMSLeaderboards::FillEntryRow(CButtonWidget *pwidRow, INDEX iEntry) {
  CGameEnvInterface *pgei = Platform();
  const CStringMap *psm = pgei != nullptr ? pgei->LeaderboardGetRow(iEntry) : nullptr;
  if (psm == nullptr || pwidRow == nullptr) return TRUE;
  const FLOAT fSmall = SmallFontSize();
  const SLeaderboardCells lc = menLeaderboardCells(*psm);
  NewCell(pwidRow, 0, lc.lc_strRank, fSmall)->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  CLabelWidget *plwPlayer = NewCell(pwidRow, 1, lc.lc_strPlayer, fSmall);
  plwPlayer->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  // A long name is cut at the edge of its column, so that it cannot run into the score.
  plwPlayer->wid_tfmFitMode = TFM_TEXT_CLIP;
  NewCell(pwidRow, 2, lc.lc_strScore, fSmall)->SetValueAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_MIDDLE);
  NewCell(pwidRow, 3, lc.lc_strDifficulty, fSmall)->SetValueAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_MIDDLE);
  CLeaderboardMenuData *plmd = new CLeaderboardMenuData;
  // The row keeps its own copy of the record, independent of the platform's.
  plmd->lmd_smEntry = *psm;
  pwidRow->SetCustomData(plmd);
  // The first row to be filled becomes the selection when none is set, which is the state
  // RequestLeaderboard leaves. If IsBusy has already chosen the own row, the index is 0 or more
  // and stays.
  if (ms_pwidPlayersList != nullptr && ms_pwidPlayersList->wid_iSelectedVirtualIndex < 0) {
    ms_pwidPlayersList->wid_iSelectedVirtualIndex = iEntry;
    MarkWidgetInGroup(pwidRow, IDENT(MEN_DEFAULT_WIDGET_GROUP));
  }
  if (ms_pabhAuxHolder != nullptr) ms_pabhAuxHolder->EnableButton(3, TRUE);
  return FALSE;
}

// OK opens the details of the selected entry and goes no further. It counts as handled even when
// Aux3_OnClick finds no entry to open.
BOOL CMSLeaderboards::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  if (iCommand == MC_OK) {
    Aux3_OnClick();
    return TRUE;
  }
  return CMenuScreen::DispatchEvent(iCommand, ulFlag);
}

void CMSLeaderboards::Aux1_OnClick(void) {
  if (ms_pmwLeaderboard != nullptr) ms_pmwLeaderboard->OpenPopup();
}

void CMSLeaderboards::Aux2_OnClick(void) {
  if (ms_pmwFilter != nullptr) ms_pmwFilter->OpenPopup();
}

void CMSLeaderboards::Aux3_OnClick(void) {
  CGameEnvInterface *pgei = Platform();
  if (ms_pwidPlayersList == nullptr || pgei == nullptr) return;
  const INDEX iSelected = ms_pwidPlayersList->wid_iSelectedVirtualIndex;
  if (iSelected < 0) return;
  // The record is asked of the platform by its index, so this works also when the selected row has
  // no widget at the moment. It may be null, and then nothing opens.
  const CStringMap *psm = pgei->LeaderboardGetRow(iSelected);
  if (psm == nullptr) return;
  // A copy: the pushed screen does not hold the platform's record.
  const CStringMap smEntry = *psm;
  menOpenLeaderboardDetails(smEntry);
}

// The base class lays out the whole tree first. The two choices and the header are then fitted to
// measured sizes, which is why each gets its pixel box computed and its own layout run again here.
void CMSLeaderboards::LayoutRoot(void) {
  CMenuScreen::LayoutRoot();
  if (ms_pmwLeaderboard == nullptr || ms_pmwFilter == nullptr) return;
  CWidget *pwidPanel = ms_pmwLeaderboard->GetParent();
  const FLOAT fScale = ms_fScale;
  // A width of 0 counts as 640 and keeps the division below valid. At 1280 pixels one pixel is 0.5
  // units.
  const FLOAT fClientWidth = (FLOAT)(ms_vClientSize.x > 0 ? ms_vClientSize.x : 640);
  // Pixels to logical units of the 640-unit width.
  const FLOAT fUnits = 640.0f / fClientWidth;
  const FLOAT fPanelWidth = pwidPanel != nullptr ? CWidget::GetLogicalBox(pwidPanel).x1 -
                                                     CWidget::GetLogicalBox(pwidPanel).x0
                                                 : 640.0f;
  auto Width = [&](CMultichoiceWidget *pmw) {
    // The text is measured in pixels and gets the margin on both sides: 200 pixels with a margin
    // of 10 make 220, or 110 units at a client width of 1280.
    const FLOAT fText = menMeasureText(pmw->GetValueText(), pmw->wid_fFontSize, _strInfoFont, fScale).x;
    const FLOAT fMargin = std::round(pmw->wid_fDropdownTextMargin * fScale);
    return (fText + 2.0f * fMargin) * fUnits;
  };
  const FLOAT fBoard = Width(ms_pmwLeaderboard), fFilter = Width(ms_pmwFilter);
  // The pair is centred in the panel: with a panel of 600, a board of 200 and a filter of 100
  // units the left edge is 150, the board ends at 350 and the filter at 450. A panel width that is
  // not finite is replaced by 640, as it would otherwise spoil both boxes.
  const FLOAT fLeft = ((std::isfinite(fPanelWidth) ? fPanelWidth : 640.0f) - fBoard - fFilter) * 0.5f;
  auto Place = [](CMultichoiceWidget *pmw, FLOAT fFrom, FLOAT fTo) {
    Box2f box = pmw->wid_boxRelative;
    // The edges are coded as 1000000 plus 1000 per unit, so 150 becomes 1150000. The top and
    // bottom stay as NewChoice set them.
    box.x0 = 1000000.0f + 1000.0f * fFrom;
    box.x1 = 1000000.0f + 1000.0f * fTo;
    pmw->SetRelativeBox(box);
    pmw->wid_boxAbsolute = CWidget::GetPixelBoxInParent(pmw);
    pmw->Layout();
  };
  Place(ms_pmwLeaderboard, fLeft, fLeft + fBoard);
  Place(ms_pmwFilter, fLeft + fBoard, fLeft + fBoard + fFilter);
  if (ms_pwidListHeader != nullptr && ms_pwidPlayersList != nullptr) {
    const FLOAT fBar = ms_pwidPlayersList->GetScrollColumnWidth();
    Box2f box = ms_pwidListHeader->wid_boxRelative;
    // The header gives up the width of the list's scroll column, so its captions stay above the
    // cells of the rows. A column of 20 moves the edge from 198000 to 196000.
    box.x1 = 198000.0f - 100.0f * fBar;
    ms_pwidListHeader->SetRelativeBox(box);
    ms_pwidListHeader->wid_boxAbsolute = CWidget::GetPixelBoxInParent(ms_pwidListHeader);
    ms_pwidListHeader->Layout();
  }
}

// ---- CMSLeaderboardPlayerDetails

void CMSLeaderboardPlayerDetails::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // A null list tells ShowEntry that the build did not get as far as making one.
  ms_plwList = nullptr;
  menBuildScreenFrame(this, "RORUMenu.LeaderboardPlayerDetails=Leaderboard Player Details", nullptr,
                      _iLeaderboardsFrameKind, FALSE, TRUE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  ms_plwList = new CListWidget;
  ms_plwList->SetRelativeBox(Box2f(204000, 1020000, 196000, 980000));
  ms_plwList->wid_bAlignment = TRUE;
  ms_plwList->SetAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE);
  ms_plwList->SetItemHeight(SmallFontSize());
  ms_plwList->SetParent(pwidPanel);
  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->SetParent(pwidPanel);
  psb->SetScrolledWidget(ms_plwList);

  CAuxButtonHolder *pabh = menCreateAuxButtonHolder(ms_pwidRoot);
  pabh->SetButtonLabel(0, MC_BACK, "RORUMenu.Back=Back", ABAA_BACK);
  CString strCard;
  if (CGameEnvInterface *pgei = Platform()) pgei->GetPlatformText(strCard, "PlayerCard");
  // The card button appears only when the platform has a text for it; its click is answered by
  // Aux3_OnClick.
  if (!strCard.IsEmpty()) pabh->SetButtonLabel(3, MC_F2, strCard, ABAA_NONE);
  pabh->SetPrimaryButton(0);
}

void CMSLeaderboardPlayerDetails::ShowEntry(const CStringMap &smEntry) {
  // The ID is kept before the list is tested, because Aux3_OnClick needs it even when no rows can
  // be shown.
  ms_strPlayerID = smEntry.GetValueOf("PlayerID");
  if (ms_plwList == nullptr) return;
  CStaticStackArray<SLeaderboardDetail> ald;
  menLeaderboardDetails(smEntry, ald);
  // The rows appear in the order in which menLeaderboardDetails delivers them.
  for (INDEX i = 0; i < ald.Count(); i++) {
    CLabelWidget *plw = menAddInfoRow(ms_plwList, ald[i].ld_strCaption, ald[i].ld_strValue, IDENT(_strInfoFont));
    if (plw != nullptr) plw->SetFontSize(SmallFontSize());
  }
}

void CMSLeaderboardPlayerDetails::Aux3_OnClick(void) {
  if (CGameEnvInterface *pgei = Platform()) pgei->ShowPlayerCard(ms_strPlayerID);
}

// The entry is handed over after the push, as the screen gets no parameters. ShowEntry adds its
// rows to the list made by BuildWidgets, so it can only follow the build.
void menOpenLeaderboardDetails(const CStringMap &smEntry) {
  CMenuScreen *pms = menPushScreen(MEN_LEADERBOARD_DETAILS_CLASS, nullptr);
  CMSLeaderboardPlayerDetails *pmsd = dynamic_cast<CMSLeaderboardPlayerDetails *>(pms);
  if (CODEGUARD_CHECK(pmsd == nullptr)) return;
  pmsd->ShowEntry(smEntry);
}

// ---- reflection

CDataType *CLeaderboardMenuData::mdGetDataType(void) const { return mdTypeOf<CLeaderboardMenuData>(); }
CDataType *CMSLeaderboards::mdGetDataType(void) const { return mdTypeOf<CMSLeaderboards>(); }
CDataType *CMSLeaderboardPlayerDetails::mdGetDataType(void) const {
  return mdTypeOf<CMSLeaderboardPlayerDetails>();
}

namespace {
// The numbers are positions in the record array below: 0 to 4 belong to the leaderboards, 5 to the
// details screen. Both classes have an Aux3_OnClick, and only the number tells them apart here, so
// a new method record means renumbering the links and the MD_METHOD entries together.
constexpr SDeclTypeLink _adtlLeaderboards[] = {mdByIndex(0), mdByIndex(1), mdByIndex(2), mdByIndex(3),
                                               mdByIndex(4)};
constexpr SDeclTypeLink _adtlPlayerDetails[] = {mdByIndex(5)};
constexpr SDeclRecord _adrLeaderboards[] = {
  MD_METHOD(0, CMSLeaderboards, Leaderboard_OnChange, "void"),
  MD_METHOD(1, CMSLeaderboards, Filter_OnChange, "void"),
  MD_METHOD(2, CMSLeaderboards, Aux1_OnClick, "void"),
  MD_METHOD(3, CMSLeaderboards, Aux2_OnClick, "void"),
  MD_METHOD(4, CMSLeaderboards, Aux3_OnClick, "void"),
  MD_METHOD(5, CMSLeaderboardPlayerDetails, Aux3_OnClick, "void"),
  mdStruct<CLeaderboardMenuData>("CLeaderboardMenuData").Base("CWidgetCustomData"),
  mdStruct<CMSLeaderboards>("CMSLeaderboards").Base("CMenuScreen").Methods(_adtlLeaderboards),
  mdStruct<CMSLeaderboardPlayerDetails>(MEN_LEADERBOARD_DETAILS_CLASS).Base("CMenuScreen").Methods(_adtlPlayerDetails),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Extras/LeaderboardsScreen", _adrLeaderboards);
