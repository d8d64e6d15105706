// Starting, stopping and ending games: the start-up, the first call after
// the instance is made, the dedicated server from its start options, the
// automatic start, single player, the loaded game and the quick load, the
// world's loading, start and end, the stop, demo mode, the start from the
// menus, the quit and the end.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Engine/Input/Tests/FakeGame.h"
#include "Game/Instance/DemoContext.h"
#include "Game/Instance/Notifications/Notificator.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/Stats/GameStats.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Project/GameConstants.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Input/Controllers/InputController.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Base/Memory/Handle.h"
#include "Network/NetworkState.h"
#include "Network/Tests/Transport/TestSockets.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/Interfaces/ClientInterface.h"
#include "Game/Menus/Screens/JoinListedSession.h"
#include "Game/Menus/Screens/Options/Performance/QualitySummary.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <filesystem>
#include <fstream>
#include <memory>

using namespace pit;

namespace {

// A file of the given content path on disk, removed again.
class CSgtFile {
public:
  std::string sf_strPath;
  explicit CSgtFile(const char *strContentPath) : sf_strPath(filGetSystemPath(strContentPath).ConstData()) {
    std::filesystem::create_directories(std::filesystem::path(sf_strPath).parent_path());
    std::ofstream(sf_strPath) << "world";
  }
  ~CSgtFile() { std::filesystem::remove(sf_strPath); }
};

// Stops the instance's game (and its sockets) before the socket layer goes.
struct SStopWhileLayerLives {
  CProjectInstance *swll_ppi;
  ~SStopWhileLayerLives() { swll_ppi->StopGame(); }
};

class StartingGames : public InstanceFixture {
protected:
  CString sg_strLevelBefore;
  INDEX sg_bServerBefore = 0, sg_bLANBefore = 0, sg_bPrivateBefore = 0, sg_bObserverBefore = 0;
  INDEX sg_bMenusOffBefore = 0;
  // A player is signed in (as the temporary profile, which is never saved).
  CPlayerProfile sg_ppSignedIn;
  CPlayerProfile *sg_pppBefore = nullptr;
  void SetUp(void) override {
    InstanceFixture::SetUp();
    sg_ppSignedIn.pp_strName = PRJ_TEMPORARY_PROFILE_NAME;
    sg_pppBefore = prjGetPlayerProfile();
    prjSetPlayerProfile(&sg_ppSignedIn);
    sg_strLevelBefore = gam_strLevel;
    sg_bServerBefore = prj_bStartAsServer;
    sg_bLANBefore = prj_bLANServer;
    sg_bPrivateBefore = prj_bJoinAsPrivate;
    sg_bObserverBefore = prj_bJoinAsObserver;
    sg_bMenusOffBefore = men_bDisableMenuSystem;
  }
  void TearDown(void) override {
    gam_strLevel = sg_strLevelBefore;
    prj_bStartAsServer = sg_bServerBefore;
    prj_bLANServer = sg_bLANBefore;
    prj_bJoinAsPrivate = sg_bPrivateBefore;
    prj_bJoinAsObserver = sg_bObserverBefore;
    men_bDisableMenuSystem = sg_bMenusOffBefore;
    InstanceFixture::TearDown();
    prjSetPlayerProfile(sg_pppBefore);
  }
  CAutoStartInteractionStep &AutoStart(void) { return *prjGetInteractionHandler()->FindAutoStartStep(); }
};

TEST_F(StartingGames, ProjectLoadedQueuesTheDemoTimeoutFirstAndTheStartScreenLast) {
  gam_strLevel = "Content/Levels/X.wld";
  CLogLines ll;
  if_ppi->OnProjectLoaded();
  EXPECT_EQ(QueuedStates(), (std::vector<std::string>{"demo timeout", "menu CStartScreenMenu 0.500000"}));
  EXPECT_EQ(AutoStart().is_astRequested, AST_SINGLEPLAYER);
  EXPECT_STREQ(AutoStart().is_strParameter, "Content/Levels/X.wld");
  EXPECT_NE(if_ppi->pi_psimSimulation, nullptr);
  // The start-up: the differing variables and the preset names.
  EXPECT_TRUE(ll.Has("cvarShowDiffs()\n"));
  ASSERT_EQ(prj_astrCPUPresets.Count(), 5);
  ASSERT_EQ(prj_astrGPUPresets.Count(), 5);
  ASSERT_EQ(prj_astrGPUMemoryPresets.Count(), 5);
  EXPECT_STREQ(prj_astrCPUPresets[0], "Content/BrovikVimo/Config/CPU-QL1.cfg");
  EXPECT_STREQ(prj_astrGPUPresets[2], "Content/BrovikVimo/Config/GPU-QL3.cfg");
  EXPECT_STREQ(prj_astrGPUMemoryPresets[4], "Content/BrovikVimo/Config/TEX-QL5.cfg");
  EXPECT_TRUE(if_ppi->pi_bRunning);
  EXPECT_TRUE(if_ppi->pi_bStartedUp);
  // Content without logos gets no logo pages, and the start-up makes the
  // movie player.
  EXPECT_TRUE(if_ppi->pi_bRatingLogoQueued);
  EXPECT_NE(if_ppi->pi_pjmpMovies, nullptr);
}

TEST_F(StartingGames, TheRatingLogoWaitsOnlyWithoutItsMarkerFile) {
  CSgtFile fMarker("Content/BrovikVimo/a0c11de9.dat");
  if_ppi->StartUp();
  EXPECT_FALSE(if_ppi->pi_bRatingLogoQueued);
}

TEST_F(StartingGames, AServerWithoutALevelAsksForTheDefaultLevel) {
  prj_bStartAsServer = 1;
  gam_strLevel = "";
  if_ppi->OnProjectLoaded();
  EXPECT_EQ(AutoStart().is_astRequested, AST_SERVER);
  EXPECT_STREQ(AutoStart().is_strParameter, prjGetDefaultLevel());
}

TEST_F(StartingGames, TheStartOptionsChooseTheServersGameType) {
  // The server listens on a socket of its own.
  CTestSocketLayer tsl;
  const SStopWhileLayerLives swll{if_ppi};
  CSgtFile fWorld("Temp/Instance/Server.wld");
  gam_strLevel = "Temp/Instance/Server.wld";
  prj_bLANServer = 1;
  const struct {
    const char *strOptions;
    EGameType gt;
  } aCases[] = {{"gametype;=DeathMatch;", GT_DEATHMATCH},   {"x;=1;gametype;=dm;", GT_DEATHMATCH},
                {"gametype;=ctf;", GT_COOPERATIVE},         {"", GT_COOPERATIVE},
                {"gametypes;=dm;", GT_COOPERATIVE},         {"\x01\xff;gametype;=\x80;", GT_COOPERATIVE},
                {"GAMETYPE;=deathmatch;", GT_DEATHMATCH}};
  for (const auto &c : aCases) {
    if_ppi->StartGame(c.strOptions);
    EXPECT_EQ(if_ppi->pi_pppParams->sgp_gtGameType, c.gt) << c.strOptions;
    EXPECT_TRUE(if_ppi->pi_bDedicatedServer);
    EXPECT_STREQ(if_ppi->GetSessionLabel(), "[Server]");
    ASSERT_NE(if_ppi->pi_psimSimulation, nullptr);
  }
}

TEST_F(StartingGames, AServerOnAMissingOrUnsafeWorldEndsTheProgram) {
  prj_bLANServer = 1;
  for (const char *strWorld : {"Temp/Instance/Missing.wld", "../Server.wld", "/etc/passwd", "a:b.wld"}) {
    gam_strLevel = strWorld;
    CLogLines ll(LL_ERROR);
    if_ppi->StartGame("");
    EXPECT_TRUE(ll.Has(std::string("Tried to start game on a missing world file: ") + strWorld + "\n"));
    EXPECT_FALSE(if_ppi->SimulationStep());
    EXPECT_EQ(if_ppi->pi_psimSimulation, nullptr);
  }
}

TEST_F(StartingGames, TheAutomaticStartWaitsASecondUnlessStampedThisFrame) {
  CAutoStartInteractionStep &as = AutoStart();
  as.Request(AST_CLIENT, "127.0.0.1");
  as.is_iInitFrame = prjGetCurrentFrameNumber() - 1;
  as.is_tmInit = timGetRealTime();
  EXPECT_FALSE(as.Run());
  as.is_tmInit = timGetRealTime() - Time{(SQUAD)1 << 31};  // half a second ago
  EXPECT_FALSE(as.Run());
  EXPECT_EQ(as.is_astRequested, AST_CLIENT);
  prj_bJoinAsPrivate = 0;
  prj_bJoinAsObserver = 1;
  as.is_iInitFrame = prjGetCurrentFrameNumber();
  EXPECT_TRUE(as.Run());
  EXPECT_EQ(as.is_astRequested, AST_NONE);
  EXPECT_TRUE(as.is_strParameter.IsEmpty());
  EXPECT_EQ(prj_bJoinAsPrivate, 1);
  EXPECT_EQ(prj_bJoinAsObserver, 0);
  // A second old enough waits no more.
  as.Request(AST_CLIENT, "127.0.0.1");
  as.is_iInitFrame = prjGetCurrentFrameNumber() - 1;
  as.is_tmInit = timGetRealTime() - Time{(SQUAD)2 << 32};
  EXPECT_TRUE(as.Run());
}

TEST_F(StartingGames, AHostedGameKeepsASlotForItsPlayerAndJoiningNeedsAnInterface) {
  CTestSocketLayer tsl;
  const SStopWhileLayerLives swll{if_ppi};
  CSgtFile fWorld("Temp/Instance/Hosted.wld");
  if_ppi->pi_pppParams->sgp_ctMaxPlayers = 8;
  if_ppi->pi_pppParams->sgp_ctPrivateSlots = 2;
  if_ppi->StartServer("Temp/Instance/Hosted.wld");
  CServerInterface *psi = dynamic_cast<CServerInterface *>(if_ppi->pi_pniNetwork);
  ASSERT_NE(psi, nullptr);
  EXPECT_TRUE(psi->IsRunning());
  EXPECT_EQ(psi->si_pnsSession->ns_ctFreePublic, 5);
  EXPECT_EQ(psi->si_pnsSession->ns_ctUsedPublic, 1);
  EXPECT_EQ(psi->si_pnsSession->ns_ctFreePrivate, 2);
  EXPECT_STREQ(if_ppi->GetSessionLabel(), "[Server]");
  EXPECT_NE(if_ppi->pi_picController, nullptr);
  // A client replaces the server and starts connecting.
  if_ppi->StartClient(netMakeConnectTarget("127.0.0.1"));
  CClientInterface *pci = dynamic_cast<CClientInterface *>(if_ppi->pi_pniNetwork);
  ASSERT_NE(pci, nullptr);
  EXPECT_EQ(pci->ni_iState, NIS_CONNECTING);
  EXPECT_STREQ(if_ppi->GetSessionLabel(), "[Client]");
  if_ppi->StopGame();
  EXPECT_EQ(if_ppi->pi_pniNetwork, nullptr);
}

TEST_F(StartingGames, JoiningAListedSessionConnectsToItsHostAndOtherRowsJoinNothing) {
  CTestSocketLayer tsl;
  const SStopWhileLayerLives swll{if_ppi};
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // No row, and a row whose data is no session: the code guard, no client.
  CLabelWidget widText;
  widText.wid_pwcd = new CWidgetTextCustomData;
  menJoinListedSession(nullptr);
  menJoinListedSession(&widText);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  EXPECT_EQ(if_ppi->pi_pniNetwork, nullptr);

  CLabelWidget widRow;
  CJoinGameMenuData *pjgmd = new CJoinGameMenuData;
  pjgmd->jgmd_naAddress = CTestSocketLayer::Address(25601);
  pjgmd->jgmd_smProperties.SetValue("Level", "Harbour");
  widRow.wid_pwcd = pjgmd;
  menJoinListedSession(&widRow);
  CClientInterface *pci = dynamic_cast<CClientInterface *>(if_ppi->pi_pniNetwork);
  ASSERT_NE(pci, nullptr);
  EXPECT_EQ(pci->ni_iState, NIS_CONNECTING);
  const SNetworkAddress &naServer = pci->ci_ciComm.ci_apsSlots[0].ps_naAddress;
  EXPECT_EQ(naServer.na_ulIP, TSL_IP);
  EXPECT_EQ(naServer.na_uwPort, 25601);
  EXPECT_STREQ(naServer.na_strHost, "10.0.0.1:25601");
  if_ppi->StopGame();
}

// A start of the running world is a quick load. The running world lives in
// a file of its own, which the stop deletes; what stays loaded across the
// stop is the world the stock holds under the name (running copies leave it
// there), until the new world has started.
TEST_F(StartingGames, ASinglePlayerStartOfTheRunningWorldLoadsQuicklyAndTheRunningWorldGoes) {
  CSgtFile fWorld("Temp/Instance/Quick.wld");
  for (const bool bStocked : {false, true}) {
    SCOPED_TRACE(bStocked);
    if_ppi->pi_bAppActive = TRUE;
    if_ppi->StartSinglePlayer("Temp/Instance/Quick.wld", nullptr);
    CSimulation *psim = if_ppi->pi_psimSimulation;
    ASSERT_NE(psim, nullptr);
    EXPECT_FALSE(if_ppi->pi_bQuickLoading);
    EXPECT_EQ(if_ppi->pi_pppParams->sgp_gtGameType, GT_SINGLEPLAYER);
    EXPECT_STREQ(if_ppi->GetSessionLabel(), "[Single player]");
    // As if the world had loaded and run, in place or as a copy of the
    // stock's world.
    CWorld *pwoStocked = nullptr;
    if (bStocked) {
      pwoStocked = wldCreateEmptyWorldFile();
      pwoStocked->GetFile()->SetName("Temp/Instance/Quick.wld");
    }
    const Handle<CWorld> hwoStocked(pwoStocked);
    CWorld *pwo = wldCreateEmptyWorldFile();
    const Handle<CWorld> hwoRunning(pwo);
    psim->sim_pwoWorld = pwo;
    psim->sim_strWorldName = "Temp/Instance/Quick.wld";
    psim->sim_bWorldRunning = TRUE;
    if_ppi->StartSinglePlayer("Temp/Instance/QUICK.wld", nullptr);
    EXPECT_TRUE(if_ppi->pi_bQuickLoading);
    EXPECT_EQ(hwoRunning.Get(), nullptr);
    EXPECT_EQ(if_ppi->pi_presQuickLoadWorld.Get(), pwoStocked);
    EXPECT_EQ(hwoStocked.Get(), pwoStocked);
    EXPECT_FALSE(if_ppi->OnWorldLoading("Temp/Instance/Quick.wld"));
    EXPECT_STREQ(if_ppi->pi_strTextBoxName, "QuickLoading");
    if_ppi->OnWorldStarted();
    EXPECT_FALSE(if_ppi->pi_bQuickLoading);
    EXPECT_TRUE(if_ppi->pi_strTextBoxName.IsEmpty());
    EXPECT_EQ(if_ppi->pi_presQuickLoadWorld.Get(), nullptr);
    if_ppi->StopGame();
    if (CWorld *pwoLeft = hwoStocked.Get()) obDeleteObject(pwoLeft->GetFile());
  }
}

TEST_F(StartingGames, UnsafeOrMissingLevelsEndInTheMainMenu) {
  for (const char *strLevel : {"../Sample.wld", "$HOME/a.wld", "C:\\a.wld", "Temp/Instance/Missing.wld"}) {
    CLogLines ll(LL_ERROR);
    if_ppi->pi_jsqStates.Clear();
    if_ppi->StartSinglePlayer(strLevel, nullptr);
    EXPECT_TRUE(ll.HasSubstring(strLevel)) << strLevel;
    // A missing level is told to the player first; the main menu follows
    // once it is accepted.
    const CNotification *pnt = if_ppi->pi_pntNotificator->Find("Notification.WorldLoadFailed");
    if (pnt != nullptr) if_ppi->pi_pntNotificator->ntf_necCallback.OnMenuEvent("Notification.WorldLoadFailed", "OnOk");
    EXPECT_EQ(pnt != nullptr, strcmp(strLevel, "Temp/Instance/Missing.wld") == 0) << strLevel;
    EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu  0.500000"}) << strLevel;
    EXPECT_EQ(if_ppi->pi_picController, nullptr);
  }
  // The default menu opens and stays: the game waits there, on the start
  // screen while no world runs.
  CLogLines ll(LL_ERROR);
  if_ppi->pi_jsqStates.ProcessFrame();
  if_ppi->pi_jsqStates.ProcessFrame();
  ASSERT_NE(menGetActiveScreen(), nullptr);
  EXPECT_STREQ(menGetScreenClassName(menGetActiveScreen()), "CStartScreenMenu");
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(StartingGames, LoadingAndFinishingAnswerForMissingNamesOnly) {
  if_ppi->pi_bAppActive = TRUE;
  EXPECT_TRUE(if_ppi->OnWorldLoading(""));
  EXPECT_TRUE(if_ppi->OnLevelFinished(""));
  EXPECT_TRUE(QueuedStates().empty());
  EXPECT_FALSE(if_ppi->OnLevelFinished("Content/Levels/Next.wld"));
  EXPECT_EQ(QueuedStates(), (std::vector<std::string>{"block", "unblock"}));
  const INDEX iValue = menFindNamedValue("LevelFinished");
  ASSERT_GE(iValue, 0);
  EXPECT_STREQ(menGetNamedValues()[iValue].nv_vntValue.GetString(), "Content/Levels/Next.wld");
  menRemoveNamedValue("LevelFinished");
  if_ppi->pi_jsqStates.Clear();
  EXPECT_FALSE(if_ppi->OnWorldLoading("Content/Levels/Next.wld"));
  EXPECT_EQ(QueuedStates(), (std::vector<std::string>{"block", "unblock", "menu CMSLoading2 0.500000"}));
}

// A load that begins while the application is in the background opens no
// loading screen (and queues no movies): the simulation step takes it once
// it is there. In the foreground the loading screen releases it.
TEST_F(StartingGames, ALoadInTheBackgroundIsLeftToTheStepAndOneInFrontToTheLoadingScreen) {
  if_ppi->pi_bAppActive = FALSE;
  EXPECT_FALSE(if_ppi->OnWorldLoading("Content/Levels/Next.wld"));
  EXPECT_TRUE(QueuedStates().empty());
  EXPECT_FALSE(if_ppi->pi_bLoadingScreenReleases);
  if_ppi->pi_bAppActive = TRUE;
  EXPECT_FALSE(if_ppi->OnWorldLoading("Content/Levels/Next.wld"));
  EXPECT_EQ(QueuedStates(), (std::vector<std::string>{"block", "unblock", "menu CMSLoading2 0.500000"}));
  EXPECT_TRUE(if_ppi->pi_bLoadingScreenReleases);
  // A new load in the background forgets the screen of the last one.
  if_ppi->pi_jsqStates.Clear();
  if_ppi->pi_bAppActive = FALSE;
  EXPECT_FALSE(if_ppi->OnWorldLoading("Content/Levels/Other.wld"));
  EXPECT_FALSE(if_ppi->pi_bLoadingScreenReleases);
}

// The loading screen is opened once, however often a load asks for it, with
// the browser's switches as texts; after a finished level it opens locked
// to that level's statistics.
TEST_F(StartingGames, OneLoadingScreenIsQueuedForALoadAndAFinishedLevelLocksItToTheStatistics) {
  if_ppi->pi_bAppActive = TRUE;
  auto LoadingParams = [this](void) {
    std::vector<std::string> astr;
    const CJorrStateQueue &jsq = if_ppi->pi_jsqStates;
    for (INDEX i = 0; i < jsq.ssq_cssQueue.Count(); i++) {
      const CMenuState *pms = dynamic_cast<const CMenuState *>(jsq.ssq_cssQueue[i]);
      if (pms == nullptr) continue;
      for (INDEX j = 0; j < pms->ms_mphParams.mph_amp.Count(); j++) {
        const SMenuParam &mp = pms->ms_mphParams.mph_amp[j];
        astr.push_back(std::string(mp.mp_strName.ConstData()) + "=" + mp.mp_vntValue.GetString().ConstData());
      }
    }
    return astr;
  };
  EXPECT_FALSE(if_ppi->OnWorldLoading("Content/Levels/Next.wld"));
  EXPECT_FALSE(if_ppi->OnWorldLoading("Content/Levels/Next.wld"));
  EXPECT_EQ(QueuedStates(),
            (std::vector<std::string>{"block", "unblock", "menu CMSLoading2 0.500000", "block", "unblock"}));
  EXPECT_EQ(LoadingParams(), std::vector<std::string>{"MenuParam.ContinueButton=TRUE"});
  EXPECT_TRUE(if_ppi->pi_bLoadingScreenReleases);

  if_ppi->pi_jsqStates.Clear();
  CLevelStats ls;
  ls.ls_strLevelFN = "Content/Levels/First.wld";
  if_ppi->pi_pgsCarriedStats = std::make_unique<CGameStats>();
  if_ppi->pi_pgsCarriedStats->PutFinishedLevel(ls);
  EXPECT_FALSE(if_ppi->OnWorldLoading("Content/Levels/Next.wld"));
  const std::vector<std::string> astrLocked = {"MenuParam.DesiredTheme=Statistics", "MenuParam.LockToStats=TRUE",
                                               "MenuParam.ContinueButton=TRUE"};
  EXPECT_EQ(LoadingParams(), astrLocked);
  if_ppi->pi_pgsCarriedStats.reset();

  // A single player's next level: the simulation carries the game
  // information with the finished level over.
  if_ppi->pi_jsqStates.Clear();
  CSimulation *psim = if_ppi->pi_psimSimulation;
  ASSERT_NE(psim, nullptr);
  CGameInfoEntity *pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
  psim->sim_ampCarried.Push() = CMetaPointer(mdTypeOf<CGameInfoEntity>(), pgie);
  EXPECT_FALSE(if_ppi->OnWorldLoading("Content/Levels/Next.wld"));
  EXPECT_EQ(LoadingParams(), std::vector<std::string>{"MenuParam.ContinueButton=TRUE"});
  if_ppi->pi_jsqStates.Clear();
  pgie->en_gsGameStats.PutFinishedLevel(ls);
  EXPECT_FALSE(if_ppi->OnWorldLoading("Content/Levels/Next.wld"));
  EXPECT_EQ(LoadingParams(), astrLocked);
  psim->sim_ampCarried.Clear();
  obDeleteObject(pgie);
}

TEST_F(StartingGames, StopLetsGoOfTheGameAndClearsTheFlags) {
  CSgtFile fWorld("Temp/Instance/Stop.wld");
  if_ppi->StartSinglePlayer("Temp/Instance/Stop.wld", nullptr);
  ASSERT_NE(if_ppi->pi_psimSimulation, nullptr);
  ASSERT_NE(if_ppi->pi_pniNetwork, nullptr);
  ASSERT_NE(if_ppi->pi_picController, nullptr);
  EXPECT_EQ(netGetNetworkInterface(), if_ppi->pi_pniNetwork);
  if_ppi->pi_bLeaving = TRUE;
  if_ppi->pi_bQuickLoading = TRUE;
  if_ppi->StopGame();
  EXPECT_EQ(if_ppi->pi_psimSimulation, nullptr);
  EXPECT_EQ(simGetCurrentSimulation(), nullptr);
  EXPECT_EQ(if_ppi->pi_pniNetwork, nullptr);
  EXPECT_EQ(netGetNetworkInterface(), nullptr);
  EXPECT_EQ(if_ppi->pi_picController, nullptr);
  EXPECT_FALSE(if_ppi->pi_bLeaving);
  EXPECT_FALSE(if_ppi->pi_bQuickLoading);
}

TEST_F(StartingGames, DemoModeIsSetOnceAndLogsAChangeOnly) {
  {
    CLogLines ll;
    if_ppi->StartDemoMode(30.0f, FALSE);
    EXPECT_FALSE(ll.HasPrefix("Changing to"));
  }
  CDemoContext *pdc = if_ppi->pi_pdcDemo;
  ASSERT_NE(pdc, nullptr);
  EXPECT_EQ(pdc->dc_ctHolds, 1);
  if_ppi->StartDemoMode(5.0f, TRUE);
  EXPECT_EQ(if_ppi->pi_pdcDemo, pdc);
  EXPECT_EQ(pdc->dc_fTimeout, 30.0f);
  CProjectInstance *ppiKiosk = memNewObject<CProjectInstance>();
  CLogLines ll;
  ppiKiosk->StartDemoMode(5.0f, TRUE);
  EXPECT_TRUE(ll.Has("Changing to kiosk demo mode.\n"));
  memDeleteObject(ppiKiosk);
  prjSetProjectInstance(if_ppi);
}

TEST_F(StartingGames, AStartFromTheMenusWithoutAProfileStillStarts) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  prjSetPlayerProfile(nullptr);
  CProjectParams pp;
  pp.sgp_esgaStartAs = START_MAINMENU;
  {
    CLogLines ll(LL_ERROR);
    if_ppi->StartFromMenu(&pp);
    EXPECT_TRUE(ll.Has("Could not store selected difficulty to player profile.\n"));
  }
  EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu  0.500000"});
  // A start-as value outside the enumeration starts nothing.
  if_ppi->pi_jsqStates.Clear();
  pp.sgp_esgaStartAs = (EStartGameAs)7;
  if_ppi->StartFromMenu(&pp);
  EXPECT_TRUE(QueuedStates().empty());
  prjSetPlayerProfile(ppp);
}

TEST_F(StartingGames, ALoadedGameStartsItsWorldAsLoadedWithAControllerOrNotAtAll) {
  CSgtFile fWorld("Temp/Instance/Loaded.wld");
  std::unique_ptr<CSavedGame> psg(new (mdTypeOf<CSavedGame>()) CSavedGame);
  if_ppi->StartLoadedGame("Temp/Instance/Loaded.wld", psg.get());
  EXPECT_EQ(if_ppi->pi_pppParams->sgp_gtGameType, GT_SINGLEPLAYER);
  EXPECT_NE(dynamic_cast<CPlayerController *>(if_ppi->pi_picController), nullptr);
  // Only a saved game's load names the simulation after its level.
  ASSERT_NE(if_ppi->pi_psimSimulation, nullptr);
  EXPECT_STREQ(if_ppi->pi_psimSimulation->sim_strName, "Temp/Instance/Loaded.wld");
  // A start that fails leaves no controller to pass the settings on.
  {
    CLogLines ll(LL_ERROR);
    if_ppi->StartLoadedGame("Temp/Instance/Missing.wld", psg.get());
    EXPECT_TRUE(ll.HasSubstring("Cannot open world file 'Temp/Instance/Missing.wld'."));
  }
  EXPECT_EQ(if_ppi->pi_picController, nullptr);
  if_ppi->StopGame();
}

// An interface that plays a demo, and nothing else.
class CSgtDemoInterface : public CNetworkInterface {
public:
  BOOL IsPlayingDemo(void) const override { return TRUE; }
};

TEST_F(StartingGames, TheProfileSettingsReachThePlayerOnlyWithAControllerAndNoDemo) {
  // The player that the controller finds through the game information.
  fgm::CFakePuppet pup;
  fgm::CFakeBrain brain;
  fgm::CFakeGameInfo gi;
  fgm::CFakeWorldInfo wi;
  brain.fb_ppup = &pup;
  gi.fgi_pBrain = &brain;
  wi.fwi_pgi = &gi;
  wldSetWorldInfo(&wi);
  struct SForgetWorldInfo {
    ~SForgetWorldInfo() { wldSetWorldInfo(nullptr); }
  } fwi;
  // No controller: nothing to pass.
  if_ppi->ApplyProfileSettingsToPlayer();
  EXPECT_EQ(pup.fp_ctProfileData, 0);
  // A controller that has joined as the local player passes them.
  CPlayerController *ppc = new CPlayerController;
  ppc->plc_iLocalPlayer = PLAYER_INDEX_LOCAL;
  if_ppi->pi_picController = ppc;
  if_ppi->ApplyProfileSettingsToPlayer();
  EXPECT_EQ(pup.fp_ctProfileData, 1);
  // While a demo plays the player keeps what it has.
  CSgtDemoInterface di;
  netSetNetworkInterface(&di);
  if_ppi->ApplyProfileSettingsToPlayer();
  netSetNetworkInterface(nullptr);
  EXPECT_EQ(pup.fp_ctProfileData, 1);
  if_ppi->StopGame();
}

TEST_F(StartingGames, ClearedOptionsReachThePlayerOnceAtTheNextStep) {
  fgm::CFakePuppet pup;
  fgm::CFakeBrain brain;
  fgm::CFakeGameInfo gi;
  fgm::CFakeWorldInfo wi;
  brain.fb_ppup = &pup;
  gi.fgi_pBrain = &brain;
  wi.fwi_pgi = &gi;
  if_ppi->StartUp();
  // A simulation without a world: its step runs, the world's does nothing.
  if_ppi->pi_psimSimulation = prjCreateSimulation();
  wldSetWorldInfo(&wi);
  struct SForgetWorldInfo {
    ~SForgetWorldInfo() { wldSetWorldInfo(nullptr); }
  } fwi;
  CPlayerController *ppc = new CPlayerController;
  ppc->plc_iLocalPlayer = PLAYER_INDEX_LOCAL;
  if_ppi->pi_picController = ppc;
  // Given at the start: a step passes nothing again.
  ASSERT_TRUE(if_ppi->SimulationStep());
  EXPECT_EQ(pup.fp_ctProfileData, 0);
  // An option screen changed them: the next step passes them, once.
  prjClearOptionIndex();
  EXPECT_EQ(if_ppi->pi_iOptionIndex, -1);
  for (INDEX iStep = 0; iStep < 2; iStep++) ASSERT_TRUE(if_ppi->SimulationStep());
  EXPECT_EQ(pup.fp_ctProfileData, 1);
  EXPECT_EQ(if_ppi->pi_iOptionIndex, 0);
  if_ppi->StopGame();
}

TEST_F(StartingGames, QuitEndsTheLoopAndEndingClearsTheApplicationObject) {
  if_ppi->StartUp();
  EXPECT_TRUE(if_ppi->SimulationStep());
  if_ppi->RequestQuit();
  EXPECT_FALSE(if_ppi->SimulationStep());
  appSetCurrentState(if_ppi);
  EXPECT_EQ(appGetCurrentState(), if_ppi);
  if_ppi->EndGame();
  EXPECT_EQ(appGetCurrentState(), nullptr);
  EXPECT_EQ(if_ppi->pi_pscSystem, nullptr);
  EXPECT_EQ(prjGetProjectInstance(), nullptr);
  prjSetProjectInstance(if_ppi);
}

}  // namespace
