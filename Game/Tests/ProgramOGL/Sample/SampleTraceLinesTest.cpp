// What the standard output leaves out, the program's log file keeps: a run
// on the sample level with its standard output caught in a file ends with
// exit code 0; its log file holds trace lines (among them one the test logs
// a second into the level), and the standard output printed none of them
// (nor any trace tag) while it printed every information line; "All.log"
// holds no trace line. The run is a child process of the test, as Vimo is of
// a shell, on the sample content and key of this build under SDL's
// offscreen driver.
#include "Game/Tests/ProgramOGL/Network/TwoProcessRuns.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Startup/MainLoop.h"
#include <fcntl.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr INDEX STL_TRACE_FRAME = 10;
constexpr INDEX STL_WORLD_FRAMES = 20;  // two seconds into the level

INDEX stl_iFrame = -1;

// A trace line of the run's own, a second into the level.
void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(stl_iFrame);
  if (iFrame == STL_TRACE_FRAME) conTrace("Sample level running for %1 frames.\n", iFrame);
  if (iFrame == STL_WORLD_FRAMES) sys_iQuitAfterFrames = 1;
}

// The lines of a text that begin with the tag, the tag and the spaces after
// it taken off (tags are six wide before the first log file's header, seven
// after it).
std::vector<std::string> LinesTagged(const std::string &strText, const std::string &strTag) {
  std::vector<std::string> astr;
  std::istringstream is(strText);
  for (std::string strLine; std::getline(is, strLine);) {
    if (strLine.rfind(strTag, 0) != 0) continue;
    const size_t iText = strLine.find_first_not_of(' ', strTag.size());
    if (iText != std::string::npos) astr.push_back(strLine.substr(iText));
  }
  return astr;
}

TEST(SampleTraceLines, TheLogFileHoldsTheTraceLinesTheStandardOutputLeftOut) {
  char strFolder[] = "/tmp/VimoTraceLinesXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::SRunFolders rf{strFolder, ""};
  const std::string strOut = std::string(strFolder) + "/Stdout.txt";
  // Nothing waiting in our buffer goes out twice, once by the child.
  fflush(stdout);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int iOut = open(strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (iOut < 0 || dup2(iOut, STDOUT_FILENO) < 0) _exit(90);
    close(iOut);
    const INDEX iExitCode = prg::RunProgram(strFolder, "TraceLines",
                                            "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 320 +height 240"
                                            " +fullscreen 0 +winwidth 320 +winheight 240" +
                                              std::string(prg::PRG_FIXED_STEPS),
                                            OnFrame, prg::MakeRoot(strFolder));
    fflush(stdout);
    _exit((int)iExitCode);
  }
  const bool bEndedWithZero = prg::Reap(pid, 240.0);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/TraceLines.log");
  const std::string strPrinted = prg::ReadFile(strOut);
  ASSERT_TRUE(bEndedWithZero) << strLog;

  const std::vector<std::string> astrTraces = LinesTagged(strLog, "TRC:");
  const std::string strOurs = "Sample level running for " + std::to_string(STL_TRACE_FRAME) + " frames.";
  EXPECT_NE(std::find(astrTraces.begin(), astrTraces.end(), strOurs), astrTraces.end()) << strLog;
  // "All.log" takes every kind but trace.
  const std::string strAll = prg::ReadFile(std::string(strFolder) + "/Root/Log/All.log");
  EXPECT_NE(strAll.find("Started simulation on "), std::string::npos) << strAll;
  EXPECT_EQ(strAll.find("TRC:"), std::string::npos) << strAll;
  for (const std::string &strTrace : astrTraces) {
    EXPECT_EQ(strPrinted.find(strTrace), std::string::npos) << "printed: " << strTrace;
  }
  EXPECT_EQ(strPrinted.find("TRC:"), std::string::npos) << strPrinted;
  // The standard output did print: every information line the log has.
  const std::vector<std::string> astrInfos = LinesTagged(strLog, "INF:");
  ASSERT_FALSE(astrInfos.empty()) << strLog;
  const std::vector<std::string> astrPrintedInfos = LinesTagged(strPrinted, "INF:");
  for (const std::string &strInfo : astrInfos) {
    EXPECT_NE(std::find(astrPrintedInfos.begin(), astrPrintedInfos.end(), strInfo), astrPrintedInfos.end())
      << "not printed: " << strInfo;
  }
  prg::ExpectNoFaults(strLog, "the run");
}

}  // namespace
