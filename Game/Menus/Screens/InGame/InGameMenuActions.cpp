// What the in-game menu's entries do: stopping the game after its question
// (with the please-wait popup while a networked session shuts down), quick
// save and quick load, the platform's views, demo recording, cheats and the
// storage choice; and the reflection its widgets' events find them by.
#include "Game/Menus/Screens/InGame/InGameMenu.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Dialogs/PleaseWait.h"
#include "Game/Menus/Screens/Extras/AchievementsScreen.h"
#include "Game/Menus/Screens/Start/MainMenu.h"
#include "Game/Menus/Screens/Start/Returning.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Saving/GameSaving.h"
#include "Game/States/MenuState.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/Demos/DemoRecorder.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"

namespace {

constexpr const char *_strUnsavedProgress =
  "RORUMenu.YouWillLoseAnyUnsavedProgress=(you will lose any unsaved progress)";

// A networked session that a stop must wait for: the server tells its
// clients first.
BOOL IgmSessionRuns(const CProjectInstance &pi) {
  const CNetworkInterface *pni = pi.pi_pniNetwork;
  return pni != nullptr && !pni->IsLocal() && pni->IsConnected();
}

// The please-wait popup's poll: the stop request is done once the session
// has gone.
EProgressFuncResult IgmPollStopGame(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  return ppi == nullptr || !IgmSessionRuns(*ppi) ? PFR_SUCCESS : PFR_RUNNING;
}

CString IgmPlatformText(const char *strKey) {
  CString strText;
  if (CGameEnvInterface *pgei = genvGetCurrent()) pgei->GetPlatformText(strText, strKey);
  return strText;
}

void IgmOpenInGameMenuState(void) { prjOpenMenu(MEN_INGAME_MENU_CLASS, TRUE, 0.5f, nullptr); }

}  // namespace

void CMSInGameMenu2::OnQuickLoadAnswer(INDEX iPosition, INDEX iContext) {
  (void)iContext;
  if (iPosition != 0) return;
  // A save still being written is finished (and shown) before the load.
  prjShowSavingInProgress();
  menReloadOrOpenInGameMenu();
}

void menReloadOrOpenInGameMenu(void) {
  if (!LoadLastSavedGame()) IgmOpenInGameMenuState();
}

void menAskQuickLoad(void) {
  if (!prj_bMustConfirmQuickLoad) {
    CMSInGameMenu2::OnQuickLoadAnswer(0, 0);
    return;
  }
  const CString strText =
    CString::PrintF("%1\n%2", strTranslate("RORUMenu.AreYouSure=Are you sure you want to load the last saved game?"),
                    strTranslate(_strUnsavedProgress));
  menShowMessageBox("RORUPlayerCommand.QuickLoad=Quick Load", strText, WMBT_YESNO, FALSE,
                    CMSInGameMenu2::OnQuickLoadAnswer, 0);
}

void CMSInGameMenu2::StopGame_OnClick(void) {
  CString strMessage = strTranslate("RORUMenu.AreYouBrovik=Are you brovik?");
  if (prjIsSinglePlayer()) strMessage = CString::PrintF("%1\n%2", strMessage, strTranslate(_strUnsavedProgress));
  // Yes reaches StopGame_OnYes by the box's title.
  menShowMessageBox("StopGame", strMessage, WMBT_YESNO, FALSE, nullptr, 0);
}

void CMSInGameMenu2::StopGame_OnYes(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  const BOOL bSession = IgmSessionRuns(*ppi);
  // Networked, the session begins shutting down and the game stops after
  // it; otherwise the environment hears the end and the game stops now.
  prjRequestStopGame();
  if (bSession) {
    menShowPleaseWait("StopGame", "RORUMenu.StoppingGame=Stopping game", 2.0f, 4.0f, IgmPollStopGame);
    return;
  }
  menCloseAllScreens();
  ppi->OpenMenu(MEN_MAIN_MENU_CLASS, 0.5f, nullptr);
}

void CMSInGameMenu2::ReturnToMainMenu(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  ppi->StopGame();
  // The stop is carried out here: the step's own stop must not follow.
  ppi->pi_iStopMode = PSM_NONE;
  menCloseAllScreens();
  ppi->OpenMenu(MEN_MAIN_MENU_CLASS, 0.5f, nullptr);
}

void CMSInGameMenu2::QuickSave_OnClick(void) {
  Close(MC_BACK);
  // The indicator dims and shows without the first fade.
  SSavingOptions so;
  so.so_bFadeIn = FALSE;
  so.so_bFadeInToo = TRUE;
  so.so_bDimming = TRUE;
  so.so_bShowIndicator = TRUE;
  so.so_bScreenshot = TRUE;
  so.so_bStoreLater = FALSE;
  prjQueueGameSaving(GetCurrentLevelTitle(), TRUE, &so);
}

void CMSInGameMenu2::QuickLoad_OnClick(void) { menAskQuickLoad(); }

void CMSInGameMenu2::Leaderboards_OnClick(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei != nullptr && pgei->IsUserSignedIn(genvGetActiveUserIndex())) {
    menPushScreen(MEN_LEADERBOARDS_CLASS, nullptr);
    return;
  }
  menShowMessageBox("Connect", IgmPlatformText("MustConnectTo"), WMBT_OK, FALSE, nullptr, 0);
}

void CMSInGameMenu2::Achievements_OnClick(void) { menOpenAchievements(); }

void CMSInGameMenu2::ShowFriendsUI_OnClick(void) {
  if (CGameEnvInterface *pgei = genvGetCurrent()) pgei->ShowFriends();
}

void CMSInGameMenu2::ShowPartyUI_OnClick(void) {
  if (CGameEnvInterface *pgei = genvGetCurrent()) pgei->ShowParty();
}

void CMSInGameMenu2::GameDemo_OnClick(void) {
  if (netIsRecordingDemo()) {
    StopDemoRecording();
    return;
  }
  CMenuParamHolder mph;
  mph.SetNamedValue("MenuTitle", CVariant::FromString("RORUMenu.DemoRecording=Demo Recording"));
  mph.SetNamedValue("Function", CVariant::FromString("Recording"));
  menPushScreen(MEN_GAME_DEMO_CLASS, &mph);
}

void CMSInGameMenu2::Aux1_OnClick(void) {
  Close(0);
  menPushScreen(MEN_CHEATS_CLASS, nullptr);
}

void CMSInGameMenu2::Aux2_OnClick(void) {
  menShowReselectStorageDevice("RORUProject.ChooseDevice=You can choose a storage device, or continue without saving.");
}

// ---- reflection

CDataType *CMSInGameMenu2::mdGetDataType(void) const { return mdTypeOf<CMSInGameMenu2>(); }

namespace {
constexpr SDeclTypeLink _adtlInGameMenu2[] = {
  mdByIndex(0), mdByIndex(1), mdByIndex(2),  mdByIndex(3),  mdByIndex(4),  mdByIndex(5), mdByIndex(6),
  mdByIndex(7), mdByIndex(8), mdByIndex(9), mdByIndex(10), mdByIndex(11), mdByIndex(12),
};
constexpr SDeclMember _admInGameMenu2[] = {
  MD_MEMBER(CMSInGameMenu2, ms_bEnumSavedGames, "BOOL"),
};
constexpr SDeclRecord _adrInGameMenu2[] = {
  MD_METHOD(0, CMSInGameMenu2, StopGame_OnClick, "void"),
  MD_METHOD(1, CMSInGameMenu2, StopGame_OnYes, "void"),
  MD_METHOD(2, CMSInGameMenu2, StopGame_OnSuccess, "void"),
  MD_METHOD(3, CMSInGameMenu2, StopGame_OnFailed, "void"),
  MD_METHOD(4, CMSInGameMenu2, QuickSave_OnClick, "void"),
  MD_METHOD(5, CMSInGameMenu2, QuickLoad_OnClick, "void"),
  MD_METHOD(6, CMSInGameMenu2, Leaderboards_OnClick, "void"),
  MD_METHOD(7, CMSInGameMenu2, Achievements_OnClick, "void"),
  MD_METHOD(8, CMSInGameMenu2, ShowFriendsUI_OnClick, "void"),
  MD_METHOD(9, CMSInGameMenu2, ShowPartyUI_OnClick, "void"),
  MD_METHOD(10, CMSInGameMenu2, GameDemo_OnClick, "void"),
  MD_METHOD(11, CMSInGameMenu2, Aux1_OnClick, "void"),
  MD_METHOD(12, CMSInGameMenu2, Aux2_OnClick, "void"),
  mdStruct<CMSInGameMenu2>(MEN_INGAME_MENU_CLASS)
    .Base("CMenuScreen")
    .Members(_admInGameMenu2)
    .Methods(_adtlInGameMenu2),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/InGame/InGameMenu", _adrInGameMenu2);
