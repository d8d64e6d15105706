#pragma once
// Store services for the environment's and the sockets' tests: the
// process's service (the one the environment uses) and other users'
// services in-process, each in a temporary folder of its own, on the
// rendezvous port the test file names; and a pump that runs their callbacks
// until what the test waits for has arrived.

#include "Engine/Base/Tests/TempFolder.h"
#include "Platform/Store/StoreService.h"
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>

inline SStoreSettings EnvTestSettings(const std::string &strFolder, UWORD uwPort, const char *strPersona) {
  SStoreSettings sset;
  sset.sset_strFolder = strFolder;
  sset.sset_uwRendezvousPort = uwPort;
  sset.sset_strPersonaName = strPersona;
  return sset;
}

// The process's service, started for the object's life.
class CEnvTestProcessService {
public:
  CTempFolder etps_tf{"VimoEnvStore."};
  BOOL etps_bStarted = FALSE;

  CEnvTestProcessService(UWORD uwPort, const char *strPersona = "Host") {
    std::string strError;
    etps_bStarted = stoStartService(EnvTestSettings(etps_tf.tf_strPath + "/Store", uwPort, strPersona), strError);
    EXPECT_TRUE(etps_bStarted) << strError;
  }
  ~CEnvTestProcessService() {
    if (etps_bStarted) stoStopService();
  }
  CEnvTestProcessService(const CEnvTestProcessService &) = delete;
  CEnvTestProcessService &operator=(const CEnvTestProcessService &) = delete;
  CStoreService &Service(void) { return *stoGetService(); }
};

// Another user's service in this process.
class CEnvTestOtherService {
public:
  CTempFolder etos_tf{"VimoEnvPeer."};
  CStoreService etos_ss;

  CEnvTestOtherService(UWORD uwPort, const char *strPersona = "Peer") {
    std::string strError;
    EXPECT_TRUE(etos_ss.Start(EnvTestSettings(etos_tf.tf_strPath + "/Store", uwPort, strPersona), strError))
      << strError;
  }
  CEnvTestOtherService(const CEnvTestOtherService &) = delete;
  CEnvTestOtherService &operator=(const CEnvTestOtherService &) = delete;
};

// Runs the services' callbacks with a short sleep until the condition holds,
// at most 10 s (a loaded machine may take a while); whether it came true.
inline bool EnvPumpUntil(std::initializer_list<CStoreService *> apss, const std::function<bool()> &fDone) {
  const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    for (CStoreService *pss : apss) {
      if (pss != nullptr) pss->RunCallbacks();
    }
    if (fDone()) return true;
    if (std::chrono::steady_clock::now() > tmEnd) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}
