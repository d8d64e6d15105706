#pragma once
// Every row of the table runs in a process of its own, so what one row
// leaves behind (a GL device's state, a grown heap, a warm cache) cannot
// change another row's ratio. The process that prints the table lists the
// benchmarks, groups them by row (rows that share a benchmark share a
// process; benchmarks of no row run by family, one process each), runs each
// group in a child VimoBench and reads its medians back.

#include <string>
#include <vector>

class CBenchTableReporter;

// The option that makes a VimoBench a child: it runs the benchmarks its
// filter names and writes its results to the file instead of a table.
#define BENCH_RESULTS_OPTION "--results_to="

// The run name a listed benchmark's results go under (its function,
// arguments and thread count): "BoxSceneFrame/64/min_time:2.000/real_time"
// gives "BoxSceneFrame/64".
std::string benchRunNameOfListed(const std::string &strListed);

// A filter that matches exactly the listed names.
std::string benchFilterOfNames(const std::vector<std::string> &astrNames);

// Runs the benchmarks the filter selects (every one when empty), each row's
// in a child of this program (strProgram) with the other arguments given;
// their results go to the reporter. FALSE when the benchmarks could not be
// listed.
bool benchRunRowsInProcesses(const std::string &strProgram, const std::vector<std::string> &astrArgs,
                             const std::string &strFilter, CBenchTableReporter &rep);
