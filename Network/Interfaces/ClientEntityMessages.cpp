// Where the client hands the server's entity messages to its replica
// table: the remap list, entity creations, deletions and updates. The
// messages kept until their entity exists are retried every frame.

#include "Network/Interfaces/ClientInterface.h"
#include "Network/Messages/NetworkMessage.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Messages/SessionMessages.h"
#include "Network/NetworkState.h"
#include "Engine/Base/Log/Log.h"

BOOL CClientReplicaHost::IsPlayingDemo(void) const { return netIsPlayingDemo(); }

BOOL CClientReplicaHost::HasDeliveredReliable(SLONG slReliableSequence) const {
  return crh_ci.ci_ssSocket.HasDeliveredReliable(slReliableSequence);
}

void CClientReplicaHost::HandleMessage(CNetworkMessage *pnm) { crh_ci.HandleMessage(pnm); }

ULONG CClientInterface::RemapServerHandle(ULONG ulServerHandle) const {
  // Mapping a handle seen for the first time reserves its local one.
  return const_cast<CReplicaTable &>(ci_rtReplicas).RemapServerHandle(ulServerHandle);
}

CEntity *CClientInterface::FindLocalEntity(ULONG ulHandle) const {
  CReplicaTable &rt = const_cast<CReplicaTable &>(ci_rtReplicas);
  const ULONG ulServer = rt.GetServerHandle(ulHandle);
  return ulServer != 0 ? rt.GetLocalEntity(ulServer) : nullptr;
}

BOOL CClientInterface::OnEntityMessage(CNetworkMessage *pnm) {
  switch (pnm->nm_ulType) {
    case NMT_REMAPLIST: {
      const CNMRemapList *pnmrl = dynamic_cast<const CNMRemapList *>(pnm);
      if (pnmrl != nullptr) ci_rtReplicas.OnRemapList(*pnmrl);
      return TRUE;
    }
    case NMT_CREATE_ENTITY: {
      CNMCreateEntity *pnmce = dynamic_cast<CNMCreateEntity *>(pnm);
      if (pnmce != nullptr) ci_rtReplicas.OnCreateEntity(*pnmce);
      return TRUE;
    }
    case NMT_DELETE_ENTITY: {
      const CNMDeleteEntity *pnmde = dynamic_cast<const CNMDeleteEntity *>(pnm);
      if (pnmde != nullptr) ci_rtReplicas.OnDeleteEntity(*pnmde);
      return TRUE;
    }
    case NMT_UPDATE: {
      // The table keeps it (retained 1) while its entity does not exist.
      CNMUpdateEntity *pnmue = dynamic_cast<CNMUpdateEntity *>(pnm);
      if (pnmue != nullptr) ci_rtReplicas.OnUpdate(pnmue);
      return TRUE;
    }
    case NMT_INITIAL_UPDATE: {
      CNMInitialUpdate *pnmiu = dynamic_cast<CNMInitialUpdate *>(pnm);
      if (pnmiu != nullptr) ci_rtReplicas.OnInitialUpdate(*pnmiu);
      return TRUE;
    }
    default: break;
  }
  // Received calls run through the call dispatcher; until it takes them
  // they are noted and dropped.
  conDebug("Client dropped an entity message of type %1.\n", (INDEX)pnm->nm_ulType);
  return TRUE;
}

void CClientInterface::RetryDeferredMessages(void) {
  ci_rtReplicas.RetryDeferred();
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
