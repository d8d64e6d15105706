// A hovercraft in a test world: the joint's constant targets once the
// mechanism is built, a root joint or parameters of the wrong kind, the
// hull's friction on its back, the jets' speeds and the turning that a
// drive and steer command asks for, the jump and what it needs, and one
// craft floating and driving over the floor.
#include "Game/Tests/PuppetKinds/Vehicles/Hovercraft/HovercraftWorld.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include <cmath>
#include <string>

namespace {

// Runs the craft's control law by hand against a real body and joint: a typical test poses the
// body or sets the puppet's fields, gives a command, calls LerpToDesiredVelocityAndLook and reads
// what that left on the joint or the body. The physics doesn't tick between these steps, so ground
// contact is set by hand where a jump needs it. Only the last test calls Ticks and lets spring and
// jets move the craft. Forward is -z, steering right is +x and a jump is +y. Tables hold degrees,
// which HDT_DEG turns into radians.
constexpr FLOAT HDT_DEG = MTH_PI / 180.0f;

// Half a turn about z: the craft on its back.
const Quaternion HDT_ON_ITS_BACK(0, 0, 1, 0);

// Half the angle goes into z and w, which keeps the quaternion at unit length. The craft's up axis
// then has y = cos(angle): 60 degrees gives (0, 0, 0.5, 0.866) and an up y of 0.5.
Quaternion TiltedAboutZ(FLOAT fDegrees) {
  return Quaternion(0, 0, std::sin(fDegrees * HDT_DEG / 2.0f), std::cos(fDegrees * HDT_DEG / 2.0f));
}

class HovercraftDrive : public HovercraftWorldFixture {
protected:
  CHovercraftPuppetEntity *hd_pen = nullptr;

  void SetUp(void) override {
    HovercraftWorldFixture::SetUp();
    hd_pen = NewHovercraft(NewHovercraftProperties(Vector3f(0, HWF_HOVER_HEIGHT, 0)));
    // A fatal failure in SetUp keeps the test body from running, so Joint() can dereference the
    // pointer without a check of its own.
    ASSERT_NE(JointOf(hd_pen), nullptr);
  }
  CHovercraftJoint &Joint(void) { return *JointOf(hd_pen); }
  FLOAT Mass(void) const { return hd_pen->en_pmch->GetMass(); }
  // The body at rest in that attitude moving at that velocity.
  void Pose(const Quaternion &q, const Vector3f &vVelocity) {
    hd_pen->en_pbo->as_qvAbsPlacement.q = q;
    hd_pen->en_pbo->bo_vVelocity = vVelocity;
    hd_pen->en_pbo->bo_vAngVelocity = Vector3f(0, 0, 0);
  }
  // Passes the look direction the puppet already has, so only the drive changes. A failing ASSERT
  // leaves just this helper; the calling test goes on.
  void Drive(const Vector3f &vDriveSteer) {
    hd_pen->SetDriveSteerRatioAndLookDir(vDriveSteer, hd_pen->en_vDesiredLookDirEul);
    ASSERT_EQ(hd_pen->en_mtMoveType, MT_DRIVE_STEER_LOOK);
  }
  std::string InvalidParamsMessage(void) const {
    return std::string("Hovercraft puppet ") + hd_pen->en_idPuppet.GetName() + " has invalid parameters.\n";
  }
};

TEST_F(HovercraftDrive, ItsMechanismGivesTheJointItsLimitsJetsAndSpring) {
  const CHovercraftJoint &jo = Joint();
  const Matrix33f mI = hd_pen->en_pbo->GetInertiaTensor();
  ASSERT_GT(mI.m11, 0.0f);
  const FLOAT fMass = Mass();
  ASSERT_GT(fMass, 0.0f);
  EXPECT_EQ(hd_pen->en_pbo->bo_fFrictionMultiplier, 0.0f);
  // The limit is a torque, inertia times angular acceleration: 500 degrees/s² is about 8.73
  // rad/s², times m11 for heading and m22 for banking.
  EXPECT_FLOAT_EQ(jo.jo_jolHeadingLimit.jol_fFmax, 500.0f * HDT_DEG * mI.m11);
  EXPECT_FLOAT_EQ(jo.jo_jolBankingLimit.jol_fFmax, 500.0f * HDT_DEG * mI.m22);
  EXPECT_EQ(jo.jo_jolHeadingLimit.jol_fVelocity, 0.0f);
  EXPECT_FLOAT_EQ(jo.jo_jolBankingLimit.jol_fVelocity, 30.0f * HDT_DEG);
  EXPECT_EQ(jo.jo_jolBankingLimit.jol_fDesiredPosition, 0.0f);
  EXPECT_EQ(jo.jo_jolHeadingLimit.jol_fDesiredPosition, PHY_NO_DESIRED_POSITION);
  EXPECT_FLOAT_EQ(jo.jo_fMaxPropulsionJetForce, 30.0f * fMass);
  EXPECT_FLOAT_EQ(jo.jo_fMaxSideJetForce, 30.0f * fMass);
  EXPECT_EQ(jo.jo_fPropulsionJetVel, 0.0f);
  EXPECT_EQ(jo.jo_fSideJetVel, 0.0f);
  EXPECT_FALSE(jo.jo_bPropulsionVelUpdated);
  EXPECT_FALSE(jo.jo_bSideJetVelUpdated);
  EXPECT_FLOAT_EQ(jo.jo_fc, 30.0f * fMass);
  // The damping parameter is a fraction of the spring parameter, not a value of its own: 0.25 of
  // 30 gives 7.5 per kilogram.
  EXPECT_FLOAT_EQ(jo.jo_fk, 0.25f * 30.0f * fMass);
  EXPECT_EQ(jo.jo_idCategory, hd_pen->GetCollisionCategoryName());
  EXPECT_FALSE(jo.jo_idCategory.IsEmpty());
}

TEST_F(HovercraftDrive, ARootJointOfAnotherKindIsReportedAndTheCraftNeverMoves) {
  // The two ways to lack a hovercraft joint: "Ground" has no root joint, "Wheels" has one of
  // another class. Both must fail with the same message.
  for (const char *strMechanism : {"Ground", "Wheels"}) {
    CLogLines ll(LL_ERROR);
    EXPECT_FALSE(hd_pen->SetCurrentMechanism(IDENT(strMechanism), hd_pen->GetCollisionCategoryName(), 0))
      << strMechanism;
    // The message ends no line: the next one completes it.
    conError("\n");
    const std::string strExpected = std::string("ERROR: Hovercraft puppet model (), mechanism (") + strMechanism +
                                    "), root joint doesn't exist or is not of CHovercraftJoint class.\n";
    EXPECT_EQ(ll.Take(), std::vector<std::string>{strExpected});
    // Its hull slides all the same.
    EXPECT_EQ(hd_pen->en_pbo->bo_fFrictionMultiplier, 0.0f);
    Drive(Vector3f(1, 1, -1));
    const Vector3f vVelocity = hd_pen->en_pbo->bo_vVelocity;
    // Each step logs the message without ending the line, so the two copies join into the single
    // line expected below once the newline is written.
    for (INDEX i = 0; i < 2; i++) hd_pen->LerpToDesiredVelocityAndLook();
    conError("\n");
    EXPECT_EQ(ll.Take(), std::vector<std::string>{"Can't find main hovercraft jointCan't find main hovercraft joint\n"})
      << strMechanism;
    EXPECT_EQ(hd_pen->en_pbo->bo_vVelocity, vVelocity) << strMechanism;
    EXPECT_EQ(hd_pen->en_vVelocityLast, Vector3f(0, 0, 0)) << strMechanism;
  }
  EXPECT_TRUE(hd_pen->SetCurrentMechanism(IDENT("Hover"), hd_pen->GetCollisionCategoryName(), 0));
  EXPECT_NE(JointOf(hd_pen), nullptr);
}

TEST_F(HovercraftDrive, ParametersOfAnotherClassSetNothingUpAndTheControlLawReportsThem) {
  hd_pen->en_pppPuppetParams = NewParams();
  CLogLines ll(LL_ERROR);
  EXPECT_FALSE(hd_pen->SetCurrentMechanism(IDENT("Hover"), hd_pen->GetCollisionCategoryName(), 0));
  EXPECT_TRUE(ll.Take().empty());
  // Fetched after the mechanism change, which left a joint without set-up: its jet force is 0,
  // where the one from SetUp had 30 per kilogram.
  const CHovercraftJoint &jo = Joint();
  EXPECT_EQ(jo.jo_fMaxPropulsionJetForce, 0.0f);
  Drive(Vector3f(0, 0, -1));
  hd_pen->LerpToDesiredVelocityAndLook();
  EXPECT_EQ(ll.Take(), std::vector<std::string>{InvalidParamsMessage()});
  EXPECT_EQ(jo.jo_fPropulsionJetVel, 0.0f);
  EXPECT_EQ(hd_pen->GetMaxSpeed(), 0.0f);
  EXPECT_EQ(hd_pen->GetCurrentMaxSpeed(), 0.0f);
}

// Friction switches on the sign of the up axis's y: cos 89 is about +0.017 and leaves the hull
// sliding, cos 91 is about -0.017 and gives full friction. The last case shows that the multiplier
// returns to 0 once the craft is upright.
TEST_F(HovercraftDrive, OnItsBackItGrindsAndUprightItGlides) {
  const struct {
    const char *strCase;
    Quaternion q;
    FLOAT fFriction;
  } aCases[] = {
    {"upright", Quaternion::Identity(), 0.0f},
    {"on its back", HDT_ON_ITS_BACK, 1.0f},
    {"on its side, still up", TiltedAboutZ(89.0f), 0.0f},
    {"past its side", TiltedAboutZ(91.0f), 1.0f},
    {"upright again", TiltedAboutZ(-30.0f), 0.0f},
  };
  Drive(Vector3f(0, 0, 0));
  for (const auto &c : aCases) {
    Pose(c.q, Vector3f(0, 0, 0));
    hd_pen->LerpToDesiredVelocityAndLook();
    EXPECT_EQ(hd_pen->en_pbo->bo_fFrictionMultiplier, c.fFriction) << c.strCase;
  }
}

// The turn rate is 150 degrees/s times the steering, scaled by 1 - v / (2 * 20), where v is the
// body's signed forward speed. That gives 150 at rest, 75 at 20, and 0.5 * 150 * 0.25 = 18.75 at
// 30 with half steering. Backing up at 10 the factor is 1.25, hence 187.5, and heading and banking
// change sign. Banking is 90 degrees times the steering; propulsion is 20 times the forward input
// or 10 times the backward one.
TEST_F(HovercraftDrive, DriveAndSteerSetTheJetsAndTurnSlowerAtSpeed) {
  const struct {
    const char *strCase;
    Vector3f vDriveSteer;
    FLOAT fForwardSpeed;  // of the body
    FLOAT fHeadingDegrees, fBankDegrees, fPropulsion;
  } aCases[] = {
    {"right at rest", Vector3f(1, 0, 0), 0, -150, -90, 0},
    {"left at full speed", Vector3f(-1, 0, -1), 20, 75, 90, 20},
    {"half left beyond full speed", Vector3f(-0.5f, 0, -1), 30, 18.75f, 45, 20},
    // Backing up mirrors the turn and is slower.
    {"right backward", Vector3f(1, 0, 1), -10, 187.5f, 90, -10},
    {"half forward", Vector3f(0, 0, -0.5f), 0, 0, 0, 10},
    {"nothing", Vector3f(0, 0, 0), 0, 0, 0, 0},
  };
  CHovercraftJoint &jo = Joint();
  for (const auto &c : aCases) {
    Pose(Quaternion::Identity(), Vector3f(0, 0, -c.fForwardSpeed));
    Drive(c.vDriveSteer);
    hd_pen->LerpToDesiredVelocityAndLook();
    EXPECT_NEAR(jo.jo_jolHeadingLimit.jol_fVelocity, c.fHeadingDegrees * HDT_DEG, 1e-5f) << c.strCase;
    EXPECT_NEAR(jo.jo_jolBankingLimit.jol_fDesiredPosition, c.fBankDegrees * HDT_DEG, 1e-5f) << c.strCase;
    EXPECT_FLOAT_EQ(jo.jo_fPropulsionJetVel, c.fPropulsion) << c.strCase;
    // The flag follows the target: the last case asks for nothing right after one that drove, and
    // must clear it again.
    EXPECT_EQ(jo.jo_bPropulsionVelUpdated, c.fPropulsion != 0.0f) << c.strCase;
    EXPECT_FLOAT_EQ(jo.jo_fMaxPropulsionJetForce, 30.0f * Mass()) << c.strCase;
    // Without strafing the side jet only brakes.
    EXPECT_EQ(jo.jo_fSideJetVel, 0.0f) << c.strCase;
    EXPECT_FLOAT_EQ(jo.jo_fMaxSideJetForce, 20.0f * Mass()) << c.strCase;
    EXPECT_EQ(hd_pen->en_vVelocityLast, Vector3f(0, 0, -c.fForwardSpeed)) << c.strCase;
  }
}

TEST_F(HovercraftDrive, TheSpeedFactorScalesItsSpeedsAndItsFullSpeed) {
  hd_pen->en_fSpeedMultiplier = 0.5f;
  ASSERT_FLOAT_EQ(hd_pen->GetSpeedMultiplier(), 0.5f);
  EXPECT_FLOAT_EQ(hd_pen->GetCurrentMaxSpeed(), 10.0f);
  EXPECT_EQ(hd_pen->GetMaxSpeed(), 20.0f);
  CHovercraftJoint &jo = Joint();
  // At 10 m/s it goes at full speed for that factor: half the turn.
  Pose(Quaternion::Identity(), Vector3f(0, 0, -10));
  Drive(Vector3f(1, 0, -1));
  hd_pen->LerpToDesiredVelocityAndLook();
  EXPECT_FLOAT_EQ(jo.jo_fPropulsionJetVel, 10.0f);
  EXPECT_NEAR(jo.jo_jolHeadingLimit.jol_fVelocity, -75.0f * HDT_DEG, 1e-5f);
  Drive(Vector3f(0, 0, 1));
  hd_pen->LerpToDesiredVelocityAndLook();
  EXPECT_FLOAT_EQ(jo.jo_fPropulsionJetVel, -5.0f);
  // With no speed at all it neither drives nor turns.
  hd_pen->en_fSpeedMultiplier = 0.0f;
  Drive(Vector3f(1, 0, -1));
  hd_pen->LerpToDesiredVelocityAndLook();
  EXPECT_EQ(jo.jo_fPropulsionJetVel, 0.0f);
  // The body still moves at 10 while full speed is 0, so their ratio has no value and the rate
  // must come out as a plain 0.
  EXPECT_EQ(jo.jo_jolHeadingLimit.jol_fVelocity, 0.0f);
}

TEST_F(HovercraftDrive, ACraftThatStrafesSlidesSidewaysAndTurnsToItsLook) {
  hwf_phpp->pp_maMovingAbilities.ma_maMovingAbilities = (MoveAbilities)(MA_WALK | MA_CANSTRAFEH);
  CHovercraftJoint &jo = Joint();
  hd_pen->SetDriveSteerRatioAndLookDir(Vector3f(1, 0, -1), Vector3f(0.8f, 0, 0));
  hd_pen->LerpToDesiredVelocityAndLook();
  EXPECT_FLOAT_EQ(jo.jo_fSideJetVel, 10.0f);
  EXPECT_TRUE(jo.jo_bSideJetVelUpdated);
  EXPECT_FLOAT_EQ(jo.jo_fMaxSideJetForce, 30.0f * Mass());
  EXPECT_FLOAT_EQ(jo.jo_fPropulsionJetVel, 20.0f);
  // With strafing the steering input feeds the side jet, so the heading follows the look direction
  // instead, at the full rate and towards a position in radians.
  EXPECT_FLOAT_EQ(jo.jo_jolHeadingLimit.jol_fVelocity, 150.0f * HDT_DEG);
  EXPECT_NEAR(jo.jo_jolHeadingLimit.jol_fDesiredPosition, 0.8f, 1e-6f);
  // It banks against the slide.
  EXPECT_NEAR(jo.jo_jolBankingLimit.jol_fDesiredPosition, -90.0f * HDT_DEG, 1e-5f);
  hd_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, 0), Vector3f(0.8f, 0, 0));
  hd_pen->LerpToDesiredVelocityAndLook();
  EXPECT_EQ(jo.jo_fSideJetVel, 0.0f);
  EXPECT_FLOAT_EQ(jo.jo_fMaxSideJetForce, 20.0f * Mass());
}

TEST_F(HovercraftDrive, ADesiredTempoTurnsItToItsLookAtFullAcceleration) {
  CHovercraftJoint &jo = Joint();
  hd_pen->en_fAccelMultiplier = 2.0f;
  hd_pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, 0), Vector3f(-0.6f, 0, 0));
  ASSERT_EQ(hd_pen->en_mtMoveType, MT_DESIRED_TEMPO_LOOK);
  hd_pen->LerpToDesiredVelocityAndLook();
  // The rate stays positive though the target is negative: with a desired position it is the speed
  // of approach, and the position gives the direction.
  EXPECT_FLOAT_EQ(jo.jo_jolHeadingLimit.jol_fVelocity, 150.0f * HDT_DEG);
  EXPECT_NEAR(jo.jo_jolHeadingLimit.jol_fDesiredPosition, -0.6f, 1e-6f);
  EXPECT_FLOAT_EQ(jo.jo_fMaxPropulsionJetForce, 60.0f * Mass());
}

TEST_F(HovercraftDrive, BrakingOnAGoalPointLimitsThePropulsionToTheDeceleration) {
  CHovercraftJoint &jo = Joint();
  // Either flag below selects the deceleration, 20 * 0.5 = 10 per kilogram. With neither set the
  // limit is the acceleration of 30, which this factor doesn't touch.
  hd_pen->en_fDecelMultiplier = 0.5f;
  const struct {
    const char *strCase;
    BOOL bSlowing, bBraking;
    FLOAT fPerKilogram;
  } aCases[] = {
    {"driving", FALSE, FALSE, 30.0f},
    {"slowing down", TRUE, FALSE, 10.0f},
    {"braking", FALSE, TRUE, 10.0f},
  };
  for (const auto &c : aCases) {
    hd_pen->en_mtMoveType = MT_GOAL_POINT;
    hd_pen->en_bSlowingDownToReachGP = c.bSlowing;
    hd_pen->en_bBrakingToStopOnGP = c.bBraking;
    hd_pen->LerpToDesiredVelocityAndLook();
    EXPECT_FLOAT_EQ(jo.jo_fMaxPropulsionJetForce, c.fPerKilogram * Mass()) << c.strCase;
  }
}

TEST_F(HovercraftDrive, AnUnknownMoveTypeLeavesTheJetsAlone) {
  CHovercraftJoint &jo = Joint();
  Drive(Vector3f(0, 0, -1));
  hd_pen->LerpToDesiredVelocityAndLook();
  ASSERT_FLOAT_EQ(jo.jo_fPropulsionJetVel, 20.0f);
  hd_pen->en_mtMoveType = (EMoveType)7;
  Pose(HDT_ON_ITS_BACK, Vector3f(0, 0, -5));
  hd_pen->LerpToDesiredVelocityAndLook();
  EXPECT_FLOAT_EQ(jo.jo_fPropulsionJetVel, 20.0f);
  // The first step recorded a body at rest. The velocity of -5 given since then isn't recorded,
  // because an unknown move type ends the step before that point.
  EXPECT_EQ(hd_pen->en_vVelocityLast, Vector3f(0, 0, 0));
  // The hull still knows it lies on its back.
  EXPECT_EQ(hd_pen->en_pbo->bo_fFrictionMultiplier, 1.0f);
}

// The speed added is 5 + (20 - 5) * v / 20, so 12.5 at 10 and 20 at 20. It isn't capped: 30 gives
// 27.5. Input must exceed 0.5 but doesn't scale the jump, so 0.6 still gives the full 20. The
// cases at 0.4 and 0.6 s lie on either side of the 0.5 s jumping period, those at 60 and 75
// degrees on either side of the 70 degree slope limit.
TEST_F(HovercraftDrive, AJumpNeedsInputGroundTimeAndAnUprightHull) {
  const FLOAT fHalf = 0.5f;
  const struct {
    const char *strCase;
    EMoveType mt;
    FLOAT fInput;
    BOOL bGround;
    FLOAT fSecondsSinceLast;
    FLOAT fTiltDegrees;
    FLOAT fForwardSpeed;
    FLOAT fJumpSpeed;  // 0: no jump
  } aCases[] = {
    {"at rest", MT_DRIVE_STEER_LOOK, 1, TRUE, 100, 0, 0, 5},
    {"at half speed", MT_DRIVE_STEER_LOOK, 1, TRUE, 100, 0, 10, 12.5f},
    {"at full speed", MT_DRIVE_STEER_LOOK, 0.6f, TRUE, 100, 0, 20, 20},
    {"beyond full speed", MT_DRIVE_STEER_LOOK, 1, TRUE, 100, 0, 30, 27.5f},
    {"under a desired tempo", MT_DESIRED_TEMPO_LOOK, 1, TRUE, 100, 0, 0, 5},
    {"input at half", MT_DRIVE_STEER_LOOK, fHalf, TRUE, 100, 0, 0, 0},
    {"in the air", MT_DRIVE_STEER_LOOK, 1, FALSE, 100, 0, 0, 0},
    {"too soon", MT_DRIVE_STEER_LOOK, 1, TRUE, 0.4f, 0, 0, 0},
    {"just in time", MT_DRIVE_STEER_LOOK, 1, TRUE, 0.6f, 0, 0, 5},
    {"tilted", MT_DRIVE_STEER_LOOK, 1, TRUE, 100, 60, 0, 5},
    {"tilted too far", MT_DRIVE_STEER_LOOK, 1, TRUE, 100, 75, 0, 0},
    {"towards a goal point", MT_GOAL_POINT, 1, TRUE, 100, 0, 0, 0},
  };
  CHovercraftJoint &jo = Joint();
  for (const auto &c : aCases) {
    const Time tmNow = prjGetCurrentTime();
    const Time tmLast = tmNow - Time{(SQUAD)(c.fSecondsSinceLast * (DOUBLE)TIM_ONESECOND)};
    // Set anew for each case, because a jump stores the current time here and would make the next
    // case come too soon.
    hd_pen->en_tmLastJump = tmLast;
    const Quaternion q = TiltedAboutZ(c.fTiltDegrees);
    const Vector3f vVelocity(0, 0, -c.fForwardSpeed);
    Pose(q, vVelocity);
    hd_pen->en_vDesiredTempoAbs = Vector3f(0, c.fInput, 0);
    hd_pen->en_mtMoveType = c.mt;
    jo.jo_bTouchingGround = c.bGround;
    hd_pen->LerpToDesiredVelocityAndLook();
    const Vector3f vUp = q.Rotate(Vector3f(0, 1, 0));
    // The push goes along the craft's own up axis and adds to its velocity: tilted by 60 degrees,
    // 5 becomes about (-4.33, 2.5, 0).
    const Vector3f vExpected = vVelocity + vUp * c.fJumpSpeed;
    EXPECT_LT(Length(hd_pen->en_pbo->bo_vVelocity - vExpected), 1e-4f)
      << c.strCase << ": " << hd_pen->en_pbo->bo_vVelocity.y;
    EXPECT_EQ(hd_pen->en_tmLastJump, c.fJumpSpeed > 0.0f ? tmNow : tmLast) << c.strCase;
  }
}

// The jump speed depends on forward speed over full speed, which has no usable value here. With a
// factor of 1e-39 full speed is 2e-38, and 8 / 2e-38 = 4e38 is more than a FLOAT holds (about
// 3.4e38). These cases must fall back to the least jump speed, 5.
TEST_F(HovercraftDrive, WithoutAFullSpeedItJumpsAtItsLeastJumpSpeed) {
  const struct {
    const char *strCase;
    FLOAT fMaxVelForward, fSpeedMultiplier;
  } aCases[] = {
    {"no forward speed", 0.0f, 1.0f},
    {"no speed factor", 20.0f, 0.0f},
    {"next to no speed factor", 20.0f, 1e-39f},
  };
  for (const auto &c : aCases) {
    hwf_phpp->hpp_fMaxVelForward = c.fMaxVelForward;
    hd_pen->en_fSpeedMultiplier = c.fSpeedMultiplier;
    hd_pen->en_tmLastJump = Time{-100 * TIM_ONESECOND};
    Pose(Quaternion::Identity(), Vector3f(0, 0, -8));
    Drive(Vector3f(1, 1, 0));
    Joint().jo_bTouchingGround = TRUE;
    hd_pen->LerpToDesiredVelocityAndLook();
    EXPECT_EQ(hd_pen->en_pbo->bo_vVelocity, Vector3f(0, 5, -8)) << c.strCase;
    EXPECT_EQ(Joint().jo_jolHeadingLimit.jol_fVelocity, 0.0f) << c.strCase;
    EXPECT_TRUE(std::isfinite(Joint().jo_fPropulsionJetVel)) << c.strCase;
  }
}

TEST_F(HovercraftDrive, ItFloatsOverTheFloorAndDrivesForward) {
  // Gives the spring time to settle and the joint time to find the floor before its contact flag
  // is read.
  Ticks(20);
  const CBody *pbo = hd_pen->en_pbo;
  EXPECT_TRUE(Joint().jo_bTouchingGround);
  EXPECT_NEAR(pbo->GetAbsolutePlacement().v.y, HWF_HOVER_HEIGHT, 0.1f);
  const Vector3f vStart = pbo->GetAbsolutePlacement().v;
  Drive(Vector3f(0, 0, -1));
  Ticks(20);
  const QuatVect qv = pbo->GetAbsolutePlacement();
  EXPECT_LT(qv.v.z, vStart.z - 5.0f);
  EXPECT_NEAR(qv.v.x, vStart.x, 0.5f);
  EXPECT_NEAR(qv.v.y, HWF_HOVER_HEIGHT, 0.2f);
  EXPECT_LT(pbo->GetLinearVelocity().z, -10.0f);
  // An up y of 0.95 allows a tilt of about 18 degrees.
  EXPECT_GT(hovUpAxisOf(qv.q).y, 0.95f);
}

}  // namespace
