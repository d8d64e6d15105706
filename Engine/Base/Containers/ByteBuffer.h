#pragma once
// Byte buffers. SDataBuffer is a raw block of exactly its size; CByteBuffer
// grows by a fixed step and keeps a 0 byte after its used bytes, so its
// contents can always be read as a terminated text.

#include "Engine/Base/Types.h"

struct SDataBuffer {
  INDEX db_ctSize = 0;
  UBYTE *db_pubData = nullptr;

  SDataBuffer() = default;
  SDataBuffer(SDataBuffer &&other) noexcept;
  SDataBuffer &operator=(SDataBuffer &&other) noexcept;
  SDataBuffer(const SDataBuffer &) = delete;
  SDataBuffer &operator=(const SDataBuffer &) = delete;
  ~SDataBuffer() { Clear(); }

  // A new block of ct bytes in place of the current one (none for 0 or less).
  void Allocate(INDEX ct);
  // A block of ct bytes; the contents are not kept. The same size: nothing.
  void Resize(INDEX ct);
  // Frees the block.
  void Clear(void);
  // A copy of ct bytes (a block of a new size only when the size changes;
  // the bytes may lie in the current block).
  void Assign(const UBYTE *pubData, INDEX ct);
};

// For ct > 0 a new block of ct raw bytes for the buffer (its former block
// freed) and the block's address; for ct <= 0 the buffer stays as it is and
// the answer is null.
UBYTE *AllocateByteBuffer(SDataBuffer &db, INDEX ct);

class CByteBuffer {
public:
  UBYTE *bb_pubCursor = nullptr;  // start of the used bytes, inside the block
  UBYTE *bb_pubData = nullptr;    // the block
  INDEX bb_ctUsed = 0;            // counted from the cursor
  INDEX bb_ctCapacity = 0;        // bytes in the block
  INDEX bb_ctStep = 16;           // growth step

  CByteBuffer() = default;
  // The bytes of a text, without its terminator.
  explicit CByteBuffer(const char *strText);
  CByteBuffer(const CByteBuffer &) = delete;
  CByteBuffer &operator=(const CByteBuffer &) = delete;
  ~CByteBuffer();

  // Adds ct used bytes (uninitialised) and returns the first of them.
  UBYTE *Reserve(INDEX ct);
  void PutByte(UBYTE ub);
};
