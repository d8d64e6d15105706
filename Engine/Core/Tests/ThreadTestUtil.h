#pragma once
// Helpers shared by the thread, task-pool and environment tests.

#include "Engine/Base/Log.h"
#include "Engine/Base/Sync.h"
#include "Platform/PlatformEvent.h"
#include "Platform/Tests/TestThreads.h"
#include <mutex>
#include <string>
#include <vector>

// Collects the lines of the program's log (any level, any thread) while it lives.
// Each test file keeps its own copy: the name is shared by several helpers.
namespace {
class CLogLines {
public:
  CLogLines() { con_logMain.AddListener(Hear, this); }
  ~CLogLines() { con_logMain.RemoveListener(Hear, this); }

  std::vector<std::string> Lines(void) {
    std::lock_guard<std::mutex> lg(ll_mx);
    return ll_astr;
  }
  BOOL Has(const std::string &strLine) {
    for (const std::string &str : Lines()) {
      if (str == strLine) return TRUE;
    }
    return FALSE;
  }
  INDEX CountStartingWith(const std::string &strStart) {
    INDEX ct = 0;
    for (const std::string &str : Lines()) {
      if (str.compare(0, strStart.size(), strStart) == 0) ct++;
    }
    return ct;
  }

private:
  std::mutex ll_mx;
  std::vector<std::string> ll_astr;
  static void Hear(void *pvThis, ULONG, const char *pchLine, INDEX ctLength) {
    CLogLines *pll = (CLogLines *)pvThis;
    std::lock_guard<std::mutex> lg(pll->ll_mx);
    pll->ll_astr.emplace_back(pchLine, ctLength);
  }
};
}  // namespace

inline BOOL IsEventSet(const CSyncEvent &se) {
  const CPlatformEvent *ppe = (const CPlatformEvent *)se.se_hEvent;
  return ppe != nullptr && ppe->IsSignalled();
}
