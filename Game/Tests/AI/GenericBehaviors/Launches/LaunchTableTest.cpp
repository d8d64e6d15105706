// Launch tables: what a table for a speed holds, lookups by family and
// distance, sampled paths, and the speeds and gravities no table is built
// for.
#include "Game/Tests/AI/GenericBehaviors/Launches/LaunchTestSupport.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cmath>
#include <limits>
#include <set>

namespace {

// These figures make the numbers easy to follow: at 30 m/s under 30 m/s^2 a flight straight up
// peaks after 1 s at 15 m, and a flight's top lies at 15 x sin(2 x pitch) metres out, so at most
// 15 m away.
constexpr FLOAT _fLttSpeed = 30.0f;
constexpr FLOAT _fLttGravity = 30.0f;
constexpr FLOAT _fLttRadiansPerDegree = 3.14159265f / 180.0f;

class LaunchTable : public GameTypesFixture {
protected:
  // Held by pointer so that the parameters are installed only between SetUp and TearDown; tests
  // also change the gravity through it.
  CLaunchParamsScope *ltt_plps = nullptr;
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    ltt_plps = new CLaunchParamsScope(_fLttGravity);
  }
  void TearDown(void) override { delete ltt_plps; }
  // Rounds to the nearest degree, since a pitch kept as FLOAT radians can come back as 86.99999
  // and a plain cast would make that 86.
  static INDEX DegreesOf(FLOAT fPitch) { return (INDEX)std::lround(fPitch / _fLttRadiansPerDegree); }
};

}  // namespace

TEST_F(LaunchTable, ATableForThirtyMetresASecondHoldsEveryPitchAtEachHalfMetreUntilItFallsTwentyMetres) {
  const CLaunchTable *plt = aiGetLaunchTable(_fLttSpeed);
  ASSERT_NE(plt, nullptr);
  std::set<INDEX> setiPitches;
  FLOAT fFarthest = 0.0f;
  // Works out the farthest fall without the table, from the same 61 pitches, so that the bucket
  // count is checked against the flight formula and not against itself.
  for (INDEX iDeg = -90; iDeg <= 90; iDeg += 3) {
    // Where each pitch comes down to -20 m.
    const DOUBLE dPitch = iDeg * (DOUBLE)_fLttRadiansPerDegree, dUp = _fLttSpeed * std::sin(dPitch);
    // The later root of up x t - g x t^2 / 2 = -20. A level launch takes sqrt(1200) / 30 = 1.155 s
    // and lands 34.6 m away; pitches near 33 degrees get farthest, about 45.8 m, which makes about
    // 91 buckets.
    const DOUBLE dT = (dUp + std::sqrt(dUp * dUp + 2.0 * _fLttGravity * 20.0)) / _fLttGravity;
    fFarthest = std::max(fFarthest, (FLOAT)(_fLttSpeed * std::cos(dPitch) * dT));
  }
  // Bucket b at (b + 1) x 0.5 m, up to the farthest fall.
  EXPECT_NEAR(plt->lt_albBuckets.Count(), (INDEX)(fFarthest / 0.5f), 1);
  // The steepest flights rise and fall back the longest: 15 m up, 35 m down.
  EXPECT_NEAR(plt->lt_fLongestFlight, (30.0f + std::sqrt(900.0f + 1200.0f)) / 30.0f, 0.01f);
  for (INDEX iBucket = 0; iBucket < plt->lt_albBuckets.Count(); iBucket++) {
    const FLOAT fDistance = (iBucket + 1) * 0.5f;
    for (INDEX iFamily = 0; iFamily < 4; iFamily++) {
      const CStaticStackArray<CLaunchPoint> &alp = plt->lt_albBuckets[iBucket].lb_alpFamilies[iFamily];
      for (INDEX i = 0; i < alp.Count(); i++) {
        const CLaunchPoint &lp = alp[i];
        // A family's points carry no degree of their own, so it is recovered from the pitch; the
        // check below then shows that it lies on the three-degree grid counted from -90.
        const INDEX iDeg = DegreesOf(lp.lp_fPitch);
        setiPitches.insert(iDeg);
        ASSERT_EQ((iDeg + 90) % 3, 0);
        // Each point is the flight of its pitch at the bucket's distance.
        const FLOAT fTime = fDistance / (_fLttSpeed * std::cos(lp.lp_fPitch));
        ASSERT_NEAR(lp.lp_fTime, fTime, 0.0005f);
        ASSERT_NEAR(lp.lp_fHeight, ltFlightHeightAt(_fLttSpeed, lp.lp_fPitch, _fLttGravity, fDistance), 0.002f);
        // Leaves 0.2 m of room below the 20 m fall at which flights are cut off.
        ASSERT_GT(lp.lp_fHeight, -20.2f);
        // Rising, or falling by how steeply it was launched (at the top
        // either way).
        const FLOAT fVerticalSpeed = _fLttSpeed * std::sin(lp.lp_fPitch) - _fLttGravity * fTime;
        // Families in order: 0 rising, 1 falling after a launch at or below level, 2 falling after
        // one of up to 45 degrees, 3 falling after a steeper one. For example 30 degrees at 20 m:
        // 0.77 s of flight, vertical speed 15 - 23.1 = -8.1 m/s, so family 2.
        const INDEX iExpected = fVerticalSpeed > 0.0f ? 0 : (iDeg <= 0 ? 1 : (iDeg <= 45 ? 2 : 3));
        // At the top the sign of the vertical speed is only rounding. 45 degrees at 15 m is such a
        // point: 21.2 m/s up, less 30 x 0.707 s, leaves nothing.
        if (std::fabs(fVerticalSpeed) > 0.01f) {
          ASSERT_EQ(iFamily, iExpected) << iDeg << " degrees at " << fDistance << " m";
        }
        // Points of a family stand in order of height, lowest first; equal heights are allowed.
        if (i > 0) {
          ASSERT_LE(alp[i - 1].lp_fHeight, lp.lp_fHeight);
        }
      }
    }
  }
  // Straight up and down never gets half a metre away.
  EXPECT_EQ(*setiPitches.begin(), -87);
  EXPECT_EQ(*setiPitches.rbegin(), 87);
  // From -87 to 87 in steps of 3 makes 174 / 3 + 1 = 59 pitches, so none in between is missing
  // from the whole table.
  EXPECT_EQ(setiPitches.size(), 59u);
}

TEST_F(LaunchTable, ATableIsBuiltOncePerSpeedAndFreedAtTheEnd) {
  const CLaunchTable *plt = aiGetLaunchTable(_fLttSpeed);
  EXPECT_EQ(aiGetLaunchTable(_fLttSpeed), plt);
  const CLaunchTable *pltOther = aiGetLaunchTable(20.0f);
  ASSERT_NE(pltOther, nullptr);
  EXPECT_NE(pltOther, plt);
  EXPECT_EQ(pltOther->lt_fLaunchSpeed, 20.0f);
  // From here on plt and pltOther point at freed tables and must not be read. The new table is
  // checked by its speed and not by its address, because it may be given the old one again.
  aiFreeLaunchTables();
  const CLaunchTable *pltAgain = aiGetLaunchTable(_fLttSpeed);
  ASSERT_NE(pltAgain, nullptr);
  EXPECT_EQ(pltAgain->lt_fLaunchSpeed, _fLttSpeed);
}

TEST_F(LaunchTable, ALookupAnswersAPitchOfItsFamilyWhoseFlightReachesTheTarget) {
  const CLaunchTable *plt = aiGetLaunchTable(_fLttSpeed);
  ASSERT_NE(plt, nullptr);
  struct SCase {
    ULONG ulFlags;
    FLOAT fDistance, fHeight;
    INDEX iMinDegrees, iMaxDegrees;  // where the pitch must lie
    BOOL bRising;
    FLOAT fReach;  // how near the flight comes: steep arcs change fast between pitches
  };
  // The flags decide between flights that reach the same target. At 20 m and level height, sin(2 x
  // pitch) = 600 / 900 gives 20.9 and 69.1 degrees: the MID row must find the first, the HIGH row
  // the second. At 10 m out and 3 m up, about 27 degrees is still rising while about 80 degrees is
  // already falling.
  const SCase acase[] = {
    // Past 15 m every flight of 30 m/s is coming down again.
    {LRF_RISING, 10.0f, 3.0f, 0, 90, TRUE, 0.25f},
    {LRF_RISING, 6.25f, 5.0f, 0, 90, TRUE, 0.25f},
    {LRF_FALLING | LRF_FALLING_LOW, 15.0f, -5.0f, -90, 0, FALSE, 0.25f},
    {LRF_FALLING | LRF_FALLING_MID, 20.0f, 0.0f, 0, 45, FALSE, 0.25f},
    {LRF_FALLING | LRF_FALLING_MID, 25.3f, -6.0f, 0, 45, FALSE, 0.25f},
    {LRF_FALLING | LRF_FALLING_HIGH, 20.0f, 0.0f, 45, 90, FALSE, 0.5f},
    {LRF_FALLING | LRF_FALLING_HIGH, 12.0f, 4.0f, 45, 90, FALSE, 1.5f},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(testing::Message() << c.ulFlags << " at " << c.fDistance << ", " << c.fHeight);
    // No flight takes a negative time, so a lookup that returned TRUE without filling in the time
    // would fail below.
    FLOAT fPitch = -1.0f, fTime = -1.0f;
    ASSERT_TRUE(plt->Lookup(c.ulFlags, c.fDistance, c.fHeight, fPitch, fTime));
    EXPECT_GE(fPitch, c.iMinDegrees * _fLttRadiansPerDegree);
    EXPECT_LE(fPitch, c.iMaxDegrees * _fLttRadiansPerDegree);
    EXPECT_NEAR(ltFlightHeightAt(_fLttSpeed, fPitch, _fLttGravity, c.fDistance), c.fHeight, c.fReach);
    EXPECT_NEAR(fTime, c.fDistance / (_fLttSpeed * std::cos(fPitch)), 0.03f);
    // The direction is worked out again from the pitch and time returned, so the two must also
    // agree with each other.
    const FLOAT fVerticalSpeed = _fLttSpeed * std::sin(fPitch) - _fLttGravity * fTime;
    EXPECT_EQ(fVerticalSpeed > 0.0f, c.bRising);
  }
}

TEST_F(LaunchTable, ALookupOutsideTheBucketsOrWithoutAFittingPitchFails) {
  const CLaunchTable *plt = aiGetLaunchTable(_fLttSpeed);
  ASSERT_NE(plt, nullptr);
  // The distance of the last bucket, about 45.5 m for 91 buckets. The row at fEnd - 0.25 lies
  // between the last two buckets and must fail as well, though there is a bucket on either side of
  // it.
  const FLOAT fEnd = plt->lt_albBuckets.Count() * 0.5f;
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  struct SCase {
    const char *strCase;
    ULONG ulFlags;
    FLOAT fDistance, fHeight;
  };
  const SCase acase[] = {
    {"before the first bucket", LRF_FALLING | LRF_FALLING_MID, 0.49f, 0.0f},
    {"behind", LRF_FALLING | LRF_FALLING_MID, -3.0f, 0.0f},
    {"in the last bucket", LRF_FALLING | LRF_FALLING_LOW, fEnd - 0.25f, -19.0f},
    {"beyond the last bucket", LRF_FALLING | LRF_FALLING_LOW, fEnd + 0.5f, -19.0f},
    {"far beyond", LRF_FALLING | LRF_FALLING_MID, 1e30f, 0.0f},
    {"rising but coming from above", LRF_RISING, 10.0f, -10.0f},
    {"no distance", LRF_FALLING | LRF_FALLING_MID, fNaN, 0.0f},
    {"no height", LRF_FALLING | LRF_FALLING_MID, 20.0f, fNaN},
    {"infinite distance", LRF_FALLING | LRF_FALLING_MID, fInf, 0.0f},
    {"infinite height", LRF_RISING, 20.0f, -fInf},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    // Started at 1 so that the zero expected below shows that a failed lookup clears the pitch and
    // does not leave the caller's old value.
    FLOAT fPitch = 1.0f, fTime = 1.0f;
    EXPECT_FALSE(plt->Lookup(c.ulFlags, c.fDistance, c.fHeight, fPitch, fTime));
    EXPECT_EQ(fPitch, 0.0f);
  }
  // The bucket before the last still answers.
  FLOAT fPitch, fTime;
  EXPECT_TRUE(plt->Lookup(LRF_FALLING | LRF_FALLING_MID, 20.0f, -1.0f, fPitch, fTime));
}

TEST_F(LaunchTable, ASampledPathEndsAtTheTargetDistanceOrBelowTheTargetHeight) {
  const CLaunchTable *plt = aiGetLaunchTable(_fLttSpeed);
  ASSERT_NE(plt, nullptr);
  struct SCase {
    INDEX iDegrees;
    FLOAT fDistance, fHeight;
    BOOL bEndsAtDistance;
  };
  const SCase acase[] = {
    {30, 40.0f, -50.0f, TRUE},   // far below: the distance ends it
    {30, 40.0f, 2.0f, FALSE},    // coming down through 2 m before 40 m
    {60, 10.0f, 0.0f, TRUE},     // still rising at 10 m
    {-30, 100.0f, -8.0f, FALSE},
  };
  // One path serves all cases, so points left over from an earlier case would upset the spacing or
  // the end of the next.
  CLaunchPath lp;
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.iDegrees);
    const FLOAT fPitch = c.iDegrees * _fLttRadiansPerDegree;
    ASSERT_TRUE(plt->SamplePath(fPitch, c.fDistance, c.fHeight, lp));
    const INDEX ct = lp.lp_avPoints.Count();
    ASSERT_GE(ct, 3);
    EXPECT_EQ(lp.lp_avPoints[0], Vector2f(0, 0));
    // Every 0.2 x speed metres, on the flight.
    for (INDEX i = 1; i < ct; i++) {
      const Vector2f &v = lp.lp_avPoints[i];
      EXPECT_NEAR(v.y, ltFlightHeightAt(_fLttSpeed, fPitch, _fLttGravity, v.x), 0.05f);
      const FLOAT fApart = Length(v - lp.lp_avPoints[i - 1]);
      // Within a step (0.25 / speed seconds) of it.
      if (i < ct - 1) {
        // Points are 0.2 x 30 = 6 m apart; the last is left out because the path may end anywhere
        // within its stretch.
        EXPECT_GE(fApart, 6.0f);
      }
      // A time step is 0.25 / 30 s, and the flight is at most about 46 m/s fast 20 m below the
      // launch, so a point can overshoot its 6 m by about 0.38 m.
      EXPECT_LE(fApart, 6.4f);
    }
    const Vector2f vEnd = lp.lp_avPoints[ct - 1];
    if (c.bEndsAtDistance) {
      EXPECT_FLOAT_EQ(vEnd.x, c.fDistance);
    } else {
      EXPECT_LT(vEnd.x, c.fDistance);
      // The end lies on the target height itself and not at the first time step below it, which
      // could be some 0.3 m too deep.
      EXPECT_NEAR(vEnd.y, c.fHeight, 0.001f);
    }
    // The way it arrives: the flight's direction at its end.
    const FLOAT fT = vEnd.x / (_fLttSpeed * std::cos(fPitch));
    const Vector2f vDirection =
      Normalize(Vector2f(_fLttSpeed * std::cos(fPitch), _fLttSpeed * std::sin(fPitch) - _fLttGravity * fT));
    EXPECT_NEAR(Length(lp.lp_vArrival), 1.0f, 1e-5f);
    // A dot product of 0.9999 allows about 0.8 degrees between the two directions.
    EXPECT_GT(Dot(lp.lp_vArrival, vDirection), 0.9999f);
  }
  // A flight that never gets there ends when the table's flights end.
  ASSERT_TRUE(plt->SamplePath(90.0f * _fLttRadiansPerDegree, 10.0f, -1e30f, lp));
  // Straight up never covers 10 m and the target height is out of reach, so the length of the
  // table's flights is the only bound left; by then the path is back below -20 m.
  EXPECT_LT(lp.lp_avPoints[lp.lp_avPoints.Count() - 1].y, -20.0f);
  EXPECT_FALSE(plt->SamplePath(std::numeric_limits<FLOAT>::quiet_NaN(), 10.0f, 0.0f, lp));
  EXPECT_FALSE(plt->SamplePath(0.5f, 10.0f, std::numeric_limits<FLOAT>::infinity(), lp));
}

TEST_F(LaunchTable, NoTableIsBuiltForABadSpeedOrGravityAndTheGuardReportsOnce) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  struct SCase {
    const char *strCase;
    FLOAT fSpeed, fGravity;
  };
  const SCase acase[] = {
    {"no speed", 0.0f, 30.0f},         {"backwards", -30.0f, 30.0f},    {"speed no number", fNaN, 30.0f},
    {"infinite speed", fInf, 30.0f},   {"too fast", 200.5f, 30.0f},     {"no gravity", 30.0f, 0.0f},
    {"gravity up", 30.0f, -30.0f},     {"gravity no number", 30.0f, fNaN}, {"infinite gravity", 30.0f, fInf},
    {"flights without end", 30.0f, 1e-6f},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    ltt_plps->lps_ggp.ggp_fDefaultGravity = c.fGravity;
    // Lets the guard report again for this row. The second call with the same bad values must then
    // add nothing, which is why the count rises by exactly one.
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    EXPECT_EQ(aiGetLaunchTable(c.fSpeed), nullptr);
    EXPECT_EQ(aiGetLaunchTable(c.fSpeed), nullptr);
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  }
  // The fastest speed allowed still gets its table.
  ltt_plps->lps_ggp.ggp_fDefaultGravity = 30.0f;
  // With the row of 200.5 above, this pins the limit between the two speeds. The farthest fall is
  // 200 x sqrt(41200) / 30, about 1353 m, or some 2700 buckets.
  const CLaunchTable *plt = aiGetLaunchTable(200.0f);
  ASSERT_NE(plt, nullptr);
  EXPECT_GT(plt->lt_albBuckets.Count(), 2000);
}
