#pragma once
// Entry points of the game modules "BrovikVimo_Project" (the project) and
// "Game" (the game's entity classes), as the static module registry knows
// them.

class CExceptionContext;
class CResourceFile;

// Loads the project's content groups and code modules, declares the game
// module, creates the project resource and the module beacon and registers the
// project's entity classes, collision types and shader types.
void BrovikVimo_Project_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
void BrovikVimo_Project_Cleanup(void);
// Puts the project resource into the module's file (ID 1,
// "BrovikVimo_Project"), first, so that it is the file's default resource.
void prjAddProjectResource(CResourceFile *prfModule);
// Declares the module "Game", adds its beacon and registers the game's entity
// classes.
void Game_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
