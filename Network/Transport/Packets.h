#pragma once
// Datagrams of the communication interface as packet records: the kind, the
// connection word and the payload (a session socket's main area), then the
// side data (its side area). Packets come from one program-wide pool and
// wait in packet queues.
//
// On the wire (little-endian): L (2 bytes: payload length + 3), the kind,
// the connection word (2 bytes), the payload, then the side data up to the
// end of the datagram; at most 1005 bytes in all.
//
//   SPacket *ppa = netTakePacket();
//   ppa->SetData(NPK_DATA, uwWord, pvMain, slMain, pvSide, slSide);
//   pq.Append(ppa);
//   ...
//   netReturnPacket(pq.TakeHead());
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Network/Sockets/NetworkAddress.h"

// The largest datagram, header included.
#define NET_MAX_DATAGRAM 1005
// Bytes of the kind and the connection word before the payload.
#define NET_PACKET_HEADER 3
// The largest payload a packet holds.
#define NET_MAX_PAYLOAD (NET_MAX_DATAGRAM - 2 - NET_PACKET_HEADER)

// Packet kinds. Kinds with the bit of value 2 answer a request.
#define NPK_CONTACT        1   // first contact from a client
#define NPK_CONTACT_ANSWER 2   // the server's answer to it
#define NPK_DATA           5   // session-socket data
#define NPK_DISCOVERY      6   // session-discovery request
#define NPK_DISCOVERY_ANSWER 7
#define NPK_HOST_PING      8   // the store platform's host ping
#define NPK_ANSWER_BIT     2

// The connection word of first-contact and discovery packets.
#define NET_CONTACT_WORD 12079

struct SPacket {
  UBYTE pa_ubKind = 0;
  UWORD pa_uwDataLength = 0;    // payload length + 3
  SLONG pa_slSideLength = 0;
  // The kind, the connection word and the payload.
  UBYTE pa_aubData[NET_MAX_DATAGRAM];
  UBYTE pa_aubSide[NET_MAX_DATAGRAM];
  SPacket *pa_ppaNext = nullptr;
  // Its kind word is the packet's connection word.
  SNetworkAddress pa_naAddress;

  UWORD GetConnectionWord(void) const { return (UWORD)pa_naAddress.na_ulKind; }
  const UBYTE *GetPayload(void) const { return pa_aubData + NET_PACKET_HEADER; }
  SLONG GetPayloadLength(void) const {
    return pa_uwDataLength > NET_PACKET_HEADER ? (SLONG)pa_uwDataLength - NET_PACKET_HEADER : 0;
  }
  // Fills kind, connection word, payload and side data; false (and the
  // packet empty) when the payload or the side data cannot be held.
  BOOL SetData(UBYTE ubKind, UWORD uwWord, const void *pvPayload, SLONG slPayload, const void *pvSide,
               SLONG slSide);
  // The empty packet.
  void Clear(void);
  // The wire form into the buffer: its bytes, or -1 (code guard) when the
  // datagram would pass 1005 bytes or the buffer.
  SLONG Encode(UBYTE *pubBuffer, SLONG slBufferSize) const;
  // Reads a datagram from the sender; false (code guard) when its length
  // field is below 3, above 1005 or past the datagram's end.
  BOOL Decode(const UBYTE *pubDatagram, SLONG slSize, const SNetworkAddress &naSender);
};

// A linked list of packets, oldest first.
class CPacketQueue {
public:
  SPacket *pq_ppaHead = nullptr;
  SPacket *pq_ppaTail = nullptr;
  INDEX pq_ctPackets = 0;
  SLONG pq_slBytes = 0;  // payload bytes of the packets

  CPacketQueue() = default;
  CPacketQueue(const CPacketQueue &) = delete;
  CPacketQueue &operator=(const CPacketQueue &) = delete;
  // Gives the packets back to the pool.
  ~CPacketQueue() { Clear(); }

  BOOL IsEmpty(void) const { return pq_ppaHead == nullptr; }
  void Append(SPacket *ppa);
  // The oldest packet, taken off the queue; null when empty.
  SPacket *TakeHead(void);
  // Takes the packet that follows ppaPrevious (the head for null).
  SPacket *TakeAfter(SPacket *ppaPrevious);
  // Moves every packet of the other queue to the end of this one.
  void AppendAll(CPacketQueue &pqOther);
  // Every packet back to the pool.
  void Clear(void);
};

// A packet from the pool (reused, or new when none is free); never null.
SPacket *netTakePacket(void);
// Back to the pool: the first 32 are kept for reuse, others deleted. Null
// is ignored.
void netReturnPacket(SPacket *ppa);
// Packets taken while 32 or more were out, since the program started.
INDEX netGetPacketPoolOverflows(void);
// Packets out of the pool now.
INDEX netGetPacketsInUse(void);
