#pragma once
// The texts of the leaderboard screens, made from what the platform
// delivers: a leaderboard's display name from its platform name, and the
// cells and detail rows of an entry (a key-value record whose values may be
// anything: numbers that do not read count as 0, a missing key gives an
// empty cell).
//
//   menLeaderboardDisplayName("SpAll");   // "Single Player - Entire Game"
//   SLeaderboardCells lc = menLeaderboardCells(*psmEntry);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// The display text of a platform leaderboard name: "Sp" or "Coop" at its
// start gives the single-player or cooperative caption, the rest (trimmed,
// a leading "_" dropped) follows after " - ": "All" as the entire game,
// else the display name of the level whose world file's base name equals
// it (case ignored); an unknown level adds nothing.
CString menLeaderboardDisplayName(const char *strName);

// Whether the entry's integrity key is present with a non-empty value other
// than the expected one.
BOOL menIsLeaderboardEntryTampered(const CStringMap &smEntry);

// The four texts of an entry's row.
struct SLeaderboardCells {
  CString lc_strRank;
  CString lc_strPlayer;
  CString lc_strScore;
  CString lc_strDifficulty;
};
// "%1." with the grouped rank, the player, the grouped score and the
// difficulty ("%1 (x%2)": the name of "Difficulty" plus one, and
// "Scoremultiplier"); a tampered entry's difficulty cell is "%1: %2" with
// the tamper mark and that text. Missing keys give empty cells.
SLeaderboardCells menLeaderboardCells(const CStringMap &smEntry);

// One row of an entry's details: a caption (translated) and its value.
struct SLeaderboardDetail {
  CString ld_strCaption;
  CString ld_strValue;
};
// The seven rows of the details: rank, player, grouped score, difficulty,
// kills, secrets and play time (each "%1 / %2").
void menLeaderboardDetails(const CStringMap &smEntry, CStaticStackArray<SLeaderboardDetail> &ald);

// An entry's value as a number: "Score" reads as a 64-bit integer, the
// others as INDEX; a value that does not read (or overflows) is 0.
SQUAD menLeaderboardNumber(const CStringMap &smEntry, const char *strKey);
