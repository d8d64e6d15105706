// The creation message of an entity, the one way every link tells a peer
// of an entity it must make: a server's connections as they replicate, and
// a client's demo recording for the replicas it has.

#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Replication/EntityReplication.h"
#include "Network/Replication/HandleMapping.h"
#include "Network/Replication/ReplicatedMembers.h"
#include "Network/Replication/UpdateReader.h"
#include "Network/Replication/UpdateWriter.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/NetworkState.h"
#include "Engine/World/Entities/Entity.h"

BOOL CNetworkInterface::SendCreateEntity(IReplicationLink &rl, const Handle<CEntity> &hen, CEntity *penBaseline,
                                         std::vector<SLONG> &aslChanges) {
  CEntity *pen = hen.Get();
  if (pen == nullptr || penBaseline == nullptr) return FALSE;
  // A class whose resource the peer cannot look up cannot be made there.
  INDEX iModule = -1;
  INDEX iClass = -1;
  if (!rl.GetClassIndexes(pen, iModule, iClass) || iModule < 0 || iClass < 0) return FALSE;
  // A client speaks of its replicas by the server's handles.
  ULONG ulHandle = hen.GetValue();
  if (netGetHandleMapping() != nullptr && netIsClient()) ulHandle = netMapHandle(ulHandle);
  if (ulHandle == 0) return FALSE;

  pen->PrepareNetSync();
  pen->AdjustBaseline(penBaseline, (ULONG)rl.GetClientIndex());
  CNetworkUpdateLayout *pnul = netGetReplicatedMembers(pen->mdGetDataType());
  if (aslChanges.empty() && pnul != nullptr) aslChanges.assign((size_t)pnul->CountChangeSlots(), -1);
  CNetUpdateWriter &nuw = netGetUpdateWriter();
  nuw.WriteDelta(pnul, pen, penBaseline, aslChanges.data(), (INDEX)aslChanges.size(), rl.GetNextGeneralSequence(),
                 penBaseline->en_slLastUpdate);

  CNMCreateEntity *pnmce = new CNMCreateEntity;
  if (pnmce == nullptr) return FALSE;
  pnmce->nmce_ulEntity = ulHandle;
  pnmce->nmce_iTemplate = (INDEX)pen->GetTemplateID();
  pnmce->nmce_iModule = iModule;
  pnmce->nmce_iClass = iClass;
  // Its state as an update (too large: created bare, the state follows in updates).
  CNMUpdateEntity nmue;
  if (nmue.SetFromEntityUpdate(hen)) pnmce->nmce_aubUpdate = nmue.nmue_aubUpdate;
  const BOOL bState = !pnmce->nmce_aubUpdate.empty();
  rl.QueueReliable(pnmce);
  // Sent reliably: the peer will have this state.
  if (bState && !nuw.IsTooLarge() && nuw.GetLength() > 0 && nuw.Load(nuw.GetData(), nuw.GetLength())) {
    netApplyLoadedUpdate(penBaseline);
  }
  return TRUE;
}
