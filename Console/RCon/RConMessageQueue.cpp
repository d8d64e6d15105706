#include "Console/RCon/RConMessageQueue.h"
#include "Console/RCon/RConMessage.h"
#include "Console/ConsoleFilters.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <climits>
#include <cstring>

SLONG rcon_slMaxBufferSize = 131072;

namespace {

// Each entry starts with its byte count; 0 marks the overflow marker.
constexpr SLONG RCMQ_COUNT_SIZE = (SLONG)sizeof(SLONG);
// The ring's smallest size and its growth step.
constexpr SQUAD RCMQ_RING_GRANULE = 4096;

// Copies a count into the ring piece by piece (it may wrap at the end).
void RcmqPutCount(UBYTE *pubFirst, SLONG ctFirst, UBYTE *pubRing, SLONG slCount) {
  if (ctFirst >= RCMQ_COUNT_SIZE) {
    memcpy(pubFirst, &slCount, sizeof(slCount));
    return;
  }
  memcpy(pubFirst, &slCount, (size_t)ctFirst);
  memcpy(pubRing, (const UBYTE *)&slCount + ctFirst, (size_t)(RCMQ_COUNT_SIZE - ctFirst));
}

SLONG RcmqGetCount(const UBYTE *pubFirst, SLONG ctFirst, const UBYTE *pubRing) {
  SLONG slCount = 0;
  if (ctFirst >= RCMQ_COUNT_SIZE) {
    memcpy(&slCount, pubFirst, sizeof(slCount));
    return slCount;
  }
  memcpy(&slCount, pubFirst, (size_t)ctFirst);
  memcpy((UBYTE *)&slCount + ctFirst, pubRing, (size_t)(RCMQ_COUNT_SIZE - ctFirst));
  return slCount;
}

}  // namespace

CRConMessageQueue::~CRConMessageQueue() { Clear(); }

void CRConMessageQueue::Clear(void) {
  if (rcmq_pubRing != nullptr) memFree(rcmq_pubRing);
  rcmq_pubRing = nullptr;
  rcmq_slCapacity = 0;
  rcmq_slHead = 0;
  rcmq_slUsed = 0;
  rcmq_ctEntries = 0;
  rcmq_bEndsWithMarker = FALSE;
  rcmq_slTotal = 0;
}

UBYTE *CRConMessageQueue::SpanAt(SLONG slOffset, SLONG ctBytes, SLONG &ctFirst) const {
  // The head and the offset are each within the ring: one turn at most.
  SQUAD sqStart = (SQUAD)rcmq_slHead + slOffset;
  if (sqStart >= rcmq_slCapacity) sqStart -= rcmq_slCapacity;
  const SLONG slStart = (SLONG)sqStart;
  ctFirst = ctBytes < rcmq_slCapacity - slStart ? ctBytes : rcmq_slCapacity - slStart;
  return rcmq_pubRing + slStart;
}

BOOL CRConMessageQueue::MakeRoom(SLONG ctBytes) {
  const SQUAD sqNeeded = (SQUAD)rcmq_slUsed + ctBytes;
  if (sqNeeded <= rcmq_slCapacity) return TRUE;
  // Doubling keeps the copies of a growing queue linear; the ring never
  // needs 32-bit offsets past their range.
  SQUAD sqCapacity = (SQUAD)rcmq_slCapacity * 2;
  if (sqCapacity < sqNeeded) sqCapacity = sqNeeded;
  sqCapacity = (sqCapacity + RCMQ_RING_GRANULE - 1) / RCMQ_RING_GRANULE * RCMQ_RING_GRANULE;
  if (sqCapacity > INT_MAX) sqCapacity = sqNeeded;
  if (sqCapacity > INT_MAX) return FALSE;
  // The entries move to the start of the new ring, unwrapped.
  UBYTE *pubNew = (UBYTE *)memAllocateRaw((size_t)sqCapacity);
  if (rcmq_slUsed > 0) {
    SLONG ctFirst = 0;
    const UBYTE *pubFirst = SpanAt(0, rcmq_slUsed, ctFirst);
    memcpy(pubNew, pubFirst, (size_t)ctFirst);
    memcpy(pubNew + ctFirst, rcmq_pubRing, (size_t)(rcmq_slUsed - ctFirst));
  }
  if (rcmq_pubRing != nullptr) memFree(rcmq_pubRing);
  rcmq_pubRing = pubNew;
  rcmq_slCapacity = (SLONG)sqCapacity;
  rcmq_slHead = 0;
  return TRUE;
}

UBYTE *CRConMessageQueue::BeginEntry(SLONG slSize, SLONG &ctFirst) {
  UBYTE *pubCount = SpanAt(rcmq_slUsed, RCMQ_COUNT_SIZE, ctFirst);
  RcmqPutCount(pubCount, ctFirst, rcmq_pubRing, slSize);
  return SpanAt(rcmq_slUsed + RCMQ_COUNT_SIZE, slSize, ctFirst);
}

void CRConMessageQueue::EndEntry(SLONG slSize) {
  rcmq_slUsed += RCMQ_COUNT_SIZE + slSize;
  rcmq_ctEntries++;
  rcmq_bEndsWithMarker = slSize == 0;
  rcmq_slTotal += slSize;
}

void CRConMessageQueue::DropHead(SLONG ctBytes) {
  rcmq_slUsed -= ctBytes;
  rcmq_ctEntries--;
  if (rcmq_ctEntries == 0) {
    // Drained: the next entries start at the front again, unwrapped. A ring
    // that one outsized message grew far past the budget goes back.
    rcmq_slHead = 0;
    rcmq_slUsed = 0;
    rcmq_bEndsWithMarker = FALSE;
    const SQUAD sqKept = 2 * (SQUAD)(rcon_slMaxBufferSize > 0 ? rcon_slMaxBufferSize : 0) + 2 * RCMQ_RING_GRANULE;
    if (rcmq_slCapacity > sqKept) {
      memFree(rcmq_pubRing);
      rcmq_pubRing = nullptr;
      rcmq_slCapacity = 0;
    }
    return;
  }
  SQUAD sqHead = (SQUAD)rcmq_slHead + ctBytes;
  if (sqHead >= rcmq_slCapacity) sqHead -= rcmq_slCapacity;
  rcmq_slHead = (SLONG)sqHead;
}

BOOL CRConMessageQueue::Push(CRConMessage &rcm) {
  if (rcmq_slTotal > rcon_slMaxBufferSize) {
    // One marker stands for a whole run of dropped messages.
    if (!IsEmpty() && !rcmq_bEndsWithMarker && MakeRoom(RCMQ_COUNT_SIZE)) {
      SLONG ctFirst = 0;
      BeginEntry(0, ctFirst);
      EndEntry(0);
    }
    return FALSE;
  }
  // A memory message gives its bytes in place; a file is read out.
  SLONG slSize = 0;
  const UBYTE *pubData = rcm.TakeAllInMemory(slSize);
  if (pubData == nullptr) return PushFromStream(rcm);
  if (slSize <= 0) return FALSE;
  if (!MakeRoom(RCMQ_COUNT_SIZE + slSize)) {
    conWarning("A remote console message of %1 bytes does not fit its queue.\n", (INDEX)slSize);
    return FALSE;
  }
  SLONG ctFirst = 0;
  UBYTE *pubFirst = BeginEntry(slSize, ctFirst);
  memcpy(pubFirst, pubData, (size_t)ctFirst);
  memcpy(rcmq_pubRing, pubData + ctFirst, (size_t)(slSize - ctFirst));
  EndEntry(slSize);
  return TRUE;
}

BOOL CRConMessageQueue::PushFromStream(CRConMessage &rcm) {
  CExceptionContext ec;
  CStream &strm = rcm.GetStream();
  strm.SetPos_t(ec, 0);
  const SLONG slSize = ec.HasException() ? 0 : strm.GetSize();
  if (slSize <= 0) {
    if (ec.HasException()) conWarning("%1\n", ec.GetText());
    return FALSE;
  }
  if (!MakeRoom(RCMQ_COUNT_SIZE + slSize)) {
    conWarning("A remote console message of %1 bytes does not fit its queue.\n", (INDEX)slSize);
    return FALSE;
  }
  const UBYTE *pubData = strm.TakeSpan(slSize);
  SLONG ctFirst = 0;
  UBYTE *pubFirst = BeginEntry(slSize, ctFirst);
  if (pubData != nullptr) {
    memcpy(pubFirst, pubData, (size_t)ctFirst);
    memcpy(rcmq_pubRing, pubData + ctFirst, (size_t)(slSize - ctFirst));
  } else {
    strm.Read_t(ec, pubFirst, ctFirst);
    if (!ec.HasException() && slSize > ctFirst) strm.Read_t(ec, rcmq_pubRing, slSize - ctFirst);
  }
  if (ec.HasException()) {
    conWarning("%1\n", ec.GetText());
    return FALSE;
  }
  EndEntry(slSize);
  return TRUE;
}

BOOL CRConMessageQueue::Pop(CRConMessage &rcm) {
  if (IsEmpty()) return FALSE;
  SLONG ctFirst = 0;
  const UBYTE *pubFirst = SpanAt(0, RCMQ_COUNT_SIZE, ctFirst);
  const SLONG slSize = RcmqGetCount(pubFirst, ctFirst, rcmq_pubRing);
  // A memory message is emptied (its block kept for the bytes); a message
  // on a file just opened for writing takes the bytes as it is.
  rcm.ResetIfInMemory();
  if (slSize == 0) {
    rcm.WriteIndex(RMT_CONOUTPUT);
    rcm.WriteIndex(CMT_ERROR);
    rcm.WriteString(RCON_OVERFLOW_TEXT);
  } else {
    rcmq_slTotal -= slSize;
    pubFirst = SpanAt(RCMQ_COUNT_SIZE, slSize, ctFirst);
    if (!rcm.WriteInPlace(pubFirst, ctFirst, rcmq_pubRing, slSize - ctFirst)) {
      CExceptionContext ec;
      rcm.GetStream().Write_t(ec, pubFirst, ctFirst);
      if (!ec.HasException() && slSize > ctFirst) rcm.GetStream().Write_t(ec, rcmq_pubRing, slSize - ctFirst);
      if (ec.HasException()) conWarning("%1\n", ec.GetText());
    }
  }
  // Dropped only now: a warning above may queue its line into this very
  // queue, which may move the ring but keeps the entry at its head.
  DropHead(RCMQ_COUNT_SIZE + slSize);
  rcm.Rewind();
  return TRUE;
}

namespace {
constexpr ULONG _ulRConSavedCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
constexpr SDeclRecord _adrRConMessageQueue[] = {
  MD_GLOBAL(rcon_slMaxBufferSize, "SLONG").Flags(_ulRConSavedCvar),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "Console/RCon/RConMessageQueue", _adrRConMessageQueue);
