#pragma once
// The profile's results on the platform's leaderboards: one board per level
// and game type ("Sp" or "Coop" and the level's base name) and one total
// board per game type ("SpAll", "CoopAll"). A write is requested through
// the game environment and confirmed later by the retry.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CPlayerProfile;
class CGameTypeLevelStats;

// "Sp" or "Coop", "_" when the base name begins with a digit, the base
// name: "Sp_0_12_Zoziru" for a single-player "0_12_Zoziru.wld".
CString GetLevelLeaderboardName(const char *strLevel, BOOL bCooperative);
// Requests writing the result to the level's board; its written flag is
// cleared until the platform confirms it.
void WriteLevelLeaderboard(const char *strLevel, CGameTypeLevelStats &gtls, BOOL bCooperative);
// Requests writing the totals of the game type to its total board.
void WriteTotalLeaderboard(CPlayerProfile *ppp, BOOL bCooperative);
// Run periodically by the profile jobs: takes the state of every pending
// write of the current profile and writes again what was never written.
// Nothing unless the environment allows writes.
void ProfileRetryLeaderboardWrites(void);
