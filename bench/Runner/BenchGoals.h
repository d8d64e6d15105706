#pragma once
// The goals of the benchmarks. Each bench file lists its goals in one array
// and registers it; the table that ends every run (bench/Runner/BenchTable.cpp)
// reads them all. A row names our benchmark, the peer measured beside it in
// the same run, and the highest ratio of our median time to the peer's that
// meets the goal (0: the row is reported without a goal).
//
//   constexpr SBenchGoal _abgMath[] = {
//     {"matrix inverse / GLM", "BM_VimoInvertMatrix44", "BM_GLMInverse", 1.2},
//   };
//   BENCH_GOALS(_abgMath);
//
// A run is named by its function name, then its arguments and its thread
// count when it has them: "Lock/EngineLock/threads:2",
// "BM_VimoWorkerPool/threads:2/job:0". "name#counter" takes that counter of
// the run in place of its time.

#include <string>
#include <vector>

struct SBenchGoal {
  const char *bg_strRow;
  const char *bg_strOurs;
  const char *bg_strPeer;
  double bg_dGoal;
};

struct SBenchGoalList {
  const SBenchGoal *bgl_abg;
  int bgl_ct;
  const char *bgl_strFile;
  SBenchGoalList *bgl_pbglNext;
};

// Called by BENCH_GOALS during static initialisation.
bool benchRegisterGoals(SBenchGoalList &bgl);
// Every goal, files in name order and rows in their file's order.
std::vector<const SBenchGoal *> benchAllGoals(void);
// The run a goal's "ours" or "peer" names, without a "#counter".
std::string benchGoalRunName(const char *strName);

#define BENCH_GOALS(abg)                                                                        \
  static SBenchGoalList _bgl_##abg = {abg, (int)(sizeof(abg) / sizeof(abg[0])), __FILE__, nullptr}; \
  static const bool _bRegistered_##abg = benchRegisterGoals(_bgl_##abg)
