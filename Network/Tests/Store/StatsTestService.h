#pragma once
// The process's store service for the statistics and profile tests: started
// in a temporary folder of its own on the rendezvous port the test file
// names, restartable on the same folder (as the next run of the program
// would find it), stopped at the end; and a pump that runs its callbacks
// until what a test waits for has arrived.

#include "Engine/Base/Tests/TempFolder.h"
#include "Platform/Store/StoreService.h"
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

class CStatsTestService {
public:
  CTempFolder sts_tf{"VimoStatsStore."};
  UWORD sts_uwPort;
  BOOL sts_bStarted = FALSE;

  explicit CStatsTestService(UWORD uwPort) : sts_uwPort(uwPort) { Start(); }
  ~CStatsTestService() { Stop(); }
  CStatsTestService(const CStatsTestService &) = delete;
  CStatsTestService &operator=(const CStatsTestService &) = delete;

  void Start(void) {
    SStoreSettings sset;
    sset.sset_strFolder = sts_tf.tf_strPath + "/Store";
    sset.sset_uwRendezvousPort = sts_uwPort;
    sset.sset_strPersonaName = "Stats Tester";
    std::string strError;
    sts_bStarted = stoStartService(sset, strError);
    ASSERT_TRUE(sts_bStarted) << strError;
  }
  void Stop(void) {
    if (sts_bStarted) stoStopService();
    sts_bStarted = FALSE;
  }
  std::string CloudFile(const char *strName) const { return sts_tf.tf_strPath + "/Store/Cloud/" + strName; }

  // Runs the callbacks with a short sleep until the condition holds, at
  // most 2 s; whether it came true.
  static bool PumpUntil(const std::function<bool()> &fDone) {
    const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
      if (stoGetService() != nullptr) stoGetService()->RunCallbacks();
      if (fDone()) return true;
      if (std::chrono::steady_clock::now() > tmEnd) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};
