// Log lines into files: 1,000,000 lines of six kinds in turn (log, trace,
// information, debug, warning, error; 40 to 90 characters) through the log's
// writer, routed to two open log files (every kind, and every kind but
// trace) and to the standard output, sent to a null file here; against
// spdlog writing the same lines to two basic file sinks (every level, and
// every level but trace), its pattern giving the same tags, so both sides
// leave the same bytes in their files. Our log flushes every piece it
// writes, so that a crash loses no line; spdlog is set to flush every line
// alike, or the row would weigh its buffering against our flushes.
//
//   ./VimoBench --benchmark_filter=LogLines
#include "bench/Runner/BenchGoals.h"
#include "Engine/Base/Log/Log.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>
#ifdef VIMO_BENCH_SPDLOG
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/basic_file_sink.h>
#endif

namespace {

constexpr SBenchGoal _abgLog[] = {
  {"1,000,000 log lines into two files ÷ spdlog basic file sinks", "LogLinesEngine", "LogLinesSpdlog", 1.0},
};
BENCH_GOALS(_abgLog);

constexpr int LB_LINES = 1000000;
constexpr int LB_DISTINCT = 4096;
constexpr int LB_KINDS = 6;
const ULONG lb_aulKinds[LB_KINDS] = {LL_LOG, LL_TRACE, LL_INFO, LL_DEBUG, LL_WARNING, LL_ERROR};

// The i-th line is lines[i % LB_DISTINCT] of kind i % LB_KINDS; each ends
// with its line feed.
std::vector<std::string> MakeLines(void) {
  std::vector<std::string> astr;
  for (int i = 0; i < LB_DISTINCT; i++) {
    std::string str = "Loaded resource " + std::to_string(i * 7919 % 100003) + " of kind " + std::to_string(i % 13);
    const size_t ctWanted = 40 + (size_t)(i * 37 % 51);
    while (str.size() < ctWanted) str += (char)('a' + (str.size() + (size_t)i) % 26);
    astr.push_back(str + "\n");
  }
  return astr;
}

// Bytes the two files hold after a run: every line with its 6-character tag,
// and every line but the traces.
void ExpectedSizes(const std::vector<std::string> &astrLines, size_t &ctAll, size_t &ctNoTrace) {
  ctAll = ctNoTrace = 0;
  for (int i = 0; i < LB_LINES; i++) {
    const size_t ct = 6 + astrLines[(size_t)(i % LB_DISTINCT)].size();
    ctAll += ct;
    if (lb_aulKinds[i % LB_KINDS] != LL_TRACE) ctNoTrace += ct;
  }
}

struct SBenchFolder {
  std::string bf_strPath;
  SBenchFolder() {
    char achTemplate[] = "/tmp/VimoLogBenchXXXXXX";
    bf_strPath = mkdtemp(achTemplate) != nullptr ? achTemplate : "";
  }
  ~SBenchFolder() {
    std::error_code ec;
    if (!bf_strPath.empty()) std::filesystem::remove_all(bf_strPath, ec);
  }
  std::string File(const char *strName) const { return bf_strPath + "/" + strName; }
  size_t Size(const char *strName) const {
    std::error_code ec;
    const auto ct = std::filesystem::file_size(File(strName), ec);
    return ec ? 0 : (size_t)ct;
  }
};

void LogLinesEngine(benchmark::State &state) {
  const std::vector<std::string> astrLines = MakeLines();
  SBenchFolder bf;
  CLog *plog = new CLog;
  FILE *pfNull = fopen("/dev/null", "w");
  plog->log_pfStandardOutput = pfNull;
  bool bOpen = !bf.bf_strPath.empty() && pfNull != nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    // New files each run ("w" truncates), each beginning with its signature.
    bOpen = bOpen && plog->OpenChannel(("$" + bf.File("First.log")).c_str(), LCH_PROGRAMLOG, "w") &&
            plog->OpenChannel(("$" + bf.File("Second.log")).c_str(), LCH_ALLLOG, "w");
    state.ResumeTiming();
    if (!bOpen) break;
    for (int i = 0; i < LB_LINES; i++) {
      const std::string &str = astrLines[(size_t)(i % LB_DISTINCT)];
      plog->WriteText(lb_aulKinds[i % LB_KINDS], str.data(), (INDEX)str.size());
    }
  }
  plog->Shutdown();
  size_t ctAll, ctNoTrace;
  ExpectedSizes(astrLines, ctAll, ctNoTrace);
  if (!bOpen) {
    state.SkipWithError("the log files could not be opened");
  } else if (bf.Size("First.log") != 3 + ctAll || bf.Size("Second.log") != 3 + ctNoTrace) {
    state.SkipWithError("the log files do not hold the lines");
  }
  // A lock keeps its event for the program's life; this log dies first.
  plog->log_smLock.sm_seEvent.Close();
  delete plog;
  if (pfNull != nullptr) fclose(pfNull);
  state.SetItemsProcessed(state.iterations() * LB_LINES);
}

#ifdef VIMO_BENCH_SPDLOG
// The log's tags, by the level each kind is logged at.
class CTagFlag : public spdlog::custom_flag_formatter {
public:
  void format(const spdlog::details::log_msg &msg, const std::tm &, spdlog::memory_buf_t &dest) override {
    static const char *const astrTags[] = {"TRC:  ", "DBG:  ", "INF:  ", "WRN:  ", "ERR:  ", "LOG:  ", "???:  "};
    const size_t i = (size_t)msg.level < 6 ? (size_t)msg.level : 6;
    dest.append(astrTags[i], astrTags[i] + 6);
  }
  std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<CTagFlag>(); }
};

// Six distinct levels, trace the lowest (the second sink leaves it out); the
// log's own kind, which spdlog has not, stands at "critical".
spdlog::level::level_enum SpdlogLevel(ULONG ulKind) {
  switch (ulKind) {
    case LL_TRACE: return spdlog::level::trace;
    case LL_DEBUG: return spdlog::level::debug;
    case LL_INFO: return spdlog::level::info;
    case LL_WARNING: return spdlog::level::warn;
    case LL_ERROR: return spdlog::level::err;
    default: return spdlog::level::critical;
  }
}

void LogLinesSpdlog(benchmark::State &state) {
  const std::vector<std::string> astrLines = MakeLines();
  spdlog::level::level_enum aleKinds[LB_KINDS];
  for (int i = 0; i < LB_KINDS; i++) aleKinds[i] = SpdlogLevel(lb_aulKinds[i]);
  SBenchFolder bf;
  for (auto _ : state) {
    state.PauseTiming();
    auto psinkAll = std::make_shared<spdlog::sinks::basic_file_sink_mt>(bf.File("First.log"), true);
    auto psinkNoTrace = std::make_shared<spdlog::sinks::basic_file_sink_mt>(bf.File("Second.log"), true);
    psinkNoTrace->set_level(spdlog::level::debug);
    spdlog::logger lg("logbench", {psinkAll, psinkNoTrace});
    lg.set_level(spdlog::level::trace);
    lg.flush_on(spdlog::level::trace);
    auto pformatter = std::make_unique<spdlog::pattern_formatter>();
    pformatter->add_flag<CTagFlag>('*').set_pattern("%*%v");
    lg.set_formatter(std::move(pformatter));
    state.ResumeTiming();
    // spdlog ends its lines itself.
    for (int i = 0; i < LB_LINES; i++) {
      const std::string &str = astrLines[(size_t)(i % LB_DISTINCT)];
      lg.log(aleKinds[i % LB_KINDS], spdlog::string_view_t(str.data(), str.size() - 1));
    }
    state.PauseTiming();
    lg.flush();
    state.ResumeTiming();
  }
  size_t ctAll, ctNoTrace;
  ExpectedSizes(astrLines, ctAll, ctNoTrace);
  if (bf.Size("First.log") != ctAll || bf.Size("Second.log") != ctNoTrace) {
    state.SkipWithError("the sinks' files do not hold the lines");
  }
  state.SetItemsProcessed(state.iterations() * LB_LINES);
}
#endif

}  // namespace

BENCHMARK(LogLinesEngine)->Unit(benchmark::kMillisecond)->UseRealTime();
#ifdef VIMO_BENCH_SPDLOG
BENCHMARK(LogLinesSpdlog)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
