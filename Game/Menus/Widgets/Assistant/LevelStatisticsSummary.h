#pragma once
// One level's statistics as the assistant's statistics page reads them: a
// text of key and value records separated by ";" ("Level.Score;=1 234;"),
// read back by key with strGetKeyValue.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CGameStats;
class CLevelStats;
struct SLevelInfo;

// The summary of a level record of the game (null: the current level's).
// Without level information the record's level's own (from the level list)
// is used; without a file name the information's, else the record's. The
// keys, in order: ScoreMultiplier, Score (grouped), ScoreUF, PlayTime (a
// time), EnemiesKilled, EnemiesTotal, SecretsFound, SecretsTotal, Finished
// ("TRUE" or "FALSE"), TimeBonusPerSecond (10 times the information's
// factor held to 1..10, 1 for an unknown level; grouped), TimeBonus and
// TotalScore (grouped), Name (the display name, else the file's base name),
// FileName, EstimatedTime (a time), Timestamp (now), Difficulty (its
// translated name), Cheating, FiredBullet and Loaded, each after "Level.".
// No statistics, or no file name at all, trips the code guard: empty.
CString strLevelStatisticsSummary(const CGameStats *pgs, const CLevelStats *pls, const SLevelInfo *pli,
                                  const char *strLevelFN);
