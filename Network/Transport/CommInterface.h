#pragma once
// The communication interface: the layer between the session sockets and
// the datagram socket of the sockets API. It owns 17 peer slots, frames a
// session socket's two areas into one datagram (Packets.h), queues what goes
// out and what came in, routes each datagram to the slot of its sender and
// performs the first contact between a client and a server on both sides.
//
// A server listens in slot 16 and gives remote peers slots 0 to 15; a
// client talks to its server through slot 0.
//
//   CCommInterface ci;
//   ci.Start(NCM_CLIENT);
//   ci.OpenPeer(naServer);
//   while (!ci.IsClientReady()) ci.Poll();     // once a frame
//   ci.Send(0, aubMain, slMain, aubSide, slSide);
//   ci.Poll();
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Network/Transport/Packets.h"
#include "Network/Sockets/SocketsAPI.h"

// Peer slots of an interface; a server's own listening slot.
#define NET_PEER_SLOTS 17
#define NET_SERVER_SLOT 16
#define NET_REMOTE_SLOTS 16

// Modes.
#define NCM_CLOSED 0
#define NCM_CLIENT 1
#define NCM_SERVER 2

// Peer slot states.
#define NPS_RESET      (-1)
#define NPS_CONTACTING 0
#define NPS_CONNECTED  1   // connected, or answering first contact
#define NPS_LISTENING  2

// The game ports of the local network that session discovery asks.
#define NET_FIRST_GAME_PORT 25600
#define NET_GAME_PORT_COUNT 5

// The largest main area a packet should carry.
#define NET_MAX_PACKET_AREA 1000
// Packets a peer slot's incoming queue (and the request queue) holds at
// most: a flood from one sender never grows them further.
#define NET_MAX_QUEUED_PACKETS 256

struct SPeerSlot {
  BOOL ps_bInUse = FALSE;
  INDEX ps_iState = NPS_RESET;
  CString ps_strName;
  // Its kind word holds the peer's connection word.
  SNetworkAddress ps_naAddress;
  CPacketQueue ps_pqOutgoing;
  CPacketQueue ps_pqIncoming;

  UWORD GetConnectionWord(void) const { return (UWORD)ps_naAddress.na_ulKind; }
  // Not in use, no address, both queues emptied.
  void Reset(void);
};

// What the owner of a server's or a searching client's interface hears.
class ICommListener {
public:
  virtual ~ICommListener() = default;
  // A server gave a first-contacting peer the slot (0..15).
  virtual void OnPeerAdded(INDEX iSlot) = 0;
  // A discovery packet (request on a server, answer or host ping on a
  // client); the packet goes back to the pool afterwards.
  virtual void OnDiscoveryPacket(const SPacket &pa) { (void)pa; }
};

class CCommInterface {
public:
  ISocketsAPI *ci_psaSockets = nullptr;   // not owned; the game environment's
  SPeerSlot ci_apsSlots[NET_PEER_SLOTS];
  BOOL ci_bInitialised = FALSE;           // the socket is open and bound
  ULONG ci_ulBindAddress = 0;
  INDEX ci_iMode = NCM_CLOSED;
  ISocket *ci_psoSocket = nullptr;        // owned
  UWORD ci_uwPort = 0;                    // where the socket is bound
  CPacketQueue ci_pqIncoming;             // read, waiting to be routed
  CPacketQueue ci_pqOutgoing;             // ready to be written
  Time ci_tmLastContact{0};               // a client's last first contact
  ICommListener *ci_pclListener = nullptr;  // not owned

  CCommInterface() = default;
  CCommInterface(const CCommInterface &) = delete;
  CCommInterface &operator=(const CCommInterface &) = delete;
  // Closes the socket and gives every packet back to the pool.
  ~CCommInterface();

  // Opens the transport in client mode (any port) or server mode (the game
  // port, or the next free one), closing an open one first; false (mode 0)
  // when the socket cannot be opened or the mode is unknown.
  BOOL Start(INDEX iMode);
  // Closes the socket, mode 0, slot 0 and both queues reset, the sockets API
  // taken anew from the game environment (and started when it is not).
  void Reset(void);
  // A client's slot 0, or all of a server's slots, reset (slot 16 listening
  // again); an error line when closed.
  void ResetPeers(void);
  // Every slot reset, the queues emptied, the socket closed.
  void Close(void);
  // A client's server: slot 0 in use, contacting the address. Fails when not
  // initialised.
  void OpenPeer_t(CExceptionContext &ec, const SNetworkAddress &na);
  // Resets one slot (0..16).
  void FreePeer(INDEX iSlot);
  // The client's connect step: true once the server answered first contact;
  // otherwise first contact goes out every 0.1 seconds.
  BOOL IsClientReady(void);
  // Writes what is queued, reads what arrived and routes it, answers first
  // contact on a server.
  void Poll(void);
  // Queues a data packet of the two areas to the peer of the slot.
  void Send(INDEX iSlot, const void *pvMain, SLONG slMain, const void *pvSide, SLONG slSide);
  // The oldest data packet of the slot into the two areas (sizes in: room,
  // out: bytes); false when none waits, or when it does not fit (then it
  // stays at the head).
  BOOL Receive(INDEX iSlot, SNetworkAddress *pnaSender, void *pvMain, SLONG &slMain, void *pvSide, SLONG &slSide);

  BOOL IsInitialised(void) const { return ci_bInitialised; }
  BOOL IsServer(void) const { return ci_iMode == NCM_SERVER; }
  BOOL IsClient(void) const { return ci_iMode == NCM_CLIENT; }
  // Whether any of slots 0 to 15 is in use.
  BOOL HasPeers(void) const;
  // Queues a packet of the kind for the address, straight to the socket.
  void QueueDatagram(UBYTE ubKind, UWORD uwWord, const void *pvPayload, SLONG slPayload, const SNetworkAddress &na);

private:
  void ResetSlots(void);
  void Pump(void);
  void Route(void);
  void RouteToQueue(CPacketQueue &pq, SPacket *ppa);
  void AnswerFirstContacts(void);
  void Answer(INDEX iSlot, SPacket *ppa);
  ISocketsAPI *TakeSocketsAPI(void);
};

// Session discovery's broadcasts through an interface: the 16 bytes (the
// first 8 as a little-endian 64-bit value, the rest from the pointer, zero
// without one) to the game port first, then to every other game port from
// 25600 to 25604, so that each port is asked once.
void netBroadcastToGamePorts(CCommInterface &ci, UWORD uwGamePort, UQUAD uqFirst, const void *pvRest);
// Queues the 16 bytes as a discovery request to the broadcast address of the
// port.
void netSendBroadcastDatagram(CCommInterface &ci, const UBYTE *pubData16, UWORD uwPort);
