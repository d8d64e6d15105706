// A cooperative game set up and joined through the menus by two processes
// on the store environment (the loopback store service, each process a user
// with a data folder of its own). The first goes, by the keys, from the
// start screen to Cooperative, Start Server, the sample level's episode and
// the sample level, whose name the level row then shows, and Start, and
// hosts the level for at most four players. The second goes to Cooperative
// and Join Game, whose list shows one row, the sample level by its name
// with "1/4" players (both drawn on the screen), and Enter joins it: the
// "Connecting to host" popup opens, the world load closes it with the other
// menus, and the client starts its simulation on the sample level. Each
// process runs the
// program as Vimo does, under SDL's offscreen driver on Mesa's software
// renderer.
#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Tests/ProgramOGL/Network/TwoProcessRuns.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/Framework/MenuEventCallbacks.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Screens/Dialogs/PleaseWait.h"
#include "Game/Menus/Screens/Multiplayer/Join/JoinGameScreen.h"
#include "Game/Menus/Screens/Multiplayer/Join/SessionRows.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Screens/Multiplayer/Host/StartServerScreen.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Network/Discovery/EnumeratedSession.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr PIX MHJ_WIDTH = 640, MHJ_HEIGHT = 360;
constexpr const char *MHJ_LEVEL = "Content/BrovikVimo/Levels/Sample/Sample.wld";
// The files by which the runs go step by step: the host's game runs (its
// lobby made); the client has seen all it waits for.
constexpr const char *MHJ_READY = "/Ready.txt";
constexpr const char *MHJ_DONE = "/Done.txt";
constexpr double MHJ_HOST_LONGEST = 170.0;
constexpr double MHJ_CLIENT_LONGEST = 160.0;
// Seconds one menu step may take before the run gives up.
constexpr FLOAT MHJ_STEP_LONGEST = 40.0f;
// The store's rendezvous port of this test's own.
constexpr UWORD MHJ_RENDEZVOUS_PORT = 25791;

using prg::PressKey;
using prg::RealSeconds;
using prg::ShowsText;

std::string ScreenOf(CMenuScreen *pms) { return pms != nullptr ? menGetScreenClassName(pms).ConstData() : ""; }

// The focused item as the player reads it: a button's or a label's caption,
// else its identifier.
std::string FocusedCaption(CMenuScreen *pms) {
  CWidget *pwid = pms != nullptr ? pms->GetFocusedWidget() : nullptr;
  if (pwid == nullptr) return "";
  if (auto *pbw = dynamic_cast<CButtonWidget *>(pwid)) return pbw->GetTitleText().ConstData();
  if (auto *plw = dynamic_cast<CLabelWidget *>(pwid)) return plw->GetTitleText().ConstData();
  return pwid->wid_idIdentifier.GetName();
}

// A run of menu steps, taken by the keys as a player takes them.
struct SMenuWalk {
  INDEX mw_iStep = 0;
  double mw_dStep = -1.0;
  double mw_dLastKey = -1.0;
  INDEX mw_ctKeys = 0;
  std::string mw_strLost;
  std::vector<std::string> mw_astrTitles;

  void Next(void) {
    mw_iStep++;
    mw_dStep = RealSeconds();
    mw_ctKeys = 0;
  }
  void GiveUp(const std::string &strWhy) {
    if (mw_strLost.empty()) mw_strLost = "step " + std::to_string(mw_iStep) + ": " + strWhy;
  }
  // On the screen of the class, once it has shown its title a moment: Down
  // until the focused item's caption is the one wanted, then Enter and the
  // next step. Keys go a few frames apart.
  void Choose(CMenuScreen *pms, const char *strScreen, const char *strTitle, const char *strItem) {
    if (mw_dStep < 0.0) mw_dStep = RealSeconds();
    const double dNow = RealSeconds();
    if (ScreenOf(pms) != strScreen) {
      if (dNow - mw_dStep > MHJ_STEP_LONGEST) GiveUp("no " + std::string(strScreen) + ", on top: " + ScreenOf(pms));
      return;
    }
    if (dNow - mw_dStep < 1.0 || dNow - mw_dLastKey < 0.3) return;
    if (mw_ctKeys == 0) {
      if (!ShowsText(pms->ms_pwidRoot, strTitle)) {
        if (dNow - mw_dStep > MHJ_STEP_LONGEST) GiveUp(std::string("no title \"") + strTitle + "\"");
        return;
      }
      mw_astrTitles.emplace_back(strTitle);
    }
    mw_dLastKey = dNow;
    if (FocusedCaption(pms) == strItem) {
      PressKey(SDL_SCANCODE_RETURN);
      Next();
      return;
    }
    if (++mw_ctKeys > 30) {
      GiveUp(std::string("never focused \"") + strItem + "\"; focused \"" + FocusedCaption(pms) + "\"");
      return;
    }
    PressKey(SDL_SCANCODE_DOWN);
  }
  // The start screen's prompt, then Enter.
  void PassTheStartScreen(CMenuScreen *pms) {
    if (mw_dStep < 0.0) mw_dStep = RealSeconds();
    if (ScreenOf(pms) != "CStartScreenMenu" || !ShowsText(pms->ms_pwidRoot, "Press any key to start")) return;
    PressKey(SDL_SCANCODE_RETURN);
    Next();
  }
};

// ---- the host's run

struct SHostRun {
  std::string hr_strFolder;
  std::string hr_strClientFolder;
  double hr_dStart = -1.0;
  SMenuWalk hr_mw;
  // What the start-server screen showed: the level row once the level was
  // chosen, the player count, and whether Select could be used.
  std::string hr_strLevelRow, hr_strPlayerCount;
  BOOL hr_bSelectEnabled = FALSE;
  std::string hr_strHostedWorld;
  INDEX hr_ctMaxPlayers = 0;
  BOOL hr_bReady = FALSE;
};
SHostRun mhj_hr;

// The start-server screen's rows as they stand.
void ReadTheStartServerScreen(CMenuScreen *pms, SHostRun &hr) {
  auto *pmsss = dynamic_cast<CMSStartServer *>(pms);
  if (pmsss == nullptr || pmsss->ms_plwEpisodeLevel == nullptr) return;
  hr.hr_strLevelRow = pmsss->ms_plwEpisodeLevel->wid_mtxtText.GetDisplayText().ConstData();
  auto *pmw = dynamic_cast<CMultichoiceWidget *>(CWidget::FindChild(pms->ms_pwidRoot, IDENT("PlayerCount")));
  hr.hr_strPlayerCount = pmw != nullptr ? pmw->GetValueText().ConstData() : "";
  CButtonWidget *pbw = pmsss->ms_pabhAuxHolder != nullptr ? pmsss->ms_pabhAuxHolder->GetButton(3) : nullptr;
  hr.hr_bSelectEnabled = pbw != nullptr && pbw->IsEnabled();
}

void OnHostFrame(void *) {
  SHostRun &hr = mhj_hr;
  SMenuWalk &mw = hr.hr_mw;
  const double dNow = RealSeconds();
  if (hr.hr_dStart < 0.0) hr.hr_dStart = dNow;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (dNow - hr.hr_dStart > MHJ_HOST_LONGEST || !mw.mw_strLost.empty() ||
      std::filesystem::exists(hr.hr_strClientFolder + MHJ_DONE)) {
    if (ppi != nullptr) ppi->RequestQuit();
    return;
  }
  CMenuScreen *pms = menGetActiveScreen();
  switch (mw.mw_iStep) {
    case 0: mw.PassTheStartScreen(pms); return;
    case 1: mw.Choose(pms, "CMainMenu", "Brovik Jorr HD", "Cooperative"); return;
    case 2: mw.Choose(pms, "CMSCooperative", "Cooperative", "Start Server"); return;
    case 3: mw.Choose(pms, "CMSStartServer", "Start Server", "Episode Level"); return;
    case 4: mw.Choose(pms, "CMSChooseEpisode", "Cooperative", "Sample"); return;
    case 5: mw.Choose(pms, "CMSEpisodeLevels", "Episode Levels", "Sample Level"); return;
    case 6:
      // Back on the start-server screen with the level chosen.
      if (ScreenOf(pms) == "CMSStartServer") ReadTheStartServerScreen(pms, hr);
      mw.Choose(pms, "CMSStartServer", "Start Server", "Start");
      return;
    default: break;
  }
  // Hosting: once the world runs on the server, the client may look.
  CServerInterface *psi = dynamic_cast<CServerInterface *>(netGetNetworkInterface());
  if (psi == nullptr || wldGetWorldInfo() == nullptr) {
    if (dNow - mw.mw_dStep > 60.0) mw.GiveUp("no hosted world, on top: " + ScreenOf(pms));
    return;
  }
  if (!hr.hr_bReady) {
    hr.hr_strHostedWorld = gam_strLevel.ConstData();
    hr.hr_ctMaxPlayers = gam_ctMaxPlayers;
    std::ofstream(hr.hr_strFolder + "/Ready.tmp") << "\n";
    std::filesystem::rename(hr.hr_strFolder + "/Ready.tmp", hr.hr_strFolder + MHJ_READY);
    hr.hr_bReady = TRUE;
  }
}

// ---- the client's run

// The results the popups end with, and when.
class CHeardPopupResults : public CBaseMenuEventCallback {
public:
  std::vector<std::string> hpr_astr;
  Time hpr_tmSuccess = Time{0};
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void OnMenuEvent(const char *strMenuName, const char *strEvent) override {
    hpr_astr.push_back(std::string(strMenuName) + "_" + strEvent);
    if (strcmp(strMenuName, "ConnectingToHost") == 0 && strcmp(strEvent, "OnSuccess") == 0) {
      hpr_tmSuccess = timGetRealTime();
    }
  }
};
CHeardPopupResults mhj_hpr;

struct SClientRun {
  std::string cr_strFolder;
  std::string cr_strHostFolder;
  double cr_dStart = -1.0;
  SMenuWalk cr_mw;
  BOOL cr_bListening = FALSE;
  // The join-game list: its refreshes, when its first row came, its rows,
  // the first row's cells and where two of them stood, and its picture.
  double cr_dLastRefresh = -1.0;
  INDEX cr_ctRefreshes = 0;
  double cr_dRowsSeen = -1.0;
  INDEX cr_ctRows = 0;
  std::vector<std::string> cr_astrCells;
  Box2l cr_boxLevelCell, cr_boxPlayersCell;
  BOOL cr_bListShotTaken = FALSE;
  double cr_dListShot = -1.0;
  BOOL cr_bJoinAsked = FALSE;
  double cr_dJoinAsked = -1.0;
  // The connecting popup: seen, its message, when it was made, how long it
  // stayed, where its message stood on the screen and the picture of it.
  BOOL cr_bPopupSeen = FALSE;
  std::string cr_strPopupMessage;
  Time cr_tmPopupMade = Time{0};
  BOOL cr_bPopupShotTaken = FALSE;
  Box2l cr_boxMessage;
  FLOAT cr_fPopupSeconds = -1.0f;
  BOOL cr_bPlaying = FALSE;
  INDEX cr_ctFramesPlaying = 0;
  BOOL cr_bDone = FALSE;
  BOOL cr_bDoneWritten = FALSE;
  // The screens on top after the join, each with the client's state when
  // it came up (for the report of a failed run).
  std::string cr_strTrace, cr_strLastTop;
};
SClientRun mhj_cr;
std::vector<ULONG> mhj_aulPopupShot, mhj_aulListShot;

// The cells of a session row as it shows them, in order.
std::vector<std::string> RowCells(const CWidget *pwidRow) {
  std::vector<std::string> astr;
  for (INDEX i = 0; pwidRow != nullptr && i < pwidRow->wid_cwidWidgets.Count(); i++) {
    if (auto *plw = dynamic_cast<const CLabelWidget *>(pwidRow->wid_cwidWidgets[i])) {
      astr.emplace_back(plw->wid_mtxtText.GetDisplayText().ConstData());
    }
  }
  return astr;
}

// The join-game screen: its search (again by F5 while the list is empty),
// the list's rows read and drawn a moment after the first came, then
// Enter on the marked row.
void JoinTheListedHost(CMenuScreen *pms, SClientRun &cr) {
  SMenuWalk &mw = cr.cr_mw;
  const double dNow = RealSeconds();
  auto *pmsjg = dynamic_cast<CMSJoinGame *>(pms);
  if (pmsjg == nullptr || pmsjg->ms_pwidServerList == nullptr) {
    if (dNow - mw.mw_dStep > MHJ_STEP_LONGEST) mw.GiveUp("no CMSJoinGame, on top: " + ScreenOf(pms));
    return;
  }
  const CWidget *plw = pmsjg->ms_pwidServerList;
  if (plw->wid_cwidWidgets.Count() == 0) {
    // A lobby made after the search asked is found by the next one.
    CGameEnvInterface *pgei = genvGetCurrent();
    const BOOL bSearchOver = pgei == nullptr || !pgei->IsEnumerating() || pgei->IsEnumerationFinished();
    if (bSearchOver && dNow - cr.cr_dLastRefresh > 3.0) {
      cr.cr_dLastRefresh = dNow;
      cr.cr_ctRefreshes++;
      PressKey(SDL_SCANCODE_F5);
    }
    if (dNow - mw.mw_dStep > 90.0) mw.GiveUp("the host's session was never listed");
    return;
  }
  if (cr.cr_dRowsSeen < 0.0) cr.cr_dRowsSeen = dNow;
  // The rows as the player sees them, once their fade and layout are done.
  if (dNow - cr.cr_dRowsSeen < 1.5) return;
  if (!cr.cr_bListShotTaken) {
    cr.cr_ctRows = plw->wid_cwidWidgets.Count();
    const CWidget *pwidRow = plw->wid_cwidWidgets[0];
    cr.cr_astrCells = RowCells(pwidRow);
    INDEX iCell = 0;
    for (INDEX i = 0; i < pwidRow->wid_cwidWidgets.Count(); i++) {
      const CWidget *pwidCell = pwidRow->wid_cwidWidgets[i];
      if (dynamic_cast<const CLabelWidget *>(pwidCell) == nullptr) continue;
      if (iCell == SRC_LEVEL) cr.cr_boxLevelCell = widGetScreenBox(pwidCell);
      if (iCell == SRC_PLAYERS) cr.cr_boxPlayersCell = widGetScreenBox(pwidCell);
      iCell++;
    }
    svtTakeScreenShot(mhj_aulListShot);
    cr.cr_bListShotTaken = TRUE;
    cr.cr_dListShot = dNow;
    return;
  }
  if (dNow - cr.cr_dListShot < 0.5) return;
  PressKey(SDL_SCANCODE_RETURN);
  cr.cr_bJoinAsked = TRUE;
  cr.cr_dJoinAsked = dNow;
  mw.Next();
}

// The connecting popup while it shows: its message, its age and, once the
// menu's fade-in is long over, its picture.
void WatchTheConnectingPopup(CMenuScreen *pms, SClientRun &cr) {
  auto *ppmpw = dynamic_cast<CPopupMenuPleaseWait2 *>(pms);
  if (ppmpw == nullptr || strcmp(ppmpw->ms_strMenuName.ConstData(), "ConnectingToHost") != 0) return;
  if (!cr.cr_bPopupSeen) {
    cr.cr_bPopupSeen = TRUE;
    cr.cr_strPopupMessage = ppmpw->ms_strMessage.ConstData();
    cr.cr_tmPopupMade = ppmpw->ms_tmCreationTimestamp;
  }
  if (!cr.cr_bPopupShotTaken && timToSeconds(timGetRealTime() - cr.cr_tmPopupMade) >= 1.2f) {
    if (CLabelWidget *plw = ppmpw->GetMessageLabel()) cr.cr_boxMessage = widGetScreenBox(plw);
    svtTakeScreenShot(mhj_aulPopupShot);
    cr.cr_bPopupShotTaken = TRUE;
  }
}

void OnClientFrame(void *) {
  SClientRun &cr = mhj_cr;
  SMenuWalk &mw = cr.cr_mw;
  const double dNow = RealSeconds();
  if (cr.cr_dStart < 0.0) cr.cr_dStart = dNow;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr && !cr.cr_bListening) {
    ppi->pi_apmecMenuCallbacks.Push() = &mhj_hpr;
    cr.cr_bListening = TRUE;
  }
  const BOOL bOver = dNow - cr.cr_dStart > MHJ_CLIENT_LONGEST || !mw.mw_strLost.empty() || cr.cr_bDone;
  if (bOver) {
    if (!cr.cr_bDoneWritten) {
      cr.cr_bDoneWritten = TRUE;
      std::ofstream(cr.cr_strFolder + MHJ_DONE) << "\n";
    }
    if (ppi != nullptr) {
      // The callback is the test's: it leaves before the instance does.
      for (INDEX i = 0; i < ppi->pi_apmecMenuCallbacks.Count(); i++) {
        if (ppi->pi_apmecMenuCallbacks[i] == &mhj_hpr) ppi->pi_apmecMenuCallbacks[i] = nullptr;
      }
      ppi->RequestQuit();
    }
    return;
  }
  CMenuScreen *pms = menGetActiveScreen();
  switch (mw.mw_iStep) {
    case 0: mw.PassTheStartScreen(pms); return;
    case 1: mw.Choose(pms, "CMainMenu", "Brovik Jorr HD", "Cooperative"); return;
    default: break;
  }
  if (mw.mw_iStep == 2) {
    // Join Game once the host's game runs (its lobby is made with it).
    if (!std::filesystem::exists(cr.cr_strHostFolder + MHJ_READY)) {
      if (dNow - mw.mw_dStep > 120.0) mw.GiveUp("the host never got ready");
      return;
    }
    mw.Choose(pms, "CMSCooperative", "Cooperative", "Join Game");
    return;
  }
  if (mw.mw_iStep == 3) {
    JoinTheListedHost(pms, cr);
    return;
  }
  const std::string strTop = ScreenOf(pms);
  if (strTop != cr.cr_strLastTop) {
    const CNetworkInterface *pniNow = netGetNetworkInterface();
    cr.cr_strLastTop = strTop;
    cr.cr_strTrace += (strTop.empty() ? "-" : strTop) + "@" + std::to_string(pniNow != nullptr ? pniNow->ni_iState : -9) +
                      " ";
  }
  WatchTheConnectingPopup(pms, cr);
  if (cr.cr_fPopupSeconds < 0.0f && mhj_hpr.hpr_tmSuccess.value != 0 && cr.cr_bPopupSeen) {
    cr.cr_fPopupSeconds = timToSeconds(mhj_hpr.hpr_tmSuccess - cr.cr_tmPopupMade);
  }
  const CNetworkInterface *pni = netGetNetworkInterface();
  if (pni != nullptr && pni->IsClient() && pni->IsRunning() && wldGetWorldInfo() != nullptr) {
    cr.cr_bPlaying = TRUE;
    // The popup's end is waited for too: the world may run before it.
    const BOOL bPopupOver = cr.cr_bPopupSeen && dynamic_cast<CPopupMenuPleaseWait2 *>(pms) == nullptr;
    if (++cr.cr_ctFramesPlaying >= 30 && bPopupOver) cr.cr_bDone = TRUE;
  } else if (dNow - cr.cr_dJoinAsked > 60.0) {
    mw.GiveUp("the client never played, on top: " + ScreenOf(pms));
  }
}

// ---- the two processes

void BecomeUser(const std::string &strFolder) {
  setenv("HOME", strFolder.c_str(), 1);
  setenv("XDG_DATA_HOME", strFolder.c_str(), 1);
}

// A window of its own (under the offscreen driver) for the keys; the store
// meets on this test's rendezvous port.
std::string MhjOptions(void) {
  return "+genv_bLoopbackStore 1 +genv_iLoopbackStorePort " + std::to_string(MHJ_RENDEZVOUS_PORT) +
         " +sfx_iAPI 0 +fullscreen 0 +width 640 +height 360 +winwidth 640 +winheight 360 +maxfps 30"
         " +men_bDetectVideoChange 0";
}

pid_t StartHost(const std::string &strFolder, const std::string &strClientFolder) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  BecomeUser(strFolder);
  mhj_hr.hr_strFolder = strFolder;
  mhj_hr.hr_strClientFolder = strClientFolder;
  prg::RunProgram(strFolder.c_str(), "Host", MhjOptions() + " +gam_ctMaxPlayers 4", OnHostFrame,
                  prg::MakeRoot(strFolder));
  const SHostRun &hr = mhj_hr;
  std::ofstream os(strFolder + "/Result.txt");
  os << hr.hr_bReady << " " << hr.hr_bSelectEnabled << " " << hr.hr_ctMaxPlayers << "\n"
     << hr.hr_strLevelRow << "\n"
     << hr.hr_strPlayerCount << "\n"
     << hr.hr_strHostedWorld << "\n"
     << hr.hr_mw.mw_strLost << "\n";
  os.close();
  _exit(0);
}

pid_t StartClient(const std::string &strFolder, const std::string &strHostFolder) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  BecomeUser(strFolder);
  mhj_cr.cr_strFolder = strFolder;
  mhj_cr.cr_strHostFolder = strHostFolder;
  const std::string strRoot = prg::MakeRoot(strFolder);
  svtSetShotFolder(std::filesystem::path(strRoot) / "Temp" / "ScreenShots", MHJ_WIDTH, MHJ_HEIGHT);
  prg::RunProgram(strFolder.c_str(), "Client", MhjOptions(), OnClientFrame, strRoot);
  svtReadShots();
  const SClientRun &cr = mhj_cr;
  std::ofstream os(strFolder + "/Result.txt");
  os << cr.cr_bJoinAsked << " " << cr.cr_bPopupSeen << " " << cr.cr_fPopupSeconds << " " << cr.cr_bPlaying << " "
     << cr.cr_boxMessage.x0 << " " << cr.cr_boxMessage.y0 << " " << cr.cr_boxMessage.x1 << " " << cr.cr_boxMessage.y1
     << "\n";
  std::string strMessage = cr.cr_strPopupMessage;
  for (char &ch : strMessage) ch = ch == '\n' ? '|' : ch;
  os << strMessage << "\n";
  std::string strHeard;
  for (const std::string &str : mhj_hpr.hpr_astr) strHeard += str + " ";
  os << strHeard << "\n" << cr.cr_mw.mw_strLost << "\n" << cr.cr_strTrace << "\n";
  os << cr.cr_ctRows << " " << cr.cr_ctRefreshes << " " << cr.cr_boxLevelCell.x0 << " " << cr.cr_boxLevelCell.y0 << " "
     << cr.cr_boxLevelCell.x1 << " " << cr.cr_boxLevelCell.y1 << " " << cr.cr_boxPlayersCell.x0 << " "
     << cr.cr_boxPlayersCell.y0 << " " << cr.cr_boxPlayersCell.x1 << " " << cr.cr_boxPlayersCell.y1 << "\n";
  for (const std::string &str : cr.cr_astrCells) os << str << "\n";
  os.close();
  if (!mhj_aulPopupShot.empty()) {
    gfxTestWritePPM(strFolder + "/Popup.ppm", MHJ_WIDTH, MHJ_HEIGHT, mhj_aulPopupShot.data());
  }
  if (!mhj_aulListShot.empty()) gfxTestWritePPM(strFolder + "/List.ppm", MHJ_WIDTH, MHJ_HEIGHT, mhj_aulListShot.data());
  _exit(0);
}

std::vector<std::string> ReadLines(const std::string &strFile) {
  std::vector<std::string> astr;
  std::ifstream is(strFile);
  std::string str;
  while (std::getline(is, str)) astr.push_back(str);
  return astr;
}

TEST(ProgramMenuHostJoin, TheMenusHostTheSampleLevelAndTheJoinConnectsBehindThePopup) {
  char strHost[] = "/tmp/VimoMenuHostXXXXXX";
  char strClient[] = "/tmp/VimoMenuJoinXXXXXX";
  ASSERT_NE(mkdtemp(strHost), nullptr);
  ASSERT_NE(mkdtemp(strClient), nullptr);
  const prg::SRunFolders rf{strHost, strClient};
  const pid_t pidHost = StartHost(strHost, strClient);
  ASSERT_GT(pidHost, 0);
  const pid_t pidClient = StartClient(strClient, strHost);
  ASSERT_GT(pidClient, 0);
  const bool bClientEnded = prg::Reap(pidClient, MHJ_CLIENT_LONGEST + 15.0);
  const bool bHostEnded = prg::Reap(pidHost, MHJ_HOST_LONGEST + 15.0);
  const std::string strHostLog = prg::ReadFile(std::string(strHost) + "/Host.log");
  const std::string strClientLog = prg::ReadFile(std::string(strClient) + "/Client.log");
  EXPECT_TRUE(bHostEnded) << strHostLog;
  ASSERT_TRUE(bClientEnded) << strClientLog;

  const std::vector<std::string> astrHost = ReadLines(std::string(strHost) + "/Result.txt");
  const std::vector<std::string> astrClient = ReadLines(std::string(strClient) + "/Result.txt");
  ASSERT_GE(astrHost.size(), 4u) << strHostLog;
  ASSERT_GE(astrClient.size(), 6u) << strClientLog;
  BOOL bReady = FALSE, bSelect = FALSE;
  INDEX ctMaxPlayers = 0;
  std::istringstream(astrHost[0]) >> bReady >> bSelect >> ctMaxPlayers;
  const std::string strHostLost = astrHost.size() > 4 ? astrHost[4] : "";
  // The host: the level row named the chosen level, Select could be used,
  // and the level it hosts is the sample level, for four players.
  EXPECT_EQ(astrHost[1], "Sample Level") << strHostLost;
  EXPECT_EQ(astrHost[2], "4");
  EXPECT_TRUE(bSelect);
  ASSERT_TRUE(bReady) << strHostLost << "\n" << strHostLog;
  EXPECT_EQ(astrHost[3], MHJ_LEVEL);
  EXPECT_EQ(ctMaxPlayers, 4);
  EXPECT_NE(strHostLog.find("Created lobby: "), std::string::npos) << strHostLog;

  BOOL bJoinAsked = FALSE, bPopupSeen = FALSE, bPlaying = FALSE;
  FLOAT fPopupSeconds = -1.0f;
  Box2l boxMessage;
  std::istringstream(astrClient[0]) >> bJoinAsked >> bPopupSeen >> fPopupSeconds >> bPlaying >> boxMessage.x0 >>
    boxMessage.y0 >> boxMessage.x1 >> boxMessage.y1;
  const std::string strClientLost =
    (astrClient.size() > 3 ? astrClient[3] : "") + "\nscreens: " + (astrClient.size() > 4 ? astrClient[4] : "");
  ASSERT_TRUE(bJoinAsked) << strClientLost << "\n" << strClientLog;
  // The join-game list: one row, the sample level by its name, the host's
  // player of four; the two cells drawn on the screen.
  INDEX ctRows = 0, ctRefreshes = 0;
  Box2l boxLevel, boxPlayers;
  std::istringstream(astrClient[5]) >> ctRows >> ctRefreshes >> boxLevel.x0 >> boxLevel.y0 >> boxLevel.x1 >>
    boxLevel.y1 >> boxPlayers.x0 >> boxPlayers.y0 >> boxPlayers.x1 >> boxPlayers.y1;
  const std::vector<std::string> astrCells(astrClient.begin() + 6, astrClient.end());
  EXPECT_EQ(ctRows, 1) << "after " << ctRefreshes << " refreshes";
  ASSERT_EQ(astrCells.size(), (size_t)SRC_COUNT + 1);
  EXPECT_EQ(astrCells[SRC_LEVEL], "Sample Level");
  EXPECT_EQ(astrCells[SRC_PLAYERS], "1/4");
  svtSetShotFolder(strClient, MHJ_WIDTH, MHJ_HEIGHT);
  std::vector<ULONG> aulList;
  gfxTestReadPPM(std::string(strClient) + "/List.ppm", MHJ_WIDTH, MHJ_HEIGHT, aulList);
  ASSERT_EQ(aulList.size(), (size_t)MHJ_WIDTH * MHJ_HEIGHT) << strClientLog;
  for (const Box2l &box : {boxLevel, boxPlayers}) {
    ASSERT_GT(box.x1, box.x0);
    ASSERT_GT(box.y1, box.y0);
    const SSvtRegion rg{(PIX)box.x0, (PIX)box.y0, (PIX)box.x1, (PIX)box.y1};
    EXPECT_GE(svtEdgeShare(aulList, rg, 24), 0.02f) << box.x0 << "," << box.y0 << " " << box.x1 << "," << box.y1;
  }
  // The connecting popup with its message, never failed, and the client's
  // simulation on the sample level. A world load closes every menu screen,
  // so on a host of this machine the popup goes with the first load,
  // before its shortest stay.
  ASSERT_TRUE(bPopupSeen) << strClientLost << "\n" << strClientLog;
  EXPECT_EQ(astrClient[1], "Connecting to host|...please wait...");
  EXPECT_EQ(astrClient[2].find("ConnectingToHost_OnFailed"), std::string::npos) << astrClient[2];
  EXPECT_TRUE(bPlaying) << strClientLost << "\n" << strClientLog;
  EXPECT_NE(strClientLog.find(std::string("Started simulation on '") + MHJ_LEVEL + "'"), std::string::npos)
    << strClientLog;
  for (const char *str : {"ERR:", "WRN:", "Code guard"}) {
    EXPECT_EQ(strHostLog.find(str), std::string::npos) << "The host logged \"" << str << "\":\n" << strHostLog;
    EXPECT_EQ(strClientLog.find(str), std::string::npos) << "The client logged \"" << str << "\":\n" << strClientLog;
  }
  if (const char *strKeep = getenv("VIMO_KEEP_PICTURES")) {
    gfxTestWritePPM(std::string(strKeep) + "/menuhostjoin_list.ppm", MHJ_WIDTH, MHJ_HEIGHT, aulList.data());
  }
}

}  // namespace
