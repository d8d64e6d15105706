#pragma once
// A queue of serialised remote-console messages with a byte budget
// (rcon_slMaxBufferSize). Once the queued bytes exceed the budget further
// messages are dropped, and one marker in their place pops as an error line
// for the client, once per run of dropped messages. The queue has no lock:
// sessions guard theirs with the console-output lock.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CRConMessage;

// The byte budget of every message queue (saved with the configuration).
extern SLONG rcon_slMaxBufferSize;

// The text a client gets for dropped messages (RMT_CONOUTPUT, CMT_ERROR).
#define RCON_OVERFLOW_TEXT "RCon buffer too small. Size can be ajdusted with 'rcon_slMaxBufferSize' cvar.\n"

// One queued message's bytes, or the overflow marker (no bytes, counted
// nowhere).
class CRConMessageBlock {
public:
  CStaticStackArray<UBYTE> rcmb_aubData;
  BOOL rcmb_bOverflow = FALSE;
};

class CRConMessageQueue {
public:
  SLONG rcmq_slTotal = 0;                                 // bytes of the queued blocks
  CDynamicContainer<CRConMessageBlock, true> rcmq_crcmbBlocks;  // oldest first, from rcmq_iFirst
  INDEX rcmq_iFirst = 0;  // popped entries before it are null, compacted away in bulk

  CRConMessageQueue() = default;
  ~CRConMessageQueue();
  CRConMessageQueue(const CRConMessageQueue &) = delete;
  CRConMessageQueue &operator=(const CRConMessageQueue &) = delete;

  // Copies the message's whole stream (from position 0) into a new block.
  // Over budget nothing is stored; the marker is appended unless the queue
  // is empty or already ends with one. An empty message stores nothing.
  // TRUE when the message was stored.
  BOOL Push(CRConMessage &rcm);
  // Moves the oldest entry into the message (a memory message's old content
  // replaced; a file message written at its position) and rewinds it; the
  // marker gives the overflow error line. FALSE when empty.
  BOOL Pop(CRConMessage &rcm);
  BOOL IsEmpty(void) const { return rcmq_crcmbBlocks.Count() == rcmq_iFirst; }
  // Entries, markers included.
  INDEX Count(void) const { return rcmq_crcmbBlocks.Count() - rcmq_iFirst; }
  SLONG GetTotal(void) const { return rcmq_slTotal; }
  void Clear(void);
};
