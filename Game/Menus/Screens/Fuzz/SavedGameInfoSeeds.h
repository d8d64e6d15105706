/*
 * Builds two separate seed lists, one of saved-game information texts and one of bare time stamps.
 * In the information texts "#" separates section names from their contents, and ";" does the same
 * for the keys inside a section. The sections are put together from shared level and game strings,
 * so that seeds differ in one respect at a time.
 */
#pragma once
// The seeds of the saved-game information and time-stamp fuzz entries
// (SavedGameInfoFuzzing.h), named.

#include "Game/Menus/Screens/Fuzz/SavedGameInfoFuzzing.h"
#include <string>
#include <utility>
#include <vector>

inline std::vector<std::pair<std::string, std::string>> sgirInfoSeeds(void) {
  // The literals are split after \x89 because a hex escape takes in every hex digit that follows,
  // and "200" would become part of it. The three bytes are a UTF-8 thin space.
  const std::string strLevel =
    "Level.Score;=1\xE2\x80\x89" "200;Level.PlayTime;=0:01:05;Level.EnemiesKilled;=7;Level.EnemiesTotal;=9;"
    "Level.SecretsFound;=1;Level.SecretsTotal;=3;Level.TotalScore;=1\xE2\x80\x89" "200;Level.Name;=Bridge;"
    "Level.Timestamp;=2026/12/30 10:11:12;Level.Difficulty;=Normal;Level.ScoreMultiplier;=2;";
  // Same totals as strLevel, but 1200 has no thin space.
  const std::string strGameSame =
    "Game.TotalScore;=1200;Game.PlayTime;=0:01:05;Game.EnemiesKilled;=7;Game.EnemiesTotal;=9;"
    "Game.SecretsFound;=1;Game.SecretsTotal;=3;";
  const std::string strGameMore =
    "Game.TotalScore;=5000;Game.PlayTime;=1:00:00;Game.EnemiesKilled;=70;Game.EnemiesTotal;=90;"
    "Game.SecretsFound;=4;Game.SecretsTotal;=9;";
  std::vector<std::pair<std::string, std::string>> aSeeds;
  aSeeds.emplace_back("one-level", "GameStats#=" + strGameSame + "#LevelStats#=" + strLevel + "#");
  aSeeds.emplace_back("more-levels", "GameStats#=" + strGameMore + "#LevelStats#=" + strLevel + "#");
  // With one section missing, the run expects its single earlier line and its stamp to be left
  // untouched.
  aSeeds.emplace_back("no-game-section", "LevelStats#=" + strLevel + "#");
  aSeeds.emplace_back("empty-sections", "GameStats#LevelStats#");
  aSeeds.emplace_back("bad-stamp", "GameStats#=#LevelStats#=Level.Timestamp;=2026/13/40 99:99:99;Level.Name;=X#");
  // Separators stand where values belong, and the sections come in reverse order.
  aSeeds.emplace_back("separators", "LevelStats#=Level.Name;=#;#GameStats#=;;;#SaveGameParams#=");
  return aSeeds;
}

inline std::vector<std::pair<std::string, std::string>> tsrTimestampSeeds(void) {
  std::vector<std::pair<std::string, std::string>> aSeeds;
  aSeeds.emplace_back("written", "2026/12/31 18:45:07");
  aSeeds.emplace_back("short-fields", "2026/1/2 3:4:5");
  aSeeds.emplace_back("month-13", "2026/13/01 00:00:00");
  aSeeds.emplace_back("day-0", "2026/01/00 00:00:00");
  aSeeds.emplace_back("hour-24", "2026/01/01 24:00:00");
  aSeeds.emplace_back("trailing", "2026/01/01 00:00:00 ");
  aSeeds.emplace_back("signed", "2026/+1/01 00:00:00");
  // Past the end of a signed 32-bit count of seconds since 1970.
  aSeeds.emplace_back("past-2038", "2040/01/01 00:00:00");
  aSeeds.emplace_back("empty", "");
  return aSeeds;
}
