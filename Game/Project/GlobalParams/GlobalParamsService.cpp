/*
 * Loads the parameters record at start, falls back to a new one built from defaults, and installs
 * it; the static pointer keeps the record alive because installing leaves ownership here.
 */
#include "Game/Project/GlobalParams/GlobalParamsService.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Declare/Declare.h"

// The installed record, held for the run.
static Ptr<CGlobalGameJorrParams> _pggpHeld;

Ptr<CGlobalGameJorrParams> resObtainGlobalGameParams(const char *strFile) {
  CExceptionContext ec;
  Ptr<CResource> pres = resObtainTrustedPtr_t(ec, mdTypeOf<CGlobalGameJorrParams>(), strFile, "");
  if (ec.HasException()) {
    conWarning("resObtainGlobalGameParams(): Cannot load \"%1\" (%2); the default global game parameters stand.\n",
               strFile, ec.GetText());
    return nullptr;
  }
  // The cast relies on the load having been asked for exactly this type.
  return Ptr<CGlobalGameJorrParams>(static_cast<CGlobalGameJorrParams *>(pres.Get()));
}

void gamStartGlobalParamsSvc(void) {
  _pggpHeld = resObtainGlobalGameParams(GGP_PARAMETERS_FILE);
  if (_pggpHeld.Get() == nullptr) _pggpHeld = new (mdTypeOf<CGlobalGameJorrParams>()) CGlobalGameJorrParams;
  prjSetGlobalGameJorrParams(_pggpHeld.Get());
}

void gamStopGlobalParamsSvc(void) {
  // Uninstall before letting go, as the next line may destroy the record.
  prjSetGlobalGameJorrParams(nullptr);
  _pggpHeld = nullptr;
}
