// The information text of saved games: its layout, the keys of a level in
// the middle and at the end, and what readers get back of odd names.

#include "Game/Tests/Stats/StatsSupport.h"
#include "Game/Stats/SavedGameInfo.h"
#include "Engine/Files/GameData/SavedGameWriting.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Composes the information text of a saved game and reads it back key by key. The text has
// sections ended by '#', and inside them fields ended by ';', so reading takes two steps: first
// the section, then the field. The fixture prepares a simulation, world and information entity for
// the composer, while other tests call the section formatters or the number reader directly. Large
// numbers are grouped by a thin space, which is three bytes in UTF-8.
#define THIN_SPACE "\xE2\x80\x89"

class SavedGameInfo : public StatsFixture {
protected:
  // The composer reaches the game information through the simulation's world and that world's
  // information entity, so both links are made before a text is composed.
  void SetUp(void) override {
    StatsFixture::SetUp();
    CSimulation *psim = ecf_game.GetSimulation();
    psim->sim_pwoWorld = ecf_pwo;
    psim->sim_strWorldName = STATS_SAMPLE_WORLD;
    ecf_pwo->wo_penWorldInfo = gi_pwie;
    svgSetInfoComposer(FormatSavedGameInfo);
  }
  // Undoes the links before the base fixture is taken down, so that neither the composer nor the
  // world pointer outlives the test.
  void TearDown(void) override {
    svgSetInfoComposer(nullptr);
    ecf_game.GetSimulation()->sim_pwoWorld = nullptr;
    StatsFixture::TearDown();
  }
  // A key is followed by its separator, '=', the value and the separator again, as in
  // "LevelStats#=...#" and "Level.Score;=...;". The outer lookup cuts out the section, the inner
  // one the field.
  static CString Level(const CString &strInfo, const char *strKey) {
    return strGetKeyValue(strGetKeyValue(strInfo, "LevelStats", "#"), strKey, ";");
  }
  static CString Game(const CString &strInfo, const char *strKey) {
    return strGetKeyValue(strGetKeyValue(strInfo, "GameStats", "#"), strKey, ";");
  }
};

TEST_F(SavedGameInfo, AMidLevelSaveDescribesTheGameTheLevelAndTheSaving) {
  SetGame(GT_SINGLEPLAYER, GD_HARD);
  FinishLevel(stats_astrEpisode[0], 1000, 60);
  Stats().gs_lsCurrent.ls_slScore.Set(1234567);
  Stats().gs_lsCurrent.ls_slPlayingTime.Set(3725);
  const CString strInfo = svgComposeInfo(&ecf_game, TRUE);
  const std::string str = strInfo.ConstData();
  // With a start position of 0, rfind can match at the beginning alone, which makes this a test of
  // the prefix.
  EXPECT_EQ(str.rfind("GameStats#=Game.TotalScore;=", 0), 0u) << str;
  EXPECT_EQ(str.substr(str.size() - 2), ";#");
  EXPECT_NE(str.find("#LevelStats#=Level.ScoreMultiplier;="), std::string::npos);
  EXPECT_NE(str.find("#SaveGameParams#=SaveParam.DummyThumbnail;=TRUE;#"), std::string::npos);
  // The current level's total is 0 until it ends: only the finished one
  // counts, 1000 points and 540 seconds early at 20 points each.
  EXPECT_STREQ(Game(strInfo, "Game.TotalScore"), "11" THIN_SPACE "800");
  EXPECT_STREQ(Game(strInfo, "Game.ScoreUF"), "11800");
  // The finished level's 60 seconds and the current 3725 make 3785. Unlike the total score, the
  // playing time includes the level still running.
  EXPECT_STREQ(Game(strInfo, "Game.PlayTime"), "01:03:05");
  // The digits stand in literals of their own because a hexadecimal escape takes in all
  // hexadecimal digits that follow it.
  EXPECT_STREQ(Level(strInfo, "Level.Score"), "1" THIN_SPACE "234" THIN_SPACE "567");
  EXPECT_STREQ(Level(strInfo, "Level.ScoreUF"), "1234567");
  EXPECT_STREQ(Level(strInfo, "Level.PlayTime"), "01:02:05");
  // A level still being played has none of these keys. The ';' on both sides keeps
  // "Level.TimeBonus" from matching the start of "Level.TimeBonusPerSecond".
  for (const char *strKey : {"Level.Finished", "Level.TimeBonusPerSecond", "Level.TimeBonus"}) {
    EXPECT_EQ(str.find(std::string(";") + strKey + ";"), std::string::npos) << strKey;
  }
  EXPECT_STREQ(Level(strInfo, "Level.FileName"), STATS_SAMPLE_WORLD);
  EXPECT_STREQ(Level(strInfo, "Level.EstimatedTime"), "00:05:00");
  EXPECT_STREQ(Level(strInfo, "Level.Name"), "Sample Valley");
  EXPECT_STREQ(Level(strInfo, "Level.Difficulty"), "Hard");
  EXPECT_STREQ(Game(strInfo, "Game.Difficulty"), Level(strInfo, "Level.Difficulty"));
  EXPECT_STREQ(Game(strInfo, "Game.Cheating"), "FALSE");
  EXPECT_STREQ(Level(strInfo, "Level.Loaded"), "FALSE");
  // The time of saving changes from run to run, so its length alone is checked.
  EXPECT_EQ(Level(strInfo, "Level.Timestamp").Length(), 19);
}

TEST_F(SavedGameInfo, AFinishedLevelHasItsTimeBonusAndANamelessOneItsFilesBaseName) {
  FinishLevel(stats_astrEpisode[10], 100, 60, LSF_FIREDBULLET);
  const CString strLevel = FormatSavedGameLevelStats(&Stats(), GD_EASY, Stats().GetLastLevelStats(), "");
  EXPECT_STREQ(strGetKeyValue(strLevel, "Level.Finished", ";"), "TRUE");
  EXPECT_STREQ(strGetKeyValue(strLevel, "Level.TimeBonusPerSecond", ";"), "20");
  // 540 seconds before the estimated 600 at 20 points each are 10 800; with the score of 100 the
  // total is 10 900.
  EXPECT_STREQ(strGetKeyValue(strLevel, "Level.TimeBonus", ";"), "10" THIN_SPACE "800");
  EXPECT_STREQ(strGetKeyValue(strLevel, "Level.TotalScore", ";"), "10" THIN_SPACE "900");
  EXPECT_STREQ(strGetKeyValue(strLevel, "Level.Name", ";"), "0_12_Zoziru");
  EXPECT_STREQ(strGetKeyValue(strLevel, "Level.FiredBullet", ";"), "TRUE");
  EXPECT_STREQ(strGetKeyValue(strLevel, "Level.Difficulty", ";"), "Easy");
  // Without an estimated time there is no bonus.
  FinishLevel(STATS_NOTIME_WORLD, 100, 60);
  const CString strNoTime = FormatSavedGameLevelStats(&Stats(), GD_EASY, Stats().GetLastLevelStats(), nullptr);
  EXPECT_STREQ(strGetKeyValue(strNoTime, "Level.TimeBonus", ";"), "0");
  EXPECT_STREQ(strGetKeyValue(strNoTime, "Level.EstimatedTime", ";"), "00:00:00");
}

TEST_F(SavedGameInfo, NamesWithSeparatorsAreWrittenAsTheyAreAndReadOnlyUpToThem) {
  Stats().gs_lsCurrent.ls_strLevelFN = "Content/Levels/Odd;Name#Here.wld";
  // Without a given record the current one is described, whose file name was set just above.
  const CString strLevel = FormatSavedGameLevelStats(&Stats(), GD_NORMAL, nullptr, nullptr);
  EXPECT_NE(std::string(strLevel.ConstData()).find("Level.Name;=Odd;Name#Here;"), std::string::npos);
  // The name is written without escaping, so the reader takes its ';' for the end of the field and
  // returns "Odd".
  EXPECT_STREQ(strGetKeyValue(strLevel, "Level.Name", ";"), "Odd");
  EXPECT_STREQ(strGetKeyValue(strLevel, "Level.FileName", ";"), "Content/Levels/Odd");
  // The fields after them are still read by their own keys.
  EXPECT_STREQ(strGetKeyValue(strLevel, "Level.EstimatedTime", ";"), "00:00:00");
  EXPECT_STREQ(strGetKeyValue(strLevel, "Level.Loaded", ";"), "FALSE");
}

TEST_F(SavedGameInfo, WithoutGameInformationOrLevelFileTheSectionsAreEmpty) {
  EXPECT_STREQ(FormatSavedGameGameStats(nullptr, GD_NORMAL, TRUE), "");
  EXPECT_STREQ(FormatSavedGameLevelStats(&Stats(), GD_NORMAL, nullptr, ""), "");
  ecf_game.GetSimulation()->sim_strWorldName = "";
  // An empty world name empties the level section but keeps its heading, so the sections after it
  // are still found.
  EXPECT_NE(std::string(svgComposeInfo(&ecf_game, FALSE).ConstData()).find("#LevelStats#=#SaveGameParams#"),
            std::string::npos);
  ecf_pwo->wo_penWorldInfo = nullptr;
  // Without the information entity there is no text at all, not even the headings.
  EXPECT_STREQ(svgComposeInfo(&ecf_game, FALSE), "");
  ecf_pwo->wo_penWorldInfo = gi_pwie;
}

TEST(SavedGameNumbers, GroupedNumbersAndDurationsReadBackAndAnythingElseIsZero) {
  const struct {
    const char *strValue;
    SQUAD sqNumber;
  } aCases[] = {
    {"0", 0}, {"42", 42}, {"-17", -17}, {"11" THIN_SPACE "800", 11800},
    {"1" THIN_SPACE "234" THIN_SPACE "567", 1234567}, {"9223372036854775807", 9223372036854775807LL},
    {"01:03:05", 3785}, {"100:00:00", 360000}, {"", 0}, {"TRUE", 0}, {"12a", 0}, {"1 000", 0},
    {THIN_SPACE "1", 0}, {"1" THIN_SPACE, 0}, {"1\xE2\x80", 0}, {"-", 0}, {"--1", 0},
    {"9223372036854775808", 0}, {"99999999999999999999", 0}, {"1:2", 0}, {"1:2:3:4", 0}, {"::", 0},
    {"-01:00:00", 0}, {"2562047788015215:30:08", 0},
  };
  // "01:03:05" is 3600 + 180 + 5 = 3785. Durations need three parts without a sign, and a plain
  // space, a stray or cut separator, or a number past 64 bits gives 0. The last case adds up to
  // 9223372036854775808, one more than the largest value.
  for (const auto &c : aCases) EXPECT_EQ(ReadSavedGameNumber(c.strValue), c.sqNumber) << c.strValue;
  EXPECT_EQ(ReadSavedGameNumber(nullptr), 0);
}

TEST(SavedGameNumbers, TheGameIsOneLevelWhenEveryTotalEqualsTheLevelsValue) {
  // The score is grouped here and plain in the game's text: values are compared as numbers, not as
  // text.
  const std::string strLevel = "Level.TotalScore;=4" THIN_SPACE "900;Level.PlayTime;=00:01:00;"
                               "Level.EnemiesKilled;=3;Level.EnemiesTotal;=7;Level.SecretsFound;=1;"
                               "Level.SecretsTotal;=2;";
  const std::string strGame = "Game.TotalScore;=4900;Game.PlayTime;=00:01:00;Game.EnemiesKilled;=3;"
                              "Game.EnemiesTotal;=7;Game.SecretsFound;=1;Game.SecretsTotal;=2;Game.Cheating;=TRUE;";
  EXPECT_TRUE(menSavedGameTotalsEqualLevel(strGame.c_str(), strLevel.c_str()));
  for (const char *strKey : {"Game.TotalScore", "Game.PlayTime", "Game.EnemiesKilled", "Game.EnemiesTotal",
                             "Game.SecretsFound", "Game.SecretsTotal"}) {
    // Put in front, the new entry is found before the original one. It reads as 9, which none of
    // the level's values equals, so each key alone must make the comparison fail.
    const std::string strOther = std::string(strKey) + ";=00:00:09;" + strGame;
    EXPECT_FALSE(menSavedGameTotalsEqualLevel(strOther.c_str(), strLevel.c_str())) << strKey;
  }
  // Missing and unreadable values count as 0 on both sides.
  EXPECT_TRUE(menSavedGameTotalsEqualLevel("", ""));
  // "lots" counts as 0 and so does a duration of zero, and the missing partners are 0 as well.
  EXPECT_TRUE(menSavedGameTotalsEqualLevel("Game.TotalScore;=lots;", "Level.PlayTime;=00:00:00;"));
  EXPECT_FALSE(menSavedGameTotalsEqualLevel("", strLevel.c_str()));
  EXPECT_TRUE(menSavedGameTotalsEqualLevel(nullptr, nullptr));
}

}  // namespace
