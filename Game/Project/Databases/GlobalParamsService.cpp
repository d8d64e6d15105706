#include "Game/Project/Databases/GlobalParamsService.h"
#include "Game/Project/Databases/DatabaseFiles.h"
#include "Game/Menus/MenuServices.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Reflection/Declare/Declare.h"

// The installed record: the one reference the service holds.
static Ptr<CGlobalGameJorrParams> _pggpHeld;

Ptr<CGlobalGameJorrParams> resObtainGlobalGameParams(const char *strFile, BOOL bRemap) {
  const CString strName = bRemap ? prjRemapDatabasesPath(strFile) : CString(strFile);
  Ptr<CResource> pres = prjObtainDatabaseFile(strName, mdTypeOf<CGlobalGameJorrParams>());
  return Ptr<CGlobalGameJorrParams>(dynamic_cast<CGlobalGameJorrParams *>(pres.Get()));
}

void gamStartGlobalParamsSvc(void) {
  Ptr<CGlobalGameJorrParams> pggp = resObtainGlobalGameParams(GGP_PARAMETERS_FILE, TRUE);
  // Installed before the previous record is let go: nobody reads a freed one.
  prjSetGlobalGameJorrParams(pggp.Get());
  _pggpHeld = pggp;
}

void gamStopGlobalParamsSvc(void) {
  prjSetGlobalGameJorrParams(nullptr);
  _pggpHeld = nullptr;
}
