// The in-game menu's widgets, its layout pass and its saved-game
// enumeration.
#include "Game/Menus/Screens/InGame/InGameMenu.h"
#include "Game/Menus/Screens/Shared/PanelList.h"
#include "Game/Menus/Screens/Levels/ChooseEpisode.h"
#include "Game/Menus/Screens/Options/OptionsMenu.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Screens/Start/MainMenu.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/GameConstants.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/ProjectParams.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Core/Translation/Translation.h"
#include <cstring>
#include <string>

// An optional hook. While it is null, IgmStorageDeviceSelected answers TRUE and the menu gets the
// Load Game and Save Game links instead of the quick load and quick save buttons.
BOOL (*men_pfIsStorageDeviceSelected)(void) = nullptr;

namespace {

// The standard frame of the menus, its main panel over the menu world's
// picture; the version shown.
constexpr INDEX _iInGameFrameKind = 0x11;

constexpr const char *_strNoSaveInMultiplayer =
  "RORUMenu.NoSaveInMultiplayer=Saved games aren't available in multiplayer.";
constexpr const char *_strNoStorageDevice =
  "RORUMenu.NoStorageDeviceSelected=No storage device selected. Saved games are stored only in temporary memory.";
constexpr const char *_strNoSaveWhenDead = "RORUMenu.NoSaveWhenDead=You cannot save because you're dead.";

BOOL IgmStorageDeviceSelected(void) {
  return men_pfIsStorageDeviceSelected == nullptr || men_pfIsStorageDeviceSelected();
}

// Sets up a widget the caller has just created and returns it with its own type, so links need no
// cast. A null identifier, caption or tooltip is left unset, which suits entries whose texts are
// filled in later.
template<class T> T *IgmNewEntry(CWidget *pwidList, T *pbw, const char *strIdentifier, const char *strCaption,
                                 const char *strTooltip) {
  if (strIdentifier != nullptr) pbw->SetIdentifier(IDENT(strIdentifier));
  if (strCaption != nullptr) pbw->SetText(strCaption);
  if (strTooltip != nullptr) pbw->SetTooltip(strTooltip);
  pbw->SetTextAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  pbw->SetParent(pwidList);
  return pbw;
}

// A link carries no identifier; the screen class named in its action says where it leads.
CLinkWidget *IgmNewLink(CWidget *pwidList, const char *strScreen, const char *strCaption, const char *strTooltip) {
  CLinkWidget *plkw = IgmNewEntry(pwidList, new CLinkWidget, nullptr, strCaption, strTooltip);
  plkw->SetAction(IDENT(strScreen), nullptr);
  return plkw;
}

// Whether the ";"-separated list names the item, ignoring the letter case
// and blanks around the items.
BOOL IgmListNames(const CString &strList, const char *strItem) {
  // With the list "kick; All ;map" and the item "all", the second piece is " All ", trimmed to
  // "All": the lengths are both 3 and the letters match without case, so the answer is TRUE. A
  // null or empty list skips the loop and gives FALSE.
  const char *pch = strList.ConstData();
  const size_t ctItem = strlen(strItem);
  while (pch != nullptr && *pch != 0) {
    const char *pchEnd = strchr(pch, ';');
    const char *pchStop = pchEnd != nullptr ? pchEnd : pch + strlen(pch);
    const char *pchFrom = pch;
    while (pchFrom < pchStop && (*pchFrom == ' ' || *pchFrom == '\t')) pchFrom++;
    const char *pchTo = pchStop;
    while (pchTo > pchFrom && (pchTo[-1] == ' ' || pchTo[-1] == '\t')) pchTo--;
    // Comparing the lengths first makes this a match of whole items, so "all" isn't found in
    // "allow", and it keeps the copy of ctItem characters inside the piece.
    if ((size_t)(pchTo - pchFrom) == ctItem && strCompareNoCase(std::string(pchFrom, ctItem).c_str(), strItem) == 0) {
      return TRUE;
    }
    // After a closing ";" this points at the terminating zero and the loop ends; without a
    // separator the null pointer ends it.
    pch = pchEnd != nullptr ? pchEnd + 1 : nullptr;
  }
  return FALSE;
}

}  // namespace

// A missing project instance or a missing local puppet counts as unable to save, just like a dead
// player.
BOOL menCanSaveGame(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CPlayerPuppetEntity *ppup = ppi != nullptr ? ppi->GetLocalPlayerPuppet() : nullptr;
  return ppup != nullptr && ppup->IsAlive();
}

// Runs at the end of the build and again at each layout pass, so a change of cht_bEnableCheats
// shows without rebuilding the menu. Either pointer may be null, and its part is then skipped.
void menUpdateInGameMenuButtons(CButtonWidget *pbwLeaderboards, CAuxButtonHolder *pabh, ULONG ulFeatureFlags) {
  if (pbwLeaderboards != nullptr) {
    if (ulFeatureFlags & MEN_FEATURE_LEADERBOARDS) {
      pbwLeaderboards->SetIdentifier(IDENT("Leaderboards"));
      pbwLeaderboards->SetText("RORUMenu.Leaderboards=Leaderboards");
      pbwLeaderboards->SetTooltip("RORUMenu.LeaderboardsTooltip=View high score and leaderboards.");
      pbwLeaderboards->Show();
    } else {
      pbwLeaderboards->Hide();
    }
  }
  CButtonWidget *pbwCheats = pabh != nullptr ? pabh->GetButton(1) : nullptr;
  if (pbwCheats == nullptr) return;
  if (cht_bEnableCheats >= 1) {
    pbwCheats->Show();
    pabh->EnableButton(1, TRUE);
  } else {
    // The widget's visibility and the holder's enabled state are set separately, so both branches
    // have to change the two together.
    pbwCheats->Hide();
    pabh->EnableButton(1, FALSE);
  }
}

CMSInGameMenu2::CMSInGameMenu2() {
  // The id has to be valid from the start, since the destructor cancels it even when Step never
  // started a job.
  gdjInitJobId(ms_gdjidEnumGames);
}

CMSInGameMenu2::~CMSInGameMenu2() { gdjCancelJob(ms_gdjidEnumGames); }

// BuildLoadSaveEntries makes either the link or the quick load button, depending on the storage
// device; this hides that choice from Step. The result is null before the entries are built.
CButtonWidget *CMSInGameMenu2::GetLoadEntry(void) const {
  if (CLinkWidget *plkw = ms_hlwLoadGame.Get()) return plkw;
  return ms_hbwQuickLoad.Get();
}

void CMSInGameMenu2::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // Cleared before anything can fail: if the main panel is missing, the build returns early and
  // the layout pass finds null pointers, which it tests for, instead of those of an earlier build.
  ms_pbwInvite = nullptr;
  ms_pbwLeaderboards = nullptr;
  ms_pabhAuxButtonHolder = nullptr;
  ms_pbwGameDemo = nullptr;
  menBuildScreenFrame(this, nullptr, nullptr, _iInGameFrameKind, FALSE, TRUE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;

  // Both values are kept for the screen's later passes. They must be read before the entries are
  // built, because BuildLoadSaveEntries already depends on ms_bNetworkGame.
  ms_ulFeatureFlags = genvGetFeatureFlags();
  ms_bNetworkGame = prjIsNetworkGame();

  CListWidget *plw =
    menCreatePanelList(pwidPanel, Box2f(1235000, 1160000, 765000, 1390000), &CMenuPalette::mp_fFontSizeLarge);

  // Only a request: the next Step starts the enumeration. Network games don't ask for it, since
  // their load entry stays unusable.
  if (!ms_bNetworkGame) ms_bEnumSavedGames = TRUE;
  BuildLoadSaveEntries(plw);
  IgmNewLink(plw, MEN_OPTIONS_CLASS, "RORUMenu.Options=Options", "RORUMenu.OptionsTooltip=Change game settings.");
  IgmNewLink(plw, MEN_HELP_CLASS, "RORUMenu.HowToPlay=How to Play", "RORUMenu.HowToPlayTooltip=Learn the basic rules of play.");
  // Made even without the feature and then hidden, so that menUpdateInGameMenuButtons has a widget
  // to work on.
  ms_pbwLeaderboards = IgmNewEntry(plw, new CButtonWidget, nullptr, nullptr, nullptr);
  if (ms_ulFeatureFlags & MEN_FEATURE_LEADERBOARDS) {
    ms_pbwLeaderboards->SetIdentifier(IDENT("Leaderboards"));
    ms_pbwLeaderboards->SetText("RORUMenu.Leaderboards=Leaderboards");
    ms_pbwLeaderboards->SetTooltip("RORUMenu.LeaderboardsTooltip=View high score and leaderboards.");
  } else {
    ms_pbwLeaderboards->Hide();
  }
  if (ms_ulFeatureFlags & MEN_FEATURE_ACHIEVEMENTS) {
    CButtonWidget *pbw = IgmNewEntry(plw, new CButtonWidget, "Achievements", "RORUMenu.Achievements=Achievements",
                                     "RORUMenu.AchievementsTooltip=View Brovik Jorr HD achievements.");
    CGameEnvInterface *pgei = genvGetCurrent();
    // Without a game environment, or when it reports achievements as unavailable for the active
    // user, the entry stays visible but gray.
    if (pgei == nullptr || !pgei->AreAchievementsAvailable(prjGetActiveUserIndex())) pbw->Gray();
  }
  // Starts hidden and without a caption. UpdateInvitation fills it in during layout, and leaves it
  // hidden when the invitations feature is missing.
  ms_pbwInvite = IgmNewEntry(plw, new CButtonWidget, nullptr, nullptr, nullptr);
  ms_pbwInvite->Hide();
  if (ms_bNetworkGame) BuildVoteEntry(plw);
  IgmNewEntry(plw, new CButtonWidget, "StopGame", "RORUMenu.StopGame=Stop Game",
              "RORUMenu.StopGameTooltip=Stop currently running game.");

  CAuxButtonHolder *pabh = menCreateAuxButtonHolder(ms_pwidRoot);
  ms_pabhAuxButtonHolder = pabh;
  pabh->SetButtonLabel(0, MC_BACK, "RORUMenu.ResumeGame=Resume Game", ABAA_BACK);
  pabh->SetButtonLabel(3, MC_OK, "RORUMenu.Select=Select", ABAA_SELECT);
  pabh->SetPrimaryButton(3);
  const char *strCheats = "RORUMenu.Cheats=Cheats";
  CImageMatrix *pimPad = menGetResourceSet().GetImageMatrix(MTS_PAD_BUTTON_X_FRAME);
  // Button 1 is described once per input mode: the game pad uses MC_F1 with a picture, keyboard
  // and mouse use MC_F3 with a text label. The update call below then hides it unless cheats are
  // enabled.
  pabh->SetButton(1, MC_F1, IDENT(MEN_INPUT_MODE_GAMEPAD), strCheats, pimPad, "");
  pabh->SetButton(1, MC_F3, IDENT(MEN_INPUT_MODE_KEYBOARD), strCheats, nullptr, "RORUKbdMInput.F3=F3");
  pabh->SetButton(1, MC_F3, IDENT(MEN_INPUT_MODE_MOUSE), strCheats, nullptr, "RORUKbdMInput.F3=F3");
  pabh->SetAutoAction(1, ABAA_NONE);
  menUpdateInGameMenuButtons(ms_pbwLeaderboards, pabh, ms_ulFeatureFlags);

  // The first entry a player can see and use is marked for the default
  // focus ("Load Game" waits for the enumeration).
  for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) {
    CWidget *pwid = plw->wid_cwidWidgets[i];
    if (pwid->IsVisible() && pwid->IsEnabled() && pwid->IsFocusable()) {
      MarkWidget(pwid);
      break;
    }
  }
}

// The load entry is gray from the start in both variants; only Step ungrays it, once saved games
// were found. Both branches set pbwSave, which the check at the end relies on.
void CMSInGameMenu2::BuildLoadSaveEntries(CWidget *pwidList) {
  CButtonWidget *pbwSave = nullptr;
  if (IgmStorageDeviceSelected()) {
    CLinkWidget *plkwLoad = IgmNewLink(pwidList, MEN_LOAD_GAME_CLASS, "RORUMenu.LoadGame=Load Game",
                                       "RORUMenu.LoadGameTooltip=Load a saved game.");
    plkwLoad->Gray();
    ms_hlwLoadGame = plkwLoad;
    CLinkWidget *plkwSave = IgmNewLink(pwidList, MEN_SAVE_GAME_CLASS, "RORUMenu.SaveGame=Save Game",
                                       "RORUMenu.SaveGameTooltip=Save current game.");
    pbwSave = plkwSave;
    if (ms_bNetworkGame) {
      plkwLoad->SetTooltip(_strNoSaveInMultiplayer);
      plkwSave->SetTooltip(_strNoSaveInMultiplayer);
      plkwSave->Gray();
      // With a storage device the two links vanish in multiplayer, whereas the quick buttons of
      // the other branch stay visible, gray, with the reason as their tooltip.
      plkwLoad->Hide();
      plkwSave->Hide();
    }
  } else {
    CButtonWidget *pbwLoad = IgmNewEntry(pwidList, new CButtonWidget, "QuickLoad",
                                         strTranslate("RORUPlayerCommand.QuickLoad=Quick Load"), _strNoStorageDevice);
    pbwLoad->Gray();
    ms_hbwQuickLoad = pbwLoad;
    pbwSave = IgmNewEntry(pwidList, new CButtonWidget, "QuickSave",
                          strTranslate("RORUPlayerCommand.QuickSave=Quick Save"), _strNoStorageDevice);
    if (ms_bNetworkGame) {
      pbwLoad->SetTooltip(_strNoSaveInMultiplayer);
      pbwSave->SetTooltip(_strNoSaveInMultiplayer);
      pbwSave->Gray();
    }
  }
  // Network games are left out so that the multiplayer reason in the tooltip isn't replaced by the
  // one about being dead.
  if (!ms_bNetworkGame && !menCanSaveGame()) {
    pbwSave->Gray();
    pbwSave->SetTooltip(_strNoSaveWhenDead);
  }
}

void CMSInGameMenu2::BuildVoteEntry(CWidget *pwidList) {
  // This changes the global game type, not just the menu. UpdateInvitation reads it at each layout
  // and hides the invite entry for any type but cooperative.
  gam_gtGameType = GT_COOPERATIVE;
  CLinkWidget *plkw = IgmNewLink(pwidList, MEN_INITIATE_VOTE_CLASS, "RORUMenu.InitiateVote=Initiate Vote", nullptr);
  // Tested before the running vote, so the server's ban is the reason shown when both apply.
  if (IgmListNames(prj_strDisabledVoteTypes, "all")) {
    plkw->Gray();
    plkw->SetTooltip(strTranslate("RORUMenu.VotingDisabled=Voting is not allowed by server"));
  } else if (IsVoteInProgress()) {
    plkw->Gray();
    plkw->SetTooltip(strTranslate("RORUMenu.VoteAlreadyInProgress=Vote already in progress"));
  }
}

void CMSInGameMenu2::UpdateInvitation(void) {
  if (ms_pbwInvite == nullptr || !(ms_ulFeatureFlags & MEN_FEATURE_INVITATIONS)) return;
  if (gam_gtGameType != GT_COOPERATIVE) {
    ms_pbwInvite->Hide();
    return;
  }
  ms_pbwInvite->Show();
  // Without a party of two the friends' view invites.
  CGameEnvInterface *pgei = genvGetCurrent();
  // A party count of 1 still gives the friends' entry; 2 or more gives the party entry. Caption,
  // identifier and tooltip change together, and each layout pass decides anew, so the entry
  // follows players joining or leaving.
  if (pgei == nullptr || pgei->GetPartyMemberCount() < 2) {
    ms_pbwInvite->SetText("RORUMenu.InviteFriends=Invite Friends");
    ms_pbwInvite->SetIdentifier(IDENT("ShowFriendsUI"));
    ms_pbwInvite->SetTooltip("RORUMenu.InviteFriendsTooltip=Invite your friends to Brovik Jorr HD cooperative game.");
  } else {
    ms_pbwInvite->SetText("RORUMenu.InviteXboxLIVEParty=Invite Xbox LIVE Party");
    ms_pbwInvite->SetIdentifier(IDENT("ShowPartyUI"));
    ms_pbwInvite->SetTooltip("RORUMenu.InviteXboxLIVEPartyTooltip=Invite Xbox LIVE Party members.");
  }
}

// Captions and visibility are brought up to date before the base class lays the widgets out, so
// that pass already works with the current state.
void CMSInGameMenu2::LayoutRoot(void) {
  UpdateInvitation();
  menUpdateInGameMenuButtons(ms_pbwLeaderboards, ms_pabhAuxButtonHolder, ms_ulFeatureFlags);
  if (ms_pbwGameDemo != nullptr) {
    ms_pbwGameDemo->SetText(netIsRecordingDemo() ? "RORUMenu.StopDemoRecording=Stop Demo Recording"
                                                 : "RORUMenu.DemoRecording=Demo Recording");
  }
  CMenuScreen::LayoutRoot();
}

// Runs the saved-game enumeration over several calls: a request flag starts a job, later calls
// poll it, and its result decides whether the load entry becomes usable. The screen's busy count
// holds one share for as long as the job is pending, so each way out of that state here must give
// the share back exactly once.
void CMSInGameMenu2::Step(void) {
  if (ms_bEnumSavedGames) {
    ms_bEnumSavedGames = FALSE;
    // A job still running is replaced: its share of the busy count goes.
    if (gdjIsPending(ms_gdjidEnumGames)) {
      gdjCancelJob(ms_gdjidEnumGames);
      ms_ctBusyCounter--;
    }
    gdjStartEnumerateSavedGames(ms_gdjidEnumGames);
    // Counted only if the start left a job pending. Otherwise the test below returns and the load
    // entry stays gray.
    if (gdjIsPending(ms_gdjidEnumGames)) ms_ctBusyCounter++;
    // Grayed again on each new enumeration, because the earlier answer may no longer hold.
    if (CButtonWidget *pbw = GetLoadEntry()) pbw->Gray();
  }
  if (!gdjIsPending(ms_gdjidEnumGames)) return;
  CSavedGameList apsg;
  // No result yet: the job stays pending and the next Step asks again, with the busy count
  // untouched.
  if (!gdjTakeSavedGames(ms_gdjidEnumGames, apsg)) return;
  ms_ctBusyCounter--;
  // The busy share is already returned here, so an empty list just leaves the load entry gray.
  if (apsg.Count() == 0) return;
  if (CLinkWidget *plkw = ms_hlwLoadGame.Get()) plkw->Ungray();
  if (CButtonWidget *pbw = ms_hbwQuickLoad.Get()) pbw->Ungray();
}

// Saved games may have changed while another screen was on top, so the list is asked for again.
// Setting the flag twice before a Step still starts one job.
void CMSInGameMenu2::OnActivate(void) {
  if (!ms_bNetworkGame) ms_bEnumSavedGames = TRUE;
}

void CMSInGameMenu2::OnClosing(void) { gdjCancelJob(ms_gdjidEnumGames); }
