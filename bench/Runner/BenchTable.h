#pragma once
// The table that ends a run: every goal of bench/Runner/BenchGoals.h with our
// median, the peer's median, their ratio, the goal and whether it is met (or
// that the row drew nothing), and the load average before and after the run.
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

class CBenchTableReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run> &aRuns) override;
  // Rows measured by another program (bench/Runner/BuildCost.py): a file of lines
  // "row<TAB>ours<TAB>peer<TAB>goal<TAB>unit". A missing file leaves the
  // goal's row as not measured.
  void ReadExternalRows(const std::string &strFile);
  // What this process measured, for the process that prints the table
  // (bench/Runner/BenchProcesses.h), and reading it back there; FALSE when the
  // file cannot be written or read.
  bool WriteResults(const std::string &strFile) const;
  bool ReadResults(const std::string &strFile);
  // Rows whose process ended without giving its results.
  void NoteFailedRows(const std::vector<std::string> &astrRows, const std::string &strWhy);
  // Prints the table; the lines that say which rows fail the run (drew
  // nothing, or their process failed), empty when none does.
  std::vector<std::string> PrintTable(const std::string &strLoadBefore, const std::string &strLoadAfter) const;

private:
  struct SMedian {
    double md_dValue;
    std::string md_strUnit;
  };
  // Run name -> median; counters under "name#counter".
  std::map<std::string, SMedian> btr_mapMedians;
  // Run name -> the error of a run that drew nothing.
  std::map<std::string, std::string> btr_mapDrewNothing;
  // Row -> why its process failed.
  std::map<std::string, std::string> btr_mapFailedRows;
  struct SExternalRow {
    std::string er_strRow, er_strUnit, er_strWhen;
    double er_dOurs, er_dPeer, er_dGoal;
  };
  std::vector<SExternalRow> btr_aerExternal;
  std::string btr_strExternalFile;
};

// The threads llvmpipe draws with in this process: 0 until the process made
// a GL context (benchNoteGLContext), then LP_NUM_THREADS as llvmpipe reads it
// (0 there draws on the calling thread: one thread), or the processors.
int benchLlvmpipeThreads(void);
void benchNoteGLContext(void);
// The counter key under which a run's llvmpipe threads travel.
#define BENCH_LLVMPIPE_THREADS "#llvmpipe threads"

// The system's load averages over 1, 5 and 15 minutes.
std::string benchLoadAverage(void);
