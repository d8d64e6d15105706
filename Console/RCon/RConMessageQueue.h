#pragma once
// A queue of serialised remote-console messages with a byte budget
// (rcon_slMaxBufferSize). Once the queued bytes exceed the budget further
// messages are dropped, and one marker in their place pops as an error line
// for the client, once per run of dropped messages. The queue has no lock:
// sessions guard theirs with the console-output lock.
//
// The entries live in one byte ring that grows as needed and is reused
// after pops, so a steady stream of console lines costs no allocation: each
// entry is an SLONG byte count and the message's bytes; a count of 0 is the
// overflow marker (an empty message is never stored).

#include "Engine/Base/Types.h"

class CRConMessage;

// The byte budget of every message queue (saved with the configuration).
extern SLONG rcon_slMaxBufferSize;

// The text a client gets for dropped messages (RMT_CONOUTPUT, CMT_ERROR).
#define RCON_OVERFLOW_TEXT "RCon buffer too small. Size can be ajdusted with 'rcon_slMaxBufferSize' cvar.\n"

class CRConMessageQueue {
public:
  SLONG rcmq_slTotal = 0;          // bytes of the queued messages (counts and markers not included)
  UBYTE *rcmq_pubRing = nullptr;   // the entries, oldest first from rcmq_slHead, wrapping at the end
  SLONG rcmq_slCapacity = 0;       // size of the ring
  SLONG rcmq_slHead = 0;           // where the oldest entry starts
  SLONG rcmq_slUsed = 0;           // bytes the entries take, counts included
  INDEX rcmq_ctEntries = 0;        // entries, markers included
  BOOL rcmq_bEndsWithMarker = FALSE;

  CRConMessageQueue() = default;
  ~CRConMessageQueue();
  CRConMessageQueue(const CRConMessageQueue &) = delete;
  CRConMessageQueue &operator=(const CRConMessageQueue &) = delete;

  // Copies the message's whole stream (from position 0) into the queue.
  // Over budget nothing is stored; the marker is appended unless the queue
  // is empty or already ends with one. An empty message stores nothing.
  // TRUE when the message was stored.
  BOOL Push(CRConMessage &rcm);
  // Moves the oldest entry into the message (a memory message's old content
  // replaced; a file message written at its position) and rewinds it; the
  // marker gives the overflow error line. FALSE when empty.
  BOOL Pop(CRConMessage &rcm);
  BOOL IsEmpty(void) const { return rcmq_ctEntries == 0; }
  // Entries, markers included.
  INDEX Count(void) const { return rcmq_ctEntries; }
  SLONG GetTotal(void) const { return rcmq_slTotal; }
  // Empties the queue and frees its ring.
  void Clear(void);

private:
  // Room for ctBytes more bytes at the tail; FALSE when the ring cannot grow that far.
  BOOL MakeRoom(SLONG ctBytes);
  // The ctBytes ring bytes at an offset from the head, in two pieces when
  // they wrap at its end: the first piece's length, the rest from the start.
  UBYTE *SpanAt(SLONG slOffset, SLONG ctBytes, SLONG &ctFirst) const;
  // Writes an entry's count at the tail (room made); where its bytes go,
  // in two pieces when they wrap (ctFirst the first one's length). Nothing
  // counts as queued until EndEntry.
  UBYTE *BeginEntry(SLONG slSize, SLONG &ctFirst);
  void EndEntry(SLONG slSize);
  // Push for a message whose bytes are not in memory (on a file).
  BOOL PushFromStream(CRConMessage &rcm);
  // Drops ctBytes from the head (the oldest entry).
  void DropHead(SLONG ctBytes);
};
