#pragma once
// The information text of a saved game: three sections ("GameStats",
// "LevelStats", "SaveGameParams") of key records, read back by key with
// strGetKeyValue. Values are written as they are; a value holding ";" or
// "#" is read back only up to that character.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Game/Rules/ProjectParams.h"

class CGameStats;
class CLevelStats;
class IProjectInstance;

// The whole text for the running world of the instance; empty (and the
// code guard) without a game information. The game installs it as the
// saved games' information composer (svgSetInfoComposer).
CString FormatSavedGameInfo(IProjectInstance *ppi, BOOL bDummyThumbnail);
// The "GameStats" section: sums over the finished levels (and the current
// one when asked). Empty (and the code guard) without statistics.
CString FormatSavedGameGameStats(const CGameStats *pgs, EGameDifficulty gd, BOOL bIncludeCurrent);
// The "LevelStats" section of a record (null: the current one) under a
// level file (empty: the record's own). Empty (and the code guard) without
// statistics or a level file.
CString FormatSavedGameLevelStats(const CGameStats *pgs, EGameDifficulty gd, const CLevelStats *pls,
                                  const char *strLevelFN);
// Whether the game section tells of one level only: its total score,
// playing time, kills and secrets (each with its total) equal the level
// section's values of the same names. Values are read as the sections write
// them (grouped numbers, durations); one that does not read as a number
// counts as 0.
BOOL menSavedGameTotalsEqualLevel(const char *strGameStats, const char *strLevelStats);
// A section value as a number: a decimal, its digit groups optionally
// parted by thin spaces, or a duration "h:m:s" in seconds; 0 for anything
// else, also for a magnitude past 2^63 - 1.
SQUAD ReadSavedGameNumber(const char *strValue);
