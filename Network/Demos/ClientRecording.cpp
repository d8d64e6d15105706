// A client's demo recording (demo mode 1): the recording connection makes,
// once, what a viewer joining now would need (the connect response of this
// client's index, the remap list and module index it received, and every
// replicated entity's creation with its whole state, by server handles);
// those messages go into the demo at once and the connection stops. From
// then on every message the client's socket delivers is recorded too.

#include "Network/Interfaces/ClientInterface.h"
#include "Network/Demos/DemoRecorder.h"
#include "Network/Demos/RecordingConnection.h"
#include "Network/Interfaces/ConnectionSettings.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Messages/SessionMessages.h"
#include "Network/Replication/HandleMapping.h"
#include "Network/Replication/RemapLists.h"
#include "Network/Replication/ReplicatedMembers.h"
#include "Network/Replication/UpdateWriter.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Memory/Object.h"
#include <algorithm>
#include <vector>

namespace {

// The client's replica mapping while the creations are written: handles
// in the states travel as the server's.
class CLocalToServerScope {
public:
  explicit CLocalToServerScope(CReplicaTable &rt)
    : lts_prtPrevious(CReplicaTable::SetMappingTable(&rt)), lts_hms(&CReplicaTable::MapLocalToServer) {}
  ~CLocalToServerScope() { CReplicaTable::SetMappingTable(lts_prtPrevious); }
  CLocalToServerScope(const CLocalToServerScope &) = delete;
  CLocalToServerScope &operator=(const CLocalToServerScope &) = delete;

private:
  CReplicaTable *lts_prtPrevious;
  CNetHandleMappingScope lts_hms;
};

// The creation of a replicated entity (by its server handle, the mapping
// being installed), its state written against a fresh object of its type:
// every member that differs from the default travels.
void QueueCreation(CNetworkConnection &nc, CEntity *pen) {
  CDataType *pdt = pen->mdGetDataType();
  CMetaPointer mp;
  mdCreateObjectOfType(mp, pdt);
  CEntity *penFresh = static_cast<CEntity *>(mp.mp_pvObject);
  if (penFresh == nullptr) return;
  penFresh->en_ulFlags |= ENF_BASELINE;
  std::vector<SLONG> aslChanges;
  CNetworkInterface::SendCreateEntity(nc, Handle<CEntity>(pen), penFresh, aslChanges);
  mdDeleteObject(pdt, penFresh);
}

}  // namespace

void CClientInterface::StartDemoRecording(void) {
  CNetworkConnection &nc = ci_ncConnection;
  demOpenRecordingConnection(nc);
  nc.nc_pmnModules = &ci_mnModules;
  nc.nc_pniOwner = this;
  nc.nc_spOutgoing = ci_spOutgoing;
  nc.nc_spReported = ci_spOutgoing;
  netSetDemoMode(NDM_CLIENT);
  if (!demQueueConnectResponse(nc, ci_iClient)) return;

  // The remap list: the static replicas this client knows, by server handle.
  std::vector<SRemapEntry> areEntries;
  for (const SReplicaEntry &rpe : ci_rtReplicas.rt_areEntries) {
    if (rpe.rpe_ulServer == 0) continue;
    CEntity *pen = ci_rtReplicas.GetLocalEntity(rpe.rpe_ulServer);
    if (pen == nullptr || pen->GetNetBehavior() != NEB_STATIC || pen->en_ulEntityID == 0xFFFFFFFFUL) continue;
    SRemapEntry re;
    re.re_iStaticID = (INDEX)pen->en_ulEntityID;
    re.re_ulServerHandle = rpe.rpe_ulServer;
    areEntries.push_back(re);
  }
  for (auto &pnmrl : netMakeRemapLists(areEntries)) nc.nc_ssSocket.Queue(pnmrl.release());
  demQueueModuleIndex(nc, ci_mnModules);

  {
    CLocalToServerScope lts(ci_rtReplicas);
    for (const SReplicaEntry &rpe : ci_rtReplicas.rt_areEntries) {
      if (rpe.rpe_ulServer == 0) continue;
      CEntity *pen = ci_rtReplicas.GetLocalEntity(rpe.rpe_ulServer);
      if (pen == nullptr) continue;
      const ENetBehavior neb = pen->GetNetBehavior();
      if (neb != NEB_DYNAMIC && neb != NEB_PREDICTED) continue;
      QueueCreation(nc, pen);
    }
  }

  // Straight into the demo: nothing of it is sent.
  nc.nc_ssSocket.SetMaxBPS((ULONG)std::max<INDEX>(0, net_iDemoRecordingBPS));
  for (CNetworkMessage *pnm : nc.nc_ssSocket.ss_apnmOutgoing) demRecordMessage(pnm);
  nc.nc_ssSocket.ClearQueues();
  nc.Stop();
}

void CClientInterface::StopDemoRecording(void) {
  if (!ci_ncConnection.IsFree()) ci_ncConnection.Stop();
}
