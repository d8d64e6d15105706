// The store environment's achievements and leaderboards over a real store
// service in this process: the embedded configuration, awards kept across
// a restart of the service, writes waiting for their board, the detail
// numbers of an upload, write statuses, pages of rows, and the log lines of
// the two leaderboard accessors.
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamConfiguration.h"
#include "Network/Store/SteamLeaderboards.h"
#include "Network/Store/SteamStatsAndAchievements.h"
#include "Network/Tests/Store/StatsTestService.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/GameData/GameDataStartup.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreUserStats.h"
#include <gtest/gtest.h>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// The rendezvous port of this file's tests alone, so that parallel shards
// do not meet.
#define STATS_TEST_PORT 25863

// The order is that of the file and matters to the tests: the one on restarting expects
// "GameMaster" at index 1 and twelve names in all.
const std::vector<std::string> stats_astrAchievements = {
  "BrovikBeginner", "GameMaster",     "BrovikJorr",  "BrovikRun",     "CannonExpert", "PerfectKill",
  "LookItsASecret", "CitadelKing",    "IAmInvincible", "CoopBeginner", "CoopHippie",   "BrovikCoop",
};

// Builds the expected names in file order. Each of the two kinds gives one board for the whole
// game, fifteen for the levels and one for the demo, so 2 times 17, or 34.
std::vector<std::string> StatsExpectedBoards(void) {
  const char *const astrLevels[] = {"Ruvuzivede", "Drygorge", "Vaultofashes", "Hollowofcrowns", "Paleridges",
                                    "Springs", "Drifts", "Outskirts", "Culverts", "Citadel", "Avenueofidols",
                                    "Zoziru", "Vesharo", "Stillcourts", "Thehighspire"};
  std::vector<std::string> astr;
  for (const char *strKind : {"Sp", "Coop"}) {
    astr.push_back(std::string(strKind) + "All");
    for (INDEX i = 0; i < 15; i++) {
      // Numbers start at 1 and have two digits: index 0 gives "Sp_0_01_Ruvuzivede" and index 14
      // gives "Sp_0_15_Thehighspire".
      astr.push_back(std::string(strKind) + "_0_" + (i < 9 ? "0" : "") + std::to_string(i + 1) + "_" + astrLevels[i]);
    }
    astr.push_back(std::string(strKind) + "ZoziruDemo");
  }
  return astr;
}

// The store environment with its two statistics objects over the process's
// service, configured from the embedded file; the objects go before the
// environment does.
class CStatsEnvironment {
public:
  CSteamGameEnvInterface se_sgei;
  // Members are destroyed in reverse order, so declaring the two objects after the environment
  // makes them go first. The environment merely borrows them.
  std::unique_ptr<CSteamStatsAndAchievements> se_pssa = std::make_unique<CSteamStatsAndAchievements>();
  std::unique_ptr<CSteamLeaderboards> se_psl = std::make_unique<CSteamLeaderboards>();

  CStatsEnvironment() {
    se_sgei.sgei_pssaStats = se_pssa.get();
    se_sgei.sgei_pslLeaderboards = se_psl.get();
    // The pointers are set before loading because the file's entries are registered into these two
    // objects.
    se_sgei.LoadConfiguration(GD_GAME_ENV_CONFIG_FOLDER);
  }
  ~CStatsEnvironment() {
    // This body runs before the members are destroyed, so the environment no longer points to the
    // objects when they go.
    se_sgei.sgei_pssaStats = nullptr;
    se_sgei.sgei_pslLeaderboards = nullptr;
  }
  // The frame's statistics and leaderboard steps until the stats arrived.
  bool ReceiveStats(void) {
    // Both objects are stepped on each pass, as in a frame, though the flag that ends the wait
    // belongs to the statistics.
    return CStatsTestService::PumpUntil([this]() {
      se_pssa->Step();
      se_psl->Step();
      return se_pssa->ssa_bStatsReceived != FALSE;
    });
  }
  // The status a write holds, without taking it.
  INDEX PeekStatus(INDEX iWrite) const {
    // LeaderboardGetWriteStatus gives out a finished status once and then forgets the write, so a
    // loop that polled it would use up the answer. This looks at the list instead.
    for (const SSteamLeaderboardWrite &wr : se_psl->sl_awrWrites) {
      if (wr.slw_iID == iWrite) return wr.slw_iStatus;
    }
    return SLW_UNKNOWN;
  }
  bool WaitForPage(void) {
    // Not being busy also covers a page that failed, so a caller learns from this that the wait is
    // over and not that rows came.
    return CStatsTestService::PumpUntil([this]() { return !se_psl->IsBusy(); });
  }
};

class StoreStats : public testing::Test {
protected:
  std::unique_ptr<CStatsTestService> ss_psts;
  // Each test gets a service of its own. A test may stop and start it again to play the program's
  // next run.
  void SetUp() override { ss_psts = std::make_unique<CStatsTestService>(STATS_TEST_PORT); }
  void TearDown() override { ss_psts.reset(); }
};

// All values are texts, as the game passes them. Three vary by test, and the fixed ones come back
// as numbers in the uploads and pages checked below. "Score" is no detail: it ranks the row.
CStringMap StatsRecord(const char *strScore, const char *strDifficulty, const char *strKills) {
  CStringMap sm;
  sm.SetValue("Score", strScore);
  sm.SetValue("Difficulty", strDifficulty);
  sm.SetValue("Kills", strKills);
  sm.SetValue("Killsmax", "40");
  sm.SetValue("Secrets", "2");
  sm.SetValue("Secretsmax", "5");
  sm.SetValue("Playtime", "300");
  sm.SetValue("Playtimeest", "360");
  sm.SetValue("Scoremultiplier", "3");
  return sm;
}

}  // namespace

TEST(StoreStatsConfiguration, TheEmbeddedFileRegistersItsEntriesInFileOrder) {
  // The file holds the comment lines as written.
  const char *strEmbedded = filFindEmbeddedFile(STEAM_CONFIG_PATH);
  // The searches below read this text, so a missing file has to end the test.
  ASSERT_NE(strEmbedded, nullptr);
  for (const char *strComment : {"# list of achievements\n",
                                 "#description for leaderboard details (used by every leaderboard)\n",
                                 "#mapping from string to integer for \"Difficulty\" detail\n",
                                 "# list of leaderboards\n"}) {
    EXPECT_NE(strstr(strEmbedded, strComment), nullptr) << strComment;
  }

  CStatsEnvironment se;
  // Loading again registers nothing twice.
  CLogLines ll(LL_ERROR | LL_WARNING);
  // The constructor has loaded the file once already. The exact lists checked below therefore also
  // show that this second load added nothing.
  se.se_sgei.LoadConfiguration(GD_GAME_ENV_CONFIG_FOLDER);
  EXPECT_TRUE(ll.Lines().empty());

  std::vector<std::string> astrGot;
  for (INDEX i = 0; i < se.se_pssa->ssa_asaAchievements.Count(); i++) {
    astrGot.push_back(se.se_pssa->ssa_asaAchievements[i].sa_strName.ConstData());
  }
  EXPECT_EQ(astrGot, stats_astrAchievements);

  CStaticStackArray<CString> astrNames;
  // This entry must be gone from the result, which shows that the call empties the array before it
  // fills it.
  astrNames.Push() = "left over";
  se.se_sgei.GetLeaderboardNames(astrNames);
  std::vector<std::string> astrBoards;
  for (INDEX i = 0; i < astrNames.Count(); i++) astrBoards.push_back(astrNames[i].ConstData());
  // The count is checked by itself so that a missing board shows as a plain number before the long
  // lists are compared.
  EXPECT_EQ(astrBoards.size(), 34u);
  EXPECT_EQ(astrBoards, StatsExpectedBoards());

  // The number beside each name is the key under which the detail is uploaded and found again in a
  // downloaded row.
  const std::vector<std::pair<std::string, SLONG>> apairDetails = {
    {"Difficulty", 0}, {"Kills", 1}, {"Killsmax", 2}, {"Secrets", 3},
    {"Secretsmax", 4}, {"Playtime", 5}, {"Playtimeest", 6}, {"Scoremultiplier", 7}};
  std::vector<std::pair<std::string, SLONG>> apairGot;
  for (const SSteamLeaderboardDetail &dt : se.se_psl->sl_adtDetails) apairGot.emplace_back(dt.sldt_strName.ConstData(), dt.sldt_slNumber);
  EXPECT_EQ(apairGot, apairDetails);
  ASSERT_EQ(se.se_psl->sl_admMappings.size(), 1u);
  const SSteamDetailMapping &dm = se.se_psl->sl_admMappings[0];
  EXPECT_STREQ(dm.sdm_strDetail, "Difficulty");
  ASSERT_EQ(dm.sdm_astrTexts.size(), 6u);
  // A text's place and its number agree here, so "Frantic", the last of six, stands for 5.
  EXPECT_STREQ(dm.sdm_astrTexts[5], "Frantic");
  EXPECT_EQ(dm.sdm_aslNumbers, (std::vector<SLONG>{0, 1, 2, 3, 4, 5}));
}

TEST(StoreStatsConfiguration, LinesFollowTheirRules) {
  CSteamStatsAndAchievements ssa;
  CSteamLeaderboards sl;
  // Warnings are collected along with errors because a bad line in a block counts as a warning.
  CLogLines ll(LL_ERROR | LL_WARNING);
  // Keywords in any case; the longer keyword before its prefix; comments,
  // blank and unknown lines ignored; an empty board skipped; a bad block
  // line skipped with a warning; line ends of either kind.
  steamParseConfiguration("achievement=\"One\"\r\n"
                          "# ACHIEVEMENT=\"Commented\"\n"
                          "\n"
                          "Something else\n"
                          "LeaderboardDetails\n"
                          "  \"Score Detail\" = 9\n"
                          "\"Broken\"=nine\n"
                          "!leaderboarddetails\n"
                          "DETAILMAPPING=\"Score Detail\"\n"
                          "\"Low\"=-3\n"
                          "!DETAILMAPPING\n"
                          "LEADERBOARD=\"\"\n"
                          "leaderboard=\"Board\"\n",
                          "Test.txt", &ssa, &sl);
  // The first line counts in spite of its lower case and its "\r\n" ending, and the commented one
  // does not.
  ASSERT_EQ(ssa.ssa_asaAchievements.Count(), 1);
  EXPECT_STREQ(ssa.ssa_asaAchievements[0].sa_strName, "One");
  // The board with the empty name left no entry, and the lower-case keyword after it still works.
  ASSERT_EQ(sl.sl_aldBoards.size(), 1u);
  EXPECT_STREQ(sl.sl_aldBoards[0].sld_strName, "Board");
  ASSERT_EQ(sl.sl_adtDetails.size(), 1u);
  EXPECT_STREQ(sl.sl_adtDetails[0].sldt_strName, "Score Detail");
  // The quotes allow a name with a space in it, and the spaces around the "=" do not matter.
  EXPECT_EQ(sl.sl_adtDetails[0].sldt_slNumber, 9);
  ASSERT_EQ(sl.sl_admMappings.size(), 1u);
  EXPECT_EQ(sl.sl_admMappings[0].sdm_aslNumbers, (std::vector<SLONG>{-3}));
  // Comments and blank lines count towards the line number, which puts the "Broken" line at 7.
  // That this is the sole line also shows that unknown text and the empty board pass in silence.
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Skipping line 7 of \"Test.txt\": not a name and a number\n"}));
}

TEST(StoreStatsConfiguration, AFolderWithoutTheFileIsLoggedAndRegistersNothing) {
  CStatsEnvironment se;
  CLogLines ll(LL_ERROR);
  // The constructor has filled both lists from the embedded file. They are emptied so that the
  // zeros at the end speak for the failed load alone.
  se.se_pssa->ssa_asaAchievements.Clear();
  se.se_psl->sl_aldBoards.clear();
  se.se_sgei.LoadConfiguration("Nowhere/");
  ASSERT_EQ(ll.Lines().size(), 1u);
  // The folder goes in front of the file's name as it stands, so it brings its own slash.
  EXPECT_NE(ll.Lines()[0].find("Nowhere/SteamConfig.txt"), std::string::npos) << ll.Lines()[0];
  EXPECT_EQ(se.se_pssa->ssa_asaAchievements.Count(), 0);
  EXPECT_TRUE(se.se_psl->sl_aldBoards.empty());
}

TEST_F(StoreStats, AnAwardIsSetOnceAndKeptAcrossARestartOfTheService) {
  {
    // The inner block makes this environment go before the service is stopped and started below.
    CStatsEnvironment se;
    CStringMap smStates;
    // Nothing is listed before the states arrived.
    se.se_sgei.GetAchievementStates(smStates);
    EXPECT_EQ(smStates.Count(), 0);
    ASSERT_TRUE(se.ReceiveStats());
    // The game's identifier is the low 24 bits of the application's, so 0x01000005 would give 5.
    EXPECT_EQ(se.se_pssa->ssa_ulGameID, stoGetService()->GetAppID() & 0xFFFFFF);

    CLogLines ll(LL_ERROR | LL_WARNING);
    se.se_sgei.AwardAchievement(0, "GameMaster");
    // An award only marks the change as waiting. The next Step hands it to the store, so several
    // awards in one frame need a single store.
    EXPECT_TRUE(se.se_pssa->ssa_bStorePending);
    se.se_pssa->Step();
    EXPECT_FALSE(se.se_pssa->ssa_bStorePending);
    BOOL bAchieved = FALSE;
    EXPECT_TRUE(stoGetService()->UserStats().GetAchievement("GameMaster", bAchieved));
    EXPECT_TRUE(bAchieved);

    // A name that the file does not list changes nothing.
    se.se_sgei.AwardAchievement(0, "gamemaster");
    // Names are compared with their case, so the lower-case spelling counts as unregistered.
    EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Trying to award unregistered Steam achievement \"gamemaster\"!\n"}));
    EXPECT_FALSE(se.se_pssa->ssa_bStorePending);
    // The store answers TRUE even for this spelling, so the test has to look at the value and not
    // at the call's result.
    EXPECT_TRUE(stoGetService()->UserStats().GetAchievement("gamemaster", bAchieved));
    EXPECT_FALSE(bAchieved);
  }

  // The next run of the program finds it achieved.
  ss_psts->Stop();
  ss_psts->Start();
  // A new environment knows nothing of the earlier award, so what it reports must come from what
  // the service kept.
  CStatsEnvironment se;
  ASSERT_TRUE(se.ReceiveStats());
  CStringMap smStates;
  se.se_sgei.GetAchievementStates(smStates);
  ASSERT_EQ(smStates.Count(), 12);
  for (INDEX i = 0; i < smStates.Count(); i++) {
    EXPECT_STREQ(smStates.GetKey(i), stats_astrAchievements[(size_t)i].c_str());
    // Index 1 is "GameMaster", the one awarded before the restart.
    EXPECT_STREQ(smStates.GetValue(i), i == 1 ? "1" : "0") << stats_astrAchievements[(size_t)i];
  }
  CStaticStackArray<SSteamAchievement> asa;
  se.se_pssa->GetAchievements(asa);
  ASSERT_EQ(asa.Count(), 12);
  EXPECT_STREQ(asa[1].sa_strDisplayName, "GameMaster");
  EXPECT_EQ(asa[1].sa_psoIcon.ptr_pso, nullptr);

  // Awarding it again asks the store for nothing: what the store holds
  // meanwhile stays as it is, and no store is pending.
  CStoreUserStats &sus = stoGetService()->UserStats();
  // The award is cleared behind the environment's back, which makes a repeated award visible: had
  // it reached the store, the achievement would be set again.
  ASSERT_TRUE(sus.ClearAchievement("GameMaster"));
  se.se_sgei.AwardAchievement(0, "GameMaster");
  // Starts as TRUE so that the FALSE below must have been written by the store.
  BOOL bAchieved = TRUE;
  EXPECT_TRUE(sus.GetAchievement("GameMaster", bAchieved));
  EXPECT_FALSE(bAchieved);
  EXPECT_FALSE(se.se_pssa->ssa_bStorePending);
}

TEST_F(StoreStats, WritesWaitingForTheirBoardAreUploadedWhenItArrives) {
  CStatsEnvironment se;
  CSteamLeaderboards &sl = *se.se_psl;
  // Both writes are made before any callbacks run, so the board's handle cannot be there yet.
  const INDEX iFirst = se.se_sgei.LeaderboardWrite(0, "SpAll", StatsRecord("1234", "Frantic", "lots"), 100);
  const INDEX iSecond = se.se_sgei.LeaderboardWrite(0, "SpAll", StatsRecord("99", "Easy", "7"), 100);
  ASSERT_GE(iFirst, 0);
  ASSERT_GE(iSecond, 0);
  EXPECT_NE(iFirst, iSecond);
  // One find for both, and both wait for it.
  const SSteamLeaderboardData &ld = sl.sl_aldBoards[(size_t)sl.FindBoard("SpAll")];
  // A handle of 0 with a call under way means that the board is being looked up. The second write
  // joined the waiting list and started no lookup of its own.
  EXPECT_EQ(ld.sld_uqHandle, 0u);
  EXPECT_NE(ld.sld_uqFindCall, 0u);
  EXPECT_EQ(ld.sld_aiWaitingWrites, (std::vector<INDEX>{iFirst, iSecond}));
  // Asking about a running write does not use it up: the same number gives its final status
  // further down.
  EXPECT_EQ(se.se_sgei.LeaderboardGetWriteStatus(iFirst), SLW_IN_PROGRESS);

  // The finished statuses are still needed below, hence PeekStatus in the condition.
  ASSERT_TRUE(CStatsTestService::PumpUntil(
    [&]() { return se.PeekStatus(iFirst) != SLW_IN_PROGRESS && se.PeekStatus(iSecond) != SLW_IN_PROGRESS; }));
  EXPECT_NE(ld.sld_uqHandle, 0u);
  EXPECT_TRUE(ld.sld_aiWaitingWrites.empty());
  // A finished status is answered once.
  for (INDEX iWrite : {iFirst, iSecond}) {
    // The second write succeeds as well, though its 99 does not beat the 1234 that the page shows
    // later.
    EXPECT_EQ(se.se_sgei.LeaderboardGetWriteStatus(iWrite), SLW_SUCCEEDED) << iWrite;
    EXPECT_EQ(se.se_sgei.LeaderboardGetWriteStatus(iWrite), SLW_UNKNOWN) << iWrite;
  }

  // The page holds the user's best row with the details by name: "Frantic"
  // mapped to 5, unparsable kills as -1; of the marker pairs only the
  // integrity marker, as the key that an untouched program's row carries.
  se.se_sgei.LeaderboardRequest("SpAll", FALSE, FALSE);
  // -1 says that the page is not here yet, unlike 0, which means a page without rows. This
  // question also sets the download going, as the request alone does not.
  EXPECT_EQ(se.se_sgei.LeaderboardGetRowCount(), -1);
  EXPECT_TRUE(se.se_sgei.LeaderboardIsBusy());
  EXPECT_EQ(se.se_sgei.LeaderboardGetRow(0), nullptr);
  ASSERT_TRUE(se.WaitForPage());
  EXPECT_EQ(se.se_sgei.LeaderboardGetRowCount(), 1);
  EXPECT_EQ(se.se_sgei.LeaderboardGetOwnRow(), 0);
  const CStringMap *psm = se.se_sgei.LeaderboardGetRow(0);
  ASSERT_NE(psm, nullptr);
  const std::vector<std::pair<const char *, std::string>> apairWanted = {
    {"Player", "Stats Tester"}, {"PlayerID", stoIDToText(stoGetService()->GetUserID())},
    {"Score", "1234"}, {"Rank", "1"}, {"Difficulty", "5"}, {"Kills", "-1"}, {"Killsmax", "40"},
    {"Secrets", "2"}, {"Secretsmax", "5"}, {"Playtime", "300"}, {"Playtimeest", "360"}, {"Scoremultiplier", "3"},
    {GENV_LEADERBOARD_INTEGRITY, GENV_LEADERBOARD_INTEGRITY}};
  // Four values of the row, eight details and the integrity marker make 13. The equal count shows
  // that the time marker, which was uploaded too, is left out.
  EXPECT_EQ(psm->Count(), (INDEX)apairWanted.size());
  for (const auto &pair : apairWanted) EXPECT_EQ(std::string(psm->GetValueOf(pair.first)), pair.second) << pair.first;
  // The page has one row, so index 1 is past its end.
  EXPECT_EQ(se.se_sgei.LeaderboardGetRow(1), nullptr);

  // Cancelling forgets the page.
  se.se_sgei.LeaderboardCancel();
  EXPECT_FALSE(se.se_sgei.LeaderboardIsBusy());
  EXPECT_EQ(se.se_sgei.LeaderboardGetRowCount(), -1);
  EXPECT_TRUE(sl.sl_arwRows.empty());
}

TEST(StoreStatsConfiguration, AnUploadCarriesTheMarkersThenEveryDetailInFileOrder) {
  CStatsEnvironment se;
  // The mark belongs to the whole program. It is set to 0 for a known start, and the old value
  // goes back at the end.
  const ULONG ulTamperedSaved = syn_ulTampered.exchange(0);
  struct SCase {
    const char *strDifficulty;
    const char *strKills;
    SLONG slDifficulty;
    SLONG slKills;
  };
  // Difficulty goes through the mapping in any case of letters, so "casual" gives 0, and a text
  // that is not listed gives -1. Other details must be whole numbers that fit: "99999999999" is
  // too large and "12 " has a trailing space, so both give -1.
  const SCase acases[] = {
    {"Frantic", "12", 5, 12}, {"casual", "-4", 0, -4}, {"Impossible", "x", -1, -1},
    {"", "", -1, -1},         {"Hard", "99999999999", 3, -1}, {"Normal", "12 ", 2, -1},
  };
  for (const SCase &c : acases) {
    std::vector<SLONG> asl;
    // The time is taken before and after the call, since the marker may fall on either side of a
    // second's change.
    const SLONG slBefore = (SLONG)time(nullptr);
    se.se_psl->MakeDetails(StatsRecord("1", c.strDifficulty, c.strKills), asl);
    // Details go up as pairs of key and value. Two marker pairs and eight details make 4 plus 16,
    // or 20 numbers.
    ASSERT_EQ(asl.size(), 4u + 2u * 8u);
    // The first pair has key -1 and the tamper mark, the second key -2 and the time in seconds.
    // Negative keys cannot clash with the file's details, which count from 0.
    EXPECT_EQ(asl[0], -1);
    EXPECT_EQ(asl[1], 0);
    EXPECT_EQ(asl[2], -2);
    EXPECT_GE(asl[3], slBefore);
    EXPECT_LE(asl[3], (SLONG)time(nullptr));
    const std::vector<SLONG> aslPairs(asl.begin() + 4, asl.end());
    // For "Frantic" and "12" the pairs begin 0, 5 and 1, 12. The rest comes from the fixed values
    // of StatsRecord.
    EXPECT_EQ(aslPairs, (std::vector<SLONG>{0, c.slDifficulty, 1, c.slKills, 2, 40, 3, 2, 4, 5, 5, 300, 6, 360, 7, 3}))
      << c.strDifficulty << " " << c.strKills;
  }
  // The integrity marker is the program's tamper mark.
  syn_ulTampered.store(1);
  std::vector<SLONG> asl;
  // The markers do not depend on the record, so an empty one is enough to look at them.
  se.se_psl->MakeDetails(CStringMap(), asl);
  EXPECT_EQ(asl[1], 1);
  syn_ulTampered.store(ulTamperedSaved);
}

TEST_F(StoreStats, UnknownBoardsAndFailedStartsAreAnsweredAsTheFailuresTheyAre) {
  CStatsEnvironment se;
  CLogLines ll(LL_ERROR | LL_WARNING);
  // -2 means that no write was made. Other writes in this file get numbers from 0 up, which can be
  // asked about later.
  EXPECT_EQ(se.se_sgei.LeaderboardWrite(0, "SpNowhere", StatsRecord("1", "Easy", "1"), 100), -2);
  // Take also empties the collector, so each later check sees just the lines written since.
  EXPECT_EQ(ll.Take(), (std::vector<std::string>{"Trying to write to unknown Steam leaderboard \"SpNowhere\"!\n"}));

  // A page of an unknown board is empty, and says so once.
  se.se_sgei.LeaderboardRequest("SpNowhere", FALSE, FALSE);
  // Asking three times shows that the failed page is remembered: a lookup on each question would
  // log three lines.
  for (INDEX i = 0; i < 3; i++) EXPECT_EQ(se.se_sgei.LeaderboardGetRowCount(), 0);
  EXPECT_EQ(se.se_sgei.LeaderboardGetOwnRow(), -1);
  EXPECT_FALSE(se.se_sgei.LeaderboardIsBusy());
  EXPECT_EQ(ll.Take(), (std::vector<std::string>{"Trying to read from unknown Steam leaderboard \"SpNowhere\"!\n"}));
  EXPECT_TRUE(se.se_sgei.LeaderboardHasFailed());

  // The store refuses to look up a board of too long a name: the write fails
  // at once.
  const std::string strLong(300, 'L');
  // The name is registered first, so the write gets past the check for unknown boards and fails in
  // the store's lookup.
  se.se_psl->RegisterLeaderboard(strLong.c_str());
  const INDEX iWrite = se.se_sgei.LeaderboardWrite(0, strLong.c_str(), StatsRecord("1", "Easy", "1"), 100);
  ASSERT_GE(iWrite, 0);
  // The status is final without a single round of callbacks.
  EXPECT_EQ(se.se_sgei.LeaderboardGetWriteStatus(iWrite), SLW_FAILED);
  EXPECT_EQ(se.se_sgei.LeaderboardGetWriteStatus(iWrite), SLW_UNKNOWN);

  // A failed find fails its waiting writes and ends a page that waited.
  const INDEX iWaiting = se.se_sgei.LeaderboardWrite(0, "CoopAll", StatsRecord("1", "Easy", "1"), 100);
  // The page is asked for on the board whose lookup the write has just started, so both now depend
  // on one answer.
  se.se_sgei.LeaderboardRequest("CoopAll", FALSE, FALSE);
  EXPECT_EQ(se.se_sgei.LeaderboardGetRowCount(), -1);
  // A new request has not failed yet.
  EXPECT_FALSE(se.se_sgei.LeaderboardHasFailed());
  SSteamLeaderboardData &ld = se.se_psl->sl_aldBoards[(size_t)se.se_psl->FindBoard("CoopAll")];
  ASSERT_NE(ld.sld_uqFindCall, 0u);
  // The real answer is called off so that the failure made by hand is the one the board gets.
  stoGetService()->UnregisterCallResult(ld.sld_uqFindCall);
  SStoreEvent seFailed;
  seFailed.se_sekKind = SEK_LEADERBOARD_FOUND;
  seFailed.se_ubIOFailure = 1;
  se.se_psl->OnBoardFound("CoopAll", seFailed);
  EXPECT_EQ(ll.Take(), (std::vector<std::string>{"Error obtaining leaderboard \"CoopAll\" from Steam!\n"}));
  EXPECT_EQ(se.se_sgei.LeaderboardGetWriteStatus(iWaiting), SLW_FAILED);
  EXPECT_FALSE(se.se_sgei.LeaderboardIsBusy());
  // The count goes from -1 to 0, so a caller that waits for the page stops waiting.
  // LeaderboardHasFailed tells it apart from an empty board.
  EXPECT_EQ(se.se_sgei.LeaderboardGetRowCount(), 0);
  EXPECT_TRUE(se.se_sgei.LeaderboardHasFailed());
}

TEST(StoreStatsConfiguration, ADownloadedDetailPairFillsItsRowByItsKey) {
  CStatsEnvironment se;
  // An integrity value of 0 is written as the marker's own name and another value as its number.
  // The time is dropped, as is key 99, which no detail has. Difficulty stays a number here: 3 is
  // not turned back into its text.
  const struct {
    SLONG slKey;
    SLONG slValue;
    const char *strKey;
    const char *strValue;  // null: the row stays empty
  } aCases[] = {
    {SLD_KEY_INTEGRITY, 0, GENV_LEADERBOARD_INTEGRITY, GENV_LEADERBOARD_INTEGRITY},
    {SLD_KEY_INTEGRITY, 1, GENV_LEADERBOARD_INTEGRITY, "1"},
    {SLD_KEY_TIME, 1234, nullptr, nullptr},
    {0, 3, "Difficulty", "3"},
    {7, -1, "Scoremultiplier", "-1"},
    {99, 5, nullptr, nullptr},
  };
  for (const auto &c : aCases) {
    CStringMap sm;
    se.se_psl->AddDetail(sm, c.slKey, c.slValue);
    if (c.strKey == nullptr) {
      EXPECT_EQ(sm.Count(), 0) << c.slKey;
      continue;
    }
    EXPECT_EQ(sm.Count(), 1) << c.slKey;
    EXPECT_STREQ(sm.GetValueOf(c.strKey), c.strValue) << c.slKey;
  }
}

TEST_F(StoreStats, ARowOutsideTheWindowDownloadsThePageAroundIt) {
  CStatsEnvironment se;
  CSteamLeaderboards &sl = *se.se_psl;
  se.se_sgei.LeaderboardRequest("SpAll", FALSE, FALSE);
  EXPECT_EQ(se.se_sgei.LeaderboardGetRowCount(), -1);
  ASSERT_TRUE(se.WaitForPage());
  EXPECT_EQ(sl.sl_lrRequest.slr_iRangeStart, 1);
  EXPECT_EQ(sl.sl_lrRequest.slr_iRangeEnd, 101);

  // A board of 200 rows whose first page, ranks 1 to 101, is here.
  sl.sl_arwRows.clear();
  // The rows are made by hand. Their users are 1001 to 1101, so the service's own user is not
  // among them.
  for (INDEX iRank = 1; iRank <= 101; iRank++) {
    SSteamLeaderboardRow &rw = sl.sl_arwRows.emplace_back();
    rw.slr_uqUser = stoMakeUserID((ULONG)(1000 + iRank));
    rw.slr_iRank = iRank;
    rw.slr_smProperties.SetValue("Rank", (SQUAD)iRank);
  }
  // The board's total is larger than the 101 rows held, which makes room for indices that exist
  // but are not loaded.
  sl.sl_lrRequest.slr_ctRows = 200;
  // Indices count from 0 and ranks from 1, so index 100 is rank 101, the last one held, and needs
  // no download.
  const CStringMap *psm = se.se_sgei.LeaderboardGetRow(100);
  ASSERT_NE(psm, nullptr);
  EXPECT_STREQ(psm->GetValueOf("Rank"), "101");
  EXPECT_FALSE(se.se_sgei.LeaderboardIsBusy());
  // The user has no row among them.
  EXPECT_EQ(se.se_sgei.LeaderboardGetOwnRow(), -1);
  // Index 200 is past the last of 200 rows, so it gives null and starts nothing.
  EXPECT_EQ(se.se_sgei.LeaderboardGetRow(200), nullptr);
  EXPECT_FALSE(se.se_sgei.LeaderboardIsBusy());

  // Index 120 is on the board but outside the window. The answer is null for now, and a download
  // begins that the caller has to wait for.
  EXPECT_EQ(se.se_sgei.LeaderboardGetRow(120), nullptr);
  EXPECT_TRUE(se.se_sgei.LeaderboardIsBusy());
  EXPECT_EQ(sl.sl_lrRequest.slr_iWantedFirst, 120);
  // The new range reaches 50 to either side of the wanted index: 120 less 50 is 70, and 120 plus
  // 50 is 170.
  EXPECT_EQ(sl.sl_lrRequest.slr_iRangeStart, 70);
  EXPECT_EQ(sl.sl_lrRequest.slr_iRangeEnd, 170);
  EXPECT_EQ(se.se_sgei.LeaderboardGetRowCount(), -1);
  ASSERT_TRUE(se.WaitForPage());
}

TEST_F(StoreStats, AroundTheUserAndFriendsPagesAskForTheirKindOfRange) {
  CStatsEnvironment se;
  CSteamLeaderboards &sl = *se.se_psl;
  // This gives the user a row, without which each page below would be empty.
  ASSERT_GE(se.se_sgei.LeaderboardWrite(0, "SpAll", StatsRecord("50", "Easy", "1"), 100), 0);
  struct SCase {
    BOOL bFriends;
    BOOL bAround;
    INDEX iStart;
    INDEX iEnd;
  };
  // Around the user the range is relative, from 50 places before to 50 after. For friends it stays
  // 1 to 101, and when both flags are set the friends' range wins.
  for (const SCase &c : {SCase{FALSE, TRUE, -50, 50}, SCase{TRUE, FALSE, 1, 101}, SCase{TRUE, TRUE, 1, 101}}) {
    se.se_sgei.LeaderboardRequest("SpAll", c.bFriends, c.bAround);
    // There is no own row before the page is here, and this question is what starts its download.
    EXPECT_EQ(se.se_sgei.LeaderboardGetOwnRow(), -1);
    ASSERT_TRUE(se.WaitForPage());
    EXPECT_EQ(sl.sl_lrRequest.slr_iRangeStart, c.iStart) << c.bFriends << c.bAround;
    EXPECT_EQ(sl.sl_lrRequest.slr_iRangeEnd, c.iEnd) << c.bFriends << c.bAround;
    EXPECT_EQ(se.se_sgei.LeaderboardGetRowCount(), 1);
    // Friends: the row's index; else its rank less one.
    EXPECT_EQ(se.se_sgei.LeaderboardGetOwnRow(), 0);
    const CStringMap *psm = se.se_sgei.LeaderboardGetRow(0);
    ASSERT_NE(psm, nullptr);
    EXPECT_STREQ(psm->GetValueOf("Score"), "50");
  }

  // A new request abandons a running download: its answer fills nothing.
  se.se_sgei.LeaderboardRequest("SpAll", FALSE, FALSE);
  EXPECT_EQ(se.se_sgei.LeaderboardGetRowCount(), -1);
  EXPECT_TRUE(se.se_sgei.LeaderboardIsBusy());
  se.se_sgei.LeaderboardRequest("CoopAll", FALSE, FALSE);
  // The new request has not been asked about yet, so nothing is running: the old download is
  // dropped and the next one not begun.
  EXPECT_FALSE(se.se_sgei.LeaderboardIsBusy());
  // Twenty rounds give the abandoned answer its chance to arrive and do harm.
  for (INDEX i = 0; i < 20; i++) stoGetService()->RunCallbacks();
  EXPECT_TRUE(sl.sl_arwRows.empty());
  // The total is still -1, so the late answer has not been taken for that of the new request.
  EXPECT_EQ(sl.sl_lrRequest.slr_ctRows, -1);
  EXPECT_EQ(sl.sl_uqDownloadCall, 0u);
}

namespace {

// Answers a write and the status it is told to.
class CStatsAccessorEnvironment : public CGameEnvInterface {
public:
  INDEX sae_iStatus = 0;
  // The fixed 7 can be recognised both in the accessor's result and in its "id" line.
  INDEX LeaderboardWrite(INDEX, const char *, const CStringMap &, INDEX) override { return 7; }
  INDEX LeaderboardGetWriteStatus(INDEX) override { return sae_iStatus; }
};

}  // namespace

TEST(StoreStatsAccessors, TheLeaderboardAccessorsLogEveryCall) {
  CStatsAccessorEnvironment sae;
  // The accessors are free functions that go to the current environment, so this one is put in
  // their place.
  genvSetCurrent(&sae);
  {
    CLogLines ll(LL_ALL);
    CStringMap sm;
    sm.SetValue("Score", "1500");
    sm.SetValue("Kills", "3");
    EXPECT_EQ(genvLeaderboardWrite(0, "SpAll", sm, 100), 7);
    // The record's part of the line shows one pair: "Kills" was left out above, and an empty
    // record leaves blanks on both sides of the colon.
    EXPECT_EQ(genvLeaderboardWrite(2, "CoopAll", CStringMap(), 5), 7);
    EXPECT_EQ(ll.Lines(), (std::vector<std::string>{
                            "genvLeaderboardWrite() - user: 0, leaderboard: SpAll, Score: 1500, priority: 100\n",
                            "  id: 7\n",
                            "genvLeaderboardWrite() - user: 2, leaderboard: CoopAll, : , priority: 5\n",
                            "  id: 7\n"}));
  }
  struct SCase {
    INDEX iStatus;
    ULONG ulLevel;
    const char *strLine;
  };
  // Status 1, a write still running, is silent, since a caller may ask again and again. Numbers
  // without a meaning of their own, such as -2, are reported like 0.
  const SCase acases[] = {
    {1, 0, nullptr},
    {2, LL_LOG, "genvLeaderboardGetWriteStatus() - write: 4 - succeeded\n"},
    {3, LL_LOG, "genvLeaderboardGetWriteStatus() - write: 4 - FAILED!\n"},
    {0, LL_WARNING, "genvLeaderboardGetWriteStatus() - write: 4 - STATUS UNKNOWN!\n"},
    {-2, LL_WARNING, "genvLeaderboardGetWriteStatus() - write: 4 - STATUS UNKNOWN!\n"},
  };
  for (const SCase &c : acases) {
    sae.sae_iStatus = c.iStatus;
    // All levels are collected, so the silent case shows that no line was written at any of them.
    CLogLines ll(LL_ALL);
    EXPECT_EQ(genvLeaderboardGetWriteStatus(4), c.iStatus);
    if (c.strLine == nullptr) {
      EXPECT_TRUE(ll.Lines().empty()) << c.iStatus;
    } else {
      EXPECT_EQ(ll.Lines(), (std::vector<std::string>{c.strLine})) << c.iStatus;
      // The text alone does not show the level, so the line is counted once more at the level
      // expected.
      EXPECT_EQ(ll.Count(c.ulLevel, "write: 4"), 1) << c.iStatus;
    }
  }
  // The environment is a local object and must not stay current after the test returns.
  genvSetCurrent(nullptr);
}
