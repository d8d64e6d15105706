#pragma once
// The lines the program's log completes while the object lives, for tests:
// each with its level, from any thread, only those of the levels given.
//
//   CLogLines ll(LL_ERROR | LL_WARNING);
//   mdUpdateDataTypes();
//   EXPECT_TRUE(ll.Has("Can't update type CThing\n"));
//
// Texts are as the log keeps them: no tag, the line feed included.

#include "Engine/Base/Log/Log.h"
#include <mutex>
#include <string>
#include <vector>

class CLogLines {
public:
  explicit CLogLines(ULONG ulLevels = LL_ALL) : ll_ulLevels(ulLevels) { con_logMain.AddListener(Hear, this); }
  // Removing takes the log lock, so no line is being added once this returns.
  ~CLogLines() { con_logMain.RemoveListener(Hear, this); }
  CLogLines(const CLogLines &) = delete;
  CLogLines &operator=(const CLogLines &) = delete;

  // The texts, oldest first.
  std::vector<std::string> Lines(void) const {
    std::lock_guard<std::mutex> lg(ll_mx);
    return Texts();
  }
  // The texts so far, which are then forgotten.
  std::vector<std::string> Take(void) {
    std::lock_guard<std::mutex> lg(ll_mx);
    std::vector<std::string> astr = Texts();
    ll_alnLines.clear();
    return astr;
  }

  // A line that is exactly the text.
  bool Has(const std::string &strLine) const {
    return Any([&](const std::string &str) { return str == strLine; });
  }
  bool HasPrefix(const std::string &strPrefix) const {
    return Any([&](const std::string &str) { return str.compare(0, strPrefix.size(), strPrefix) == 0; });
  }
  bool HasSubstring(const std::string &strPart) const {
    return Any([&](const std::string &str) { return str.find(strPart) != std::string::npos; });
  }
  // Lines at any of the levels that hold the text.
  INDEX Count(ULONG ulLevels, const std::string &strPart) const {
    std::lock_guard<std::mutex> lg(ll_mx);
    INDEX ct = 0;
    for (const SLine &ln : ll_alnLines) {
      if ((ln.ln_ulLevel & ulLevels) && ln.ln_strText.find(strPart) != std::string::npos) ct++;
    }
    return ct;
  }

private:
  struct SLine {
    ULONG ln_ulLevel;
    std::string ln_strText;
  };
  const ULONG ll_ulLevels;
  mutable std::mutex ll_mx;
  std::vector<SLine> ll_alnLines;

  // Callers hold the mutex.
  std::vector<std::string> Texts(void) const {
    std::vector<std::string> astr;
    astr.reserve(ll_alnLines.size());
    for (const SLine &ln : ll_alnLines) astr.push_back(ln.ln_strText);
    return astr;
  }
  template<class FTest> bool Any(FTest fTest) const {
    std::lock_guard<std::mutex> lg(ll_mx);
    for (const SLine &ln : ll_alnLines) {
      if (fTest(ln.ln_strText)) return true;
    }
    return false;
  }

  // Runs under the log lock, on whichever thread completed the line.
  static void Hear(void *pvThis, ULONG ulLevel, const char *pchLine, INDEX ctLength) {
    CLogLines *pll = (CLogLines *)pvThis;
    if ((ulLevel & pll->ll_ulLevels) == 0) return;
    std::lock_guard<std::mutex> lg(pll->ll_mx);
    pll->ll_alnLines.push_back(SLine{ulLevel, std::string(pchLine, (size_t)ctLength)});
  }
};
