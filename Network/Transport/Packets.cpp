/*
 * Converts packet records to and from datagram bytes, recycles them through one shared pool and
 * chains them into queues. SetData and Decode both empty the packet first and check the sizes
 * before copying anything. The queue link is stored in the packet itself, so a packet can wait in
 * only one queue at a time.
 */
#include "Network/Transport/Packets.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cstring>
#include <vector>

namespace {

// Limits the free packets the pool holds on to, not the packets that are out.
constexpr INDEX ctKeptPackets = 32;

struct SPacketPool {
  std::vector<SPacket *> pp_appaFree;
  INDEX pp_ctOut = 0;
  INDEX pp_ctOverflows = 0;
  ~SPacketPool() {
    for (SPacket *ppa : pp_appaFree) delete ppa;
  }
};

SPacketPool &Pool(void) {
  static SPacketPool pp;
  return pp;
}

}  // namespace

BOOL SPacket::SetData(UBYTE ubKind, UWORD uwWord, const void *pvPayload, SLONG slPayload, const void *pvSide,
                      SLONG slSide) {
  if (pvPayload == nullptr || slPayload < 0) slPayload = 0;
  if (pvSide == nullptr || slSide < 0) slSide = 0;
  Clear();
  // The packet is already empty here, so a refusal leaves no old lengths behind. The payload may
  // have 1005 - 3 = 1002 bytes, as many as fit behind the header in pa_aubData; Encode checks the
  // size of the whole datagram.
  if (slPayload > NET_MAX_DATAGRAM - NET_PACKET_HEADER || slSide > NET_MAX_DATAGRAM) return FALSE;
  pa_ubKind = ubKind;
  pa_aubData[0] = ubKind;
  pa_aubData[1] = (UBYTE)uwWord;
  pa_aubData[2] = (UBYTE)(uwWord >> 8);
  if (slPayload > 0) memcpy(pa_aubData + NET_PACKET_HEADER, pvPayload, (size_t)slPayload);
  if (slSide > 0) memcpy(pa_aubSide, pvSide, (size_t)slSide);
  pa_uwDataLength = (UWORD)(slPayload + NET_PACKET_HEADER);
  pa_slSideLength = slSide;
  // GetConnectionWord reads the word from the address, so it is stored there as well as in the
  // header bytes.
  pa_naAddress.na_ulKind = uwWord;
  return TRUE;
}

void SPacket::Clear(void) {
  pa_ubKind = 0;
  pa_uwDataLength = 0;
  pa_slSideLength = 0;
  pa_ppaNext = nullptr;
  pa_naAddress = SNetworkAddress();
}

SLONG SPacket::Encode(UBYTE *pubBuffer, SLONG slBufferSize) const {
  // A payload of 10 bytes with 4 bytes of side data has a length field of 13 and makes 2 + 13 + 4
  // = 19 bytes.
  const SLONG slSize = 2 + (SLONG)pa_uwDataLength + pa_slSideLength;
  if (CODEGUARD_CHECK(slSize > NET_MAX_DATAGRAM || slSize > slBufferSize || pubBuffer == nullptr)) return -1;
  pubBuffer[0] = (UBYTE)pa_uwDataLength;
  pubBuffer[1] = (UBYTE)(pa_uwDataLength >> 8);
  memcpy(pubBuffer + 2, pa_aubData, pa_uwDataLength);
  if (pa_slSideLength > 0) memcpy(pubBuffer + 2 + pa_uwDataLength, pa_aubSide, (size_t)pa_slSideLength);
  return slSize;
}

BOOL SPacket::Decode(const UBYTE *pubDatagram, SLONG slSize, const SNetworkAddress &naSender) {
  Clear();
  if (slSize < 2 || pubDatagram == nullptr) return FALSE;
  const SLONG slLength = (SLONG)pubDatagram[0] | ((SLONG)pubDatagram[1] << 8);
  // The kind and the connection word must be there: a shorter length would
  // make them up.
  if (CODEGUARD_CHECK(slLength < NET_PACKET_HEADER || slLength > NET_MAX_DATAGRAM || slLength + 2 > slSize ||
                      slSize > NET_MAX_DATAGRAM)) {
    return FALSE;
  }
  memcpy(pa_aubData, pubDatagram + 2, (size_t)slLength);
  pa_uwDataLength = (UWORD)slLength;
  // The side data has no length field of its own: 19 bytes with a length of 13 leave 19 - 2 - 13 =
  // 4.
  pa_slSideLength = slSize - 2 - slLength;
  if (pa_slSideLength > 0) memcpy(pa_aubSide, pubDatagram + 2 + slLength, (size_t)pa_slSideLength);
  pa_ubKind = pa_aubData[0];
  pa_naAddress = naSender;
  pa_naAddress.na_ulKind = (ULONG)pa_aubData[1] | ((ULONG)pa_aubData[2] << 8);
  return TRUE;
}

void CPacketQueue::Append(SPacket *ppa) {
  if (ppa == nullptr) return;
  ppa->pa_ppaNext = nullptr;
  if (pq_ppaTail != nullptr) {
    pq_ppaTail->pa_ppaNext = ppa;
  } else {
    pq_ppaHead = ppa;
  }
  pq_ppaTail = ppa;
  pq_ctPackets++;
  // TakeAfter subtracts the length it finds later, so a packet must not be refilled while it is
  // queued.
  pq_slBytes += ppa->GetPayloadLength();
}

SPacket *CPacketQueue::TakeAfter(SPacket *ppaPrevious) {
  SPacket *ppa = ppaPrevious != nullptr ? ppaPrevious->pa_ppaNext : pq_ppaHead;
  if (ppa == nullptr) return nullptr;
  if (ppaPrevious != nullptr) {
    ppaPrevious->pa_ppaNext = ppa->pa_ppaNext;
  } else {
    pq_ppaHead = ppa->pa_ppaNext;
  }
  // When the last packet goes, its predecessor becomes the tail, or null if the queue is now
  // empty.
  if (pq_ppaTail == ppa) pq_ppaTail = ppaPrevious;
  ppa->pa_ppaNext = nullptr;
  pq_ctPackets--;
  pq_slBytes -= ppa->GetPayloadLength();
  return ppa;
}

SPacket *CPacketQueue::TakeHead(void) { return TakeAfter(nullptr); }

void CPacketQueue::AppendAll(CPacketQueue &pqOther) {
  // Appending a queue to itself would tie its tail to its own head and then empty it, losing the
  // packets.
  if (&pqOther == this || pqOther.pq_ppaHead == nullptr) return;
  if (pq_ppaTail != nullptr) {
    pq_ppaTail->pa_ppaNext = pqOther.pq_ppaHead;
  } else {
    pq_ppaHead = pqOther.pq_ppaHead;
  }
  pq_ppaTail = pqOther.pq_ppaTail;
  pq_ctPackets += pqOther.pq_ctPackets;
  pq_slBytes += pqOther.pq_slBytes;
  pqOther.pq_ppaHead = pqOther.pq_ppaTail = nullptr;
  pqOther.pq_ctPackets = 0;
  pqOther.pq_slBytes = 0;
}

void CPacketQueue::Clear(void) {
  while (pq_ppaHead != nullptr) netReturnPacket(TakeHead());
}

SPacket *netTakePacket(void) {
  SPacketPool &pp = Pool();
  // With no free packet the sum is just the packets out, so counting starts with the 33rd one
  // taken.
  if (pp.pp_ctOut + (INDEX)pp.pp_appaFree.size() >= ctKeptPackets && pp.pp_appaFree.empty()) pp.pp_ctOverflows++;
  pp.pp_ctOut++;
  if (!pp.pp_appaFree.empty()) {
    SPacket *ppa = pp.pp_appaFree.back();
    pp.pp_appaFree.pop_back();
    return ppa;
  }
  return new SPacket;
}

void netReturnPacket(SPacket *ppa) {
  if (ppa == nullptr) return;
  SPacketPool &pp = Pool();
  pp.pp_ctOut--;
  if ((INDEX)pp.pp_appaFree.size() < ctKeptPackets) {
    // Emptying happens on return, so netTakePacket can hand a kept packet out as it is.
    ppa->Clear();
    pp.pp_appaFree.push_back(ppa);
  } else {
    delete ppa;
  }
}

INDEX netGetPacketPoolOverflows(void) { return Pool().pp_ctOverflows; }
INDEX netGetPacketsInUse(void) { return Pool().pp_ctOut; }
