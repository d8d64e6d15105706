/*
 * Walks the key table and checks that a record without a first code has no second one either and
 * keeps its placeholder names.
 */
#include "Engine/Input/KeyTable.h"
#include <gtest/gtest.h>

TEST(KeyTable, UnfilledKeysHaveNoCodes) {
  for (INDEX i = 0; i < INP_KEY_COUNT; i++) {
    const SKeyRecord &kr = inp_akrKeys[i];
    if (kr.kr_ubCode != INP_NO_CODE) continue;  // filled by the keyboard
    EXPECT_EQ(kr.kr_ubSecondCode, INP_NO_CODE) << i;
    EXPECT_STREQ(kr.kr_strName, "(none)") << i;
    EXPECT_STREQ(kr.kr_strSecondName, "") << i;
  }
  EXPECT_STREQ(inp_akrKeys[255].kr_strName, "(none)");
}
