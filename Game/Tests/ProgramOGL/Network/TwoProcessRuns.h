#pragma once
// What the tests of one game played by two processes on 127.0.0.1 share:
// the test's own clock, each run's application folder, waiting for a run
// to end (killing one that runs on), the server's port as it writes it, and
// the faults no run may log.

#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace prg {

// Seconds of the test's own clock (the program's real time comes as a float
// of seconds since long ago, too coarse to time a run by).
inline double RealSeconds(void) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The application folder of a run: the build's content under a folder of
// the run's own (its own Temp/, so its screenshots and caches stay apart).
inline std::string MakeRoot(const std::string &strFolder) {
  const std::string strRoot = strFolder + "/Root";
  std::error_code ec;
  std::filesystem::create_directories(strRoot, ec);
  std::filesystem::create_directory_symlink(std::string(VIMO_TEST_CONTENT_ROOT) + "/Content", strRoot + "/Content", ec);
  return strRoot;
}

// Waits for the child to end, at most the seconds given; a child that runs
// on is killed. Whether it ended by itself with 0.
inline bool Reap(pid_t pid, double dSeconds) {
  int iStatus = -1;
  const auto tpEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(dSeconds);
  while (std::chrono::steady_clock::now() < tpEnd) {
    if (waitpid(pid, &iStatus, WNOHANG) == pid) return WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &iStatus, 0);
  return false;
}

// The server writes its port into "Port.tmp" and renames it "Port.txt" once
// its world runs; the port, or empty after the seconds given.
inline std::string WaitForPort(const std::string &strServerFolder, double dSeconds) {
  std::string strPort;
  const auto tpGiveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(dSeconds);
  while (strPort.empty() && std::chrono::steady_clock::now() < tpGiveUp) {
    std::ifstream is(strServerFolder + "/Port.txt");
    if (!(is >> strPort)) strPort.clear();
    if (strPort.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return strPort;
}

// Writes the port as WaitForPort reads it.
inline void WritePort(const std::string &strServerFolder, unsigned uPort) {
  std::ofstream os(strServerFolder + "/Port.tmp");
  os << uPort << "\n";
  os.close();
  std::filesystem::rename(strServerFolder + "/Port.tmp", strServerFolder + "/Port.txt");
}

inline void ExpectNoFaults(const std::string &strLog, const char *strWho) {
  for (const char *str : {"Cannot join", "ERR:", "WRN:",
                          "is specified in remap list received from server, but does not exist on client"}) {
    EXPECT_EQ(strLog.find(str), std::string::npos) << strWho << " logged \"" << str << "\":\n" << strLog;
  }
}

}  // namespace prg
