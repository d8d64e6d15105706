#pragma once
// Entry points of the game modules "BrovikVimo_Project" (the project) and
// "Game" (the game's entity classes), as the static module registry knows
// them.

#include "Engine/Base/Types.h"

class CExceptionContext;
class CResourceFile;
class CCollisionCategory;

// The project module's beacon, apart from the engine modules' own ID.
#define PRJ_BEACON_ID 9999999

// Mounts the project's archives, reads a replace history kept on disk (not
// one packed in an archive), prepares the shaders while a device runs, maps
// the game module's old and own file names to "Bin/ActiveMod.module", loads
// the engine modules the game needs (a failure is fatal), declares the game
// module, and fills the module's file: the project (ID 1), the beacon, the
// game's entity classes and shaders; then declares the collision
// categories and makes "bullet_no_solids".
void BrovikVimo_Project_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
// Lets go of the modules the start-up loaded and of "bullet_no_solids".
void BrovikVimo_Project_Cleanup(void);
// The engine modules the start-up loads, in the order it loads them.
const char *const *prjGetProjectModules(INDEX &ctModules);
// The module's file the start-up filled; null before it.
CResourceFile *prjGetProjectResourceFile(void);
// The category of the hit tests of bullets, the chainsaw and the knife;
// null outside the project's start-up and clean-up.
const CCollisionCategory *prjGetBulletNoSolids(void);
// Puts the project resource into the module's file (ID 1,
// "BrovikVimo_Project"), first, so that it is the file's default resource.
void prjAddProjectResource(CResourceFile *prfModule);
// Declares the module "Game", adds its beacon and registers the game's entity
// classes.
void Game_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
