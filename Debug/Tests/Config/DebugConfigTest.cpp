// The debug configuration and the program's own unit tests.
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Testing/UnitTests.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

BOOL PassingTest(void) { return TRUE; }
BOOL FailingTest(void) { return FALSE; }
// Both records join the registry before main, so the counts of 1 and 1 below hold only while
// nothing else in this program registers a test.
TST_REGISTER(DebugTestPassing, PassingTest);
TST_REGISTER(DebugTestFailing, FailingTest);

TEST(UnitTests, RunEveryRegisteredTestAndSummarise) {
  CLogLines ll(LL_ERROR | LL_LOG);
  tstStartTesting();
  EXPECT_EQ(tstGetSucceededCount(), 1);
  EXPECT_EQ(tstGetFailedCount(), 1);
  EXPECT_EQ(ll.Count(LL_ERROR, "Unit test DebugTestFailing failed.\n"), 1);
  tstEndTesting();
  const std::vector<std::string> astrLines = ll.Lines();
  // The failing test's error comes first, then the summary. The elapsed seconds vary, so only the
  // text before them is compared.
  ASSERT_EQ(astrLines.size(), 2u);
  EXPECT_EQ(astrLines[1].rfind("Unit tests : 1 tests succeeded, 1 failed in ", 0), 0u) << astrLines[1];
}

TEST(DebugConfig, CategoriesSwitchOnlyWhileTheConfigurationLives) {
  // Registered before the configuration exists: the category list does not depend on it, and the
  // start keeps what is already there.
  const IDENT idCategory = dbgRegisterDebugCategory(IDENT("Debug test category"));
  EXPECT_FALSE(dbgSetCategoryActive(idCategory, TRUE));  // no configuration
  svcStartDebugConfig();
  ASSERT_NE(dbgGetDebugConfig(), nullptr);
  EXPECT_FALSE(dbgSetCategoryActive(IDENT("Never registered"), TRUE));
  EXPECT_TRUE(dbgSetCategoryActive(idCategory, TRUE));
  // Switching on twice succeeds and, as the count of 1 shows, leaves a single entry.
  EXPECT_TRUE(dbgSetCategoryActive(idCategory, TRUE));
  EXPECT_TRUE(dbgIsCategoryActive(idCategory));
  EXPECT_EQ(dbgGetDebugConfig()->dc_aidActiveDebugCategories.Count(), 1);
  EXPECT_TRUE(dbgSetCategoryActive(idCategory, FALSE));
  EXPECT_FALSE(dbgIsCategoryActive(idCategory));
  // Active again, so that the stop has an active category to clear.
  dbgSetCategoryActive(idCategory, TRUE);
  // The stop takes the configuration and the category list with it.
  svcStopDebugConfig();
  EXPECT_EQ(dbgGetDebugConfig(), nullptr);
  EXPECT_FALSE(dbgIsCategoryActive(idCategory));
  EXPECT_EQ(dbgGetDebugCategoryCount(), 0);
}

}  // namespace
