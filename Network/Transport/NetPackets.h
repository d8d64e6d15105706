#pragma once
// Datagrams on their way out: packets taken from a pool, filled with up to
// two parts of data, a packet type and a tag word, addressed, and queued on
// the communication interface that sends them in its send phase.
//
//   CNetPacket *pnp = netAllocPacket();
//   netFillPacket(pnp, pvData, slSize, NPT_CHANNELDATA, 0, nullptr, 0);
//   netQueuePacket(pnp, TRUE);        // stamped with the real time
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Network/Sockets/NetworkAddress.h"

// The largest datagram that crosses an Ethernet link unfragmented (1500
// bytes less the IP and UDP headers).
#define NET_MAX_UDP_PACKET_SIZE 1472

// Packet types.
#define NPT_CHANNELDATA 1   // data of one of the interface's channels
#define NPT_BROADCAST   6   // a datagram to every game port of the local network
// The tag word of broadcast datagrams.
#define NET_BROADCAST_TAG 0x2F2F

class CNetPacket {
public:
  SNetworkAddress np_naAddress;
  UBYTE np_ubType = 0;
  UWORD np_uwTag = 0;
  CStaticStackArray<UBYTE> np_aubData;  // the first part, then the second
  SLONG np_slFirstSize = 0;             // bytes of the first part
  BOOL np_bTimed = FALSE;               // np_tmSend holds when it was queued
  Time np_tmSend{0};

  // Empties the packet for reuse.
  void Clear(void);
};

// Keeps packets for reuse. The standard pool makes packets when it has no
// free one and frees what it keeps when it goes.
class CNetPacketPool {
public:
  CStaticStackArray<CNetPacket *> npp_apnpFree;

  CNetPacketPool() = default;
  CNetPacketPool(const CNetPacketPool &) = delete;
  CNetPacketPool &operator=(const CNetPacketPool &) = delete;
  virtual ~CNetPacketPool();
  // An empty packet; the caller owns it until it gives it back.
  virtual CNetPacket *Alloc(void);
  virtual void Free(CNetPacket *pnp);
};

// A free packet from the current communication interface's pool; null
// without an interface.
CNetPacket *netAllocPacket(void);
// Fills the packet with the two parts (the second may be null with size 0),
// the type and the tag.
void netFillPacket(CNetPacket *pnp, const void *pvData, SLONG slSize, UBYTE ubType, UWORD uwTag,
                   const void *pvSecond, SLONG slSecondSize);
// Appends the packet to the current interface's send queue, stamped with the
// real time when bTimed is set. Without an interface the packet goes back
// to nowhere: it is freed.
void netQueuePacket(CNetPacket *pnp, BOOL bTimed);
