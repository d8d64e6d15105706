// The server's frame: receiving, the handshake and acceptance of clients,
// their session parameters, time-outs and the send phase.

#include "Network/Interfaces/ServerInterface.h"
#include "Network/Interfaces/ConnectAcceptance.h"
#include "Network/Interfaces/ConnectionSettings.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/SessionMessages.h"
#include "Network/Messages/RemoteCallMessages.h"
#include "Network/Calls/CallDispatcher.h"
#include "Engine/Base/Log/Exception.h"
#include "Network/Replication/RemapLists.h"
#include "Network/Messages/MessageFactory.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/NetworkState.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Game/Loading/WorldLoader.h"
#include "Engine/World/SyncLists.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <memory>

// One frame runs in a fixed order: receive, serve the connections, drop the silent ones, send, and
// last the delayed stop. Replies queued while serving can therefore leave in the same frame, and
// the stop comes after a final send.
void CServerInterface::MessageLoop(void) {
  static const IDENT idScope("Server message loop");
  CProfileScope ps(idScope);
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei->UsesPlatformSessions() && si_pnsSession != nullptr) {
    pgei->SetSessionAvailability(si_pnsSession->HasFreePublicSlot(), si_pnsSession->HasFreePrivateSlot());
  }
  if (si_ciComm.IsInitialised()) si_ciComm.Poll();

  // The recording connection lies past this range because it has no peer to read from; the send
  // loop below runs to NET_CONNECTIONS and does include it.
  for (INDEX i = 0; i < NET_RECORDING_CONNECTION; i++) {
    CNetworkConnection &nc = si_ancConnections[i];
    if (nc.IsFree()) continue;
    // Until the 2 seconds are over a leaving connection is still served and sent to, which lets
    // its disconnect message go out. At exactly 2.0 it stays, at 2.1 it is freed.
    if (nc.nc_iState == NCS_DISCONNECTING && netSecondsSince(nc.nc_tmDisconnect) > 2.0f) {
      TerminateClient(i);
      continue;
    }
    // Skipping the rest of the pass leaves the messages of a waiting connection unread. Once the
    // platform has decided, the connection is served in this same frame.
    if (nc.nc_iState == NCS_PLATFORMCHECK) {
      // The platform decides; until it allows the check the connection waits.
      if (!pgei->IsChallengeAllowed(i)) continue;
      if (pgei->IsChallengeComplete(i)) AcceptClient(i);
      else DisconnectClient(i, NET_DISCONNECT_AUTHFAILED);
    }
    si_iCurrentConnection = i;
    ServeConnection(i);
    si_iCurrentConnection = -1;
  }

  if (!netIsPlayingDemo()) {
    for (INDEX i = 0; i < NET_CONNECTIONS; i++) {
      CNetworkConnection &nc = si_ancConnections[i];
      if (nc.IsFree() || !nc.IsTimedOut()) continue;
      // This relies on the order of the state values: up to NCS_PLATFORMCHECK the peer has not
      // joined and is cut off without a word, later states get the reason and the 2 second delay.
      if (nc.nc_iState <= NCS_PLATFORMCHECK) TerminateClient(i);
      else DisconnectClient(i, NET_DISCONNECT_TIMEOUT);
    }
  }

  // Entities forgotten with their world are not to be sent about.
  if (netGetUpdatePhase() == 1 && !si_bReplicationPaused) {
    const BOOL bPaused = prjGetRunningSimulation() != nullptr && simIsPaused();
    for (INDEX i = 0; i < NET_CONNECTIONS; i++) {
      CNetworkConnection &nc = si_ancConnections[i];
      if (nc.IsFree()) continue;
      // Both flags carry the server's actual state. Equal values are no pending request by the
      // test in OnClientSessionParams.
      nc.nc_spOutgoing.sp_bPauseRequested = bPaused;
      nc.nc_spOutgoing.sp_bPaused = bPaused;
      nc.SendNow();
    }
    // The packets leave with this frame.
    if (si_ciComm.IsInitialised()) si_ciComm.Poll();
  }

  // Tested after the send phase, so messages queued earlier in the frame still go out. The
  // recording is ended before Stop terminates the connections.
  if (IsShuttingDown() && netSecondsSince(si_tmShutdown) > 2.0f) {
    StopDemoRecording();
    Stop();
    wldStopSyncLists();
  }
}

// Empties the side queue in one go. The messages belong to this loop, which deletes them whether
// or not the platform knew them.
void CServerInterface::HandleSideMessages(CNetworkConnection &nc) {
  CGameEnvInterface *pgei = genvGetCurrent();
  while (CNetworkMessage *pnm = nc.nc_ssSocket.NextSideMessage()) {
    if (!pgei->HandleNetworkMessage(pnm)) conLog("Received a network message of an unknown type.\n");
    delete pnm;
  }
}

// Handles what has arrived until the queue is empty, a handler returns FALSE or the connection is
// freed. IsFree is asked again before the next message because handling one may terminate the
// connection. The message is deleted here, after its handler, so handlers must not delete or keep
// it.
void CServerInterface::ServeConnection(INDEX iClient) {
  CNetworkConnection &nc = si_ancConnections[iClient];
  nc.nc_ssSocket.ReadBatch();
  HandleSideMessages(nc);
  while (!nc.IsFree()) {
    CNetworkMessage *pnm = nc.nc_ssSocket.NextMessage();
    if (pnm == nullptr) break;
    nc.nc_tmLastReceive = timGetRealTime();
    const BOOL bGoOn = HandleClientMessage(iClient, pnm);
    delete pnm;
    if (!bGoOn) break;
  }
}

// A known message that does not fit the connection's state is dropped and TRUE returned, so the
// messages behind it are still handled. The casts guard against an object whose class does not
// match its type number.
BOOL CServerInterface::HandleClientMessage(INDEX iClient, CNetworkMessage *pnm) {
  CNetworkConnection &nc = si_ancConnections[iClient];
  switch (pnm->nm_ulType) {
    case NMT_REQ_CONNECT: {
      const CNMConnectRequest *pnmcr = dynamic_cast<const CNMConnectRequest *>(pnm);
      // A repeated request finds the connection already challenged and is ignored, so it cannot
      // take a second slot.
      if (pnmcr != nullptr && nc.nc_iState == NCS_NEW) OnConnectRequest(iClient, *pnmcr);
      return TRUE;
    }
    case NMT_REP_CHALLENGE:
      if (nc.nc_iState == NCS_CHALLENGED) OnChallengeResponse(iClient);
      return TRUE;
    case NMT_DISCONNECT:
      conLog("Server received a disconnect message from %1.\n", GetClientAddress(iClient));
      TerminateClient(iClient);
      // The connection is gone, so nothing more may be read from it in this frame.
      return FALSE;
    case NMT_SESSIONPARAMS: {
      const CNMSessionParams *pnmsp = dynamic_cast<const CNMSessionParams *>(pnm);
      if (pnmsp != nullptr && nc.nc_iState >= NCS_CONNECTED) OnClientSessionParams(iClient, pnmsp->nmsp_sp);
      return TRUE;
    }
    case NMT_RELIABLE_RPC:
    case NMT_UNRELIABLE_RPC:
      // Only a client that has joined calls into the world.
      if (nc.nc_iState == NCS_CONNECTED) RunClientCall(iClient, *pnm);
      return TRUE;
    // These need no handling: ServeConnection has already renewed the time of last receipt.
    case NMT_KEEPALIVE:
    case NMT_RELIABLE_KEEPALIVE: return TRUE;
    default:
      if (!genvGetCurrent()->HandleNetworkMessage(pnm)) conLog("Received a network message of an unknown type.\n");
      return TRUE;
  }
}

void CServerInterface::RunClientCall(INDEX iClient, const CNetworkMessage &nm) {
  const BOOL bReliable = nm.nm_ulType == NMT_RELIABLE_RPC;
  const CNMReliableRPC *pnmr = bReliable ? dynamic_cast<const CNMReliableRPC *>(&nm) : nullptr;
  const CNMUnreliableRPC *pnmu = bReliable ? nullptr : dynamic_cast<const CNMUnreliableRPC *>(&nm);
  // Past this line exactly one of the two pointers is set, and bReliable tells which; the choices
  // below depend on that.
  if (pnmr == nullptr && pnmu == nullptr) return;
  const ULONG ulTarget = bReliable ? pnmr->nmrc_ulTarget : pnmu->nmrc_ulTarget;
  // The entity may have been deleted while the call was on its way. An unreliable call is then
  // dropped silently, a reliable one leaves a debug line.
  if (FindLocalEntity(ulTarget) == nullptr) {
    if (bReliable) conDebug("Server discarded a reliable RPC because entity does not exist.\n");
    return;
  }
  const std::vector<UBYTE> &aub = bReliable ? pnmr->nmrc_aubArguments : pnmu->nmrc_aubArguments;
  // The called function sees which client sent it while it runs.
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  nfc.nfc_bExecutingReceivedCall = TRUE;
  nfc.nfc_iSenderClient = iClient;
  CExceptionContext ec;
  netGetCallDispatcher().InvokeRemoteCall_t(ec, bReliable ? pnmr->nmrc_bScriptCall : pnmu->nmrc_bScriptCall, ulTarget,
                                            bReliable ? pnmr->nmrc_iFunction : pnmu->nmrc_iFunction, aub.data(),
                                            aub.data() + aub.size());
  // Errors are collected in ec, and the sender is reset before they are logged. For client 3 the
  // function sees 3, afterwards the value is -1 again.
  nfc.nfc_bExecutingReceivedCall = FALSE;
  nfc.nfc_iSenderClient = -1;
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

void CServerInterface::OnConnectRequest(INDEX iClient, const CNMConnectRequest &nmcr) {
  CNetworkConnection &nc = si_ancConnections[iClient];
  nc.nc_tmLastReceive = timGetRealTime();
  if (CODEGUARD_CHECK(si_pnsSession == nullptr)) return;
  // Remembered because the decision may take a slot from the session. If 4 free public slots
  // become 3, the availability is refreshed; if a private slot was taken, the 4 stays and nothing
  // is refreshed.
  const INDEX ctFreePublic = si_pnsSession->ns_ctFreePublic;
  const SConnectDecision cd = serDecideConnectRequest(GetClientAddress(iClient), iClient, nmcr, *si_pnsSession);
  if (!cd.cd_bAccepted) {
    DisconnectClient(iClient, cd.cd_strRefusal);
    return;
  }
  nc.nc_bHoldsSlot = TRUE;
  nc.nc_bPrivateSlot = cd.cd_bPrivateSlot;
  if (si_pnsSession->ns_ctFreePublic != ctFreePublic) RefreshAvailability();
  // The request's bandwidth is this side's own: the client's arrives with its
  // session parameters.
  nc.nc_ssSocket.SetMaxBPS((ULONG)std::max<INDEX>(0, nmcr.nmcr_iMaxBPS));
  CNMChallengeRequest *pnmch = new CNMChallengeRequest;
  if (pnmch != nullptr) {
    CGameEnvInterface *pgei = genvGetCurrent();
    if (pgei->UsesPlatformSessions()) {
      UBYTE *pubData = nullptr;
      SLONG slSize = 0;
      pgei->GetConnectResponseData(iClient, pubData, slSize);
      pnmch->SetData(pubData, slSize);
    }
    nc.nc_ssSocket.Queue(pnmch);
  }
  nc.nc_iState = NCS_CHALLENGED;
}

// Without platform sessions the answer alone is enough to be accepted. With them the connection is
// parked in NCS_PLATFORMCHECK, and MessageLoop accepts or refuses it in a later frame at the
// earliest.
void CServerInterface::OnChallengeResponse(INDEX iClient) {
  CNetworkConnection &nc = si_ancConnections[iClient];
  nc.nc_tmLastReceive = timGetRealTime();
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei->UsesPlatformSessions()) {
    const CString strPeer = GetClientAddress(iClient);
    pgei->HandleChallengeRequestData(iClient, strPeer.ConstData(), nullptr, 0);
    nc.nc_iState = NCS_PLATFORMCHECK;
    return;
  }
  AcceptClient(iClient);
}

void CServerInterface::AcceptClient(INDEX iClient) {
  CNetworkConnection &nc = si_ancConnections[iClient];
  IProjectInstance *ppi = appGetCurrentState();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  CNMConnectResponse *pnmcr = new CNMConnectResponse;
  if (pnmcr == nullptr) return;
  pnmcr->nmcr_bAccepted = TRUE;
  pnmcr->nmcr_iClient = iClient;
  pnmcr->nmcr_strDescription = "Connection accepted";
  CSimulation *psim = prjGetRunningSimulation();
  const BOOL bNamed = psim != nullptr && !psim->sim_strName.IsEmpty();
  // A running simulation's own name comes first, then the project's world file name. The latter is
  // replaced below by the loader's name while a change is loading.
  pnmcr->nmcr_strWorld = bNamed ? psim->sim_strName : prjGetWorldFileName();
  // While the server changes worlds none runs: the client loads the one
  // that comes.
  if (!bNamed && si_bWorldChange && psim != nullptr && psim->IsLoadingWorld()) {
    pnmcr->nmcr_strWorld = psim->sim_pwlLoader->GetWorldName();
  }
  pnmcr->nmcr_strCustomData = ppi->GetConnectionData();
  nc.nc_ssSocket.Queue(pnmcr);
  nc.nc_iState = NCS_CONNECTED;
  nc.nc_tmLastReceive = timGetRealTime();
  // A client accepted while the world loads gets its state when the world
  // runs.
  if (!bNamed && !si_bWorldChange) SendWorldState(iClient);
  genvGetCurrent()->OnClientSlotActivated(iClient);
}

void CServerInterface::OnClientSessionParams(INDEX iClient, const SSessionParams &sp) {
  if (CODEGUARD_CHECK(iClient < 0 || iClient >= NET_CONNECTIONS)) return;
  CNetworkConnection &nc = si_ancConnections[iClient];
  // The values are stored and the bandwidth applied before the pause rules are looked at, so they
  // count even where clients may not pause.
  nc.nc_spReported.sp_iMaxBPS = sp.sp_iMaxBPS;
  for (INDEX i = 0; i < 3; i++) nc.nc_spReported.sp_afViewerPosition[i] = sp.sp_afViewerPosition[i];
  nc.nc_spReported.sp_bPauseRequested = sp.sp_bPauseRequested;
  nc.nc_spReported.sp_bPaused = sp.sp_bPaused;
  nc.nc_ssSocket.SetMaxBPS((ULONG)std::max<INDEX>(0, sp.sp_iMaxBPS));
  if (!net_bClientsMayPause || prjGetRunningSimulation() == nullptr) return;
  const BOOL bServerPaused = simIsPaused();
  // A request counts when it differs both from the client's own state and from the server's.
  // Requested TRUE with paused FALSE pauses a running server. TRUE with TRUE is just a client that
  // has not yet heard of the server's unpausing, and must not pause it again.
  if (sp.sp_bPauseRequested != sp.sp_bPaused && sp.sp_bPauseRequested != bServerPaused) {
    if (sp.sp_bPauseRequested) simPause();
    else simUnpause();
  }
}
