/*
 * Runs the benchmark program again as child processes, one at a time, and hands their results to
 * the reporter. A first child lists the benchmarks on its standard output, which comes back
 * through a pipe. The listed names are matched to the goal rows by run name, and a disjoint-set
 * forest joins rows that share a benchmark into one group. Each group's child gets a filter of its
 * exact names and writes to one temporary file, which is read before the next child starts. A
 * failed child marks its rows, and the remaining groups still run.
 */
#include "bench/Runner/BenchProcesses.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/BenchTable.h"
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <map>
#include <numeric>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// What a benchmark's name carries beside its run name.
bool IsRunOption(const std::string &str) {
  for (const char *strPrefix : {"min_time:", "min_warmup_time:", "iterations:", "repeats:"}) {
    if (str.compare(0, strlen(strPrefix), strPrefix) == 0) return true;
  }
  return str == "real_time" || str == "manual_time" || str == "process_time";
}

// Runs the program with the arguments; its exit status (-1 when it could not
// start or ended by a signal). With pstrOutput its standard output is read
// into it instead of passing through.
int RunChild(const std::string &strProgram, const std::vector<std::string> &astrArgs, std::string *pstrOutput) {
  std::vector<char *> apch;
  apch.push_back(const_cast<char *>(strProgram.c_str()));
  for (const std::string &str : astrArgs) apch.push_back(const_cast<char *>(str.c_str()));
  apch.push_back(nullptr);
  int afd[2] = {-1, -1};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (pstrOutput != nullptr) {
    if (pipe(afd) != 0) return -1;
    posix_spawn_file_actions_addclose(&fa, afd[0]);
    posix_spawn_file_actions_adddup2(&fa, afd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, afd[1]);
  }
  // Text still buffered here has to go out first, or it would appear after the child's own output.
  fflush(stdout);
  pid_t pid = 0;
  const int iSpawned = posix_spawn(&pid, strProgram.c_str(), &fa, nullptr, apch.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (pstrOutput != nullptr) {
    // While the parent holds the write end, read would never report end of file. Reading to the
    // end before waitpid also keeps a child whose output overfills the pipe from blocking for
    // good.
    close(afd[1]);
    char ach[4096];
    ssize_t ct = 0;
    while (iSpawned == 0 && (ct = read(afd[0], ach, sizeof(ach))) > 0) pstrOutput->append(ach, (size_t)ct);
    close(afd[0]);
  }
  if (iSpawned != 0) return -1;
  int iStatus = 0;
  while (waitpid(pid, &iStatus, 0) < 0) {
  }
  return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
}

// A disjoint-set forest over row numbers.
int RootOf(std::vector<int> &ai, int i) {
  while (ai[i] != i) i = ai[i] = ai[ai[i]];
  return i;
}

}  // namespace

std::string benchRunNameOfListed(const std::string &strListed) {
  std::string strName;
  size_t iStart = 0;
  // Splits at the slashes: "F/8/iterations:100/threads:2" drops its third part and gives
  // "F/8/threads:2". After the last part iStart is size + 1, which ends the loop.
  while (iStart <= strListed.size()) {
    size_t iEnd = strListed.find('/', iStart);
    if (iEnd == std::string::npos) iEnd = strListed.size();
    const std::string strPart = strListed.substr(iStart, iEnd - iStart);
    if (!IsRunOption(strPart)) strName += (strName.empty() ? "" : "/") + strPart;
    iStart = iEnd + 1;
  }
  return strName;
}

std::string benchFilterOfNames(const std::vector<std::string> &astrNames) {
  std::string str = "^(";
  for (size_t i = 0; i < astrNames.size(); i++) {
    if (i > 0) str += "|";
    for (char ch : astrNames[i]) {
      // Names may hold characters that mean something in a regular expression; the backslash makes
      // them match literally.
      if (strchr("\\^$.|?*+()[]{}", ch) != nullptr) str += '\\';
      str += ch;
    }
  }
  // Without the anchors a filter for "F/6" would also select "F/64".
  return str + ")$";
}

bool benchRunRowsInProcesses(const std::string &strProgram, const std::vector<std::string> &astrArgs,
                             const std::string &strFilter, CBenchTableReporter &rep) {
  // The benchmarks the filter selects, as a child lists them.
  std::vector<std::string> astrList = {"--benchmark_list_tests=true"};
  if (!strFilter.empty()) astrList.push_back("--benchmark_filter=" + strFilter);
  std::string strOutput;
  if (RunChild(strProgram, astrList, &strOutput) != 0) return false;
  std::vector<std::string> astrListed;
  std::map<std::string, std::vector<std::string>> mapListedOfRun;
  size_t iStart = 0;
  while (iStart < strOutput.size()) {
    size_t iEnd = strOutput.find('\n', iStart);
    if (iEnd == std::string::npos) iEnd = strOutput.size();
    const std::string strLine = strOutput.substr(iStart, iEnd - iStart);
    iStart = iEnd + 1;
    if (strLine.empty()) continue;
    astrListed.push_back(strLine);
    // Listed names that differ just in run options share one run name, hence a list per key.
    mapListedOfRun[benchRunNameOfListed(strLine)].push_back(strLine);
  }

  // Rows that share a benchmark go together.
  const std::vector<const SBenchGoal *> apbg = benchAllGoals();
  std::vector<int> aiParent(apbg.size());
  std::iota(aiParent.begin(), aiParent.end(), 0);
  std::map<std::string, int> mapRowOfListed;
  for (size_t iRow = 0; iRow < apbg.size(); iRow++) {
    for (const char *str : {apbg[iRow]->bg_strOurs, apbg[iRow]->bg_strPeer}) {
      auto it = mapListedOfRun.find(benchGoalRunName(str));
      if (it == mapListedOfRun.end()) continue;
      for (const std::string &strListed : it->second) {
        auto itRow = mapRowOfListed.find(strListed);
        if (itRow == mapRowOfListed.end()) {
          mapRowOfListed[strListed] = (int)iRow;
        } else {
          // The benchmark already belongs to an earlier row, so the two sets merge. With row 0 of
          // A and B and row 1 of C and B, B links row 1 to row 0, and A, B and C run in one child.
          aiParent[RootOf(aiParent, (int)iRow)] = RootOf(aiParent, itRow->second);
        }
      }
    }
  }
  struct SGroup {
    std::vector<std::string> g_astrListed;
    std::vector<std::string> g_astrRows;
  };
  std::vector<SGroup> ag;
  std::map<int, size_t> mapGroupOfRoot;
  std::map<std::string, size_t> mapGroupOfFamily;
  for (const std::string &strListed : astrListed) {
    auto itRow = mapRowOfListed.find(strListed);
    size_t iGroup = 0;
    if (itRow != mapRowOfListed.end()) {
      const int iRoot = RootOf(aiParent, itRow->second);
      // emplace keeps an existing entry; a new root gets ag.size(), the index of the group about
      // to be added.
      auto it = mapGroupOfRoot.emplace(iRoot, ag.size()).first;
      iGroup = it->second;
    } else {
      // A benchmark of no row runs with its family.
      auto it = mapGroupOfFamily.emplace(strListed.substr(0, strListed.find('/')), ag.size()).first;
      iGroup = it->second;
    }
    // An index equal to the size means the emplace above was a first sight, so the group is
    // created now.
    if (iGroup == ag.size()) ag.emplace_back();
    ag[iGroup].g_astrListed.push_back(strListed);
  }
  for (size_t iRow = 0; iRow < apbg.size(); iRow++) {
    auto it = mapGroupOfRoot.find(RootOf(aiParent, (int)iRow));
    if (it == mapGroupOfRoot.end()) continue;
    // Only rows of which something runs.
    bool bRuns = false;
    for (const char *str : {apbg[iRow]->bg_strOurs, apbg[iRow]->bg_strPeer}) {
      bRuns = bRuns || mapListedOfRun.count(benchGoalRunName(str)) > 0;
    }
    if (bRuns) ag[it->second].g_astrRows.push_back(apbg[iRow]->bg_strRow);
  }

  // Each group in a child of its own, one after the other.
  char achFile[] = "/tmp/VimoBench-results-XXXXXX";
  const int fd = mkstemp(achFile);
  if (fd < 0) return false;
  close(fd);
  for (const SGroup &g : ag) {
    std::vector<std::string> astr = astrArgs;
    astr.push_back("--benchmark_filter=" + benchFilterOfNames(g.g_astrListed));
    astr.push_back(std::string(BENCH_RESULTS_OPTION) + achFile);
    // The file is reused, so the previous group's results are cleared before this child runs.
    truncate(achFile, 0);
    const int iStatus = RunChild(strProgram, astr, nullptr);
    const bool bRead = rep.ReadResults(achFile);
    if (iStatus != 0 || !bRead) {
      const std::string strWhy =
        iStatus < 0 ? "its process ended abnormally" : "its process failed (exit " + std::to_string(iStatus) + ")";
      // The failure is recorded against the rows and the loop goes on; the function still returns
      // true.
      rep.NoteFailedRows(g.g_astrRows, strWhy);
      fprintf(stderr, "VimoBench: %s: %s\n", benchFilterOfNames(g.g_astrListed).c_str(), strWhy.c_str());
    }
  }
  unlink(achFile);
  return true;
}
