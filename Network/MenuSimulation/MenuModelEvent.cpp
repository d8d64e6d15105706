// The player-model screens' word to the menu world's script.
#include "Network/MenuSimulation/MenuInstance.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Instance/ProjectInstance.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include "ScriptLua/Interface/ScriptInterface.h"

// Finds the running project's menu simulation and converts the arguments: offsets 1, -2, 3 become
// the vector (1.0, -2.0, 3.0). Returns FALSE without a project or a menu simulation.
BOOL menSendModelEvent(CModelConfiguration *pmc, const CString &strAnimation, FLOAT fSize, FLOAT fGameSize,
                       FLOAT fRotation, INDEX iOffsetX, INDEX iOffsetY, INDEX iOffsetZ) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CMenuSimulation *pms = ppi != nullptr ? ppi->pi_miMenus.mi_pmsMenuSim.get() : nullptr;
  if (CODEGUARD_CHECK(pms == nullptr)) return FALSE;
  return menSendModelEventTo(pms, pmc, IDENT(strAnimation.ConstData()), fSize, fGameSize, fRotation,
                             Vector3f((FLOAT)iOffsetX, (FLOAT)iOffsetY, (FLOAT)iOffsetZ));
}

// TRUE means the event was handed to the script interface, not that a script acted on it. A
// simulation object without a world simulation yet gives FALSE before anything is switched.
BOOL menSendModelEventTo(CMenuSimulation *pms, CModelConfiguration *pmc, const IDENT &idAnimation, FLOAT fSize,
                         FLOAT fGameSize, FLOAT fRotation, const Vector3f &vOffset) {
  if (CODEGUARD_CHECK(pms == nullptr)) return FALSE;
  CSimulation *psim = pms->ms_psimWorldSim;
  if (psim == nullptr) return FALSE;

  CSimulation *psimBefore = simGetCurrentSimulation();
  CNetworkInterface *pniBefore = netGetNetworkInterface();
  // The event is made and signalled with the menu's simulation current and no network interface.
  simSetCurrentSimulation(psim);
  netSetNetworkInterface(nullptr);

  static const IDENT idEvent("SetOrvantaModel");
  CWorld *pwo = psim->GetWorld();
  CScriptInterface *psiWorld =
    pwo != nullptr && pwo->wo_psdScripting != nullptr ? pwo->wo_psdScripting->sd_psiScriptInterface : nullptr;
  BOOL bSignalled = FALSE;
  // Asking first avoids creating an event that no script waits for.
  if (conGetCurrentConsole() != nullptr && psiWorld != nullptr && psiWorld->IsEventNeeded(nullptr, idEvent)) {
    CSetOrvantaModelScriptEvent2 *pse = scrNewScriptEvent<CSetOrvantaModelScriptEvent2>();
    if (pse != nullptr) {
      pse->se_pmcOrvantaModel = pmc;
      pse->se_idModelAnimation = idAnimation;
      pse->se_fModelSize = fSize;
      pse->se_fGameSize = fGameSize;
      pse->se_fRotation = fRotation;
      pse->se_vOffset = vOffset;
      // The script owns the event from here.
      psiWorld->SignalEvent(nullptr, pse);
      bSignalled = TRUE;
    }
  }

  // Put back by hand, so the code between the switch and here must not return early; otherwise the
  // menu's simulation would stay current and the game would lose its network interface.
  netSetNetworkInterface(pniBefore);
  simSetCurrentSimulation(psimBefore);
  return bSignalled;
}
