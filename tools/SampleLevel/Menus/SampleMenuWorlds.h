#pragma once
// The menus' background worlds, built in code: small sunlit stages of
// blocks on a tiled floor, each seen through a fixed camera that its world
// information starts with, so that a menu simulation has a view to draw.

#include "Engine/Base/Types.h"
#include <filesystem>

// Writes "Menu/MenuLevel.wld" and "Menu/OrvantaLevel.wld" into the levels'
// folder (made as needed); FALSE, with a line on stderr, on failure.
bool smpWriteMenuWorlds(const std::filesystem::path &pathLevels);
