// Boxes in the order of their volumes.

#include "Engine/Base/Sort/VolumeOrder.h"
#include <gtest/gtest.h>

TEST(VolumeOrder, BoxesCompareByVolumeAndFlatOnesComeFirst) {
  // boxB spans 1 x 8 x 1, so its volume of 8 ties with boxA's 2 x 2 x 2; boxFlat's zero height
  // gives 0.
  const Box3f boxA(0, 0, 0, 2, 2, 2), boxB(-1, 0, 0, 0, 8, 1), boxFlat(0, 0, 0, 100, 0, 100);
  EXPECT_EQ(mthBoxVolume(boxA), 8.0f);
  EXPECT_EQ(mthCompareBoxVolumes(boxA, boxB), 0);
  EXPECT_LT(mthCompareBoxVolumes(boxFlat, boxA), 0);
  EXPECT_GT(mthCompareBoxVolumes(boxA, boxFlat), 0);
}
