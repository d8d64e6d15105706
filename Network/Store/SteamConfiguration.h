#pragma once
// "SteamConfig.txt": the achievements and leaderboards that the store
// environment registers, embedded in the program under the game
// environment's configuration folder.
//
// Line rules (keywords matched at a line's start, case ignored, longer
// keywords first; "#" comments and other lines are ignored):
//   ACHIEVEMENT="Name"
//   LEADERBOARDDETAILS ... "Name"=number lines ... !LEADERBOARDDETAILS
//   DETAILMAPPING="Detail" ... "Text"=number lines ... !DETAILMAPPING
//   LEADERBOARD="Name"

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CSteamStatsAndAchievements;
class CSteamLeaderboards;

#define STEAM_CONFIG_FILE "SteamConfig.txt"
// The embedded file's path (the folder start-up hands to LoadConfiguration).
#define STEAM_CONFIG_PATH "GenSrc/Embedded/BrovikVimo/GameEnvCfg/SteamConfig.txt"

// The embedded text (registered with the embedded files at start).
extern const char *const steam_strConfigText;

// Registers what the text names; either target may be null. A line inside a
// block that is not a name and a number is skipped with a warning naming
// the file (strSource) and the line.
void steamParseConfiguration(const CString &strText, const char *strSource, CSteamStatsAndAchievements *pssa,
                             CSteamLeaderboards *psl);
