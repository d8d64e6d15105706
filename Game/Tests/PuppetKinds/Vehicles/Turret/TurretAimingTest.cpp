// A turret in a test world aims its gun: where it was placed after boot, at
// a new look on either kind of gun with the rotating sound started and
// stopped, loose while asked to go up or down, at the same world direction
// from a turning ride, and never without a gun.
#include "Game/Tests/PuppetKinds/Vehicles/Turret/TurretWorld.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr FLOAT TAT_DEG = MTH_PI / 180.0f;

// A ride whose seat stands at a heading the test sets.
class CTatRide : public CPuppetEntity {
public:
  // In radians. It is read again on each GetSeatMatrix call, so a new value counts from the next
  // aiming step without moving the ride's body.
  FLOAT tr_fSeatHeading = 0.0f;
  CDataType *mdGetDataType(void) const override;
  // Answers the same matrix for whatever seat is named: a fixed point two units up, turned by the
  // heading alone, so that the ride adds no pitch or bank to the gun's targets.
  Matrix34f GetSeatMatrix(const IDENT &) override {
    return Matrix34f(mthAnglesToMatrix(Vector3f(tr_fSeatHeading, 0, 0)), Vector3f(0, 2, 0));
  }
};
CDataType *CTatRide::mdGetDataType(void) const { return mdTypeOf<CTatRide>(); }

// Describes the test's own ride class to the reflection system; the declare block at the end of
// the file registers it.
constexpr SDeclRecord _adrTurretAimingTest[] = {
  mdStruct<CTatRide>("CTatRide").Base("CPuppetEntity"),
};

class TurretAiming : public TurretWorldFixture {
protected:
  // Degrees of the wrapped difference.
  static FLOAT DegreesOff(FLOAT fAngle, FLOAT fWanted) { return std::fabs(mthWrapAngle(fAngle - fWanted)) / TAT_DEG; }
};

// The two ways a gun is mounted. "Default" turns on one wheel joint, whose steer limit takes the
// heading and whose drive limit takes the pitch. "Hinges" has two joints, "GunLR" for the heading
// and "GunUD" for the pitch.
const char *const _astrTatGuns[] = {"Default", "Hinges"};
// Turrets of one test stand apart.
Vector3f TatSpot(const char *strMechanism) { return Vector3f(std::string(strMechanism) == "Default" ? 0.0f : 5.0f, 0.5f, 0); }

TEST_F(TurretAiming, ATurretPlacedAtNinetyDegreesAimsThereAfterBoot) {
  for (const char *strMechanism : _astrTatGuns) {
    CCountingTurret *pen = NewTurret(NewTurretProperties(TatSpot(strMechanism), 90.0f), strMechanism);
    // The wanted look is taken from the placement at boot, before any input. Without that the gun
    // would swing from 90 degrees to 0 in the ticks below.
    EXPECT_NEAR(pen->en_vDesiredLookDirEul.x, 90.0f * TAT_DEG, 1e-4f) << strMechanism;
    EXPECT_EQ(pen->en_vDesiredTempoAbs, Vector3f(0, 0, 0)) << strMechanism;
    Ticks(5);
    EXPECT_LT(DegreesOff(pen->GetLookDirEul().x, 90.0f * TAT_DEG), 1.0f) << strMechanism;
    EXPECT_LT(std::fabs(pen->GetLookDirEul().y) / TAT_DEG, 1.0f) << strMechanism;
    // Relative to its own placement the gun stays straight ahead.
    const FLOAT fTarget = std::string(strMechanism) == "Default"
                            ? GunJoint(pen)->jo_jolSteerLimit.jol_fDesiredPosition
                            : HingeOf(pen, "GunLR")->jo_jolAxisLimit.jol_fDesiredPosition;
    // Looks are world angles and joint targets are relative to the turret: a look of 90 on a
    // turret placed at 90 gives a target of 0. With nothing to turn, the moving sound must not
    // start either.
    EXPECT_NEAR(fTarget, 0.0f, 1e-4f) << strMechanism;
    EXPECT_FALSE(pen->en_bLastRotating) << strMechanism;
    EXPECT_EQ(pen->ct_ctMoving, 0) << strMechanism;
  }
}

TEST_F(TurretAiming, TheGunTurnsToANewLookAndSettlesWithinFiveDegrees) {
  // The turret is placed at 30 degrees, so the heading of 50 becomes a joint target of 20. The
  // pitch of 20 stays as it is, and both lie within the limits of either gun.
  const Vector3f vLook(50.0f * TAT_DEG, 20.0f * TAT_DEG, 0.0f);
  for (const char *strMechanism : _astrTatGuns) {
    CCountingTurret *pen = NewTurret(NewTurretProperties(TatSpot(strMechanism), 30.0f), strMechanism);
    Ticks(1);
    // A turret cannot travel: the tempo asked for here is dropped and only the look is taken, as
    // the next line checks.
    pen->SetDesiredTempoAndLookDir(Vector3f(1, 0, 1), vLook);
    EXPECT_EQ(pen->en_vDesiredTempoAbs, Vector3f(0, 0, 0)) << strMechanism;
    Ticks(1);
    EXPECT_TRUE(pen->en_bLastRotating) << strMechanism;
    EXPECT_EQ(pen->ct_ctMoving, 1) << strMechanism;
    const BOOL bWheel = std::string(strMechanism) == "Default";
    // The targets are the look in the turret's own frame, at the turning
    // speed and with the force for the gun's mass.
    const FLOAT fSpeed = 180.0f * TAT_DEG;
    if (bWheel) {
      const CWheelJoint &jo = *GunJoint(pen);
      EXPECT_NEAR(jo.jo_jolSteerLimit.jol_fDesiredPosition, 20.0f * TAT_DEG, 1e-3f);
      EXPECT_NEAR(jo.jo_jolDriveLimit.jol_fDesiredPosition, 20.0f * TAT_DEG, 1e-3f);
      EXPECT_FLOAT_EQ(jo.jo_jolSteerLimit.jol_fVelocity, fSpeed);
      const FLOAT fMass = pen->en_pmch->mch_aptMechanismParts[1].mp_pboBody->GetMass();
      // The force grows with the mass it has to turn. The wheel joint carries one gun body, so
      // both of its limits get the same force.
      EXPECT_FLOAT_EQ(jo.jo_jolSteerLimit.jol_fFmax, 400.0f * fMass);
      EXPECT_FLOAT_EQ(jo.jo_jolDriveLimit.jol_fFmax, 400.0f * fMass);
      EXPECT_FLOAT_EQ(pen->tpe_fDnJointLimitEul, -30.0f * TAT_DEG);
      EXPECT_FLOAT_EQ(pen->tpe_fUpJointLimitEul, 60.0f * TAT_DEG);
    } else {
      const CHingeJoint &joLR = *HingeOf(pen, "GunLR");
      const CHingeJoint &joUD = *HingeOf(pen, "GunUD");
      EXPECT_NEAR(joLR.jo_jolAxisLimit.jol_fDesiredPosition, 20.0f * TAT_DEG, 1e-3f);
      EXPECT_NEAR(joUD.jo_jolAxisLimit.jol_fDesiredPosition, 20.0f * TAT_DEG, 1e-3f);
      EXPECT_FLOAT_EQ(joUD.jo_jolAxisLimit.jol_fVelocity, fSpeed);
      const FLOAT fMassLR = pen->en_pmch->mch_aptMechanismParts[1].mp_pboBody->GetMass();
      const FLOAT fMassUD = pen->en_pmch->mch_aptMechanismParts[2].mp_pboBody->GetMass();
      // The left-right hinge also carries the part on the up-down hinge, so its force counts both
      // masses. With masses of 3 and 2 the forces would be 2000 and 800.
      EXPECT_FLOAT_EQ(joLR.jo_jolAxisLimit.jol_fFmax, 400.0f * (fMassLR + fMassUD));
      EXPECT_FLOAT_EQ(joUD.jo_jolAxisLimit.jol_fFmax, 400.0f * fMassUD);
      EXPECT_FLOAT_EQ(pen->tpe_fDnJointLimitEul, -20.0f * TAT_DEG);
      EXPECT_FLOAT_EQ(pen->tpe_fUpJointLimitEul, 45.0f * TAT_DEG);
    }
    // Starts at one because a tick has run since the look was set. The bound of 40 ends the loop
    // for a gun that never settles, and the check after it then fails instead of the test hanging.
    INDEX ctTicks = 1;
    while (pen->en_bLastRotating && ctTicks < 40) {
      Ticks(1);
      ctTicks++;
    }
    EXPECT_FALSE(pen->en_bLastRotating) << strMechanism;
    EXPECT_LT(DegreesOff(pen->GetLookDirEul().x, vLook.x), 5.0f) << strMechanism;
    EXPECT_LT(DegreesOff(pen->GetLookDirEul().y, vLook.y), 5.0f) << strMechanism;
    // One start and one stop in the whole turn: the sound must not flicker on and off while the
    // gun nears its target.
    EXPECT_EQ(pen->ct_ctMoving, 1) << strMechanism;
    EXPECT_EQ(pen->ct_ctNotMoving, 1) << strMechanism;
    // The gun direction is the way the look points.
    const Vector3f vGun = pen->GetGunFrontDir();
    // For two unit vectors the dot product is the cosine of the angle between them, so a value
    // above cos(5 degrees), about 0.996, means less than 5 degrees apart.
    EXPECT_GT(Dot(vGun, mthAnglesToDirection(vLook)), std::cos(5.0f * TAT_DEG)) << strMechanism;
  }
}

TEST_F(TurretAiming, UpOrDownInputLetsTheGunHangLoose) {
  for (const char *strMechanism : _astrTatGuns) {
    CCountingTurret *pen = NewTurret(NewTurretProperties(TatSpot(strMechanism)), strMechanism);
    const BOOL bWheel = std::string(strMechanism) == "Default";
    // Adds the forces of both axes, so that one comparison with zero covers heading and pitch on
    // either kind of gun.
    auto Forces = [&]() {
      return bWheel ? GunJoint(pen)->jo_jolSteerLimit.jol_fFmax + GunJoint(pen)->jo_jolDriveLimit.jol_fFmax
                    : HingeOf(pen, "GunLR")->jo_jolAxisLimit.jol_fFmax + HingeOf(pen, "GunUD")->jo_jolAxisLimit.jol_fFmax;
    };
    pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 1, 0), Vector3f(0.5f, 0, 0));
    // The aiming step is called directly, without a tick, so the joint limits are read just as it
    // leaves them. The look is 0.5 in both halves, which leaves the drive ratio as the only cause
    // of the change.
    pen->LerpToDesiredVelocityAndLook();
    EXPECT_EQ(Forces(), 0.0f) << strMechanism;
    pen->SetDriveSteerRatioAndLookDir(Vector3f(1, 0, 0), Vector3f(0.5f, 0, 0));
    pen->LerpToDesiredVelocityAndLook();
    EXPECT_GT(Forces(), 0.0f) << strMechanism;
  }
}

TEST_F(TurretAiming, OnATurningRideTheGunKeepsItsWorldDirection) {
  CTatRide *penRide = CreateOf<CTatRide>(NewProperties(Vector3f(10, 0, 0)));
  CCountingTurret *pen = NewTurret(NewTurretProperties(Vector3f(0, 0.5f, 0)));
  // The link is set straight on the fields. The aiming step needs only the ride and the seat name
  // to ask for the seat's matrix.
  pen->en_henRide = penRide;
  pen->en_idSeat = IDENT("Gun");
  const Vector3f vLook(40.0f * TAT_DEG, 10.0f * TAT_DEG, 0.0f);
  pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, 0), vLook);
  for (const FLOAT fRideHeading : {0.0f, 30.0f, -75.0f, 170.0f}) {
    // Must be set before the aiming step, which works out the target from it. With a look of 40, a
    // ride at -75 gives 115 and a ride at 170 gives -130; the pitch target stays 10, since the
    // seat only turns about the vertical.
    penRide->tr_fSeatHeading = fRideHeading * TAT_DEG;
    pen->LerpToDesiredVelocityAndLook();
    const CWheelJoint &jo = *GunJoint(pen);
    EXPECT_NEAR(jo.jo_jolSteerLimit.jol_fDesiredPosition, mthWrapAngle(vLook.x - fRideHeading * TAT_DEG), 2e-3f)
      << fRideHeading;
    EXPECT_NEAR(jo.jo_jolDriveLimit.jol_fDesiredPosition, vLook.y, 2e-3f) << fRideHeading;
  }
  // Drops the link before the fixture takes the world down.
  pen->en_henRide = nullptr;
}

TEST_F(TurretAiming, WithoutAGunItAnswersItsFrontAndNeverPlaysTheMovingSound) {
  CCountingTurret *pen = NewTurret(NewTurretProperties(Vector3f(0, 0.5f, 0), 60.0f), "Bare");
  // Looks to both sides and back to zero are all asked for, yet the answered look must stay at the
  // placed 60 degrees, because no gun is there to follow them.
  for (const Vector3f &vLook : {Vector3f(1, 0.3f, 0), Vector3f(-2, -0.2f, 0), Vector3f(0, 0, 0)}) {
    pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, 0), vLook);
    Ticks(2);
  }
  EXPECT_EQ(pen->GetGunFrontDir(), pen->GetFrontDir());
  EXPECT_LT(DegreesOff(pen->GetLookDirEul().x, 60.0f * TAT_DEG), 1.0f);
  EXPECT_EQ(pen->GetLookDirEul().z, 0.0f);
  EXPECT_EQ(pen->ct_ctMoving, 0);
  EXPECT_FALSE(pen->en_bLastRotating);
}

TEST_F(TurretAiming, ALookThatIsNoNumberLeavesTheTargetsAlone) {
  CCountingTurret *pen = NewTurret(NewTurretProperties(Vector3f(0, 0.5f, 0)));
  pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, 0), Vector3f(0.3f, 0.1f, 0));
  // Gives the joint a good target of 0.3 first, so that the check below can tell a target left
  // alone from one never set.
  pen->LerpToDesiredVelocityAndLook();
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // Written straight to the field, so the bad value meets the aiming step itself and not the
  // setter.
  pen->en_vDesiredLookDirEul = Vector3f(fNaN, 0, 0);
  Ticks(2);
  EXPECT_NEAR(GunJoint(pen)->jo_jolSteerLimit.jol_fDesiredPosition, 0.3f, 1e-4f);
  // A NaN that reached the joint would spread through the physics step into the body's placement.
  EXPECT_TRUE(std::isfinite(pen->en_pmch->mch_aptMechanismParts[1].mp_pboBody->GetAbsolutePlacement().v.x));
}

TEST_F(TurretAiming, WrongParametersLogTheTurretsMessageAndLeaveTheGunAlone) {
  CPuppetProperties *ppr = NewTurretProperties(Vector3f(0, 0.5f, 0));
  // Parameters of the base class: present, but not of the turret's kind.
  ppr->ep_pppPuppetParams = Ptr<CPuppetParams>(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
  // Opened before the turret is made, so that messages from its boot are caught too.
  CLogLines ll(LL_ERROR);
  CCountingTurret *pen = NewTurret(ppr);
  pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, 0), Vector3f(1, 0.2f, 0));
  Ticks(3);
  const std::vector<std::string> astr = ll.Take();
  ASSERT_FALSE(astr.empty());
  // The text is compared character by character, so it and the code that logs it have to change
  // together. How often it is logged is left open.
  for (const std::string &str : astr) EXPECT_EQ(str, "Erorr: Turret puppet has invalid parameters.\n");
  // Still the marker for no target, which shows that no aiming step has written to the joint.
  EXPECT_EQ(GunJoint(pen)->jo_jolSteerLimit.jol_fDesiredPosition, PHY_NO_DESIRED_POSITION);
  EXPECT_EQ(GunJoint(pen)->jo_jolSteerLimit.jol_fFmax, 0.0f);
  EXPECT_EQ(pen->GetLookRotationSpeed(), 0.0f);
}

}  // namespace
MD_DECLARE_BLOCK("TurretTest", "TurretAimingTest", _adrTurretAimingTest);
