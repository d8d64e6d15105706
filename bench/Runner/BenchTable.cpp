/*
 * Collects benchmark medians by run name and joins them with the registered goals into the closing
 * table. Goal lists chain themselves together at registration. The reporter fills its maps from
 * the runs it is shown, or from a results file written by another process. PrintTable only reads
 * those maps, so whatever feeds them has to come first. Both sides must spell a name alike:
 * function, arguments, threads, then "#" and a counter.
 */
#include "bench/Runner/BenchTable.h"
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <ctime>

namespace {

// A static inside a function is set up on first use, so goal lists can register during static
// initialisation, whichever file comes first. The reference lets the caller replace the head.
SBenchGoalList *&GoalLists(void) {
  static SBenchGoalList *pbgl = nullptr;
  return pbgl;
}

// "function[/args][/threads:N]": the name goals use.
std::string GoalKey(const benchmark::BenchmarkReporter::Run &run) {
  // Built from the parts instead of the library's full name, which would add suffixes such as
  // "/real_time" that goals do not carry. Four threads with argument 1 give "BM_X/1/threads:4".
  std::string str = run.run_name.function_name;
  if (!run.run_name.args.empty()) str += "/" + run.run_name.args;
  if (!run.run_name.threads.empty()) str += "/" + run.run_name.threads;
  return str;
}

// Columns count characters, not bytes.
size_t DisplayWidth(const std::string &str) {
  size_t ct = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "÷", two bytes long,
  // counts as one.
  for (unsigned char ch : str) ct += (ch & 0xC0) != 0x80;
  return ct;
}

// printf pads by bytes, which would leave a row with "÷" one column short. Text already wide
// enough comes back whole, which also keeps the unsigned subtraction from wrapping.
std::string Padded(const std::string &str, size_t ctWidth) {
  const size_t ct = DisplayWidth(str);
  return ct >= ctWidth ? str : str + std::string(ctWidth - ct, ' ');
}

// Takes seconds and picks the unit by size: 0.0000025 is not below 1e-6 but is below 1e-3, so it
// prints as "2.50 us".
std::string FormatTime(double dSeconds) {
  char ach[32];
  if (dSeconds < 1e-6) snprintf(ach, sizeof(ach), "%.1f ns", dSeconds * 1e9);
  else if (dSeconds < 1e-3) snprintf(ach, sizeof(ach), "%.2f us", dSeconds * 1e6);
  else if (dSeconds < 1.0) snprintf(ach, sizeof(ach), "%.2f ms", dSeconds * 1e3);
  else snprintf(ach, sizeof(ach), "%.2f s", dSeconds);
  return ach;
}

std::string FormatValue(double d, const std::string &strUnit) {
  if (strUnit == "s") return FormatTime(d);
  char ach[48];
  snprintf(ach, sizeof(ach), "%.2f %s", d, strUnit.c_str());
  return ach;
}

}  // namespace

// The list is linked in, not copied, so it must live until the table is printed. The constant
// result lets a registration initialise a static variable.
bool benchRegisterGoals(SBenchGoalList &bgl) {
  bgl.bgl_pbglNext = GoalLists();
  GoalLists() = &bgl;
  return true;
}

std::vector<const SBenchGoal *> benchAllGoals(void) {
  std::vector<const SBenchGoalList *> apbgl;
  for (const SBenchGoalList *pbgl = GoalLists(); pbgl != nullptr; pbgl = pbgl->bgl_pbglNext) apbgl.push_back(pbgl);
  // The chain's order follows static initialisation, which the language leaves open between files.
  // Sorting by file name keeps the table's order independent of it.
  std::sort(apbgl.begin(), apbgl.end(), [](const SBenchGoalList *p1, const SBenchGoalList *p2) {
    return strcmp(p1->bgl_strFile, p2->bgl_strFile) < 0;
  });
  std::vector<const SBenchGoal *> apbg;
  for (const SBenchGoalList *pbgl : apbgl) {
    for (int i = 0; i < pbgl->bgl_ct; i++) apbg.push_back(&pbgl->bgl_abg[i]);
  }
  return apbg;
}

// "BM_X/1#bytes" gives "BM_X/1". Runs that drew nothing are noted per run, without a counter, so a
// goal on a counter has to be cut before the lookup.
std::string benchGoalRunName(const char *strName) {
  const char *strCounter = strchr(strName, '#');
  return strCounter != nullptr ? std::string(strName, strCounter) : std::string(strName);
}

std::string benchLoadAverage(void) {
  std::ifstream is("/proc/loadavg");
  double ad[3] = {0, 0, 0};
  if (!(is >> ad[0] >> ad[1] >> ad[2])) return "unknown";
  char ach[64];
  snprintf(ach, sizeof(ach), "%.2f %.2f %.2f", ad[0], ad[1], ad[2]);
  return ach;
}

void CBenchTableReporter::ReportRuns(const std::vector<Run> &aRuns) {
  for (const Run &run : aRuns) {
    // Only the start of the message is compared, so the text after it may vary, and the whole
    // message is kept for the table. Other errors are not noted here.
    if (run.error_occurred && run.error_message.compare(0, strlen(BENCH_DREW_NOTHING), BENCH_DREW_NOTHING) == 0) {
      btr_mapDrewNothing[GoalKey(run)] = run.error_message;
    }
    // Repeated runs also report each repetition, the mean and the deviation. Just the median goes
    // on, so a benchmark run without aggregates leaves nothing for its goal.
    if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
    const std::string strKey = GoalKey(run);
    // Threaded and manually timed runs count wall time; the others the
    // thread's processor time, which a busy machine disturbs less.
    const bool bRealTime = !run.run_name.time_type.empty();
    const double dTime = bRealTime ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
    // The adjusted time is in the run's own unit, and the multiplier is units per second: 2.5 ms /
    // 1000 is stored as 0.0025 s. Medians in different units can then be divided by each other.
    btr_mapMedians[strKey] = SMedian{dTime / benchmark::GetTimeUnitMultiplier(run.time_unit), "s"};
    // A run in a process that drew with llvmpipe: how many threads it drew with.
    const int ctThreads = benchLlvmpipeThreads();
    if (ctThreads > 0) btr_mapMedians[strKey + BENCH_LLVMPIPE_THREADS] = SMedian{(double)ctThreads, ""};
    for (const auto &[strCounter, counter] : run.counters) {
      // A counter named "wait_us" with value 250 is stored as 0.00025 s and prints as "250.00 us".
      // Other counters keep their value and have no unit.
      const bool bMicroseconds = strCounter.size() > 3 && strCounter.compare(strCounter.size() - 3, 3, "_us") == 0;
      btr_mapMedians[strKey + "#" + strCounter] =
        bMicroseconds ? SMedian{counter.value * 1e-6, "s"} : SMedian{counter.value, ""};
    }
  }
  ConsoleReporter::ReportRuns(aRuns);
}

void CBenchTableReporter::ReadExternalRows(const std::string &strFile) {
  // Kept even when the file cannot be read: PrintTable names it in a placeholder row if no
  // external row came in.
  btr_strExternalFile = strFile;
  std::ifstream is(strFile);
  std::string strLine;
  std::string strWhen;
  struct stat st;
  if (stat(strFile.c_str(), &st) == 0) {
    char ach[32];
    // The file's modification time stands for when its rows were measured.
    strftime(ach, sizeof(ach), "%Y-%m-%d %H:%M", localtime(&st.st_mtime));
    strWhen = ach;
  }
  while (std::getline(is, strLine)) {
    std::vector<std::string> astr;
    std::stringstream ss(strLine);
    std::string strField;
    while (std::getline(ss, strField, '\t')) astr.push_back(strField);
    // Lines without exactly five fields are passed over. An empty unit at the end counts as a
    // missing field, since getline yields nothing after the last tab.
    if (astr.size() != 5) continue;
    btr_aerExternal.push_back(SExternalRow{astr[0], astr[4], strWhen, atof(astr[1].c_str()), atof(astr[2].c_str()),
                                           atof(astr[3].c_str())});
  }
}

bool CBenchTableReporter::WriteResults(const std::string &strFile) const {
  FILE *pf = fopen(strFile.c_str(), "w");
  if (pf == nullptr) return false;
  // Names hold no tab or line break; the value keeps every digit.
  for (const auto &[strKey, md] : btr_mapMedians) {
    // 17 significant digits bring a double back exactly through strtod, so a ratio does not depend
    // on which process measured it.
    fprintf(pf, "median\t%s\t%.17g\t%s\n", strKey.c_str(), md.md_dValue, md.md_strUnit.c_str());
  }
  for (const auto &[strKey, strWhy] : btr_mapDrewNothing) fprintf(pf, "drew nothing\t%s\t%s\n", strKey.c_str(), strWhy.c_str());
  // Buffered text may reach the disk only at the close, so a write error can first show here.
  return fclose(pf) == 0;
}

// Adds to what the maps already hold, so the files of several processes can be read one after
// another. A name that comes twice keeps the later value.
bool CBenchTableReporter::ReadResults(const std::string &strFile) {
  std::ifstream is(strFile);
  if (!is) return false;
  std::string strLine;
  while (std::getline(is, strLine)) {
    std::vector<std::string> astr;
    std::stringstream ss(strLine);
    std::string strField;
    while (std::getline(ss, strField, '\t')) astr.push_back(strField);
    if (astr.size() == 4 && astr[0] == "median") {
      btr_mapMedians[astr[1]] = SMedian{strtod(astr[2].c_str(), nullptr), astr[3]};
    } else if (astr.size() == 3 && astr[0] == "median") {
      // A median without a unit is written with an empty last field, which getline drops:
      // "median", the name and the value are left.
      btr_mapMedians[astr[1]] = SMedian{strtod(astr[2].c_str(), nullptr), ""};
    } else if (astr.size() == 3 && astr[0] == "drew nothing") {
      btr_mapDrewNothing[astr[1]] = astr[2];
    }
  }
  return true;
}

// Keyed by the goal's row text, not by run name as the other maps are.
void CBenchTableReporter::NoteFailedRows(const std::vector<std::string> &astrRows, const std::string &strWhy) {
  for (const std::string &strRow : astrRows) btr_mapFailedRows[strRow] = strWhy;
}

// Rows are first built as text and printed afterwards, because the column widths depend on all of
// them. The counts for the closing line are taken along the way.
std::vector<std::string> CBenchTableReporter::PrintTable(const std::string &strLoadBefore,
                                                         const std::string &strLoadAfter) const {
  struct SRow {
    std::string r_strRow, r_strOurs, r_strPeer, r_strRatio, r_strGoal, r_strVerdict;
  };
  std::vector<SRow> arow;
  std::vector<std::string> astrFailures;
  int ctMet = 0, ctMissed = 0, ctUnmeasured = 0, ctDrewNothing = 0;
  auto AddRow = [&](const std::string &strRow, const SMedian *pmdOurs, const SMedian *pmdPeer, double dGoal,
                    const std::string &strNote) {
    char achGoal[32] = "";
    if (dGoal > 0) snprintf(achGoal, sizeof(achGoal), "<= %.2f", dGoal);
    SRow row{strRow, "-", "-", "-", achGoal, ""};
    // Tested before the values, so a time measured while nothing was drawn never shows: the row
    // keeps its dashes and gets no ratio.
    if (strNote.compare(0, strlen(BENCH_DREW_NOTHING), BENCH_DREW_NOTHING) == 0) {
      row.r_strVerdict = "drew nothing";
      ctDrewNothing++;
      astrFailures.push_back("the row \"" + strRow + "\" " + strNote);
      arow.push_back(row);
      return;
    }
    // A peer of zero or less gives no usable ratio and counts as not measured. Rows without a goal
    // stay out of the count.
    if (pmdOurs == nullptr || pmdPeer == nullptr || pmdPeer->md_dValue <= 0) {
      row.r_strVerdict = "not measured";
      if (dGoal > 0) ctUnmeasured++;
    } else {
      const double dRatio = pmdOurs->md_dValue / pmdPeer->md_dValue;
      row.r_strOurs = FormatValue(pmdOurs->md_dValue, pmdOurs->md_strUnit);
      row.r_strPeer = FormatValue(pmdPeer->md_dValue, pmdPeer->md_strUnit);
      char ach[32];
      snprintf(ach, sizeof(ach), "%.2f", dRatio);
      row.r_strRatio = ach;
      if (dGoal > 0) {
        // The unrounded ratio decides: 1.004 against a goal of 1.00 prints as "1.00" and is still
        // MISSED.
        const bool bMet = dRatio <= dGoal;
        row.r_strVerdict = bMet ? "met" : "MISSED";
        (bMet ? ctMet : ctMissed)++;
      } else {
        row.r_strVerdict = "reported";
      }
    }
    if (!strNote.empty()) row.r_strVerdict += " " + strNote;
    arow.push_back(row);
  };

  for (const SBenchGoal *pbg : benchAllGoals()) {
    const SBenchGoal &bg = *pbg;
    auto itOurs = btr_mapMedians.find(bg.bg_strOurs);
    auto itPeer = btr_mapMedians.find(bg.bg_strPeer);
    // A run that drew nothing decides the row, whatever its time.
    std::string strNote;
    // Either side can spoil the comparison. When both drew nothing, the note of ours is the one
    // shown.
    for (const char *str : {bg.bg_strOurs, bg.bg_strPeer}) {
      auto itDrew = btr_mapDrewNothing.find(benchGoalRunName(str));
      if (itDrew != btr_mapDrewNothing.end() && strNote.empty()) strNote = itDrew->second;
    }
    auto itFailed = btr_mapFailedRows.find(bg.bg_strRow);
    // AddRow reports a row that drew nothing itself, so the failed process is added just when
    // there is no such note. A row thus gives at most one failure line.
    if (strNote.empty() && itFailed != btr_mapFailedRows.end()) {
      strNote = "(" + itFailed->second + ")";
      astrFailures.push_back("the row \"" + std::string(bg.bg_strRow) + "\": " + itFailed->second);
    }
    // A GL row says how many threads llvmpipe drew with, ours and the peer's.
    std::string strRow = bg.bg_strRow;
    auto itThreads = btr_mapMedians.find(std::string(bg.bg_strOurs) + BENCH_LLVMPIPE_THREADS);
    if (itThreads == btr_mapMedians.end()) itThreads = btr_mapMedians.find(std::string(bg.bg_strPeer) + BENCH_LLVMPIPE_THREADS);
    if (itThreads != btr_mapMedians.end()) {
      const int ct = (int)itThreads->second.md_dValue;
      strRow += ", llvmpipe " + std::to_string(ct) + (ct == 1 ? " thread" : " threads");
    }
    AddRow(strRow, itOurs != btr_mapMedians.end() ? &itOurs->second : nullptr,
           itPeer != btr_mapMedians.end() ? &itPeer->second : nullptr, bg.bg_dGoal, strNote);
  }
  for (const SExternalRow &er : btr_aerExternal) {
    const SMedian mdOurs{er.er_dOurs, er.er_strUnit}, mdPeer{er.er_dPeer, er.er_strUnit};
    AddRow(er.er_strRow, &mdOurs, &mdPeer, er.er_dGoal, "(one run, " + er.er_strWhen + ")");
  }
  // The file was asked for but gave no rows. The placeholder carries its goal of 1.5, so it is
  // counted as not measured instead of vanishing from the table.
  if (btr_aerExternal.empty() && !btr_strExternalFile.empty()) {
    AddRow("test compile CPU per line ÷ engine compile CPU per line", nullptr, nullptr, 1.5,
           "(no " + btr_strExternalFile + ": make bench BUILD_COST=1)");
  }

  // The heading joins the rows before the widths are taken, so a column is never narrower than its
  // title. The verdict comes last and needs no width.
  arow.insert(arow.begin(), SRow{"benchmark", "ours", "peer", "ratio", "goal", ""});
  size_t actWidth[5] = {};
  for (const SRow &row : arow) {
    const std::string *astr[5] = {&row.r_strRow, &row.r_strOurs, &row.r_strPeer, &row.r_strRatio, &row.r_strGoal};
    for (int i = 0; i < 5; i++) actWidth[i] = std::max(actWidth[i], DisplayWidth(*astr[i]));
  }
  auto Print = [&](const SRow &row) {
    printf("%s  %*s  %*s  %*s  %s  %s\n", Padded(row.r_strRow, actWidth[0]).c_str(), (int)actWidth[1], row.r_strOurs.c_str(),
           (int)actWidth[2], row.r_strPeer.c_str(), (int)actWidth[3], row.r_strRatio.c_str(),
           Padded(row.r_strGoal, actWidth[4]).c_str(), row.r_strVerdict.c_str());
  };
  printf("\nEvery benchmark with a goal: medians of three runs in this run, each row in a process of its own, time per\n"
         "iteration, ratio = ours / peer.\n");
  printf("Load average before: %s; after: %s.\n\n", strLoadBefore.c_str(), strLoadAfter.c_str());
  for (const SRow &row : arow) Print(row);
  printf("\n%d goals met, %d missed, %d not measured, %d rows drew nothing.\n", ctMet, ctMissed, ctUnmeasured,
         ctDrewNothing);
  // A missed goal adds no line here; it shows only in its verdict and in the count.
  return astrFailures;
}

static bool _bGLContext = false;
void benchNoteGLContext(void) { _bGLContext = true; }

int benchLlvmpipeThreads(void) {
  if (!_bGLContext) return 0;
  const char *str = getenv("LP_NUM_THREADS");
  // An empty variable counts as unset and falls through to the processors. Text that is not a
  // number reads as 0 and gives one thread.
  if (str != nullptr && *str != 0) return std::max(atoi(str), 1);
  // sysconf gives -1 when it cannot tell, which the clamp turns into 1; 64 processors give 32.
  const long ct = sysconf(_SC_NPROCESSORS_ONLN);
  // llvmpipe keeps to at most 32 rasterizer threads.
  return (int)std::clamp<long>(ct, 1, 32);
}
