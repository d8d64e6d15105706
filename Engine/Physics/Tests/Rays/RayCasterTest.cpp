// A ray cast has hit when its hit distance came below its range.
#include "Engine/Physics/Rays/RayCaster.h"
#include <gtest/gtest.h>

TEST(RayCaster, HasHitOnlyWhenTheHitLiesWithinRange) {
  const struct {
    FLOAT fMax, fHit;
    BOOL bHit;
  } acase[] = {
    {100.0f, 40.0f, TRUE},   // a hit within range
    {100.0f, 100.0f, FALSE}, // nothing lowered the hit distance
    {100.0f, 150.0f, FALSE}, // the hit distance is the greater
  };
  for (const auto &c : acase) {
    CRayCaster rc;
    rc.rc_fMaxDistance = c.fMax;
    rc.rc_fHitDistance = c.fHit;
    EXPECT_EQ(rc.HasHit(), c.bHit) << c.fHit;
  }
  // A new range starts without a hit; only nearer hits count.
  CRayCaster rc;
  rc.SetMaxDistance(50.0f);
  EXPECT_FALSE(rc.HasHit());
  rc.ReportHit(80.0f);
  EXPECT_FALSE(rc.HasHit());
  rc.ReportHit(20.0f);
  rc.ReportHit(30.0f);
  EXPECT_TRUE(rc.HasHit());
  EXPECT_EQ(rc.GetHitDistance(), 20.0f);
  EXPECT_EQ(rc.GetMaxDistance(), 50.0f);
}
