// The debug configuration.
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

TEST(DebugConfig, CategoriesSwitchOnlyWhileTheConfigurationLives) {
  const IDENT idCategory = dbgRegisterDebugCategory(IDENT("Debug test category"));
  EXPECT_FALSE(dbgSetCategoryActive(idCategory, TRUE));  // no configuration
  svcStartDebugConfig();
  ASSERT_NE(dbgGetDebugConfig(), nullptr);
  EXPECT_FALSE(dbgSetCategoryActive(IDENT("Never registered"), TRUE));
  EXPECT_TRUE(dbgSetCategoryActive(idCategory, TRUE));
  EXPECT_TRUE(dbgSetCategoryActive(idCategory, TRUE));
  EXPECT_TRUE(dbgIsCategoryActive(idCategory));
  EXPECT_EQ(dbgGetDebugConfig()->dc_aidActiveDebugCategories.Count(), 1);
  EXPECT_TRUE(dbgSetCategoryActive(idCategory, FALSE));
  EXPECT_FALSE(dbgIsCategoryActive(idCategory));
  dbgSetCategoryActive(idCategory, TRUE);
  // The stop takes the configuration and the category list with it.
  svcStopDebugConfig();
  EXPECT_EQ(dbgGetDebugConfig(), nullptr);
  EXPECT_FALSE(dbgIsCategoryActive(idCategory));
  EXPECT_EQ(dbgGetDebugCategoryCount(), 0);
}

}  // namespace
