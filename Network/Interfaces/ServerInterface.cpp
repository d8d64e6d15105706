/*
 * Runs the hosting side of a network game over a fixed array of connections, one of which records
 * demos instead of serving a remote peer. Start opens the transport, which has this object as its
 * listener; OnPeerAdded opens the connection of a new peer's slot. Messages are queued per
 * connection, and remote calls are filtered by distance to the viewer. A client leaves in two
 * steps: DisconnectClient queues the farewell and marks the connection, and TerminateClient gives
 * back the player slot and resets the connection. The world change flag holds back entity
 * announcements and broadcasts of the low message types.
 */
#include "Network/Interfaces/ServerInterface.h"
#include "Network/Discovery/SessionAnswer.h"
#include "Network/Demos/DemoRecorder.h"
#include "Network/Demos/RecordingConnection.h"
#include "Network/Interfaces/ConnectAcceptance.h"
#include "Network/Interfaces/ConnectionSettings.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/SessionMessages.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Sockets/SocketsAPI.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Network/Calls/CallDispatcher.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/CodeGuard.h"

CServerInterface::CServerInterface() {
  for (INDEX i = 0; i < NET_CONNECTIONS; i++) {
    si_ancConnections[i].Reset();
    si_ancConnections[i].nc_pmnModules = &si_mnModules;
    si_ancConnections[i].nc_pniOwner = this;
  }
  si_ciComm.ci_pclListener = this;
}

CServerInterface::~CServerInterface() {
  // The connections go first: a peer's connection was opened on si_ciComm, which closes last.
  for (INDEX i = 0; i < NET_CONNECTIONS; i++) si_ancConnections[i].Reset();
  delete si_pnsSession;
  si_pnsSession = nullptr;
  si_ciComm.Close();
}

FLOAT CServerInterface::GetIncomingBPS(void) const { return netSocketRate(si_ciComm, NSR_INCOMING); }
FLOAT CServerInterface::GetOutgoingBPS(void) const { return netSocketRate(si_ciComm, NSR_OUTGOING); }
FLOAT CServerInterface::GetTotalBPS(void) const { return netSocketRate(si_ciComm, NSR_TOTAL); }

void CServerInterface::Start(void) {
  if (!si_ciComm.Start(NCM_SERVER)) {
    ni_iState = NIS_INACTIVE;
    return;
  }
  delete si_pnsSession;
  // A new session has zero slots of either kind until Init gives it counts; a peer added before
  // that is told the game is neither joinable nor invitable.
  si_pnsSession = new CNetworkSession;
  si_mnModules.Collect();
  ni_iState = NIS_RUNNING;
}

void CServerInterface::Stop(void) {
  if (demIsRecording() && netGetNetworkInterface() == this) demStopRecording();
  for (INDEX i = 0; i < NET_CONNECTIONS; i++) {
    // Must run while si_pnsSession still exists, since TerminateClient returns the client's slot
    // to it. The recording connection is left to StopDemoRecording below.
    if (!si_ancConnections[i].IsFree() && i != NET_RECORDING_CONNECTION) TerminateClient(i);
  }
  StopDemoRecording();
  CGameEnvInterface *pgei = genvGetCurrent();
  if (si_pnsSession != nullptr && !pgei->UsesPlatformSessions()) si_pnsSession->End();
  DeleteTemplates();
  delete si_pnsSession;
  si_pnsSession = nullptr;
  // The transport logs "Closed TCP/IP interface." as it closes.
  si_ciComm.Close();
  ni_iState = NIS_INACTIVE;
}

void CServerInterface::Disconnect(void) {
  for (INDEX i = 0; i < NET_CONNECTIONS; i++) {
    if (!si_ancConnections[i].IsFree() && i != NET_RECORDING_CONNECTION) {
      DisconnectClient(i, NET_DISCONNECT_SHUTDOWN);
    }
  }
  si_tmShutdown = timGetRealTime();
  ni_iState = NIS_SHUTTINGDOWN;
  // Out at once: a game stopped now still tells its clients.
  for (INDEX i = 0; i < NET_RECORDING_CONNECTION; i++) {
    // DisconnectClient only queues, so the packets are pushed out here rather than left to a
    // message loop that may not run again.
    if (!si_ancConnections[i].IsFree()) si_ancConnections[i].nc_ssSocket.SendPacket();
  }
  if (si_ciComm.IsInitialised()) si_ciComm.Poll();
}

void CServerInterface::StartSession(void) {
  if (si_pnsSession == nullptr) return;
  si_pnsSession->Start();
  // The platform's lobby gets the slot counts it is made with.
  si_pnsSession->PublishSlotCounts();
}

void CServerInterface::OnDiscoveryPacket(const SPacket &pa) { netAnswerSessionRequest(si_ciComm, pa); }

void CServerInterface::OnPeerAdded(INDEX iSlot) {
  if (CODEGUARD_CHECK(iSlot < 0 || iSlot >= NET_REMOTE_SLOTS)) return;
  CNetworkConnection &nc = si_ancConnections[iSlot];
  nc.Open(iSlot, &si_ciComm);
  nc.nc_spOutgoing.sp_bJoinable = si_pnsSession != nullptr && si_pnsSession->HasFreePublicSlot();
  nc.nc_spOutgoing.sp_bInvitable = si_pnsSession != nullptr && si_pnsSession->HasFreePrivateSlot();
}

// Call this after a slot changes hands: the connections keep copies of the two flags. Joinable
// follows the public slots alone, invitable the private ones.
void CServerInterface::RefreshAvailability(void) {
  const BOOL bJoinable = si_pnsSession != nullptr && si_pnsSession->HasFreePublicSlot();
  const BOOL bInvitable = si_pnsSession != nullptr && si_pnsSession->HasFreePrivateSlot();
  for (INDEX i = 0; i < NET_CONNECTIONS; i++) {
    si_ancConnections[i].nc_spOutgoing.sp_bJoinable = bJoinable;
    si_ancConnections[i].nc_spOutgoing.sp_bInvitable = bInvitable;
  }
}

void CServerInterface::OnEntityCreated(const Handle<CEntity> &hen) {
  if (si_bWorldChange || hen.Get() == nullptr) return;
  for (CNetworkConnection &nc : si_ancConnections) {
    if (nc.Replicates()) nc.nc_erReplication.AddEntity(hen, FALSE);
  }
}

void CServerInterface::OnEntityDeleted(const Handle<CEntity> &hen) {
  // Announce a deletion while the handle still resolves: once Get gives null, the connections are
  // not asked to remove the entity.
  if (si_bWorldChange || hen.Get() == nullptr) return;
  for (CNetworkConnection &nc : si_ancConnections) {
    if (!nc.IsFree()) nc.nc_erReplication.RemoveEntity(hen);
  }
}

void CServerInterface::SetViewerEntity(const Handle<CEntity> &hen, INDEX iClient) {
  if (iClient < 0 || iClient >= NET_CONNECTIONS) return;
  si_ancConnections[iClient].nc_spOutgoing.sp_henViewer = hen;
}

// Decides whether a remote call goes to a client; other messages pass untested. A call that fails
// is dropped, not kept until the viewer comes nearer, even a reliable one. The index is not
// checked here, so callers must have it in range.
BOOL CServerInterface::IsCallRelevant(const CNetworkMessage &nm, INDEX iClient) const {
  if (nm.nm_ulType != NMT_RELIABLE_RPC && nm.nm_ulType != NMT_UNRELIABLE_RPC) return TRUE;
  const CEntity *pen = nm.GetEntity().Get();
  if (pen == nullptr) return TRUE;
  const ENetBehavior neb = pen->GetNetBehavior();
  if (neb == NEB_PREDICTED) return TRUE;
  if (neb != NEB_DYNAMIC) return TRUE;
  // A dynamic target reaches the clients whose viewer is within its
  // relevant distance.
  const CNetworkConnection &nc = si_ancConnections[iClient];
  const Vector3f v = pen->GetPlacement().v;
  const FLOAT fDX = v.x - nc.nc_afViewerPosition[0];
  const FLOAT fDY = v.y - nc.nc_afViewerPosition[1];
  const FLOAT fDZ = v.z - nc.nc_afViewerPosition[2];
  const FLOAT fRelevant = pen->GetRelevantDistance();
  // Squares are compared to spare the root, and the border counts as inside: with a relevant
  // distance of 50, an offset of (30, 40, 0) gives 900 + 1600 = 2500, which still passes.
  return fDX * fDX + fDY * fDY + fDZ * fDZ <= fRelevant * fRelevant;
}

void CServerInterface::Broadcast(const CNetworkMessage &nm) {
  // During a world change only the platform's messages go.
  if (si_bWorldChange && nm.nm_ulType < 32) return;
  for (INDEX i = 0; i < NET_CONNECTIONS; i++) {
    CNetworkConnection &nc = si_ancConnections[i];
    if (nc.nc_iState < NCS_CONNECTED || !IsCallRelevant(nm, i)) continue;
    CNetworkMessage *pnm = nm.Clone();
    if (pnm != nullptr) nc.nc_ssSocket.Queue(pnm);
  }
}

// Unlike Broadcast, this tests neither the connection's state nor a world change, so the caller
// must know that the client is ready for the message.
void CServerInterface::SendTo(const CNetworkMessage &nm, INDEX iClient) {
  if (CODEGUARD_CHECK(iClient < 0 || iClient >= NET_CONNECTIONS)) return;
  if (!IsCallRelevant(nm, iClient)) return;
  CNetworkMessage *pnm = nm.Clone();
  if (pnm != nullptr) si_ancConnections[iClient].nc_ssSocket.Queue(pnm);
}

void CServerInterface::BroadcastSide(const CNetworkMessage &nm) {
  for (INDEX i = 0; i < NET_CONNECTIONS; i++) {
    if (si_ancConnections[i].nc_iState >= NCS_CONNECTED) si_ancConnections[i].nc_ssSocket.QueueSide(nm);
  }
}

void CServerInterface::SendSideTo(const CNetworkMessage &nm, INDEX iClient) {
  if (CODEGUARD_CHECK(iClient < 0 || iClient >= NET_CONNECTIONS)) return;
  si_ancConnections[iClient].nc_ssSocket.QueueSide(nm);
}

void CServerInterface::StartDemoRecording(void) {
  CNetworkConnection &nc = si_ancConnections[NET_RECORDING_CONNECTION];
  demOpenRecordingConnection(nc);
  nc.nc_pmnModules = &si_mnModules;
  nc.nc_pniOwner = this;
  netSetDemoMode(NDM_SERVER);
  // The response comes first, and without it nothing else is queued. The module names precede the
  // entities because a creation message gives its class by module index.
  if (!demQueueConnectResponse(nc, DEM_NO_CLIENT_INDEX)) return;
  demQueueWorldRemapList(nc);
  demQueueModuleIndex(nc, si_mnModules);
  nc.nc_erReplication.CollectEntities();
  // The parameters go out with the first batch.
  nc.nc_spLastSent.sp_iMaxBPS = -1;
  demFinishRecordingStart(nc);
}

void CServerInterface::StopDemoRecording(void) {
  CNetworkConnection &nc = si_ancConnections[NET_RECORDING_CONNECTION];
  if (!nc.IsFree()) nc.Stop();
}

void CServerInterface::KickClient(INDEX iClient) {
  if (iClient < 0 || iClient >= NET_REMOTE_SLOTS || si_ancConnections[iClient].IsFree()) return;
  DisconnectClient(iClient, NET_DISCONNECT_KICKED);
}

CString CServerInterface::GetClientAddress(INDEX iClient) const {
  if (iClient < 0 || iClient >= NET_REMOTE_SLOTS || si_ancConnections[iClient].IsFree()) return CString();
  const SPeerSlot &ps = si_ciComm.ci_apsSlots[iClient];
  if (!ps.ps_bInUse || si_ciComm.ci_psaSockets == nullptr) return CString();
  return si_ciComm.ci_psaSockets->AddressToString(ps.ps_naAddress);
}

INDEX CServerInterface::MeasureClientPing(INDEX iClient) const {
  // Only the upper bound is tested: GetClientPing has already refused negative indexes, but lets
  // through up to 17 whatever the array holds.
  if (iClient >= NET_CONNECTIONS || si_ancConnections[iClient].IsFree()) return 0;
  const SLONG slRoundTrip = si_ancConnections[iClient].nc_ssSocket.GetLastRoundTrip();
  return slRoundTrip < 0 ? 0 : (INDEX)slRoundTrip;
}

void CServerInterface::SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction, ULONG,
                                        BOOL) {
  netGetCallDispatcher().SendNamedCall_t(ec, as, idFunction);
}

// The server's entities are those of its world: a client's handle is
// looked up there, never resolved blindly.
CEntity *CServerInterface::FindLocalEntity(ULONG ulHandle) const { return wldFindEntityByHandle(ulHandle); }

void CServerInterface::DisconnectClient(INDEX iClient, const char *strReason) {
  if (CODEGUARD_CHECK(iClient < 0 || iClient >= NET_CONNECTIONS)) return;
  CNetworkConnection &nc = si_ancConnections[iClient];
  if (nc.IsFree() || nc.nc_iState == NCS_DISCONNECTING) return;
  nc.nc_tmDisconnect = timGetRealTime();
  // Emptied before the farewell is queued, so that it does not wait behind older traffic; the
  // other order would drop the farewell itself.
  netDropQueuedMessages(nc.nc_ssSocket);
  nc.nc_iState = NCS_DISCONNECTING;
  CNMDisconnect *pnmd = new CNMDisconnect;
  if (pnmd != nullptr) {
    pnmd->SetExplanation(strReason);
    nc.nc_ssSocket.Queue(pnmd);
  }
  conLog("Server sent a disconnect message to %1.\n", GetClientAddress(iClient));
}

void CServerInterface::TerminateClient(INDEX iClient) {
  if (CODEGUARD_CHECK(iClient < 0 || iClient >= NET_CONNECTIONS)) return;
  CNetworkConnection &nc = si_ancConnections[iClient];
  conLog("Server terminating client %1.\n", iClient);
  // nc_bHoldsSlot says whether this client counts in the session, and clearing it below keeps the
  // same slot from being released twice. Both flags are read before Reset.
  if (nc.nc_bHoldsSlot && si_pnsSession != nullptr) {
    if (nc.nc_bPrivateSlot) si_pnsSession->ReleasePrivateSlot();
    else si_pnsSession->ReleasePublicSlot();
  }
  nc.nc_bHoldsSlot = FALSE;
  // Follows the release, so the connections carry the new state: a game with 8 of 8 public slots
  // used now has 1 free and becomes joinable.
  RefreshAvailability();
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->TerminateClient(iClient);
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei->UsesPlatformSessions()) {
    pgei->OnPlayerLeft(iClient);
    pgei->OnClientDisconnected(iClient);
  }
  nc.Reset();
  if (iClient < NET_SERVER_SLOT) si_ciComm.FreePeer(iClient);
  conInfo("Client %1 disconnected.\n", iClient);
}
