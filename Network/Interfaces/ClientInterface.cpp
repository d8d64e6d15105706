/*
 * Carries a client through the life of its connection to a server and keeps the session parameters
 * on both sides in step. Start prepares the transport and the socket, Connect_t opens the way to
 * the server, and the frame loop then drives everything through ni_iState. Leaving takes two
 * stages: Disconnect only announces it, and Finish, reached later from the frame loop, ends the
 * session through Stop. ci_tmLastMessage is what time-outs are measured from, so whatever begins a
 * wait must set it anew.
 */
#include "Network/Interfaces/ClientInterface.h"
#include "Network/Demos/DemoRecorder.h"
#include "Network/Interfaces/ConnectAcceptance.h"
#include "Network/Interfaces/ConnectionSettings.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/SessionMessages.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Sockets/SocketsAPI.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/SyncLists.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"

// Both parameter sets start out equal, so SendSessionParams has nothing to send until a value
// departs from the defaults.
CClientInterface::CClientInterface() {
  ci_spOutgoing = netDefaultSessionParams();
  ci_spLastSent = netDefaultSessionParams();
  ci_ssSocket.SetCommInterface(&ci_ciComm);
}

CClientInterface::~CClientInterface() {
  // The socket works through ci_ciComm, so it is emptied and reset before the transport closes.
  ci_ssSocket.ClearQueues();
  ci_ssSocket.Reset();
  ci_ncConnection.Reset();
  ci_ciComm.Close();
}

FLOAT CClientInterface::GetIncomingBPS(void) const { return netSocketRate(ci_ciComm, NSR_INCOMING); }
FLOAT CClientInterface::GetOutgoingBPS(void) const { return netSocketRate(ci_ciComm, NSR_OUTGOING); }
FLOAT CClientInterface::GetTotalBPS(void) const { return netSocketRate(ci_ciComm, NSR_TOTAL); }

void CClientInterface::Start(void) {
  ci_ciComm.Start(NCM_CLIENT);
  ni_iState = NIS_INACTIVE;
  ci_ssSocket.ClearQueues();
  ci_ssSocket.SetCommInterface(&ci_ciComm);
  ci_ssSocket.Open(0);
  ci_mnModules.Clear();
  ci_rtReplicas.Clear();
  ci_rtReplicas.ClearModules();
  ci_iClient = -1;
  ci_strWorld.Clear();
  ci_bJoinAsPrivate = FALSE;
  ci_bJoinAsObserver = FALSE;
  ci_tmLastMessage = timGetRealTime();
}

void CClientInterface::Stop(void) {
  genvGetCurrent()->LeaveLobby();
  // The demo is stopped only if this interface is the current one, so stopping another leaves its
  // recording alone.
  if (demIsRecording() && netGetNetworkInterface() == this) demStopRecording();
  StopDemoRecording();
  // The table asks this client for templates, so it is emptied before they are deleted.
  ci_rtReplicas.Clear();
  DeleteTemplates();
  ci_ciComm.Close();
  ni_iState = NIS_INACTIVE;
  ci_ssSocket.ClearQueues();
  ci_ssSocket.Reset();
  ci_ssSocket.SetCommInterface(&ci_ciComm);
}

void CClientInterface::Connect_t(CExceptionContext &ec, const SConnectTarget &ct, BOOL bJoinAsPrivate,
                                 BOOL bJoinAsObserver) {
  ci_iClient = -1;
  ci_mnModules.Clear();
  SNetworkAddress na;
  na.na_ulIP = ct.ct_ulAddress;
  na.na_uwPort = ct.ct_uwPort;
  na.na_strHost = ct.ct_strAddress;
  // Opening gets a context of its own, so the test below sees this failure alone; TakeException
  // then passes it on to the caller.
  CExceptionContext ecOpen(&ec);
  ci_ciComm.OpenPeer_t(ecOpen, na);
  if (ecOpen.HasException()) {
    ni_iState = NIS_INACTIVE;
    ec.TakeException(ecOpen);
    return;
  }
  ci_bJoinAsPrivate = bJoinAsPrivate;
  ci_bJoinAsObserver = bJoinAsObserver;
  // Without this, the time since an earlier session would count as silence and the first frame
  // could time out at once. No request goes out yet: MessageLoop sends it when the transport is
  // ready.
  ci_tmLastMessage = timGetRealTime();
  ni_iState = NIS_CONNECTING;
}

void CClientInterface::Disconnect(void) {
  if (!IsActive()) return;
  // MessageLoop measures its 2 seconds from here before it calls Finish, which leaves the message
  // time to get out.
  ci_tmDisconnect = timGetRealTime();
  ni_iState = NIS_SHUTTINGDOWN;
  // Waiting messages are dropped first, so the disconnect message does not queue up behind them.
  netDropQueuedMessages(ci_ssSocket);
  CNMDisconnect *pnmd = new CNMDisconnect;
  if (pnmd != nullptr) ci_ssSocket.Queue(pnmd);
  // Out at once: a game stopped now still tells its server.
  ci_ssSocket.SendPacket();
  if (ci_ciComm.IsInitialised()) ci_ciComm.Poll();
}

// Needed once a server world may be running, as it also ends the sync lists. OnConnectResponse
// calls Stop alone on its refusals, where that world has not been requested.
void CClientInterface::Finish(void) {
  StopDemoRecording();
  Stop();
  wldStopSyncLists();
}

BOOL CClientInterface::IsTimedOut(void) const {
  if (IsPlayingDemo()) return FALSE;
  // The range test relies on the order of the states: those from NIS_CONNECTING to NIS_CHALLENGED
  // get the connection limit, the rest the problems limit.
  const FLOAT fLimit = ni_iState >= NIS_CONNECTING && ni_iState <= NIS_CHALLENGED ? net_fConnectionTimeout
                                                                                  : net_fProblemsTimeout;
  return timToSeconds(timGetRealTime() - ci_tmLastMessage) > fLimit;
}

void CClientInterface::SetViewerEntity(const Handle<CEntity> &hen, INDEX iClient) {
  (void)iClient;
  ci_spOutgoing.sp_henViewer = hen;
}

// Only stores the position; it travels with the next SendSessionParams that finds a difference.
void CClientInterface::SetViewerPosition(FLOAT fX, FLOAT fY, FLOAT fZ) {
  ci_spOutgoing.sp_afViewerPosition[0] = fX;
  ci_spOutgoing.sp_afViewerPosition[1] = fY;
  ci_spOutgoing.sp_afViewerPosition[2] = fZ;
}

void CClientInterface::Broadcast(const CNetworkMessage &nm) {
  // The caller keeps its message and the queue gets a clone of its own; if cloning fails, nothing
  // is sent.
  CNetworkMessage *pnm = nm.Clone();
  if (pnm != nullptr) ci_ssSocket.Queue(pnm);
}

void CClientInterface::BroadcastSide(const CNetworkMessage &nm) { ci_ssSocket.QueueSide(nm); }

void CClientInterface::OnPacketTimeStamp(const Time &tm) {
  // The server's clock moves on as its time stamps do.
  if (ci_tmLastTimeStamp.value != 0 && tm.value > ci_tmLastTimeStamp.value) {
    ci_tmServerClock = ci_tmServerClock + Time{tm.value - ci_tmLastTimeStamp.value};
  }
  ci_tmLastTimeStamp = tm;
}

INDEX CClientInterface::MeasureClientPing(INDEX iClient) const {
  // A client knows only its own round trip: other indices give 0, and so does a negative value
  // from the socket.
  if (iClient != ci_iClient) return 0;
  const SLONG slRoundTrip = ci_ssSocket.GetLastRoundTrip();
  return slRoundTrip < 0 ? 0 : (INDEX)slRoundTrip;
}

void CClientInterface::SendSessionParams(void) {
  ci_spOutgoing.sp_iMaxBPS = cli_iMaxBPS;
  // The player's wish, and the state the server last told.
  ci_spOutgoing.sp_bPauseRequested = prjGetRunningSimulation() != nullptr && simIsPaused();
  ci_spOutgoing.sp_bPaused = ci_bServerPaused;
  // MessageLoop calls this every frame, so unchanged parameters must stop here or each frame would
  // queue a message.
  if (netSameSessionParams(ci_spOutgoing, ci_spLastSent)) return;
  CNMSessionParams *pnmsp = new CNMSessionParams;
  if (pnmsp == nullptr) return;
  pnmsp->nmsp_sp = ci_spOutgoing;
  ci_ssSocket.Queue(pnmsp);
  // The recording rate is only ever raised: 20000 becomes 30000 when the client asks for 30000,
  // but a later 10000 leaves it.
  if (netIsRecordingDemo() && net_iDemoRecordingBPS < ci_spOutgoing.sp_iMaxBPS) {
    net_iDemoRecordingBPS = ci_spOutgoing.sp_iMaxBPS;
  }
  // Set only after queuing, so parameters that could not be sent still differ and are tried again
  // next frame.
  ci_spLastSent = ci_spOutgoing;
}

void CClientInterface::OnSessionParams(const CNMSessionParams &nmsp) {
  const SSessionParams &sp = nmsp.nmsp_sp;
  // Remembered even without a simulation, because SendSessionParams reports it back to the server.
  ci_bServerPaused = sp.sp_bPaused;
  if (prjGetRunningSimulation() != nullptr) {
    if (sp.sp_bPaused && !simIsPaused()) simPause();
    else if (!sp.sp_bPaused && simIsPaused()) simUnpause();
  }
  genvGetCurrent()->SetSessionAvailability(sp.sp_bJoinable, sp.sp_bInvitable);
}
