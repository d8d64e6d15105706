// Where the client hands the server's entity messages to replication: the
// remap list, entity creations, deletions and updates, and the remote calls.
// Entity replication (Network/Replication/) answers them; the messages kept
// until their entity exists are retried every frame.

#include "Network/Interfaces/ClientInterface.h"
#include "Network/Messages/NetworkMessage.h"
#include "Engine/Base/Log/Log.h"

BOOL CClientInterface::OnEntityMessage(CNetworkMessage *pnm) {
  // Received calls run through the call dispatcher; until entity
  // replication and the dispatcher take them they are noted and dropped.
  conDebug("Client dropped an entity message of type %1.\n", (INDEX)pnm->nm_ulType);
  return TRUE;
}

void CClientInterface::RetryDeferredMessages(void) {
  for (INDEX i = 0; i < ni_admDeferred.Count();) {
    SDeferredMessage &dm = ni_admDeferred[i];
    if (dm.dm_henEntity.Get() == nullptr) {
      i++;
      continue;
    }
    CNetworkMessage *pnm = dm.dm_pnm;
    ni_admDeferred[i] = ni_admDeferred[ni_admDeferred.Count() - 1];
    ni_admDeferred.Pop();
    pnm->nm_iRetained = 2;
    if (HandleMessage(pnm) && pnm->nm_iRetained != 1) delete pnm;
  }
}
