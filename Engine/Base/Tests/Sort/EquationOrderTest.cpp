// The ascending order of solver equations: by key, equal keys by index.
#include "Engine/Base/Sort/EquationOrder.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

TEST(EquationOrderTest, AscendingByKeyThenByIndex) {
  const SEquationKey ekSmall{5, 0.5f}, ekLarge{1, 2.0f}, ekTieLow{2, 1.0f}, ekTieHigh{7, 1.0f};
  EXPECT_EQ(mthCompareEquationsAscending(ekLarge, ekSmall), 1);
  EXPECT_EQ(mthCompareEquationsAscending(ekSmall, ekLarge), 0);
  EXPECT_EQ(mthCompareEquationsAscending(ekTieHigh, ekTieLow), 1);
  EXPECT_EQ(mthCompareEquationsAscending(ekTieLow, ekTieHigh), 0);
  EXPECT_EQ(mthCompareEquationsAscending(ekTieLow, ekTieLow), 0);

  // Small arrays and large ones (sorted by another way) give the one
  // complete order, with many equal keys among them.
  std::vector<SEquationKey> aekScratch;
  for (INDEX ct : {5, 63, 64, 99, 100, 1000, 5000}) {
    std::vector<SEquationKey> aek;
    for (INDEX i = 0; i < ct; i++) {
      const FLOAT fKey = (i % 7 == 0) ? 0.0f : (FLOAT)((i * 37) % 11) * 0.25f + (i % 3 == 0 ? 1e-30f : 0.0f);
      aek.push_back(SEquationKey{i, fKey});
    }
    std::vector<SEquationKey> aekExpected = aek;
    std::sort(aekExpected.begin(), aekExpected.end(), [](const SEquationKey &a, const SEquationKey &b) {
      return a.ek_fKey != b.ek_fKey ? a.ek_fKey < b.ek_fKey : a.ek_iEquation < b.ek_iEquation;
    });
    mthSortEquationsAscending(aek.data(), ct, aekScratch);
    for (INDEX i = 0; i < ct; i++) {
      ASSERT_EQ(aek[i].ek_iEquation, aekExpected[i].ek_iEquation) << ct << " " << i;
    }
  }
}

TEST(EquationOrderTest, WideKeysAndPairsOutOfIndexOrder) {
  // Keys across the whole float range, handed over in falling index order,
  // few pairs and many (which sort in wider passes).
  const FLOAT afKeys[] = {3e38f, 0.0f, 1e-38f, 1.0f, 1e10f, 1e-10f, 2.0f, 1.0f};
  std::vector<SEquationKey> aekScratch;
  for (INDEX ct : {200, 5000}) {
    std::vector<SEquationKey> aek;
    for (INDEX i = ct - 1; i >= 0; i--) aek.push_back(SEquationKey{i, afKeys[i % 8]});
    mthSortEquationsAscending(aek.data(), (INDEX)aek.size(), aekScratch);
    for (size_t i = 1; i < aek.size(); i++) {
      ASSERT_EQ(mthCompareEquationsAscending(aek[i - 1], aek[i]), 0) << ct << " " << i;
    }
    EXPECT_EQ(aek.front().ek_iEquation, 1);
    EXPECT_EQ(aek.back().ek_iEquation, ct - 8);
  }
}

TEST(EquationOrderTest, FewPairsWithTheLargestKeys) {
  // Counts around the lane groups and the limits of the small sorts; keys
  // include the largest bit patterns (non-finite changes), pairs in falling
  // and in rising index order (which count by another way).
  const FLOAT fLargest = std::bit_cast<FLOAT>(std::numeric_limits<SLONG>::max());
  const FLOAT afKeys[] = {fLargest, 0.0f, std::numeric_limits<FLOAT>::infinity(), 1.0f, fLargest, 1e-30f};
  std::vector<SEquationKey> aekScratch;
  const INDEX actPairs[] = {2, 7, 8, 9, 63, 64, 98, 99, 100};
  for (INDEX iCase = 0; iCase < 2 * 9; iCase++) {
    const INDEX ct = actPairs[iCase % 9];
    const BOOL bRising = iCase >= 9;
    std::vector<SEquationKey> aek;
    for (INDEX n = 0; n < ct; n++) {
      const INDEX i = bRising ? n : ct - 1 - n;
      aek.push_back(SEquationKey{i * 3, afKeys[i % 6]});
    }
    std::vector<SEquationKey> aekExpected = aek;
    std::sort(aekExpected.begin(), aekExpected.end(), [](const SEquationKey &a, const SEquationKey &b) {
      return mthCompareEquationsAscending(b, a) != 0;
    });
    mthSortEquationsAscending(aek.data(), ct, aekScratch);
    for (INDEX i = 0; i < ct; i++) {
      ASSERT_EQ(aek[i].ek_iEquation, aekExpected[i].ek_iEquation) << ct << " " << i;
    }
  }
}
