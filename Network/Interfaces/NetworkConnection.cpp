/*
 * Joins a session socket to entity replication for one peer slot. Open prepares the slot, SendNow
 * brings the viewer and the session parameters up to date and has the socket send, and Reset or
 * Stop makes the slot free again. The socket knows this object as its owner and reaches
 * replication through the batch hooks; replication in turn queues reliable messages and looks up
 * class numbers and templates through the link methods. Entity updates are packed only in the
 * state NCS_CONNECTED.
 */
#include "Network/Interfaces/NetworkConnection.h"
#include "Network/Demos/DemoRecorder.h"
#include "Network/Interfaces/ConnectionSettings.h"
#include "Network/Transport/CommInterface.h"
#include "Network/Sockets/SocketsAPI.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/NetworkMessage.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Time/Time.h"
#include "Network/Interfaces/ModuleNames.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Transport/Batch.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/Files/Resources/Resource.h"
#include <chrono>

FLOAT netSocketRate(const CCommInterface &ci, INDEX iRate) {
  ISocket *pso = ci.ci_psoSocket;
  if (pso == nullptr) return 1.0f;
  // An iRate that is neither incoming nor outgoing gives the total.
  return iRate == NSR_INCOMING ? pso->GetIncomingBPS() : iRate == NSR_OUTGOING ? pso->GetOutgoingBPS() : pso->GetTotalBPS();
}

// Both lists own their messages, so these are deleted before the pointers are cleared.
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
  // Compares squares, which saves the root: 0.09 is 0.3 squared. A viewer moved by 0.2 on two axes
  // gives 0.08 and counts as unmoved; 0.3 on one axis and 0.1 on another give 0.10 and do not.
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

// The parameter records and the times keep their old values here; Open renews the records and the
// receive and promote times. nc_pmnModules and nc_pniOwner also survive, so a slot stays bound to
// its interface from one peer to the next.
void CNetworkConnection::Reset(void) {
  nc_erReplication.Clear();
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
  // Starts equal to nc_spOutgoing, so SendNow queues no parameters until something moves away from
  // these defaults.
  nc_spLastSent = netDefaultSessionParams();
  nc_erReplication.Clear();
  nc_tmLastPromote = timGetRealTime();
}

BOOL CNetworkConnection::IsTimedOut(void) const {
  if (nc_bRecording) return FALSE;
  return timToSeconds(timGetRealTime() - nc_tmLastReceive) > net_fProblemsTimeout;
}

void CNetworkConnection::SendNow(void) {
  // The viewer: the entity the client watches, else where it reported to be.
  const CEntity *penViewer = nc_spOutgoing.sp_henViewer.Get();
  // A handle whose entity is gone gives null too, so a deleted viewer leads to the reported
  // position.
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
  // The comparison is with the record last queued, not with the last frame, so slow movement adds
  // up: of two steps of 0.2 units the first is held back and the second, at 0.4, is sent. A change
  // of the viewer handle alone sends nothing.
  if (!netSameSessionParams(nc_spOutgoing, nc_spLastSent)) {
    CNMSessionParams *pnmsp = new CNMSessionParams;
    if (pnmsp != nullptr) {
      pnmsp->nmsp_sp = nc_spOutgoing;
      nc_ssSocket.Queue(pnmsp);
      nc_spLastSent = nc_spOutgoing;
    }
  }
  // Comes last, so that the viewer position and any queued parameters are in place when the packet
  // is built.
  nc_ssSocket.SendPacket();
}

void CNetworkConnection::Stop(void) {
  nc_bRecording = FALSE;
  nc_ssSocket.ClearQueues();
  Reset();
}

void CNetworkConnection::PromoteDeferred(void) {
  const Time tmNow = timGetRealTime();
  const FLOAT fTimeStep = timToSeconds(tmNow - nc_tmLastPromote);
  // Moves on even while nothing is replicated; otherwise the first step after the connection is
  // accepted would cover the whole time spent connecting.
  nc_tmLastPromote = tmNow;
  if (!Replicates()) return;
  nc_erReplication.SetViewerPosition(Vector3f(nc_afViewerPosition[0], nc_afViewerPosition[1], nc_afViewerPosition[2]));
  nc_erReplication.PromoteDeferred(fTimeStep);
}

namespace {
// Updates into the batch at its cursor while they fit; the recording
// connection's also go into the demo.
class CBatchSink : public IUpdateSink {
public:
  CBatch &bs_ba;
  // The cursor and the room are references to the caller's variables, so what AddMessage does to
  // them is seen by the caller after packing.
  UBYTE *&bs_pub;
  SLONG &bs_slRoom;
  BOOL bs_bRecord;
  CBatchSink(CBatch &ba, UBYTE *&pub, SLONG &slRoom, BOOL bRecord)
    : bs_ba(ba), bs_pub(pub), bs_slRoom(slRoom), bs_bRecord(bRecord) {}
  BOOL Add(CNMUpdateEntity *pnmue) override {
    // A message the batch refuses is not recorded, so the demo receives only updates that were
    // added to a batch.
    if (!bs_ba.AddMessage(pnmue, bs_pub, bs_slRoom)) return FALSE;
    if (bs_bRecord) demRecordMessage(pnmue);
    return TRUE;
  }
};
}  // namespace

void CNetworkConnection::PackUpdates(CBatch &ba, UBYTE *&pub, SLONG &slRoom) {
  // Without a connected peer or any room the batch and its cursor stay untouched.
  if (!Replicates() || slRoom <= 0) return;
  CBatchSink bs(ba, pub, slRoom, nc_bRecording && netGetDemoMode() == NDM_SERVER);
  // The packing deadline is 3 ms of real time from the frame's send.
  const auto tpDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
  nc_erReplication.PackUpdates((INDEX)slRoom, bs, tpDeadline);
}

void CNetworkConnection::OnBatchDelivered(CBatch &ba) {
  nc_erReplication.OnBatchDelivered(ba.ba_apnmMessages, ba.ba_slGeneralSequence);
}

void CNetworkConnection::OnBatchLost(CBatch &ba) { nc_erReplication.OnBatchLost(ba.ba_apnmMessages); }

CEntity *CNetworkConnection::FindTemplate(ULONG ulTemplateID) {
  const CNetworkInterface *pni = nc_pniOwner != nullptr ? nc_pniOwner : netGetNetworkInterface();
  return pni != nullptr ? pni->FindTemplate(ulTemplateID) : nullptr;
}

BOOL CNetworkConnection::GetClassIndexes(CEntity *pen, INDEX &iModule, INDEX &iClass) {
  if (pen == nullptr || nc_pmnModules == nullptr) return FALSE;
  CEntityClass *pec = pen->GetClass();
  // A class can be named to the other side only through its file: the pair is the file's position
  // in the module list and the class's rs_iID.
  if (pec == nullptr || !pec->IsInFile()) return FALSE;
  iModule = nc_pmnModules->Find(pec->GetFileName());
  iClass = pec->rs_iID;
  // For an unlisted file iModule is -1 while iClass is already written, so the outputs count only
  // when TRUE is returned.
  return iModule >= 0;
}
