// The client's side of a server's change of world: the replicas of the old
// world are forgotten, the simulation loads the new world, and the server's
// state of it arrives once it has loaded. A failed change ends the game.

#include "Network/Interfaces/ClientInterface.h"
#include "Network/Messages/WorldChangeMessages.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"

BOOL CClientInterface::OnPreWorldChange(const CNMPreWorldChange &nmpwc) {
  const CString &strWorld = nmpwc.nmpwc_strWorld;
  // The name comes from the peer: only a content file this side has.
  if (!prjIsSafeContentPath(strWorld) || !filFileExists(strWorld.ConstData())) {
    netPostProjectMessage("Message.Network.WorldNA", nullptr);
    conLog("Client disconnected because he doesn't have the world file: %1\n", strWorld);
    Finish();
    return FALSE;
  }
  if (nmpwc.nmpwc_bPreviousLevelFinished) {
    IProjectInstance *ppi = appGetCurrentState();
    if (CODEGUARD_CHECK(ppi == nullptr)) return FALSE;
    ppi->SetWorldChangeData(nmpwc.nmpwc_aubCustomData);
  }
  // Nothing of the old world is mirrored any more: the server replicates the
  // new one from nothing.
  ci_mnModules.Clear();
  ci_rtReplicas.Clear();
  ci_rtReplicas.ClearModules();
  for (INDEX i = 0; i < ni_admDeferred.Count(); i++) delete ni_admDeferred[i].dm_pnm;
  ni_admDeferred.Clear();
  DeleteTemplates();
  ci_strWorld = strWorld;
  CSimulation *psim = prjGetRunningSimulation();
  if (psim != nullptr) psim->ChangeWorld(strWorld, nmpwc.nmpwc_bPreviousLevelFinished ? 1 : 0);
  conLog("Changing world to: %1.\n", strWorld);
  ni_iState = NIS_LOADING;
  return FALSE;
}

BOOL CClientInterface::OnPostWorldChange(const CNMPostWorldChange &nmpwc) {
  if (nmpwc.nmpwc_bSuccess) return TRUE;
  conError("Server failed changing to new world.\n");
  // The player goes back to the menus with the others' game gone.
  netPostProjectMessage("Message.Network.DisconnectedByServer", nullptr);
  CSimulation *psim = prjGetRunningSimulation();
  if (psim != nullptr) psim->Stop();
  Finish();
  return FALSE;
}
