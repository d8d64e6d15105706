// The join-game screen: its build, the search under the session filters,
// the rows of the found sessions, the join and the Refresh button's layout.
#include "Game/Menus/Screens/Multiplayer/Join/JoinGameScreen.h"
#include "Game/Menus/Screens/Multiplayer/Join/SessionRows.h"
#include "Game/Menus/Screens/JoinListedSession.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/MenuConstants.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Project/GameConstants.h"
#include "Network/Discovery/EnumeratedSession.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr INDEX _iJoinGameFrameKind = 17;
constexpr const char *_strJoinInfoFont = "InfoFont";
constexpr const char *_strRefreshCaption = "RORUMenu.Refresh=Refresh";

// Gives a usable reference even when no palette is set, by falling back on a default-constructed
// static one made on the first call. Callers therefore need no null test.
const CMenuPalette &JoinPalette(void) {
  static const CMenuPalette mpDefault;
  const CMenuPalette *pmp = menGetMenuPalette();
  return pmp != nullptr ? *pmp : mpDefault;
}

// A part of the Refresh button: its key hint or its caption.
CButtonWidget *NewRefreshPart(CButtonWidget *pbwRefresh, const char *strText, const Box2f &box) {
  CButtonWidget *pbw = new CButtonWidget;
  pbw->SetParent(pbwRefresh);
  pbw->SetFontSize(JoinPalette().mp_fFontSizeLarge);
  pbw->SetText(strText);
  pbw->SetRelativeBox(box);
  // The parts take no focus of their own, so the hint and the caption act as one button together
  // with their parent.
  pbw->SetFocusable(FALSE);
  pbw->SetAutoFocus(FALSE);
  return pbw;
}

// The session's join data on the row; null, with the code guard, for a row
// of anything else.
const CJoinGameMenuData *RowJoinData(const CWidget *pwidRow) {
  const CWidgetCustomData *pwcd = pwidRow != nullptr ? pwidRow->GetCustomData() : nullptr;
  // A null row and a row without custom data both leave pwcd null, and that is tested before the
  // type query dereferences it. The type test is also what makes the static_cast below valid.
  if (CODEGUARD_CHECK(pwcd == nullptr || !mdIsDerivedFrom(pwcd->mdGetDataType(), mdTypeOf<CJoinGameMenuData>()))) {
    return nullptr;
  }
  return static_cast<const CJoinGameMenuData *>(pwcd);
}

}  // namespace

void CMSJoinGame::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  ms_pwidServerList = nullptr;
  // ShowSearching makes the progress holder only while this pointer is null. A pointer kept from
  // an earlier build would stop the new tree from getting one.
  ms_pwidProgress = nullptr;
  ms_pabhAuxButtonHolder = nullptr;
  ms_pwidListHeader = nullptr;
  ms_plwSearchMessage = nullptr;
  ms_pbwRefresh = ms_pbwRefreshShortcut = ms_pbwRefreshText = nullptr;
  menBuildScreenFrame(this, "RORUMenu.JoinGame=Join Game", nullptr, _iJoinGameFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  const CMenuPalette &mp = JoinPalette();
  const FLOAT fSmall = mp.mp_fFontSizeSmall;

  ms_pwidServerList = new CListWidget;
  ms_pwidServerList->SetParent(pwidPanel);
  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->SetParent(pwidPanel);
  psb->SetScrolledWidget(ms_pwidServerList);

  const CString astrHeader[SRC_COUNT] = {"RORUMenu.Server=Server", "RORUMenu.Level=Level",
                                         "RORUMenu.Difficulty=Difficulty", "RORUMenu.Customized=Customized",
                                         "RORUMenu.Players=Players"};
  // The header is made by the same function as the session rows, so it shares their columns, but
  // its parent is the panel and not the list. ClearList therefore leaves it alone. With the
  // symbolic ping display, blanks replace the Ping title.
  ms_pwidListHeader =
    menAddSessionRow(pwidPanel, astrHeader, 0, prj_bSymbolicPingDisplay ? "      " : "RORUPlayerList.Ping=Ping");
  // Without this the header could take the focus as though it were a session.
  ms_pwidListHeader->SetFocusable(FALSE);
  ms_pwidListHeader->SetAutoFocus(FALSE);

  ms_plwSearchMessage = new CLabelWidget;
  ms_plwSearchMessage->SetParent(pwidPanel);
  // The height follows the font. At a small font size of 18 the upper edge is 1000000 + 1000 * -23
  // = 977000 and the lower edge is 995000, a difference of 18 times 1000.
  ms_plwSearchMessage->SetRelativeBox(Box2f(205000, 1000000 + 1000 * (-5 - fSmall), 198000, 995000));
  ms_plwSearchMessage->SetFontTemplate(IDENT(_strJoinInfoFont));
  ms_plwSearchMessage->SetFontSize(fSmall);
  ms_plwSearchMessage->SetText("RORUMenu.NoGamesFound=No games found.");
  ms_plwSearchMessage->SetColorScheme(mp.mp_wcsListItems);
  ms_plwSearchMessage->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  // Hidden until a search has ended without rows; ShowSearching decides that.
  ms_plwSearchMessage->Hide();

  ms_pbwRefresh = new CButtonWidget;
  ms_pbwRefresh->SetParent(ms_pwidRoot);
  ms_pbwRefresh->SetIdentifier(IDENT("Refresh"));
  ms_pbwRefresh->SetAutoFocus(FALSE);
  ms_pbwRefresh->SetRelativeBox(Box2f(200000, 192700, 200000, 194700));
  ms_pbwRefresh->SetColorScheme(mp.mp_wcsListItems);
  // The two boxes meet at a provisional split. LayoutRoot replaces it once it can measure the
  // caption.
  ms_pbwRefreshShortcut = NewRefreshPart(ms_pbwRefresh, "RORUKbdMInput.F5=F5", Box2f(0, 0, -999500, 1000000));
  ms_pbwRefreshShortcut->SetImage(mp.mp_pimWidgetBorder.Get());
  ms_pbwRefreshText = NewRefreshPart(ms_pbwRefresh, _strRefreshCaption, Box2f(-999500, 0, 1000000, 1000000));

  ms_pabhAuxButtonHolder = menCreateAuxButtonHolder(ms_pwidRoot);
  CAuxButtonHolder *pabh = ms_pabhAuxButtonHolder;
  pabh->SetButtonLabel(0, MC_BACK, "RORUMenu.Back=Back", ABAA_BACK);
  const IDENT idPad(MEN_INPUT_MODE_GAMEPAD), idKeyboard(MEN_INPUT_MODE_KEYBOARD), idMouse(MEN_INPUT_MODE_MOUSE);
  CMenuResourceSet &mrs = menGetResourceSet();
  const char *strFilter = "RORUMenu.FilterSessions=Filter Sessions";
  // One button holds an entry for each input mode. The gamepad entry has an image and no key text,
  // the other two have the text F2 and no image, and the command differs as well: MC_F1 on the
  // pad, MC_F2 otherwise.
  pabh->SetButton(1, MC_F1, idPad, strFilter, mrs.GetImageMatrix(MTS_PAD_BUTTON_X_FRAME), "");
  pabh->SetButton(1, MC_F2, idKeyboard, strFilter, nullptr, "RORUKbdMInput.F2=F2");
  pabh->SetButton(1, MC_F2, idMouse, strFilter, nullptr, "RORUKbdMInput.F2=F2");
  pabh->SetAutoAction(1, ABAA_NONE);
  CString strCard;
  // Without a game environment the text stays empty, and UpdateAuxButtons then hides the button.
  if (CGameEnvInterface *pgei = genvGetCurrent()) pgei->GetPlatformText(strCard, "PlayerCard");
  pabh->SetButton(2, MC_F2, idPad, strCard, mrs.GetImageMatrix(MTS_PAD_BUTTON_Y_FRAME), "");
  pabh->SetButton(2, MC_F3, idKeyboard, strCard, nullptr, "RORUKbdMInput.F3=F3");
  pabh->SetButton(2, MC_F3, idMouse, strCard, nullptr, "RORUKbdMInput.F3=F3");
  pabh->SetAutoAction(2, ABAA_NONE);
  pabh->SetButtonLabel(3, MC_OK, "RORUMenu.Join=Join", ABAA_SELECT);
  // A new screen has no session marked, so Join starts disabled; from then on UpdateAuxButtons
  // sets it from the marked row.
  pabh->EnableButton(3, FALSE);
  pabh->SetPrimaryButton(0);
  UpdateAuxButtons();

  // Besides showing the progress bar, this call gives the list and its header their boxes, which
  // they have not received so far. It therefore has to come after both are made.
  ShowSearching(TRUE);
}

void CMSJoinGame::OnActivate(void) {
  // Normalising comes first, so the comparison below and the values remembered from it are the
  // ones the search will use.
  menNormalizeSessionPlayerFilters();
  const BOOL bSame = ms_strServerFilterLevel == men_strServerFilterLevel &&
                     ms_iServerFilterDifficulty == (INDEX)men_gdServerFilterDifficulty &&
                     ms_iServerFilterCustomDifficulty == men_iServerFilterCustomDifficulty &&
                     ms_ctServerFilterPlayersMin == men_ctServerFilterPlayersMin &&
                     ms_ctServerFilterPlayersMax == men_ctServerFilterPlayersMax;
  // With unchanged filters and rows already present, the list is kept, for example on coming back
  // from the filter screen without a change. An empty list is searched again even under the same
  // filters.
  if (bSame && ms_pwidServerList != nullptr && ms_pwidServerList->wid_cwidWidgets.Count() > 0) return;
  ms_strServerFilterLevel = men_strServerFilterLevel;
  ms_iServerFilterDifficulty = (INDEX)men_gdServerFilterDifficulty;
  ms_iServerFilterCustomDifficulty = men_iServerFilterCustomDifficulty;
  ms_ctServerFilterPlayersMin = men_ctServerFilterPlayersMin;
  ms_ctServerFilterPlayersMax = men_ctServerFilterPlayersMax;
  ClearList();
  StartSearch();
}

void CMSJoinGame::OnDeactivate(void) {
  // Stopping here also clears the way for the next OnActivate, because StartSearch does nothing
  // while an enumeration is running.
  if (CGameEnvInterface *pgei = genvGetCurrent()) pgei->StopSessionEnumeration();
}

BOOL CMSJoinGame::OnKeyDown(ULONG ulKey, ULONG ulFlags) {
  // The key refreshes only when no flag is set; with any flag it goes to the base class like other
  // keys.
  if (ulKey == MEN_KEY_REFRESH && ulFlags == 0) {
    Refresh();
    return TRUE;
  }
  return CMenuScreen::OnKeyDown(ulKey, ulFlags);
}

void CMSJoinGame::Refresh(void) {
  ClearList();
  // The running enumeration has to be stopped before StartSearch, which would otherwise return at
  // once and leave the cleared list to the old search.
  if (CGameEnvInterface *pgei = genvGetCurrent()) pgei->StopSessionEnumeration();
  StartSearch();
}

void CMSJoinGame::StartSearch(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei == nullptr || pgei->IsEnumerating()) return;
  CStringMap smQuery;
  // The query is built at the moment the search starts, so a filter changed later takes effect
  // only with a new search.
  menBuildCoopSessionQuery(smQuery);
  pgei->StartSessionEnumeration(smQuery);
}

void CMSJoinGame::ClearList(void) {
  // The loop below takes each row off the list before deleting it, so the list does not hold a
  // widget that is being destroyed, and the count falls on every pass.
  if (ms_pwidServerList == nullptr) return;
  while (ms_pwidServerList->wid_cwidWidgets.Count() > 0) delete ms_pwidServerList->wid_cwidWidgets.Pop();
}

CWidget *CMSJoinGame::GetMarkedRow(void) const {
  CWidget *pwidMarked = GetMarkedWidget(IDENT(MEN_DEFAULT_WIDGET_GROUP));
  if (pwidMarked == nullptr || ms_pwidServerList == nullptr) return nullptr;
  // The mark may be on a widget that is no session, such as a button. Only a direct child of the
  // list counts, so Join and the player card act on session rows alone.
  return pwidMarked->GetParent() == ms_pwidServerList ? pwidMarked : nullptr;
}

void CMSJoinGame::AddSessionRow(CEnumeratedSession *pes) {
  // Ownership is taken before the first test, so the session is freed on every way out, including
  // when it is filtered out or there is no list. Whatever the row needs has to be taken from it
  // before the function ends.
  const std::unique_ptr<CEnumeratedSession> pesTaken(pes);
  if (pes == nullptr || ms_pwidServerList == nullptr) return;
  const SSessionRowTexts srt = menGetSessionRowTexts(*pes);
  // The player count is tested before the row is made, so a rejected session leaves nothing to
  // undo.
  if (!menIsSessionPlayerCountListed(srt.srt_ctPlayers)) return;
  CButtonWidget *pbw = menAddSessionRow(ms_pwidServerList, srt.srt_astrCells, srt.srt_iPing, nullptr);
  // The row has to be markable for GetMarkedRow to find it. The flag is added to the states
  // already set, not put in their place.
  pbw->wid_wsStates |= WS_MARKABLE;
  pbw->SetIdentifier(IDENT("JoinServer"));
  pbw->SetTooltip("RORUMenu.GameServerTooltip=Select match to join.");
  // This object ties the row to its session: RowJoinData checks its type and hands it back when
  // the session is joined or the host's card is shown.
  CJoinGameMenuData *pjgmd = new CJoinGameMenuData;
  pjgmd->jgmd_naAddress = pes->es_naAddress;
  pjgmd->jgmd_smProperties = pes->es_smProperties;
  pbw->SetCustomData(pjgmd);
}

// This query is also the screen's polling step: each call collects the sessions found so far,
// updates the search display, marks a first row and refreshes the buttons. The returned value is
// the base class's alone, so a running search does not make the screen busy.
BOOL CMSJoinGame::IsBusy(void) {
  const BOOL bBusy = CMenuScreen::IsBusy();
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei != nullptr && pgei->IsEnumerating()) {
    // Sessions are handed over one at a time until null, so everything ready by now is added in
    // this call. AddSessionRow becomes the owner of each.
    for (CEnumeratedSession *pes = pgei->TakeEnumeratedSession(); pes != nullptr;
         pes = pgei->TakeEnumeratedSession()) {
      AddSessionRow(pes);
    }
    // An enumeration may be finished and still count as running, so the display goes by
    // IsEnumerationFinished. The sessions were taken first, so the last ones found are already
    // rows when the "No games found" message is decided.
    ShowSearching(!pgei->IsEnumerationFinished());
  } else {
    ShowSearching(FALSE);
  }
  // The first row is marked only while nothing has the focus. Without that test, every call would
  // pull the player's mark back to the top.
  if (ms_pwidServerList != nullptr && ms_pwidServerList->wid_cwidWidgets.Count() > 0 && GetFocusedWidget() == nullptr) {
    MarkWidget(ms_pwidServerList->wid_cwidWidgets[0]);
  }
  UpdateAuxButtons();
  return bBusy;
}

void CMSJoinGame::UpdateAuxButtons(void) {
  CAuxButtonHolder *pabh = ms_pabhAuxButtonHolder;
  if (pabh == nullptr) return;
  const BOOL bMarked = GetMarkedRow() != nullptr;
  // Join is set before the tests on the card button, so a missing or hidden card button does not
  // hold it up.
  pabh->EnableButton(3, bMarked);
  CString strCard;
  if (CGameEnvInterface *pgei = genvGetCurrent()) pgei->GetPlatformText(strCard, "PlayerCard");
  CButtonWidget *pbwCard = pabh->GetButton(2);
  if (pbwCard == nullptr) return;
  // Having no card text means there is no such function to offer, so the button is both hidden and
  // disabled, whatever is marked.
  if (strCard.IsEmpty()) {
    pbwCard->Hide();
    pabh->EnableButton(2, FALSE);
    return;
  }
  // The label is stored separately for each input mode, so all three entries are changed to keep
  // the text the same when the player switches devices. A mode without an entry is skipped.
  for (const char *strMode : {MEN_INPUT_MODE_GAMEPAD, MEN_INPUT_MODE_KEYBOARD, MEN_INPUT_MODE_MOUSE}) {
    if (CAuxButtonModeData *pabmd = pabh->wid_aabAuxButton[2].FindMode(IDENT(strMode))) {
      pabmd->abmd_strLabel = strCard;
    }
  }
  // An earlier call may have hidden the button while the text was still empty, so it is shown
  // again here.
  pbwCard->Show();
  pabh->EnableButton(2, bMarked);
}

void CMSJoinGame::ShowSearching(BOOL bSearching) {
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (pwidPanel == nullptr) return;
  const CMenuPalette &mp = JoinPalette();
  const FLOAT fSmall = mp.mp_fFontSizeSmall;
  // The holder, its bar and its text are made once and after that only shown or hidden. IsBusy
  // calls this method repeatedly, and making them each time would pile up widgets.
  if (ms_pwidProgress == nullptr) {
    ms_pwidProgress = new CHolderWidget;
    ms_pwidProgress->SetParent(pwidPanel);
    ms_pwidProgress->SetRelativeBox(Box2f(202000, 975000, 198000, 995000));
    CInfiniteProgressBarWidget *pipb = new CInfiniteProgressBarWidget;
    pipb->SetParent(ms_pwidProgress);
    // The bar ends at 1030000, exactly where the box of the text beside it begins.
    pipb->SetRelativeBox(Box2f(0, 0, 1030000, 1000000));
    pipb->SetColorScheme(mp.mp_wcsListItems);
    CLabelWidget *plw = new CLabelWidget;
    plw->SetParent(ms_pwidProgress);
    plw->SetRelativeBox(Box2f(1030000, 0, 1000000, 1000000));
    plw->SetFontTemplate(IDENT(_strJoinInfoFont));
    plw->SetFontSize(fSmall);
    plw->SetText("RORUMenu.Searching=Searching...");
    plw->SetColorScheme(mp.mp_wcsListItems);
    plw->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  }
  const BOOL bRows = ms_pwidServerList != nullptr && ms_pwidServerList->wid_cwidWidgets.Count() > 0;
  if (bSearching) {
    ms_pwidProgress->Show();
    if (ms_plwSearchMessage != nullptr) ms_plwSearchMessage->Hide();
  } else {
    ms_pwidProgress->Hide();
    if (ms_plwSearchMessage != nullptr) {
      // The message needs both conditions, a search that is over and an empty list. While
      // searching, the progress bar takes its place.
      if (bRows) ms_plwSearchMessage->Hide();
      else ms_plwSearchMessage->Show();
    }
  }
  // The list begins where the header ends. With a small font size of 18, fC is 23, the header
  // reaches from 1005000 to 1023000 and the list starts at 1023000. The truncation keeps that
  // shared edge on a whole unit: 17.5 gives 22, not 22.5.
  const FLOAT fC = std::trunc(fSmall + 5.0f);
  if (ms_pwidServerList != nullptr) {
    ms_pwidServerList->SetRelativeBox(Box2f(202000, 1000000 + 1000 * fC, 198000, 975000));
  }
  if (ms_pwidListHeader != nullptr) {
    ms_pwidListHeader->SetRelativeBox(Box2f(202000, 1000000 + 1000 * (fC - fSmall), 198000, 1000000 + 1000 * fC));
  }
}

void CMSJoinGame::LayoutRoot(void) {
  // The base layout has to run first, because the button's pixel height is read from
  // wid_boxAbsolute below.
  CMenuScreen::LayoutRoot();
  CButtonWidget *pbw = ms_pbwRefresh;
  if (pbw == nullptr || ms_pbwRefreshShortcut == nullptr || ms_pbwRefreshText == nullptr) return;
  const FLOAT fClientW = (FLOAT)ms_vClientSize.x;
  // The width is a divisor further down, so a window without a width ends the layout here and the
  // button keeps its box.
  if (!(fClientW > 0.0f)) return;
  FLOAT fScale = widGetMenuScale(this);
  // The button height is divided by the scale below, so a zero, negative or non-finite scale is
  // replaced by 1.
  if (!(fScale > 0.0f) || !std::isfinite(fScale)) fScale = 1.0f;
  // In units of a 640 wide screen.
  const FLOAT fUnits = 640.0f / fClientW;
  const FLOAT fH = (FLOAT)(pbw->wid_boxAbsolute.y1 - pbw->wid_boxAbsolute.y0);
  if (!(fH > 0.0f)) return;
  const FLOAT fHint = fH * 4.0f / 3.0f * fUnits;
  // The translated caption is measured, not the key text, so the button fits the language in use.
  const FLOAT fCaption = menMeasureText(strTranslate(_strRefreshCaption), fH / fScale, "WidgetFont", fScale).x * fUnits;
  const FLOAT fGap = 5.0f * fUnits;
  // An example: at a client width of 1280 one pixel is 0.5 units. A button 30 pixels high gives a
  // hint of 20 units and a gap of 2.5, and a caption 100 pixels wide gives 50, which makes 72.5 in
  // total.
  const FLOAT fTotal = fGap + fHint + fCaption;
  // Starting from the present box keeps the vertical edges, as only x0 and x1 are replaced. The
  // height measured above therefore does not drift from one layout to the next.
  Box2f box = pbw->wid_boxRelative;
  // The caption starts at 320, the middle of the 640 units, with the gap and the hint to its left.
  // In the example the button reaches from 297.5 to 370, so x0 is 1297500 and x1 is 1370000.
  box.x0 = 1000000.0f + 1000.0f * (320.0f - fGap - fHint);
  box.x1 = 1000000.0f + 1000.0f * (320.0f + fCaption);
  pbw->SetRelativeBox(box);
  // The parts are placed by their share of the button's width. In the example the hint takes the
  // first 20 / 72.5, about 0.276, and the caption begins at 22.5 / 72.5, about 0.31; the gap lies
  // between them.
  ms_pbwRefreshShortcut->SetRelativeBox(Box2f(0, 0, -1000000.0f + 1000.0f * (fHint / fTotal), 1000000));
  ms_pbwRefreshText->SetRelativeBox(
    Box2f(-1000000.0f + 1000.0f * ((fGap + fHint) / fTotal), 0, 1000000, 1000000));
  // The base layout has already used the old box. The pixel box is therefore computed again and
  // the button laid out once more, or the new width would not show until the next layout.
  pbw->wid_boxAbsolute = CWidget::GetPixelBoxInParent(pbw);
  pbw->Layout();
}

void CMSJoinGame::JoinServer_OnClick(CWidget *pwidRow) {
  // Called only for its check: a row without join data is refused before anything changes. The
  // join itself takes the row.
  if (RowJoinData(pwidRow) == nullptr) return;
  // Both variables are reset before the join, so a private or observer choice left from an earlier
  // one does not carry over.
  prj_bJoinAsPrivate = FALSE;
  prj_bJoinAsObserver = FALSE;
  // The client start closes the menus and shows the connecting popup.
  menJoinListedSession(pwidRow);
}

// When the filter screen closes, OnActivate compares the filters with the remembered ones and
// decides whether a new search is needed.
void CMSJoinGame::Aux1_OnClick(void) { menPushScreen(MEN_FILTER_SESSIONS_CLASS, nullptr); }

void CMSJoinGame::Aux2_OnClick(void) {
  // The button passes no row, so the marked one is used. With none marked there is no host to
  // show, and the call does nothing.
  CWidget *pwidRow = GetMarkedRow();
  if (pwidRow == nullptr) return;
  const CJoinGameMenuData *pjgmd = RowJoinData(pwidRow);
  if (pjgmd == nullptr) return;
  // The host's identifier is passed on as a text only; the platform checks it.
  const CString strHost = pjgmd->jgmd_smProperties.GetValueOf("HostID");
  if (CGameEnvInterface *pgei = genvGetCurrent()) pgei->ShowPlayerCard(strHost);
}

// ---- reflection

CDataType *CMSJoinGame::mdGetDataType(void) const { return mdTypeOf<CMSJoinGame>(); }

namespace {
constexpr SDeclArgument _adaJoinRow[] = {{mdByIndex(0), "pwid"}};
// The indices 10 to 13 must match the method records below; 0 is the pointer type of the row that
// JoinServer_OnClick receives.
constexpr SDeclTypeLink _adtlJoinGame[] = {mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13)};
constexpr SDeclRecord _adrJoinGame[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(10, CMSJoinGame, JoinServer_OnClick, "void", _adaJoinRow),
  MD_METHOD(11, CMSJoinGame, Refresh_OnClick, "void"),
  MD_METHOD(12, CMSJoinGame, Aux1_OnClick, "void"),
  MD_METHOD(13, CMSJoinGame, Aux2_OnClick, "void"),
  mdStruct<CMSJoinGame>(MEN_JOIN_GAME_CLASS).Base("CMenuScreen").Methods(_adtlJoinGame),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Multiplayer/Join/JoinGameScreen", _adrJoinGame);
