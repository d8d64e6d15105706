// The server's side of a change of world: its connections are purged of
// what the old world made, the clients hear which world comes, and once the
// new world runs they hear the outcome and start replicating it from
// nothing.

#include "Network/Interfaces/ServerInterface.h"
#include "Network/Messages/SessionMessages.h"
#include "Network/Messages/WorldChangeMessages.h"
#include "Network/Replication/RemapLists.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Engine/Base/Log/CodeGuard.h"

void CServerInterface::SendWorldState(INDEX iClient) {
  if (CODEGUARD_CHECK(iClient < 0 || iClient >= NET_CONNECTIONS)) return;
  CNetworkConnection &nc = si_ancConnections[iClient];
  // The static entities both sides load from the world file, by their
  // identifiers and this side's handles.
  CServerRemapListIterator it;
  wldIterateEntities(it);
  for (auto &pnmrl : netMakeRemapLists(it.rli_areEntries)) nc.nc_ssSocket.Queue(pnmrl.release());
  for (INDEX iModule = 0; iModule < si_mnModules.Count(); iModule++) {
    CNMModuleIndex *pnmmi = new CNMModuleIndex;
    if (pnmmi == nullptr) continue;
    pnmmi->Set(iModule, si_mnModules.Get(iModule));
    nc.nc_ssSocket.Queue(pnmmi);
  }
  nc.nc_erReplication.CollectEntities();
  // The parameters go out again with the next packet.
  nc.nc_spLastSent.sp_iMaxBPS = -1;
}

void CServerInterface::OnWorldChangeBegin(void) {
  si_bWorldChange = TRUE;
  for (CNetworkConnection &nc : si_ancConnections) {
    if (nc.nc_iState < NCS_CONNECTED) continue;
    // What the old world made is worth nothing in the new one; connection
    // messages and reliable calls go on, in their reliable sequence.
    nc.nc_ssSocket.PurgeForWorldChange();
    nc.nc_erReplication.Clear();
  }
  DeleteTemplates();
}

void CServerInterface::ForgetEntities(void) {
  si_bReplicationPaused = TRUE;
  CNetworkInterface::ForgetEntities();
}

void CServerInterface::OnPreWorldChange(const CString &strWorld, BOOL bPreviousLevelFinished) {
  // The clients must hear of the world that comes.
  si_bReplicationPaused = FALSE;
  std::vector<UBYTE> aubCustomData;
  if (bPreviousLevelFinished) {
    IProjectInstance *ppi = appGetCurrentState();
    if (CODEGUARD_CHECK(ppi == nullptr)) return;
    ppi->GetWorldChangeData(aubCustomData);
  }
  DeleteTemplates();
  CNMPreWorldChange nmpwc;
  nmpwc.Set(strWorld, bPreviousLevelFinished, aubCustomData);
  // The announcement itself must pass the change's filter.
  si_bWorldChange = FALSE;
  Broadcast(nmpwc);
  si_bWorldChange = TRUE;
}

void CServerInterface::OnPostWorldChange(BOOL bSuccess) {
  // The old world is cleared after the change was announced: the outcome
  // and the new world's state must still go out.
  si_bReplicationPaused = FALSE;
  si_bWorldChange = FALSE;
  CNMPostWorldChange nmpwc;
  nmpwc.SetSuccess(bSuccess);
  Broadcast(nmpwc);
  // Clients of a failed change stop: there is no world to follow.
  if (!bSuccess) return;
  // A connection that is leaving has nothing more to follow.
  for (INDEX i = 0; i < NET_CONNECTIONS; i++) {
    if (si_ancConnections[i].Replicates()) SendWorldState(i);
  }
}
