// The game environment: its creation through the linked-in module, the
// default environment's answers, session properties, random bytes and the
// content-change event of its start.
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/GameEnv/GameEnvModule.h"
#include "Network/Sockets/UdpSockets.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Tests/DeathTestChild.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::AllOf;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;

namespace {

// Takes the game environment from creation to destruction, and asks a plain CGameEnvInterface what
// it answers with no platform behind it. The module's start-up has to run before an environment is
// created by name, and it follows the core declarations. The current environment, the override
// name, the sockets and the random state are shared by the whole process, so tests that change
// them put them back. The death-test functions run in a child process without the fixture, so they
// make the declarations themselves. The tests of the defaults mostly use an object on the stack
// and need no declarations.
void DeclareEnvironment(void) {
  rttDeclareCore("Engine");
  CExceptionContext ec;
  GameEnv_Steam_Startup_t(ec, nullptr);
}

// Each test starts with the declarations made and ends with no created instance. The declarations
// are repeated for every test, so they have to bear being run again in one process.
class GameEnvironment : public testing::Test {
protected:
  CString ge_strOverride;
  void SetUp() override {
    DeclareEnvironment();
    ge_strOverride = genv_strOverrideName;
  }
  void TearDown() override {
    // A test may already have destroyed the instance, as StartUpMakesOneInstanceThroughTheModule
    // does, so this call has to be harmless a second time.
    genvDestroyInterface();
    genv_strOverrideName = ge_strOverride;
  }
};

// The callback is a plain function registered with a null context, so its count lives out here.
// The test sets it to 0 before it starts an environment.
INDEX ge_ctChangedDLC = 0;
void CountChangedDLC(void *, CObject *) { ge_ctChangedDLC++; }

void CreateWithoutAName(void) {
  PrepareDeathTestChild();
  DeclareEnvironment();
  genvCreateInterface("", "");
}

// The name passed in is one that works, so the failure comes from the override alone. Nothing is
// restored, because the child process ends here.
void CreateAnUnknownOne(void) {
  PrepareDeathTestChild();
  DeclareEnvironment();
  genv_strOverrideName = "Nowhere";
  genvCreateInterface("Steam", "");
}

}  // namespace

TEST_F(GameEnvironment, StartUpMakesOneInstanceThroughTheModule) {
  CLogLines ll(LL_ALL);
  // Something may be current even before a creation. It is kept to show that the new instance
  // differs from it and that destruction brings it back.
  CGameEnvInterface *pgeiBefore = genvGetCurrent();
  EXPECT_EQ(genvGetGameDataManager(), nullptr);
  genvCreateInterface("Steam", "");
  EXPECT_EQ(ll.Count(LL_INFO, "GameEnv API: Steam\n"), 1);
  EXPECT_TRUE(ll.Has("Winsock opened ok.\n"));
  CGameEnvInterface *pgei = genvGetCurrent();
  ASSERT_NE(pgei, pgeiBefore);
  ASSERT_NE(pgei->GetSocketsAPI(), nullptr);
  EXPECT_TRUE(netAreSocketsStarted());
  // The game-data manager is installed in the instance's holder.
  ASSERT_NE(genvGetGameDataManager(), nullptr);
  EXPECT_EQ(genvGetGameDataManager(), pgei->gei_pgdmManager);

  // A second creation changes nothing.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  genvCreateInterface("Steam", "");
  genvCreateInterface("Steam", "");
  // Two refused calls add only one report: the guard speaks up the first time and stays quiet on
  // the repeat.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(genvGetCurrent(), pgei);
  EXPECT_EQ(ll.Count(LL_ALL, "GameEnv API:"), 1);

  // A test's own environment stands in front of it, and null restores it.
  CGameEnvInterface geiTest;
  // geiTest lives on this stack, so it has to be withdrawn before the test returns.
  genvSetCurrent(&geiTest);
  EXPECT_EQ(genvGetCurrent(), &geiTest);
  genvSetCurrent(nullptr);
  EXPECT_EQ(genvGetCurrent(), pgei);

  // Destruction undoes all that the creation set up: the sockets, the current environment and the
  // game-data manager.
  genvDestroyInterface();
  EXPECT_FALSE(netAreSocketsStarted());
  EXPECT_EQ(genvGetCurrent(), pgeiBefore);
  EXPECT_EQ(genvGetGameDataManager(), nullptr);
}

TEST_F(GameEnvironment, AnOverrideOtherThanAStarReplacesTheName) {
  CLogLines ll(LL_INFO);
  genv_strOverrideName = "Steam";
  genvCreateInterface("Elsewhere", "");
  EXPECT_TRUE(ll.Has("GameEnv API: Steam\n"));
  // The name passed in must not turn up anywhere in the log, not even as a failed first try.
  EXPECT_FALSE(ll.HasSubstring("Elsewhere"));
}

TEST(GameEnvironmentDeathTest, WithoutAnInterfaceTheProgramEnds) {
  // The matcher sees what the child writes to stderr, so the log lines have to reach it before the
  // exit with code 1.
  EXPECT_EXIT(CreateWithoutAName(), ExitedWithCode(1),
              AllOf(HasSubstr("GameEnv API: <none>\n"),
                    HasSubstr("  No valid interface was found. GameEnv API will not be created!\n")));
  EXPECT_EXIT(CreateAnUnknownOne(), ExitedWithCode(1),
              AllOf(HasSubstr("GameEnv API: Nowhere\n"), HasSubstr("No valid interface was found.")));
}

TEST(GameEnvironmentDefaults, TheDefaultEnvironmentAnswersHarmlessly) {
  CGameEnvInterface gei;
  EXPECT_EQ(gei.GetGamePort(), 25600);
  EXPECT_EQ(gei.GetEnvironmentKind(), 0);
  EXPECT_TRUE(gei.IsNetworkLinkUp());
  EXPECT_EQ(gei.GetSocketsAPI(), nullptr);
  // The index stays 0 whatever the active user is set to, even for a negative one.
  for (INDEX iUser : {0, 2, -1}) {
    gei.gei_iActiveUser = iUser;
    EXPECT_EQ(gei.GetActiveUserIndex(), 0) << iUser;
  }
  CString strText;
  gei.GetUserIDText(strText, 3);
  EXPECT_STREQ(strText, "3");
  gei.GetPlayerIDText(strText, 12);
  EXPECT_STREQ(strText, "12");
  EXPECT_STREQ(gei.GetUserIdentifier(), "0");
  CStaticStackArray<CString> astrBoards;
  // The entry left in the array shows that the call empties it rather than adding to it.
  astrBoards.Push() = "left over";
  gei.GetLeaderboardNames(astrBoards);
  EXPECT_EQ(astrBoards.Count(), 0);
  CStringMap smRecord;
  const INDEX iWrite = gei.LeaderboardWrite(0, "Board", smRecord, 3);
  EXPECT_EQ(iWrite, 0);
  // The status is 2 for every index, including ones that no write has returned.
  for (INDEX iAny : {iWrite, 1, 99}) EXPECT_EQ(gei.LeaderboardGetWriteStatus(iAny), 2);
  // A requested board has no rows and the user no row of his own in it.
  gei.LeaderboardRequest("Board", FALSE, TRUE);
  EXPECT_FALSE(gei.LeaderboardIsBusy());
  EXPECT_FALSE(gei.LeaderboardHasFailed());
  EXPECT_EQ(gei.LeaderboardGetRowCount(), 0);
  EXPECT_EQ(gei.LeaderboardGetOwnRow(), -1);
  // Even row 0 is null on an empty board, so a caller has to check the row it gets.
  EXPECT_EQ(gei.LeaderboardGetRow(0), nullptr);
  // No platform: no texts for any key, no microphone, no search before one starts.
  for (const char *strKey : {"PlayerCard", "MustConnectTo", "ConnectionLost", "AchievementsUnavailableOffline", ""}) {
    strText = "left over";
    gei.GetPlatformText(strText, strKey);
    EXPECT_TRUE(strText.IsEmpty()) << strKey;
  }
  EXPECT_FALSE(gei.IsMicrophoneAvailable());
  // These three calls have no result to check; they only have to return without a platform.
  gei.StartMicrophoneTest();
  gei.StopMicrophoneTest();
  gei.ShowCommunitySessions();
  EXPECT_FALSE(gei.IsEnumerating());
  EXPECT_TRUE(gei.IsEnumerationFinished());
  EXPECT_EQ(gei.TakeEnumeratedSession(), nullptr);
  EXPECT_TRUE(gei.IsUserSignedIn(0));
  EXPECT_FALSE(gei.IsSignedIn());
  EXPECT_FALSE(gei.UsesPlatformSessions());
  EXPECT_TRUE(gei.IsChallengeAllowed(1));
  EXPECT_TRUE(gei.IsChallengeComplete(1));
  EXPECT_EQ(gei.CreateNetworkMessage(32), nullptr);
  EXPECT_FALSE(gei.HandleNetworkMessage(nullptr));
  // Any non-null pointer will do here. Pointer and size start out set so that the call is seen to
  // clear both.
  UBYTE *pubData = (UBYTE *)&gei;
  SLONG slSize = 5;
  gei.GetConnectResponseData(0, pubData, slSize);
  EXPECT_EQ(pubData, nullptr);
  EXPECT_EQ(slSize, 0);
  CString strFolder;
  BOOL bPlatform = FALSE;
  gei.GetUserDataFolder(strFolder, bPlatform);
  EXPECT_FALSE(strFolder.IsEmpty());
  EXPECT_TRUE(bPlatform);

  // The log is caught only from here on, so the award's line must be the only one in it.
  CLogLines ll(LL_ALL);
  gei.AwardAchievement(0, "X");
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Default GameEnv: Achievement 'X' earned.\n"}));
  EXPECT_EQ(ll.Count(LL_INFO, "Achievement"), 1);
}

TEST(GameEnvironmentDefaults, ASessionPropertyChangesOnlyToANewValue) {
  CGameEnvInterface gei;
  EXPECT_TRUE(gei.SetSessionProperty("Map", "Sample"));
  EXPECT_FALSE(gei.SetSessionProperty("Map", "Sample"));
  EXPECT_TRUE(gei.SetSessionProperty("Players", "2"));
  // A changed value keeps its place: Map stays at index 0 with its new value, and the two arrays
  // run in parallel.
  EXPECT_TRUE(gei.SetSessionProperty("Map", "Other"));
  CStaticStackArray<CString> astrNames, astrValues;
  gei.GetSessionProperties(astrNames, astrValues);
  ASSERT_EQ(astrNames.Count(), 2);
  ASSERT_EQ(astrValues.Count(), 2);
  EXPECT_STREQ(astrNames[0], "Map");
  EXPECT_STREQ(astrValues[0], "Other");
  EXPECT_STREQ(astrNames[1], "Players");
  EXPECT_STREQ(astrValues[1], "2");
}

TEST(GameEnvironmentDefaults, RandomBytesFollowTheSharedGenerator) {
  // The generator is shared by the whole process, so its state is put back at the end and later
  // draws are not affected.
  const SRandomState rsSaved = mth_rsRandom;
  // The engine keeps the multiplied word first and the shift register second.
  ULONG ulS = 0x12345678UL, ulA = 0x9ABCDEF1UL;
  mthSetRandomSeed(ulS, ulA);
  UBYTE aubGot[64];
  CGameEnvInterface gei;
  gei.GenerateRandomBytes(aubGot, 64);
  for (INDEX i = 0; i < 64; i++) {
    // Bit 0 xor bit 3 becomes the new top bit and the rest moves down by one. 0x9ABCDEF1 ends in
    // binary 0001, so the new bit is 1 and the word becomes 0xCD5E6F78.
    ulA = (((ulA ^ (ulA >> 3)) & 1u) << 31) | (ulA >> 1);
    ulS = ulS * 1220703125u;
    // Both words step before the byte is taken. After the first step their low bytes are 0x78 and
    // 0xD8, so the first byte is 0xA0.
    ASSERT_EQ(aubGot[i], (UBYTE)((ulA ^ ulS) & 0xFF)) << i;
  }
  mth_rsRandom = rsSaved;
}

TEST(GameEnvironmentDefaults, StartingPostsTheContentChangeAndDeclaresTheSettings) {
  DeclareEnvironment();
  EXPECT_NE(mdFindGlobal("genv_bAutoLogin"), nullptr);
  EXPECT_NE(mdFindGlobal("genv_fVoiceThroughSpeakersVolume"), nullptr);
  EXPECT_EQ(genv_bAutoLogin, FALSE);
  EXPECT_EQ(genv_fVoiceThroughSpeakersVolume, 0.9f);

  const IDENT idEvent("CGameEnv_ChangedDLCEvent");
  corAddGenericCallback(idEvent, CountChangedDLC, nullptr);
  ge_ctChangedDLC = 0;
  // The sockets must be down beforehand, or the checks below would not show that this environment
  // started and stopped them.
  ASSERT_FALSE(netAreSocketsStarted());
  {
    // The block ends the object's life before the sockets are checked again. A plain object has no
    // sockets API until Initialize has run.
    CGameEnvInterface gei;
    EXPECT_TRUE(gei.Initialize(""));
    EXPECT_EQ(ge_ctChangedDLC, 1);
    EXPECT_NE(gei.GetSocketsAPI(), nullptr);
    EXPECT_TRUE(netAreSocketsStarted());
  }
  // The environment's end shuts its sockets down.
  EXPECT_FALSE(netAreSocketsStarted());
  // Removed with the same event, function and context it was added with, so that later starts no
  // longer reach the counter.
  corRemoveGenericCallback(idEvent, CountChangedDLC, nullptr);
}
