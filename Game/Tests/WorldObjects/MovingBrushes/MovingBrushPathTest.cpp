// The moving brush's timeline: segment durations whatever the distance, a
// chain that loops back past its first marker, the markers' overrides of
// the travel and wait times, the banking roll's sense, a path that loops
// in no time, and the brush travelling its path in a stepping world.

#include "Game/Tests/WorldObjects/MovingBrushes/MovingBrushTestSupport.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Physics/Bodies/Body.h"
#include <cmath>

namespace {

class MovingBrushPath : public MovingBrushFixture {};

}  // namespace

TEST_F(MovingBrushPath, SpeedTwoWithWaitOneGivesEachSegmentThreeSecondsWhateverTheDistance) {
  auto *pmp1 = Marker(Vector3f(0, 0, 0));
  auto *pmp2 = Marker(Vector3f(10, 0, 0));
  auto *pmp3 = Marker(Vector3f(11, 0, 0));
  Link({pmp1, pmp2, pmp3});
  CVQ1MovingBrushProperties *pbp = Brush(pmp1);
  pbp->ep_fSpeed = 2.0f;
  pbp->ep_fWaitTime = 1.0f;
  CVQ1MovingBrushEntity *pen = Realize(pbp);
  ASSERT_NE(pen, nullptr);
  // The last marker's wait and travel count too.
  EXPECT_FLOAT_EQ(pen->en_fTotalPathDuration, 9.0f);
  EXPECT_FLOAT_EQ(pen->en_fPathDurationToLoopTarget, 0.0f);
  const struct {
    FLOAT c_fTime;
    CVQ1MovingBrushMarkerProperties *c_pmpMarker;
    FLOAT c_fSegmentStart;
    Vector3f c_vPosition;
  } acCases[] = {
    {0.5f, pmp1, 0.0f, Vector3f(0, 0, 0)},     // waiting at the first marker
    {1.0f, pmp1, 0.0f, Vector3f(0, 0, 0)},     // leaving it
    {2.0f, pmp1, 0.0f, Vector3f(5, 0, 0)},     // half of 10 m in 1 of 2 s
    {3.5f, pmp2, 3.0f, Vector3f(10, 0, 0)},    // waiting at the second
    {4.0f, pmp2, 3.0f, Vector3f(10.0f, 0, 0)}, // leaving it
    {5.0f, pmp2, 3.0f, Vector3f(10.5f, 0, 0)}, // half of 1 m in 1 of 2 s
  };
  for (const auto &c : acCases) {
    pen->en_fCurrentPathDuration = c.c_fTime;
    SMovingBrushCursor mbc;
    pen->WalkCursor(mbc);
    EXPECT_EQ(mbc.mbc_penMarker, EntityOf(c.c_pmpMarker)) << c.c_fTime;
    EXPECT_FLOAT_EQ(mbc.mbc_fSegmentStart, c.c_fSegmentStart) << c.c_fTime;
    EXPECT_FLOAT_EQ(mbc.mbc_fWaitTime, 1.0f);
    EXPECT_FLOAT_EQ(mbc.mbc_fTravelTime, 2.0f);
    pen->SetPathPosition(c.c_fTime);
    const Vector3f v = PositionOf(pen);
    EXPECT_NEAR(v.x, c.c_vPosition.x, 1e-4f) << c.c_fTime;
  }
}

TEST_F(MovingBrushPath, AChainLoopingBackToItsSecondMarkerNeverReturnsToTheFirst) {
  auto *pmp1 = Marker(Vector3f(0, 0, 0));
  auto *pmp2 = Marker(Vector3f(2, 0, 0));
  auto *pmp3 = Marker(Vector3f(2, 0, 2));
  Link({pmp1, pmp2, pmp3, pmp2});
  CVQ1MovingBrushProperties *pbp = Brush(pmp1);
  pbp->ep_fSpeed = 0.5f;
  pbp->ep_fWaitTime = 0.25f;
  CVQ1MovingBrushEntity *pen = Realize(pbp);
  ASSERT_NE(pen, nullptr);
  EXPECT_FLOAT_EQ(pen->en_fPathDurationToLoopTarget, 0.75f);
  EXPECT_FLOAT_EQ(pen->en_fTotalPathDuration, 2.25f);
  pen->StartMoving();
  ASSERT_TRUE(pen->en_bMoving);
  BOOL bLeftFirst = FALSE;
  for (INDEX iStep = 0; iStep < 200; iStep++) {
    StepWorld();
    SMovingBrushCursor mbc;
    pen->WalkCursor(mbc);
    if (mbc.mbc_penMarker != EntityOf(pmp1)) bLeftFirst = TRUE;
    if (bLeftFirst) {
      ASSERT_NE(mbc.mbc_penMarker, EntityOf(pmp1)) << iStep;
      ASSERT_GE(pen->en_fCurrentPathDuration, pen->en_fPathDurationToLoopTarget) << iStep;
    }
    ASSERT_LT(pen->en_fCurrentPathDuration, pen->en_fTotalPathDuration) << iStep;
    ASSERT_TRUE(pen->en_bMoving) << iStep;
  }
  EXPECT_TRUE(bLeftFirst);
  // The body carried the model along: it stays on the loop's two legs.
  const Vector3f v = PositionOf(pen);
  EXPECT_NEAR(v.x, 2.0f, 0.1f);
  EXPECT_GE(v.z, -0.1f);
  EXPECT_LE(v.z, 2.1f);
}

TEST_F(MovingBrushPath, AMarkerKeepsOrSetsTheTravelAndWaitTimeByItsValues) {
  auto *pmp1 = Marker(Vector3f(0, 0, 0));
  auto *pmp2 = Marker(Vector3f(1, 0, 0));
  Link({pmp1, pmp2});
  CVQ1MovingBrushProperties *pbp = Brush(pmp1);
  pbp->ep_fSpeed = 2.0f;
  pbp->ep_fWaitTime = 1.0f;
  CVQ1MovingBrushEntity *pen = Realize(pbp);
  ASSERT_NE(pen, nullptr);
  CVQ1MovingBrushMarkerEntity *penMarker = EntityOf(pmp1);
  const struct {
    FLOAT c_fSpeed, c_fWait;
    FLOAT c_fTravel, c_fWaitResult;
  } acCases[] = {
    {-1.0f, -1.0f, 2.0f, 1.0f},  // the defaults change nothing
    {0.0f, -1.0f, 2.0f, 1.0f},   // speed 0 keeps the travel time
    {-5.0f, 0.0f, 2.0f, 0.0f},   // wait 0 sets no wait
    {3.0f, 2.0f, 3.0f, 2.0f},
    {0.5f, -0.5f, 0.5f, 1.0f},
  };
  for (const auto &c : acCases) {
    penMarker->en_fSpeed = c.c_fSpeed;
    penMarker->en_fWaitTime = c.c_fWait;
    SMovingBrushCursor mbc;
    mbrSeedCursor(pen, mbc);
    mbrApplyMarker(mbc, penMarker);
    EXPECT_FLOAT_EQ(mbc.mbc_fTravelTime, c.c_fTravel) << c.c_fSpeed;
    EXPECT_FLOAT_EQ(mbc.mbc_fWaitTime, c.c_fWaitResult) << c.c_fWait;
    // The layout reads the same from the marker's properties.
    pmp1->ep_fSpeed = c.c_fSpeed;
    pmp1->ep_fWaitTime = c.c_fWait;
    pmp2->ep_fSpeed = -1.0f;
    pmp2->ep_fWaitTime = -1.0f;
    mbrLayOutPath(pen, pbp);
    EXPECT_FLOAT_EQ(pen->en_fTotalPathDuration, 2.0f * (c.c_fTravel + c.c_fWaitResult)) << c.c_fSpeed;
  }
  // The brush's own negative wait counts as none in both.
  pen->en_fWaitTime = -3.0f;
  SMovingBrushCursor mbc;
  mbrSeedCursor(pen, mbc);
  EXPECT_FLOAT_EQ(mbc.mbc_fWaitTime, 0.0f);
  pmp1->ep_fSpeed = pmp1->ep_fWaitTime = -1.0f;
  mbrLayOutPath(pen, pbp);
  EXPECT_FLOAT_EQ(pen->en_fTotalPathDuration, 4.0f);
}

TEST_F(MovingBrushPath, BankingTimeFourRollsOnceEveryFourSecondsInTheSenseOfTheClockwiseFlag) {
  for (BOOL bClockwise : {FALSE, TRUE}) {
    auto *pmp1 = Marker(Vector3f(0, 0, 0));
    auto *pmp2 = Marker(Vector3f(0, 0, 5));
    Link({pmp1, pmp2, pmp1});
    pmp1->ep_fBankingRotationTime = 4.0f;
    pmp1->ep_bBankingClockwise = bClockwise;
    CVQ1MovingBrushEntity *pen = Realize(Brush(pmp1));
    ASSERT_NE(pen, nullptr);
    pen->ApplyBanking();
    EXPECT_TRUE(pen->en_bRotating);
    const CBody *pbo = pen->GetBody();
    ASSERT_NE(pbo, nullptr);
    // About the brush's own z axis, a full turn in 4 s.
    const FLOAT fSense = bClockwise ? 1.0f : -1.0f;
    EXPECT_NEAR(pbo->GetAngularVelocity().z, fSense * 2.0f * MTH_PI / 4.0f, 1e-5f) << bClockwise;
    EXPECT_NEAR(pbo->GetAngularVelocity().x, 0.0f, 1e-6f);
    // A marker of banking time 0 ends the roll.
    EntityOf(pmp1)->en_fBankingRotationTime = 0.0f;
    pen->ApplyBanking();
    EXPECT_FALSE(pen->en_bRotating);
  }
}

TEST_F(MovingBrushPath, AChainThatLoopsInNoTimeGivesNoValidMarkerAndTheBrushStays) {
  auto *pmp1 = Marker(Vector3f(0, 0, 0));
  auto *pmp2 = Marker(Vector3f(3, 0, 0));
  Link({pmp1, pmp2, pmp1});
  CVQ1MovingBrushProperties *pbp = Brush(pmp1);
  pbp->ep_fSpeed = 0.0f;
  CVQ1MovingBrushEntity *pen = Realize(pbp);
  ASSERT_NE(pen, nullptr);
  EXPECT_FLOAT_EQ(pen->en_fTotalPathDuration, 0.0f);
  EXPECT_FALSE(pen->en_bValidMarker);
  pen->HandleEvent(EStart());
  EXPECT_FALSE(pen->en_bMoving);
  StepSeconds(0.5f);
  EXPECT_NEAR(PositionOf(pen).x, 0.0f, 1e-5f);
  // A walk of such a chain ends.
  SMovingBrushCursor mbc;
  mbrSeedCursor(pen, mbc);
  mbrWalkCursor(mbc, 1.0f, FALSE);
  EXPECT_NE(mbc.mbc_penMarker, nullptr);
}

TEST_F(MovingBrushPath, AChainWithoutALoopStopsAtItsLastMarker) {
  auto *pmp1 = Marker(Vector3f(0, 0, 0));
  auto *pmp2 = Marker(Vector3f(1, 0, 0));
  Link({pmp1, pmp2});
  CVQ1MovingBrushProperties *pbp = Brush(pmp1);
  pbp->ep_fSpeed = 0.5f;
  CVQ1MovingBrushEntity *pen = Realize(pbp);
  ASSERT_NE(pen, nullptr);
  pen->HandleEvent(EStart());
  ASSERT_TRUE(pen->en_bMoving);
  StepSeconds(1.5f);
  EXPECT_FALSE(pen->en_bMoving);
  EXPECT_FALSE(pen->en_bValidMarker);
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_FLOAT_EQ(pen->en_fCurrentPathDuration, 0.5f);
  EXPECT_NEAR(PositionOf(pen).x, 1.0f, 0.01f);
  // Starting again does nothing.
  pen->HandleEvent(EStart());
  EXPECT_FALSE(pen->en_bMoving);
}
