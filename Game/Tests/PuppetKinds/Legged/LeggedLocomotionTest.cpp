// What the legged drive derives from its parameters without a world: jump
// speed and heights, the medium, the quadrant and direction tables, the
// quadrant memory of the front, and angles that are not numbers.
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Turns degrees into radians. The drive's angles are in radians, while the rotation speeds in the
// parameters are degrees per second.
constexpr FLOAT DEG = MTH_PI / 180.0f;

// Opens the step's parts to the test.
class CLocoUnitPuppet : public CLeggedPuppetEntity {
public:
  using CLeggedPuppetEntity::LocoFront;
  using CLeggedPuppetEntity::SLeggedStep;
};

// Gives a single puppet the surroundings its getters ask for, with no world: a game whose clock
// stands at 100 s with steps of 0.05 s, global parameters with a gravity of 9.81, and legged
// parameters at their defaults. Tests change these records directly and read the derived values
// back.
class LeggedLocomotion : public GameTypesFixture {
protected:
  CFixedTimeGame *ll_pgame = nullptr;
  CProjectInstance *ll_ppiSaved = nullptr;
  CGlobalGameJorrParams *ll_pggpSaved = nullptr;
  CGlobalGameJorrParams ll_ggp;
  // Points at the fixture's own record, so a change made through it is seen at once by the code
  // that reads the global parameters.
  CGlobalGameJorrParams *ll_pggp = &ll_ggp;
  CLocoUnitPuppet *ll_pen = nullptr;
  CLeggedPuppetParams *ll_plpp = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    // The instance and the global parameters that were installed before are kept here, and
    // TearDown() puts them back for the tests that follow.
    ll_ppiSaved = prjGetProjectInstance();
    ll_pgame = new CFixedTimeGame;
    prjSetProjectInstance(ll_pgame);
    ll_pgame->ftg_tmNow = Time{100 * TIM_ONESECOND};
    ll_pgame->ftg_fStep = 0.05f;
    ll_pggpSaved = prjGetGlobalGameJorrParams();
    ll_pggp->ggp_fDefaultGravity = 9.81f;
    prjSetGlobalGameJorrParams(ll_pggp);
    // The test class adds no fields, just access to protected parts, so an object made with the
    // base's data type fits it.
    ll_pen = memNewTypedObject<CLocoUnitPuppet>(mdTypeOf<CLeggedPuppetEntity>());
    // The puppet holds the record from the next line on and ll_plpp is a plain pointer to it.
    // After a test gives the puppet other parameters, ll_plpp must not be used any more.
    ll_plpp = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
    ll_pen->en_pppPuppetParams = ll_plpp;
    ll_pen->en_maMoveAbilities = 0;
  }
  void TearDown(void) override {
    // The puppet goes first, while the game and the global parameters it may ask for are still
    // installed. The game is deleted after the old instance is back, so the project never points
    // at a deleted one.
    obDeleteObject(ll_pen);
    prjSetGlobalGameJorrParams(ll_pggpSaved);
    prjSetProjectInstance(ll_ppiSaved);
    delete ll_pgame;
    GameTypesFixture::TearDown();
  }
};

TEST_F(LeggedLocomotion, AFullJumpReachesTheJumpHeightAndBadGravityGivesNoJump) {
  // 2.1 m at 9.81 m/s²: sqrt(41.202).
  EXPECT_NEAR(ll_pen->GetJumpSpeed(), std::sqrt(41.202f), 1e-4f);
  // The speed follows from the height as sqrt(2 * g * h): 2 * 9.81 * 2.1 is 41.202, and its root
  // is about 6.42 m/s.
  EXPECT_NEAR(ll_pen->GetJumpSpeed(), 6.42f, 0.01f);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // The rows are a gravity pulling upwards, no height, no gravity, a product too large for a
  // FLOAT, and a NaN in either place. The answer must be exactly zero, since a NaN or an infinity
  // would spread into the velocities built on it.
  const struct {
    FLOAT fGravity, fHeight;
  } aNoJump[] = {{-9.81f, 2.1f}, {9.81f, 0.0f}, {0.0f, 2.1f}, {3e38f, 3e38f}, {fNaN, 2.1f}, {9.81f, fNaN}};
  for (const auto &c : aNoJump) {
    SCOPED_TRACE(testing::Message() << c.fGravity << " " << c.fHeight);
    ll_pggp->ggp_fDefaultGravity = c.fGravity;
    ll_plpp->lpp_lpbBody.lpbp_fJumpHeight = c.fHeight;
    EXPECT_EQ(ll_pen->GetJumpSpeed(), 0.0f);
  }
}

TEST_F(LeggedLocomotion, HeightOverridesWinAndMinusTwoMeansTheFallOfNone) {
  // Zero is a real override and means no height at all. -1 and other negative values fall back to
  // the parameters, 2.1 and 8. -2 is special for the fall alone, which becomes -1, while the jump
  // still takes its 2.1.
  const struct {
    FLOAT fOverride, fJump, fFall;
  } aCases[] = {{-1.0f, 2.1f, 8.0f}, {3.0f, 3.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, {-2.0f, 2.1f, -1.0f}, {-5.0f, 2.1f, 8.0f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fOverride);
    ll_pen->en_fJumpHeightOverride = ll_pen->en_fFallHeightOverride = c.fOverride;
    EXPECT_FLOAT_EQ(ll_pen->GetJumpHeight(), c.fJump);
    EXPECT_FLOAT_EQ(ll_pen->GetFallHeight(), c.fFall);
  }
  // Plain puppet parameters: the neutral answers.
  ll_pen->en_fJumpHeightOverride = ll_pen->en_fFallHeightOverride = -1.0f;
  // Replaces the legged record, so the getters find no legged parameters and give fixed answers.
  // The fall height is then -1, the same answer that an override of -2 gives, and not zero.
  ll_pen->en_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  EXPECT_EQ(ll_pen->GetEnvironmentParams(), nullptr);
  EXPECT_FLOAT_EQ(ll_pen->GetBaseSpeed(), 1.0f);
  EXPECT_FLOAT_EQ(ll_pen->GetJumpHeight(), 0.0f);
  EXPECT_FLOAT_EQ(ll_pen->GetFallHeight(), -1.0f);
  EXPECT_FLOAT_EQ(ll_pen->GetMaxAcceleration(), 1.0f);
  EXPECT_FLOAT_EQ(ll_pen->GetMaxDeceleration(), 1.0f);
}

TEST_F(LeggedLocomotion, TheSpeedsComeFromTheMediumAndTheTurningSpeedsFromTheGlobalDefaults) {
  CLPEnvironmentParams &pep = ll_plpp->lpp_pepLand;
  pep.pep_fSpeedMin = 4.0f;
  pep.pep_fSpeedMax = 8.0f;
  ll_pen->en_fRnd = 0.25f;
  // en_fRnd picks a point between the two speeds: 4 + 0.25 * (8 - 4) = 5.
  EXPECT_FLOAT_EQ(ll_pen->GetBaseSpeed(), 5.0f);
  ll_pen->en_ava.ava_fAccelerationMultiplier = 0.5f;
  ll_pen->en_fAccelMultiplier = 2.0f;
  ll_pen->en_fDecelMultiplier = 0.25f;
  // 200 by default, times 0.5 and 2.0, stays 200. The deceleration is 40 * 0.25 = 10, so the
  // multiplier in en_ava does not touch it.
  EXPECT_FLOAT_EQ(ll_pen->GetMaxAcceleration(), 200.0f);
  EXPECT_FLOAT_EQ(ll_pen->GetMaxDeceleration(), 10.0f);
  ll_pggp->ggp_fLeggedPuppetLookRotation = 90.0f;
  ll_pggp->ggp_fLeggedPuppetRenderableRotation = 180.0f;
  // The global rates are in degrees per second and the getters answer in radians: 90 becomes half
  // of pi.
  EXPECT_NEAR(ll_pen->GetMaxRotationSpeed(), MTH_PI / 2.0f, 1e-5f);
  EXPECT_NEAR(ll_pen->GetRenderableRotationSpeed(), MTH_PI, 1e-5f);
  ll_plpp->lpp_lpbBody.lpbp_fLookRotationOverride = 45.0f;
  // Zero counts as an override and forbids the turn; it does not fall back to the global 180.
  ll_plpp->lpp_lpbBody.lpbp_fRenderableRotationOverride = 0.0f;
  EXPECT_NEAR(ll_pen->GetMaxRotationSpeed(), MTH_PI / 4.0f, 1e-5f);
  EXPECT_FLOAT_EQ(ll_pen->GetRenderableRotationSpeed(), 0.0f);
}

TEST_F(LeggedLocomotion, DeepInAFluidTheMediumIsWaterBeforeThePoseFollows) {
  // Medium 0 is land, 1 air and 2 water. A standing puppet is in water with a ratio above 0.99 and
  // a density above zero, however thin the fluid; 0.99 itself is still land. Swimming and diving
  // poses are in water and flying is in air even with a ratio of zero.
  const struct {
    EPuppetPose pp;
    FLOAT fRatio, fDensity;
    INDEX iMedium;
  } aCases[] = {
    {PP_STAND, 0.995f, 1000.0f, 2}, {PP_STAND, 0.995f, 0.5f, 2}, {PP_STAND, 0.995f, 0.0f, 0},
    {PP_STAND, 0.99f, 1000.0f, 0},  {PP_SWIM, 0.0f, 0.0f, 2},    {PP_DIVE, 0.0f, 0.0f, 2},
    {PP_FLY, 0.0f, 0.0f, 1},        {PP_FALL, 0.5f, 1000.0f, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.pp << " " << c.fRatio << " " << c.fDensity);
    ll_pen->en_ppPuppetPose = c.pp;
    ll_pen->en_fLastFluidRatio = c.fRatio;
    ll_pen->en_fLastFluidDensity = c.fDensity;
    EXPECT_EQ(ll_pen->GetMedium(), c.iMedium);
    // Ties the medium's number to its record, so the two getters can't drift apart.
    const CLPEnvironmentParams *pepExpected =
      c.iMedium == 2 ? &ll_plpp->lpp_pepWater : (c.iMedium == 1 ? &ll_plpp->lpp_pepAir : &ll_plpp->lpp_pepLand);
    EXPECT_EQ(ll_pen->GetEnvironmentParams(), pepExpected);
  }
}

TEST_F(LeggedLocomotion, TheQuadrantOfAnAngleFollowsWhatTheAbilitiesAllow) {
  const ULONG ulBoth = MA_CANSTRAFEH | MA_CANMOVEBACKWARD;
  // Forward reaches to 60 degrees, the sides to 120, and back lies beyond; positive angles are on
  // the left. A quadrant the abilities rule out becomes forward: 90 degrees without strafing gives
  // 0, and so does 121 without moving backward.
  const struct {
    FLOAT fDegrees;
    ULONG ulAbilities;
    INDEX iQuadrant;
  } aCases[] = {
    {0.0f, ulBoth, 0},    {59.0f, ulBoth, 0},          {-59.0f, ulBoth, 0},         {61.0f, ulBoth, 1},
    {-61.0f, ulBoth, -1}, {90.0f, MA_CANMOVEBACKWARD, 0}, {119.0f, MA_CANSTRAFEH, 1}, {121.0f, MA_CANSTRAFEH, 0},
    {121.0f, ulBoth, 2},  {-179.0f, MA_CANMOVEBACKWARD, 2}, {150.0f, 0, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fDegrees << " " << c.ulAbilities);
    ll_pen->en_maMoveAbilities = c.ulAbilities;
    EXPECT_EQ(ll_pen->GetMoveQuadrant(c.fDegrees * DEG), c.iQuadrant);
  }
}

TEST_F(LeggedLocomotion, AVectorPointsUpOrDownFirstThenByItsHeading) {
  // The pitch decides first, with a limit between 69 and 75 degrees. After it the heading decides,
  // with limits at 30 and 150 degrees, unlike the 60 and 120 of the quadrants. The last row would
  // be sideways by its heading of 45 degrees, but it is too short to have a direction and counts
  // as forward.
  const struct {
    Vector3f v;
    EMovingDirection md;
  } aCases[] = {
    {lgdDirection(0.0f, 75.0f * DEG), MD_UP},
    {lgdDirection(1.0f, -75.0f * DEG), MD_DOWN},
    {Vector3f(0.0f, std::sin(69.0f * DEG), std::cos(69.0f * DEG)), MD_FORWARD},
    // The heading is that of the vector reversed.
    {-lgdDirection(151.0f * DEG, 0.0f), MD_BACKWARD},
    {-lgdDirection(-149.0f * DEG, 0.0f), MD_RIGHT},
    {-lgdDirection(31.0f * DEG, 0.0f), MD_LEFT},
    {-lgdDirection(-29.0f * DEG, 0.0f), MD_FORWARD},
    {Vector3f(0.005f, 0.0f, 0.005f), MD_FORWARD},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.v.x << " " << c.v.y << " " << c.v.z);
    EXPECT_EQ(ll_pen->GetMoveDirectionOfVector(c.v), c.md);
  }
}

TEST_F(LeggedLocomotion, AQuadrantChangeWithinTenDegreesOfTheLastAngleKeepsTheOldQuadrant) {
  // Moving along -z with the look to the left of the way; the last angle
  // was 55 degrees (forward).
  ll_pen->en_maMoveAbilities = MA_CANSTRAFEH;
  ll_pen->en_mtMoveType = MT_DESIRED_TEMPO_LOOK;
  // The border lies at 60 degrees and both looks are past it. 64 is 9 degrees from the last angle
  // of 55, so the old quadrant stays; 66 is 11 away and changes it. This keeps a look that wavers
  // about the border from flipping the body back and forth.
  const struct {
    FLOAT fLook;
    INDEX iQuadrant;
  } aCases[] = {{64.0f, 0}, {66.0f, 1}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fLook);
    // LocoFront() writes the quadrant and moves the angles, so the whole memory is set again for
    // each case.
    ll_pen->en_iOldMoveDirection = 0;
    ll_pen->en_fOldDesTempoToDesLook = 55.0f * DEG;
    ll_pen->en_vFrontEul = Vector3f(0, 0, 0);
    ll_pen->en_vDesiredLookDirEul = Vector3f(c.fLook * DEG, 0, 0);
    CLocoUnitPuppet::SLeggedStep ls;
    ls.ls_fStep = 0.05f;
    ls.ls_bMoving = TRUE;
    ls.ls_vDir = Vector3f(0, 0, -1);
    // At 100 rad/s a step of 0.05 s allows 5 rad, more than any wrapped turn, so the turning speed
    // does not limit the result.
    ls.ls_fTurning = 100.0f;
    ll_pen->LocoFront(ls);
    EXPECT_EQ(ll_pen->en_iOldMoveDirection, c.iQuadrant);
    // The front settles on a whole quadrant away from the way of moving, not on the look itself: 0
    // for the first case, 90 degrees for the second.
    EXPECT_NEAR(ls.ls_fFront, c.iQuadrant * MTH_PI / 2.0f, 1e-5f);
  }
}

TEST_F(LeggedLocomotion, AnAngleThatIsNoNumberCountsAsZero) {
  EXPECT_EQ(lgdWrap(std::numeric_limits<FLOAT>::quiet_NaN()), 0.0f);
  EXPECT_EQ(lgdWrap(std::numeric_limits<FLOAT>::infinity()), 0.0f);
  // 270 degrees wrap to -90, and -180 stays as it is.
  EXPECT_NEAR(lgdWrap(3.0f * MTH_PI / 2.0f), -MTH_PI / 2.0f, 1e-5f);
  EXPECT_NEAR(lgdWrap(-MTH_PI), -MTH_PI, 1e-5f);
  // A bad desired look leaves the front a number.
  ll_pen->en_vDesiredLookDirEul = Vector3f(std::numeric_limits<FLOAT>::quiet_NaN(), 0, 0);
  ll_pen->en_vFrontEul = Vector3f(0.5f, 0, 0);
  CLocoUnitPuppet::SLeggedStep ls;
  ls.ls_fStep = 0.05f;
  ls.ls_fTurning = 1.0f;
  // Each step starts from the front the last one left, so a NaN stored once would stay in the
  // puppet for good.
  ll_pen->LocoFront(ls);
  EXPECT_TRUE(std::isfinite(ll_pen->en_vFrontEul.x));
  EXPECT_TRUE(std::isfinite(ll_pen->en_vLookDirEul.x));
}

}  // namespace

namespace {

TEST_F(LeggedLocomotion, PitchTurnsTheOperatorsVectorOnlyForThoseThatMoveUpAndDown) {
  // The second component is the pitch, and a negative one looks down. The unit vector ahead then
  // gets a y of -sin(45 degrees), about -0.71, if the pitch is applied.
  const Vector3f vAngles(0.0f, -45.0f * DEG, 0.0f);
  const Vector3f vAhead(0, 0, -1), vBack(0, 0, 1);
  const FLOAT fDown = -std::sin(45.0f * DEG);
  const struct {
    ULONG ulAbilities;
    EPuppetPose pp;
    Vector3f v;
    FLOAT fY;
  } aCases[] = {
    {0, PP_STAND, vAhead, 0.0f},           // a walker stays level
    {MA_FLY, PP_FLY, vAhead, fDown},       // a flyer dives
    {MA_SWIM, PP_DIVE, vAhead, fDown},     // a diver dives
    {MA_SWIM, PP_SWIM, vAhead, fDown},     // at the surface only forward and steeply down
    {MA_SWIM, PP_SWIM, vBack, 0.0f},
    {MA_SWIM, PP_STAND, vAhead, 0.0f},     // swimming ability, out of the water
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.ulAbilities << " " << c.pp << " " << c.v.z);
    ll_pen->en_maMoveAbilities = c.ulAbilities;
    ll_pen->en_ppPuppetPose = c.pp;
    // Under the same pitch a vector that points back rises where one that points ahead sinks,
    // hence the change of sign.
    EXPECT_NEAR(ll_pen->RotateByAngles(vAngles, c.v).y, c.v.z < 0.0f ? c.fY : -c.fY, 1e-5f);
  }
  // Within 30 degrees down the surface swimmer stays level.
  ll_pen->en_maMoveAbilities = MA_SWIM;
  ll_pen->en_ppPuppetPose = PP_SWIM;
  EXPECT_NEAR(ll_pen->RotateByAngles(Vector3f(0, -20.0f * DEG, 0), vAhead).y, 0.0f, 1e-6f);
}

TEST_F(LeggedLocomotion, TheLookFollowsAtItsSpeedWithinTheLimitsAroundTheFront) {
  // The override is in degrees per second: 90 * 0.05 s = 4.5.
  ll_plpp->lpp_lpbBody.lpbp_fLookRotationOverride = 90.0f;  // 4.5 degrees a step
  ll_pen->en_vFrontEul = Vector3f(0, 0, 0);
  ll_pen->en_vLookDirEul = Vector3f(0, 0, 0);
  ll_pen->en_vDesiredLookDirEul = Vector3f(60.0f * DEG, -30.0f * DEG, 0.3f);
  // The heading may leave the front by 10 degrees and the pitch by 2. The heading moves by its 4.5
  // towards the wanted 60, while the pitch is stopped at -2 on its way to -30. The third angle is
  // held at zero whatever is wanted.
  ll_pen->UpdateLookDir(10.0f * DEG, 2.0f * DEG);
  EXPECT_NEAR(ll_pen->en_vLookDirEul.x, 4.5f * DEG, 1e-5f);
  EXPECT_NEAR(ll_pen->en_vLookDirEul.y, -2.0f * DEG, 1e-5f);
  EXPECT_EQ(ll_pen->en_vLookDirEul.z, 0.0f);
  // The heading goes from 4.5 to 9 and then stops at the limit of 10; the other rounds must not
  // push it further.
  for (INDEX i = 0; i < 10; i++) ll_pen->UpdateLookDir(10.0f * DEG, 2.0f * DEG);
  EXPECT_NEAR(ll_pen->en_vLookDirEul.x, 10.0f * DEG, 1e-5f);
  // Without the right to turn the look stays.
  ll_pen->en_ulPuppetExecutionAbilities &= ~(ULONG)PEAF_ENABLE_ROTATION;
  ll_pen->en_vDesiredLookDirEul = Vector3f(0, 0, 0);
  // With the right to turn, this step would bring the heading back from 10 to 5.5 degrees.
  ll_pen->UpdateLookDir(10.0f * DEG, 2.0f * DEG);
  EXPECT_NEAR(ll_pen->en_vLookDirEul.x, 10.0f * DEG, 1e-5f);
}

}  // namespace
