#pragma once
// The text of the assistant browser's statistics page: the level's and the
// game's statistics as the game's statistics writers give them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CMSOrvanta2;
class CPlayerProfile;

// The page for the browser: the running level's statistics (bForLevel) or
// the last finished level's. Empty without a running game (the code guard)
// or a level to tell of.
CString menBuildStatisticsPageText(CMSOrvanta2 *pms, CPlayerProfile *ppp, BOOL bForLevel);
