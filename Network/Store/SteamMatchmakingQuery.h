#pragma once
// The store environment's search for games: it asks the store for the
// lobbies that match the filters, reads each lobby's data into a found
// session, then measures the time a small ping datagram takes to the lobby's
// host and back over the peer-to-peer sockets, and hands out the sessions
// whose host answered. Hosts answer the pings in their environment
// (smqAnswerPing, through HandleEnumerationPacket).
//
//   CSteamMatchmakingQuery smq;            // over the running service
//   smq.SetSocketsAPI(psaPeerToPeer);
//   smq.Start(smFilters);
//   while (!smq.IsFinished()) {            // once a frame
//     pss->RunCallbacks();
//     smq.Step();
//     while (CEnumeratedSession *pes = smq.TakeResult()) { ...; delete pes; }
//   }
//   smq.Stop();
//
// The ping datagram is a communication-interface packet of kind 8 with the
// first-contact word and an 8-byte payload: the sender's real-time timer
// value, which the host sends back unchanged, so that a host needs no clock
// of its own. Pings are timed by timGetRealTime.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Base/Time/Time.h"
#include "Network/Discovery/EnumeratedSession.h"
#include "Network/Sockets/NetworkAddress.h"
#include "Platform/Store/StoreEvents.h"
#include "Platform/Store/StoreService.h"
#include <functional>
#include <vector>

class ISocket;
class ISocketsAPI;

// States of a search.
#define SMQ_IDLE 0
#define SMQ_LIST_REQUESTED 1
#define SMQ_LIST_RECEIVED 2
#define SMQ_FINISHED 3

// States of a ping probe.
#define SPP_NEW 0
#define SPP_FIRST_PING_SENT 1
#define SPP_MEASURING 2
#define SPP_DONE 3
#define SPP_GIVEN_UP 4

// Probes stepped in one frame at most.
#define SMQ_PROBES_PER_STEP 5
// Samples that make a host's ping.
#define SMQ_PING_SAMPLES 3
// Seconds a host has to answer the first ping, and to answer again while
// it is measured.
#define SMQ_FIRST_REPLY_SECONDS 15
#define SMQ_MEASURING_SECONDS 5
// Milliseconds between pings while the first reply has not come: peer-to-peer
// packets go unreliably, and the first ping or its reply may be lost (the
// host may not know the searcher's port yet).
#define SMQ_FIRST_PING_REPEAT_MS 500
// Lobbies one search takes from a match list at most.
#define SMQ_MAX_LOBBIES 256
// Datagrams read from the ping socket in one frame at most, so that a flood
// cannot hold the frame.
#define SMQ_MAX_PINGS_PER_STEP 256
// The bytes of a lobby data buffer: 1023 characters and the zero.
#define SMQ_DATA_BUFFER 1024
// The bytes of a ping datagram: length, kind, connection word, time.
#define SMQ_PING_DATAGRAM 13

// The ping datagram of a time (SMQ_PING_DATAGRAM bytes into the buffer).
void smqWritePing(UBYTE *pubDatagram, SQUAD sqTime);
// Whether the bytes are a ping datagram (kind 8, the first-contact word, an
// 8-byte payload; side data after it does not matter), and its time.
BOOL smqReadPing(const void *pvDatagram, SLONG slSize, SQUAD &sqTime);
// A host's answer to a ping: a decoded packet (SPacket) of kind 8 with the
// first-contact word goes back to its sender through the socket, as it came
// (up to 1005 bytes). TRUE only then.
BOOL smqAnswerPing(const void *pvPacket, ISocket *pso);

// One host measured: its session (owned until it moves to the results), the
// search's ping socket, the samples and the deadline.
class CSteamPingProbe {
public:
  CEnumeratedSession *spp_pesSession;
  ISocket *spp_psoPing;
  INDEX spp_iState = SPP_NEW;
  std::vector<FLOAT> spp_afSamples;  // milliseconds
  Time spp_tmDeadline{0};
  // When the first ping goes again while no reply has come.
  Time spp_tmRepeat{0};

  CSteamPingProbe(CEnumeratedSession *pes, ISocket *psoPing) : spp_pesSession(pes), spp_psoPing(psoPing) {}
  ~CSteamPingProbe() { delete spp_pesSession; }
  CSteamPingProbe(const CSteamPingProbe &) = delete;
  CSteamPingProbe &operator=(const CSteamPingProbe &) = delete;

  // One frame: sends what its state sends (the first ping, again every
  // half second until a reply comes; then a ping every frame while measured) and
  // gives up after the deadline (closing the peer-to-peer session with the
  // host). TRUE when the probe is done, measured or given up.
  BOOL Step(CStoreService *pss);
  // A reply that took the milliseconds.
  void OnSample(FLOAT fMilliseconds, CStoreService *pss);

private:
  void SendPing(void);
  void CloseSession(CStoreService *pss);
};

// The reader of one lobby data pair by its index into two buffers of
// SMQ_DATA_BUFFER bytes (each text cut there and ended by a zero); FALSE
// when the pair cannot be read.
typedef std::function<BOOL(INDEX iData, char *strKey, char *strValue)> FLobbyDataPair;

class CSteamMatchmakingQuery {
public:
  INDEX smq_iState = SMQ_IDLE;
  // The service whose lobbies are searched (not owned; may be null, then
  // no search starts).
  CStoreService *smq_pssService;
  // The peer-to-peer sockets (not owned) and the ping socket made of them on
  // first need (owned).
  ISocketsAPI *smq_psaSockets = nullptr;
  ISocket *smq_psoPing = nullptr;
  // Sessions whose lobby data has not come, the probes, and the measured
  // sessions not taken yet (all owned).
  std::vector<CEnumeratedSession *> smq_apesWaiting;
  std::vector<CSteamPingProbe *> smq_appProbes;
  std::vector<CEnumeratedSession *> smq_apesResults;
  // The registrations of the match-list and lobby-data callbacks (-1: none)
  // and the call of the last lobby-list request.
  INDEX smq_iMatchList = -1;
  INDEX smq_iDataUpdate = -1;
  UQUAD smq_uqListCall = 0;

  // Registers the two callbacks with the service.
  explicit CSteamMatchmakingQuery(CStoreService *pssService = stoGetService());
  // Unregisters them and deletes everything the search owns.
  ~CSteamMatchmakingQuery();
  CSteamMatchmakingQuery(const CSteamMatchmakingQuery &) = delete;
  CSteamMatchmakingQuery &operator=(const CSteamMatchmakingQuery &) = delete;

  void SetSocketsAPI(ISocketsAPI *psa) { smq_psaSockets = psa; }

  // Requests the lobbies that match every filter pair except "QueryName",
  // "GameType" and "GameMode". A finished search is reset first; while one
  // runs the code guard trips and nothing changes.
  void Start(const CStringMap &smFilters);
  // Back to idle: every waiting session, probe, result and the ping socket
  // are deleted.
  void Stop(void);
  BOOL IsEnumerating(void) const { return smq_iState != SMQ_IDLE; }
  BOOL IsFinished(void) const { return smq_iState == SMQ_FINISHED; }
  // The first result, owned by the caller (the last takes its place); null
  // when none waits.
  CEnumeratedSession *TakeResult(void);
  // Once a frame: finishes a search that has nothing left, else reads the
  // ping replies and steps the first five probes.
  void Step(void);

  // The store's answers (public for the tests and the fuzz entries).
  void OnLobbyMatchList(const SStoreEvent &se);
  void OnLobbyDataUpdate(const SStoreEvent &se);
  // A lobby's data has come: ctPairs pairs read one by one. The waiting
  // session of the lobby gets its slot counts and properties and a probe.
  void OnLobbyData(UQUAD uqLobby, INDEX ctPairs, const FLobbyDataPair &fPair);
  // A datagram at the ping socket from the sender.
  void OnPingDatagram(const void *pvDatagram, SLONG slSize, const SNetworkAddress &naSender);

private:
  void ReceivePings(void);
  BOOL OpenPingSocket(void);
};
