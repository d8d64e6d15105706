#pragma once
// The text of the assistant browser's statistics page: the level's section
// (the level being played, or the last finished one) and the game so far,
// laid out from the key records of the game and level statistics writers,
// with the player's best scores from the profile.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CMSOrvanta2;
class CPlayerProfile;

// The page for the browser. The statistics are the world's game's. With
// bForLevel the level section is the running level's (under the running
// world's file name), else the last finished level's; without one the page
// is empty. The game section is left out when its totals are the level's.
// Without a running project instance or statistics the code guard trips:
// empty. Every label is translated and upper-cased.
CString menBuildStatisticsPageText(::CMSOrvanta2 *pms, CPlayerProfile *ppp, BOOL bForLevel);
// Whether the game text's totals ("Game." keys) are those of the level text
// ("Level." keys of the same names): the game so far is this level.
BOOL menSavedGameTotalsEqualLevel(const char *strGameText, const char *strLevelText);
