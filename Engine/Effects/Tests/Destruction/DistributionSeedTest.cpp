// Seeds of destruction effects are sums of serials that grow over a long
// run: placements near the ends of the integer range wrap like the words
// they are, so the same seed still gives the same placement.

#include "Engine/Effects/Destruction/DFXDistribution.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <climits>

TEST(DistributionSeed, SeedsAtTheEndsOfTheRangeWrapWithoutOverflow) {
  rttDeclareCore("Engine");
  // The table fills from fixed seeds; the generator is left as it was.
  const SRandomState rsSaved = mth_rsRandom;
  mthInitRandomVectorTable();
  mth_rsRandom = rsSaved;
  CDFXDistributionBox ddb;
  CDFXDistributionSphere dds;
  CDFXDistributionLine ddl;
  for (CDFXDistribution *pdd : {(CDFXDistribution *)&ddb, (CDFXDistribution *)&dds, (CDFXDistribution *)&ddl}) {
    pdd->dfxd_doDisturbOrientation.do_fHMax = 90.0f;
    for (INDEX iSeed : {INT_MAX, INT_MIN, INT_MAX - 2, 93392896}) {
      QuatVect qvA, qvB;
      pdd->GetPlacement(qvA, 3, iSeed);
      pdd->GetPlacement(qvB, 3, iSeed);
      EXPECT_EQ(qvA.v, qvB.v);
      EXPECT_EQ(qvA.q, qvB.q);
    }
  }
}
