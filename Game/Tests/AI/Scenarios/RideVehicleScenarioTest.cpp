// A legged character with a brain is sent into the driver's seat of a
// four-wheeled car: it walks to the seat's door, waits for the car to stand
// still, climbs in through the way's two animation pairs (its own and the
// car's animations) and sits on the seat's mechanism hung from the car's
// part "Main". Driven full ahead, the car carries it 20 m; tipped onto its
// side it throws the rider out, who falls and then stands again.
// Everything runs as in a level: the seat, its way and the car's tuning come
// from the car's ".ep" file, the door and the seat are attachments of the
// car's model, the walk and the wait are the possess behaviour's, and the
// car has the brain the puppets make for themselves.
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Tests/PuppetKinds/Legged/Rides/LeggedRidesWorld.h"
#include "Game/Tests/PuppetKinds/Vehicles/Wheeled/WheeledCarModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/AI/GenericBehaviors/Rides/RideBehaviorEntities.h"
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetParams.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Joints/Kinds/BallJoint.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>
#include <set>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

constexpr const char *RVS_CAR_FILE = "Temp/RideVehicle/Car.ep";
constexpr FLOAT RVS_PI = 3.14159265f;
// The chassis' centre above the floor with the car on its wheels (wheel
// centres 0.4 m below it, radius 0.4 m).
constexpr FLOAT RVS_CHASSIS_Y = 0.8f;
// The door's point beside the car's left side, on the floor, and the seat
// just above the chassis' top; both relative to the chassis.
const Vector3f RVS_DOOR(-2.5f, -RVS_CHASSIS_Y, 0.0f);
const Vector3f RVS_SEAT(0.0f, 0.25f, 0.5f);
// The rider starts 6 m further out from the door.
const Vector3f RVS_RIDER_START(-8.5f, 0.0f, 0.0f);
// The car's climbing animations (ten frames a second).
constexpr FLOAT RVS_DOOR_OPEN = 0.4f;
constexpr FLOAT RVS_DOOR_CLOSE = 0.3f;
// The rider model's (LeggedRidesWorld.h).
constexpr FLOAT RVS_CLIMB_IN = 1.0f;
constexpr FLOAT RVS_SHAKE = 0.5f;

CRideAndRiderAnim Pair(const char *strRider, const char *strRide, BOOL bLerp) {
  CRideAndRiderAnim rra;
  rra.rra_idRiderAnim = IDENT(strRider);
  rra.rra_idRideAnim = IDENT(strRide);
  rra.rra_bLerpRiderPlacement = bLerp;
  return rra;
}

// The car of WheeledCarModel.h on its root part "Main", with the door and
// the seat as attachments and the door's animations.
Ptr<CModelConfiguration> NewCarModel(void) {
  Ptr<CModelConfiguration> pmc = tstWheeledCarModel({{"Default", tstFourWheels(0.8f), "Main"}});
  CModelConfigChildrenHolder *pmcch = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
  pmcch->AddChild(IDENT("DriverDoor"))->SetTargetOffset(QuatVect(Quaternion::Identity(), RVS_DOOR));
  pmcch->AddChild(IDENT("DriverSeat"))->SetTargetOffset(QuatVect(Quaternion::Identity(), RVS_SEAT));
  pmc->mc_pmcchChildrenHolder = pmcch;
  tstAddAnimations(pmc, {{"DoorOpen", (INDEX)std::lround(RVS_DOOR_OPEN * 10.0f)},
                         {"DoorClose", (INDEX)std::lround(RVS_DOOR_CLOSE * 10.0f)}});
  return pmc;
}

class RideVehicleScenario : public LeggedRidesFixture {
protected:
  Ptr<CWheeledVehiclePuppetParams> rvs_pwwpp;  // read from the ".ep" file
  Ptr<CModelConfiguration> rvs_pmcCar;
  CWheeledVehicleCharacterProperties *rvs_ppr = nullptr;

  void SetUp(void) override {
    LeggedRidesFixture::SetUp();
    // The behaviours a brain makes for its rides, under the game's IDs.
    RegisterClass("CPossessRideEntity", "CPossessRideProperties", 0x12012);
    RegisterClass("CExitFromRideEntity", "CExitFromRideProperties", 0x12013);
    rvs_pmcCar = NewCarModel();
    // The rider sits held fast to its seat: the sitting capsule hangs on a
    // fixed joint where the walking one hangs on its motion joint.
    CDynamicContainer<CMechanismTemplate> &cmt = lww_pmcCapsule->mc_pmthMechanisms->mts_cmtMechanisms;
    for (INDEX i = 0; i < cmt.Count(); i++) {
      if (cmt[i]->mt_idTemplateName != IDENT("Sitting")) continue;
      CJointTemplate *&pjt = cmt[i]->mt_mptRoot.mpt_pjtJoint;
      mdDeleteObject(pjt->mdGetDataType(), pjt);
      pjt = new (mdTypeOf<CFixedJointTemplate>()) CFixedJointTemplate;
    }
    // The driver's seat: in through the door with the door opening while
    // the rider climbs onto the seat, then the door closing while it
    // settles; the rider's mechanism and the ride's part are the seat's
    // defaults.
    CWheeledVehiclePuppetParams *pwwpp = new (mdTypeOf<CWheeledVehiclePuppetParams>()) CWheeledVehiclePuppetParams;
    CPuppetSeatData &psd = pwwpp->pp_csoSeats.Push();
    psd.psd_idSeatName = IDENT("Driver");
    psd.psd_idSeatAttachment = IDENT("DriverSeat");
    CWayToSeat &wts = psd.psd_csoWaysToSeat.Push();
    wts.wts_idEnterPointAttachment = IDENT("DriverDoor");
    wts.wts_csoEnteringAnimSequence.Push(Pair("ClimbIn", "DoorOpen", TRUE));
    wts.wts_csoEnteringAnimSequence.Push(Pair("Shake", "DoorClose", FALSE));
    wts.wts_csoExitingAnimSequence.Push(Pair("ClimbIn", "DoorOpen", TRUE));
    Ptr<CResource> pres(pwwpp);
    rvs_pwwpp = Ptr<CWheeledVehiclePuppetParams>(
      dynamic_cast<CWheeledVehiclePuppetParams *>(tstWriteResourceFile(RVS_CAR_FILE, pres).Get()));
    ASSERT_NE(rvs_pwwpp.Get(), nullptr);
  }
  void TearDown(void) override {
    LeggedRidesFixture::TearDown();
    if (rvs_ppr != nullptr) obDeleteObject(rvs_ppr);
    rvs_pwwpp = nullptr;
    rvs_pmcCar = nullptr;
    resFreeUnusedStock();
    CExceptionContext ec;
    if (filFileExists(RVS_CAR_FILE)) filDeleteFile_t(ec, RVS_CAR_FILE);
  }

  // The car placed on its wheels at the origin, looking along -z, booted.
  CWheeledVehicleCharacterEntity *NewCar(void) {
    rvs_ppr = new (mdTypeOf<CWheeledVehicleCharacterProperties>()) CWheeledVehicleCharacterProperties;
    rvs_ppr->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, RVS_CHASSIS_Y, 0));
    rvs_ppr->ep_pmcInstanceModel = rvs_pmcCar;
    rvs_ppr->ep_pppPuppetParams = rvs_pwwpp;
    return NewLegged<CWheeledVehicleCharacterEntity>(rvs_ppr);
  }
  // The puppet's animation on its climbing channel, empty for none.
  static std::string ClimbingAnimationOf(CPuppetEntity *pen);
};

std::string RideVehicleScenario::ClimbingAnimationOf(CPuppetEntity *pen) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr || pmi->mi_aqAnimQueue.aq_paqi == nullptr) return std::string();
  const CStaticStackArray<PlayedListImp> &apl = pmi->mi_aqAnimQueue.aq_paqi->aq_aplLists;
  if (apl.Count() == 0) return std::string();
  // The newest state holds what plays now.
  const PlayedListImp &pl = apl[apl.Count() - 1];
  for (INDEX i = 0; i < pl.pli_apaPlayedAnims.Count(); i++) {
    if (pl.pli_apaPlayedAnims[i].pai_iAnimationGroup == 1) return pl.pli_apaPlayedAnims[i].pai_idAnimation.GetName();
  }
  return std::string();
}

}  // namespace

TEST_F(RideVehicleScenario, ACharacterWalksToTheDriversSeatClimbsInIsDrivenAndThrownOutOfTheTippedCar) {
  CLogLines ll(LL_WARNING | LL_ERROR);
  CWheeledVehicleCharacterEntity *penCar = NewCar();
  ASSERT_EQ(penCar->en_ctWheels, 4);
  ASSERT_EQ(penCar->en_ctDrivingWheels, 2);
  // The car makes its own brain, as every puppet does.
  ASSERT_NE(penCar->GetBrain(), nullptr);
  CGenericLeggedPuppetEntity *pen =
    NewLegged<CGenericLeggedPuppetEntity>(NewLeggedProperties<CGenericLeggedPuppetProperties>(RVS_RIDER_START));
  CBrainEntity *pbr = pen->GetBrain();
  ASSERT_NE(pbr, nullptr);
  // The car settles on its wheels.
  Steps(30);
  const Vector3f vDoor = penCar->GetWayToSeatPlacement(IDENT("Driver"), 0).v;
  EXPECT_NEAR(Length(vDoor - Vector3f(RVS_DOOR.x, 0.0f, RVS_DOOR.z)), 0.0f, 0.1f);

  pen->EnterIntoRide(penCar, IDENT("Driver"), 0, FALSE, TRUE);
  EXPECT_EQ(pen->en_henRide.Get(), penCar);
  EXPECT_EQ(pen->en_idSeat, IDENT("Driver"));

  // It walks to the door, waits for the car and climbs in: every riding
  // state on the way, both pairs, each animation on its model.
  std::set<INDEX> setStates, setPairs;
  std::set<std::string> setRiderAnims, setCarAnims;
  FLOAT fNearestToDoor = 1e9f;
  BOOL bCarAskedToWait = FALSE;
  INDEX ctTicks = 0;
  for (; ctTicks < 1000 && pen->en_rsRidingState != RS_RIDING; ctTicks++) {
    Steps(1);
    setStates.insert(pen->en_rsRidingState);
    if (pen->en_rsRidingState == RS_NOT_RIDING || pen->en_rsRidingState == RS_APPROACHING) {
      fNearestToDoor = std::min(fNearestToDoor, Length(PlacementOf(pen).v - vDoor));
    }
    if (penCar->en_fDesiredIdlePeriod == 2.0f) bCarAskedToWait = TRUE;
    if (pen->en_psState == LPS_RIDING_IO) {
      setPairs.insert(pen->en_iCurrRideAndRiderAnimPair);
      const std::string strRider = ClimbingAnimationOf(pen), strCar = ClimbingAnimationOf(penCar);
      if (!strRider.empty()) setRiderAnims.insert(strRider);
      if (!strCar.empty()) setCarAnims.insert(strCar);
    }
  }
  ASSERT_EQ(pen->en_rsRidingState, RS_RIDING) << "not seated after " << ctTicks << " ticks";
  EXPECT_TRUE(setStates.count(RS_APPROACHING));
  EXPECT_TRUE(setStates.count(RS_ENTERING));
  EXPECT_LT(fNearestToDoor, 0.5f);
  EXPECT_TRUE(bCarAskedToWait);
  EXPECT_EQ(setPairs, (std::set<INDEX>{0, 1}));
  EXPECT_EQ(setRiderAnims, (std::set<std::string>{"ClimbIn", "Shake"}));
  EXPECT_EQ(setCarAnims, (std::set<std::string>{"DoorOpen", "DoorClose"}));
  // Seated on the seat's mechanism, hung from the car's part "Main".
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(pen->en_idLastSetMechanism, IDENT("Sitting"));
  EXPECT_EQ(pen->en_ppPuppetPose, PP_RIDDING);
  CMechanism *pmchRider = pen->GetMechanism();
  ASSERT_NE(pmchRider, nullptr);
  EXPECT_EQ(pmchRider->mch_hmchParentMechanism.Get(), penCar->GetMechanism());
  const INDEX iMain = penCar->GetMechanism()->GetPartIndex(IDENT("Main"));
  ASSERT_GE(iMain, 0);
  CJoint *pjoSeat = pmchRider->mch_aptMechanismParts[0].mp_pjoJoint;
  ASSERT_NE(pjoSeat, nullptr);
  EXPECT_EQ(pjoSeat->jo_pboDst, penCar->GetMechanism()->mch_aptMechanismParts[iMain].mp_pboBody);
  const Vector3f vSeat = penCar->GetSeatMatrix(IDENT("Driver")).Translation();
  EXPECT_LT(Length(PlacementOf(pen).v - vSeat), 0.1f);
  ASSERT_EQ(penCar->en_eaRiders.Count(), 1);
  EXPECT_EQ(penCar->en_eaRiders[0].Get(), pen);
  // The behaviour is done, and the brain knows it rides.
  EXPECT_EQ(dynamic_cast<CPossessRideEntity *>(pbr->en_henBehavior.Get()), nullptr);
  EXPECT_TRUE(pbr->en_bSuccessfullyEnteredRide);

  // Full ahead: the car carries its rider 20 m, forwards (-z; nothing
  // keeps it from drifting off its line).
  const Vector3f vFrom = PlacementOf(pen).v;
  auto Carried = [&](void) {
    const Vector3f v = PlacementOf(pen).v - vFrom;
    return std::sqrt(v.x * v.x + v.z * v.z);
  };
  INDEX ctDrive = 0;
  for (; ctDrive < 600 && Carried() < 20.0f; ctDrive++) {
    penCar->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, -1), penCar->en_vDesiredLookDirEul);
    Steps(1);
    ASSERT_EQ(pen->en_henRide.Get(), penCar) << "thrown out after " << ctDrive << " ticks of driving";
  }
  const Vector3f vTo = PlacementOf(pen).v;
  EXPECT_GE(Carried(), 20.0f) << "within " << ctDrive << " ticks";
  EXPECT_LT(vTo.z, vFrom.z - 15.0f);
  EXPECT_EQ(pen->en_rsRidingState, RS_RIDING);
  EXPECT_LT(Length(vTo - penCar->GetSeatMatrix(IDENT("Driver")).Translation()), 0.2f);

  // Tipped onto its side: the rider is thrown out, falls and stands again.
  penCar->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, 0), penCar->en_vDesiredLookDirEul);
  const Vector3f vCar = penCar->GetPlacement().v;
  penCar->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(0, 0, RVS_PI * 0.5f)), vCar + Vector3f(0, 1.0f, 0)));
  BOOL bFell = FALSE;
  INDEX ctOut = 0;
  for (; ctOut < 300 && !(bFell && pen->en_ppPuppetPose == PP_STAND); ctOut++) {
    Steps(1);
    if (pen->en_henRide.Get() == nullptr && pen->en_ppPuppetPose == PP_FALL) bFell = TRUE;
  }
  EXPECT_TRUE(bFell);
  EXPECT_EQ(pen->en_ppPuppetPose, PP_STAND) << "after " << ctOut << " ticks";
  EXPECT_EQ(pen->en_henRide.Get(), nullptr);
  EXPECT_EQ(pen->en_rsRidingState, RS_NOT_RIDING);
  EXPECT_EQ(penCar->en_eaRiders.Count(), 0);
  EXPECT_EQ(pen->en_idLastSetMechanism, IDENT("Default"));
  EXPECT_EQ(pen->GetMechanism() != nullptr ? pen->GetMechanism()->mch_hmchParentMechanism.Get() : nullptr, nullptr);
  EXPECT_TRUE(pen->TestFlag16());
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{});
}
