/*
 * Builds the title menu and carries out its entries. BuildWidgets makes the frame, the list of
 * entries and the button bar; the _OnClick methods, published by the method table at the end, then
 * open screens or message boxes. RefreshItems adjusts the entries that depend on the platform,
 * once while building and again on every layout. The back command and the Back button both cancel
 * the interaction steps.
 */
#include "Game/Menus/Screens/Start/MainMenu.h"
#include "Game/Menus/Screens/Start/StartScreen.h"
#include "Game/Menus/Screens/Start/KeyNames.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Extras/AchievementsScreen.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Instance/InteractionSteps.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/GameConstants.h"
#include "Game/Rules/ProjectParams.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// The frame shows the menu world as an impostor behind the main panel.
constexpr INDEX _iMainMenuFrameKind = 17;

// The platform's answers for the active user; the default environment's
// when none is made.
CGameEnvInterface *Platform(void) { return genvGetCurrent(); }

// Without a platform interface this and the next three questions are answered FALSE: Download
// Content is hidden, Leaderboards asks for a log-on, and Cooperative opens without online checks.
BOOL PlatformOffersDownloadableContent(void) {
  CGameEnvInterface *pgei = Platform();
  return pgei != nullptr && (pgei->GetCapabilities() & GEC_DOWNLOADABLE_CONTENT) != 0;
}

BOOL UserMayUseOnlineContent(void) {
  CGameEnvInterface *pgei = Platform();
  return pgei != nullptr && pgei->CanPlayOnline(genvGetActiveUserIndex(), 0);
}

BOOL UserIsLoggedOn(void) {
  CGameEnvInterface *pgei = Platform();
  return pgei != nullptr && pgei->IsUserSignedIn(genvGetActiveUserIndex());
}

// Multiplayer on a store platform goes through its online sessions.
BOOL MultiplayerNeedsOnline(void) {
  CGameEnvInterface *pgei = Platform();
  return pgei != nullptr && pgei->UsesPlatformSessions();
}

// The text stays empty without a platform interface.
CString PlatformText(const char *strKey) {
  CString strText;
  if (CGameEnvInterface *pgei = Platform()) pgei->GetPlatformText(strText, strKey);
  return strText;
}

void ShowBox(const char *strTitle, const char *strMessage, INDEX iType) {
  menShowMessageBox(strTitle, strMessage, iType, FALSE, nullptr, 0);
}

CButtonWidget *NewItem(CWidget *pwidList, CButtonWidget *pbw, const char *strIdentifier, const char *strCaption,
                       const char *strTooltip) {
  // The identifier is the first half of the handler's name: "SinglePlayer" goes with
  // SinglePlayer_OnClick. Links pass null, since they carry the screen to open as their own
  // action.
  if (strIdentifier != nullptr) pbw->wid_idIdentifier = IDENT(strIdentifier);
  pbw->SetText(strCaption);
  pbw->SetTooltip(strTooltip);
  pbw->SetTextAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  pbw->SetParent(pwidList);
  return pbw;
}

CLinkWidget *NewLink(CWidget *pwidList, const char *strScreen, const char *strCaption, const char *strTooltip) {
  CLinkWidget *plkw = new CLinkWidget;
  NewItem(pwidList, plkw, nullptr, strCaption, strTooltip);
  plkw->SetAction(IDENT(strScreen), nullptr);
  return plkw;
}

}  // namespace

void menCancelInteractionSteps(void) {
  // The revert step takes the program back to the start screen's prompt.
  if (CInteractionHandler *pih = prjGetInteractionHandler()) pih->CancelAll();
}

CDataType *CMainMenu::mdGetDataType(void) const { return mdTypeOf<CMainMenu>(); }

void CMainMenu::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // Cleared first because the build can stop early when there is no main panel; RefreshItems tests
  // both pointers and would otherwise use buttons of an earlier build.
  mm_pbwDownloadContent = nullptr;
  mm_pbwQuit = nullptr;
  // Must come before the lookups of MainPanel and Tooltip below, which search for parts of the
  // frame.
  menBuildScreenFrame(this, "RORUProject.Title=Brovik Jorr HD", nullptr, _iMainMenuFrameKind, FALSE, TRUE);
  const CMenuPalette *pmp = menGetMenuPalette();

  CLabelWidget *plwSubtitle = new CLabelWidget;
  plwSubtitle->wid_idIdentifier = IDENT("SubtitleLabel");
  plwSubtitle->SetRelativeBox(Box2f(170000, 200000, 198000, 208200));
  plwSubtitle->SetText("RORUMenu.Harrowfall=H A R R O W F A L L");
  plwSubtitle->SetValueAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_BOTTOM);
  plwSubtitle->SetFontTemplate(IDENT("OrvantaMessage.Title"));
  if (pmp != nullptr) {
    plwSubtitle->SetFontSize(pmp->mp_fFontSizeLarge);
    // A copy, so the highlight and glow colours change for this label only and not in the shared
    // palette.
    CWidgetColorScheme wcs = pmp->mp_wcsLabels;
    wcs.wcs_colDefaultHighlight = 0xFFFBFFC2UL;
    wcs.wcs_colDefaultGlow = 0xFFE3BB90UL;
    plwSubtitle->SetColorScheme(wcs);
  }
  plwSubtitle->SetParent(ms_pwidRoot);

  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  // Without the panel the screen keeps its frame and subtitle but gets no entries, scroll bar or
  // button bar.
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;

  CListWidget *plw = new CListWidget;
  plw->SetRelativeBox(Box2f(1200000, 1160000, 950000, 1390000));
  // With alignment on, menLayoutListColumns replaces the horizontal edges given above with ones
  // fitted to the entries.
  plw->wid_bAlignment = TRUE;
  plw->wid_taAlignH = GFU_TEXTALIGN_CENTER;
  plw->wid_taAlignV = GFU_TEXTALIGN_MIDDLE;
  if (pmp != nullptr) plw->SetItemHeight(pmp->mp_fFontSizeLarge);
  plw->SetParent(pwidPanel);
  NewItem(plw, new CButtonWidget, "SinglePlayer", "RORUMenu.SinglePlayer=Single Player",
          "RORUMenu.SinglePlayerTooltip=Single player game menus.");
  NewItem(plw, new CButtonWidget, "Cooperative", "RORUMenu.Cooperative=Cooperative",
          "RORUMenu.CooperativeTooltip=Cooperative game menus.");
  NewLink(plw, MEN_OPTIONS_CLASS, "RORUMenu.Options=Options", "RORUMenu.OptionsTooltip=Change game settings.");
  NewLink(plw, MEN_EXTRAS_CLASS, "RORUMenu.Extras=Extras",
          "RORUMenu.ExtrasTooltip=See leaderboards, achievements and game credits.");
  mm_pbwDownloadContent = NewItem(plw, new CButtonWidget, "DownloadContent", "RORUMenu.DownloadContent=Download Content",
                                  "RORUMenu.DownloadContentTooltip=View Brovik Jorr downloadable content.");
  mm_pbwQuit = NewItem(plw, new CButtonWidget, "Quit", "RORUMenu.Quit=Quit", "RORUMenu.ExitTooltip=Exit Brovik Jorr HD game.");
  // Needs both buttons made, so it follows the last entry; LayoutRoot repeats it later.
  RefreshItems();

  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->SetParent(pwidPanel);
  psb->SetScrolledWidget(plw);

  // Back and Select; Back runs the screen's own Aux0_OnClick.
  CWidget *pwidTooltip = CWidget::FindChild(ms_pwidRoot, IDENT("Tooltip"));
  // The bar goes into the tooltip's parent, or into the root when there is no tooltip.
  CWidget *pwidBand = pwidTooltip != nullptr ? pwidTooltip->GetParent() : ms_pwidRoot;
  CAuxButtonHolder *pabh = widNewAuxButtonHolder(pwidBand, Box2f(200000, 1020000, 200000, 1060000));
  // Has no automatic action, unlike Select: leaving this screen must also cancel the interaction
  // steps, which Aux0_OnClick does before it closes.
  pabh->SetButtonLabel(0, MC_BACK, "RORUMenu.Back=Back", ABAA_NONE);
  pabh->SetButtonLabel(3, MC_OK, "RORUMenu.Select=Select", ABAA_SELECT);
  CPlayerProfile *ppp = prjGetPlayerProfile();
  CInputBindings *pib = ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
  if (pib != nullptr) {
    // Gives the pad button bound to this command in the player's own bindings; with none bound on
    // the pad, the command's display text comes back instead.
    const CString strKey =
      menExpandCommandNames(*pib->ip_pibi, inpFindDevice("GamepadX"), "{plcmdQuickLoadTogglePlayerList}");
    // Set again for the game-pad mode only, to add the key text; the other input modes keep the
    // button made above.
    pabh->SetButton(0, MC_BACK, IDENT(MEN_INPUT_MODE_GAMEPAD), "RORUMenu.Back=Back", nullptr, strKey.ConstData());
  }
}

void CMainMenu::OnActivate(void) { menCheckGraphicCardChange(); }

// The back command is not passed to the base class: it cancels the steps and counts as handled,
// and this method does not close the screen itself.
BOOL CMainMenu::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  if (iCommand != MC_BACK) return CMenuScreen::DispatchEvent(iCommand, ulFlag);
  menCancelInteractionSteps();
  return TRUE;
}

// Uses the busy query to poll the controls bound to "Back" in the menu bindings; the answer itself
// is the base class's alone.
BOOL CMainMenu::IsBusy(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CInputBindings *pib = ppi != nullptr ? ppi->pi_pibMenuBindings : nullptr;
  CInjectedButtons *pinb = inpGetInjectedButtons();
  if (pib != nullptr && pinb != nullptr) {
    CStaticStackArray<ULONG> aulControls;
    pib->CollectBoundControls(IDENT("Back"), aulControls);
    for (INDEX i = 0; i < aulControls.Count(); i++) {
      // Any value above 0 counts, so an analogue control pressed halfway is added as well.
      if (inpGetControlValue(aulControls[i]) > 0.0f) pinb->Add(aulControls[i]);
    }
  }
  return CMenuScreen::IsBusy();
}

void CMainMenu::RefreshItems(void) {
  if (mm_pbwDownloadContent != nullptr) {
    // Hidden when the platform offers no such content, grey when it does but the user may not go
    // online. Asking again on each layout lets a change of user show without a rebuild.
    if (!PlatformOffersDownloadableContent()) {
      mm_pbwDownloadContent->Hide();
    } else {
      mm_pbwDownloadContent->Show();
      if (UserMayUseOnlineContent()) mm_pbwDownloadContent->Ungray();
      else mm_pbwDownloadContent->Gray();
    }
  }
  if (mm_pbwQuit != nullptr) mm_pbwQuit->Show();
}

void CMainMenu::LayoutRoot(void) {
  // Comes before the base layout so that it works with the current visibility:
  // menLayoutListColumns skips hidden rows when it sizes a list.
  RefreshItems();
  CMenuScreen::LayoutRoot();
}

void CMainMenu::SinglePlayer_OnClick(void) {
  // Set before the push, so that the new screen can already rely on it while it is built.
  gam_gtGameType = GT_SINGLEPLAYER;
  menPushScreen(MEN_CHOOSE_EPISODE_CLASS, nullptr);
}

void CMainMenu::Cooperative_OnClick(void) {
  gam_gtGameType = GT_COOPERATIVE;
  // The log-on is checked first, so a signed-out user is told to connect and not that multiplayer
  // is forbidden.
  if (MultiplayerNeedsOnline() && !UserIsLoggedOn()) {
    ShowBox("Connect", PlatformText("MustConnectTo").ConstData(), WMBT_OK);
  } else if (MultiplayerNeedsOnline() && !UserMayUseOnlineContent()) {
    ShowBox("NoMultiplayer",
            "RORUMenu.NoMultiplayerAllowed=You are not allowed to participate in multiplayer game sessions.", WMBT_OK);
  } else {
    menPushScreen(MEN_COOPERATIVE_CLASS, nullptr);
  }
}

void CMainMenu::DownloadContent_OnClick(void) {
  if (CGameEnvInterface *pgei = Platform()) pgei->ShowStorePage(0, 0);
}

// The title "Quit" pairs the Yes answer with Quit_OnYes; the method table has nothing for No, so
// the menu just stays.
void CMainMenu::Quit_OnClick(void) { ShowBox("Quit", "RORUMenu.AreYouBrovik=Are you brovik?", WMBT_YESNO); }

void CMainMenu::Quit_OnYes(void) {
  Close(0);
  // Works through the global instance and touches no member once the screen has been closed.
  if (CProjectInstance *ppi = prjGetProjectInstance()) ppi->RequestQuit();
}

void CMainMenu::Aux0_OnClick(void) {
  menCancelInteractionSteps();
  // The cancel may already have taken this screen off the stack, so it is closed only if it is
  // still there.
  if (menGetScreenStack().Contains(this)) Close(0);
}

void CMainMenu::Achievements_OnClick(void) { menOpenAchievements(); }

void CMainMenu::Leaderboards_OnClick(void) {
  // Asked on every platform, while Cooperative asks only where multiplayer uses the platform's
  // sessions.
  if (!UserIsLoggedOn()) {
    ShowBox("Connect", PlatformText("MustConnectTo").ConstData(), WMBT_OK);
    return;
  }
  menPushScreen(MEN_LEADERBOARDS_CLASS, nullptr);
}

namespace {
// Each number is the position of a record in the table below, so a new handler needs its MD_METHOD
// there, placed before the struct record, and the same number here.
constexpr SDeclTypeLink _adtlMainMenu[] = {mdByIndex(0), mdByIndex(1), mdByIndex(2), mdByIndex(3),
                                           mdByIndex(4), mdByIndex(5), mdByIndex(6), mdByIndex(7)};
constexpr SDeclRecord _adrMainMenu[] = {
  MD_METHOD(0, CMainMenu, SinglePlayer_OnClick, "void"),
  MD_METHOD(1, CMainMenu, Cooperative_OnClick, "void"),
  MD_METHOD(2, CMainMenu, DownloadContent_OnClick, "void"),
  MD_METHOD(3, CMainMenu, Quit_OnClick, "void"),
  MD_METHOD(4, CMainMenu, Quit_OnYes, "void"),
  MD_METHOD(5, CMainMenu, Aux0_OnClick, "void"),
  MD_METHOD(6, CMainMenu, Achievements_OnClick, "void"),
  MD_METHOD(7, CMainMenu, Leaderboards_OnClick, "void"),
  mdStruct<CMainMenu>("CMainMenu").Base("CMenuScreen").Methods(_adtlMainMenu),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Start/MainMenu", _adrMainMenu);
