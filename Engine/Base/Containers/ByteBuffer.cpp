/*
 * Manages two kinds of owned byte block. SDataBuffer replaces its block whenever the size changes
 * and hands it over on a move, while CByteBuffer appends through Reserve, which moves the contents
 * to a larger block when they no longer fit. An address into either is good only until its block
 * is replaced.
 */
#include "Engine/Base/Containers/ByteBuffer.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryArrays.h"
#include <cstring>

SDataBuffer::SDataBuffer(SDataBuffer &&other) noexcept
  : db_ctSize(other.db_ctSize), db_pubData(other.db_pubData) {
  // The source must let go of the block, or both destructors would free it.
  other.db_ctSize = 0;
  other.db_pubData = nullptr;
}

SDataBuffer &SDataBuffer::operator=(SDataBuffer &&other) noexcept {
  // On self-assignment, Clear would free the very block about to be taken over.
  if (this != &other) {
    Clear();
    db_ctSize = other.db_ctSize;
    db_pubData = other.db_pubData;
    other.db_ctSize = 0;
    other.db_pubData = nullptr;
  }
  return *this;
}

UBYTE *AllocateByteBuffer(SDataBuffer &db, INDEX ct) {
  if (ct <= 0) return nullptr;
  // the holder owns the block, so the one it had goes first
  db.Clear();
  db.db_pubData = (UBYTE *)memAllocateRaw((size_t)ct);
  db.db_ctSize = ct;
  return db.db_pubData;
}

void SDataBuffer::Allocate(INDEX ct) {
  Clear();
  AllocateByteBuffer(*this, ct);
}

void SDataBuffer::Resize(INDEX ct) {
  if (ct < 0) ct = 0;
  if (ct == db_ctSize) return;
  Allocate(ct);
}

void SDataBuffer::Assign(const UBYTE *pubData, INDEX ct) {
  if (ct < 0 || pubData == nullptr) ct = 0;
  if (ct == db_ctSize) {
    // memmove rather than memcpy, since the source may overlap the current block.
    if (ct > 0) memmove(db_pubData, pubData, (size_t)ct);
    return;
  }
  // The new block is filled before the old one goes: the bytes may be in it.
  UBYTE *pubNew = ct > 0 ? (UBYTE *)memAllocateRaw((size_t)ct) : nullptr;
  if (ct > 0) memcpy(pubNew, pubData, (size_t)ct);
  Clear();
  db_pubData = pubNew;
  db_ctSize = ct;
}

void SDataBuffer::Clear(void) {
  memFree(db_pubData);
  db_pubData = nullptr;
  db_ctSize = 0;
}

CByteBuffer::CByteBuffer(const char *strText) {
  const size_t ctLength = strlen(strText);
  const INDEX ct = ctLength > 0x7FFFFFFF ? 0x7FFFFFFF : (INDEX)ctLength;
  memcpy(Reserve(ct), strText, (size_t)ct);
}

CByteBuffer::~CByteBuffer() {
  memFree(bb_pubData);
}

UBYTE *CByteBuffer::Reserve(INDEX ct) {
  if (ct < 0) ct = 0;
  const SQUAD sqOffset = bb_pubCursor - bb_pubData;
  // The extra 1 is room for the closing 0 byte. With the cursor at the block's start, 10 bytes
  // used, capacity 16 and ct 10, 21 bytes are needed, so one step of 16 makes the capacity 32.
  const SQUAD sqNeeded = bb_ctUsed + sqOffset + ct + 1;
  if (sqNeeded > bb_ctCapacity) {
    // the whole steps the step-by-step growth would take, in one move
    const SQUAD sqStep = bb_ctStep > 0 ? bb_ctStep : 1;
    const SQUAD sqSteps = (sqNeeded - bb_ctCapacity + sqStep - 1) / sqStep;
    const SQUAD sqCapacity = bb_ctCapacity + sqSteps * sqStep;
    // past what a count holds: refused as out of memory
    if (sqCapacity > 0x7FFFFFFF) memAllocateRaw(memGetArrayBlockSize(-1, 1, FALSE));
    UBYTE *pubNew = (UBYTE *)memAllocateRaw((size_t)sqCapacity);
    // The whole block is copied, bytes before the cursor included, so the cursor keeps its offset
    // in the new block.
    if (bb_pubData != nullptr) memcpy(pubNew, bb_pubData, (size_t)bb_ctCapacity);
    memFree(bb_pubData);
    bb_pubData = pubNew;
    bb_pubCursor = pubNew + sqOffset;
    bb_ctCapacity = (INDEX)sqCapacity;
  }
  UBYTE *pubReserved = bb_pubCursor + bb_ctUsed;
  bb_ctUsed += ct;
  // The closing 0 is not counted as used, so the next Reserve starts on it and overwrites it.
  bb_pubCursor[bb_ctUsed] = 0;
  return pubReserved;
}

void CByteBuffer::PutByte(UBYTE ub) {
  *Reserve(1) = ub;
}
