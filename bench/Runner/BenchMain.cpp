// Runs every benchmark three times and ends with the table of every goal
// (bench/Runner/BenchTable.h): our median against the peer's, measured side by side
// in this run, each row in a process of its own (bench/Runner/BenchProcesses.h),
// with the load average before and after.
//
//   VimoBench [--rows_from=FILE] [--rows_in_one_process] [benchmark options]
//
// --rows_from adds the rows another program measured (bench/Runner/BuildCost.py);
// --rows_in_one_process runs every benchmark in this process, one after the
// other (for profiling). The run fails (exit 1) when a rendering row drew
// nothing or a row's process failed, naming the rows.
#include "bench/Runner/BenchProcesses.h"
#include "bench/Runner/BenchTable.h"
#include "bench/Base/HeapBench.h"
#include "bench/Runner/Peers.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Runs what the filter selects in this process. Benchmarks run in the order
// they are registered, and the ones declared at file scope register before
// main. The heap growth ones run first, each in a pass of its own, before any
// other work has filled the heaps: what they measure depends on the state the
// heap is in. A filter given on the command line runs in one pass, in
// registration order.
static void RunInThisProcess(CBenchTableReporter &rep) {
  const std::string strFilter = benchmark::GetBenchmarkFilter();
  if (strFilter.empty() || strFilter == "." || strFilter == "all") {
    benchmark::RunSpecifiedBenchmarks(&rep, "^ReallocGrowthFresh/");
    benchmark::RunSpecifiedBenchmarks(&rep, "^ReallocGrowthWarm/");
    benchmark::RunSpecifiedBenchmarks(&rep, "-^ReallocGrowth(Fresh|Warm)/");
  } else {
    benchmark::RunSpecifiedBenchmarks(&rep);
  }
}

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
  std::vector<std::string> astrChildArgs;  // what a row's process is given besides its filter
  std::string strRowsFrom, strResultsTo, strFilter;
  bool bRepetitionsGiven = false, bOneProcess = false, bList = false;
  for (int i = 0; i < argc; i++) {
    if (i > 0 && strncmp(argv[i], "--rows_from=", 12) == 0) {
      strRowsFrom = argv[i] + 12;
      continue;
    }
    if (i > 0 && strncmp(argv[i], BENCH_RESULTS_OPTION, strlen(BENCH_RESULTS_OPTION)) == 0) {
      strResultsTo = argv[i] + strlen(BENCH_RESULTS_OPTION);
      continue;
    }
    if (i > 0 && strcmp(argv[i], "--rows_in_one_process") == 0) {
      bOneProcess = true;
      continue;
    }
    if (i > 0 && strncmp(argv[i], "--benchmark_repetitions", 23) == 0) bRepetitionsGiven = true;
    if (i > 0 && strncmp(argv[i], "--benchmark_list_tests", 22) == 0) bList = true;
    if (i > 0 && strncmp(argv[i], "--benchmark_filter=", 19) == 0) {
      strFilter = argv[i] + 19;
    } else if (i > 0) {
      astrChildArgs.push_back(argv[i]);
    }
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
  // A row's process, or a listing: no table.
  if (!strResultsTo.empty() || bList) {
    RunInThisProcess(rep);
    benchmark::Shutdown();
    if (!strResultsTo.empty() && !rep.WriteResults(strResultsTo)) return 1;
    return 0;
  }
  if (!strRowsFrom.empty()) rep.ReadExternalRows(strRowsFrom);
  const std::string strLoadBefore = benchLoadAverage();
  if (bOneProcess) {
    RunInThisProcess(rep);
  } else if (!benchRunRowsInProcesses("/proc/self/exe", astrChildArgs, strFilter, rep)) {
    fprintf(stderr, "VimoBench: the benchmarks could not be listed.\n");
    return 1;
  }
  const std::vector<std::string> astrFailures = rep.PrintTable(strLoadBefore, benchLoadAverage());
  benchmark::Shutdown();
  for (const std::string &str : astrFailures) fprintf(stderr, "VimoBench: %s\n", str.c_str());
  return astrFailures.empty() ? 0 : 1;
}
