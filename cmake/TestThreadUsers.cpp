// Finds the tests that have a second thread at work: those during which a
// thread starts, or a thread started earlier (the disk reader, a pool of the
// engine's, the sound back end's) runs. The race-checked run takes only the
// suites of these tests: a race needs two threads. The software GL driver's
// own threads do not count; they run none of the engine's code.
//
// With VIMO_TEST_THREAD_USERS naming a file, every such test is added to it
// as a line "<executable> <suite>.<test>" (processes append side by side).
// Without it the threads start as they would without this file.
//
// The threads are watched from their start: every thread of the process
// that is started through pthread_create (the engine's, a test's own,
// std::thread's, the system libraries') comes through the one here, which
// hands on to the next in line (a sanitizer's, then the C library's). The
// sanitizers' own threads start otherwise and are not watched.

#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pthread.h>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// The file to note the tests in, or null.
const char *GetThreadUsersFile(void) {
  const char *strFile = getenv("VIMO_TEST_THREAD_USERS");
  return strFile != nullptr && strFile[0] != 0 ? strFile : nullptr;
}

std::mutex ttu_mxWatched;
// The live watched threads. Never freed: a thread may end while the
// process's statics are torn down.
std::set<pid_t> *ttu_psetWatched = nullptr;

bool IsWatching(void) {
  static const bool bWatching = GetThreadUsersFile() != nullptr;
  return bWatching;
}

struct SWatchedStart {
  void *(*ws_pfStart)(void *);
  void *ws_pvArgument;
};

void *WatchedStart(void *pvStart) {
  const SWatchedStart ws = *(SWatchedStart *)pvStart;
  delete (SWatchedStart *)pvStart;
  const pid_t tid = gettid();
  {
    std::lock_guard<std::mutex> lock(ttu_mxWatched);
    if (ttu_psetWatched == nullptr) ttu_psetWatched = new std::set<pid_t>;
    ttu_psetWatched->insert(tid);
  }
  void *pvResult = ws.ws_pfStart(ws.ws_pvArgument);
  std::lock_guard<std::mutex> lock(ttu_mxWatched);
  ttu_psetWatched->erase(tid);
  return pvResult;
}

// The software GL driver's rasterisers and queues start in its own library.
bool StartsInGLDriver(void *(*pfStart)(void *)) {
  Dl_info dli;
  if (dladdr((void *)pfStart, &dli) == 0 || dli.dli_fname == nullptr) return false;
  return strstr(dli.dli_fname, "/dri/") != nullptr || strstr(dli.dli_fname, "libgallium") != nullptr;
}

// What grows while a thread runs: its context switches and processor ticks.
unsigned long long ReadThreadActivity(pid_t tid) {
  unsigned long long ullActivity = 0;
  char strPath[64];
  snprintf(strPath, sizeof(strPath), "/proc/self/task/%d/status", (int)tid);
  if (FILE *pf = fopen(strPath, "r")) {
    char strLine[256];
    while (fgets(strLine, sizeof(strLine), pf) != nullptr) {
      unsigned long long ull = 0;
      if (sscanf(strLine, "voluntary_ctxt_switches: %llu", &ull) == 1 ||
          sscanf(strLine, "nonvoluntary_ctxt_switches: %llu", &ull) == 1) {
        ullActivity += ull;
      }
    }
    fclose(pf);
  }
  snprintf(strPath, sizeof(strPath), "/proc/self/task/%d/stat", (int)tid);
  if (FILE *pf = fopen(strPath, "r")) {
    char strStat[1024];
    const size_t ct = fread(strStat, 1, sizeof(strStat) - 1, pf);
    strStat[ct] = 0;
    fclose(pf);
    // User and system ticks are the 14th and 15th fields; the name (the
    // 2nd, in brackets) may hold spaces.
    const char *strAfterName = strrchr(strStat, ')');
    unsigned long long ullUser = 0, ullSystem = 0;
    if (strAfterName != nullptr &&
        sscanf(strAfterName + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &ullUser,
               &ullSystem) == 2) {
      ullActivity += ullUser + ullSystem;
    }
  }
  return ullActivity;
}

std::map<pid_t, unsigned long long> ReadWatchedActivity(void) {
  std::set<pid_t> setWatched;
  {
    std::lock_guard<std::mutex> lock(ttu_mxWatched);
    if (ttu_psetWatched != nullptr) setWatched = *ttu_psetWatched;
  }
  std::map<pid_t, unsigned long long> mapActivity;
  for (const pid_t tid : setWatched) mapActivity[tid] = ReadThreadActivity(tid);
  return mapActivity;
}

// Adds the test to the file, once per process.
void NoteThreadUser(const ::testing::TestInfo &ti) {
  static std::mutex mxNoted;
  static std::set<const ::testing::TestInfo *> *psetNoted = new std::set<const ::testing::TestInfo *>;
  {
    std::lock_guard<std::mutex> lock(mxNoted);
    if (!psetNoted->insert(&ti).second) return;
  }
  const std::string strLine = std::string(program_invocation_short_name) + " " + ti.test_suite_name() + "." +
                              ti.name() + "\n";
  const char *strFile = GetThreadUsersFile();
  const int fd = open(strFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  // One write per line keeps the lines of processes side by side whole.
  const bool bWritten = fd >= 0 && write(fd, strLine.data(), strLine.size()) == (ssize_t)strLine.size();
  if (fd >= 0) close(fd);
  if (!bWritten) ADD_FAILURE() << "cannot note the test in " << strFile;
}

// A thread that starts is noted at once: the child process of a death test
// (which may start the engine) never ends its test.
void NoteThreadStart(void) {
  if (const ::testing::TestInfo *pti = ::testing::UnitTest::GetInstance()->current_test_info()) NoteThreadUser(*pti);
}

// Threads started earlier are noted when they ran during the test.
class CTestThreadUsers : public ::testing::EmptyTestEventListener {
  std::map<pid_t, unsigned long long> ttu_mapBefore;

  void OnTestStart(const ::testing::TestInfo &) override { ttu_mapBefore = ReadWatchedActivity(); }

  void OnTestEnd(const ::testing::TestInfo &ti) override {
    for (const auto &[tid, ullActivity] : ReadWatchedActivity()) {
      const auto it = ttu_mapBefore.find(tid);
      if (it == ttu_mapBefore.end() || it->second != ullActivity) NoteThreadUser(ti);
    }
  }
};

}  // namespace

extern "C" int pthread_create(pthread_t *pth, const pthread_attr_t *pattr, void *(*pfStart)(void *),
                              void *pvArgument) noexcept {
  using FCreate = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
  static const FCreate pfNext = (FCreate)dlsym(RTLD_NEXT, "pthread_create");
  if (!IsWatching() || StartsInGLDriver(pfStart)) return pfNext(pth, pattr, pfStart, pvArgument);
  NoteThreadStart();
  SWatchedStart *pws = new SWatchedStart{pfStart, pvArgument};
  const int iResult = pfNext(pth, pattr, &WatchedStart, pws);
  if (iResult != 0) delete pws;
  return iResult;
}

// Registered as the program starts, so that it sees every test.
static const bool ttu_bRegistered = [] {
  if (GetThreadUsersFile() != nullptr) {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CTestThreadUsers);
  }
  return true;
}();
