#pragma once
// The session socket: the reliability and bandwidth layer of one connection,
// between its message queues and the communication interface. Once a frame
// its owner sends one packet (SendPacket) and reads every packet that came
// (ReadBatch), then takes the messages in delivery order (NextMessage).
//
// A packet's main area: the sender's simulation time in 1/1024 s (4 bytes),
// the counts of "received" and "missing" acknowledgements (2 bytes each),
// their general sequences (4 bytes each), then batches (Batch.h). Its side
// area: packed side messages up to its end.
//
//   CSessionSocket ss;
//   ss.SetCommInterface(&ci);      // kept by Reset
//   ss.Open(iSlot);                // resets: owner and rate come after
//   ss.SetOwner(&connection);
//   ss.SetMaxBPS(12000);
//   ss.Queue(pnm);                 // takes the message
//   ss.SendPacket();
//   ss.ReadBatch();
//   while (CNetworkMessage *pnm = ss.NextMessage()) ...   // the caller owns it
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Network/Transport/Batch.h"
#include "Network/Transport/Packets.h"
#include <deque>
#include <vector>

class CCommInterface;
class CNetworkMessage;

// The largest byte budget of a packet, and the smallest.
#define NET_MAX_PACKET_BUDGET 1000
#define NET_MIN_PACKET_BUDGET 500
// Entries of the round-trip ring.
#define NET_ROUND_TRIPS 32
// Acknowledgement kinds.
#define NAK_RECEIVED 1
#define NAK_MISSING  2
// Batches received and waiting for delivery that a socket keeps at most:
// further batches wait unacknowledged until the peer sends them again.
#define NET_MAX_RECEIVED_BATCHES 256
// Acknowledgements waiting to be written that a socket keeps at most.
#define NET_MAX_PENDING_ACKS 1024
// Sequences one gap reports missing at most.
#define NET_MAX_MISSING_PER_GAP 64
// The largest message a packet carries: the budget less the packet's and the
// batch's headers and the end byte.
#define NET_MAX_MESSAGE_SIZE (NET_MAX_PACKET_BUDGET - 8 - 8 - 1)

// The connection that owns a socket hears of its batches through these.
class CSessionSocketOwner {
public:
  virtual ~CSessionSocketOwner() = default;
  // A new batch is started: entities that became relevant join.
  virtual void PromoteDeferred(void) {}
  // Packs entity updates into the batch at the cursor (CBatch::AddMessage)
  // within the room, after the queued messages.
  virtual void PackUpdates(CBatch &ba, UBYTE *&pub, SLONG &slRoom) {
    (void)ba;
    (void)pub;
    (void)slRoom;
  }
  // The peer acknowledged the batch (or it was recorded); it goes back to
  // the pool afterwards.
  virtual void OnBatchDelivered(CBatch &ba) { (void)ba; }
  // The batch's unreliable content was lost; the socket deletes what
  // unreliable messages the owner leaves in it.
  virtual void OnBatchLost(CBatch &ba) { (void)ba; }
};

struct SSessionAck {
  SLONG sa_slSequence;
  INDEX sa_iKind;  // NAK_
};

class CSessionSocket {
public:
  INDEX ss_iPeer = -1;                  // slot of the communication interface
  BOOL ss_bRecording = FALSE;           // the demo-recording pseudo-connection: nothing is transmitted
  std::deque<CNetworkMessage *> ss_apnmOutgoing;   // owned, in queue order
  std::deque<CNetworkMessage *> ss_apnmSide;       // owned
  std::deque<CNetworkMessage *> ss_apnmReceivedSide;  // owned
  std::deque<CBatch *> ss_apbaUnacknowledged;  // oldest first
  std::deque<CBatch *> ss_apbaReceived;        // by general sequence
  std::vector<SSessionAck> ss_asaOutgoingAcks;
  ULONG ss_ulRate = 0;                  // bytes per second towards the peer
  Time ss_tmReservedUntil{0};           // bandwidth spent up to then (real time)
  SLONG ss_slBudget = -1;               // of the packet being built
  SLONG ss_aslRoundTrips[NET_ROUND_TRIPS];  // milliseconds; -1 not measured
  INDEX ss_iRoundTrip = 0;              // the next entry
  SLONG ss_slNextGeneral = 0;
  SLONG ss_slNextReliable = 0;
  SLONG ss_slLastAppendedGeneral = -1;
  SLONG ss_slLastDeliveredGeneral = -1;
  SLONG ss_slLastDeliveredReliable = -1;
  // The areas of the packet being built or read (a read takes whatever the
  // transport holds; a packet built never passes the budget).
  UBYTE ss_aubMain[NET_MAX_DATAGRAM];
  UBYTE ss_aubSide[NET_MAX_DATAGRAM];
  SLONG ss_slMainUsed = 0;
  SLONG ss_slSideUsed = 0;
  CSessionSocketOwner *ss_psoOwner = nullptr;  // not owned
  CCommInterface *ss_pciTransport = nullptr;   // not owned; kept by Reset

  CSessionSocket();
  CSessionSocket(const CSessionSocket &) = delete;
  CSessionSocket &operator=(const CSessionSocket &) = delete;
  ~CSessionSocket();

  // Peer -1, not recording, every queue emptied, sequences restarted, rate
  // 0, no owner, round trips unmeasured.
  void Reset(void);
  // Reset, then the peer slot; bandwidth counts from now.
  void Open(INDEX iPeer);
  void SetCommInterface(CCommInterface *pci) { ss_pciTransport = pci; }
  void SetOwner(CSessionSocketOwner *pso) { ss_psoOwner = pso; }
  void SetRecording(BOOL bRecording) { ss_bRecording = bRecording; }
  // Bytes per second towards the peer (0: the least budget of 500 bytes).
  void SetMaxBPS(ULONG ulRate);
  // Takes the message; a newer unreliable call of a function that replaces
  // older calls takes the place of one to the same target still queued.
  void Queue(CNetworkMessage *pnm);
  // Queues a clone of the message for the side area.
  void QueueSide(const CNetworkMessage &nm);
  // Deletes every queued, received and unacknowledged message and batch.
  void ClearQueues(void);
  // Builds and hands over at most one packet, as the bandwidth allows.
  void SendPacket(void);
  // Reads every packet the transport holds for the peer.
  void ReadBatch(void);
  // The next message in delivery order, or null; the caller owns it.
  CNetworkMessage *NextMessage(void);
  // The oldest received side message, or null; the caller owns it.
  CNetworkMessage *NextSideMessage(void);
  BOOL HasDeliveredReliable(SLONG slReliableSequence) const {
    return ss_slLastDeliveredReliable >= slReliableSequence;
  }
  // Keeps only the connection and session messages, reliable calls and the
  // pre-world-change message across a world change.
  void PurgeForWorldChange(void);
  // The latest round trip in milliseconds; -1 when none was measured.
  SLONG GetLastRoundTrip(void) const;

private:
  SLONG RoomLeft(void) const { return ss_slBudget - ss_slMainUsed - ss_slSideUsed - 1; }
  SLONG ComputeBudget(const Time &tmNow) const;
  void WriteAcknowledgements(void);
  void Transmit(CBatch *pba, BOOL bReliableOnly, const Time &tmNow);
  BOOL BuildBatch(const Time &tmNow);
  void ReadPacket(SLONG slMain, SLONG slSide);
  void ReadOneBatch(const UBYTE *&pub, SLONG &slLeft);
  void Acknowledge(SLONG slSequence, INDEX iKind, const Time &tmNow);
  void AddOutgoingAck(SLONG slSequence, INDEX iKind);
  void LoseUnreliable(CBatch &ba);
};

// The flag of a function's type that makes a newer unreliable call of it
// replace an older one to the same target still queued.
#define NET_FUNCTION_REPLACES_OLDER 0x40000UL

// Where session sockets take the frame's time step (seconds) and the
// simulation time of their time stamps: the running simulation's unless set
// (null restores them; 0 and time 0 without a simulation). Tests and tools
// without a simulation set their own.
typedef FLOAT (*FSessionTimeStep)(void);
typedef Time (*FSessionSimulationTime)(void);
void netSetSessionClock(FSessionTimeStep pfTimeStep, FSessionSimulationTime pfSimulationTime);

// The demo mode of the program: none, a client recording what it receives,
// a server (or local game) recording its recording connection.
#define NDM_NONE   0
#define NDM_CLIENT 1
#define NDM_SERVER 2
INDEX netGetDemoMode(void);
void netSetDemoMode(INDEX iMode);
// What writes a message into the demo being recorded (null: nothing does).
typedef void (*FDemoMessageWriter)(const CNetworkMessage &nm);
void netSetDemoMessageWriter(FDemoMessageWriter pfWriter);
