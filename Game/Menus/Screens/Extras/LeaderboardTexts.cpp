/*
 * Turns the platform's leaderboard names and entry records into texts for the screens, holding no
 * state of its own. Values pass through menLeaderboardNumber, which reads anything malformed as 0,
 * before they are grouped, named or formatted as a time. Names of boards are split into a mode and
 * a level, and the level is looked up in the game's level list under its lock.
 */
#include "Game/Menus/Screens/Extras/LeaderboardTexts.h"
#include "Game/Menus/DifficultyNames.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Text/Case/UpperCaseUTF8.h"
#include "Engine/Base/Text/PlayTime.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/GameData/SortedLevelList.h"
#include "Engine/Files/GameData/LevelList.h"
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

constexpr const char *_strTamperMark = "RORUMenu.Tampered=Tampered";

// The world file's name without its folders and its extension.
std::string WorldBaseName(const char *strWorld) {
  std::string str = strWorld != nullptr ? strWorld : "";
  const size_t iSlash = str.find_last_of("/\\");
  if (iSlash != std::string::npos) str.erase(0, iSlash + 1);
  // The folders are gone by now, so a dot in a folder's name cannot cut the text. Only the last
  // dot counts: "Levels/v1.2/Intro.b.wld" becomes "Intro.b".
  const size_t iDot = str.find_last_of('.');
  if (iDot != std::string::npos) str.erase(iDot);
  return str;
}

// The display name of the level whose world's base name is the text (case
// ignored); empty when the list has none or is not there.
CString LevelNameOfBase(const char *strBase) {
  // An empty name is turned away first, which spares it the wait for the level list.
  if (strBase == nullptr || strBase[0] == 0 || !gdmAwaitLevelList(GDM_LEVEL_LIST_WAIT_MS)) return CString();
  // The lock is held until the function returns, so the result is made from the title while the
  // list is still locked.
  CLevelListReadLock llrl;
  if (!llrl.IsReady()) return CString();
  const CStaticStackArray<SLevelInfo> &ali = gdmGetLevelList();
  for (INDEX i = 0; i < ali.Count(); i++) {
    if (strCompareNoCase(WorldBaseName(ali[i].li_strWorldFileName).c_str(), strBase) == 0) {
      return ali[i].li_strTitle;
    }
  }
  return CString();
}

// A whole decimal number of the text in the range, else 0.
SQUAD ReadNumber(const char *strText, SQUAD sqMin, SQUAD sqMax) {
  if (strText == nullptr || strText[0] == 0) return 0;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would make a
  // good number read as 0.
  errno = 0;
  char *pchEnd = nullptr;
  const long long ll = strtoll(strText, &pchEnd, 10);
  // The whole text has to be used up: "12" gives 12, while "12x" stops at the x and gives 0.
  if (errno != 0 || pchEnd == strText || *pchEnd != 0) return 0;
  // A number out of range is dropped, not clipped: 3000000000 read with the limits of an int gives
  // 0.
  if (ll < sqMin || ll > sqMax) return 0;
  return (SQUAD)ll;
}

BOOL HasKey(const CStringMap &sm, const char *strKey) { return sm.FindKey(strKey) >= 0; }

// A missing key gives an empty text, but a key whose value does not read gives the text of 0.
CString GroupedOrEmpty(const CStringMap &sm, const char *strKey) {
  return HasKey(sm, strKey) ? strFromIntGrouped(menLeaderboardNumber(sm, strKey)) : CString();
}

// "%1 (x%2)" of a difficulty (1 casual to 6 frantic) and a multiplier.
CString DifficultyText(SQUAD sqDifficulty, SQUAD sqMultiplier) {
  // A difficulty outside 1 to 6 has no name, and the multiplier is still shown: " (x3)".
  const char *strName = sqDifficulty >= 1 && sqDifficulty <= 6 ? GetDifficultyName((INDEX)sqDifficulty) : "";
  return CString::PrintF("%1 (x%2)", strName, sqMultiplier);
}

CString PairText(const CString &str1, const CString &str2) { return CString::PrintF("%1 / %2", str1, str2); }

}  // namespace

SQUAD menLeaderboardNumber(const CStringMap &smEntry, const char *strKey) {
  const CString strValue = smEntry.GetValueOf(strKey);
  if (strCompareNoCase(strNonNull(strKey), "Score") == 0) return ReadNumber(strValue, LLONG_MIN, LLONG_MAX);
  return ReadNumber(strValue, INT_MIN, INT_MAX);
}

CString menLeaderboardDisplayName(const char *strName) {
  CString strRest = strNonNull(strName);
  CString strText;
  if (strHasPrefix(strRest, "Sp")) {
    strRest.RemoveLeft(2);
    strText = strTranslate("RORUMenu.SinglePlayer=Single Player");
  } else if (strHasPrefix(strRest, "Coop")) {
    strRest.RemoveLeft(4);
    strText = strTranslate("RORUMenu.Cooperative=Cooperative");
  }
  // Trimming comes before the test for "_", so "Sp _All" and "Sp_All" both leave "All".
  strRest.Trim();
  if (strHasPrefix(strRest, "_")) strRest.RemoveLeft(1);
  strText += " - ";
  if (strCompareCase(strRest, "All") == 0) {
    strText += strTranslate("RORUMenu.EntireGame=Entire Game");
  } else {
    strText += LevelNameOfBase(strRest);
  }
  return strText;
}

BOOL menIsLeaderboardEntryTampered(const CStringMap &smEntry) {
  if (!HasKey(smEntry, GENV_LEADERBOARD_INTEGRITY)) return FALSE;
  const CString strValue = smEntry.GetValueOf(GENV_LEADERBOARD_INTEGRITY);
  // The expected value is the key's own name, compared with case. A missing key and an empty value
  // both count as not tampered.
  return !strValue.IsEmpty() && strCompareCase(strValue, GENV_LEADERBOARD_INTEGRITY) != 0;
}

SLeaderboardCells menLeaderboardCells(const CStringMap &smEntry) {
  SLeaderboardCells lc;
  if (HasKey(smEntry, "Rank")) lc.lc_strRank = CString::PrintF("%1.", GroupedOrEmpty(smEntry, "Rank"));
  lc.lc_strPlayer = smEntry.GetValueOf("Player");
  lc.lc_strScore = GroupedOrEmpty(smEntry, "Score");
  if (HasKey(smEntry, "Difficulty")) {
    // Stored difficulties count from 0 and names from 1: a stored 2 takes the name of 3. A value
    // that does not read is 0 and so takes the name of 1.
    lc.lc_strDifficulty = DifficultyText(menLeaderboardNumber(smEntry, "Difficulty") + 1,
                                         menLeaderboardNumber(smEntry, "Scoremultiplier"));
  }
  // The mark goes in front of the finished cell, so it shows even when the entry has no
  // difficulty.
  if (menIsLeaderboardEntryTampered(smEntry)) {
    lc.lc_strDifficulty = CString::PrintF("%1: %2", strTranslate(_strTamperMark), lc.lc_strDifficulty);
  }
  return lc;
}

void menLeaderboardDetails(const CStringMap &smEntry, CStaticStackArray<SLeaderboardDetail> &ald) {
  ald.Clear();
  auto Add = [&ald](const char *strCaption, const CString &strValue) {
    SLeaderboardDetail &ld = ald.Push();
    ld.ld_strCaption = strCaption;
    ld.ld_strValue = strValue;
  };
  Add(strTranslate("RORUMenu.Rank=Rank"), smEntry.GetValueOf("Rank"));
  Add(strTranslate("RORUPlayerList.Player=Player"), smEntry.GetValueOf("Player"));
  Add(strTranslate("RORUMenu.Score=Score"), GroupedOrEmpty(smEntry, "Score"));
  // The stored difficulty counts from 0, as the list's cell reads it.
  CString strDifficulty;
  const SQUAD sqDifficulty = menLeaderboardNumber(smEntry, "Difficulty") + 1;
  // The key is tested as well, because a missing value would read as 0, become 1 and show as the
  // lowest difficulty.
  if (HasKey(smEntry, "Difficulty") && sqDifficulty >= 1 && sqDifficulty <= 6) {
    strDifficulty = GetDifficultyName((INDEX)sqDifficulty);
  }
  Add(strToUpperUTF8(strTranslate("RORUMenu.Difficulty=Difficulty")), strDifficulty);
  Add(strTranslate("RORUMenu.Kills=Kills"), PairText(smEntry.GetValueOf("Kills"), smEntry.GetValueOf("Killsmax")));
  Add(strTranslate("RORUMenu.Secrets=Secrets"),
      PairText(smEntry.GetValueOf("Secrets"), smEntry.GetValueOf("Secretsmax")));
  auto TimeOf = [&smEntry](const char *strKey) {
    // A missing time leaves only its half of the pair empty, and the " / " stays.
    return HasKey(smEntry, strKey) ? strFormatPlayTime((FLOAT)menLeaderboardNumber(smEntry, strKey)) : CString();
  };
  Add(strTranslate("RORUMenu.Playtime=Playtime"), PairText(TimeOf("Playtime"), TimeOf("Playtimeest")));
}
