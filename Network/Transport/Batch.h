#pragma once
// A batch: a numbered group of network messages that travels in a session
// socket's packet. A batch holding a reliable message is reliable and is sent
// again until the peer acknowledges it. Batches come from a program-wide
// pool.
//
// On the wire: the general sequence (4 bytes), the reliable sequence (4
// bytes), the packed messages, and the end byte 255.
//
//   CBatch *pba = netTakeBatch();
//   pba->AddMessage(pnm, pub, slRoom);      // packs it at the cursor
//   ...
//   netReturnBatch(pba);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include <vector>

class CNetworkMessage;

// The header of a batch on the wire, and its end byte.
#define NET_BATCH_HEADER 8
#define NET_BATCH_END 255

class CBatch {
public:
  BOOL ba_bReliable = FALSE;
  SLONG ba_slGeneralSequence = -1;
  SLONG ba_slReliableSequence = -1;
  BOOL ba_bLost = FALSE;            // the peer reported it missing
  Time ba_tmSend{0};                // the latest (re)transmission
  Time ba_tmFirstSend{0};           // the first one, for round trips
  std::vector<CNetworkMessage *> ba_apnmMessages;  // owned
  // Owned; they rode in the side area of the packet that first carried the
  // batch.
  std::vector<CNetworkMessage *> ba_apnmSide;

  CBatch() = default;
  CBatch(const CBatch &) = delete;
  CBatch &operator=(const CBatch &) = delete;
  virtual ~CBatch();
  // The header and every message (every reliable one with bReliableOnly)
  // at the cursor, then the end byte; the room shrinks by what is written.
  // The room leaves out the end byte, which is written past it. Nothing at
  // all when the room holds less than a header.
  virtual void Write(UBYTE *&pub, SLONG &slRoom, BOOL bReliableOnly);
  // The messages after the header up to the end byte or the end of the
  // bytes; each takes the batch's sequences. An unknown or corrupt message
  // ends the batch (logged) and leaves the cursor at the end of the bytes.
  virtual void Read(const UBYTE *&pub, SLONG &slLeft);

  // Both sequences -1, flags and times 0, the messages deleted.
  void Reset(void);
  // Packs the message at the cursor and takes it: false, and the caller
  // keeps it, when its packed size exceeds the room.
  BOOL AddMessage(CNetworkMessage *pnm, UBYTE *&pub, SLONG &slRoom);
  // The header and the packed sizes of the messages (the reliable ones).
  SLONG GetPackedSize(BOOL bReliableOnly) const;
  BOOL IsEmpty(void) const { return ba_apnmMessages.empty(); }
  BOOL HasReliable(void) const;
  // Deletes the unreliable messages; the batch stays reliable when a
  // reliable one is left.
  void DeleteUnreliable(void);
  // Takes the message out (the caller owns it).
  CNetworkMessage *TakeMessage(INDEX iMessage);
};

// Packs the message at the cursor and checks that it wrote exactly its
// packed size (logged with the message's dump otherwise); false when it does
// not fit.
BOOL netPackMessage(const CNetworkMessage &nm, UBYTE *&pub, SLONG &slRoom);

// A batch from the pool, reset; never null.
CBatch *netTakeBatch(void);
// Back to the pool, reset: the first 32 are kept, others deleted. Null is
// ignored.
void netReturnBatch(CBatch *pba);
// Batches taken while 32 or more existed, since the program started.
INDEX netGetBatchPoolOverflows(void);
