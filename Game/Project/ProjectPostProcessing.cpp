/*
 * Finds the project module's file among the loaded resource files, takes the project resource from
 * it and makes that project current.
 */
#include "Game/Project/ProjectPostProcessing.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Game/Project/Project.h"
#include "Game/Project/Startup/ProjectStartup.h"

CResourceFile *prjGetMainResourceFile(void) {
  // The lock ends with this function, so it covers the search but not later use of the returned
  // file.
  CSyncLock sl(resGetStockLock());
  CString strRemapped;
  return resFindFileInStock(CString("Bin/") + PRJ_PROJECT_NAME + "_Project.module", strRemapped);
}

CProject *prjFindProjectResource(CResourceFile *prfMain) {
  if (prfMain == nullptr) return nullptr;
  return static_cast<CProject *>(CResourceFile::FindResourceByID(mdTypeOf<CProject>(), prfMain, 1));
}

void prjAttachPostProcessHandler(CResourceFile *prfMain) {
  CProject *pprj = prjFindProjectResource(prfMain);
  if (pprj == nullptr) return;
  // The handler comes first, so the project already has one when it becomes current.
  pprj->CreatePostProcessHandler();
  prjSetCurrentProject(pprj);
}
