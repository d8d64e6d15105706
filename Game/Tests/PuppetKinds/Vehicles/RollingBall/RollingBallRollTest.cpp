// A rolling ball in a test world: what building its mechanism finds and
// reports, the axis, spin and torque limit that the desired motion asks
// for, the jump, and the answers of its queries.
#include "Game/Tests/PuppetKinds/Vehicles/RollingBall/RollingBallWorld.h"
#include "Game/Project/ProjectEntityClasses.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr FLOAT RBR_DEG = MTH_PI / 180.0f;

class RollingBallRoll : public RollingBallWorldFixture {
protected:
  CRollingBallPuppetEntity *rr_pen = nullptr;

  void SetUp(void) override {
    RollingBallWorldFixture::SetUp();
    rr_pen = NewBall(NewBallProperties(Vector3f(0, 1, 0)));
    ASSERT_NE(JointOf(rr_pen), nullptr);
    // The speeds expected below, such as 30 at full drive, are the parameter's maximum times this
    // multiplier, so it has to start at 1.
    ASSERT_FLOAT_EQ(rr_pen->GetSpeedMultiplier(), 1.0f);
  }
  // Swaps the mechanism of the living puppet and returns whether the puppet accepted it. The old
  // joint and seat may be gone afterwards, so tests fetch them again through JointOf and
  // en_hboSeat.
  BOOL Remake(const char *strMechanism) {
    return rr_pen->SetCurrentMechanism(IDENT(strMechanism), rr_pen->GetCollisionCategoryName(), 0);
  }
  // One control step, as the puppet's step runs it.
  void Lerp(void) { rr_pen->LerpToDesiredVelocityAndLook(); }
  // The expected torque, worked out apart from the puppet: the inertia tensor times the angular
  // acceleration a / R, plus mass times a times the arm R. With a = 20 and R = 1.5 the angular
  // part is 13.33 and the arm part is 30 times the mass.
  FLOAT Torque(const Vector3f &vDirection, FLOAT fAcceleration) const {
    const Vector3f vA = vDirection * fAcceleration;
    const FLOAT fR = rr_pen->en_fRadius;
    return Length(rr_pen->en_pbo->GetInertiaTensor() * vA * (1.0f / fR) + vA * (rr_pen->en_pmch->GetMass() * fR));
  }
  std::string SeatMessage(void) const {
    return std::string("Rolling ball puppet (character \"") + rr_pen->en_idPuppet.GetName() +
           "\") should have part with hybrid body and ball joint added to mechanism for rider to sit on.\n";
  }
};

TEST_F(RollingBallRoll, ItsMechanismFindsTheSeatAndTheRadiusAndRestsTheJoint) {
  const CAngularMotionJoint &jo = *JointOf(rr_pen);
  EXPECT_EQ(jo.jo_vRotAxis, Vector3f(1, 0, 0));
  EXPECT_EQ(jo.jo_fAngVelocity, 0.0f);
  EXPECT_EQ(jo.jo_fTorque, 0.0f);
  EXPECT_EQ(rr_pen->en_fRadius, 1.0f);
  CBody *pboSeat = rr_pen->en_hboSeat.Get();
  ASSERT_NE(pboSeat, nullptr);
  EXPECT_NE(dynamic_cast<CHybridBody *>(pboSeat), nullptr);
  // Being a hybrid body is not enough; the seat must be the very body of the part named "Seat" in
  // the current mechanism.
  EXPECT_EQ(pboSeat, rr_pen->en_pmch->mch_aptMechanismParts[rr_pen->en_pmch->GetPartIndex(IDENT("Seat"))].mp_pboBody);
  const struct {
    const char *strMechanism;
    FLOAT fRadius;
  } aCases[] = {{"Big", 1.5f}, {"Box", 1.0f}, {"Default", 1.0f}};
  // The radius is half the size given to the primitive: 3 gives 1.5 for "Big", and the box of 2
  // gives 1. Ending with "Default" shows that the radius is found anew on each change and not kept
  // from "Big".
  for (const auto &c : aCases) {
    CLogLines ll(LL_WARNING);
    ASSERT_TRUE(Remake(c.strMechanism)) << c.strMechanism;
    EXPECT_TRUE(ll.Take().empty()) << c.strMechanism;
    EXPECT_EQ(rr_pen->en_fRadius, c.fRadius) << c.strMechanism;
    EXPECT_EQ(rr_pen->GetBallRadius(), c.fRadius) << c.strMechanism;
    EXPECT_NE(rr_pen->en_hboSeat.Get(), nullptr) << c.strMechanism;
  }
}

TEST_F(RollingBallRoll, ABallWithoutASeatIsReportedAndStillRolls) {
  CLogLines ll(LL_WARNING);
  // A missing seat is only a warning: the mechanism is still accepted, exactly one line is logged
  // and the seat handle is empty, while driving works as before.
  EXPECT_TRUE(Remake("NoSeat"));
  EXPECT_EQ(ll.Take(), std::vector<std::string>{SeatMessage()});
  EXPECT_EQ(rr_pen->en_hboSeat.Get(), nullptr);
  rr_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, -1), Vector3f(0, 0, 0));
  Lerp();
  EXPECT_FLOAT_EQ(JointOf(rr_pen)->jo_fAngVelocity, 30.0f);
}

TEST_F(RollingBallRoll, ARootJointOfAnotherKindOrWrongParametersAreReportedAndNothingMoves) {
  {
    CLogLines ll(LL_ERROR);
    // Without the angular motion joint the mechanism is refused. A control step afterwards must
    // cope with the missing joint, log no further error and leave the desired velocity at zero.
    EXPECT_FALSE(Remake("Stuck"));
    EXPECT_EQ(ll.Take(), std::vector<std::string>{"ERROR: Rolling ball puppet model (), mechanism (Stuck), root joint "
                                                  "doesn't exist or is not of CAngularMotionJoint class.\n"});
    rr_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, -1), Vector3f(0, 0, 0));
    Lerp();
    EXPECT_TRUE(ll.Take().empty());
    EXPECT_EQ(rr_pen->en_fDesiredVelocity, 0.0f);
  }
  // The joint has to exist again, since the checks after the next refusal read it through JointOf.
  // From here on only the parameters are wrong.
  ASSERT_TRUE(Remake("Default"));
  rr_pen->en_pppPuppetParams = NewParams();
  CLogLines ll(LL_ERROR);
  EXPECT_FALSE(Remake("Default"));
  EXPECT_EQ(ll.Take(), std::vector<std::string>{std::string("Rolling ball puppet ") + rr_pen->en_idPuppet.GetName() +
                                                " has invalid parameters.\n"});
  rr_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, -1), Vector3f(0, 0, 0));
  Lerp();
  EXPECT_EQ(JointOf(rr_pen)->jo_fAngVelocity, 0.0f);
  EXPECT_EQ(JointOf(rr_pen)->jo_fTorque, 0.0f);
  // With parameters of another class the maximum speed falls back to 1 rather than 0, while the
  // torque is zero.
  EXPECT_EQ(rr_pen->GetMaxSpeed(), 1.0f);
  EXPECT_EQ(rr_pen->GetTorqueForAcceleration(10.0f), 0.0f);
}

TEST_F(RollingBallRoll, DriveAndSteerRollTheBallAboutTheAxisAcrossItsWay) {
  // The expected axis is up crossed with the way to go: (0, 1, 0) x (0, 0, -1) = (-1, 0, 0) for
  // forward. Looking 90 degrees left turns forward into (-1, 0, 0), and the same product gives (0,
  // 0, 1).
  const struct {
    const char *strCase;
    Vector3f vDriveSteer;
    FLOAT fLookHeadingDegrees;
    Vector3f vAxis;
  } aCases[] = {
    {"forward", Vector3f(0, 0, -1), 0, Vector3f(-1, 0, 0)},
    {"backward", Vector3f(0, 0, 1), 0, Vector3f(1, 0, 0)},
    {"right", Vector3f(1, 0, 0), 0, Vector3f(0, 0, -1)},
    {"forward looking left", Vector3f(0, 0, -0.5f), 90, Vector3f(0, 0, 1)},
    // Steering is a direction: half throttle still rolls at full speed.
    {"half right forward", Vector3f(0.5f, 0, -0.5f), 0, Vector3f(-1, 0, -1) * (1.0f / std::sqrt(2.0f))},
  };
  const CAngularMotionJoint &jo = *JointOf(rr_pen);
  for (const auto &c : aCases) {
    rr_pen->SetDriveSteerRatioAndLookDir(c.vDriveSteer, Vector3f(c.fLookHeadingDegrees * RBR_DEG, 0, 0));
    Lerp();
    EXPECT_LT(Length(jo.jo_vRotAxis - c.vAxis), 1e-5f) << c.strCase;
    EXPECT_FLOAT_EQ(rr_pen->en_fDesiredVelocity, 30.0f) << c.strCase;
    EXPECT_FLOAT_EQ(rr_pen->GetMovingSpeedFactor(), 30.0f) << c.strCase;
    EXPECT_FLOAT_EQ(jo.jo_fAngVelocity, 30.0f) << c.strCase;
  }
  // No input: no spin about the resting axis.
  rr_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
  Lerp();
  // With no way to cross with up, the axis returns to the one the joint got when the mechanism was
  // built, so it never becomes a zero vector here.
  EXPECT_EQ(jo.jo_vRotAxis, Vector3f(1, 0, 0));
  EXPECT_EQ(jo.jo_fAngVelocity, 0.0f);
  EXPECT_EQ(rr_pen->en_fDesiredVelocity, 0.0f);
}

TEST_F(RollingBallRoll, TheSpinIsTheSpeedOverTheRadiusAndNoRadiusGivesNone) {
  ASSERT_TRUE(Remake("Big"));
  rr_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, -1), Vector3f(0, 0, 0));
  Lerp();
  // The top speed of 30 over the radius of 1.5 gives 20.
  EXPECT_FLOAT_EQ(JointOf(rr_pen)->jo_fAngVelocity, 20.0f);
  // Dividing by this radius would give no usable spin, so both joint targets must become zero. The
  // desired velocity does not depend on the radius and stays at 30.
  rr_pen->en_fRadius = 0.0f;
  Lerp();
  EXPECT_EQ(JointOf(rr_pen)->jo_fAngVelocity, 0.0f);
  EXPECT_EQ(JointOf(rr_pen)->jo_fTorque, 0.0f);
  EXPECT_FLOAT_EQ(rr_pen->en_fDesiredVelocity, 30.0f);
}

TEST_F(RollingBallRoll, UnderAGoalPointTheTempoIsTheWayAndBrakingUsesTheDeceleration) {
  // The two multipliers differ so that the cases can tell them apart: the default acceleration of
  // 10 gives 10 * 2 = 20 when driving and 10 * 0.5 = 5 when braking.
  rr_pen->en_fAccelMultiplier = 2.0f;
  rr_pen->en_fDecelMultiplier = 0.5f;
  // At rest the torque is worked out along the ball's front, which is why both cases below expect
  // (0, 0, -1) even though the second tempo points along x.
  rr_pen->en_pbo->bo_vVelocity = Vector3f(0, 0, 0);
  const struct {
    const char *strCase;
    Vector3f vTempo;
    BOOL bBraking;
    FLOAT fAcceleration;
  } aCases[] = {
    {"half speed ahead", Vector3f(0, 0, -0.5f), FALSE, 20.0f},
    {"slowing down", Vector3f(0.6f, 0, 0), TRUE, 5.0f},
  };
  const CAngularMotionJoint &jo = *JointOf(rr_pen);
  for (const auto &c : aCases) {
    rr_pen->en_mtMoveType = MT_GOAL_POINT;
    rr_pen->en_vDesiredTempoAbs = c.vTempo;
    rr_pen->en_bBrakingToStopOnGP = c.bBraking;
    Lerp();
    // Unlike drive and steer ratios, the length of the tempo counts here: 0.5 asks for 15 and 0.6
    // for 18.
    EXPECT_FLOAT_EQ(rr_pen->en_fDesiredVelocity, Length(c.vTempo) * 30.0f) << c.strCase;
    EXPECT_FLOAT_EQ(jo.jo_fTorque, Torque(Vector3f(0, 0, -1), c.fAcceleration)) << c.strCase;
  }
  // Straight up there is nothing to roll about; the axis stays a number.
  rr_pen->en_vDesiredTempoAbs = Vector3f(0, 1, 0);
  Lerp();
  // Up crossed with up is the zero vector, which cannot be normalized, so the resting axis is used
  // instead and the spin is zero.
  EXPECT_EQ(jo.jo_vRotAxis, Vector3f(1, 0, 0));
  EXPECT_EQ(jo.jo_fAngVelocity, 0.0f);
  // Under a desired tempo the ball wants nothing.
  rr_pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, -1), Vector3f(0, 0, 0));
  Lerp();
  EXPECT_EQ(rr_pen->en_fDesiredVelocity, 0.0f);
  EXPECT_EQ(jo.jo_fAngVelocity, 0.0f);
}

TEST_F(RollingBallRoll, TheTorqueFollowsTheVelocityAndAtRestTheFront) {
  rr_pen->en_pbo->bo_vVelocity = Vector3f(0, 0, 0);
  // The heading is set directly on the body, with the velocity zero, so the front is the only
  // direction left for the torque to use.
  rr_pen->en_pbo->as_qvAbsPlacement.q = mthAnglesToQuaternion(Vector3f(0.7f, 0, 0));
  const FLOAT fAtRest = rr_pen->GetTorqueForAcceleration(10.0f);
  EXPECT_GT(fAtRest, 0.0f);
  EXPECT_NEAR(fAtRest, Torque(mthAnglesToDirection(Vector3f(0.7f, 0, 0)), 10.0f), 1e-3f * fAtRest);
  rr_pen->en_pbo->bo_vVelocity = Vector3f(3, 0, 4);
  // The velocity (3, 0, 4) has length 5, so the direction expected is (0.6, 0, 0.8), whatever the
  // speed.
  EXPECT_NEAR(rr_pen->GetTorqueForAcceleration(10.0f), Torque(Vector3f(0.6f, 0, 0.8f), 10.0f), 1e-3f * fAtRest);
}

TEST_F(RollingBallRoll, AJumpNeedsInputContactAGapAndAFlatEnoughFloor) {
  const Time tmNow = prjGetCurrentTime();
  const Time tmLongAgo = tmNow - simSecondsToTime(10.0);
  // The jump speed goes from the minimum of 10 to the maximum of 25 with the share of the top
  // speed reached: at 15 of 30 it is 10 + 15 * 0.5 = 17.5. A speed multiplier of 0 leaves no top
  // speed to divide by and gives the minimum. The input must exceed 0.5, and the slopes of 59 and
  // 61 degrees lie on either side of the limit of 60.
  const struct {
    const char *strCase;
    FLOAT fJumpInput;
    BOOL bTouched;
    FLOAT fSlopeDegrees;
    FLOAT fSecondsSinceJump;
    FLOAT fSpeed;
    FLOAT fSpeedMultiplier;
    FLOAT fJumpSpeed;  // 0: no jump
  } aCases[] = {
    {"at rest", 0.6f, TRUE, 0, 10, 0, 1, 10},
    {"at half speed", 1, TRUE, 0, 10, 15, 1, 17.5f},
    {"on a slope", 1, TRUE, 59, 10, 0, 1, 10},
    {"on too steep a slope", 1, TRUE, 61, 10, 0, 1, 0},
    {"without input", 0.5f, TRUE, 0, 10, 0, 1, 0},
    {"in the air", 1, FALSE, 0, 10, 0, 1, 0},
    {"just after a jump", 1, TRUE, 0, 0.5f, 0, 1, 0},
    {"with no speed to reach", 1, TRUE, 0, 10, 15, 0, 10},
  };
  for (const auto &c : aCases) {
    rr_pen->en_fSpeedMultiplier = c.fSpeedMultiplier;
    rr_pen->en_tmLastJump = c.fSecondsSinceJump >= 10 ? tmLongAgo : tmNow - simSecondsToTime(c.fSecondsSinceJump);
    const Time tmBefore = rr_pen->en_tmLastJump;
    // Lerp() runs a control step without a simulation tick, so contact and floor normal are set by
    // hand for each case.
    rr_pen->en_bTouchedAnything = c.bTouched;
    // The normal points down into the floor: a level floor gives (0, -1, 0), and a slope tilts it
    // towards x.
    rr_pen->en_vFloorNormal = Vector3f(std::sin(c.fSlopeDegrees * RBR_DEG), -std::cos(c.fSlopeDegrees * RBR_DEG), 0);
    // This also clears the upward speed left by the previous case, so the y checked below comes
    // from this jump alone.
    rr_pen->en_pbo->bo_vVelocity = Vector3f(0, 0, -c.fSpeed);
    rr_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, c.fJumpInput, 0), Vector3f(0, 0, 0));
    Lerp();
    EXPECT_NEAR(rr_pen->en_pbo->GetLinearVelocity().y, c.fJumpSpeed, 1e-4f) << c.strCase;
    EXPECT_EQ(rr_pen->en_pbo->GetLinearVelocity().z, -c.fSpeed) << c.strCase;
    // A jump records the current time, which starts the next gap; a refused one must leave the old
    // time, or holding the input would keep putting off the jump.
    EXPECT_EQ(rr_pen->en_tmLastJump.value, c.fJumpSpeed > 0 ? tmNow.value : tmBefore.value) << c.strCase;
  }
}

TEST_F(RollingBallRoll, HostileParametersKeepEveryTargetANumber) {
  // 3e38 is just below the largest FLOAT, so even doubling it overflows to infinity. Zero and the
  // negative value try divisors and limits that are normally positive.
  for (const FLOAT f : {0.0f, -1e30f, 1e30f, 3e38f}) {
    CRollingBallPuppetParams &rbpp = *rbw_prbpp;
    for (FLOAT *pf : {&rbpp.rbpp_fMaxLinearVelocity, &rbpp.rbpp_fLinearAccel, &rbpp.rbpp_fMinJumpVelocity,
                      &rbpp.rbpp_fMaxValidSlopeForJump, &rbpp.rbpp_fSeatRotationVelocity,
                      &rbpp.rbpp_fNonBrakingPeriodAfterImpulse}) {
      *pf = f;
    }
    // Puts the last jump far in the past, so the jump that the y input asks for is not held back
    // by one from the previous round.
    rr_pen->en_tmLastJump = Time{-100 * TIM_ONESECOND};
    rr_pen->SetDriveSteerRatioAndLookDir(Vector3f(1, 1, -1), Vector3f(0.5f, 0, 0));
    Ticks(2);
    const CAngularMotionJoint &jo = *JointOf(rr_pen);
    for (const FLOAT fTarget : {jo.jo_fAngVelocity, jo.jo_fTorque, jo.jo_vRotAxis.x, jo.jo_vRotAxis.y, jo.jo_vRotAxis.z,
                                rr_pen->en_fDesiredSeatHeadingEul, rr_pen->GetMovingSoundRatio()}) {
      EXPECT_TRUE(std::isfinite(fTarget)) << f;
    }
  }
}

TEST_F(RollingBallRoll, ItRollsForwardOnTheFloor) {
  const Vector3f vStart = rr_pen->GetPlacement().v;
  rr_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, -1), Vector3f(0, 0, 0));
  Ticks(20);
  const Vector3f vVelocity = rr_pen->en_pbo->GetLinearVelocity();
  // Forward is negative z, so a lower value means faster. The bounds are loose because the motion
  // comes from the physics simulation and not from a set velocity.
  EXPECT_LT(vVelocity.z, -3.0f);
  EXPECT_NEAR(vVelocity.x, 0.0f, 0.5f);
  EXPECT_LT(rr_pen->GetPlacement().v.z, vStart.z - 2.0f);
  // The seat rides along at the centre.
  EXPECT_LT(Length(rr_pen->en_hboSeat.Get()->GetAbsolutePlacement().v - rr_pen->GetPlacement().v), 0.1f);
}

TEST_F(RollingBallRoll, AnswersItsQueriesFromItsParameters) {
  rr_pen->en_fAccelMultiplier = 2.0f;
  rr_pen->en_fDecelMultiplier = 0.25f;
  rr_pen->en_fSpeedMultiplier = 0.5f;
  rbw_prbpp->rbpp_fMaxLinearVelocity = 40.0f;
  EXPECT_EQ(rr_pen->GetOwnParamsClassName(), IDENT("CRollingBallPuppetParams"));
  // The maximum speed is the bare parameter, while the current maximum includes the multiplier: 40
  // * 0.5 = 20. Acceleration and deceleration share the default of 10, giving 10 * 2 = 20 and 10 *
  // 0.25 = 2.5.
  EXPECT_EQ(rr_pen->GetMaxSpeed(), 40.0f);
  EXPECT_FLOAT_EQ(rr_pen->GetCurrentMaxSpeed(), 20.0f);
  EXPECT_EQ(rr_pen->GetMaxAcceleration(), 20.0f);
  EXPECT_EQ(rr_pen->GetMaxDeceleration(), 2.5f);
  EXPECT_TRUE(rr_pen->IsUprightForRiding());
  EXPECT_FALSE(rr_pen->IsCharacter());
  // A wish to move goes to the drive and steer ratios.
  rr_pen->ApplyOperatorMove(Vector3f(0.3f, 0, 0), Vector3f(1, 0, -1), Vector3f(0, 0, 0));
  EXPECT_EQ(rr_pen->en_mtMoveType, MT_DRIVE_STEER_LOOK);
  // This field has two meanings: under MT_DRIVE_STEER_LOOK it holds the drive and steer ratios,
  // under MT_GOAL_POINT the tempo to follow. Code reading it has to look at en_mtMoveType first.
  EXPECT_EQ(rr_pen->en_vDesiredTempoAbs, Vector3f(1, 0, -1));
  // The placement is the ball's body's, turned as it rolls.
  rr_pen->en_pbo->SetAbsolutePlacement(QuatVect(mthAnglesToQuaternion(Vector3f(0.2f, 1.0f, 0.4f)), Vector3f(3, 1, 2)));
  const QuatVect qv = rr_pen->GetPlacement();
  EXPECT_EQ(qv.v, Vector3f(3, 1, 2));
  EXPECT_EQ(qv.q, rr_pen->en_pbo->GetAbsolutePlacement().q);
  rr_pen->en_fClientHeadingError = 0.5f;
  rr_pen->MeltClientPositionError();
  EXPECT_EQ(rr_pen->en_fClientHeadingError, 0.0f);
}

TEST_F(RollingBallRoll, ResettingForgetsJumpsKnocksAndWishes) {
  rr_pen->en_tmLastJump = prjGetCurrentTime();
  rr_pen->en_tmLastForceImpulse = prjGetCurrentTime();
  rr_pen->en_fDesiredSeatHeadingEul = 1.0f;
  rr_pen->en_fDesiredVelocity = 5.0f;
  rr_pen->ResetState();
  // A hundred seconds before time zero lies beyond the default free-rolling second and the gap
  // between jumps, so a reset ball can jump and drive at once, even at the start of a simulation.
  EXPECT_EQ(rr_pen->en_tmLastJump.value, (-100 * TIM_ONESECOND));
  EXPECT_EQ(rr_pen->en_tmLastForceImpulse.value, (-100 * TIM_ONESECOND));
  EXPECT_EQ(rr_pen->en_fDesiredSeatHeadingEul, 0.0f);
  EXPECT_EQ(rr_pen->en_fDesiredVelocity, 0.0f);
}

TEST_F(RollingBallRoll, ReadValuesThatAreNoNumbersTakeThoseOfANewBall) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  rr_pen->en_fRadius = fNaN;
  rr_pen->en_fDesiredSeatHeadingEul = std::numeric_limits<FLOAT>::infinity();
  // A finite value that differs from a new ball's 0 shows that the repair works field by field;
  // the two warnings below belong to the two broken fields.
  rr_pen->en_fDesiredVelocity = 2.0f;
  CLogLines ll(LL_WARNING);
  rr_pen->mdPostRead();
  EXPECT_EQ(rr_pen->en_fRadius, 1.0f);
  EXPECT_EQ(rr_pen->en_fDesiredSeatHeadingEul, 0.0f);
  EXPECT_EQ(rr_pen->en_fDesiredVelocity, 2.0f);
  EXPECT_EQ(ll.Take().size(), 2u);
}

TEST_F(RollingBallRoll, OnlyTheCharacterVariantIsACharacter) {
  // Placed five units to the side, clear of the fixture's ball, which has a radius of 1 and stands
  // at x = 0.
  CRollingBallCharacterEntity *pen = NewBall<CRollingBallCharacterEntity>(
    NewBallProperties<CRollingBallCharacterProperties>(Vector3f(5, 1, 0)));
  EXPECT_TRUE(pen->IsCharacter());
  ASSERT_NE(JointOf(pen), nullptr);
  const struct {
    CDataType *pdt;
    const char *strDisplay;
  } aTypes[] = {
    {mdTypeOf<CRollingBallPuppetEntity>(), "Rolling ball puppet"},
    {mdTypeOf<CRollingBallCharacterEntity>(), "Rolling ball character"},
  };
  for (const auto &t : aTypes) {
    EXPECT_EQ(static_cast<CDataType_Struct *>(t.pdt)->dtst_idDisplayName, IDENT(t.strDisplay)) << t.strDisplay;
  }
  // Levels place both classes with the properties their names lead to.
  INDEX ctRows = 0;
  const SProjectEntityClassRow *aecr = prjGetEntityClassRows(ctRows);
  INDEX ctBalls = 0;
  for (INDEX i = 0; i < ctRows; i++) {
    const std::string strEntity = aecr[i].ecr_strEntity;
    if (strEntity != "CRollingBallPuppetEntity" && strEntity != "CRollingBallCharacterEntity") continue;
    ctBalls++;
    EXPECT_NE(mdFindDataTypeByName(strEntity.c_str()), nullptr) << strEntity;
    // The properties type is derived from the row, and its name must lead to a registered type,
    // just as the entity's name must.
    EXPECT_NE(mdFindDataTypeByName(prjGetEntityClassPropertiesType(aecr[i]).ConstData()), nullptr) << strEntity;
  }
  // A class absent from the table would merely skip the checks in the loop, so the count is what
  // catches a missing or doubled row.
  EXPECT_EQ(ctBalls, 2);
}

}  // namespace
