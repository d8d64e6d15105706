#pragma once
// The communication interface: the local end of the game transport. It owns
// 17 channel records (one per connection slot), the send queue and, once
// started, its socket; it uses the socket interfaces (which tell the
// broadcast address of a port) and a packet pool. The network's send phase
// drains the queue through the socket.
//
//   CCommunicationInterface ci(nullptr, &pool, 0);
//   ci.Start(NCI_SERVER);                 // the game port, or the next free one
//   netSetCommunicationInterface(&ci);
//   netSendOnChannel(3, pvData, slSize, nullptr, 0);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Network/Transport/NetPackets.h"
#include "Network/Sockets/SocketsAPI.h"

// Channel records of an interface, and the game ports on the local network.
#define NET_CHANNEL_COUNT 17
#define NET_FIRST_GAME_PORT 25600
#define NET_GAME_PORT_COUNT 5

// How the transport opens.
#define NCI_CLIENT 1
#define NCI_SERVER 2

class CCommunicationInterface;

class CNetChannel {
public:
  CCommunicationInterface *nc_pci = nullptr;
  INDEX nc_iIndex = -1;
  SNetworkAddress nc_naPeer;

  // Queues the two parts as one packet to the peer; a packet larger than a
  // datagram is refused with an error message.
  void Send(const void *pvData, SLONG slSize, const void *pvSecond, SLONG slSecondSize);
};

class CCommunicationInterface {
public:
  ISocketsAPI *ci_psaSockets;        // not owned
  CNetPacketPool *ci_pnppPool;       // not owned
  UWORD ci_uwPort;                   // the port the interface is bound to
  CNetChannel ci_ancChannels[NET_CHANNEL_COUNT];
  CStaticStackArray<CNetPacket *> ci_apnpSendQueue;  // owned packets
  ISocket *ci_psoSocket = nullptr;   // owned; the open transport's socket

  CCommunicationInterface(ISocketsAPI *psa, CNetPacketPool *pnpp, UWORD uwPort);
  // Closes the transport and gives the queued packets back to the pool.
  ~CCommunicationInterface();

  // Opens the transport as a client (any port) or a server (the game
  // environment's game port, or the next free one) with the environment's
  // sockets, starting them when they are not; an open transport is closed
  // first. Logs each step; a failure logs "  cannot open UDP socket: %1"
  // as an error and leaves the transport closed.
  BOOL Start(INDEX iMode);
  // Closes an open transport ("Closed TCP/IP interface.").
  void Close(void);
  // While the socket is there and the sockets are started.
  BOOL IsOpen(void) const;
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
