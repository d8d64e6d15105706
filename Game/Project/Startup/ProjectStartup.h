#pragma once
// What the application's start-up asks of the project before the main loop.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// The project's name: names the ".ini" and the content folder.
#define PRJ_PROJECT_NAME "BrovikVimo"

// The ".ini" could not be loaded: this is the program's first start here
// (the start screen reads it). On until start-up tells otherwise.
void appSetFirstStart(BOOL bFirstStart);
BOOL prjFirstRunFlag(void);
// Registers the application's identity with the project's name, which loads
// the project module "Bin/<name>_Project.module" (and through it the project's
// archives and modules), and runs the pending resource tasks every frame;
// and removes both again at the end.
void prjLoadProjectModules(void);
void prjUnloadProjectModules(void);
// Prepares the project's application objects before "Group.Game" is raised.
void prjPrepareApplicationObjects(void);
