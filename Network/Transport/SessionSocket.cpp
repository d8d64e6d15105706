/*
 * Carries network messages to and from one peer over a datagram transport, adding order and
 * repetition. SendPacket derives a byte budget from the rate, then writes a time stamp,
 * acknowledgements, batches to repeat and finally a new batch built from the queues. Sent batches
 * wait in the unacknowledged list until Acknowledge settles them. ReadPacket passes on the peer's
 * acknowledgements and sorts its batches into the received list, from which NextMessage hands out
 * messages. Sending and reading share the main and side buffers, so neither may run inside the
 * other.
 */
#include "Network/Transport/SessionSocket.h"
#include "Network/Transport/CommInterface.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Messages/RemoteCallMessages.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Calls/CallDispatcher.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeLink.h"
#include "Engine/World/Entities/Entity.h"
#include "Game/Project/Running/ProjectGame.h"
#include <algorithm>

namespace {

// While set, these two functions replace the running simulation's time step and time.
FSessionTimeStep ss_pfTimeStep = nullptr;
FSessionSimulationTime ss_pfSimulationTime = nullptr;
INDEX ss_iDemoMode = NDM_NONE;
FDemoMessageWriter ss_pfDemoWriter = nullptr;

// A batch without an acknowledgement this long is sent again.
const Time tmResendAfter = {TIM_ONESECOND / 2};
// Bytes every datagram costs beyond its areas and the link's headers.
constexpr SLONG slPacketExtra = 5;

// Without a simulation there is no frame: packets go as the reservation of
// bandwidth runs out.
FLOAT TimeStep(void) {
  if (ss_pfTimeStep != nullptr) return ss_pfTimeStep();
  return prjGetRunningSimulation() != nullptr ? prjGetTimeStep() : 0.0f;
}
Time SimulationTime(void) {
  if (ss_pfSimulationTime != nullptr) return ss_pfSimulationTime();
  return prjGetRunningSimulation() != nullptr ? prjGetCurrentTime() : Time{0};
}

void RecordInDemo(const CNetworkMessage &nm) {
  if (ss_pfDemoWriter != nullptr) ss_pfDemoWriter(nm);
}

DOUBLE Seconds(const Time &tm) { return (DOUBLE)tm.value / (DOUBLE)TIM_ONESECOND; }
Time FromSeconds(DOUBLE d) { return Time{(SQUAD)(d * (DOUBLE)TIM_ONESECOND)}; }

// Least significant byte first, whatever the machine's own order: 0x01020304 is written as 04 03
// 02 01.
void WriteULONG(UBYTE *pub, ULONG ul) {
  pub[0] = (UBYTE)ul;
  pub[1] = (UBYTE)(ul >> 8);
  pub[2] = (UBYTE)(ul >> 16);
  pub[3] = (UBYTE)(ul >> 24);
}
ULONG ReadULONG(const UBYTE *pub) {
  return (ULONG)pub[0] | ((ULONG)pub[1] << 8) | ((ULONG)pub[2] << 16) | ((ULONG)pub[3] << 24);
}
UWORD ReadUWORD(const UBYTE *pub) { return (UWORD)(pub[0] | (pub[1] << 8)); }

void DeleteMessages(std::deque<CNetworkMessage *> &apnm) {
  for (CNetworkMessage *pnm : apnm) delete pnm;
  apnm.clear();
}
void ReturnBatches(std::deque<CBatch *> &apba) {
  for (CBatch *pba : apba) netReturnBatch(pba);
  apba.clear();
}

// The type of a native function by its index, as the call dispatcher
// names it.
const CDataType *FindNativeFunction(CDataType *pdtClass, INDEX iFunction) {
  CExceptionContext ec;
  return vmGetFunctionType(CCallDispatcher::FindFunction(ec, FALSE, pdtClass, iFunction));
}

// Whether the called function replaces older queued calls of itself. The
// target of an outgoing call is a handle of the sender's side (a client's
// names the server's entity, mapped to the local replica first).
BOOL ReplacesOlderCalls(const CNMUnreliableRPC &nm) {
  // Only native functions with a valid index can be looked up for the flag, so other calls are
  // queued without replacing anything.
  if (nm.nmrc_bScriptCall || nm.nmrc_iFunction < 0) return FALSE;
  const ULONG ulLocal = netRemapServerHandle(nm.nmrc_ulTarget);
  CNetworkInterface *pni = netGetNetworkInterface();
  const CObject *pob = pni != nullptr ? pni->FindLocalEntity(ulLocal) : Handle<CObject>::FromValue(ulLocal).Get();
  if (pob == nullptr) return FALSE;
  const CDataType *pdtFunction = FindNativeFunction(pob->mdGetDataType(), nm.nmrc_iFunction);
  return pdtFunction != nullptr && (pdtFunction->dt_ulFlags & NET_FUNCTION_REPLACES_OLDER) != 0;
}

}  // namespace

void netSetSessionClock(FSessionTimeStep pfTimeStep, FSessionSimulationTime pfSimulationTime) {
  ss_pfTimeStep = pfTimeStep;
  ss_pfSimulationTime = pfSimulationTime;
}

INDEX netGetDemoMode(void) { return ss_iDemoMode; }
void netSetDemoMode(INDEX iMode) { ss_iDemoMode = iMode; }
void netSetDemoMessageWriter(FDemoMessageWriter pfWriter) { ss_pfDemoWriter = pfWriter; }

CSessionSocket::CSessionSocket() { Reset(); }

CSessionSocket::~CSessionSocket() { ClearQueues(); }

void CSessionSocket::Reset(void) {
  ClearQueues();
  ss_iPeer = -1;
  ss_bRecording = FALSE;
  // Sequences start at 0, so -1 stands for none yet: batch 0 is then newer than the last one
  // delivered, and reliable number 0 is the expected -1 + 1.
  ss_slLastAppendedGeneral = -1;
  ss_slLastDeliveredGeneral = -1;
  ss_slLastDeliveredReliable = -1;
  ss_slBudget = -1;
  ss_slNextGeneral = 0;
  ss_slNextReliable = 0;
  ss_ulRate = 0;
  ss_psoOwner = nullptr;
  ss_tmReservedUntil = Time{0};
  for (SLONG &sl : ss_aslRoundTrips) sl = -1;
  ss_iRoundTrip = 0;
  ss_slMainUsed = 0;
  ss_slSideUsed = 0;
}

void CSessionSocket::Open(INDEX iPeer) {
  Reset();
  ss_iPeer = iPeer;
  // Starts the reservation at the present. Left at zero, the first budget would treat all the time
  // since the clock's zero as unused bandwidth.
  ss_tmReservedUntil = timGetRealTime();
}

// The rate counts bytes per second: ComputeBudget multiplies it by seconds to get bytes.
void CSessionSocket::SetMaxBPS(ULONG ulRate) {
  ss_ulRate = ulRate;
  conTrace("Set max BPS for session socket to: %1.\n", (SLONG)ulRate);
}

// Takes ownership of the message. A call that replaces older ones takes the queue position of the
// first waiting call with the same target, function index and script flag, and that older call is
// deleted; it does not move to the end.
void CSessionSocket::Queue(CNetworkMessage *pnm) {
  if (pnm == nullptr) return;
  if (pnm->nm_ulType == NMT_UNRELIABLE_RPC) {
    const CNMUnreliableRPC *pnmCall = dynamic_cast<const CNMUnreliableRPC *>(pnm);
    if (pnmCall != nullptr && ReplacesOlderCalls(*pnmCall)) {
      for (CNetworkMessage *&pnmQueued : ss_apnmOutgoing) {
        if (pnmQueued->nm_ulType != NMT_UNRELIABLE_RPC) continue;
        const CNMUnreliableRPC *pnmOld = dynamic_cast<const CNMUnreliableRPC *>(pnmQueued);
        if (pnmOld == nullptr || pnmOld->nmrc_ulTarget != pnmCall->nmrc_ulTarget ||
            pnmOld->nmrc_iFunction != pnmCall->nmrc_iFunction || pnmOld->nmrc_bScriptCall != pnmCall->nmrc_bScriptCall) {
          continue;
        }
        delete pnmQueued;
        pnmQueued = pnm;
        return;
      }
    }
  }
  ss_apnmOutgoing.push_back(pnm);
}

// Queues a clone, so the caller keeps its own message, unlike with Queue.
void CSessionSocket::QueueSide(const CNetworkMessage &nm) {
  CNetworkMessage *pnm = nm.Clone();
  if (pnm != nullptr) ss_apnmSide.push_back(pnm);
}

void CSessionSocket::ClearQueues(void) {
  DeleteMessages(ss_apnmOutgoing);
  DeleteMessages(ss_apnmSide);
  DeleteMessages(ss_apnmReceivedSide);
  ReturnBatches(ss_apbaUnacknowledged);
  ReturnBatches(ss_apbaReceived);
  ss_asaOutgoingAcks.clear();
}

SLONG CSessionSocket::GetLastRoundTrip(void) const {
  // ss_iRoundTrip is the slot written next, so the latest value lies one before it. Adding the
  // ring's size first keeps the index from going negative when the next slot is 0.
  return ss_aslRoundTrips[(ss_iRoundTrip + NET_ROUND_TRIPS - 1) % NET_ROUND_TRIPS];
}

// Gives the bytes that may go now, or -1 while the link is reserved too far ahead. With a step of
// 0.05 s, a reservation 0.02 s ahead and a rate of 10000, the slack is 0.05 * 1.2 - 0.02 = 0.04 s,
// which makes 400 bytes before the limits apply. With a step of 0 the reservation must lie in the
// past.
SLONG CSessionSocket::ComputeBudget(const Time &tmNow) const {
  const DOUBLE dAhead = Seconds(ss_tmReservedUntil - tmNow);
  const DOUBLE dSlack = (DOUBLE)TimeStep() * 1.2 - dAhead;
  if (dSlack <= 0.0) return -1;
  const DOUBLE dBudget = dSlack * (DOUBLE)ss_ulRate;
  // Compared before the cast, because after a long pause the value could be more than an SLONG
  // holds.
  if (dBudget >= NET_MAX_PACKET_BUDGET) return NET_MAX_PACKET_BUDGET;
  return std::max((SLONG)dBudget, (SLONG)NET_MIN_PACKET_BUDGET);
}

// Writes all received entries before the missing ones, because the reader tells them apart by
// position alone: with counts of 2 and 1, the first two sequences are received and the third is
// missing. Entries that do not fit stay queued for a later packet.
void CSessionSocket::WriteAcknowledgements(void) {
  // The counts are known only once the entries are written, so their 4 bytes are set aside here
  // and filled in at the end.
  UBYTE *pubCounts = ss_aubMain + ss_slMainUsed;
  ss_slMainUsed += 4;
  ULONG ctReceived = 0, ctMissing = 0;
  std::vector<SSessionAck> asaLeft;
  for (const SSessionAck &sa : ss_asaOutgoingAcks) {
    if (sa.sa_iKind == NAK_RECEIVED && ctReceived < 0xFFFF && RoomLeft() > 6) {
      WriteULONG(ss_aubMain + ss_slMainUsed, (ULONG)sa.sa_slSequence);
      ss_slMainUsed += 4;
      ctReceived++;
    } else {
      asaLeft.push_back(sa);
    }
  }
  ss_asaOutgoingAcks.clear();
  for (const SSessionAck &sa : asaLeft) {
    if (sa.sa_iKind == NAK_MISSING && ctMissing < 0xFFFF && RoomLeft() > 4) {
      WriteULONG(ss_aubMain + ss_slMainUsed, (ULONG)sa.sa_slSequence);
      ss_slMainUsed += 4;
      ctMissing++;
    } else {
      ss_asaOutgoingAcks.push_back(sa);
    }
  }
  pubCounts[0] = (UBYTE)ctReceived;
  pubCounts[1] = (UBYTE)(ctReceived >> 8);
  pubCounts[2] = (UBYTE)ctMissing;
  pubCounts[3] = (UBYTE)(ctMissing >> 8);
}

void CSessionSocket::LoseUnreliable(CBatch &ba) {
  // The owner is told first, while the batch still holds the content that is about to be deleted.
  if (ss_psoOwner != nullptr) ss_psoOwner->OnBatchLost(ba);
  ba.DeleteUnreliable();
}

// Writes a batch again and puts it at the back of the unacknowledged list, so the caller must have
// taken it off that list before. ba_tmFirstSend stays as it was, and round trips are measured from
// it.
void CSessionSocket::Transmit(CBatch *pba, BOOL bReliableOnly, const Time &tmNow) {
  UBYTE *pub = ss_aubMain + ss_slMainUsed;
  SLONG slRoom = RoomLeft();
  pba->Write(pub, slRoom, bReliableOnly);
  ss_slMainUsed = (SLONG)(pub - ss_aubMain);
  pba->ba_tmSend = tmNow;
  pba->ba_bLost = FALSE;
  ss_apbaUnacknowledged.push_back(pba);
}

void CSessionSocket::SendPacket(void) {
  const Time tmNow = timGetRealTime();
  ss_slBudget = ComputeBudget(tmNow);
  // The stamp and the two counts alone take 4 + 4 = 8 bytes, so a smaller budget, or the -1 of a
  // reserved link, sends nothing.
  if (ss_slBudget <= 7) return;
  ss_slMainUsed = 0;
  ss_slSideUsed = 0;

  // Dropping the lowest 22 bits lets the stamp cover a longer time in 32 bits. ReadPacket shifts
  // back by the same 22, so both places must change together.
  WriteULONG(ss_aubMain, (ULONG)((UQUAD)SimulationTime().value >> 22));
  ss_slMainUsed = 4;
  WriteAcknowledgements();

  // Batches the peer reported missing go again, their unreliable content
  // given up.
  BOOL bRoomLeft = TRUE;
  // Looks at the front only; a lost batch behind one that is not lost is left to the loop below,
  // which goes by age. Transmit clears the flag and appends at the back, so the loop comes to an
  // end.
  while (!ss_apbaUnacknowledged.empty() && ss_apbaUnacknowledged.front()->ba_bLost) {
    CBatch *pba = ss_apbaUnacknowledged.front();
    LoseUnreliable(*pba);
    if (pba->IsEmpty()) {
      ss_apbaUnacknowledged.pop_front();
      netReturnBatch(pba);
      continue;
    }
    if (pba->GetPackedSize(FALSE) > RoomLeft()) {
      bRoomLeft = FALSE;
      break;
    }
    ss_apbaUnacknowledged.pop_front();
    Transmit(pba, FALSE, tmNow);
  }

  // Batches without an acknowledgement for too long go again with their
  // reliable messages. What else they held counts as lost: the peer may
  // acknowledge this copy without ever having seen it.
  size_t ctOld = ss_apbaUnacknowledged.size();
  for (size_t i = 0; bRoomLeft && i < ctOld;) {
    CBatch *pba = ss_apbaUnacknowledged[i];
    if (tmNow - pba->ba_tmSend < tmResendAfter) {
      i++;
      continue;
    }
    if (pba->GetPackedSize(TRUE) > RoomLeft()) {
      bRoomLeft = FALSE;
      break;
    }
    ss_apbaUnacknowledged.erase(ss_apbaUnacknowledged.begin() + (ptrdiff_t)i);
    ctOld--;
    LoseUnreliable(*pba);
    if (pba->IsEmpty()) {
      netReturnBatch(pba);
      continue;
    }
    Transmit(pba, TRUE, tmNow);
  }

  // A repeat that found no room also keeps a new batch out, so that older data goes first.
  if (bRoomLeft) BuildBatch(tmNow);

  const SLONG slBytes = ss_slMainUsed + ss_slSideUsed;
  const SLONG slOverhead =
    ss_pciTransport != nullptr && ss_pciTransport->ci_psaSockets != nullptr ? ss_pciTransport->ci_psaSockets->GetPacketOverhead()
                                                                           : 0;
  // The lower bound also keeps the division below away from zero when no rate has been set.
  const DOUBLE dRate = (DOUBLE)std::max<ULONG>(1000, std::min<ULONG>(ss_ulRate, 1000000));
  // Extends the reservation by the time this packet takes: 495 bytes without link overhead, plus
  // the 5 extra, at a rate of 1000 reserve 0.5 s. Starting no earlier than now means that idle
  // time is not saved up.
  ss_tmReservedUntil = std::max(ss_tmReservedUntil, tmNow) + FromSeconds((slBytes + slOverhead + slPacketExtra) / dRate);
  if (!ss_bRecording && ss_pciTransport != nullptr) {
    ss_pciTransport->Send(ss_iPeer, ss_aubMain, ss_slMainUsed, ss_aubSide, ss_slSideUsed);
  }
}

// Moves messages from the queues into a new batch while writing them into the packet, and returns
// false if nothing was added. The sequence counters advance only at the end, so an abandoned batch
// leaves no gap in the numbers the peer sees.
BOOL CSessionSocket::BuildBatch(const Time &tmNow) {
  if (ss_psoOwner != nullptr) ss_psoOwner->PromoteDeferred();
  CBatch *pba = netTakeBatch();
  pba->ba_slGeneralSequence = ss_slNextGeneral;
  pba->ba_slReliableSequence = ss_slNextReliable;
  if (RoomLeft() < NET_BATCH_HEADER) {
    netReturnBatch(pba);
    return FALSE;
  }
  const SLONG slHeaderAt = ss_slMainUsed;
  WriteULONG(ss_aubMain + ss_slMainUsed, (ULONG)pba->ba_slGeneralSequence);
  WriteULONG(ss_aubMain + ss_slMainUsed + 4, (ULONG)pba->ba_slReliableSequence);
  ss_slMainUsed += NET_BATCH_HEADER;
  const BOOL bDemo = ss_bRecording && netGetDemoMode() == NDM_SERVER;

  while (!ss_apnmSide.empty()) {
    CNetworkMessage *pnm = ss_apnmSide.front();
    UBYTE *pub = ss_aubSide + ss_slSideUsed;
    SLONG slRoom = RoomLeft();
    // The first side message that does not fit stays at the front and ends the loop, which
    // preserves their order.
    if (!netPackMessage(*pnm, pub, slRoom)) break;
    ss_slSideUsed = (SLONG)(pub - ss_aubSide);
    pba->ba_apnmSide.push_back(pnm);
    ss_apnmSide.pop_front();
  }

  // What no packet can ever carry would hold everything back for good.
  for (size_t i = 0; i < ss_apnmOutgoing.size();) {
    CNetworkMessage *pnm = ss_apnmOutgoing[i];
    const SLONG slSize = pnm->GetPackedSize();
    if (slSize <= NET_MAX_MESSAGE_SIZE) {
      i++;
      continue;
    }
    conError("A network message of %1 bytes does not fit into a packet; it is dropped.\n", slSize);
    ss_apnmOutgoing.erase(ss_apnmOutgoing.begin() + (ptrdiff_t)i);
    delete pnm;
  }
  // Reliable messages first, in queue order; one that does not fit holds
  // back everything unreliable.
  BOOL bAllReliable = TRUE;
  for (size_t i = 0; i < ss_apnmOutgoing.size();) {
    CNetworkMessage *pnm = ss_apnmOutgoing[i];
    if (!pnm->IsReliable()) {
      i++;
      continue;
    }
    UBYTE *pub = ss_aubMain + ss_slMainUsed;
    SLONG slRoom = RoomLeft();
    // AddMessage works on copies of the position and the room, and ss_slMainUsed moves only on
    // success, so a failed attempt leaves nothing counted. The message leaves the queue only once
    // the batch has accepted it, so it has one owner throughout.
    if (!pba->AddMessage(pnm, pub, slRoom)) {
      bAllReliable = FALSE;
      break;
    }
    ss_slMainUsed = (SLONG)(pub - ss_aubMain);
    ss_apnmOutgoing.erase(ss_apnmOutgoing.begin() + (ptrdiff_t)i);
    if (bDemo) RecordInDemo(*pnm);
  }
  if (bAllReliable) {
    // The loop above has removed every reliable message by now, so only unreliable ones are left,
    // and the first that does not fit ends the packet.
    while (!ss_apnmOutgoing.empty()) {
      CNetworkMessage *pnm = ss_apnmOutgoing.front();
      UBYTE *pub = ss_aubMain + ss_slMainUsed;
      SLONG slRoom = RoomLeft();
      if (!pba->AddMessage(pnm, pub, slRoom)) break;
      ss_slMainUsed = (SLONG)(pub - ss_aubMain);
      ss_apnmOutgoing.pop_front();
      if (bDemo) RecordInDemo(*pnm);
    }
    if (ss_psoOwner != nullptr) {
      UBYTE *pub = ss_aubMain + ss_slMainUsed;
      SLONG slRoom = RoomLeft();
      ss_psoOwner->PackUpdates(*pba, pub, slRoom);
      // The owner never writes past the room it was given.
      const SLONG slUsed = (SLONG)(pub - ss_aubMain);
      // The one byte subtracted is kept for the end marker written below. A position outside the
      // permitted range is not adopted, so the packet then ends where it did before the owner's
      // updates.
      if (!CODEGUARD_CHECK(slUsed < ss_slMainUsed || slUsed > ss_slBudget - ss_slSideUsed - 1)) ss_slMainUsed = slUsed;
    }
    // With nothing to say, a keep-alive fills the batch, so the peer still gets a sequence to
    // acknowledge.
    if (pba->IsEmpty()) {
      CNMKeepAlive *pnmKeep = new CNMKeepAlive;
      UBYTE *pub = ss_aubMain + ss_slMainUsed;
      SLONG slRoom = RoomLeft();
      if (pba->AddMessage(pnmKeep, pub, slRoom)) {
        ss_slMainUsed = (SLONG)(pub - ss_aubMain);
      } else {
        delete pnmKeep;
      }
    }
  }

  // An empty batch remains, for instance, when the first reliable message did not fit. Going back
  // to the header's position takes the header out of the packet again.
  if (pba->IsEmpty()) {
    netReturnBatch(pba);
    ss_slMainUsed = slHeaderAt;
    return FALSE;
  }
  // No acknowledgement will arrive for a recording, so the batch counts as delivered at once and
  // does not enter the unacknowledged list.
  if (ss_bRecording) {
    if (ss_psoOwner != nullptr) ss_psoOwner->OnBatchDelivered(*pba);
    netReturnBatch(pba);
    ss_slNextGeneral++;
    return TRUE;
  }
  ss_aubMain[ss_slMainUsed++] = NET_BATCH_END;
  ss_slNextGeneral++;
  // Only batches with reliable content use up a reliable number, so the peer can expect these
  // without gaps: if general batches 5 and 7 are reliable and 6 is not, they may carry reliable
  // numbers 2 and 3.
  if (pba->ba_bReliable) ss_slNextReliable++;
  pba->ba_tmSend = tmNow;
  pba->ba_tmFirstSend = tmNow;
  ss_apbaUnacknowledged.push_back(pba);
  return TRUE;
}

void CSessionSocket::ReadBatch(void) {
  if (ss_pciTransport == nullptr || ss_iPeer < 0) return;
  for (;;) {
    // The sizes go in as the buffers' capacity and come back as the bytes received, so they are
    // set anew for each packet.
    SLONG slMain = (SLONG)sizeof(ss_aubMain);
    SLONG slSide = (SLONG)sizeof(ss_aubSide);
    if (!ss_pciTransport->Receive(ss_iPeer, nullptr, ss_aubMain, slMain, ss_aubSide, slSide)) break;
    ReadPacket(slMain, slSide);
  }
}

void CSessionSocket::ReadPacket(SLONG slMain, SLONG slSide) {
  const Time tmNow = timGetRealTime();
  const UBYTE *pub = ss_aubMain;
  SLONG slLeft = slMain;
  if (slLeft < 8) return;
  const ULONG ulStamp = ReadULONG(pub);
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pni != nullptr) pni->OnPacketTimeStamp(Time{(SQUAD)((UQUAD)ulStamp << 22)});
  const SLONG ctReceived = ReadUWORD(pub + 4);
  const SLONG ctMissing = ReadUWORD(pub + 6);
  pub += 8;
  slLeft -= 8;
  // Counts of 2 and 1 need 4 * 3 = 12 bytes. Checking the sum before the loop keeps its reads
  // inside the packet.
  if (CODEGUARD_CHECK(4 * (ctReceived + ctMissing) > slLeft)) {
    // Counts past the packet: no acknowledgements, the batches still read.
  } else {
    for (SLONG i = 0; i < ctReceived + ctMissing; i++) {
      Acknowledge((SLONG)ReadULONG(pub), i < ctReceived ? NAK_RECEIVED : NAK_MISSING, tmNow);
      pub += 4;
      slLeft -= 4;
    }
  }

  while (slLeft > 0) {
    if (slLeft < NET_BATCH_HEADER) {
      conError("ReadBatch() didn't consume any data! Ignoring the %1 bytes left in the packet.\n", slLeft);
      break;
    }
    ReadOneBatch(pub, slLeft);
  }

  const UBYTE *pubSide = ss_aubSide;
  SLONG slSideLeft = slSide;
  while (slSideLeft > 0) {
    CNetworkMessage *pnm = netUnpackNextMessage(pubSide, slSideLeft);
    if (pnm == nullptr) break;
    ss_apnmReceivedSide.push_back(pnm);
  }
}

// When the list is full the entry is dropped. The sender of a batch then gets no answer for it and
// treats it by age.
void CSessionSocket::AddOutgoingAck(SLONG slSequence, INDEX iKind) {
  if ((INDEX)ss_asaOutgoingAcks.size() >= NET_MAX_PENDING_ACKS) return;
  ss_asaOutgoingAcks.push_back({slSequence, iKind});
}

void CSessionSocket::ReadOneBatch(const UBYTE *&pub, SLONG &slLeft) {
  if ((INDEX)ss_apbaReceived.size() >= NET_MAX_RECEIVED_BATCHES) {
    // Left unacknowledged: the peer sends what matters again.
    pub += slLeft;
    slLeft = 0;
    return;
  }
  CBatch *pba = netTakeBatch();
  pba->Read(pub, slLeft);
  const SLONG slGeneral = pba->ba_slGeneralSequence;
  // Repeats are acknowledged too, since the earlier acknowledgement may have been lost and the
  // peer would go on sending the batch.
  AddOutgoingAck(slGeneral, NAK_RECEIVED);

  // Reliable batches are delivered in order, so a number at or below the last one delivered has
  // been handled already.
  if (pba->ba_bReliable && pba->ba_slReliableSequence <= ss_slLastDeliveredReliable) {
    netReturnBatch(pba);
    return;
  }
  // This batch comes no later in sequence than one already finished. Its unreliable messages are
  // out of date and dropped, except updates; reliable ones stay, because their order follows the
  // reliable number.
  if (slGeneral <= ss_slLastDeliveredGeneral) {
    std::vector<CNetworkMessage *> &apnm = pba->ba_apnmMessages;
    size_t ctKept = 0;
    for (CNetworkMessage *pnm : apnm) {
      if (pnm->IsReliable() || pnm->nm_ulType == NMT_UPDATE) {
        apnm[ctKept++] = pnm;
      } else {
        delete pnm;
      }
    }
    apnm.resize(ctKept);
    if (apnm.empty()) {
      netReturnBatch(pba);
      return;
    }
  }
  // Keeps the received list sorted by general sequence and free of duplicates; NextMessage relies
  // on the lowest one being in front.
  auto it = ss_apbaReceived.begin();
  for (; it != ss_apbaReceived.end(); ++it) {
    if ((*it)->ba_slGeneralSequence == slGeneral) {
      netReturnBatch(pba);
      return;
    }
    if ((*it)->ba_slGeneralSequence > slGeneral) break;
  }
  const BOOL bAtEnd = it == ss_apbaReceived.end();
  ss_apbaReceived.insert(it, pba);
  if (bAtEnd && slGeneral > ss_slLastAppendedGeneral) {
    // If 4 was the last one appended and 8 arrives, 5, 6 and 7 are reported missing, up to the
    // limit per gap. The wider type keeps the + 1 from overflowing.
    const SQUAD sqFirst = (SQUAD)ss_slLastAppendedGeneral + 1;
    const SQUAD sqEnd = std::min<SQUAD>(slGeneral, sqFirst + NET_MAX_MISSING_PER_GAP);
    for (SQUAD sq = sqFirst; sq < sqEnd; sq++) AddOutgoingAck((SLONG)sq, NAK_MISSING);
    ss_slLastAppendedGeneral = slGeneral;
  }
}

void CSessionSocket::Acknowledge(SLONG slSequence, INDEX iKind, const Time &tmNow) {
  auto it = std::find_if(ss_apbaUnacknowledged.begin(), ss_apbaUnacknowledged.end(),
                         [&](const CBatch *pba) { return pba->ba_slGeneralSequence == slSequence; });
  // The peer acknowledges every copy it reads, so an answer for a batch already settled is normal
  // and ignored.
  if (it == ss_apbaUnacknowledged.end()) return;
  CBatch *pba = *it;
  // Measured from the first sending even if the batch was repeated, and taken from reports of
  // missing batches as well.
  const SQUAD sqMilliseconds = (SQUAD)(Seconds(tmNow - pba->ba_tmFirstSend) * 1000.0);
  ss_aslRoundTrips[ss_iRoundTrip] = (SLONG)std::clamp<SQUAD>(sqMilliseconds, 0, 0x7FFFFFFF);
  ss_iRoundTrip = (ss_iRoundTrip + 1) % NET_ROUND_TRIPS;
  if (iKind == NAK_RECEIVED) {
    // The owner must not change the unacknowledged list during this call, because the iterator is
    // used right after it.
    if (ss_psoOwner != nullptr) ss_psoOwner->OnBatchDelivered(*pba);
    ss_apbaUnacknowledged.erase(it);
    netReturnBatch(pba);
    return;
  }
  // A batch with something left to repeat stays in the list, marked for the next SendPacket; an
  // emptied one is finished.
  LoseUnreliable(*pba);
  if (pba->IsEmpty()) {
    ss_apbaUnacknowledged.erase(it);
    netReturnBatch(pba);
  } else {
    pba->ba_bLost = TRUE;
  }
}

// Hands out one message at a time. Reliable ones come only from the front batch, and only if its
// number is the next expected: after 3, a batch with 4 is read but one with 5 waits. Otherwise the
// first unreliable message of any batch is taken, so a gap holds back reliable messages only.
CNetworkMessage *CSessionSocket::NextMessage(void) {
  if (ss_apbaReceived.empty()) return nullptr;
  CNetworkMessage *pnm = nullptr;
  CBatch *pbaHead = ss_apbaReceived.front();
  if (pbaHead->ba_bReliable &&
      (SQUAD)pbaHead->ba_slReliableSequence == (SQUAD)ss_slLastDeliveredReliable + 1) {
    for (INDEX i = 0; i < (INDEX)pbaHead->ba_apnmMessages.size(); i++) {
      if (pbaHead->ba_apnmMessages[(size_t)i]->IsReliable()) {
        pnm = pbaHead->TakeMessage(i);
        break;
      }
    }
  }
  for (auto it = ss_apbaReceived.begin(); pnm == nullptr && it != ss_apbaReceived.end(); ++it) {
    CBatch *pba = *it;
    for (INDEX i = 0; i < (INDEX)pba->ba_apnmMessages.size(); i++) {
      if (!pba->ba_apnmMessages[(size_t)i]->IsReliable()) {
        pnm = pba->TakeMessage(i);
        break;
      }
    }
  }
  // Batches are finished from the front only, so the last delivered numbers follow the list's
  // order. One emptied behind a waiting batch stays until its turn.
  while (!ss_apbaReceived.empty() && ss_apbaReceived.front()->IsEmpty()) {
    CBatch *pba = ss_apbaReceived.front();
    ss_slLastDeliveredGeneral = pba->ba_slGeneralSequence;
    if (pba->ba_bReliable) ss_slLastDeliveredReliable = pba->ba_slReliableSequence;
    ss_apbaReceived.pop_front();
    netReturnBatch(pba);
  }
  if (pnm != nullptr && netGetDemoMode() == NDM_CLIENT) RecordInDemo(*pnm);
  return pnm;
}

CNetworkMessage *CSessionSocket::NextSideMessage(void) {
  if (ss_apnmReceivedSide.empty()) return nullptr;
  CNetworkMessage *pnm = ss_apnmReceivedSide.front();
  ss_apnmReceivedSide.pop_front();
  return pnm;
}

namespace {

// The messages a world change keeps.
BOOL IsKeptAcrossWorldChange(const CNetworkMessage *pnm) {
  const ULONG ulType = pnm->nm_ulType;
  // The range depends on how the message types are numbered: a type placed between these two is
  // kept as well.
  return (ulType >= NMT_REQ_CONNECT && ulType <= NMT_SESSIONPARAMS) || ulType == NMT_RELIABLE_RPC ||
         ulType == NMT_PRE_WORLD_CHANGE;
}

// Keeps a batch's messages that survive a world change; a reliable batch left
// empty gets a reliable keep-alive, so that its reliable sequence still
// arrives.
void PurgeBatch(CBatch &ba) {
  std::vector<CNetworkMessage *> &apnm = ba.ba_apnmMessages;
  size_t ctKept = 0;
  for (CNetworkMessage *pnm : apnm) {
    if (pnm->IsReliable() && IsKeptAcrossWorldChange(pnm)) {
      // Compacts in place: ctKept never passes the position being read, so no message is
      // overwritten before it has been looked at.
      apnm[ctKept++] = pnm;
    } else {
      delete pnm;
    }
  }
  apnm.resize(ctKept);
  if (apnm.empty() && ba.ba_bReliable) apnm.push_back(new CNMReliableKeepAlive);
}

}  // namespace

// Strips every queue for a new world without disturbing the reliable numbering. Queued messages
// are kept by type alone, whereas those already in batches must be reliable too.
void CSessionSocket::PurgeForWorldChange(void) {
  auto IsKept = IsKeptAcrossWorldChange;
  std::deque<CNetworkMessage *> apnmKept;
  for (CNetworkMessage *pnm : ss_apnmOutgoing) {
    if (IsKept(pnm)) {
      apnmKept.push_back(pnm);
    } else {
      delete pnm;
    }
  }
  ss_apnmOutgoing.swap(apnmKept);

  // Running backwards, an erase shifts only batches already visited. The test comes before the
  // decrement, so the loop ends at 0 without the unsigned index wrapping.
  for (size_t i = ss_apbaUnacknowledged.size(); i-- > 0;) {
    CBatch *pba = ss_apbaUnacknowledged[i];
    PurgeBatch(*pba);
    if (pba->IsEmpty()) {
      ss_apbaUnacknowledged.erase(ss_apbaUnacknowledged.begin() + (ptrdiff_t)i);
      netReturnBatch(pba);
    }
  }
  DeleteMessages(ss_apnmSide);
  DeleteMessages(ss_apnmReceivedSide);
  // Received batches keep what survives too: they are acknowledged already,
  // and a reliable one dropped here would hold back every later one.
  for (size_t i = ss_apbaReceived.size(); i-- > 0;) {
    CBatch *pba = ss_apbaReceived[i];
    PurgeBatch(*pba);
    if (pba->IsEmpty()) {
      ss_apbaReceived.erase(ss_apbaReceived.begin() + (ptrdiff_t)i);
      netReturnBatch(pba);
    }
  }
}
