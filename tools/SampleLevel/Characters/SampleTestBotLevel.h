#pragma once
// The automatic test bot's own level, built in code: a floor 40 m square
// under the sample's sun and sky, the start (a chapter giving the knife and the
// colt), a treasure and a Ra key floating ahead of it, an evil hunter
// (the sample's figure, without its behaviour) standing 10 m ahead and right, a switch ahead and right of the start and
// a route of four test bot markers: just ahead of the start, a marker
// ahead and left where the bot waits a second, one before the switch,
// which the bot uses, and the last 14 m ahead. Its script logs
// "Test bot level: the switch was used" on the switch's use and
// "Test bot level: the hunter died" when the hunter dies.

#include "tools/SampleLevel/Menus/SampleMenuWorlds.h"

// The project module's file as a level names it, with the game's entity
// classes registered in it while the level is made.
typedef CResourceFile *(*FSmpNewModuleFile)(void);

// Writes "Tests/TestBot.wld" into the levels' folder, its hunter of the
// walker's parameters' file; FALSE, with a line on stderr, on failure.
bool smpWriteTestBotLevel(const std::filesystem::path &pathLevels, CResourceFile *prfWalkerParams,
                          FSmpNewModuleFile pfnNewModule, FSmpFileBytes pfnBytes, FSmpWriteBytes pfnWrite);
