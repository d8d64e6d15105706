/*
 * Checks by address, not by characters, that default-built and ""-built strings both point at
 * str_achEmpty.
 */
#include "Engine/Base/String.h"
#include <gtest/gtest.h>

TEST(StringCore, EmptyStringsShareOneText) {
  CString strA, strB("");
  EXPECT_EQ(strA.str_pchText, str_achEmpty);
  EXPECT_EQ(strB.str_pchText, str_achEmpty);
}
