// An aircraft in a test world: the joint's constant targets once the
// mechanism is built, the targets a drive and steer command asks for, the
// leaning into an acceleration, a root joint of the wrong kind, and the
// answers of its queries.
#include "Game/Tests/PuppetKinds/Vehicles/Aircraft/AircraftWorld.h"
#include "Game/AI/Behaviors/BehaviorEnums.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Project/ProjectEntityClasses.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>
#include <limits>
#include <string>

namespace {

// Turns degrees into radians by multiplication: 30 * DEG is about 0.524. The expected angles and
// turning speeds below are written in degrees for this reason.
constexpr FLOAT DEG = MTH_PI / 180.0f;

// An aircraft whose shooter was made for a weapon.
class CArmedAircraft : public CAircraftPuppetEntity {
public:
  // The object has to answer with its own type, not the base's; the record in _adrAircraftTest
  // describes that type.
  CDataType *mdGetDataType(void) const override;
  void CreateShooter(void) override {
    // The base makes the shooter first, as en_henShooter has to lead to one before a weapon can be
    // set on it. The weapon is there so that the test of the shots starts from an id that is not
    // empty.
    CAircraftPuppetEntity::CreateShooter();
    if (CShooterEntity *pshe = dynamic_cast<CShooterEntity *>(en_henShooter.Get())) {
      pshe->en_idDamageInflictorWeapon = IDENT("Cannon");
    }
  }
};
CDataType *CArmedAircraft::mdGetDataType(void) const { return mdTypeOf<CArmedAircraft>(); }

// Names the base class by its text, so the text must match the name under which
// CAircraftPuppetEntity is declared. The block at the end of the file passes these records on.
constexpr SDeclRecord _adrAircraftTest[] = {
  mdStruct<CArmedAircraft>("CArmedAircraft").Base("CAircraftPuppetEntity"),
};

class AircraftFlight : public AircraftWorldFixture {
protected:
  CAircraftPuppetEntity *af_pen = nullptr;

  void SetUp(void) override {
    AircraftWorldFixture::SetUp();
    // SetUp runs once for each test in the same process: the first run declares the module, and
    // later ones find it and declare only its blocks.
    if (modFindModule("AircraftTest") == nullptr) mdDeclareModule("AircraftTest");
    else mdDeclareModuleBlocks("AircraftTest");
    af_pen = NewAircraft(NewAircraftProperties(Vector3f(0, 10, 0)));
    // A fatal failure in SetUp keeps gtest from running the test body, which is why the tests can
    // dereference JointOf(af_pen) at their start without checking it.
    ASSERT_NE(JointOf(af_pen), nullptr);
  }
  // One control step of that length, as the puppet's step runs it.
  void Lerp(FLOAT fDt) {
    // The control step takes no argument, so its length is passed through the simulation. No world
    // tick runs here: a velocity or orientation that a test wrote to the body is still the same
    // when the step reads it.
    plf_sim.sim_fLastTickLength = fDt;
    af_pen->LerpToDesiredVelocityAndLook();
  }
  // Built from the puppet's own id, with the line end included, because the log lines are compared
  // whole.
  std::string InvalidParamsMessage(void) const {
    return std::string("Aircraft puppet ") + af_pen->en_idPuppet.GetName() + " has invalid parameters.\n";
  }
};

TEST_F(AircraftFlight, ItsMechanismGivesTheJointItsAxesLimitsAndForces) {
  const CAircraftJoint &jo = *JointOf(af_pen);
  EXPECT_EQ(jo.jo_vFrontAxis, Vector3f(0, 0, -1));
  EXPECT_EQ(jo.jo_vRightAxis, Vector3f(1, 0, 0));
  EXPECT_EQ(jo.jo_vUpAxis, Vector3f(0, 1, 0));
  EXPECT_EQ(jo.jo_fFrontAxisVel, 0.0f);
  EXPECT_EQ(jo.jo_fRightAxisVel, 0.0f);
  EXPECT_EQ(jo.jo_fUpAxisVel, 0.0f);
  const Matrix33f mI = af_pen->en_pbo->GetInertiaTensor();
  // With no inertia the three force limits below would be expected to be 0, and the comparison
  // would prove nothing.
  ASSERT_GT(mI.m11, 0.0f);
  // A limit's force is an angular acceleration in radians times the moment of inertia about its
  // axis: m11 (Y) for the heading, m00 (X) for the pitch, m22 (Z) for the banking. 500 degrees are
  // about 8.73 radians, so a moment of 2 would give about 17.5.
  EXPECT_FLOAT_EQ(jo.jo_jolHeadingLimit.jol_fFmax, 500.0f * MTH_PI / 180.0f * mI.m11);
  EXPECT_FLOAT_EQ(jo.jo_jolPitchLimit.jol_fFmax, 500.0f * DEG * mI.m00);
  EXPECT_FLOAT_EQ(jo.jo_jolBankingLimit.jol_fFmax, 1000.0f * DEG * mI.m22);
  // Level: pitch and banking held at 0 at their speeds; the heading is free.
  EXPECT_EQ(jo.jo_jolPitchLimit.jol_fDesiredPosition, 0.0f);
  EXPECT_EQ(jo.jo_jolBankingLimit.jol_fDesiredPosition, 0.0f);
  EXPECT_EQ(jo.jo_jolHeadingLimit.jol_fDesiredPosition, PHY_NO_DESIRED_POSITION);
  EXPECT_FLOAT_EQ(jo.jo_jolPitchLimit.jol_fVelocity, 30.0f * DEG);
  EXPECT_FLOAT_EQ(jo.jo_jolBankingLimit.jol_fVelocity, 80.0f * DEG);
  const FLOAT fMass = af_pen->en_pmch->GetMass();
  ASSERT_GT(fMass, 0.0f);
  // Speeding up and slowing down have the same force on all three axes, an acceleration of 30
  // times the mass; a puppet of mass 100 would get 3000.
  for (const FLOAT f : {jo.jo_fFrontAxisAccelForce, jo.jo_fFrontAxisDeccelForce, jo.jo_fRightAxisAccelForce,
                        jo.jo_fRightAxisDeccelForce, jo.jo_fUpAxisAccelForce, jo.jo_fUpAxisDeccelForce}) {
    EXPECT_FLOAT_EQ(f, 30.0f * fMass);
  }
}

TEST_F(AircraftFlight, AFreeFrontAlsoHoldsTheHeadingAndTurnsAtItsSpeed) {
  awf_papp->app_bFrontDirInXZPlane = FALSE;
  // The heading's constant target is set when the mechanism is built, so the changed parameter
  // needs a new build to show. The joint is looked up only after this call, since the call may
  // replace it.
  ASSERT_TRUE(af_pen->SetCurrentMechanism(IDENT("Air"), af_pen->GetCollisionCategoryName(), 0));
  const CAircraftJoint &jo = *JointOf(af_pen);
  EXPECT_EQ(jo.jo_jolHeadingLimit.jol_fDesiredPosition, 0.0f);
  EXPECT_FLOAT_EQ(jo.jo_jolHeadingLimit.jol_fVelocity, 60.0f * DEG);
  EXPECT_FLOAT_EQ(jo.jo_jolPitchLimit.jol_fVelocity, 30.0f * DEG);
}

TEST_F(AircraftFlight, DriveAndSteerSetTheTargetsByThePlayerControls) {
  // Forward is -Z in the command but positive in fFront. A positive heading speed turns left, a
  // negative one right. In "right backward" the x of 1 alone would give -60, and the z of 1 turns
  // the sign to give 60.
  const struct {
    const char *strCase;
    AircraftAction aaMoveLR;
    Vector3f vDriveSteer;
    FLOAT fFront, fRight, fUp;  // times the speed factor
    FLOAT fHeadingDegrees;
  } aCases[] = {
    {"forward", AA_ROT_H, Vector3f(0, 0, -1), 30, 0, 0, 0},
    // Left and right turn rather than strafe.
    {"right", AA_ROT_H, Vector3f(1, 0, 0), 0, 0, 0, -60},
    {"left forward", AA_ROT_H, Vector3f(-1, 0, -1), 30, 0, 0, 60},
    // Backing up mirrors the turn.
    {"right backward", AA_ROT_H, Vector3f(1, 0, 1), -30, 0, 0, 60},
    {"up", AA_ROT_H, Vector3f(0, 1, 0), 0, 0, 15, 0},
    {"down slowly", AA_ROT_H, Vector3f(0, -0.5f, 0), 0, 0, -7.5f, 0},
    {"strafing", AA_STRAFE_ACTION, Vector3f(1, 0, 0), 0, 15, 0, 0},
    {"moving sideways", AA_MOVE_LR, Vector3f(-1, 0, 0), 0, -15, 0, 0},
    {"nothing", AA_NONE, Vector3f(1, 0, 0), 0, 0, 0, 0},
  };
  // A factor other than 1 shows which targets are scaled: "forward" expects 30 * 0.5 = 15, while
  // the heading speed stays at the full 60 degrees.
  af_pen->en_fSpeedMultiplier = 0.5f;
  const FLOAT fFactor = af_pen->GetSpeedMultiplier();
  ASSERT_FLOAT_EQ(fFactor, 0.5f);
  const CAircraftJoint &jo = *JointOf(af_pen);
  for (const auto &c : aCases) {
    awf_papp->app_apcPlayerControls.apc_aaMoveLR = c.aaMoveLR;
    // Passing the look direction it already has leaves the look unchanged, so the targets come
    // from the drive and steer vector alone.
    af_pen->SetDriveSteerRatioAndLookDir(c.vDriveSteer, af_pen->en_vDesiredLookDirEul);
    ASSERT_EQ(af_pen->en_mtMoveType, MT_DRIVE_STEER_LOOK) << c.strCase;
    Lerp(0.05f);
    EXPECT_FLOAT_EQ(jo.jo_fFrontAxisVel, c.fFront * fFactor) << c.strCase;
    EXPECT_FLOAT_EQ(jo.jo_fRightAxisVel, c.fRight * fFactor) << c.strCase;
    EXPECT_FLOAT_EQ(jo.jo_fUpAxisVel, c.fUp * fFactor) << c.strCase;
    EXPECT_FLOAT_EQ(jo.jo_jolHeadingLimit.jol_fVelocity, c.fHeadingDegrees * DEG) << c.strCase;
    // The remembered velocity is in the aircraft's own terms, ordered right, up, front, with
    // forward positive: "forward" gives (0, 0, 15). The speed factor checked next is its length,
    // 15.
    EXPECT_EQ(af_pen->en_vLastDesiredVelocity,
              Vector3f(jo.jo_fRightAxisVel, jo.jo_fUpAxisVel, jo.jo_fFrontAxisVel)) << c.strCase;
    EXPECT_FLOAT_EQ(af_pen->GetMovingSpeedFactor(), Length(af_pen->en_vLastDesiredVelocity)) << c.strCase;
  }
}

TEST_F(AircraftFlight, LookControlsTurnTowardsTheLookAndAFreeFrontFollowsTheBody) {
  awf_papp->app_bFrontDirInXZPlane = FALSE;
  awf_papp->app_bLeanPWhenMoving = FALSE;  // the lean would take the pitch over
  awf_papp->app_apcPlayerControls.apc_aaLookLR = AA_ROT_H;
  awf_papp->app_apcPlayerControls.apc_aaLookFB = AA_ROT_P;
  const Vector3f vHPB(0.4f, 0.2f, 0.1f);
  // Written straight to the body in heading, pitch, banking order. Since Lerp runs no tick, the
  // body still has these angles when the axes are compared.
  af_pen->en_pbo->as_qvAbsPlacement.q = mthAnglesToQuaternion(vHPB);
  af_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, 0), Vector3f(0.7f, 0.3f, 0));
  Lerp(0.05f);
  const CAircraftJoint &jo = *JointOf(af_pen);
  // The target is the look's own angle, not the way left to turn: the body's heading is 0.4 and
  // the look's 0.7, and the joint gets 0.7 rather than 0.3.
  EXPECT_NEAR(jo.jo_jolHeadingLimit.jol_fDesiredPosition, 0.7f, 1e-5f);
  EXPECT_FLOAT_EQ(jo.jo_jolHeadingLimit.jol_fVelocity, 60.0f * DEG);
  EXPECT_NEAR(jo.jo_jolPitchLimit.jol_fDesiredPosition, 0.3f, 1e-5f);
  // The axes are the body's own.
  const Quaternion q = af_pen->en_pbo->GetAbsolutePlacement().q;
  // Banking turns the body about its front axis and cannot move that axis, so heading and pitch
  // are enough to work out the expected direction.
  EXPECT_LT(Length(jo.jo_vFrontAxis - mthAnglesToDirection(Vector3f(vHPB.x, vHPB.y, 0))), 1e-4f);
  EXPECT_LT(Length(jo.jo_vRightAxis - q.Rotate(Vector3f(1, 0, 0))), 1e-5f);
  EXPECT_LT(Length(jo.jo_vUpAxis - q.Rotate(Vector3f(0, 1, 0))), 1e-5f);
  // A level front on the same body stays horizontal, the up axis the world's.
  awf_papp->app_bFrontDirInXZPlane = TRUE;
  // No new mechanism is needed for this switch: the control step sets the axes each time from the
  // parameters and the body.
  Lerp(0.05f);
  EXPECT_EQ(jo.jo_vFrontAxis.y, 0.0f);
  EXPECT_NEAR(Length(jo.jo_vFrontAxis), 1.0f, 1e-5f);
  EXPECT_EQ(jo.jo_vUpAxis, Vector3f(0, 1, 0));
  // Front cross up gives right: (0, 0, -1) x (0, 1, 0) = (1, 0, 0), the same axes as on a level
  // body.
  EXPECT_LT(Length(jo.jo_vRightAxis - Cross(jo.jo_vFrontAxis, Vector3f(0, 1, 0))), 1e-6f);
}

TEST_F(AircraftFlight, UnderADesiredTempoItHoldsStill) {
  // Gets the joint moving first, so that the zeros at the end are a change made by the tempo
  // command and not the values left from the start.
  af_pen->SetDriveSteerRatioAndLookDir(Vector3f(1, 1, -1), af_pen->en_vDesiredLookDirEul);
  Lerp(0.05f);
  const CAircraftJoint &jo = *JointOf(af_pen);
  ASSERT_NE(jo.jo_fFrontAxisVel, 0.0f);
  // The tempo is deliberately not zero: the aircraft holds still because of the move type, not
  // because it was asked for no speed.
  af_pen->SetDesiredTempoAndLookDir(Vector3f(0, 1, -1), af_pen->en_vDesiredLookDirEul);
  ASSERT_EQ(af_pen->en_mtMoveType, MT_DESIRED_TEMPO_LOOK);
  Lerp(0.05f);
  EXPECT_EQ(jo.jo_fFrontAxisVel, 0.0f);
  EXPECT_EQ(jo.jo_fRightAxisVel, 0.0f);
  EXPECT_EQ(jo.jo_fUpAxisVel, 0.0f);
  EXPECT_EQ(jo.jo_jolHeadingLimit.jol_fVelocity, 0.0f);
  EXPECT_EQ(af_pen->GetMovingSpeedFactor(), 0.0f);
}

TEST_F(AircraftFlight, ItLeansIntoItsAccelerationAndBackToLevel) {
  // Without air resistance an acceleration as strong as gravity tilts the
  // apparent up by 45 degrees: half the 90 degree lean.
  awf_papp->app_fAirResistanceForLeaningP = 0.0f;
  awf_papp->app_fAirResistanceForLeaningB = 0.0f;
  const CWorld *pwo = wldGetCurrentWorld();
  ASSERT_NE(pwo, nullptr);
  // Gravity is read from the world, and the velocities below are multiples of it, so the expected
  // angles hold for whatever strength the world has.
  const FLOAT fG = Length(pwo->wo_vGravity);
  ASSERT_GT(fG, 0.0f);
  const FLOAT fDt = 0.05f;
  CBody *pbo = af_pen->en_pbo;
  const CAircraftJoint &jo = *JointOf(af_pen);
  // An acceleration equal to gravity is expected to give half the full lean, 10 degrees of pitch
  // or 30 of banking. Forward acceleration pitches down (negative), braking pitches up, and
  // acceleration to the right banks by a negative angle.
  const struct {
    const char *strCase;
    Vector3f vVelocity;
    FLOAT fPitchDegrees, fBankDegrees;
  } aSteps[] = {
    {"speeding up forward", Vector3f(0, 0, -fG * fDt), -10, 0},
    {"flying on", Vector3f(0, 0, -fG * fDt), 0, 0},  // speed alone leans only with air resistance
    {"stopped", Vector3f(0, 0, 0), 10, 0},
    {"level", Vector3f(0, 0, 0), 0, 0},
    {"speeding up to the right", Vector3f(fG * fDt, 0, 0), 0, -30},
    {"level again", Vector3f(fG * fDt, 0, 0), 0, 0},
  };
  // The steps depend on their order. Each acceleration is the new velocity less the one the step
  // before left in en_vVelocityLast, divided by fDt: "stopped" goes from -fG * fDt to 0 along Z,
  // which is an acceleration of fG backwards.
  for (const auto &s : aSteps) {
    pbo->bo_vVelocity = s.vVelocity;
    // Keeps the body level and facing -Z, so that world Z is its front axis and world X its right
    // axis in every step.
    pbo->as_qvAbsPlacement.q = Quaternion::Identity();
    Lerp(fDt);
    EXPECT_NEAR(jo.jo_jolPitchLimit.jol_fDesiredPosition, s.fPitchDegrees * DEG, 1e-4f) << s.strCase;
    EXPECT_NEAR(jo.jo_jolBankingLimit.jol_fDesiredPosition, s.fBankDegrees * DEG, 1e-4f) << s.strCase;
    EXPECT_EQ(af_pen->en_vVelocityLast, s.vVelocity) << s.strCase;
  }
}

TEST_F(AircraftFlight, AStepOfNoLengthLeavesTheLeanAsItWas) {
  CBody *pbo = af_pen->en_pbo;
  const CAircraftJoint &jo = *JointOf(af_pen);
  pbo->bo_vVelocity = Vector3f(0, 0, -3);
  Lerp(0.05f);
  const FLOAT fPitch = jo.jo_jolPitchLimit.jol_fDesiredPosition;
  // The lean must be clearly away from level, or an unchanged pitch after the empty step could not
  // be told from one reset to 0.
  ASSERT_LT(fPitch, -1.0f * DEG);
  pbo->bo_vVelocity = Vector3f(4, 0, 6);
  // The velocity has changed but no time has passed, so dividing by the step's length would give
  // an infinite acceleration. The step has to keep the old lean instead.
  Lerp(0.0f);
  EXPECT_EQ(jo.jo_jolPitchLimit.jol_fDesiredPosition, fPitch);
  EXPECT_TRUE(std::isfinite(jo.jo_jolBankingLimit.jol_fDesiredPosition));
  // The velocity is remembered even in a step of no length, so the next step measures its
  // acceleration from this one and not from (0, 0, -3).
  EXPECT_EQ(af_pen->en_vVelocityLast, Vector3f(4, 0, 6));
}

TEST_F(AircraftFlight, WithoutTheLeaningSwitchesTheLeanIsNotTouched) {
  awf_papp->app_bLeanPWhenMoving = FALSE;
  awf_papp->app_bLeanBWhenMoving = FALSE;
  // From rest this is a change of 5 on both axes in 0.05 s, an acceleration of 100, which would
  // show in pitch and banking if either switch were ignored.
  af_pen->en_pbo->bo_vVelocity = Vector3f(5, 0, -5);
  Lerp(0.05f);
  EXPECT_EQ(JointOf(af_pen)->jo_jolPitchLimit.jol_fDesiredPosition, 0.0f);
  EXPECT_EQ(JointOf(af_pen)->jo_jolBankingLimit.jol_fDesiredPosition, 0.0f);
}

TEST_F(AircraftFlight, ARootJointOfAnotherKindIsReportedOnceAndTheAircraftNeverMoves) {
  for (const char *strMechanism : {"Ground", "Wheels"}) {
    // A new log for each mechanism, opened before the switch so that it catches the error the
    // switch itself reports.
    CLogLines ll(LL_ERROR);
    EXPECT_FALSE(af_pen->SetCurrentMechanism(IDENT(strMechanism), af_pen->GetCollisionCategoryName(), 0))
      << strMechanism;
    const std::string strExpected = std::string("ERROR: Aircraft puppet model (), mechanism (") + strMechanism +
                                    "), root joint doesn't exist or is not of CAircraftJoint class.\n";
    // Take also empties the log, so the second Take below sees only what the control steps wrote.
    EXPECT_EQ(ll.Take(), std::vector<std::string>{strExpected});
    af_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 1, -1), af_pen->en_vDesiredLookDirEul);
    // Several steps, since a report made in the control step would come again with each one. The
    // command asks for up and forward, so a last desired velocity of zero means that the step set
    // no targets.
    for (INDEX i = 0; i < 3; i++) Lerp(0.05f);
    EXPECT_TRUE(ll.Take().empty()) << strMechanism;
    EXPECT_EQ(af_pen->en_vLastDesiredVelocity, Vector3f(0, 0, 0)) << strMechanism;
  }
  // The right mechanism again.
  EXPECT_TRUE(af_pen->SetCurrentMechanism(IDENT("Air"), af_pen->GetCollisionCategoryName(), 0));
  // The failed switches leave nothing behind that would stop a later switch to a fitting
  // mechanism.
  ASSERT_NE(JointOf(af_pen), nullptr);
}

TEST_F(AircraftFlight, ParametersOfAnotherClassAreReportedAndNothingIsSetUp) {
  // Parameters made by NewParams are not of the aircraft's class. The mechanism "Air" does fit, so
  // the failure below comes from the parameters alone.
  af_pen->en_pppPuppetParams = NewParams();
  CLogLines ll(LL_ERROR);
  EXPECT_FALSE(af_pen->SetCurrentMechanism(IDENT("Air"), af_pen->GetCollisionCategoryName(), 0));
  EXPECT_EQ(ll.Take(), std::vector<std::string>{InvalidParamsMessage()});
  af_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, -1), af_pen->en_vDesiredLookDirEul);
  Lerp(0.05f);
  // The joint is there, as the mechanism has the right kind of root, but it gets no speed because
  // the step has no aircraft parameters to work it out from.
  EXPECT_EQ(JointOf(af_pen)->jo_fFrontAxisVel, 0.0f);
  // Without usable parameters the answer is 1, not 0.
  EXPECT_EQ(af_pen->GetMaxSpeed(), 1.0f);
}

TEST_F(AircraftFlight, AnswersItsQueriesFromItsParameters) {
  // Three different multipliers, so that an answer using the wrong one gives a wrong number.
  af_pen->en_fSpeedMultiplier = 0.5f;
  af_pen->en_fAccelMultiplier = 2.0f;
  af_pen->en_fDecelMultiplier = 0.25f;
  awf_papp->app_fMaxFrontVel = 40.0f;
  awf_papp->app_bSlowDownWhenTurning = FALSE;
  EXPECT_EQ(af_pen->GetOwnParamsClassName(), IDENT("CAircraftPuppetParams"));
  EXPECT_EQ(af_pen->GetMedium(), (INDEX)DC_AIR);
  EXPECT_TRUE(af_pen->MovesIn3D());
  // The top speed is the parameter as it stands; the speed multiplier of 0.5 is not applied to it.
  EXPECT_EQ(af_pen->GetMaxSpeed(), 40.0f);
  // The local speeds are scaled, in the order right, up, front: 15 * 0.5 = 7.5 twice and 40 * 0.5
  // = 20.
  EXPECT_EQ(af_pen->GetMaxLocalSpeeds(), Vector3f(7.5f, 7.5f, 20.0f));
  // The base value of 30 times each multiplier: 30 * 2 = 60 for speeding up and 30 * 0.25 = 7.5
  // for slowing down.
  EXPECT_EQ(af_pen->GetMaxAcceleration(), 60.0f);
  EXPECT_EQ(af_pen->GetMaxDeceleration(), 7.5f);
  EXPECT_FALSE(af_pen->SlowsDownWhenTurning());
  EXPECT_FALSE(af_pen->IsCharacter());
  // The front of a pitched and banked body: level unless it is free.
  const Vector3f vHPB(0.5f, 0.25f, -0.3f);
  af_pen->en_pbo->as_qvAbsPlacement.q = mthAnglesToQuaternion(vHPB);
  const Vector3f vLevel = af_pen->GetFrontEul();
  EXPECT_NEAR(vLevel.x, 0.5f, 1e-4f);
  EXPECT_EQ(vLevel.y, 0.0f);
  EXPECT_EQ(vLevel.z, 0.0f);
  // GetFrontEul reads the switch at each call, so the same body now answers with its pitch and
  // banking as well.
  awf_papp->app_bFrontDirInXZPlane = FALSE;
  EXPECT_LT(Length(af_pen->GetFrontEul() - vHPB), 1e-4f);
}

TEST_F(AircraftFlight, ResettingForgetsTheLastVelocities) {
  af_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, -1), af_pen->en_vDesiredLookDirEul);
  // The drive command fills the last desired velocity and the body's speed fills en_vVelocityLast,
  // so both have something to lose in the reset.
  af_pen->en_pbo->bo_vVelocity = Vector3f(0, 0, -3);
  Lerp(0.05f);
  ASSERT_NE(af_pen->en_vLastDesiredVelocity, Vector3f(0, 0, 0));
  af_pen->ResetState();
  EXPECT_EQ(af_pen->en_vLastDesiredVelocity, Vector3f(0, 0, 0));
  EXPECT_EQ(af_pen->en_vVelocityLast, Vector3f(0, 0, 0));
}

TEST_F(AircraftFlight, ReadVelocitiesThatAreNoNumbersBecomeZero) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  af_pen->en_vVelocityLast = Vector3f(fNaN, 2, std::numeric_limits<FLOAT>::infinity());
  af_pen->en_vLastDesiredVelocity = Vector3f(1, fNaN, 3);
  CLogLines ll(LL_WARNING);
  af_pen->mdPostRead();
  // Each component is judged by itself: NaN and infinity become 0, while the finite 2 beside them
  // is kept.
  EXPECT_EQ(af_pen->en_vVelocityLast, Vector3f(0, 2, 0));
  EXPECT_EQ(af_pen->en_vLastDesiredVelocity, Vector3f(1, 0, 3));
  // One warning for each replaced component: two in the first vector and one in the second.
  EXPECT_EQ(ll.Take().size(), 3u);
}

TEST_F(AircraftFlight, ItFliesForwardUnderDriveAndSteer) {
  const Vector3f vStart = af_pen->en_pmch->GetPlacement().v;
  af_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, -1), af_pen->en_vDesiredLookDirEul);
  // Whole world ticks, unlike Lerp: the physics moves the body by the joint's forces, so this
  // checks the result of the targets and not just their values.
  Ticks(40);
  const Vector3f vVelocity = af_pen->en_pbo->GetLinearVelocity();
  // Forward is -Z, so flying faster than 20 shows as a z below -20.
  EXPECT_LT(vVelocity.z, -20.0f);
  EXPECT_NEAR(vVelocity.x, 0.0f, 1.0f);
  EXPECT_LT(af_pen->en_pmch->GetPlacement().v.z, vStart.z - 20.0f);
}

TEST_F(AircraftFlight, ItsShotsArePutDownToNoWeapon) {
  CArmedAircraft *pen = NewAircraft<CArmedAircraft>(NewAircraftProperties(Vector3f(5, 10, 0)));
  CShooterEntity *pshe = dynamic_cast<CShooterEntity *>(pen->en_henShooter.Get());
  ASSERT_NE(pshe, nullptr);
  // CArmedAircraft set "Cannon" in CreateShooter, so an empty id here means that the aircraft
  // cleared it after the shooter was made.
  EXPECT_TRUE(pshe->en_idDamageInflictorWeapon.IsEmpty());
}

TEST_F(AircraftFlight, OnlyTheCharacterVariantIsACharacter) {
  // Placed 5 along X from the fixture's own aircraft, which stays in the world at x = 0.
  CAircraftCharacterEntity *pen =
    NewAircraft<CAircraftCharacterEntity>(NewAircraftProperties<CAircraftCharacterProperties>(Vector3f(5, 10, 0)));
  EXPECT_TRUE(pen->IsCharacter());
  ASSERT_NE(JointOf(pen), nullptr);
  const CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CAircraftCharacterEntity>());
  EXPECT_EQ(pdts->dtst_idDisplayName, IDENT("Aircraft character"));
  // Levels place both classes with the properties their names lead to.
  INDEX ctRows = 0;
  const SProjectEntityClassRow *aecr = prjGetEntityClassRows(ctRows);
  INDEX ctAircraft = 0;
  for (INDEX i = 0; i < ctRows; i++) {
    // Copied into a std::string so that the comparisons below are by text and not by pointer.
    const std::string strEntity = aecr[i].ecr_strEntity;
    if (strEntity != "CAircraftPuppetEntity" && strEntity != "CAircraftCharacterEntity") continue;
    ctAircraft++;
    // Both the entity type and the properties type worked out from the row must be registered
    // under their names, or the lookup gives null.
    EXPECT_NE(mdFindDataTypeByName(strEntity.c_str()), nullptr) << strEntity;
    EXPECT_NE(mdFindDataTypeByName(prjGetEntityClassPropertiesType(aecr[i]).ConstData()), nullptr) << strEntity;
  }
  // Exactly two rows: a missing class and one listed twice both change the count.
  EXPECT_EQ(ctAircraft, 2);
}

}  // namespace
// The module name must be the one SetUp looks up and declares, since that is how the records of
// CArmedAircraft reach the type registry.
MD_DECLARE_BLOCK("AircraftTest", "AircraftTest", _adrAircraftTest);
