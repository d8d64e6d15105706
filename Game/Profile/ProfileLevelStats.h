#pragma once
// The profile's statistics of the levels: one record per world file, found
// or added by name; and the values a statistics screen shows of one record.

#include "Engine/Base/Types.h"

class CPlayerProfile;
class CGameTypeLevelStats;
class CStringMap;

// The index of the level's record (world file names compared with case);
// a missing one is appended, with the warning "Increasing player profile
// size for newly added '%1' world stats.\n" unless bQuiet.
INDEX GetProfileLevelStats(CPlayerProfile &pp, const char *strWorldFile, BOOL bQuiet);
// Appends, without a message, a record for every level of the sorted level
// list that is neither excluded nor custom and has none yet.
void AddMissingProfileLevelStats(CPlayerProfile &pp);
// The values of a record as keys and decimal texts: "Score", "Difficulty"
// (the display name of the difficulty), "Scoremultiplier", "Kills",
// "Killsmax", "Secrets", "Secretsmax", "Playtime", "Playtimeest" (the
// estimate truncated). Nothing for a record never played (difficulty 0).
void GetLevelStatsValues(const CGameTypeLevelStats &gtls, FLOAT fPlayTimeEstimate, CStringMap &smValues);
