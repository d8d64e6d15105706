// A wheeled vehicle in a test world: the targets its control law gives the
// wheel joints for throttle and steering, braking, a car without driving
// wheels, a car driving on the floor, riders thrown out of a tipped car,
// damage while its operator watches a camera, and its queries and classes.
#include "Game/Tests/PuppetKinds/Vehicles/Wheeled/WheeledWorld.h"
#include "Game/Tests/Support/TestCamera.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/ProjectEntityClasses.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <cmath>
#include <limits>
#include <string>

namespace {

// These tests write operator input, parameters or damage into a four-wheeled car and read the
// outcome back from its wheel joints, its body and its riders. The control tests share one path:
// DriveSteer stores the wanted ratios on the car, Lerp runs the control law, and the targets then
// stand in each joint's drive and steer limits. The floor test lets the world tick instead, and
// the rider test calls the car's step directly. SetUp makes a new car for each test, so changes to
// it last only within one test, where later steps build on earlier ones.
constexpr FLOAT WDT_DEG = MTH_PI / 180.0f;

class WheeledDrive : public WheeledWorldFixture {
protected:
  CWheeledVehiclePuppetEntity *wd_pen = nullptr;
  void SetUp(void) override {
    WheeledWorldFixture::SetUp();
    // The base SetUp has to come first, because the car is created in the world it prepares.
    wd_pen = NewCar(NewCarProperties(Vector3f(0, 1, 0)));
    // The error test expects this name word for word in the logged message.
    wd_pen->en_idPuppet = IDENT("Buggy");
    // The tests index wheels 0 to 3 without checking, and a fatal failure here keeps the test body
    // from running.
    ASSERT_EQ(wd_pen->en_ctWheels, 4);
  }
  BOOL Rebuild(const char *strMechanism) {
    // The car keeps its collision category and only the mechanism changes. Joints fetched before
    // this call belong to the old mechanism, so fetch them again through WheelJointOf.
    return wd_pen->SetCurrentMechanism(IDENT(strMechanism), wd_pen->GetCollisionCategoryName(), 0);
  }
  void DriveSteer(const Vector3f &vDriveSteer) {
    // The look direction is passed back unchanged, so only drive and steer vary. In x, -1 is left
    // and 1 is right; in z, -1 is full throttle forward and 1 is full reverse.
    wd_pen->SetDriveSteerRatioAndLookDir(vDriveSteer, wd_pen->en_vDesiredLookDirEul);
  }
  // The force limit the law gives wheel i's drive at acceleration fAccel.
  FLOAT DriveForce(INDEX i, FLOAT fAccel, INDEX ctDriving) const {
    const CWheelData &wd = wd_pen->en_awdWheelData[i];
    // Only driving wheels share the force that accelerates the whole car, turned into a torque by
    // the radius. For a 140 kg car at 30 m/s2 with two driving wheels of radius 0.4 that is 30 *
    // 140 / 2 * 0.4 = 840 each. The choice also keeps a car with ctDriving 0 from dividing by
    // zero, as none of its wheels drives.
    const FLOAT fShare = wd.wd_bDriving ? fAccel * wd_pen->en_pmch->GetMass() / (FLOAT)ctDriving * wd.wd_fRadius : 0;
    // Every wheel also needs the torque that spins up its own inertia: the angular acceleration is
    // fAccel / radius, so 30 m/s2 on a radius of 0.4 gives 75 rad/s2 times wd_fI.
    return fShare + wd.wd_fI * fAccel / wd.wd_fRadius;
  }
  // A living puppet of the lifecycle kind sitting on the car's seat.
  CPuppetEntity *NewRiderOn(const char *strSeat) {
    CPuppetEntity *penRider = Create(NewProperties(Vector3f(5, 0, 0)));
    // The counter is static, so every rider made in this process gets an ID of its own.
    static ULONG ulNextID = 5000;
    penRider->en_ulEntityID = ulNextID++;
    penRider->en_pnfNetFlags |= PNF_ALIVE;
    penRider->en_pppPuppetParams = NewParams();
    SitDown(penRider, strSeat);
    return penRider;
  }
  void SitDown(CPuppetEntity *penRider, const char *strSeat) {
    // These four steps seat a new rider and also reseat one that was thrown out. The rider's link
    // to the car and the car's list of riders are both checked afterwards, so both sides are
    // stepped.
    penRider->RegisterOnRide(wd_pen, IDENT(strSeat), 0);
    penRider->SetRiding();
    penRider->StepRiders();
    wd_pen->StepRiders();
  }
};

TEST_F(WheeledDrive, FullThrottleSpinsTheDrivingWheelsAtTheirSpeedWithTheirShareOfTheForce) {
  DriveSteer(Vector3f(0, 0, -1));
  Lerp(wd_pen);
  const FLOAT fMass = wd_pen->en_pmch->GetMass();
  ASSERT_GT(fMass, 0.0f);
  // A multiplier of exactly 1 is what lets the speeds below be compared with the plain 75 rad/s.
  ASSERT_FLOAT_EQ(wd_pen->GetSpeedMultiplier(), 1.0f);
  for (INDEX i = 0; i < 4; i++) {
    const CWheelJoint &jo = *WheelJointOf(wd_pen, i);
    // 30 m/s on wheels of radius 0.4; the wheels roll forward backwards
    // about their axle.
    EXPECT_FLOAT_EQ(jo.jo_jolDriveLimit.jol_fVelocity, i >= 2 ? -75.0f : 0.0f) << i;
    EXPECT_FLOAT_EQ(jo.jo_jolDriveLimit.jol_fFmax, DriveForce(i, 30.0f, 2)) << i;
    EXPECT_FLOAT_EQ(jo.jo_jolSteerLimit.jol_fFmax, 4000.0f) << i;
    EXPECT_FLOAT_EQ(jo.jo_jolSteerLimit.jol_fVelocity, 90.0f * WDT_DEG) << i;
    EXPECT_EQ(jo.jo_jolSteerLimit.jol_fDesiredPosition, 0.0f) << i;
  }
  // Half throttle under a speed multiplier: the throttle and the speed
  // factor both carry it.
  wd_pen->en_fSpeedMultiplier = 0.5f;
  // The factor is read back from the car instead of assumed to be 0.5. The 0.25 further down is
  // the half throttle times the 0.5 set on the car, so the expected speed is 75 * 0.25 = 18.75
  // rad/s times this factor.
  const FLOAT fFactor = wd_pen->GetSpeedMultiplier();
  DriveSteer(Vector3f(0, 0, -0.5f));
  Lerp(wd_pen);
  EXPECT_FLOAT_EQ(WheelJointOf(wd_pen, 2)->jo_jolDriveLimit.jol_fVelocity, -75.0f * fFactor * 0.25f);
  // Reversing spins them the other way.
  wd_pen->en_fSpeedMultiplier = 1.0f;
  DriveSteer(Vector3f(0, 0, 1));
  Lerp(wd_pen);
  EXPECT_FLOAT_EQ(WheelJointOf(wd_pen, 3)->jo_jolDriveLimit.jol_fVelocity, 75.0f);
}

TEST_F(WheeledDrive, SteeringTurnsTheSteeringWheelsToTheirStopsAndInvertedOnesTheOtherWay) {
  // Only the sign of x picks the target: -0.1 asks for the full 30 degrees just as -1 does, and 0
  // asks for straight ahead. Inverted wheels take the opposite stop, and wheels that do not steer
  // stay at 0.
  const struct {
    const char *strCase;
    const char *strMechanism;
    BOOL bTempo;  // a desired tempo rather than drive and steer
    FLOAT fX;
    FLOAT afDegrees[4];
  } aCases[] = {
    {"full left", "Default", FALSE, -1, {30, 30, 0, 0}},
    {"full right", "Default", FALSE, 1, {-30, -30, 0, 0}},
    {"a little left", "Default", FALSE, -0.1f, {30, 30, 0, 0}},
    {"straight", "Default", FALSE, 0, {0, 0, 0, 0}},
    {"left with rear steering", "RearSteering", FALSE, -1, {30, 30, -30, -30}},
    {"right with rear steering", "RearSteering", FALSE, 1, {-30, -30, 30, 30}},
    {"tempo to the left", "RearSteering", TRUE, -1, {30, 30, -30, -30}},
  };
  for (const auto &c : aCases) {
    // Building the mechanism again for every row gives each one new joints, so a target left by
    // the row before cannot make it pass.
    ASSERT_TRUE(Rebuild(c.strMechanism)) << c.strCase;
    // The tempo row goes in through the other setter and must end in the same targets as its drive
    // and steer twin.
    if (c.bTempo) wd_pen->SetDesiredTempoAndLookDir(Vector3f(c.fX, 0, -1), wd_pen->en_vDesiredLookDirEul);
    else DriveSteer(Vector3f(c.fX, 0, -1));
    Lerp(wd_pen);
    for (INDEX i = 0; i < 4; i++) {
      const FLOAT fTarget = WheelJointOf(wd_pen, i)->jo_jolSteerLimit.jol_fDesiredPosition;
      EXPECT_NEAR(fTarget, c.afDegrees[i] * WDT_DEG, 1e-5f) << c.strCase << " wheel " << i;
    }
  }
}

TEST_F(WheeledDrive, WithoutThrottleTheWheelsBrakeWithTheDeceleration) {
  wd_pen->en_fDecelMultiplier = 2.0f;
  const FLOAT fDecel = 20.0f;  // 10 m/s2 twice
  for (const BOOL bStopped : {FALSE, TRUE}) {
    // Both ways of giving no throttle must brake alike. The other branch still steers fully right,
    // which shows that steering alone does not count as throttle.
    if (bStopped) wd_pen->StopMoving();
    else DriveSteer(Vector3f(1, 0, 0));
    Lerp(wd_pen);
    for (INDEX i = 0; i < 4; i++) {
      const CWheelJoint &jo = *WheelJointOf(wd_pen, i);
      EXPECT_EQ(jo.jo_jolDriveLimit.jol_fVelocity, 0.0f) << bStopped << " " << i;
      // The limit now comes from the deceleration: for a 140 kg car the driving wheels' share is
      // 20 * 140 / 2 * 0.4 = 560, and the other wheels only stop their own inertia.
      EXPECT_FLOAT_EQ(jo.jo_jolDriveLimit.jol_fFmax, DriveForce(i, fDecel, 2)) << bStopped << " " << i;
    }
  }
}

TEST_F(WheeledDrive, ACarWithoutDrivingWheelsOnlyBrakesOnItsWheels) {
  ASSERT_TRUE(Rebuild("Rolling"));
  ASSERT_EQ(wd_pen->en_ctDrivingWheels, 0);
  // Full throttle and full left are both asked for, so the zeros below come from the wheels and
  // not from missing input.
  DriveSteer(Vector3f(-1, 0, -1));
  Lerp(wd_pen);
  for (INDEX i = 0; i < 4; i++) {
    const CWheelJoint &jo = *WheelJointOf(wd_pen, i);
    EXPECT_EQ(jo.jo_jolDriveLimit.jol_fVelocity, 0.0f) << i;
    const CWheelData &wd = wd_pen->en_awdWheelData[i];
    // The limit uses the acceleration of 30 and not the deceleration of 10, because the throttle
    // is pressed. No share of the car's mass is in it.
    EXPECT_FLOAT_EQ(jo.jo_jolDriveLimit.jol_fFmax, wd.wd_fI * 30.0f / wd.wd_fRadius) << i;
    // A share divided by the count of 0 driving wheels would be infinite or not a number, which
    // this would catch.
    EXPECT_TRUE(std::isfinite(jo.jo_jolDriveLimit.jol_fFmax)) << i;
    EXPECT_EQ(jo.jo_jolSteerLimit.jol_fDesiredPosition, 0.0f) << i;
  }
}

TEST_F(WheeledDrive, AnUnknownMoveTypeAndParametersOfAnotherClassLeaveTheJointsAlone) {
  DriveSteer(Vector3f(0, 0, -1));
  // This has to follow DriveSteer, which sets a valid move type itself.
  wd_pen->en_mtMoveType = (EMoveType)7;
  Lerp(wd_pen);
  EXPECT_EQ(WheelJointOf(wd_pen, 2)->jo_jolDriveLimit.jol_fVelocity, 0.0f);
  // Setting the input again restores a valid move type, so in this second half only the parameters
  // can stop the law.
  DriveSteer(Vector3f(0, 0, -1));
  wd_pen->en_pppPuppetParams = NewParams();
  CLogLines ll(LL_ERROR);
  Lerp(wd_pen);
  EXPECT_EQ(ll.Take(), std::vector<std::string>{"Wheeled vehicle puppet Buggy has invalid parameters.\n"});
  EXPECT_EQ(WheelJointOf(wd_pen, 2)->jo_jolDriveLimit.jol_fVelocity, 0.0f);
}

TEST_F(WheeledDrive, ItDrivesForwardOnTheFloor) {
  const Vector3f vStart = wd_pen->en_pmch->GetPlacement().v;
  DriveSteer(Vector3f(0, 0, -1));
  Ticks(18);
  const Vector3f vEnd = wd_pen->en_pmch->GetPlacement().v;
  // Forward is -z, so driving ahead lowers z; the x bound catches a car that pulls to one side.
  EXPECT_LT(vEnd.z, vStart.z - 0.5f);
  EXPECT_NEAR(vEnd.x, vStart.x, 0.2f);
  // On its wheels, upright, and still speeding up.
  EXPECT_GT(vEnd.y, 0.6f);
  EXPECT_LT(wd_pen->en_pbo->GetLinearVelocity().z, -1.0f);
  // The car's up axis may lean by about 18 degrees at most, the angle whose cosine is 0.95.
  EXPECT_GT(wd_pen->en_pmch->GetPlacement().q.Rotate(Vector3f(0, 1, 0)).y, 0.95f);
  EXPECT_LT(WheelJointOf(wd_pen, 2)->jo_pboSrc->GetAngularVelocity().x, -50.0f);
}

TEST_F(WheeledDrive, ACarOnItsSideThrowsItsRidersOutAtEveryStep) {
  // The seat must be in the parameters before a rider registers on it by name.
  wwf_pwwpp->pp_csoSeats.Push().psd_idSeatName = IDENT("Driver");
  CPuppetEntity *penRider = NewRiderOn("Driver");
  ASSERT_EQ(penRider->en_henRide.Get(), wd_pen);
  // Upright it keeps its rider.
  wd_pen->OnStep();
  EXPECT_EQ(penRider->en_henRide.Get(), wd_pen);
  EXPECT_EQ(wd_pen->en_eaRiders.Count(), 1);
  // The third angle is the roll, so this lays the car on its side. The check after it makes sure
  // the placement really reads back as tipped.
  wd_pen->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(0, 0, 90 * WDT_DEG)), Vector3f(0, 1, 0)));
  ASSERT_GT(std::fabs(mthQuaternionToAngles(wd_pen->GetPlacement().q).z), 80.0f * WDT_DEG);
  for (INDEX iStep = 0; iStep < 2; iStep++) {
    // The first step has emptied the seat, so the rider sits down again in the car that still lies
    // on its side. The second pass shows that throwing out is not a single event tied to the
    // moment of tipping.
    if (iStep > 0) SitDown(penRider, "Driver");
    ASSERT_EQ(penRider->en_henRide.Get(), wd_pen) << iStep;
    wd_pen->OnStep();
    EXPECT_EQ(penRider->en_henRide.Get(), nullptr) << iStep;
    EXPECT_EQ(wd_pen->en_eaRiders.Count(), 0) << iStep;
  }
  // The car itself stays as it lies; a pitch past the game's angle throws
  // out too.
  plf_ggp.ggp_fWheeledVehicleFallOutPitch = 10.0f;
  wd_pen->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(0, 20 * WDT_DEG, 0)), Vector3f(0, 1, 0)));
  SitDown(penRider, "Driver");
  wd_pen->OnStep();
  EXPECT_EQ(penRider->en_henRide.Get(), nullptr);
}

TEST_F(WheeledDrive, DamageDoesNotPushTheCarWhileItsOperatorWatchesACamera) {
  // An impulse in proportion to the mass changes the speed by the same amount for any mass, so the
  // 0.1 threshold below does not depend on how heavy the car is.
  wwf_pwwpp->pp_pbpBody.pbp_fDamageImpulseMultiplier = wd_pen->en_pbo->GetMass() / 100.0f;
  CBrainEntity *pbr = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
  wldAddEntity(pbr);
  CPlayerPuppetEntity *pppl = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
  wldAddEntity(pppl);
  CPuppetEntity *penOther = Create(NewProperties(Vector3f(8, 0, 0)));
  CTestCameraEntity *penCamera = tstNewTestCamera();
  // Which camera counts depends on the operator's puppet. A brain without one watches through the
  // world's camera, and a player through its own. For any other puppet, or with no operator at
  // all, the world's camera does not hold back the push.
  const struct {
    const char *strCase;
    BOOL bOperator;
    CPuppetEntity *penPuppet;
    BOOL bPlayerCamera, bWorldCamera;
    BOOL bPushed;
  } aCases[] = {
    {"no operator", FALSE, nullptr, FALSE, TRUE, TRUE},
    {"a brain without puppet, no camera", TRUE, nullptr, FALSE, FALSE, TRUE},
    {"a brain without puppet, the world's camera", TRUE, nullptr, FALSE, TRUE, FALSE},
    {"a player without camera", TRUE, pppl, FALSE, FALSE, TRUE},
    {"a player with its camera", TRUE, pppl, TRUE, FALSE, FALSE},
    {"a puppet, the world's camera", TRUE, penOther, FALSE, TRUE, TRUE},
  };
  for (const auto &c : aCases) {
    wd_pen->en_henOperator = c.bOperator ? Handle<CEntity>(pbr) : Handle<CEntity>();
    pbr->en_henPuppet = c.penPuppet;
    pppl->en_henCurrentCamera = c.bPlayerCamera ? Handle<CEntity>(penCamera) : Handle<CEntity>();
    plf_pwie->en_henCamera = c.bWorldCamera ? Handle<CCameraEntity>(penCamera) : nullptr;
    CBody *pbo = wd_pen->en_pbo;
    // The speed is cleared for each row, or a push from an earlier row would count for this one.
    pbo->SetLinearVelocity(Vector3f(0, 0, 0));
    CDamage dmg;
    dmg.dmg_eType = DMT_BULLET;
    dmg.dmg_slAmount = 1;
    dmg.dmg_vDirection = Vector3f(1, 0, 0);
    dmg.dmg_vHitPosition = pbo->GetAbsolutePlacement().v;
    dmg.dmg_hasHitObject = Handle<CAspect>(pbo);
    wd_pen->PreprocessDamage(dmg);
    EXPECT_EQ(pbo->GetLinearVelocity().x > 0.1f, c.bPushed != FALSE) << c.strCase;
  }
  // The world and the car outlive the loop, so the camera and the operator are taken off them
  // again.
  plf_pwie->en_henCamera = nullptr;
  wd_pen->en_henOperator = nullptr;
}

TEST_F(WheeledDrive, ItAnswersItsQueriesFromItsParametersAndAlwaysDrivesAndSteers) {
  wd_pen->en_fAccelMultiplier = 2.0f;
  wd_pen->en_fDecelMultiplier = 0.5f;
  wwf_pwwpp->wwpp_fMaxSpeed = 40.0f;
  EXPECT_EQ(wd_pen->GetOwnParamsClassName(), IDENT("CWheeledVehiclePuppetParams"));
  EXPECT_EQ(wd_pen->GetMaxSpeed(), 40.0f);
  // The multipliers scale the default 30 and 10: 30 * 2 = 60 and 10 * 0.5 = 5.
  EXPECT_EQ(wd_pen->GetMaxAcceleration(), 60.0f);
  EXPECT_EQ(wd_pen->GetMaxDeceleration(), 5.0f);
  EXPECT_EQ(wd_pen->GetMaxLocalSpeeds(), wd_pen->CPuppetEntity::GetMaxLocalSpeeds());
  EXPECT_EQ(wd_pen->SlowsDownWhenTurning(), wd_pen->CPuppetEntity::SlowsDownWhenTurning());
  EXPECT_FALSE(wd_pen->IsCharacter());
  // Even parameters that prefer a tempo drive and steer.
  wwf_pwwpp->pp_opOperatingParams.op_bPreferesTurningControl = FALSE;
  wd_pen->ApplyOperatorMove(Vector3f(0, 0, 0), Vector3f(0, 0, -1), Vector3f(1, 0, 0));
  EXPECT_EQ(wd_pen->en_mtMoveType, MT_DRIVE_STEER_LOOK);
  // Under this move type the tempo field holds the drive and steer ratio, taken unchanged from the
  // second argument.
  EXPECT_EQ(wd_pen->en_vDesiredTempoAbs, Vector3f(0, 0, -1));
}

TEST_F(WheeledDrive, ReadCountsOutsideTheWheelsAndNonNumbersAreRepaired) {
  // A count of 40 lies beyond the 12 records a car has, and using it would index past the array.
  // It is dropped to 0 rather than cut to 12.
  wd_pen->en_ctWheels = 40;
  wd_pen->en_awdWheelData[1].wd_fRadius = std::numeric_limits<FLOAT>::quiet_NaN();
  CLogLines ll(LL_WARNING);
  wd_pen->mdPostRead();
  EXPECT_EQ(wd_pen->en_ctWheels, 0);
  EXPECT_EQ(wd_pen->en_ctDrivingWheels, 0);
  // The radius divides the driving speed, so it becomes 1 and not 0. It is repaired even though
  // the wheel count is 0 by now.
  EXPECT_EQ(wd_pen->en_awdWheelData[1].wd_fRadius, 1.0f);
  EXPECT_EQ(ll.Take().size(), 2u);
  // A driving count that does not match the wheels is counted again.
  ASSERT_TRUE(Rebuild("Default"));
  wd_pen->en_ctDrivingWheels = 9;
  wd_pen->mdPostRead();
  EXPECT_EQ(wd_pen->en_ctDrivingWheels, 2);
}

TEST_F(WheeledDrive, OnlyTheCharacterVariantIsACharacter) {
  // The second car stands 6 m to the side, clear of the 2 m wide one from SetUp.
  CWheeledVehicleCharacterEntity *pen = NewCar<CWheeledVehicleCharacterEntity>(
    NewCarProperties<CWheeledVehicleCharacterProperties>(Vector3f(6, 1, 0)));
  EXPECT_TRUE(pen->IsCharacter());
  EXPECT_EQ(pen->en_ctWheels, 4);
  const struct {
    CDataType *pdt;
    const char *strDisplay;
  } aClasses[] = {
    {mdTypeOf<CWheeledVehiclePuppetEntity>(), "Wheeled vehicle puppet"},
    {mdTypeOf<CWheeledVehicleCharacterEntity>(), "Wheeled vehicle character"},
  };
  for (const auto &c : aClasses) {
    EXPECT_EQ(static_cast<CDataType_Struct *>(c.pdt)->dtst_idDisplayName, IDENT(c.strDisplay)) << c.strDisplay;
  }
  // Levels place both classes with the properties their names lead to.
  INDEX ctRows = 0;
  const SProjectEntityClassRow *aecr = prjGetEntityClassRows(ctRows);
  // Counting the matches makes a missing row fail as well as a doubled one; the checks inside the
  // loop alone would pass if neither class were listed.
  INDEX ctWheeled = 0;
  for (INDEX i = 0; i < ctRows; i++) {
    const std::string strEntity = aecr[i].ecr_strEntity;
    if (strEntity != "CWheeledVehiclePuppetEntity" && strEntity != "CWheeledVehicleCharacterEntity") continue;
    ctWheeled++;
    EXPECT_NE(mdFindDataTypeByName(strEntity.c_str()), nullptr) << strEntity;
    EXPECT_NE(mdFindDataTypeByName(prjGetEntityClassPropertiesType(aecr[i]).ConstData()), nullptr) << strEntity;
  }
  EXPECT_EQ(ctWheeled, 2);
}

}  // namespace
