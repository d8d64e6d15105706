#include "Network/Interfaces/NetworkConnection.h"
#include "Network/Interfaces/ConnectionSettings.h"
#include "Network/Transport/CommInterface.h"
#include "Network/Sockets/SocketsAPI.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/NetworkMessage.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Time/Time.h"

FLOAT netSocketRate(const CCommInterface &ci, INDEX iRate) {
  ISocket *pso = ci.ci_psoSocket;
  if (pso == nullptr) return 1.0f;
  return iRate == NSR_INCOMING ? pso->GetIncomingBPS() : iRate == NSR_OUTGOING ? pso->GetOutgoingBPS() : pso->GetTotalBPS();
}

void netDropQueuedMessages(CSessionSocket &ss) {
  for (CNetworkMessage *pnm : ss.ss_apnmOutgoing) delete pnm;
  ss.ss_apnmOutgoing.clear();
  for (CNetworkMessage *pnm : ss.ss_apnmSide) delete pnm;
  ss.ss_apnmSide.clear();
}

BOOL netSameSessionParams(const SSessionParams &sp1, const SSessionParams &sp2) {
  if (sp1.sp_iMaxBPS != sp2.sp_iMaxBPS || sp1.sp_bJoinable != sp2.sp_bJoinable ||
      sp1.sp_bInvitable != sp2.sp_bInvitable || sp1.sp_bPauseRequested != sp2.sp_bPauseRequested ||
      sp1.sp_bPaused != sp2.sp_bPaused) {
    return FALSE;
  }
  FLOAT fDistance2 = 0.0f;
  for (INDEX i = 0; i < 3; i++) {
    const FLOAT f = sp1.sp_afViewerPosition[i] - sp2.sp_afViewerPosition[i];
    fDistance2 += f * f;
  }
  return fDistance2 <= 0.09f;
}

SSessionParams netDefaultSessionParams(void) {
  SSessionParams sp;
  sp.sp_iMaxBPS = cli_iMaxBPS;
  return sp;
}

CNetworkConnection::CNetworkConnection() {
  nc_spReported = netDefaultSessionParams();
  nc_spOutgoing = netDefaultSessionParams();
  nc_spLastSent = netDefaultSessionParams();
  Reset();
}

void CNetworkConnection::Reset(void) {
  nc_ssSocket.ClearQueues();
  nc_ssSocket.Reset();
  nc_astrTexts.Clear();
  nc_iClient = -1;
  nc_iState = NCS_FREE;
  nc_bRecording = FALSE;
  nc_bPrivateSlot = FALSE;
  nc_bHoldsSlot = FALSE;
}

void CNetworkConnection::Open(INDEX iPeer, CCommInterface *pci) {
  nc_ssSocket.ClearQueues();
  nc_ssSocket.SetCommInterface(pci);
  nc_ssSocket.Open(iPeer);
  nc_ssSocket.SetOwner(this);
  nc_iState = NCS_NEW;
  nc_iClient = iPeer;
  nc_tmLastReceive = timGetRealTime();
  nc_spReported = netDefaultSessionParams();
  nc_spOutgoing = netDefaultSessionParams();
  nc_spLastSent = netDefaultSessionParams();
}

BOOL CNetworkConnection::IsTimedOut(void) const {
  if (nc_bRecording) return FALSE;
  return timToSeconds(timGetRealTime() - nc_tmLastReceive) > net_fProblemsTimeout;
}

void CNetworkConnection::SendNow(void) {
  // The viewer: the entity the client watches, else where it reported to be.
  const CEntity *penViewer = nc_spOutgoing.sp_henViewer.Get();
  if (penViewer != nullptr) {
    const QuatVect qv = penViewer->GetPlacement();
    nc_afViewerPosition[0] = qv.v.x;
    nc_afViewerPosition[1] = qv.v.y;
    nc_afViewerPosition[2] = qv.v.z;
  } else {
    for (INDEX i = 0; i < 3; i++) nc_afViewerPosition[i] = nc_spReported.sp_afViewerPosition[i];
  }
  // 3 ms in the units of the time (32.32 fixed point), as whole 1/65536 s.
  nc_tmPackingDeadline = timGetRealTime() + Time{(SQUAD)((3 * 65536) / 1000) * 65536};
  if (!netSameSessionParams(nc_spOutgoing, nc_spLastSent)) {
    CNMSessionParams *pnmsp = new CNMSessionParams;
    if (pnmsp != nullptr) {
      pnmsp->nmsp_sp = nc_spOutgoing;
      nc_ssSocket.Queue(pnmsp);
      nc_spLastSent = nc_spOutgoing;
    }
  }
  nc_ssSocket.SendPacket();
}

void CNetworkConnection::Stop(void) {
  nc_bRecording = FALSE;
  nc_ssSocket.ClearQueues();
  Reset();
}
