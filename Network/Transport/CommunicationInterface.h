#pragma once
// The communication interface: the local end of the game transport. It owns
// 17 channel records (one per connection slot), the send queue, and uses a
// socket layer (which tells the broadcast address of a port) and a packet
// pool. Nothing here touches a socket: the network's send phase drains the
// queue through the socket layer.
//
//   CCommunicationInterface ci(&sockets, &pool, 25600);
//   netSetCommunicationInterface(&ci);
//   netSendOnChannel(3, pvData, slSize, nullptr, 0);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Network/Transport/NetPackets.h"

// Channel records of an interface, and the game ports on the local network.
#define NET_CHANNEL_COUNT 17
#define NET_FIRST_GAME_PORT 25600
#define NET_GAME_PORT_COUNT 5

// How packets reach the wire; the UDP layer is the standard one.
class CNetSocketLayer {
public:
  virtual ~CNetSocketLayer() = default;
  // The address that reaches every host of the local network at the port.
  virtual SNetAddress GetBroadcastAddress(UWORD uwPort) = 0;
};

// UDP: broadcasts go to 255.255.255.255.
class CSocketsAPI : public CNetSocketLayer {
public:
  SNetAddress GetBroadcastAddress(UWORD uwPort) override;
};

class CCommunicationInterface;

class CNetChannel {
public:
  CCommunicationInterface *nc_pci = nullptr;
  INDEX nc_iIndex = -1;
  SNetAddress nc_naPeer;

  // Queues the two parts as one packet to the peer; a packet larger than a
  // datagram is refused with an error message.
  void Send(const void *pvData, SLONG slSize, const void *pvSecond, SLONG slSecondSize);
};

class CCommunicationInterface {
public:
  CNetSocketLayer *ci_pslSockets;    // not owned
  CNetPacketPool *ci_pnppPool;       // not owned
  UWORD ci_uwPort;                   // the port the interface is bound to
  CNetChannel ci_ancChannels[NET_CHANNEL_COUNT];
  CStaticStackArray<CNetPacket *> ci_apnpSendQueue;  // owned packets

  CCommunicationInterface(CNetSocketLayer *psl, CNetPacketPool *pnpp, UWORD uwPort);
  // Gives the queued packets back to the pool.
  ~CCommunicationInterface();
  CCommunicationInterface(const CCommunicationInterface &) = delete;
  CCommunicationInterface &operator=(const CCommunicationInterface &) = delete;
};

// The interface the routines below use, or null; the caller keeps ownership.
CCommunicationInterface *netGetCommunicationInterface(void);
void netSetCommunicationInterface(CCommunicationInterface *pci);

// Sends on channel 0..16 of the current interface; any other index trips the
// code guard and sends nothing. Nothing without an interface.
void netSendOnChannel(INDEX iChannel, const void *pvData, SLONG slSize, const void *pvSecond, SLONG slSecondSize);
// Broadcasts the 16 bytes (the first 8 as a little-endian 64-bit value, the
// rest from the pointer) to the interface's own port first, then to every
// other game port from 25600 to 25604.
void netBroadcastToGamePorts(UQUAD uqFirst, const void *pvRest);
// Queues the 16 bytes as a broadcast datagram to the port.
void netSendBroadcastDatagram(const UBYTE *pubData16, UWORD uwPort);
