#include "Game/Project/ProjectPostProcessing.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Game/Project/Project.h"
#include "Game/Project/ProjectStartup.h"
#include "ProcRender/PostProcessing/PostProcessHandler.h"

CResourceFile *prjGetMainResourceFile(void) {
  CSyncLock sl(resGetStockLock());
  CString strRemapped;
  return resFindFileInStock(CString("Bin/") + PRJ_PROJECT_NAME + "_Project.module", strRemapped);
}

CProject *prjFindProjectResource(CResourceFile *prfMain) {
  if (prfMain == nullptr) return nullptr;
  CResource *pres = CResourceFile::FindResourceByID(mdTypeOf<CResource>(), prfMain, 1);
  // The project resource is a resource that is also a project.
  return dynamic_cast<CProject *>(pres);
}

void prjAttachPostProcessHandler(CResourceFile *prfMain) {
  CProject *pprj = prjFindProjectResource(prfMain);
  if (pprj == nullptr) return;
  pprj->SetPostProcessHandler(new CPostProcessHandler);
  prjSetProject(pprj);
}
