// Runs every benchmark three times and ends with a table of medians: the
// engine heap against glibc (the peers beside it), the engine's lock against
// std::mutex, the texture work against its peers, each as a ratio to its
// goal.
#include "bench/HeapBench.h"
#include "bench/Peers.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps the median of every benchmark while the console shows the runs.
class CMedianReporter : public benchmark::ConsoleReporter {
public:
  // workload (the name without its allocator) -> allocator -> median time
  std::map<std::string, std::map<std::string, double>> mr_mapMedians;
  std::vector<std::string> mr_astrOrder;

  void ReportRuns(const std::vector<Run> &aRuns) override {
    for (const Run &run : aRuns) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      // "Workload/Allocator[/more]": the allocator is the second part
      const std::string strName = run.run_name.str();
      const size_t iSlash = strName.find('/');
      if (iSlash == std::string::npos) continue;
      const size_t iEnd = strName.find('/', iSlash + 1);
      const std::string strAllocator = strName.substr(iSlash + 1, iEnd == std::string::npos ? std::string::npos : iEnd - iSlash - 1);
      const std::string strWorkload = strName.substr(0, iSlash) + (iEnd == std::string::npos ? "" : strName.substr(iEnd));
      if (!mr_mapMedians.count(strWorkload)) mr_astrOrder.push_back(strWorkload);
      mr_mapMedians[strWorkload][strAllocator] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(aRuns);
  }

  void PrintRatios(void) const {
    printf("\nMedians of three runs, time per item, and the ratio to the baseline:\n");
    printf("%-36s %-12s %12s %8s %6s\n", "workload", "allocator", "median", "ratio", "goal");
    for (const std::string &strWorkload : mr_astrOrder) {
      const auto &mapRows = mr_mapMedians.at(strWorkload);
      const bool bLock = strWorkload.rfind("Lock", 0) == 0;
      const bool bTexture = strWorkload.rfind("Tex", 0) == 0;
      const char *strBase = bLock ? "stdmutex" : bTexture ? "Peer" : "glibc";
      const char *strOurs = bLock ? "EngineLock" : bTexture ? "Engine" : "EngineHeap";
      double dGoal = 1.0;
      if (bLock) dGoal = 1.5;
      else if (strWorkload.rfind("TexMips", 0) == 0) dGoal = 1.5;
      else if (strWorkload.rfind("ReallocGrowth", 0) == 0) dGoal = 1.2;
      else if (strWorkload.rfind("SmallMixed4", 0) == 0) dGoal = 2.0;
      const bool bSingleThreadLock = bLock && strWorkload.find("threads:1") != std::string::npos;
      auto itBase = mapRows.find(strBase);
      for (const auto &[strAllocator, dMedian] : mapRows) {
        const double dRatio = itBase != mapRows.end() && itBase->second > 0 ? dMedian / itBase->second : 0;
        char strGoal[16] = "";
        if (strAllocator == strOurs && !bSingleThreadLock) snprintf(strGoal, sizeof(strGoal), "%.1f", dGoal);
        printf("%-36s %-12s %12.2f %8.2f %6s%s\n", strWorkload.c_str(), strAllocator.c_str(), dMedian, dRatio,
               strGoal, *strGoal != 0 ? (dRatio <= dGoal ? "  met" : "  MISSED") : "");
      }
    }
  }
};

}  // namespace

int main(int argc, char **argv) {
  benchMakeRoomForPeers(argv);
  benchLoadPeers();
  benchRegisterHeapBenchmarks();
  benchRegisterLockBenchmarks();

  // medians of three unless the command line says otherwise
  std::vector<char *> astrArgs(argv, argv + argc);
  static char strRepetitions[] = "--benchmark_repetitions=3";
  static char strAggregates[] = "--benchmark_report_aggregates_only=true";
  bool bRepetitionsGiven = false;
  for (int i = 1; i < argc; i++) {
    if (strncmp(argv[i], "--benchmark_repetitions", 23) == 0) bRepetitionsGiven = true;
  }
  if (!bRepetitionsGiven) {
    astrArgs.push_back(strRepetitions);
    astrArgs.push_back(strAggregates);
  }
  int ctArgs = (int)astrArgs.size();
  astrArgs.push_back(nullptr);
  benchmark::Initialize(&ctArgs, astrArgs.data());
  if (benchmark::ReportUnrecognizedArguments(ctArgs, astrArgs.data())) return 1;
  CMedianReporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  rep.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
