#pragma once
// Running loopback store services inside a test: each with a fresh folder of
// its own, a rendezvous port the test gives (each test file keeps its own
// ports, so that parallel shards never meet), and a pump that runs the
// services' callbacks until what the test waits for has happened.
//
//   CStoreTestService a(25840, "Alice"), b(25840, "Bob");
//   const UQUAD uqCall = a.ss.Lobbies().CreateLobby(STO_LOBBY_PUBLIC, 4);
//   EXPECT_TRUE(stotPumpUntil({&a, &b}, [&]() { return a.ss.Lobbies().IsInLobby(...); }));

#include "Engine/Base/Tests/TempFolder.h"
#include "Platform/Store/StoreService.h"
#include "Platform/Store/Rendezvous/StoreRendezvous.h"
#include "Platform/Threads/PlatformThread.h"
#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class CStoreTestService {
public:
  CTempFolder sts_tf{"VimoStore"};
  CStoreService ss;
  UWORD sts_uwPort;
  std::string sts_strName;

  CStoreTestService(UWORD uwPort, const char *strName, BOOL bStart = TRUE) : sts_uwPort(uwPort), sts_strName(strName) {
    if (bStart) Start();
  }
  BOOL Start(void) {
    SStoreSettings sset;
    sset.sset_strFolder = Folder();
    sset.sset_strPersonaName = sts_strName;
    sset.sset_uwRendezvousPort = sts_uwPort;
    std::string strError;
    return ss.Start(sset, strError);
  }
  std::string Folder(void) const { return sts_tf.tf_strPath + "/Store"; }
};

// Runs the callbacks of the running services, with a short sleep, until the
// condition holds (TRUE) or the time is up (FALSE).
inline BOOL stotPumpUntil(std::initializer_list<CStoreTestService *> apsts, const std::function<bool(void)> &fDone,
                          double fSeconds = 2.0) {
  const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(fSeconds);
  for (;;) {
    for (CStoreTestService *psts : apsts) psts->ss.RunCallbacks();
    if (fDone()) return TRUE;
    if (std::chrono::steady_clock::now() > tmEnd) return FALSE;
    pltSleepMilliseconds(2);
  }
}

// Runs the callbacks for a while (to show that something does not happen).
inline void stotPumpFor(std::initializer_list<CStoreTestService *> apsts, double fSeconds) {
  stotPumpUntil(apsts, []() { return false; }, fSeconds);
}

// The service's log lines while the object lives (the hook is restored).
class CStoreLogLines {
public:
  CStoreLogLines() {
    Lines().clear();
    stoSetLogHook(Hear);
  }
  ~CStoreLogLines() {
    stoSetLogHook(nullptr);
    Lines().clear();
  }
  static std::vector<std::string> &Lines(void) {
    static std::vector<std::string> astr;
    return astr;
  }

private:
  static void Hear(INDEX iLevel, const char *strLine) {
    Lines().push_back(std::string(iLevel == STO_LOG_ERROR ? "ERR " : iLevel == STO_LOG_WARNING ? "WRN " : "INF ") +
                      strLine);
  }
};

// The service's clock held by the test while the object lives: it starts at
// the system's time and moves only when told.
class CStoreTestClock {
public:
  CStoreTestClock() {
    Now() = stoNow();
    stoSetClock(Read);
  }
  ~CStoreTestClock() { stoSetClock(nullptr); }
  void Advance(DOUBLE fSeconds) { Now() = Now() + fSeconds; }
  // The directory's thread reads it too.
  static std::atomic<DOUBLE> &Now(void) {
    static std::atomic<DOUBLE> f{0};
    return f;
  }

private:
  static DOUBLE Read(void) { return Now().load(); }
};
