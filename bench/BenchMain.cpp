// Runs every benchmark three times and ends with the table of every goal
// (bench/BenchTable.h): our median against the peer's, measured side by side
// in this run, with the load average before and after.
//
//   VimoBench [--rows_from=FILE] [benchmark options]
//
// --rows_from adds the rows another program measured (bench/BuildCost.py).
#include "bench/BenchTable.h"
#include "bench/HeapBench.h"
#include "bench/Peers.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char **argv) {
  benchMakeRoomForPeers(argv);
  benchLoadPeers();
  benchRegisterHeapBenchmarks();
  benchRegisterLockBenchmarks();
  // The fill-rate goals are set against llvmpipe on one thread, as the
  // software device has one; an explicit setting is kept.
  setenv("LP_NUM_THREADS", "0", 0);

  // medians of three unless the command line says otherwise
  std::vector<char *> astrArgs;
  std::string strRowsFrom;
  bool bRepetitionsGiven = false;
  for (int i = 0; i < argc; i++) {
    if (i > 0 && strncmp(argv[i], "--rows_from=", 12) == 0) {
      strRowsFrom = argv[i] + 12;
      continue;
    }
    if (i > 0 && strncmp(argv[i], "--benchmark_repetitions", 23) == 0) bRepetitionsGiven = true;
    astrArgs.push_back(argv[i]);
  }
  static char strRepetitions[] = "--benchmark_repetitions=3";
  static char strAggregates[] = "--benchmark_report_aggregates_only=true";
  if (!bRepetitionsGiven) {
    astrArgs.push_back(strRepetitions);
    astrArgs.push_back(strAggregates);
  }
  int ctArgs = (int)astrArgs.size();
  astrArgs.push_back(nullptr);
  benchmark::Initialize(&ctArgs, astrArgs.data());
  if (benchmark::ReportUnrecognizedArguments(ctArgs, astrArgs.data())) return 1;
  CBenchTableReporter rep;
  if (!strRowsFrom.empty()) rep.ReadExternalRows(strRowsFrom);
  const std::string strLoadBefore = benchLoadAverage();
  // Benchmarks run in the order they are registered, and the ones declared
  // at file scope register before main. The heap growth ones run first, each
  // in a pass of its own, before any other work has filled the heaps: what
  // they measure depends on the state the heap is in. A filter given on the
  // command line runs in one pass, in registration order.
  const std::string strFilter = benchmark::GetBenchmarkFilter();
  if (strFilter.empty() || strFilter == "." || strFilter == "all") {
    benchmark::RunSpecifiedBenchmarks(&rep, "^ReallocGrowthFresh/");
    benchmark::RunSpecifiedBenchmarks(&rep, "^ReallocGrowthWarm/");
    benchmark::RunSpecifiedBenchmarks(&rep, "-^ReallocGrowth(Fresh|Warm)/");
  } else {
    benchmark::RunSpecifiedBenchmarks(&rep);
  }
  rep.PrintTable(strLoadBefore, benchLoadAverage());
  benchmark::Shutdown();
  return 0;
}
