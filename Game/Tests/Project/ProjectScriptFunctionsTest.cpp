// What scripts and the console do with the running game: menus opened now
// or queued, the last saved game loaded, games stopped back to the menus,
// names checked before a start, and the console's "exec".
#include "Game/Tests/Instance/Notifications/NotificationFixture.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Project/ProjectScriptFunctions.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/GameConstants.h"
#include "Console/RConCommandHandlers.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <string>
#include <vector>

using namespace pit;

namespace {

// A store that lists the saved games it is given and notes the files asked
// for.
class CPsfStore : public CGameDataManagerImp {
public:
  std::vector<std::string> ps_astrIdentifiers;
  std::vector<std::string> ps_astrFilesAsked;
  // Entries are pushed in the order given. The newest-first order the tests rely on comes from the
  // manager, not from here.
  void EnumerateSavedGames(CSavedGameList &apsg) override {
    for (const std::string &str : ps_astrIdentifiers) {
      CSavedGame *psg = new (mdTypeOf<CSavedGame>()) CSavedGame;
      psg->sg_strIdentifier = str.c_str();
      apsg.Push() = psg;
    }
  }
  // The identifier stays in ps_astrIdentifiers, so a fresh enumeration would list a deleted game
  // again.
  void DeleteSavedGame(CSavedGame *) override {}
  // Noting each request lets a test tell which game a load went for, or that it stopped before
  // asking for a file.
  CString GetSavedGameFileName(CSavedGame *psg) override {
    const CString strFile = CString("Temp/ProjectScriptSaves/") + psg->sg_strIdentifier + ".sav";
    ps_astrFilesAsked.push_back(strFile.ConstData());
    return strFile;
  }
};

class ProjectScriptFunctions : public NotificationFixture {
protected:
  // The global profile pointer is set to this member, so it must be put back before the fixture
  // goes.
  CPlayerProfile psf_ppSignedIn;
  CPlayerProfile *psf_pppBefore = nullptr;
  CGameDataManager *psf_pgdmBefore = nullptr;
  CGameDataManager *psf_pgdm = nullptr;
  CPsfStore *psf_pps = nullptr;

  void SetUp(void) override {
    NotificationFixture::SetUp();
    psf_ppSignedIn.pp_strName = PRJ_TEMPORARY_PROFILE_NAME;
    psf_pppBefore = prjGetPlayerProfile();
    prjSetPlayerProfile(&psf_ppSignedIn);
    psf_pgdmBefore = genvGetCurrent()->gei_pgdmManager;
  }
  void TearDown(void) override {
    // The environment gets its earlier manager back before ours is deleted, so it does not hold a
    // dead pointer. psf_pgdm stays null in tests that install no storage.
    genvGetCurrent()->gei_pgdmManager = psf_pgdmBefore;
    if (psf_pgdm != nullptr) gdmDeleteManager(psf_pgdm);
    // The queue is emptied while the instance still exists, so this comes before the base class's
    // TearDown.
    if_ppi->pi_jsqStates.Clear();
    NotificationFixture::TearDown();
    prjSetPlayerProfile(psf_pppBefore);
  }
  // A storage of the saved games, newest first once listed.
  void InstallStorage(std::vector<std::string> astrIdentifiers) {
    // Call this once per test: TearDown deletes only the manager that psf_pgdm holds last.
    psf_pgdm = new (mdTypeOf<CGameDataManager>()) CGameDataManager;
    psf_pps = new (nullptr) CPsfStore;
    // The identifiers are filled in before the manager gets the store, so they are there whenever
    // it enumerates.
    psf_pps->ps_astrIdentifiers = std::move(astrIdentifiers);
    psf_pgdm->SetImplementation(psf_pps);
    genvGetCurrent()->gei_pgdmManager = psf_pgdm;
  }
};

TEST_F(ProjectScriptFunctions, AMenuOpenedWithoutAppendIsActiveAtOnceAndWithAppendWaits) {
  // A state is already current, so the menu opened without append has to take its place and not
  // merely fill an empty slot.
  CRecordingState *prs = MakeRecordingStateCurrent();
  CJorrState *pjsNow = prjOpenMenu("CTestScreen", FALSE, 0.0f, nullptr);
  ASSERT_NE(pjsNow, nullptr);
  EXPECT_EQ(if_ppi->pi_jsqStates.ssq_pssCurrent, pjsNow);
  EXPECT_EQ(prjGetCurrentAppState(), pjsNow);
  EXPECT_TRUE(menIsAnyScreenOpen());

  // With this state waiting, the appended menu must go behind it and must not jump the queue.
  if_ppi->pi_jsqStates.Append(new CDemoTimeoutState(1, 1));
  CJorrState *pjsLater = prjOpenMenu("CStartScreenMenu", TRUE, 0.5f, nullptr);
  EXPECT_EQ(prjGetCurrentAppState(), pjsNow);
  const CStaticStackArray<CJorrState *> &apjs = if_ppi->pi_jsqStates.ssq_cssQueue;
  // Positions are counted from the end, so states queued further ahead do not matter. The count is
  // asserted first because the index goes back by two.
  ASSERT_GE(apjs.Count(), 2);
  EXPECT_EQ(apjs[apjs.Count() - 1], pjsLater);
  EXPECT_NE(dynamic_cast<CDemoTimeoutState *>(apjs[apjs.Count() - 2]), nullptr);
  (void)prs;
}

TEST_F(ProjectScriptFunctions, WithoutAnInstanceNothingOpensOrStarts) {
  // The instance is kept aside, since only the global is cleared. It goes back before the last
  // check, and the base TearDown finds it in place.
  CProjectInstance *ppi = if_ppi;
  prjSetProjectInstance(nullptr);
  EXPECT_EQ(prjOpenMenu("CTestScreen", FALSE, 0.0f, nullptr), nullptr);
  EXPECT_EQ(prjGetCurrentAppState(), nullptr);
  CLogLines ll(LL_ALL);
  jorrStartGame("Content/BrovikVimo/Levels/Sample/Sample.wld");
  jorrStopGame();
  jorrRestartServer();
  EXPECT_FALSE(ll.Has("Started simulation"));
  prjSetProjectInstance(ppi);
  EXPECT_EQ(ppi->pi_psimSimulation, nullptr);
}

TEST_F(ProjectScriptFunctions, TheLastSavedGameIsTheNewestOnceTheRememberedOneWasDeleted) {
  InstallStorage({"0000000001_Manual", "0000000003_QuickSave", "0000000002_Manual"});
  ASSERT_EQ(psf_pgdm->GetSavedGameCount(), 3);
  // The list is sorted by identifier, newest first: 0000000003, 0000000002, 0000000001. Index 2 is
  // therefore 0000000001_Manual, the oldest, though it was given first.
  CSavedGame *psgRemembered = psf_pgdm->GetSavedGame(2);
  if_ppi->SetRememberedSavedGame(psgRemembered);
  psf_pgdm->DeleteSavedGame(psgRemembered);
  // Deleting through the manager must also make the instance forget the game, or the load below
  // would start from a freed object.
  EXPECT_EQ(if_ppi->GetRememberedSavedGame(), nullptr);

  CSavedGame *psgNewest = psf_pgdm->GetSavedGame(0);
  EXPECT_TRUE(LoadLastSavedGame());
  ASSERT_FALSE(psf_pps->ps_astrFilesAsked.empty());
  // The name may be asked for more than once during a load, so each request is checked and their
  // number is left open.
  for (const std::string &str : psf_pps->ps_astrFilesAsked) {
    EXPECT_EQ(str, "Temp/ProjectScriptSaves/0000000003_QuickSave.sav");
  }
  // The game just loaded becomes the remembered one, in place of the one deleted.
  EXPECT_EQ(if_ppi->GetRememberedSavedGame(), psgNewest);
}

TEST_F(ProjectScriptFunctions, WithoutSavedGamesNothingLoads) {
  InstallStorage({});
  CLogLines ll(LL_ALL);
  EXPECT_FALSE(LoadLastSavedGame());
  EXPECT_TRUE(ll.Has("No saved games to load.\n"));
  EXPECT_TRUE(psf_pps->ps_astrFilesAsked.empty());
}

TEST_F(ProjectScriptFunctions, ANetworkGameLoadsNoSavedGame) {
  InstallStorage({"0000000001_Manual"});
  SetNetwork(TRUE, FALSE);
  // The instance's network is also made the global one for the length of this test.
  netSetNetworkInterface(if_ppi->pi_pniNetwork);
  CLogLines ll(LL_ALL);
  // The saved game itself is valid and listed, so the refusal can only come from the network.
  prjLoadGame(psf_pgdm->GetSavedGame(0));
  EXPECT_EQ(ll.Count(LL_ERROR, "Cannot load game in multiplayer."), 1);
  EXPECT_TRUE(psf_pps->ps_astrFilesAsked.empty());
  EXPECT_EQ(if_ppi->pi_psimSimulation, nullptr);
  EXPECT_EQ(if_ppi->GetRememberedSavedGame(), nullptr);
  // The global must not outlive the instance that owns the network. The checks above are EXPECTs,
  // so this line is reached after a failed one too.
  netSetNetworkInterface(nullptr);
}

TEST_F(ProjectScriptFunctions, StoppingAppendsTheMainMenuAtOnceOverAMenuAndFadedFromTheGame) {
  const struct {
    bool bMenuOpen;
    // The number in the text is the fade: none when a menu already covers the game, half a second
    // when the game itself is in view.
    const char *strQueued;
  } acases[] = {{true, "menu  0.000000"}, {false, "menu  0.500000"}};
  for (const auto &c : acases) {
    if (c.bMenuOpen) menPushScreen("CTestScreen", nullptr);
    jorrStopGame();
    EXPECT_FALSE(menIsAnyScreenOpen());
    // A simulation exists right after the stop, while the main menu is still waiting in the queue.
    EXPECT_NE(if_ppi->pi_psimSimulation, nullptr);
    const std::vector<std::string> astr = QueuedStates();
    ASSERT_FALSE(astr.empty());
    EXPECT_EQ(astr.back(), c.strQueued) << c.bMenuOpen;
    // The queue and the closed screens are cleared so that the second case starts without
    // leftovers from the first.
    if_ppi->pi_jsqStates.Clear();
    menDeleteClosedScreens();
  }
}

TEST_F(ProjectScriptFunctions, UnsafeWorldNamesAreRefusedBeforeTheStart) {
  // The names cover a leading "..", a leading slash, a leading "$", a drive and a backslash. The
  // last one starts inside Content but goes down two folders and up two, ending at x.wld beside
  // Content, so looking only at how a name begins would let it through.
  for (const char *str : {"../Outside.wld", "/etc/passwd", "$/tmp/x.wld", "C:/x.wld", "Content\\x.wld",
                          "Content/BrovikVimo/../../x.wld"}) {
    // A new log for each name keeps the count at one per refusal.
    CLogLines ll(LL_ALL);
    jorrStartGame(str);
    EXPECT_EQ(ll.Count(LL_ERROR, "Refused to start a world from an unsafe file name"), 1) << str;
    EXPECT_EQ(if_ppi->pi_psimSimulation, nullptr) << str;
    EXPECT_EQ(if_ppi->pi_picController, nullptr) << str;
    // The whole queue is compared: a refused start leaves one state, the menu with the same fade
    // as a stop from the game.
    EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu  0.500000"}) << str;
    if_ppi->pi_jsqStates.Clear();
  }
}

TEST_F(ProjectScriptFunctions, ARestartIsForARunningDedicatedServerOnly) {
  // Running is set and dedicated is not, so exactly one of the two conditions is missing.
  if_ppi->pi_bDedicatedServer = FALSE;
  if_ppi->pi_bRunning = TRUE;
  CLogLines ll(LL_ALL);
  jorrRestartServer();
  EXPECT_FALSE(ll.Has("Starting dedicated server...\n"));
}

// A simulation running a world of the name.
class CNamedWorldSimulation : public CSimulation {
public:
  BOOL IsRunning(void) override { return TRUE; }
  // The name is read at each call, so one simulation can stand for all the worlds in turn.
  CString GetWorldFileName(void) override { return sim_strWorldName; }
};

TEST_F(ProjectScriptFunctions, TheIntroWorldsAreKnownByTheirNames) {
  EXPECT_FALSE(prjIsIntroWorld());
  const struct {
    // Case is ignored, and the "00_" prefix counts on a file as well as on a folder:
    // LEVELS/00_x.wld is an intro, Levels/01_First.wld is not. ZoziruDemo.wld counts even outside
    // the Levels folder.
    const char *strWorld;
    bool bIntro;
  } acases[] = {
    {"Content/BrovikVimo/Levels/00_Intro/Intro.wld", true},
    {"content/brovikvimo/LEVELS/00_x.wld", true},
    {"Content/Other/ZoziruDemo.wld", true},
    {"Content/BrovikVimo/Levels/01_First.wld", false},
    {"Content/BrovikVimo/Levels/Sample/Sample.wld", false},
  };
  CNamedWorldSimulation *psim = memNewObject<CNamedWorldSimulation>();
  simSetCurrentSimulation(psim);
  for (const auto &c : acases) {
    psim->sim_strWorldName = c.strWorld;
    EXPECT_EQ(prjIsIntroWorld(), c.bIntro) << c.strWorld;
  }
  // The global is cleared before the simulation it points to is deleted.
  simSetCurrentSimulation(nullptr);
  memDeleteObject(psim);
}

TEST_F(ProjectScriptFunctions, KillingAllWithoutAGameInfoReportsFailure) {
  EXPECT_FALSE(if_ppi->KillAllEntities_EDT());
}

}  // namespace
