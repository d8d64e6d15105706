#include "Game/Project/Project.h"

static CProject *prj_pprjLoaded = nullptr;

CProject *prjGetProject(void) { return prj_pprjLoaded; }
void prjSetProject(CProject *pprj) { prj_pprjLoaded = pprj; }
