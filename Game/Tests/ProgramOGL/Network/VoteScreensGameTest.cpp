// The vote screens in a cooperative game of the sample level played by two
// processes on 127.0.0.1: a host with a player of its own and a client
// that joins it. Once both play, each presses F10, opens "Initiate Vote"
// from the in-game menu and "Kick Player" from there. Both pictures show
// the screens' rows where their lists lie: Change Map, Restart Map and Kick
// Player, then one row a player. On the host its own row (slot 16) is
// grayed as "yourself" and the client's can be voted on; on the client the
// host's row is grayed as the game host's and its own as "yourself". The
// host then goes back and restarts the map by vote: the restart vote runs,
// started by slot 16, and every menu is closed. Neither run logs an error
// or a warning.
#include "Game/Tests/ProgramOGL/Network/TwoProcessRuns.h"
#include "Game/Tests/ProgramOGL/KeyEvents.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Screens/InGame/InGameMenu.h"
#include "Game/Menus/Screens/Multiplayer/Votes/InitiateVote.h"
#include "Game/Menus/Screens/Multiplayer/Votes/KickBanPlayer.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/ProjectParams.h"
#include "Game/Rules/Voting/VotingInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/NetworkState.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr PIX VSG_WIDTH = 640, VSG_HEIGHT = 360;
constexpr const char *VSG_LEVEL = "Content/BrovikVimo/Levels/Sample/Sample.wld";
// Each run writes the first once its kick screen's picture is taken, the
// second once it has done all it does; both play on until both are done.
constexpr const char *VSG_SHOWN = "/Shown.txt";
constexpr const char *VSG_DONE = "/Done.txt";
// Frames with both players before F10, frames and seconds a screen is left
// to settle (its fade-in) before its picture.
constexpr INDEX VSG_PRESS_FRAME = 20;
constexpr INDEX VSG_SETTLED_FRAMES = 6;
constexpr FLOAT VSG_SETTLED_SECONDS = 1.0f;
constexpr double VSG_SERVER_LONGEST = 110.0, VSG_CLIENT_LONGEST = 105.0;

using prg::RealSeconds;

// A row of a screen's list as the picture shows it.
struct SVsgRow {
  std::string vr_strCaption;
  INDEX vr_iSlot = -1;
  BOOL vr_bEnabled = FALSE;
  prg::SPicRegion vr_rg{0, 0, 0, 0};
  std::string vr_strTooltip;
};

// What one run saw.
struct SVsgRun {
  std::string vr_strFolder, vr_strOtherFolder;
  BOOL vr_bServer = FALSE;
  INDEX vr_iStage = 0;
  INDEX vr_ctFramesWithBoth = 0, vr_iStageFrame = 0;
  double vr_dStart = -1.0, vr_dStageStart = 0.0;
  BOOL vr_bStarted = FALSE, vr_bPortWritten = FALSE;
  INDEX vr_iLocalSlot = -1;
  BOOL vr_bVoteLinkEnabled = FALSE;
  std::vector<SVsgRow> vr_arVote, vr_arKick;
  BOOL vr_bKick = FALSE;
  // The host's restart vote: its type, its target, the starter's vote,
  // and whether a menu was still open.
  INDEX vr_iVoteType = -1, vr_iVoteTarget = -2, vr_iStarterVote = -2, vr_bMenuAfterVote = -1;
  std::vector<ULONG> vr_aulVote, vr_aulKick;
};
SVsgRun vsg_r;

BOOL VsgBothDone(void) {
  return std::filesystem::exists(vsg_r.vr_strFolder + VSG_DONE) &&
         std::filesystem::exists(vsg_r.vr_strOtherFolder + VSG_DONE);
}

CListWidget *VsgList(CMenuScreen *pms) {
  CWidget *pwidPanel = pms != nullptr ? CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel")) : nullptr;
  for (INDEX i = 0; pwidPanel != nullptr && i < pwidPanel->wid_cwidWidgets.Count(); i++) {
    if (auto *plw = dynamic_cast<CListWidget *>(pwidPanel->wid_cwidWidgets[i])) return plw;
  }
  return nullptr;
}

std::vector<SVsgRow> VsgRows(CMenuScreen *pms) {
  std::vector<SVsgRow> ar;
  CListWidget *plw = VsgList(pms);
  for (INDEX i = 0; plw != nullptr && i < plw->wid_cwidWidgets.Count(); i++) {
    auto *pbw = dynamic_cast<CButtonWidget *>(plw->wid_cwidWidgets[i]);
    if (pbw == nullptr) continue;
    SVsgRow r;
    r.vr_strCaption = pbw->GetTitleText().ConstData();
    if (auto *pkbrd = dynamic_cast<CKickBanRowData *>(pbw->GetCustomData())) r.vr_iSlot = pkbrd->kbrd_iSlot;
    r.vr_bEnabled = pbw->IsEnabled();
    const Box2l box = widGetPixelRect(pbw);
    r.vr_rg = prg::SPicRegion{box.x0, box.y0, box.x1, box.y1};
    if (pbw->wid_pwiInfo != nullptr) r.vr_strTooltip = pbw->wid_pwiInfo->GetToolTipText().ConstData();
    ar.push_back(r);
  }
  return ar;
}

CButtonWidget *VsgRowNamed(CMenuScreen *pms, const char *strCaption) {
  CListWidget *plw = VsgList(pms);
  for (INDEX i = 0; plw != nullptr && i < plw->wid_cwidWidgets.Count(); i++) {
    auto *pbw = dynamic_cast<CButtonWidget *>(plw->wid_cwidWidgets[i]);
    if (pbw != nullptr && pbw->GetTitleText() == strCaption) return pbw;
  }
  return nullptr;
}

void VsgNextStage(SVsgRun &r) {
  r.vr_iStage++;
  r.vr_iStageFrame = 0;
  r.vr_dStageStart = RealSeconds();
}

BOOL VsgSettled(const SVsgRun &r) {
  return r.vr_iStageFrame >= VSG_SETTLED_FRAMES && RealSeconds() - r.vr_dStageStart > VSG_SETTLED_SECONDS;
}

// Both runs' steps once both players play: F10, Initiate Vote, Kick Player
// and their pictures; then the host's restart vote.
void VsgPlayerFrame(void) {
  SVsgRun &r = vsg_r;
  CPlayerBrainEntity *pbr = gamGetFirstActivePlayer();
  CStaticStackArray<SPlayerListEntry> aple;
  CollectPlayerListEntries(aple);
  if (r.vr_iStage == 0) {
    if (pbr == nullptr || pbr->GetPuppet() == nullptr || aple.Count() != 2 || prg::LoadingScreenUp() ||
        !prg::PlayersViewShown()) {
      return;
    }
    if (++r.vr_ctFramesWithBoth < VSG_PRESS_FRAME) return;
    r.vr_iLocalSlot = pbr->en_iPlayer;
    prg::PushKey(SDL_KEYDOWN, SDL_SCANCODE_F10);
    VsgNextStage(r);
    return;
  }
  r.vr_iStageFrame++;
  CMenuScreen *pmsTop = menGetActiveScreen();
  switch (r.vr_iStage) {
    case 1: {  // the in-game menu
      if (r.vr_iStageFrame == 2) prg::PushKey(SDL_KEYUP, SDL_SCANCODE_F10);
      auto *pms = dynamic_cast<CMSInGameMenu2 *>(pmsTop);
      if (pms == nullptr || r.vr_iStageFrame < 4) return;
      auto *plkw = dynamic_cast<CLinkWidget *>(VsgRowNamed(pms, "Initiate Vote"));
      if (plkw == nullptr) return;
      r.vr_bVoteLinkEnabled = plkw->IsEnabled();
      // As a click on the link opens it.
      plkw->Open();
      VsgNextStage(r);
      return;
    }
    case 2: {  // Initiate Vote
      auto *pms = dynamic_cast<CMSInitiateVote *>(pmsTop);
      if (pms == nullptr || !VsgSettled(r)) return;
      r.vr_arVote = VsgRows(pms);
      svtTakeScreenShot(r.vr_aulVote);
      VsgNextStage(r);
      return;
    }
    case 3: {  // the picture is drawn at the frame's end: then Kick Player
      auto *pms = dynamic_cast<CMSInitiateVote *>(pmsTop);
      if (pms == nullptr || r.vr_iStageFrame < 3) return;
      if (auto *plkw = dynamic_cast<CLinkWidget *>(VsgRowNamed(pms, "Kick Player"))) plkw->Open();
      VsgNextStage(r);
      return;
    }
    case 4: {  // Kick Player
      auto *pms = dynamic_cast<CMSKickBanPlayer *>(pmsTop);
      if (pms == nullptr || !VsgSettled(r)) return;
      r.vr_bKick = pms->kbp_bKick;
      r.vr_arKick = VsgRows(pms);
      svtTakeScreenShot(r.vr_aulKick);
      std::ofstream(r.vr_strFolder + VSG_SHOWN) << "\n";
      VsgNextStage(r);
      return;
    }
    case 5: {  // the host restarts the map once the client's picture is taken
      if (r.vr_iStageFrame < 3) return;
      if (!r.vr_bServer) {
        std::ofstream(r.vr_strFolder + VSG_DONE) << "\n";
        VsgNextStage(r);
        return;
      }
      if (!std::filesystem::exists(r.vr_strOtherFolder + VSG_SHOWN)) return;
      if (auto *pms = dynamic_cast<CMSKickBanPlayer *>(pmsTop)) pms->DispatchEvent(MC_BACK, 0);
      auto *pmsVote = dynamic_cast<CMSInitiateVote *>(menGetActiveScreen());
      if (pmsVote == nullptr) return;
      CWidget::FireEvent(VsgRowNamed(pmsVote, "Restart Map"), "OnClick");
      r.vr_bMenuAfterVote = menIsAnyScreenOpen();
      if (CVotingInfoEntity *pvie = wldGetVotingInfo()) {
        r.vr_iVoteType = pvie->en_vtVoteTypeInProgress;
        r.vr_iVoteTarget = pvie->en_iPlayerIndex;
        r.vr_iStarterVote = pvie->en_aiVotes[PLAYER_INDEX_LOCAL];
      }
      std::ofstream(r.vr_strFolder + VSG_DONE) << "\n";
      VsgNextStage(r);
      return;
    }
    default: return;
  }
}

void VsgOnServerFrame(void *) {
  SVsgRun &r = vsg_r;
  const double dNow = RealSeconds();
  if (r.vr_dStart < 0.0) r.vr_dStart = dNow;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr) return;
  if (dNow - r.vr_dStart > VSG_SERVER_LONGEST || VsgBothDone()) {
    ppi->RequestQuit();
    return;
  }
  // Once the start-up's first frames have passed, as the host's menu starts it.
  if (!r.vr_bStarted) {
    if (dNow - r.vr_dStart < 1.5) return;
    r.vr_bStarted = TRUE;
    menCloseAllScreens();
    ppi->pi_pppParams->sgp_gtGameType = GT_COOPERATIVE;
    ppi->StartServer(VSG_LEVEL);
    return;
  }
  CServerInterface *psi = dynamic_cast<CServerInterface *>(netGetNetworkInterface());
  if (psi == nullptr || psi->si_ciComm.ci_uwPort == 0 || wldGetGameInfo() == nullptr) return;
  if (!r.vr_bPortWritten) {
    prg::WritePort(r.vr_strFolder, psi->si_ciComm.ci_uwPort);
    r.vr_bPortWritten = TRUE;
  }
  VsgPlayerFrame();
}

void VsgOnClientFrame(void *) {
  SVsgRun &r = vsg_r;
  const double dNow = RealSeconds();
  if (r.vr_dStart < 0.0) r.vr_dStart = dNow;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr) return;
  if (dNow - r.vr_dStart > VSG_CLIENT_LONGEST || VsgBothDone()) {
    ppi->RequestQuit();
    return;
  }
  if (wldGetGameInfo() != nullptr) VsgPlayerFrame();
}

// ---- the run's findings, written by the child and read by the test

void VsgWriteRows(std::ostream &os, const std::vector<SVsgRow> &ar) {
  os << ar.size() << "\n";
  for (const SVsgRow &rw : ar) {
    os << rw.vr_iSlot << " " << rw.vr_bEnabled << " " << rw.vr_rg.pr_x0 << " " << rw.vr_rg.pr_y0 << " "
       << rw.vr_rg.pr_x1 << " " << rw.vr_rg.pr_y1 << "\n"
       << rw.vr_strCaption << "\n"
       << rw.vr_strTooltip << "\n";
  }
}

std::vector<SVsgRow> VsgReadRows(std::istream &is) {
  std::vector<SVsgRow> ar;
  size_t ct = 0;
  is >> ct;
  for (size_t i = 0; i < ct && i < 20 && is; i++) {
    SVsgRow rw;
    is >> rw.vr_iSlot >> rw.vr_bEnabled >> rw.vr_rg.pr_x0 >> rw.vr_rg.pr_y0 >> rw.vr_rg.pr_x1 >> rw.vr_rg.pr_y1;
    std::string strRest;
    std::getline(is, strRest);
    std::getline(is, rw.vr_strCaption);
    std::getline(is, rw.vr_strTooltip);
    ar.push_back(rw);
  }
  return ar;
}

void VsgWriteRun(const SVsgRun &r) {
  std::ofstream os(r.vr_strFolder + "/Result.txt");
  os << r.vr_iStage << " " << r.vr_ctFramesWithBoth << " " << r.vr_iLocalSlot << " " << r.vr_bVoteLinkEnabled << " "
     << r.vr_bKick << " " << r.vr_iVoteType << " " << r.vr_iVoteTarget << " " << r.vr_iStarterVote << " "
     << r.vr_bMenuAfterVote << "\n";
  VsgWriteRows(os, r.vr_arVote);
  VsgWriteRows(os, r.vr_arKick);
  os.close();
  if (!r.vr_aulVote.empty()) gfxTestWritePPM(r.vr_strFolder + "/Vote.ppm", VSG_WIDTH, VSG_HEIGHT, r.vr_aulVote.data());
  if (!r.vr_aulKick.empty()) gfxTestWritePPM(r.vr_strFolder + "/Kick.ppm", VSG_WIDTH, VSG_HEIGHT, r.vr_aulKick.data());
}

SVsgRun VsgReadRun(const std::string &strFolder) {
  SVsgRun r;
  r.vr_strFolder = strFolder;
  std::ifstream is(strFolder + "/Result.txt");
  is >> r.vr_iStage >> r.vr_ctFramesWithBoth >> r.vr_iLocalSlot >> r.vr_bVoteLinkEnabled >> r.vr_bKick >>
    r.vr_iVoteType >> r.vr_iVoteTarget >> r.vr_iStarterVote >> r.vr_bMenuAfterVote;
  r.vr_arVote = VsgReadRows(is);
  r.vr_arKick = VsgReadRows(is);
  gfxTestReadPPM(strFolder + "/Vote.ppm", VSG_WIDTH, VSG_HEIGHT, r.vr_aulVote);
  gfxTestReadPPM(strFolder + "/Kick.ppm", VSG_WIDTH, VSG_HEIGHT, r.vr_aulKick);
  return r;
}

pid_t VsgStart(BOOL bServer, const std::string &strFolder, const std::string &strOtherFolder,
               const std::string &strPort) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setenv("HOME", strFolder.c_str(), 1);
  // Fresh profiles without a user name: each player is "Player".
  unsetenv("USERNAME");
  vsg_r.vr_strFolder = strFolder;
  vsg_r.vr_strOtherFolder = strOtherFolder;
  vsg_r.vr_bServer = bServer;
  const std::string strRoot = prg::MakeRoot(strFolder);
  svtSetShotFolder(std::filesystem::path(strRoot) / "Temp" / "ScreenShots", VSG_WIDTH, VSG_HEIGHT);
  std::string strLine = "+sfx_iAPI 0 +fullscreen 0 +width 640 +height 360 +winwidth 640 +winheight 360 +maxfps 30";
  if (!bServer) strLine += " +connect 127.0.0.1:" + strPort;
  prg::RunProgram(strFolder.c_str(), bServer ? "Server" : "Client", strLine,
                  bServer ? VsgOnServerFrame : VsgOnClientFrame, strRoot);
  svtReadShots();
  VsgWriteRun(vsg_r);
  _exit(0);
}

// The share of the region's pixels brighter than the luminance (0..255):
// the panel behind the rows stays under 65 (its grid lines included), a
// grayed caption reaches about 70 and a caption that can be chosen 170.
constexpr FLOAT VSG_CAPTION = 60.0f, VSG_BRIGHT_CAPTION = 100.0f;
FLOAT VsgShareBrighter(const std::vector<ULONG> &aul, const prg::SPicRegion &rg, FLOAT fLuminance) {
  INDEX ct = 0, ctBrighter = 0;
  for (PIX y = std::max<PIX>(rg.pr_y0, 0); y < std::min<PIX>(rg.pr_y1, VSG_HEIGHT); y++) {
    for (PIX x = std::max<PIX>(rg.pr_x0, 0); x < std::min<PIX>(rg.pr_x1, VSG_WIDTH); x++) {
      const ULONG ul = aul[(size_t)(y * VSG_WIDTH + x)];
      const FLOAT f = 0.299f * ((ul >> 16) & 0xFF) + 0.587f * ((ul >> 8) & 0xFF) + 0.114f * (ul & 0xFF);
      ctBrighter += f > fLuminance;
      ct++;
    }
  }
  return ct > 0 ? (FLOAT)ctBrighter / (FLOAT)ct : 0.0f;
}

// The row's caption is drawn where the row lies, bright when the row can
// be chosen and dim when it is grayed.
void VsgExpectCaption(const std::vector<ULONG> &aul, const SVsgRow &rw);

std::string VsgDescribe(const SVsgRow &rw) {
  std::ostringstream os;
  os << "\"" << rw.vr_strCaption << "\" slot " << rw.vr_iSlot << (rw.vr_bEnabled ? " enabled" : " grayed") << " at "
     << rw.vr_rg.pr_x0 << "," << rw.vr_rg.pr_y0 << "-" << rw.vr_rg.pr_x1 << "," << rw.vr_rg.pr_y1 << " \""
     << rw.vr_strTooltip << "\"";
  return os.str();
}

void VsgExpectCaption(const std::vector<ULONG> &aul, const SVsgRow &rw) {
  EXPECT_GT(VsgShareBrighter(aul, rw.vr_rg, VSG_CAPTION), 0.05f) << VsgDescribe(rw);
  const FLOAT fBright = VsgShareBrighter(aul, rw.vr_rg, VSG_BRIGHT_CAPTION);
  if (rw.vr_bEnabled) {
    EXPECT_GT(fBright, 0.1f) << VsgDescribe(rw);
  } else {
    EXPECT_LT(fBright, 0.02f) << VsgDescribe(rw);
  }
}

// What either run shows: the three vote choices, then one row a player
// whose grayed rows say why, each caption drawn where its row lies and the
// grayed captions dimmer than the one that can be voted on.
void VsgExpectScreens(const SVsgRun &r, BOOL bHost, const std::string &strLog) {
  SCOPED_TRACE(bHost ? "the host" : "the client");
  ASSERT_GE(r.vr_iStage, 6) << "stopped at stage " << r.vr_iStage << " after " << r.vr_ctFramesWithBoth
                            << " frames with both players:\n"
                            << strLog;
  EXPECT_EQ(r.vr_iLocalSlot == PLAYER_INDEX_LOCAL, bHost) << r.vr_iLocalSlot;
  EXPECT_TRUE(r.vr_bVoteLinkEnabled);
  ASSERT_EQ(r.vr_arVote.size(), 3u);
  const char *astrVote[3] = {"Change Map", "Restart Map", "Kick Player"};
  ASSERT_EQ(r.vr_aulVote.size(), (size_t)VSG_WIDTH * VSG_HEIGHT);
  ASSERT_EQ(r.vr_aulKick.size(), (size_t)VSG_WIDTH * VSG_HEIGHT);
  for (size_t i = 0; i < 3; i++) {
    const SVsgRow &rw = r.vr_arVote[i];
    EXPECT_EQ(rw.vr_strCaption, astrVote[i]);
    EXPECT_TRUE(rw.vr_bEnabled) << VsgDescribe(rw);
    ASSERT_GT(rw.vr_rg.pr_x1 - rw.vr_rg.pr_x0, 40) << VsgDescribe(rw);
    ASSERT_GT(rw.vr_rg.pr_y1 - rw.vr_rg.pr_y0, 5) << VsgDescribe(rw);
    VsgExpectCaption(r.vr_aulVote, rw);
    if (i > 0) EXPECT_GE(rw.vr_rg.pr_y0, r.vr_arVote[i - 1].vr_rg.pr_y1 - 1) << "rows one under the other";
  }

  // Under the rows the panel shows no caption: what the rows show is theirs.
  const prg::SPicRegion &rgLast = r.vr_arVote[2].vr_rg;
  const prg::SPicRegion rgUnder{rgLast.pr_x0, rgLast.pr_y1 + 8, rgLast.pr_x1, 2 * rgLast.pr_y1 - rgLast.pr_y0 + 8};
  EXPECT_LT(VsgShareBrighter(r.vr_aulVote, rgUnder, VSG_CAPTION), 0.03f);

  EXPECT_TRUE(r.vr_bKick);
  ASSERT_EQ(r.vr_arKick.size(), 2u);
  const SVsgRow *prwHost = nullptr, *prwClient = nullptr;
  for (const SVsgRow &rw : r.vr_arKick) {
    EXPECT_EQ(rw.vr_strCaption, "Player") << VsgDescribe(rw);
    VsgExpectCaption(r.vr_aulKick, rw);
    (rw.vr_iSlot == PLAYER_INDEX_LOCAL ? prwHost : prwClient) = &rw;
  }
  ASSERT_NE(prwHost, nullptr);
  ASSERT_NE(prwClient, nullptr);
  // The slots in order: the client's row first.
  EXPECT_EQ(&r.vr_arKick[0], prwClient);
  EXPECT_FALSE(prwHost->vr_bEnabled) << VsgDescribe(*prwHost);
  if (bHost) {
    EXPECT_EQ(prwHost->vr_strTooltip, "You cannot vote kick yourself.");
    EXPECT_TRUE(prwClient->vr_bEnabled) << VsgDescribe(*prwClient);
    EXPECT_EQ(prwClient->vr_strTooltip, "");
  } else {
    EXPECT_EQ(prwHost->vr_strTooltip, "You cannot vote kick the game host.");
    EXPECT_FALSE(prwClient->vr_bEnabled) << VsgDescribe(*prwClient);
    EXPECT_EQ(prwClient->vr_strTooltip, "You cannot vote kick yourself.");
    EXPECT_EQ(prwClient->vr_iSlot, r.vr_iLocalSlot);
  }
}

TEST(ProgramVoteScreensGame, BothPlayersOpenTheVoteScreensAndTheHostRestartsTheMapByVote) {
  char strServer[] = "/tmp/VimoVoteScreensServerXXXXXX";
  char strClient[] = "/tmp/VimoVoteScreensClientXXXXXX";
  ASSERT_NE(mkdtemp(strServer), nullptr);
  ASSERT_NE(mkdtemp(strClient), nullptr);
  const prg::SRunFolders rf{strServer, strClient};
  const pid_t pidServer = VsgStart(TRUE, strServer, strClient, "");
  ASSERT_GT(pidServer, 0);
  const std::string strPort = prg::WaitForPort(strServer, 40.0);
  pid_t pidClient = -1;
  if (!strPort.empty()) pidClient = VsgStart(FALSE, strClient, strServer, strPort);
  const bool bClientEnded = pidClient > 0 && prg::Reap(pidClient, VSG_CLIENT_LONGEST + 10.0);
  const bool bServerEnded = prg::Reap(pidServer, VSG_SERVER_LONGEST + 10.0);
  const std::string strServerLog = prg::ReadFile(std::string(strServer) + "/Server.log");
  const std::string strClientLog = prg::ReadFile(std::string(strClient) + "/Client.log");
  ASSERT_FALSE(strPort.empty()) << "The server's world never ran:\n" << strServerLog;
  EXPECT_TRUE(bServerEnded) << strServerLog;
  ASSERT_TRUE(bClientEnded) << strClientLog;
  prg::ExpectNoFaults(strServerLog, "The server");
  prg::ExpectNoFaults(strClientLog, "The client");

  const SVsgRun rHost = VsgReadRun(strServer), rClient = VsgReadRun(strClient);
  VsgExpectScreens(rHost, TRUE, strServerLog);
  VsgExpectScreens(rClient, FALSE, strClientLog);
  // The host's restart vote: type 3, against no one, its own yes from
  // slot 16, and the menus closed.
  EXPECT_EQ(rHost.vr_iVoteType, (INDEX)VT_MAP_RESTART);
  EXPECT_EQ(rHost.vr_iVoteTarget, -1);
  EXPECT_EQ(rHost.vr_iStarterVote, 1);
  EXPECT_EQ(rHost.vr_bMenuAfterVote, 0);
  if (const char *strKeep = getenv("VIMO_KEEP_PICTURES")) {
    for (const SVsgRun *pr : {&rHost, &rClient}) {
      const std::string strWho = pr == &rHost ? "host" : "client";
      if (!pr->vr_aulVote.empty()) {
        gfxTestWritePPM(std::string(strKeep) + "/vote_" + strWho + ".ppm", VSG_WIDTH, VSG_HEIGHT, pr->vr_aulVote.data());
      }
      if (!pr->vr_aulKick.empty()) {
        gfxTestWritePPM(std::string(strKeep) + "/kick_" + strWho + ".ppm", VSG_WIDTH, VSG_HEIGHT, pr->vr_aulKick.data());
      }
    }
  }
}

}  // namespace
