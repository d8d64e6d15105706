// The store environment: which environment the module's factory makes, its
// answers about the local user, its texts and languages, the player card,
// and the end of the program when its service cannot start.
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/GameEnv/GameEnvModule.h"
#include "Network/Store/SteamSockets.h"
#include "Network/Sockets/UdpSockets.h"
#include "Network/Tests/Store/SteamEnvTestService.h"
#include "Network/Store/SteamLeaderboards.h"
#include "Network/Store/SteamMatchmakingQuery.h"
#include "Network/Store/SteamPlayerTable.h"
#include "Network/Store/SteamSession.h"
#include "Network/Store/SteamStatsAndAchievements.h"
#include "Network/VoiceChat/VoiceChatManager.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/DeathTestChild.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Platform/Store/StoreIDs.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <memory>

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The rendezvous port of this file's tests alone, so that parallel shards
// do not meet.
#define SET_PORT 25837

// Sets the start variable for the object's life.
class CLoopbackStoreVariable {
public:
  // Holds whatever value was in force at construction, and the destructor puts that back instead
  // of FALSE. Objects can therefore nest or follow one another, and a variable set from outside
  // survives the test.
  BOOL lsv_bBefore;
  explicit CLoopbackStoreVariable(BOOL b) : lsv_bBefore(genv_bLoopbackStore) { genv_bLoopbackStore = b; }
  ~CLoopbackStoreVariable() { genv_bLoopbackStore = lsv_bBefore; }
};

// Runs as the statement of a death test, so the folder and the variable it changes belong to the
// child process and need no restoring. Initialize is expected to end that process. If it returned,
// this function would return too and the death test would fail for want of an exit.
void StartWhereNoFolderCanBeMade(const std::string &strUserData) {
  PrepareDeathTestChild();
  filSetUserDataFolder(strUserData.c_str());
  genv_bLoopbackStore = TRUE;
  CSteamGameEnvInterface sgei;
  sgei.Initialize("");
}

}  // namespace

// Each half has its own scope, and the guard is declared before the environment. The environment
// is thus destroyed first, while the variable still has the value it was made under.
TEST(SteamEnvironment, TheFactoryMakesTheStoreEnvironmentOnlyWithTheStartVariable) {
  {
    CLoopbackStoreVariable lsv(FALSE);
    std::unique_ptr<CGameEnvInterface> pgei(genvSteamCreateInterface());
    EXPECT_EQ(dynamic_cast<CSteamGameEnvInterface *>(pgei.get()), nullptr);
    EXPECT_EQ(pgei->GetEnvironmentKind(), 0);
    EXPECT_FALSE(pgei->UsesPlatformSessions());
  }
  {
    CLoopbackStoreVariable lsv(TRUE);
    std::unique_ptr<CGameEnvInterface> pgei(genvSteamCreateInterface());
    CSteamGameEnvInterface *psgei = dynamic_cast<CSteamGameEnvInterface *>(pgei.get());
    // ASSERT instead of EXPECT, because psgei is dereferenced further down.
    ASSERT_NE(psgei, nullptr);
    EXPECT_EQ(pgei->GetEnvironmentKind(), 110);
    EXPECT_TRUE(pgei->UsesPlatformSessions());
    EXPECT_TRUE(pgei->CanPlayOnline(0, 0));
    // Nothing made before Initialize.
    EXPECT_EQ(pgei->GetSocketsAPI(), nullptr);
    EXPECT_FALSE(pgei->IsOverlayActive());
    EXPECT_FALSE(psgei->IsInPlatformSession());
  }
}

// The environment is never initialized here, so the texts must be available without a running
// service. "PlayerCards" is a known key with one letter more: it must give an empty text, which
// rules out matching by prefix.
TEST(SteamEnvironment, PlatformTextsMatchTheirKeysWithoutRegardToCase) {
  CSteamGameEnvInterface sgei;
  const struct {
    const char *strKey;
    const char *strText;
  } acases[] = {
    {"PlayerCard", "RORUPlayerList.SteamID=SteamID"},
    {"playercard", "RORUPlayerList.SteamID=SteamID"},
    {"MUSTCONNECTTO", "RORUSteam.LogOnToSteam=Log on to Steam to access online content."},
    // Translated: without tables, the default after the "=".
    {"connectionlost", "Connection to Steam lost. Please log on to Steam."},
    {"AchievementsUnavailableOffline", "You must be logged in to Steam to unlock or view Achievements."},
    {"PlayerCards", ""},
    {"", ""},
  };
  for (const auto &c : acases) {
    // Filled beforehand so that the rows expecting "" prove that an unknown key clears the text.
    // With an empty start value, a call that left the string alone would pass as well.
    CString strText = "left over";
    sgei.GetPlatformText(strText, c.strKey);
    EXPECT_STREQ(strText, c.strText) << c.strKey;
  }
}

TEST(SteamEnvironment, LanguagesMapToLocaleCodesWithoutRegardToCase) {
  const struct {
    const char *strLanguage;
    const char *strCode;
  } acases[] = {
    {"english", "enu"}, {"German", "deu"}, {"FRENCH", "fra"}, {"spanish", "esp"},
    {"Italian", "itl"}, {"polish", ""},    {"", ""},          {"englishx", ""},
  };
  for (const auto &c : acases) {
    EXPECT_STREQ(CSteamGameEnvInterface::LanguageCode(c.strLanguage), c.strCode) << c.strLanguage;
  }
  // A null language gives the same empty code as an unknown one, not a null pointer: EXPECT_STREQ
  // tells null and "" apart.
  EXPECT_STREQ(CSteamGameEnvInterface::LanguageCode(nullptr), "");
}

TEST(SteamEnvironment, APlayerCardNeedsAValidIdentifier) {
  CSteamGameEnvInterface sgei;
  CLogLines ll(LL_ALL);
  sgei.ShowPlayerCard("xyz");
  sgei.ShowPlayerCard("1234");   // hexadecimal, but no valid identifier
  // Compares the whole list at every log level, so each call must log exactly one line, in call
  // order, and nothing else.
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Invalid steam id \"xyz\" requested!\n",
                                                   "Invalid steam id \"1234\" requested!\n"}));
}

TEST(SteamEnvironmentDeathTest, AServiceThatCannotStartEndsTheProgramWithOneErrorLine) {
  CTempFolder tf("VimoEnvFail.");
  // A file stands where the user's data folder would be.
  const std::string strFile = tf.tf_strPath + "/NotAFolder";
  // The temporary stream is destroyed at the end of this statement, which closes the file. It is
  // on disk before the child process tries to make a folder beneath it.
  std::ofstream(strFile) << "x";
  // The folder asked for lies below a regular file, so it cannot be created. The matchers read the
  // child's error output: the pattern with (.|\n)* spans line ends and so finds a second "ERR:"
  // anywhere after the first, which the test forbids, as it does any warning.
  EXPECT_EXIT(StartWhereNoFolderCanBeMade(strFile + "/Vimo"), ExitedWithCode(1),
              AllOf(HasSubstr("ERR:  The store service cannot start: cannot make the folder "),
                    Not(ContainsRegex("ERR:(.|\n)*ERR:")), Not(HasSubstr("WRN:"))));
}

namespace {

// A store environment over the process's service (started by the test in
// a folder of its own), with the user's data folder and the start
// variables of the test.
class SteamEnvironmentRunning : public testing::Test {
protected:
  CString ser_strUserDataBefore;
  CString ser_strConnectBefore;
  std::unique_ptr<CEnvTestProcessService> ser_petps;
  std::unique_ptr<CSteamGameEnvInterface> ser_psgei;

  // Both globals are saved before anything can fail, because googletest calls TearDown even after
  // a fatal failure in SetUp, and TearDown writes the saved values back.
  void SetUp() override {
    ser_strUserDataBefore = filGetUserDataFolder();
    ser_strConnectBefore = steam_strConnectToLobby;
    ser_petps = std::make_unique<CEnvTestProcessService>(SET_PORT, "Host");
    ASSERT_TRUE(ser_petps->etps_bStarted);
    // The service already runs on the Store folder inside this temporary folder. Its parent
    // becomes the user's data folder, so both stay inside the test's own place.
    filSetUserDataFolder(ser_petps->etps_tf.tf_strPath.c_str());
  }
  void TearDown() override {
    // A test may have called Shutdown already and left the object in place, so Shutdown has to
    // bear a second call. The environment goes before the service, since resetting ser_petps stops
    // the service that the environment uses.
    if (ser_psgei != nullptr) ser_psgei->Shutdown();
    ser_psgei.reset();
    ser_petps.reset();
    steam_strConnectToLobby = ser_strConnectBefore;
    filSetUserDataFolder(ser_strUserDataBefore);
  }
  CStoreService &Service(void) { return ser_petps->Service(); }
  CSteamGameEnvInterface &Start(void) {
    // The new environment is constructed before the assignment deletes an old one. A test that
    // starts more than once should shut down and reset the old one first, as the command line test
    // does, so that two never exist together.
    ser_psgei = std::make_unique<CSteamGameEnvInterface>();
    EXPECT_TRUE(ser_psgei->Initialize(""));
    return *ser_psgei;
  }
};

}  // namespace

TEST_F(SteamEnvironmentRunning, TheUserIsTheServicesUser) {
  CSteamGameEnvInterface &sgei = Start();
  CString strText;
  sgei.GetUserIDText(strText, 0);
  // The text is the low 32 bits of the identifier in decimal: an identifier whose last eight
  // hexadecimal digits are 000003E8 reads "1000". The check below that the account is not zero
  // keeps a plain "0" from passing.
  EXPECT_STREQ(strText, CString::PrintF("%1", (ULONG)(Service().GetUserID() & 0xFFFFFFFFULL)));
  EXPECT_NE(stoAccountOf(Service().GetUserID()), 0u);
  EXPECT_TRUE(sgei.IsSignedIn());
  EXPECT_TRUE(sgei.IsUserOnline(0));
  // The service answers its folder's parent with a trailing "/": exactly
  // that one character goes.
  CString strFolder;
  BOOL bPlatform = FALSE;
  sgei.GetUserDataFolder(strFolder, bPlatform);
  EXPECT_STREQ(strFolder, ser_petps->etps_tf.tf_strPath.c_str());
  EXPECT_TRUE(bPlatform);
  // A valid player card opens nothing (no overlay exists) and logs nothing.
  CLogLines ll(LL_ALL);
  sgei.ShowPlayerCard(stoIDToText(Service().GetUserID()).c_str());
  sgei.ShowAchievements();
  sgei.ShowFriends();
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(SteamEnvironmentRunning, InitializeMakesEveryAreaAndShutdownEndsThem) {
  CSteamGameEnvInterface &sgei = Start();
  EXPECT_NE(sgei.sgei_pssaStats, nullptr);
  EXPECT_NE(sgei.sgei_pslLeaderboards, nullptr);
  ASSERT_NE(sgei.sgei_pssSession, nullptr);
  ASSERT_NE(sgei.sgei_psmqSearch, nullptr);
  ASSERT_NE(sgei.sgei_pvcmVoice, nullptr);
  ASSERT_NE(sgei.sgei_pptPlayers, nullptr);
  // The table exists but starts empty: Initialize does not enter the local user as a player.
  EXPECT_EQ(sgei.sgei_pptPlayers->ppt_cspPlayers.Count(), 0);
  // The voice manager has the vo_ settings, the search the sockets.
  EXPECT_EQ(sgei.sgei_pvcmVoice->vcm_bPushToTalk, vo_bUsingPushToTalk);
  EXPECT_EQ(sgei.sgei_pvcmVoice->vcm_psgeiEnvironment, &sgei);
  CSteamSocketsAPI *pssa = dynamic_cast<CSteamSocketsAPI *>(sgei.GetSocketsAPI());
  ASSERT_NE(pssa, nullptr);
  // The search must share the environment's own sockets object, hence the comparison of pointers.
  EXPECT_EQ(sgei.sgei_psmqSearch->smq_psaSockets, pssa);
  EXPECT_TRUE(netAreSocketsStarted());
  // The service's lines reach the log while the environment runs.
  {
    // This collector ends with its scope. The one made after Shutdown is separate and starts with
    // no lines, so its emptiness speaks only of what was logged after the end.
    CLogLines ll(LL_ALL);
    stoLog(STO_LOG_ERROR, "store error\n");
    stoLog(STO_LOG_WARNING, "store warning\n");
    EXPECT_EQ(ll.Count(LL_ERROR, "store error\n"), 1);
    EXPECT_EQ(ll.Count(LL_WARNING, "store warning\n"), 1);
  }

  sgei.Shutdown();
  // The object itself is still owned by the fixture, so its members can be read after Shutdown,
  // which must set each of them to null.
  EXPECT_EQ(sgei.sgei_pssaStats, nullptr);
  EXPECT_EQ(sgei.sgei_pslLeaderboards, nullptr);
  EXPECT_EQ(sgei.sgei_pssSession, nullptr);
  EXPECT_EQ(sgei.sgei_psmqSearch, nullptr);
  EXPECT_EQ(sgei.sgei_pvcmVoice, nullptr);
  EXPECT_EQ(sgei.sgei_pptPlayers, nullptr);
  EXPECT_EQ(sgei.GetSocketsAPI(), nullptr);
  EXPECT_FALSE(netAreSocketsStarted());
  CLogLines ll(LL_ALL);
  stoLog(STO_LOG_ERROR, "store error\n");
  EXPECT_TRUE(ll.Lines().empty());
  // A service that the environment did not start keeps running.
  EXPECT_NE(stoGetService(), nullptr);
}

TEST_F(SteamEnvironmentRunning, TheCallbacksArriveInTheFrameStepUntilShutdown) {
  CSteamGameEnvInterface &sgei = Start();
  SStoreEvent seOverlay;
  seOverlay.se_sekKind = SEK_GAME_OVERLAY_ACTIVATED;
  seOverlay.se_ubFlag = 1;
  Service().PostEvent(seOverlay);
  const UQUAD uqLobby = stoMakeLobbyID(0xBEEF);
  SStoreEvent seJoin;
  seJoin.se_sekKind = SEK_LOBBY_JOIN_REQUESTED;
  seJoin.se_uqID = uqLobby;
  Service().PostEvent(seJoin);
  // Queued until the frame step.
  EXPECT_FALSE(sgei.IsOverlayActive());
  sgei.Update();
  EXPECT_TRUE(sgei.IsOverlayActive());
  CString strConnect;
  ASSERT_TRUE(sgei.TakePendingInvitation(strConnect));
  EXPECT_STREQ(strConnect, stoIDToText(uqLobby).c_str());
  // Taking an invitation uses it up, so one request cannot be answered twice.
  EXPECT_FALSE(sgei.TakePendingInvitation(strConnect));

  sgei.Shutdown();
  Service().PostEvent(seJoin);
  // The service still runs and its callbacks are run directly, so the event does get its chance to
  // arrive. That no invitation appears shows that the environment no longer listens after
  // Shutdown.
  Service().RunCallbacks();
  EXPECT_FALSE(sgei.TakePendingInvitation(strConnect));
}

TEST_F(SteamEnvironmentRunning, TheCommandLinesLobbyBecomesThePendingInvitation) {
  const UQUAD uqLobby = stoMakeLobbyID(0x4242);
  const struct {
    const char *strVariable;
    const char *strConnect;   // null: no invitation
    bool bWarns;
  } acases[] = {
    {"", nullptr, false},
    {"5", nullptr, true},             // a number, but no lobby
    {"lobby", nullptr, true},
    {"-1", nullptr, true},
    {"123456789012345678901234567890", nullptr, true},
  };
  // Each row gets a fresh environment and a fresh log collector, so a warning counts for its own
  // row alone. The 30-digit number exceeds the largest 64-bit value, 18446744073709551615, and
  // must be refused, not cut down to some other identifier. An empty variable means no request and
  // must stay silent.
  for (const auto &c : acases) {
    steam_strConnectToLobby = c.strVariable;
    CLogLines ll(LL_WARNING | LL_ERROR);
    CSteamGameEnvInterface &sgei = Start();
    CString strConnect;
    EXPECT_FALSE(sgei.TakePendingInvitation(strConnect)) << c.strVariable;
    EXPECT_EQ(ll.Count(LL_WARNING, "is no lobby to connect to"), c.bWarns ? 1 : 0) << c.strVariable;
    sgei.Shutdown();
    // Dropped here so that the next Start does not construct its environment while this one still
    // exists.
    ser_psgei.reset();
  }
  // A lobby in decimal: its text in hexadecimal.
  steam_strConnectToLobby = CString::PrintF("%1", uqLobby);
  CSteamGameEnvInterface &sgei = Start();
  CString strConnect;
  // No Update runs in between: an invitation from the command line is there without a frame step,
  // unlike one that arrives as an event.
  ASSERT_TRUE(sgei.TakePendingInvitation(strConnect));
  EXPECT_STREQ(strConnect, stoIDToText(uqLobby).c_str());
  EXPECT_FALSE(sgei.TakePendingInvitation(strConnect));
}

TEST_F(SteamEnvironmentRunning, TheModuleMakesTheStoreEnvironmentAtStartUp) {
  rttDeclareCore("Engine");
  CExceptionContext ec;
  GameEnv_Steam_Startup_t(ec, nullptr);
  // Set before the interface is created, because the factory looks at the variable when it is
  // called. The guard lasts until after genvDestroyInterface.
  CLoopbackStoreVariable lsv(TRUE);
  genvCreateInterface("Steam", "");
  CSteamGameEnvInterface *psgei = genvGetStore();
  ASSERT_NE(psgei, nullptr);
  EXPECT_EQ(genvGetCurrent()->GetEnvironmentKind(), 110);
  EXPECT_NE(dynamic_cast<CSteamSocketsAPI *>(psgei->GetSocketsAPI()), nullptr);
  EXPECT_NE(genvGetGameDataManager(), nullptr);
  // This environment is not held in ser_psgei, so TearDown will not end it. The test must destroy
  // it itself while the fixture's service still runs, and destruction alone has to stop the
  // sockets.
  genvDestroyInterface();
  EXPECT_EQ(genvGetStore(), nullptr);
  EXPECT_FALSE(netAreSocketsStarted());
}

TEST_F(SteamEnvironmentRunning, TheStoresLanguageIsTheLocaleWhenTheContentHasIt) {
  CSteamGameEnvInterface &sgei = Start();
  CString strCode = "left over";
  {
    CFileTestRoot ftr;
    strClearTranslations();
    ftr.Write("Locales/deu/Menu.tbl", "1\nMenu.Back=Zurueck\n");
    strSetLocalesRoot("Locales/");
    // Without tables for English the texts keep their own English.
    sgei.GetLanguage(strCode);
    // Only a German table exists at this point. It must not stand in for the store's language, and
    // the "left over" text must be cleared.
    EXPECT_STREQ(strCode, "");
    // The folder is written in capitals while the answer is expected as "enu", so the folder is
    // found without regard to case and the code keeps its own spelling.
    ftr.Write("Locales/ENU/Menu.tbl", "1\nMenu.Back=Back\n");
    strClearTranslations();
    strSetLocalesRoot("Locales/");
    sgei.GetLanguage(strCode);
    EXPECT_STREQ(strCode, "enu");
    strClearTranslations();
  }
}

TEST(SteamEnvironmentOwnService, InitializeStartsTheServiceInTheUsersDataFolderAndShutdownStopsIt) {
  // A plain TEST without the fixture, which would already have started a service. With one
  // running, the environment would use it and not start its own.
  ASSERT_EQ(stoGetService(), nullptr);
  CTempFolder tf("VimoEnvOwn.");
  const CString strUserDataBefore = filGetUserDataFolder();
  const INDEX iPortBefore = genv_iLoopbackStorePort;
  filSetUserDataFolder(tf.tf_strPath.c_str());
  genv_iLoopbackStorePort = SET_PORT;
  {
    CSteamGameEnvInterface sgei;
    ASSERT_TRUE(sgei.Initialize(""));
    CStoreService *pss = stoGetService();
    ASSERT_NE(pss, nullptr);
    EXPECT_EQ(pss->GetFolder(), tf.tf_strPath + "/Store");
    EXPECT_TRUE(std::filesystem::is_directory(tf.tf_strPath + "/Store"));
    CString strFolder;
    BOOL bPlatform = FALSE;
    sgei.GetUserDataFolder(strFolder, bPlatform);
    EXPECT_STREQ(strFolder, tf.tf_strPath.c_str());
    EXPECT_TRUE(bPlatform);
    sgei.Shutdown();
    // The counterpart to the fixture's tests: the environment stops the service here because it
    // started it itself.
    EXPECT_EQ(stoGetService(), nullptr);
    CLogLines ll(LL_ALL);
    stoLog(STO_LOG_ERROR, "after the end\n");
    EXPECT_TRUE(ll.Lines().empty());
    // Without a service the folder is the default environment's.
    sgei.GetUserDataFolder(strFolder, bPlatform);
    EXPECT_STREQ(strFolder, tf.tf_strPath.c_str());
  }
  // An environment deleted without Shutdown stops the service it started.
  {
    // Uses the same folder and port as the block above, so Initialize must also cope with a Store
    // folder that already exists and with a port used just before.
    std::unique_ptr<CSteamGameEnvInterface> psgei = std::make_unique<CSteamGameEnvInterface>();
    ASSERT_TRUE(psgei->Initialize(""));
    EXPECT_NE(stoGetService(), nullptr);
    psgei.reset();
    EXPECT_EQ(stoGetService(), nullptr);
  }
  // The globals are put back only after both environments are gone, so neither sees them change
  // while it runs.
  genv_iLoopbackStorePort = iPortBefore;
  filSetUserDataFolder(strUserDataBefore);
}
