#include "Game/Project/Databases/GlobalParamsService.h"
#include "Game/Project/Databases/DatabaseFiles.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Reflection/Declare/Declare.h"

// The installed record: the one reference the service holds.
static Ptr<CGlobalGameJorrParams> _pggpHeld;

void gamStartGlobalParamsSvc(void) {
  Ptr<CResource> pres = prjObtainDatabase("VEDO" GGP_PARAMETERS_FILE, TRUE, mdTypeOf<CGlobalGameJorrParams>());
  Ptr<CGlobalGameJorrParams> pggp(dynamic_cast<CGlobalGameJorrParams *>(pres.Get()));
  // Installed before the previous record is let go: nobody reads a freed one.
  prjSetGlobalGameJorrParams(pggp.Get());
  _pggpHeld = pggp;
}

void gamStopGlobalParamsSvc(void) {
  prjSetGlobalGameJorrParams(nullptr);
  _pggpHeld = nullptr;
}
