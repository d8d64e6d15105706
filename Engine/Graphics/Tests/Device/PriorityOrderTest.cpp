// The paced frame records' order: higher priority first, extremes included.
#include "Engine/Graphics/Device/PriorityOrder.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

struct SPacedRecord {
  SLONG pr_slPriority;
  INDEX pr_iId;
};

TEST(PriorityOrder, RecordsSortByTheirFirstWordDescending) {
  SPacedRecord apr[] = {{3, 0}, {-2147483647 - 1, 1}, {2147483647, 2}, {0, 3}, {-5, 4}};
  qsort(apr, 5, sizeof(SPacedRecord), [](const void *p1, const void *p2) {
    return (int)ComparePriorityDesc(p1, p2);
  });
  const INDEX aiExpected[] = {2, 0, 3, 4, 1};
  for (INDEX i = 0; i < 5; i++) EXPECT_EQ(apr[i].pr_iId, aiExpected[i]) << i;
  // The sign alone tells the order, and equal words are equal.
  const SPacedRecord prLow = {-2147483647 - 1, 0}, prHigh = {2147483647, 0};
  EXPECT_LT(ComparePriorityDesc(&prHigh, &prLow), 0);
  EXPECT_GT(ComparePriorityDesc(&prLow, &prHigh), 0);
  EXPECT_EQ(ComparePriorityDesc(&prLow, &prLow), 0);
}

}  // namespace
