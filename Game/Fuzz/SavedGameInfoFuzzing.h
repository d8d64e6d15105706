#pragma once
// Saved games' information texts from outside bytes, for the fuzz entry
// point and the test that runs it: every section and every key of the text
// is read as the load screens and the saved-game job read them, and the
// durations among them are read back. A value is always a piece of the
// text that holds no separator.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Game/Stats/DurationText.h"
#include <cstring>
#include <string>

inline const char *const *gamFuzzInfoKeys(INDEX &ct) {
  static const char *const astrKeys[] = {
    "Game.TotalScore", "Game.ScoreUF", "Game.PlayTime", "Game.EnemiesKilled", "Game.EnemiesTotal",
    "Game.SecretsFound", "Game.SecretsTotal", "Game.Timestamp", "Game.Difficulty", "Game.Cheating",
    "Game.FiredBullet", "Game.Loaded", "Level.ScoreMultiplier", "Level.Score", "Level.ScoreUF", "Level.PlayTime",
    "Level.EnemiesKilled", "Level.EnemiesTotal", "Level.SecretsFound", "Level.SecretsTotal", "Level.Finished",
    "Level.TimeBonusPerSecond", "Level.TimeBonus", "Level.TotalScore", "Level.Name", "Level.FileName",
    "Level.EstimatedTime", "Level.Timestamp", "Level.Difficulty", "Level.Cheating", "Level.FiredBullet",
    "Level.Loaded", "SaveParam.DummyThumbnail",
  };
  ct = (INDEX)(sizeof(astrKeys) / sizeof(astrKeys[0]));
  return astrKeys;
}

// A text as the game writes it, cut short.
inline std::string gamFuzzInfoSeed(void) {
  return "GameStats#=Game.TotalScore;=1\xE2\x80\x89" "000;Game.ScoreUF;=1000;Game.PlayTime;=00:07:05;"
         "Game.Difficulty;=Hard;#LevelStats#=Level.Score;=5;Level.Finished;=TRUE;Level.Name;=A;B#C;"
         "Level.FileName;=Content/Levels/A.wld;Level.EstimatedTime;=00:05:00;#SaveGameParams#="
         "SaveParam.DummyThumbnail;=TRUE;#";
}

// Reads one value and checks it; whether the key was there with a value.
inline BOOL gamFuzzReadValue(const char *strText, const char *strKey, const char *strSeparator) {
  const CString strValue = strGetKeyValue(strText, strKey, strSeparator);
  FUZZ_CHECK(strValue.Length() <= (INDEX)strlen(strText));
  FUZZ_CHECK(strstr(strValue, strSeparator) == nullptr);
  FUZZ_CHECK(strstr(strText, strValue) != nullptr);
  // Durations and times are read back from whatever is there.
  ParseTimeText(strValue);
  return !strValue.IsEmpty();
}

// The number of keys read with a value, in the sections and in the whole.
inline INDEX gamFuzzSavedGameInfo(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes > 4096) return 0;
  const std::string strText((const char *)pubData, ctBytes);
  const char *pchText = strText.c_str();  // up to the first zero byte, as a stored text
  INDEX ctFound = 0;
  INDEX ctKeys = 0;
  const char *const *astrKeys = gamFuzzInfoKeys(ctKeys);
  for (const char *strSection : {"GameStats", "LevelStats", "SaveGameParams"}) {
    gamFuzzReadValue(pchText, strSection, "#");
    const CString strValue = strGetKeyValue(pchText, strSection, "#");
    for (INDEX i = 0; i < ctKeys; i++) ctFound += gamFuzzReadValue(strValue, astrKeys[i], ";");
  }
  for (INDEX i = 0; i < ctKeys; i++) gamFuzzReadValue(pchText, astrKeys[i], ";");
  return ctFound;
}
