/*
 * Sets up a connection that feeds the demo and queues on its socket what a viewer needs first: the
 * connect response, the remap lists and the module names. The caller opens the connection before
 * queuing anything and finishes last, since finishing triggers the first send. Nothing is kept
 * here between calls; the state lives in the connection passed in.
 */
#include "Network/Demos/RecordingConnection.h"
#include "Network/Interfaces/ConnectionSettings.h"
#include "Network/Interfaces/ModuleNames.h"
#include "Network/Interfaces/NetworkConnection.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/SessionMessages.h"
#include "Network/Replication/RemapLists.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>

void demOpenRecordingConnection(CNetworkConnection &nc) {
  nc.Open(NET_RECORDING_CONNECTION, nullptr);
  nc.nc_bRecording = TRUE;
  nc.nc_ssSocket.SetRecording(TRUE);
  // Set directly, without waiting for a handshake, as the response queued later is written by this
  // side itself.
  nc.nc_iState = NCS_CONNECTED;
}

BOOL demQueueConnectResponse(CNetworkConnection &nc, INDEX iClient) {
  IProjectInstance *ppi = appGetCurrentState();
  if (CODEGUARD_CHECK(ppi == nullptr)) return FALSE;
  CNMConnectResponse *pnmcr = new CNMConnectResponse;
  if (pnmcr == nullptr) return FALSE;
  pnmcr->nmcr_bAccepted = TRUE;
  pnmcr->nmcr_iClient = iClient;
  pnmcr->nmcr_strDescription = DEM_CONNECTION_DESCRIPTION;
  CSimulation *psim = prjGetRunningSimulation();
  // A running simulation's own name wins; without a simulation, or with an unnamed one, the
  // project's world file name is used.
  const BOOL bNamed = psim != nullptr && !psim->sim_strName.IsEmpty();
  pnmcr->nmcr_strWorld = bNamed ? psim->sim_strName : prjGetWorldFileName();
  pnmcr->nmcr_strCustomData = ppi->GetConnectionData();
  nc.nc_ssSocket.Queue(pnmcr);
  return TRUE;
}

void demQueueWorldRemapList(CNetworkConnection &nc) {
  CServerRemapListIterator it;
  wldIterateEntities(it);
  // release() gives up the loop's ownership, so the queued message is not deleted along with its
  // unique_ptr.
  for (auto &pnmrl : netMakeRemapLists(it.rli_areEntries)) nc.nc_ssSocket.Queue(pnmrl.release());
}

void demQueueModuleIndex(CNetworkConnection &nc, const CModuleNames &mn) {
  for (INDEX iModule = 0; iModule < mn.Count(); iModule++) {
    CNMModuleIndex *pnmmi = new CNMModuleIndex;
    if (pnmmi == nullptr) continue;
    pnmmi->Set(iModule, mn.Get(iModule));
    nc.nc_ssSocket.Queue(pnmmi);
  }
}

void demFinishRecordingStart(CNetworkConnection &nc) {
  // Clamped before the cast: a negative setting such as -1 would otherwise turn into a huge
  // unsigned rate.
  nc.nc_ssSocket.SetMaxBPS((ULONG)std::max<INDEX>(0, net_iDemoRecordingBPS));
  nc.SendNow();
}
