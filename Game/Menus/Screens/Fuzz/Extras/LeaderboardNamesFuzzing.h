#pragma once
// A leaderboard's name and one entry from the platform on any bytes, for
// the fuzz entry point and the test that runs its seeds. The first line is
// the board's name; each further line "key=value" is a key of the entry
// (split at the first "="). Whatever the bytes: the display name starts
// with the mode's caption (or nothing) and " - ", "All" ends it with the
// entire game; the row's cells and the seven detail rows are made, and the
// difficulty cell carries the tamper mark exactly when the entry is
// flagged.

#include "Game/Menus/Screens/Extras/LeaderboardTexts.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct SLeaderboardNamesRun {
  CString lnr_strDisplayName;
  SLeaderboardCells lnr_lc;
  BOOL lnr_bTampered = FALSE;
};

inline SLeaderboardNamesRun lnFuzzLeaderboardNames(const uint8_t *pubData, size_t ctBytes) {
  SLeaderboardNamesRun lnr;
  // Texts end at a zero byte, as the platform's would.
  const std::string strAll(pubData != nullptr ? (const char *)pubData : "", pubData != nullptr ? ctBytes : 0);
  std::vector<std::string> astrLines;
  size_t iFrom = 0;
  for (;;) {
    const size_t iEnd = strAll.find('\n', iFrom);
    astrLines.push_back(strAll.substr(iFrom, iEnd == std::string::npos ? std::string::npos : iEnd - iFrom));
    if (iEnd == std::string::npos) break;
    iFrom = iEnd + 1;
  }
  const CString strName = astrLines[0].c_str();
  lnr.lnr_strDisplayName = menLeaderboardDisplayName(strName);
  const char *strShown = lnr.lnr_strDisplayName.ConstData();
  std::string strMode;
  if (strHasPrefix(strName, "Sp")) {
    strMode = strTranslate("RORUMenu.SinglePlayer=Single Player");
  } else if (strHasPrefix(strName, "Coop")) {
    strMode = strTranslate("RORUMenu.Cooperative=Cooperative");
  }
  FUZZ_CHECK(strncmp(strShown, (strMode + " - ").c_str(), strMode.size() + 3) == 0);
  CString strRest = strName.ConstData() + (strMode.empty() ? 0 : (strHasPrefix(strName, "Sp") ? 2 : 4));
  strRest.Trim();
  if (strHasPrefix(strRest, "_")) strRest.RemoveLeft(1);
  if (strcmp(strRest, "All") == 0) {
    FUZZ_CHECK(strcmp(strShown + strMode.size() + 3, strTranslate("RORUMenu.EntireGame=Entire Game")) == 0);
  }

  CStringMap smEntry;
  for (size_t i = 1; i < astrLines.size(); i++) {
    const size_t iEquals = astrLines[i].find('=');
    if (iEquals == std::string::npos) continue;
    smEntry.SetValue(astrLines[i].substr(0, iEquals).c_str(), astrLines[i].substr(iEquals + 1).c_str());
  }
  lnr.lnr_lc = menLeaderboardCells(smEntry);
  lnr.lnr_bTampered = menIsLeaderboardEntryTampered(smEntry);
  const std::string strMark = std::string(strTranslate("RORUMenu.Tampered=Tampered")) + ": ";
  if (lnr.lnr_bTampered) {
    FUZZ_CHECK(strncmp(lnr.lnr_lc.lc_strDifficulty, strMark.c_str(), strMark.size()) == 0);
  }
  // A missing key leaves its cell empty.
  if (smEntry.FindKey("Score") < 0) FUZZ_CHECK(lnr.lnr_lc.lc_strScore.IsEmpty());
  if (smEntry.FindKey("Rank") < 0) FUZZ_CHECK(lnr.lnr_lc.lc_strRank.IsEmpty());
  CStaticStackArray<SLeaderboardDetail> ald;
  menLeaderboardDetails(smEntry, ald);
  FUZZ_CHECK(ald.Count() == 7);
  return lnr;
}
