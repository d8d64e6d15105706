#pragma once
// The statistics page fuzz entry's seeds (StatisticsPageFuzzing.h), named:
// a running level with the game so far, a finished first level, a cheating
// game, empty texts, numbers past 64 bits and broken separators and UTF-8.

#include "Game/Menus/Screens/Fuzz/StatisticsPageFuzzing.h"
#include <string>
#include <utility>
#include <vector>

// The bytes of the flags and the two texts.
inline std::string sprSeed(UBYTE ubFlags, const std::string &strGame, const std::string &strLevel) {
  return std::string(1, (char)ubFlags) + (char)(strGame.size() & 0xFF) + (char)(strGame.size() >> 8) + strGame +
         strLevel;
}

// The sections as the writers make them, from a few values.
inline std::string sprSeedGame(const char *strTotal, const char *strTime, const char *strCheating) {
  return std::string("Game.TotalScore;=") + strTotal + ";Game.ScoreUF;=0;Game.PlayTime;=" + strTime +
         ";Game.EnemiesKilled;=3;Game.EnemiesTotal;=7;Game.SecretsFound;=1;Game.SecretsTotal;=2;"
         "Game.Difficulty;=Hard;Game.Cheating;=" + strCheating + ";Game.FiredBullet;=FALSE;Game.Loaded;=TRUE;";
}
inline std::string sprSeedLevel(const char *strTotal, const char *strTime, BOOL bFinished) {
  return std::string("Level.ScoreMultiplier;=2;Level.Score;=250;Level.PlayTime;=") + strTime +
         ";Level.EnemiesKilled;=3;Level.EnemiesTotal;=7;Level.SecretsFound;=1;Level.SecretsTotal;=2;" +
         (bFinished ? "Level.Finished;=TRUE;Level.TimeBonusPerSecond;=20;Level.TimeBonus;=4\xE2\x80\x89" "800;" : "") +
         "Level.TotalScore;=" + strTotal + ";Level.Name;=Sample Valley;Level.EstimatedTime;=00:05:00;"
         "Level.Difficulty;=Hard;Level.FiredBullet;=TRUE;Level.Loaded;=FALSE;";
}

inline std::vector<std::pair<std::string, std::string>> sprSeeds(void) {
  std::vector<std::pair<std::string, std::string>> aSeeds;
  aSeeds.emplace_back("running-second-level",
                      sprSeed(1, sprSeedGame("11\xE2\x80\x89" "800", "00:03:05", "FALSE"),
                              sprSeedLevel("0", "00:02:05", FALSE)));
  aSeeds.emplace_back("finished-first-level",
                      sprSeed(0, sprSeedGame("4900", "00:01:00", "FALSE"), sprSeedLevel("4900", "00:01:00", TRUE)));
  aSeeds.emplace_back("cheating-end-of-game",
                      sprSeed(2, sprSeedGame("99", "10:00:00", "TRUE"), sprSeedLevel("4900", "00:01:00", TRUE)));
  aSeeds.emplace_back("empty", sprSeed(0, "", ""));
  aSeeds.emplace_back("past-64-bits",
                      sprSeed(0, sprSeedGame("99999999999999999999", "9999999999999999:00:00", "FALSE"),
                              sprSeedLevel("-9223372036854775808", "1:2", TRUE)));
  aSeeds.emplace_back("broken-separators",
                      sprSeed(3, "Game.Cheating;=TRUE;Game.TotalScore;=%1%2;;;=;Game.PlayTime",
                              "Level.Name;=\xD0\x9F\xE2\x82;Level.Finished;=TRUE;Level.Finished;Level."));
  return aSeeds;
}
