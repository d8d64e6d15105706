#pragma once
// One side's view of one link: its state, its session socket, the session
// parameters exchanged with the other side. A server holds 18 (index 0 to
// 17: the peer slot of the communication interface, which is also the
// client index; 17 records a demo).

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Network/Transport/Packets.h"
#include "Network/Transport/SessionSocket.h"
#include "Network/Messages/SessionMessages.h"
#include "Network/Replication/EntityReplication.h"

class CCommInterface;
class CModuleNames;
class CNetworkInterface;

// Real seconds since the moment.
inline FLOAT netSecondsSince(const Time &tm) { return timToSeconds(timGetRealTime() - tm); }
// A rate of the transport's socket in bytes per second; 1 without one.
FLOAT netSocketRate(const CCommInterface &ci, INDEX iRate);
#define NSR_INCOMING 0
#define NSR_OUTGOING 1
#define NSR_TOTAL 2

// Server-side connection states.
#define NCS_FREE -1
#define NCS_NEW 0
#define NCS_CHALLENGED 1
#define NCS_PLATFORMCHECK 2
#define NCS_CONNECTED 3
#define NCS_DISCONNECTING 4

// Connections of a server and the one that records a demo.
#define NET_CONNECTIONS 18
#define NET_RECORDING_CONNECTION 17

// Drops the messages still waiting to be sent. Batches already sent stay:
// the peer delivers reliable batches in order, so one dropped unacknowledged
// would hold back whatever follows it for ever (a disconnect among them).
void netDropQueuedMessages(CSessionSocket &ss);

// Two records are equal when their numbers are and the viewers lie within
// 0.3 units of each other (the viewer handle does not travel).
BOOL netSameSessionParams(const SSessionParams &sp1, const SSessionParams &sp2);
// A record of the local defaults (the bandwidth is cli_iMaxBPS).
SSessionParams netDefaultSessionParams(void);

class CNetworkConnection : public CSessionSocketOwner, public IReplicationLink {
public:
  INDEX nc_iState = NCS_FREE;
  BOOL nc_bRecording = FALSE;
  BOOL nc_bPrivateSlot = FALSE;
  BOOL nc_bHoldsSlot = FALSE;
  Time nc_tmDisconnect{0};
  Time nc_tmLastReceive{0};
  CStaticStackArray<CString> nc_astrTexts;
  CSessionSocket nc_ssSocket;
  INDEX nc_iClient = -1;
  SSessionParams nc_spReported;
  SSessionParams nc_spOutgoing;
  SSessionParams nc_spLastSent;
  FLOAT nc_afViewerPosition[3] = {0.0f, 0.0f, 0.0f};
  Time nc_tmPackingDeadline{0};
  // The module names entity classes are numbered by (the server's).
  const CModuleNames *nc_pmnModules = nullptr;
  // The interface the connection replicates for: its templates seed the
  // baselines (the current interface when none is set).
  const CNetworkInterface *nc_pniOwner = nullptr;
  Time nc_tmLastPromote{0};
  CEntityReplication nc_erReplication{*this};

  CNetworkConnection();
  // The socket's queues cleared and the socket reset, client index -1,
  // state free, the flags cleared.
  void Reset(void);
  // A new peer of the slot: state new, the client index is the slot, heard
  // from now.
  void Open(INDEX iPeer, CCommInterface *pci);
  BOOL IsFree(void) const { return nc_iState == NCS_FREE; }
  // Silent for longer than net_fProblemsTimeout (never the recording one).
  BOOL IsTimedOut(void) const;
  // This frame's packet: the viewer and the packing deadline updated, the
  // session parameters sent when they changed.
  void SendNow(void);
  void Stop(void);
  // Replication may send to the connection (accepted, not leaving).
  BOOL Replicates(void) const { return nc_iState == NCS_CONNECTED; }

  // The session socket's hooks: entity replication rides its batches.
  void PromoteDeferred(void) override;
  void PackUpdates(CBatch &ba, UBYTE *&pub, SLONG &slRoom) override;
  void OnBatchDelivered(CBatch &ba) override;
  void OnBatchLost(CBatch &ba) override;

  // The replication's link.
  SLONG GetNextGeneralSequence(void) const override { return nc_ssSocket.ss_slNextGeneral; }
  void QueueReliable(CNetworkMessage *pnm) override { nc_ssSocket.Queue(pnm); }
  BOOL GetClassIndexes(CEntity *pen, INDEX &iModule, INDEX &iClass) override;
  // The templates of the interface that replicates.
  CEntity *FindTemplate(ULONG ulTemplateID) override;
  INDEX GetClientIndex(void) const override { return nc_iClient; }
};
