#pragma once
// The episodes and levels the episode and level screens list: which levels
// a player may start, the levels of one episode, and the copy of the
// project's episode list.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/GameData/LevelList.h"

class CPlayerProfile;
class CWidget;

// The episode of the custom levels.
#define MEN_CUSTOM_EPISODE "Custom"
// The info file of the demo episode, whose link has its own tooltip.
#define MEN_DEMO_EPISODE_INFO "Content/BrovikVimo/Levels/Z0_DemoZoziru.nfo"

// Copies the project's episode list (under the level-list lock, after a
// wait for the list of at most GDM_LEVEL_LIST_WAIT_MS) into the list given,
// replacing what it held; empty when the list is not there.
void menGetEpisodeList(CStaticStackArray<SEpisodeInfo> &aei);
// Whether the player may start the level: cheats on, the profile reached
// it, or it is not locked. Without a profile only cheats or an unlocked
// level.
BOOL menIsLevelAvailable(const CPlayerProfile *ppp, const SLevelInfo &li);
// The levels of the list, in its order, whose episode is the name (ASCII
// case ignored) and that the player may start; with bCustomOnly, the
// custom levels of every episode instead.
void menCollectEpisodeLevels(const CStaticStackArray<SLevelInfo> &ali, const CPlayerProfile *ppp,
                             const char *strEpisode, BOOL bCustomOnly, CStaticStackArray<SLevelInfo> &aliOut);
// The levels of the sorted level list in the episode that the current
// player may start; 0 and the code guard without a profile.
INDEX menCountAvailableLevels(const char *strEpisode);

// The level field of the session filter, clicked (pwidLabel: a label):
// marks the filter changed; a label showing "Any" opens the episode choice
// and gives 11, the result the filter screen hears when it is uncovered;
// else the label goes back to "Any", the filter's level and gam_strLevel
// are cleared and the result is 0. Another widget class trips the code
// guard and gives -1.
INDEX menSessionFilterLevel_OnClick(CWidget *pwidLabel, BOOL &bFilterChanged);
