#include "Platform/PlatformPrint.h"
#include <gtest/gtest.h>
#include <string>

namespace {

BOOL ppt_bStealth = FALSE;
BOOL QueryStealth(void) { return ppt_bStealth; }

// The test's own stealth-mode query, the one before it put back at the end.
class PlatformPrint : public ::testing::Test {
protected:
  FStealthModeQuery pp_pfBefore = nullptr;
  void SetUp() override {
    ppt_bStealth = FALSE;
    pp_pfBefore = sysSetStealthModeQuery(QueryStealth);
  }
  void TearDown() override { sysSetStealthModeQuery(pp_pfBefore); }

  static std::string Printed(const char *strText) {
    ::testing::internal::CaptureStdout();
    sysPrintToStandardOutput(strText);
    return ::testing::internal::GetCapturedStdout();
  }
};

TEST_F(PlatformPrint, PrintsTheTextAsItIs) {
  const struct { const char *strText, *strPrinted; } aCases[] = {
    {"plain\n", "plain\n"},
    {"100%s %d %1 done\n", "100%s %d %1 done\n"},  // never read as a format
    {"no line end", "no line end"},
    {"", ""},
    {nullptr, ""},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(Printed(c.strText), c.strPrinted) << (c.strText != nullptr ? c.strText : "(null)");
  }
}

TEST_F(PlatformPrint, StealthModePrintsNothing) {
  EXPECT_FALSE(sysIsStealthMode());
  ppt_bStealth = TRUE;
  EXPECT_TRUE(sysIsStealthMode());
  EXPECT_EQ(Printed("hidden\n"), "");
  ppt_bStealth = FALSE;
  EXPECT_EQ(Printed("shown\n"), "shown\n");
  // Without a query there is no stealth mode.
  sysSetStealthModeQuery(nullptr);
  EXPECT_FALSE(sysIsStealthMode());
  EXPECT_EQ(Printed("shown\n"), "shown\n");
}

}  // namespace
