#include "Game/Project/Project.h"
#include "ProcRender/PostProcessing/PostProcessHandler.h"

static CProject *prj_pprjLoaded = nullptr;

CProject *prjGetProject(void) { return prj_pprjLoaded; }
void prjSetProject(CProject *pprj) { prj_pprjLoaded = pprj; }

CProject::~CProject() { memDeleteObject(prj_ppphPostProcess); }

void CProject::SetPostProcessHandler(CPostProcessHandler *ppph) {
  if (ppph == prj_ppphPostProcess) return;
  memDeleteObject(prj_ppphPostProcess);
  prj_ppphPostProcess = ppph;
}
