// A server and 16 clients in one process on 127.0.0.1 over UDP: every frame
// each client sends one packet of 20 reliable 30-byte messages and 200 bytes
// of unreliable ones (four of 50), the server reads and acknowledges them:
// the processor time of one frame of all 17 ends. The engine's
// communication interfaces and session sockets (rate 1,000,000 bytes a
// second, frames of 1/60 s on the clock the sockets read) against ENet with
// 16 peers sending the same messages on a reliable and an unreliable channel,
// with one enet_host_service per host and frame.

#include "bench/Runner/BenchGoals.h"
#include "Network/Transport/CommInterface.h"
#include "Network/Transport/SessionSocket.h"
#include "Network/Messages/RemoteCallMessages.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Sockets/UdpSockets.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#ifdef VIMO_BENCH_ENET
#include <enet/enet.h>
#endif

namespace {

constexpr INDEX TRB_CLIENTS = 16;
constexpr INDEX TRB_FRAMES = 2000;
constexpr INDEX TRB_RELIABLE = 20;      // messages of 30 bytes a packet
constexpr INDEX TRB_UNRELIABLE = 4;     // messages of 50 bytes a packet
constexpr SQUAD TRB_FRAME = TIM_ONESECOND / 60;

Time trb_tmClock{(SQUAD)1000 << 32};
Time TransportBenchClock(void) { return trb_tmClock; }
FLOAT TransportBenchStep(void) { return 1.0f / 60.0f; }
Time TransportBenchSimulationTime(void) { return trb_tmClock; }

// Both kinds of message with their payload; 30 and 50 bytes packed.
CNetworkMessage *NewReliable(INDEX i) {
  CNMReliableRPC *pnm = new CNMReliableRPC;
  pnm->nmrc_ulTarget = (ULONG)i;
  pnm->nmrc_iFunction = 3;
  pnm->nmrc_aubArguments.assign(18, (UBYTE)i);
  return pnm;
}
CNetworkMessage *NewUnreliable(INDEX i) {
  CNMUnreliableRPC *pnm = new CNMUnreliableRPC;
  pnm->nmrc_bScriptCall = FALSE;
  pnm->nmrc_ulTarget = (ULONG)i;
  pnm->nmrc_iFunction = 4;
  pnm->nmrc_aubArguments.assign(38, (UBYTE)i);
  return pnm;
}

// The server's end of one client.
struct STransportBenchLink {
  CCommInterface tbl_ciClient;
  CSessionSocket tbl_ssClient;
  CSessionSocket tbl_ssServer;
};

INDEX DrainMessages(CSessionSocket &ss) {
  INDEX ct = 0;
  while (CNetworkMessage *pnm = ss.NextMessage()) {
    ct++;
    delete pnm;
  }
  return ct;
}

void BM_VimoTransport(benchmark::State &state) {
  CGameEnvInterface gei;
  gei.Initialize("");
  genvSetCurrent(&gei);
  timSetRealTimeSource(TransportBenchClock);
  netSetSessionClock(TransportBenchStep, TransportBenchSimulationTime);
  {
    CCommInterface ciServer;
    if (!ciServer.Start(NCM_SERVER)) state.SkipWithError("The server cannot open its socket.");
    std::vector<std::unique_ptr<STransportBenchLink>> aptbl;
    SNetworkAddress naServer;
    naServer.na_strHost = CString::PrintF("127.0.0.1:%1", (INDEX)ciServer.ci_uwPort);
    for (INDEX i = 0; i < TRB_CLIENTS && !state.error_occurred(); i++) {
      auto ptbl = std::make_unique<STransportBenchLink>();
      CExceptionContext ec;
      if (!ptbl->tbl_ciClient.Start(NCM_CLIENT)) state.SkipWithError("A client cannot open its socket.");
      ptbl->tbl_ciClient.OpenPeer_t(ec, naServer);
      BOOL bReady = FALSE;
      for (INDEX iTry = 0; iTry < 2000 && !bReady; iTry++) {
        bReady = ptbl->tbl_ciClient.IsClientReady();
        ptbl->tbl_ciClient.Poll();
        ciServer.Poll();
        trb_tmClock.value += TRB_FRAME;
      }
      if (!bReady) state.SkipWithError("A client was never answered.");
      ptbl->tbl_ssClient.SetCommInterface(&ptbl->tbl_ciClient);
      ptbl->tbl_ssClient.Open(0);
      ptbl->tbl_ssClient.SetMaxBPS(1000000);
      aptbl.push_back(std::move(ptbl));
    }
    // Each server link reads the slot its client was given.
    for (INDEX iSlot = 0; iSlot < TRB_CLIENTS && !state.error_occurred(); iSlot++) {
      const SPeerSlot &ps = ciServer.ci_apsSlots[iSlot];
      for (auto &ptbl : aptbl) {
        if (ps.GetConnectionWord() != ptbl->tbl_ciClient.ci_apsSlots[0].GetConnectionWord()) continue;
        ptbl->tbl_ssServer.SetCommInterface(&ciServer);
        ptbl->tbl_ssServer.Open(iSlot);
        ptbl->tbl_ssServer.SetMaxBPS(1000000);
      }
    }
    SQUAD sqDelivered = 0;
    // One poll of each interface a frame: it writes what the frame queued
    // and reads what came.
    for (auto _ : state) {
      for (auto &ptbl : aptbl) {
        CSessionSocket &ss = ptbl->tbl_ssClient;
        ss.ReadBatch();
        DrainMessages(ss);
        for (INDEX i = 0; i < TRB_RELIABLE; i++) ss.Queue(NewReliable(i));
        for (INDEX i = 0; i < TRB_UNRELIABLE; i++) ss.Queue(NewUnreliable(i));
        ss.SendPacket();
        ptbl->tbl_ciClient.Poll();
      }
      ciServer.Poll();
      for (auto &ptbl : aptbl) {
        CSessionSocket &ss = ptbl->tbl_ssServer;
        ss.ReadBatch();
        sqDelivered += DrainMessages(ss);
        ss.SendPacket();
      }
      trb_tmClock.value += TRB_FRAME;
    }
    state.counters["messages"] = benchmark::Counter((double)sqDelivered, benchmark::Counter::kAvgIterations);
  }
  netSetSessionClock(nullptr, nullptr);
  timSetRealTimeSource(nullptr);
  genvSetCurrent(nullptr);
}
BENCHMARK(BM_VimoTransport)->Unit(benchmark::kMicrosecond)->Iterations(TRB_FRAMES)->Repetitions(3);

#ifdef VIMO_BENCH_ENET
void DrainEvents(ENetHost *ph, SQUAD &sqReceived) {
  ENetEvent ev;
  int iResult = enet_host_service(ph, &ev, 0);
  while (iResult > 0) {
    if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
      sqReceived++;
      enet_packet_destroy(ev.packet);
    }
    iResult = enet_host_check_events(ph, &ev);
  }
}

void BM_ENetTransport(benchmark::State &state) {
  if (enet_initialize() != 0) {
    state.SkipWithError("ENet does not start.");
    return;
  }
  ENetAddress eaServer;
  enet_address_set_host(&eaServer, "127.0.0.1");
  ENetHost *phServer = nullptr;
  for (enet_uint16 uwPort = 25700; phServer == nullptr && uwPort < 25800; uwPort++) {
    eaServer.port = uwPort;
    phServer = enet_host_create(&eaServer, TRB_CLIENTS, 2, 0, 0);
  }
  std::vector<ENetHost *> aphClients;
  std::vector<ENetPeer *> appeServers;
  SQUAD sqReceived = 0;
  for (INDEX i = 0; phServer != nullptr && i < TRB_CLIENTS; i++) {
    ENetHost *ph = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetPeer *ppe = ph != nullptr ? enet_host_connect(ph, &eaServer, 2, 0) : nullptr;
    if (ppe == nullptr) break;
    aphClients.push_back(ph);
    appeServers.push_back(ppe);
    for (INDEX iTry = 0; iTry < 2000 && ppe->state != ENET_PEER_STATE_CONNECTED; iTry++) {
      DrainEvents(ph, sqReceived);
      DrainEvents(phServer, sqReceived);
    }
  }
  BOOL bConnected = (INDEX)appeServers.size() == TRB_CLIENTS;
  for (ENetPeer *ppe : appeServers) bConnected = bConnected && ppe->state == ENET_PEER_STATE_CONNECTED;
  if (!bConnected) state.SkipWithError("ENet's clients did not connect.");
  const std::vector<UBYTE> aubReliable(30, 1), aubUnreliable(50, 2);
  sqReceived = 0;
  for (auto _ : state) {
    if (!bConnected) break;
    // The service sends what the frame queued and reads what came.
    for (size_t i = 0; i < aphClients.size(); i++) {
      for (INDEX iMessage = 0; iMessage < TRB_RELIABLE; iMessage++) {
        enet_peer_send(appeServers[i], 0, enet_packet_create(aubReliable.data(), aubReliable.size(), ENET_PACKET_FLAG_RELIABLE));
      }
      for (INDEX iMessage = 0; iMessage < TRB_UNRELIABLE; iMessage++) {
        enet_peer_send(appeServers[i], 1, enet_packet_create(aubUnreliable.data(), aubUnreliable.size(), 0));
      }
      SQUAD sqAcks = 0;
      DrainEvents(aphClients[i], sqAcks);
    }
    DrainEvents(phServer, sqReceived);
  }
  state.counters["messages"] = benchmark::Counter((double)sqReceived, benchmark::Counter::kAvgIterations);
  for (ENetPeer *ppe : appeServers) enet_peer_reset(ppe);
  for (ENetHost *ph : aphClients) enet_host_destroy(ph);
  if (phServer != nullptr) enet_host_destroy(phServer);
  enet_deinitialize();
}
BENCHMARK(BM_ENetTransport)->Unit(benchmark::kMicrosecond)->Iterations(TRB_FRAMES)->Repetitions(3);
#endif

}  // namespace

constexpr SBenchGoal _abgTransport[] = {
  {"datagram transport, a server and 16 clients ÷ ENet", "BM_VimoTransport", "BM_ENetTransport", 1.0},
};
BENCH_GOALS(_abgTransport);
