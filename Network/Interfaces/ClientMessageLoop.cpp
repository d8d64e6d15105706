// The client's frame: first contact and the connect request, the server's
// messages, loading the server's world, time-outs and the send.

#include "Network/Interfaces/ClientInterface.h"
#include "Network/Interfaces/ConnectAcceptance.h"
#include "Network/Interfaces/ConnectionSettings.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/SessionMessages.h"
#include "Network/Messages/WorldChangeMessages.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Log/Log.h"

// The translated text of a reason from the server.
static CString Translated(const CString &strReason) { return CString(strTranslate(strReason.ConstData())); }

void CClientInterface::SendRequest(void) {
  CNMConnectRequest *pnmcr = new CNMConnectRequest;
  if (pnmcr == nullptr) return;
  pnmcr->nmcr_ulFlags = (ci_bJoinAsPrivate ? NMCR_PRIVATE : 0) | (ci_bJoinAsObserver ? NMCR_OBSERVER : 0);
  // The clamp comes before the cast, as a negative setting would turn into a huge unsigned rate.
  ci_ssSocket.SetMaxBPS((ULONG)std::max<INDEX>(0, cli_iMaxOutBPS));
  ci_ssSocket.Queue(pnmcr);
  ci_ssSocket.SendPacket();
  // This state is what lets HandleMessage answer the server's challenge; in any other the
  // challenge is ignored.
  ni_iState = NIS_REQUESTSENT;
}

// Runs one frame in a fixed order: poll, follow the loading state, queue changed parameters, read
// messages, retry deferred ones, check for silence, send. While connecting, only the first contact
// is worked on and no message is read.
void CClientInterface::MessageLoop(void) {
  if (ci_ciComm.IsInitialised()) ci_ciComm.Poll();
  CSimulation *psim = prjGetRunningSimulation();
  const BOOL bLoading = psim != nullptr && psim->IsLoadingWorld();
  // The state follows the simulation both ways, so a world change in a running session also passes
  // through loading and back.
  if (ni_iState == NIS_RUNNING && bLoading) ni_iState = NIS_LOADING;
  else if (ni_iState == NIS_LOADING && !bLoading) ni_iState = NIS_RUNNING;

  if (ni_iState == NIS_CONNECTING) {
    if (ci_ciComm.IsClientReady()) SendRequest();
    if (IsTimedOut()) {
      conLog("Client disconnected because of timeout.\n");
      const CString strReason = Translated(NET_DISCONNECT_TIMEOUT);
      netPostProjectMessage("Message.Network.DisconnectedByServer", &strReason);
      Finish();
      return;
    }
    // Polled again because SendRequest may just have sent a packet.
    if (ci_ciComm.IsInitialised()) ci_ciComm.Poll();
    return;
  }

  {
    static const IDENT idScope("Client message loop");
    CProfileScope ps(idScope);
    if (ni_iState > NIS_CONNECTING) SendSessionParams();
    ci_ssSocket.ReadBatch();
    CGameEnvInterface *pgei = genvGetCurrent();
    // Side messages go to the game environment even while a world loads, and they are deleted here
    // whatever the answer.
    while (CNetworkMessage *pnm = ci_ssSocket.NextSideMessage()) {
      if (!pgei->HandleNetworkMessage(pnm)) conLog("Received a network message of an unknown type.\n");
      delete pnm;
    }
    if (ni_iState == NIS_LOADING) {
      // Loading never times out.
      ci_tmLastMessage = timGetRealTime();
    } else {
      // Tested before every message, since handling one can stop the interface.
      while (IsActive()) {
        CNetworkMessage *pnm = ci_ssSocket.NextMessage();
        if (pnm == nullptr) break;
        // One being retried is marked so.
        if (pnm->nm_iRetained == 1) pnm->nm_iRetained = 2;
        const BOOL bGoOn = HandleMessage(pnm);
        // Taken after handling, so the time a slow message needs does not count as the server's
        // silence.
        ci_tmLastMessage = timGetRealTime();
        if (!bGoOn) {
          delete pnm;
          // Nothing more this frame; a finished interface sends nothing.
          if (!IsActive()) return;
          break;
        }
        // A mark of 1 means the message was kept for later and still has an owner; deleting it
        // would leave that owner with a dangling pointer.
        if (pnm->nm_iRetained != 1) delete pnm;
      }
      // Comes after the new messages, since one of them may have created the entity a deferred
      // message waits for.
      RetryDeferredMessages();
    }
  }
  if (ni_iState == NIS_RUNNING && IsTimedOut()) {
    const CString strReason = Translated(NET_DISCONNECT_TIMEOUT);
    netPostProjectMessage("Message.Network.DisconnectedByServer", &strReason);
    conLog("Client disconnected because of timeout.\n");
    Finish();
    return;
  }
  if (!IsActive()) return;
  // Sending last lets the answers queued while reading leave in the same frame.
  ci_ssSocket.SendPacket();
  if (ci_ciComm.IsInitialised()) ci_ciComm.Poll();
  if (ni_iState == NIS_SHUTTINGDOWN && netSecondsSince(ci_tmDisconnect) > 2.0f) Finish();
}

void CClientInterface::ChangeToServerWorld(const CString &strWorld) {
  CSimulation *psim = prjGetRunningSimulation();
  if (psim == nullptr) return;
  psim->sim_bWorldReady = TRUE;
  psim->RequestWorld(strWorld, nullptr);
}

BOOL CClientInterface::HandleMessage(CNetworkMessage *pnm) {
  switch (pnm->nm_ulType) {
    case NMT_REQ_CHALLENGE: {
      // A challenge is answered once per request. A repeated or late one is consumed without a
      // second answer, and reading goes on.
      if (ni_iState != NIS_REQUESTSENT) return TRUE;
      ni_iState = NIS_CHALLENGED;
      CNMChallengeResponse *pnmr = new CNMChallengeResponse;
      if (pnmr != nullptr) {
        CGameEnvInterface *pgei = genvGetCurrent();
        const CNMChallengeRequest *pnmcr = dynamic_cast<const CNMChallengeRequest *>(pnm);
        // Without platform sessions the response still goes out, just with no data set.
        if (pgei->UsesPlatformSessions() && pnmcr != nullptr) {
          UBYTE *pubData = nullptr;
          SLONG slSize = 0;
          pgei->GetChallengeRequestData(pnmcr->nmcd_aubData.data(), (SLONG)pnmcr->nmcd_aubData.size(), pubData,
                                        slSize);
          pnmr->SetData(pubData, slSize);
        }
        ci_ssSocket.Queue(pnmr);
        ci_ssSocket.SendPacket();
      }
      // FALSE ends the reading for this frame only; messages behind this one wait in the socket
      // for the next.
      return FALSE;
    }
    case NMT_REP_CONNECT: {
      const CNMConnectResponse *pnmcr = dynamic_cast<const CNMConnectResponse *>(pnm);
      if (pnmcr != nullptr) OnConnectResponse(*pnmcr);
      // An accepted client is now in NIS_LOADING, and what follows in the socket must wait until
      // the world has loaded. After a refusal the interface is inactive and MessageLoop returns
      // without sending.
      return FALSE;
    }
    case NMT_DISCONNECT: {
      conLog("Client  received a disconnect message.\n");
      const CNMDisconnect *pnmd = dynamic_cast<const CNMDisconnect *>(pnm);
      // A message that fails the cast still ends the session, with an empty reason.
      const CString strReason = Translated(pnmd != nullptr ? pnmd->nmd_strExplanation : CString());
      netPostProjectMessage("Message.Network.DisconnectedByServer", &strReason);
      Finish();
      return FALSE;
    }
    case NMT_SESSIONPARAMS: {
      const CNMSessionParams *pnmsp = dynamic_cast<const CNMSessionParams *>(pnm);
      if (pnmsp != nullptr) OnSessionParams(*pnmsp);
      return TRUE;
    }
    case NMT_MODULEINDEX: {
      const CNMModuleIndex *pnmmi = dynamic_cast<const CNMModuleIndex *>(pnm);
      // Both stores need the name: GetModuleIndex searches ci_mnModules, while GetModuleName asks
      // the replica table. Negative indices are kept out of the first one.
      if (pnmmi != nullptr && pnmmi->nmmi_iModule >= 0) ci_mnModules.Set(pnmmi->nmmi_iModule, pnmmi->nmmi_strModule);
      if (pnmmi != nullptr) ci_rtReplicas.OnModuleIndex(*pnmmi);
      return TRUE;
    }
    case NMT_REMAPLIST:
    case NMT_CREATE_ENTITY:
    case NMT_DELETE_ENTITY:
    case NMT_UPDATE:
    case NMT_INITIAL_UPDATE:
    case NMT_RELIABLE_RPC:
    case NMT_UNRELIABLE_RPC: return OnEntityMessage(pnm);
    case NMT_KEEPALIVE:
    // Nothing to do, yet not without effect: MessageLoop renews ci_tmLastMessage after any handled
    // message, so these hold off the time-out on a quiet connection.
    case NMT_RELIABLE_KEEPALIVE: return TRUE;
    case NMT_PRE_WORLD_CHANGE: {
      const CNMPreWorldChange *pnmpwc = dynamic_cast<const CNMPreWorldChange *>(pnm);
      return pnmpwc != nullptr ? OnPreWorldChange(*pnmpwc) : TRUE;
    }
    case NMT_POST_WORLD_CHANGE: {
      const CNMPostWorldChange *pnmpwc = dynamic_cast<const CNMPostWorldChange *>(pnm);
      return pnmpwc != nullptr ? OnPostWorldChange(*pnmpwc) : TRUE;
    }
    default:
      // Types not listed above are offered to the game environment before they are reported as
      // unknown.
      if (!genvGetCurrent()->HandleNetworkMessage(pnm)) conLog("Received a network message of an unknown type.\n");
      return TRUE;
  }
}

void CClientInterface::OnConnectResponse(const CNMConnectResponse &nmcr) {
  if (!nmcr.nmcr_bAccepted) {
    const CString strReason = Translated(nmcr.nmcr_strDescription);
    netPostProjectMessage("Message.Network.DisconnectedByServer", &strReason);
    conLog("Client disconnected because of connection refusal message. Reason: %1\n", strReason);
    Stop();
    return;
  }
  // The path comes from the server, so it is checked first, and a refused one never reaches
  // filFileExists. Either failure is told to the player as a missing world.
  if (!prjIsSafeContentPath(nmcr.nmcr_strWorld) || !filFileExists(nmcr.nmcr_strWorld.ConstData())) {
    netPostProjectMessage("Message.Network.WorldNA", nullptr);
    conLog("Client disconnected because he doesn't have the world file: %1\n", nmcr.nmcr_strWorld);
    Stop();
    return;
  }
  ci_iClient = nmcr.nmcr_iClient;
  ci_strWorld = nmcr.nmcr_strWorld;
  // The clock starts at the server's simulation time. With the last stamp at 0, the next packet
  // stamp only sets the base in OnPacketTimeStamp and does not move the clock.
  ci_tmServerClock = nmcr.nmcr_tmSimulation;
  ci_tmLastTimeStamp = Time{0};
  // Replicas of an earlier world must be gone before the new one is requested.
  ci_rtReplicas.Clear();
  ChangeToServerWorld(ci_strWorld);
  conLog("Connection opened succesfully!\n");
  // Set here at once, so reading pauses from this message on; MessageLoop switches to NIS_RUNNING
  // when the simulation no longer loads.
  ni_iState = NIS_LOADING;
  IProjectInstance *ppi = appGetCurrentState();
  if (ppi != nullptr) ppi->SetConnectionData(nmcr.nmcr_strCustomData);
  if (prjIsNetworkGame()) genvGetCurrent()->OnPlayerJoined(ci_iClient);
}
