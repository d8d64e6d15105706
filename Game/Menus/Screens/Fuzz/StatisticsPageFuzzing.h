#pragma once
// The statistics page laid out from a game section and a level section of
// any bytes, for the fuzz entry point and the test that runs its seeds. The
// first byte holds the flags (bit 0 the running level's page, bit 1 the end
// of the game), the next two the game text's length (little-endian, modulo
// the bytes left plus one); the game text follows and the level text is the
// rest, each ending at its first zero byte. Whatever the bytes: the page
// starts with the cheated line exactly when the game says so, has the level
// section exactly when there is a level text, shows the time bonus only for
// a finished level and the game section only when the game is more than
// the level; the same texts give the same page.

#include "Game/Menus/Screens/Assistant/StatisticsPageText.h"
#include "Game/Stats/SavedGameInfo.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstddef>
#include <cstdint>
#include <string>

struct SStatisticsPageRun {
  std::string spr_strPage;
  BOOL spr_bGameSection = FALSE;
};

inline BOOL sprHas(const std::string &str, const char *strPart) { return str.find(strPart) != std::string::npos; }

inline SStatisticsPageRun sprFuzzStatisticsPage(const uint8_t *pubData, size_t ctBytes) {
  SStatisticsPageRun spr;
  if (ctBytes < 3) return spr;
  const size_t ctRest = ctBytes - 3;
  const size_t ctGame = ((size_t)pubData[1] | (size_t)pubData[2] << 8) % (ctRest + 1);
  const std::string strGame((const char *)pubData + 3, ctGame);
  const std::string strLevel((const char *)pubData + 3 + ctGame, ctRest - ctGame);
  const char *strG = strGame.c_str(), *strL = strLevel.c_str();
  SStatisticsPageFacts spf;
  spf.spf_bForLevel = (pubData[0] & 1) != 0;
  spf.spf_bEndOfGame = (pubData[0] & 2) != 0;
  spf.spf_sqLevelHighScore = (SQUAD)pubData[0] * 1000;
  spf.spf_sqGameHighScore = -(SQUAD)pubData[1];

  spr.spr_strPage = menLayOutStatisticsPage(strG, strL, spf).ConstData();
  const std::string &strPage = spr.spr_strPage;
  FUZZ_CHECK(strPage == menLayOutStatisticsPage(strG, strL, spf).ConstData());
  // Labels the bytes themselves hold could be taken for the page's own.
  const std::string strBoth = strGame + "\n" + strLevel;

  const BOOL bCheated = strGetKeyValue(strG, "Game.Cheating", ";") == "TRUE";
  FUZZ_CHECK((strPage.rfind("CHEATED!\n", 0) == 0) == bCheated);
  const std::string strAfter = strPage.substr(bCheated ? 9 : 0);
  FUZZ_CHECK((strAfter.rfind("\n\tLEVEL STATISTICS: ", 0) == 0) == (strL[0] != 0));
  if (!sprHas(strBoth, "TIME BONUS")) {
    const BOOL bFinished = strL[0] != 0 && strGetKeyValue(strL, "Level.Finished", ";") == "TRUE";
    FUZZ_CHECK(sprHas(strPage, "\t  TIME BONUS PER SECOND: ") == bFinished);
  }
  spr.spr_bGameSection = strG[0] != 0 && !menSavedGameTotalsEqualLevel(strG, strL);
  if (!sprHas(strBoth, "GAME STATISTICS")) {
    const char *strHeading = spf.spf_bEndOfGame ? "\nGAME STATISTICS:\n" : "\nGAME STATISTICS (SO FAR):\n";
    FUZZ_CHECK(sprHas(strPage, strHeading) == spr.spr_bGameSection);
  }
  FUZZ_CHECK(menSavedGameTotalsEqualLevel(strG, strL) == menSavedGameTotalsEqualLevel(strG, strL));
  return spr;
}
