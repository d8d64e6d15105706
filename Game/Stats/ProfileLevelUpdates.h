#pragma once
// What the end of a level changes in the player profile: the levels
// unlocked, the last level reached, the best result per level and game
// type, and the leaderboards those results are written to. Custom levels
// (of the episode "Custom", or not in the level list) store nothing.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CPlayerProfile;
class CLevelStats;
class CGameTypeLevelStats;

BOOL IsCustomLevel(const char *strLevel);

// Gives every listed level a record, then marks the level unlocked.
void ProfileUnlockLevel(CPlayerProfile *ppp, const char *strLevel);
// pp_iLastLevel becomes the index of the level's record.
void ProfileSetLastLevel(CPlayerProfile *ppp, const char *strLevel);
// Keeps the level's result when its total score beats the stored one,
// marks the profile's difficulty as played on the level, and writes the
// level's board and the total board of the game type.
void ProfileStoreLevelStats(CPlayerProfile *ppp, const char *strLevel, const CLevelStats *pls, BOOL bCooperative);
// The sum of the profile's played, not custom levels of a game type (the
// largest difficulty and multiplier met); with pslParTime, the sum of
// their estimated times in seconds is added to it.
CGameTypeLevelStats CGameStatsTotals(CPlayerProfile *ppp, BOOL bCooperative, SLONG *pslParTime);
