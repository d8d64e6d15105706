/*
 * Packs numbered groups of messages into bytes, rebuilds them from bytes and recycles the objects
 * that hold them. A batch taken from the pool gets messages either through AddMessage, which packs
 * as it adds, or through Read, which unpacks them; Write packs the held list again from the start.
 * The batch owns its messages until TakeMessage hands one out or a reset deletes them. Packing and
 * unpacking move a shared cursor and lower the matching byte count as they go.
 */
#include "Network/Transport/Batch.h"
#include "Network/Messages/NetworkMessage.h"
#include "Engine/Base/Log/Log.h"

namespace {

constexpr INDEX ctKeptBatches = 32;

struct SBatchPool {
  std::vector<CBatch *> bp_apbaFree;
  INDEX bp_ctOut = 0;
  INDEX bp_ctOverflows = 0;
  ~SBatchPool() {
    for (CBatch *pba : bp_apbaFree) delete pba;
  }
};

SBatchPool &BatchPool(void) {
  static SBatchPool bp;
  return bp;
}

// Low byte first, whatever the machine's own order: 258 goes out as 2, 1, 0, 0, and the unset
// sequence -1 as four 255 bytes.
void WriteSLONG(UBYTE *pub, SLONG sl) {
  const ULONG ul = (ULONG)sl;
  pub[0] = (UBYTE)ul;
  pub[1] = (UBYTE)(ul >> 8);
  pub[2] = (UBYTE)(ul >> 16);
  pub[3] = (UBYTE)(ul >> 24);
}

SLONG ReadSLONG(const UBYTE *pub) {
  // Each byte is widened to unsigned before its shift, so a top byte of 128 or more does not run
  // into the sign bit of an int.
  return (SLONG)((ULONG)pub[0] | ((ULONG)pub[1] << 8) | ((ULONG)pub[2] << 16) | ((ULONG)pub[3] << 24));
}

void DeleteAll(std::vector<CNetworkMessage *> &apnm) {
  for (CNetworkMessage *pnm : apnm) delete pnm;
  apnm.clear();
}

}  // namespace

BOOL netPackMessage(const CNetworkMessage &nm, UBYTE *&pub, SLONG &slRoom) {
  const SLONG slSize = nm.GetPackedSize();
  // Checked before packing, so a message that is too big leaves the cursor and the room untouched.
  if (slSize > slRoom) return FALSE;
  UBYTE *pubStart = pub;
  if (!nm.Pack(pub, slRoom)) return FALSE;
  const SLONG slWritten = (SLONG)(pub - pubStart);
  if (slWritten != slSize) {
    conError("Error packing message! Message wrote more bytes (written =  %1; size = %2 bytes size) than its "
             "advertized size! Message follows:\n",
             slWritten, slSize);
    nm.Dump();
  }
  return TRUE;
}

CBatch::~CBatch() {
  DeleteAll(ba_apnmMessages);
  DeleteAll(ba_apnmSide);
}

void CBatch::Reset(void) {
  ba_bReliable = FALSE;
  ba_slGeneralSequence = -1;
  ba_slReliableSequence = -1;
  ba_bLost = FALSE;
  ba_tmSend = Time{0};
  ba_tmFirstSend = Time{0};
  DeleteAll(ba_apnmMessages);
  DeleteAll(ba_apnmSide);
}

void CBatch::Write(UBYTE *&pub, SLONG &slRoom, BOOL bReliableOnly) {
  if (slRoom < NET_BATCH_HEADER) return;
  WriteSLONG(pub, ba_slGeneralSequence);
  WriteSLONG(pub + 4, ba_slReliableSequence);
  pub += NET_BATCH_HEADER;
  slRoom -= NET_BATCH_HEADER;
  for (const CNetworkMessage *pnm : ba_apnmMessages) {
    if (bReliableOnly && !pnm->IsReliable()) continue;
    // The first message that does not fit ends the list, even if a later one is smaller, so the
    // order is kept.
    if (!netPackMessage(*pnm, pub, slRoom)) break;
  }
  // The room given leaves out the byte for the end.
  *pub++ = NET_BATCH_END;
  // The end byte is counted too: a room of exactly 8 takes the header and ends at -1, so the
  // buffer needs one byte more than the room.
  slRoom--;
}

void CBatch::Read(const UBYTE *&pub, SLONG &slLeft) {
  if (slLeft < NET_BATCH_HEADER) return;
  ba_slGeneralSequence = ReadSLONG(pub);
  ba_slReliableSequence = ReadSLONG(pub + 4);
  pub += NET_BATCH_HEADER;
  slLeft -= NET_BATCH_HEADER;
  while (slLeft > 0) {
    // Tested only where a message would start, so a 255 inside the header or a message does not
    // end the batch.
    if (*pub == NET_BATCH_END) {
      pub++;
      slLeft--;
      return;
    }
    CNetworkMessage *pnm = netUnpackNextMessage(pub, slLeft);
    if (pnm == nullptr) {
      // What follows cannot be found again.
      pub += slLeft;
      slLeft = 0;
      return;
    }
    pnm->nm_slGeneralSequence = ba_slGeneralSequence;
    pnm->nm_slReliableSequence = ba_slReliableSequence;
    if (pnm->IsReliable()) ba_bReliable = TRUE;
    ba_apnmMessages.push_back(pnm);
  }
}

BOOL CBatch::AddMessage(CNetworkMessage *pnm, UBYTE *&pub, SLONG &slRoom) {
  if (pnm == nullptr || !netPackMessage(*pnm, pub, slRoom)) return FALSE;
  ba_apnmMessages.push_back(pnm);
  if (pnm->IsReliable()) ba_bReliable = TRUE;
  return TRUE;
}

SLONG CBatch::GetPackedSize(BOOL bReliableOnly) const {
  SLONG slSize = NET_BATCH_HEADER;
  for (const CNetworkMessage *pnm : ba_apnmMessages) {
    if (!bReliableOnly || pnm->IsReliable()) slSize += pnm->GetPackedSize();
  }
  // The end byte is not counted, which matches the room Write expects; an empty batch gives 8.
  return slSize;
}

BOOL CBatch::HasReliable(void) const {
  for (const CNetworkMessage *pnm : ba_apnmMessages) {
    if (pnm->IsReliable()) return TRUE;
  }
  return FALSE;
}

void CBatch::DeleteUnreliable(void) {
  size_t ctKept = 0;
  for (CNetworkMessage *pnm : ba_apnmMessages) {
    if (pnm->IsReliable()) {
      // Packs the kept pointers forward in place; ctKept never passes the read position, so no
      // unread pointer is overwritten.
      ba_apnmMessages[ctKept++] = pnm;
    } else {
      delete pnm;
    }
  }
  ba_apnmMessages.resize(ctKept);
}

CNetworkMessage *CBatch::TakeMessage(INDEX iMessage) {
  if (iMessage < 0 || iMessage >= (INDEX)ba_apnmMessages.size()) return nullptr;
  CNetworkMessage *pnm = ba_apnmMessages[(size_t)iMessage];
  ba_apnmMessages.erase(ba_apnmMessages.begin() + iMessage);
  return pnm;
}

CBatch *netTakeBatch(void) {
  SBatchPool &bp = BatchPool();
  // Tested before this batch is counted: with 32 out and none free, the 33rd take adds one.
  if (bp.bp_apbaFree.empty() && bp.bp_ctOut >= ctKeptBatches) bp.bp_ctOverflows++;
  bp.bp_ctOut++;
  if (!bp.bp_apbaFree.empty()) {
    CBatch *pba = bp.bp_apbaFree.back();
    bp.bp_apbaFree.pop_back();
    return pba;
  }
  return new CBatch;
}

void netReturnBatch(CBatch *pba) {
  if (pba == nullptr) return;
  SBatchPool &bp = BatchPool();
  bp.bp_ctOut--;
  if ((INDEX)bp.bp_apbaFree.size() < ctKeptBatches) {
    // Deletes the messages now, so idle batches hold none and the next taker starts clear.
    pba->Reset();
    bp.bp_apbaFree.push_back(pba);
  } else {
    delete pba;
  }
}

INDEX netGetBatchPoolOverflows(void) { return BatchPool().bp_ctOverflows; }
