#include "Game/ProjectStartup.h"

static BOOL prj_bFirstStart = FALSE;

void prjSetFirstStart(BOOL bFirstStart) { prj_bFirstStart = bFirstStart; }
BOOL prjIsFirstStart(void) { return prj_bFirstStart; }

// The project's modules are linked in and declare nothing yet.
void prjLoadProjectModules(void) {}
void prjUnloadProjectModules(void) {}
void prjPrepareApplicationObjects(void) {}
