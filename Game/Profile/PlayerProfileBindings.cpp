#include "Game/Profile/PlayerProfile.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

static void BindPlayerDefaults(CInputBindings &ib) {
  inpAddDefaultPlayerBindings(ib);
  inpApplyGamepadLayoutsToBindings(ib, GAL_STANDARD, GBL_STANDARD_A);
}

void prjSetupNewProfileBindings(CPlayerProfile &pp) {
  delete pp.po_poOptions.po_pibBindings;
  CInputBindings *pib = new CInputBindings;
  pp.po_poOptions.po_pibBindings = pib;
  pib->RemoveInvalidBindings(inpGetPlayerCommands(), INP_PLAYER_BINDINGS_VERSION);
  BindPlayerDefaults(*pib);
}

// Profiles that the reader makes are charged to their type; made here they
// are too, so one deletion serves both.
static CDataType *ProfileType(void) { return mdFindDataTypeByName("CPlayerProfile"); }

CPlayerProfile *prjNewPlayerProfile(const char *strName) {
  CPlayerProfile *pp = memNewTypedObject<CPlayerProfile>(ProfileType());
  pp->pp_strName = strName;
  prjSetupNewProfileBindings(*pp);
  return pp;
}

void prjDestroyProfile(CPlayerProfile *ppp) { memDeleteTypedObject(ppp, ProfileType()); }

void prjCheckLoadedProfileBindings(CPlayerProfile &pp) {
  CInputBindings *pib = pp.po_poOptions.po_pibBindings;
  if (pib == nullptr) {
    prjSetupNewProfileBindings(pp);
    return;
  }
  // A damaged profile may hold a map without its lists (or one attached
  // already, which a file cannot give): the player gets the defaults.
  if (pib->ip_pibi == nullptr || pib->GetTable() != nullptr) {
    conWarning("Resetting damaged player input bindings to defaults.\n");
    prjSetupNewProfileBindings(pp);
    return;
  }
  const INDEX iLoadedVersion = pib->ip_iVersion;
  pib->RemoveInvalidBindings(inpGetPlayerCommands(), INP_PLAYER_BINDINGS_VERSION);
  if (iLoadedVersion > 5) return;
  conWarning("Resetting player input bindings to defaults due to the version mismatch '%1->%2'.\n", iLoadedVersion,
             INP_PLAYER_BINDINGS_VERSION);
  pib->RemoveDeviceBindings(-1);
  inpAddDefaultPlayerBindings(*pib);
  prj_iGamepadStickLayout = GAL_STANDARD;
  prj_iGamepadButtonLayout = GBL_STANDARD_A;
  inpApplyGamepadLayoutsToBindings(*pib, GAL_STANDARD, GBL_STANDARD_A);
}

void inpApplyGamepadLayouts(CPlayerProfile *ppp, INDEX iAxisLayout, INDEX iButtonLayout) {
  if (CODEGUARD_CHECK(ppp == nullptr || ppp->po_poOptions.po_pibBindings == nullptr)) return;
  // Without the pad's device (index 0 is the null device) the bindings stay
  // as they are.
  if (CODEGUARD_CHECK(inpFindDevice(INP_GAMEPAD_ROUTER) == 0)) return;
  inpApplyGamepadLayoutsToBindings(*ppp->po_poOptions.po_pibBindings, iAxisLayout, iButtonLayout);
}
