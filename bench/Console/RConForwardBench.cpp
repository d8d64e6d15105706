// Console lines to remote-console clients: 100,000 log lines of 60
// characters written while four in-process sessions are connected, each line
// forwarded into the four sessions' queues and fetched again (in batches of
// 1,000 lines, well inside a queue's budget), against spdlog writing the same
// lines to four ring-buffer sinks of 1,000 entries and reading them back.
// The log's standard-output channels are off on our side, as spdlog has no
// sink but the rings. Both sides write the lines as plain text, without a
// format: the row measures the way to the clients, not the formatters.
//
//   ./VimoBench --benchmark_filter=RConForward
#include "bench/Runner/BenchGoals.h"
#include "Console/RCon/RConLocalProtocol.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConServer.h"
#include "Console/RCon/RConSession.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include <benchmark/benchmark.h>
#include <string>
#include <vector>
#ifdef VIMO_BENCH_SPDLOG
#include <spdlog/logger.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#endif

namespace {

constexpr SBenchGoal _abgRConForward[] = {
  {"console lines to 4 remote-console sessions ÷ spdlog ring buffers", "RConForwardEngine", "RConForwardSpdlog", 1.0},
};
BENCH_GOALS(_abgRConForward);

constexpr int RFB_LINES = 100000;
constexpr int RFB_BATCH = 1000;
constexpr int RFB_SESSIONS = 4;

// The lines: 60 characters each, all different.
std::vector<std::string> MakeLines(void) {
  std::vector<std::string> astr;
  astr.reserve(RFB_LINES);
  for (int i = 0; i < RFB_LINES; i++) {
    std::string str = "console line " + std::to_string(i) + " ";
    while (str.size() < 60) str += (char)('a' + (str.size() + i) % 26);
    astr.push_back(str + "\n");
  }
  return astr;
}

void RConForwardEngine(benchmark::State &state) {
  const std::vector<std::string> astrLines = MakeLines();
  // No history or favourites file is touched: the server's stop saves
  // nothing without a window.
  const BOOL bWindowlessBefore = wnd_bWindowlessMode;
  wnd_bWindowlessMode = TRUE;
  const BOOL bServerBefore = CRConServer::Get() != nullptr;
  if (!bServerBefore) rconStartServer();
  const BOOL bLocalBefore = rconGetLocalServerProtocol() != nullptr;
  if (!bLocalBefore) rconStartLocalServerProtocol();
  CLocalRConServerProtocol *plprot = rconGetLocalServerProtocol();
  std::vector<CRConSession *> aprcs;
  for (int i = 0; i < RFB_SESSIONS; i++) {
    aprcs.push_back(new CRConLocalSession);
    plprot->AddSession(aprcs.back());
  }
  const ULONG ulInfoMaskBefore = con_logMain.log_alcChannels[LCH_STDOUT_INFO].lc_ulMask;
  const ULONG ulMaskBefore = con_logMain.log_alcChannels[LCH_STDOUT].lc_ulMask;
  conSetChannelMask(LCH_STDOUT_INFO, 0);
  conSetChannelMask(LCH_STDOUT, 0);
  size_t ctBytes = 0, ctFetched = 0;
  CRConMessage rcm;
  for (auto _ : state) {
    for (int iLine = 0; iLine < RFB_LINES; iLine += RFB_BATCH) {
      for (int i = iLine; i < iLine + RFB_BATCH; i++) {
        conLogText(LL_INFO, astrLines[(size_t)i].data(), (INDEX)astrLines[(size_t)i].size());
      }
      for (CRConSession *prcs : aprcs) {
        while (prcs->FetchForClient(rcm)) {
          rcm.ReadIndex();
          rcm.ReadIndex();
          ctBytes += (size_t)rcm.ReadString().Length();
          ctFetched++;
        }
      }
    }
  }
  conSetChannelMask(LCH_STDOUT_INFO, ulInfoMaskBefore);
  conSetChannelMask(LCH_STDOUT, ulMaskBefore);
  benchmark::DoNotOptimize(ctBytes);
  state.counters["Fetched"] = (double)ctFetched / (double)state.iterations();
  if (ctFetched != (size_t)state.iterations() * RFB_LINES * RFB_SESSIONS) {
    state.SkipWithError("not every line reached every session");
  }
  for (CRConSession *prcs : aprcs) plprot->RemoveSession(prcs);
  if (!bLocalBefore) rconStopLocalServerProtocol();
  if (!bServerBefore) rconStopServer();
  wnd_bWindowlessMode = bWindowlessBefore;
  state.SetItemsProcessed(state.iterations() * RFB_LINES);
}

#ifdef VIMO_BENCH_SPDLOG
void RConForwardSpdlog(benchmark::State &state) {
  const std::vector<std::string> astrLines = MakeLines();
  std::vector<std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt>> apsink;
  std::vector<spdlog::sink_ptr> apsinkAll;
  for (int i = 0; i < RFB_SESSIONS; i++) {
    apsink.push_back(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(RFB_BATCH));
    apsinkAll.push_back(apsink.back());
  }
  spdlog::logger lg("rconbench", apsinkAll.begin(), apsinkAll.end());
  lg.set_level(spdlog::level::info);
  size_t ctBytes = 0, ctFetched = 0;
  for (auto _ : state) {
    for (int iLine = 0; iLine < RFB_LINES; iLine += RFB_BATCH) {
      // spdlog ends its lines itself.
      for (int i = iLine; i < iLine + RFB_BATCH; i++) {
        const std::string &str = astrLines[(size_t)i];
        lg.log(spdlog::level::info, spdlog::string_view_t(str.data(), str.size() - 1));
      }
      for (const auto &psink : apsink) {
        for (const auto &lmb : psink->last_raw(RFB_BATCH)) {
          ctBytes += lmb.payload.size();
          ctFetched++;
        }
      }
    }
  }
  benchmark::DoNotOptimize(ctBytes);
  state.counters["Fetched"] = (double)ctFetched / (double)state.iterations();
  state.SetItemsProcessed(state.iterations() * RFB_LINES);
}
#endif

}  // namespace

BENCHMARK(RConForwardEngine)->Unit(benchmark::kMillisecond)->UseRealTime();
#ifdef VIMO_BENCH_SPDLOG
BENCHMARK(RConForwardSpdlog)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
