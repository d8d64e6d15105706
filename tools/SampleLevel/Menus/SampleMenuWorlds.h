#pragma once
// The menus' background worlds, built in code: small sunlit stages of
// blocks on a tiled floor, each seen through a fixed camera that its world
// information starts with, so that a menu simulation has a view to draw.
// The assistant's world has a script that shows the assistant browser's
// models ("SetOrvantaModel") in place of the gold block on its plinth.

#include "Engine/Base/Types.h"
#include <filesystem>
#include <string>

class CExceptionContext;
class CResourceFile;

// The writer's own ways to a file's bytes and to a file on disk.
typedef std::string (*FSmpFileBytes)(CExceptionContext &ec, CResourceFile *prf);
typedef bool (*FSmpWriteBytes)(const char *strPath, const std::string &strBytes);

// Writes "Menu/MenuLevel.wld" and "Menu/OrvantaLevel.wld" into the levels'
// folder; FALSE, with a line on stderr, on failure.
bool smpWriteMenuWorlds(const std::filesystem::path &pathLevels, FSmpFileBytes pfnBytes, FSmpWriteBytes pfnWrite);
