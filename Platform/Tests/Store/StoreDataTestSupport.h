#pragma once
// For the tests of the service's statistics, leaderboards and remote
// storage: the service's log lines while an object lives, a running service
// in a folder of its own, and a pump that runs the callbacks until an
// awaited event has come.

#include "Engine/Base/Tests/TempFolder.h"
#include "Platform/Store/StoreService.h"
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The service's lines (with their levels) while the object lives; the hook
// is cleared again at the end (nothing else registers one in these tests).
class CDataStoreLog {
public:
  CDataStoreLog() {
    Lines().clear();
    stoSetLogHook(Hear);
  }
  ~CDataStoreLog() {
    stoSetLogHook(nullptr);
    Lines().clear();
  }
  CDataStoreLog(const CDataStoreLog &) = delete;
  CDataStoreLog &operator=(const CDataStoreLog &) = delete;

  INDEX Count(INDEX iLevel) const {
    INDEX ct = 0;
    for (const auto &pr : Lines()) ct += pr.first == iLevel ? 1 : 0;
    return ct;
  }
  std::vector<std::pair<INDEX, std::string>> &All(void) const { return Lines(); }

private:
  static std::vector<std::pair<INDEX, std::string>> &Lines(void) {
    static std::vector<std::pair<INDEX, std::string>> s_apr;
    return s_apr;
  }
  static void Hear(INDEX iLevel, const char *strLine) { Lines().emplace_back(iLevel, strLine); }
};

// A service started on a folder (a sub-folder "Store" of a temporary one,
// or the folder given) with the test file's own rendezvous port.
inline BOOL dataStartService(CStoreService &ss, const std::string &strFolder, UWORD uwPort) {
  SStoreSettings sset;
  sset.sset_strFolder = strFolder;
  sset.sset_strPersonaName = "Tester";
  sset.sset_uwRendezvousPort = uwPort;
  std::string strError;
  return ss.Start(sset, strError);
}

// Runs the callbacks, with short sleeps, until the call's result has come
// (at most 2 s); the event, or none.
inline std::optional<SStoreEvent> dataAwaitCallResult(CStoreService &ss, UQUAD uqCall) {
  std::optional<SStoreEvent> ose;
  if (uqCall == 0) return ose;
  ss.RegisterCallResult(uqCall, [&ose](const SStoreEvent &se) { ose = se; });
  const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!ose && std::chrono::steady_clock::now() < tmEnd) {
    ss.RunCallbacks();
    if (!ose) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ss.UnregisterCallResult(uqCall);
  return ose;
}

// Runs the callbacks until an event of the kind has come (at most 2 s).
inline std::optional<SStoreEvent> dataAwaitCallback(CStoreService &ss, StoreEventKind sek) {
  std::optional<SStoreEvent> ose;
  const INDEX iRegistration = ss.RegisterCallback(sek, [&ose](const SStoreEvent &se) {
    if (!ose) ose = se;
  });
  const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!ose && std::chrono::steady_clock::now() < tmEnd) {
    ss.RunCallbacks();
    if (!ose) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ss.UnregisterCallback(iRegistration);
  return ose;
}
