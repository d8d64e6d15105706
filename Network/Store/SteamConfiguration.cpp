/*
 * Carries the store configuration as text inside the program and turns such text into
 * registrations of achievements, leaderboards and detail numbers. A static initializer files the
 * text under its embedded path, while the parser works on whatever text its caller hands it. It
 * goes through that text once, line by line, and remembers just the open block and the detail
 * being mapped, so the order of lines matters. The small string helpers return new strings and
 * share no state.
 */
#include "Network/Store/SteamConfiguration.h"
#include "Network/Store/SteamLeaderboards.h"
#include "Network/Store/SteamStatsAndAchievements.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

// A raw string, so quotes and line ends reach the parser as they stand here. Each block needs its
// closing "!" line: without it the LEADERBOARD lines that follow would be read as pairs and
// skipped with warnings.
const char *const steam_strConfigText = R"cfg(# list of achievements
ACHIEVEMENT="BrovikBeginner"
ACHIEVEMENT="GameMaster"
ACHIEVEMENT="BrovikJorr"
ACHIEVEMENT="BrovikRun"
ACHIEVEMENT="CannonExpert"
ACHIEVEMENT="PerfectKill"
ACHIEVEMENT="LookItsASecret"
ACHIEVEMENT="CitadelKing"
ACHIEVEMENT="IAmInvincible"
ACHIEVEMENT="CoopBeginner"
ACHIEVEMENT="CoopHippie"
ACHIEVEMENT="BrovikCoop"

#description for leaderboard details (used by every leaderboard)
LEADERBOARDDETAILS
"Difficulty"=0
"Kills"=1
"Killsmax"=2
"Secrets"=3
"Secretsmax"=4
"Playtime"=5
"Playtimeest"=6
"Scoremultiplier"=7
!LEADERBOARDDETAILS

#mapping from string to integer for "Difficulty" detail
DETAILMAPPING="Difficulty"
"Casual"=0
"Easy"=1
"Normal"=2
"Hard"=3
"Brovik"=4
"Frantic"=5
!DETAILMAPPING

# list of leaderboards
LEADERBOARD="SpAll"
LEADERBOARD="Sp_0_01_Ruvuzivede"
LEADERBOARD="Sp_0_02_Drygorge"
LEADERBOARD="Sp_0_03_Vaultofashes"
LEADERBOARD="Sp_0_04_Hollowofcrowns"
LEADERBOARD="Sp_0_05_Paleridges"
LEADERBOARD="Sp_0_06_Springs"
LEADERBOARD="Sp_0_07_Drifts"
LEADERBOARD="Sp_0_08_Outskirts"
LEADERBOARD="Sp_0_09_Culverts"
LEADERBOARD="Sp_0_10_Citadel"
LEADERBOARD="Sp_0_11_Avenueofidols"
LEADERBOARD="Sp_0_12_Zoziru"
LEADERBOARD="Sp_0_13_Vesharo"
LEADERBOARD="Sp_0_14_Stillcourts"
LEADERBOARD="Sp_0_15_Thehighspire"
LEADERBOARD="SpZoziruDemo"
LEADERBOARD="CoopAll"
LEADERBOARD="Coop_0_01_Ruvuzivede"
LEADERBOARD="Coop_0_02_Drygorge"
LEADERBOARD="Coop_0_03_Vaultofashes"
LEADERBOARD="Coop_0_04_Hollowofcrowns"
LEADERBOARD="Coop_0_05_Paleridges"
LEADERBOARD="Coop_0_06_Springs"
LEADERBOARD="Coop_0_07_Drifts"
LEADERBOARD="Coop_0_08_Outskirts"
LEADERBOARD="Coop_0_09_Culverts"
LEADERBOARD="Coop_0_10_Citadel"
LEADERBOARD="Coop_0_11_Avenueofidols"
LEADERBOARD="Coop_0_12_Zoziru"
LEADERBOARD="Coop_0_13_Vesharo"
LEADERBOARD="Coop_0_14_Stillcourts"
LEADERBOARD="Coop_0_15_Thehighspire"
LEADERBOARD="CoopZoziruDemo"
)cfg";

namespace {

// Part of the program's embedded files from its start, like every other.
const BOOL stats_bConfigRegistered = (filRegisterEmbeddedFile(STEAM_CONFIG_PATH, steam_strConfigText), TRUE);

std::string StatsConfigTrim(const std::string &str) {
  const size_t iFirst = str.find_first_not_of(" \t\r");
  // A blank string ends here, since substr throws when it is asked to start at npos.
  if (iFirst == std::string::npos) return std::string();
  const size_t iLast = str.find_last_not_of(" \t\r");
  return str.substr(iFirst, iLast - iFirst + 1);
}

// A quoted text loses its quotes; an unquoted one is taken as it stands.
std::string StatsConfigUnquote(const std::string &str) {
  const std::string strTrimmed = StatsConfigTrim(str);
  // The size test keeps a lone quote from counting as both the opening and the closing one. Blanks
  // inside the quotes survive, because trimming came first.
  if (strTrimmed.size() >= 2 && strTrimmed.front() == '"' && strTrimmed.back() == '"') {
    return strTrimmed.substr(1, strTrimmed.size() - 2);
  }
  return strTrimmed;
}

// The text after a keyword line's first "=".
std::string StatsConfigValueOf(const std::string &strLine) {
  const size_t iEquals = strLine.find('=');
  return iEquals == std::string::npos ? std::string() : StatsConfigUnquote(strLine.substr(iEquals + 1));
}

// A block line "Name"=number.
BOOL StatsConfigParsePair(const std::string &strLine, std::string &strName, SLONG &slNumber) {
  // The last "=" splits the line, so a name may hold one itself: "a=b"=3 gives the name a=b and
  // the number 3.
  const size_t iEquals = strLine.rfind('=');
  if (iEquals == std::string::npos) return FALSE;
  strName = StatsConfigUnquote(strLine.substr(0, iEquals));
  const std::string strNumber = StatsConfigTrim(strLine.substr(iEquals + 1));
  if (strName.empty() || strNumber.empty()) return FALSE;
  // strtol reports overflow through errno but never clears it, so an older error would reject a
  // good number.
  errno = 0;
  char *pchEnd = nullptr;
  const long l = strtol(strNumber.c_str(), &pchEnd, 10);
  // The end pointer rejects trailing text such as 12x, and the range test matters where long is
  // wider than int. On failure slNumber is untouched, though strName may already be overwritten.
  if (errno != 0 || *pchEnd != 0 || l < INT_MIN || l > INT_MAX) return FALSE;
  slNumber = (SLONG)l;
  return TRUE;
}

// Blocks don't nest: one value tells which is open.
enum StatsConfigBlock { STATS_CB_NONE, STATS_CB_DETAILS, STATS_CB_MAPPING };

}  // namespace

void steamParseConfiguration(const CString &strText, const char *strSource, CSteamStatsAndAchievements *pssa,
                             CSteamLeaderboards *psl) {
  (void)stats_bConfigRegistered;
  const std::string strAll = strNonNull(strText);
  StatsConfigBlock cb = STATS_CB_NONE;
  std::string strMappedDetail;
  INDEX iLine = 0;
  size_t iStart = 0;
  while (iStart < strAll.size()) {
    size_t iEnd = strAll.find('\n', iStart);
    if (iEnd == std::string::npos) iEnd = strAll.size();
    const std::string strLine = StatsConfigTrim(strAll.substr(iStart, iEnd - iStart));
    iStart = iEnd + 1;
    // Counted before blank lines and comments are skipped, so warnings give the line's true
    // position, starting at 1.
    iLine++;
    if (strLine.empty() || strLine[0] == '#') continue;
    const char *strRaw = strLine.c_str();

    if (cb != STATS_CB_NONE) {
      const char *strClose = cb == STATS_CB_DETAILS ? "!LEADERBOARDDETAILS" : "!DETAILMAPPING";
      if (strHasPrefixNoCase(strRaw, strClose)) {
        cb = STATS_CB_NONE;
        continue;
      }
      std::string strName;
      SLONG slNumber = 0;
      if (!StatsConfigParsePair(strLine, strName, slNumber)) {
        conWarning("Skipping line %1 of \"%2\": not a name and a number\n", iLine, CString(strNonNull(strSource)));
        continue;
      }
      // Tested after parsing, so malformed lines are reported even without a leaderboard target.
      if (psl == nullptr) continue;
      if (cb == STATS_CB_DETAILS) {
        psl->RegisterDetail(strName.c_str(), slNumber);
      } else {
        psl->RegisterDetailMapping(strMappedDetail.c_str(), strName.c_str(), slNumber);
      }
      continue;
    }

    if (strHasPrefixNoCase(strRaw, "ACHIEVEMENT")) {
      if (pssa != nullptr) pssa->RegisterAchievement(StatsConfigValueOf(strLine).c_str());
    } else if (strHasPrefixNoCase(strRaw, "LEADERBOARDDETAILS")) {
      cb = STATS_CB_DETAILS;
    } else if (strHasPrefixNoCase(strRaw, "DETAILMAPPING")) {
      cb = STATS_CB_MAPPING;
      // Kept for the lines that follow: after DETAILMAPPING="Difficulty", the line "Hard"=3
      // registers Difficulty, Hard and 3.
      strMappedDetail = StatsConfigValueOf(strLine);
    } else if (strHasPrefixNoCase(strRaw, "LEADERBOARD")) {
      if (psl != nullptr) psl->RegisterLeaderboard(StatsConfigValueOf(strLine).c_str());
    }
  }
}
