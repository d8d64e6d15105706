// A wheeled vehicle collecting its wheels when its mechanism is built: what
// each wheel record holds, the radius each hull gives, the parts that are
// no wheels, more wheels than it can drive, parameters of another class,
// and the debug output about the wheels.
#include "Game/Tests/PuppetKinds/Vehicles/Wheeled/WheeledWorld.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include <cmath>
#include <string>

namespace {

constexpr FLOAT WWT_DEG = MTH_PI / 180.0f;

class WheeledWheels : public WheeledWorldFixture {
protected:
  CWheeledVehiclePuppetEntity *ww_pen = nullptr;
  void SetUp(void) override {
    WheeledWorldFixture::SetUp();
    ww_pen = NewCar(NewCarProperties(Vector3f(0, 1, 0)));
    ww_pen->en_idPuppet = IDENT("Buggy");
  }
  BOOL Rebuild(const char *strMechanism) {
    return ww_pen->SetCurrentMechanism(IDENT(strMechanism), ww_pen->GetCollisionCategoryName(), 0);
  }
};

TEST_F(WheeledWheels, ACarTakesItsFourWheelsInPartOrder) {
  CLogLines ll(LL_WARNING | LL_ERROR);
  ASSERT_TRUE(Rebuild("Default"));
  EXPECT_TRUE(ll.Take().empty());
  ASSERT_EQ(ww_pen->en_ctWheels, 4);
  EXPECT_EQ(ww_pen->en_ctDrivingWheels, 2);
  EXPECT_EQ(ww_pen->en_hjoCorrection.Get(), nullptr);
  const CMechanism &mch = *ww_pen->en_pmch;
  for (INDEX i = 0; i < 4; i++) {
    const CWheelData &wd = ww_pen->en_awdWheelData[i];
    const CMechanismPart &mp = mch.mch_aptMechanismParts[i + 1];
    EXPECT_EQ(wd.wd_hbo.Get(), mp.mp_pboBody) << i;
    EXPECT_EQ(wd.wd_hjoWheel.Get(), mp.mp_pjoJoint) << i;
    EXPECT_EQ(wd.wd_bSteering, i < 2) << i;
    EXPECT_EQ(wd.wd_bDriving, i >= 2) << i;
    EXPECT_FALSE(wd.wd_bInvertSteering) << i;
    // A sphere of size x 0.8: radius 0.4, 75 rad/s at 30 m/s.
    EXPECT_FLOAT_EQ(wd.wd_fRadius, 0.4f) << i;
    EXPECT_FLOAT_EQ(wd.wd_fDrivingAngularVelocity, 75.0f) << i;
    EXPECT_NEAR(wd.wd_fSteeringLimitLo, -30.0f * WWT_DEG, 1e-5f) << i;
    EXPECT_NEAR(wd.wd_fSteeringLimitHi, 30.0f * WWT_DEG, 1e-5f) << i;
    const Matrix33f mI = mp.mp_pboBody->GetInertiaTensor();
    ASSERT_GT(mI.m00, 0.0f);
    EXPECT_FLOAT_EQ(wd.wd_fI, std::sqrt(mI.m00 * mI.m00 + mI.m11 * mI.m11 + mI.m22 * mI.m22)) << i;
    EXPECT_EQ(wd.wd_fCurrentSteeringLimitDeg, 0.0f) << i;
  }
  // Another mechanism takes its own wheels in place of these.
  ASSERT_TRUE(Rebuild("RearSteering"));
  ASSERT_EQ(ww_pen->en_ctWheels, 4);
  EXPECT_TRUE(ww_pen->en_awdWheelData[3].wd_bInvertSteering);
  EXPECT_EQ(ww_pen->en_awdWheelData[0].wd_hjoWheel.Get(), ww_pen->en_pmch->mch_aptMechanismParts[1].mp_pjoJoint);
}

TEST_F(WheeledWheels, RoundPrimitivesGiveTheRadiusAndOtherHullsOne) {
  CLogLines ll(LL_WARNING | LL_ERROR);
  ASSERT_TRUE(Rebuild("Hulls"));
  const struct {
    const char *strHull;
    FLOAT fRadius;
    const char *strMessage;
  } aWheels[] = {
    {"capsule of size x 0.8", 0.4f, nullptr},
    {"sphere of size x 0.5", 0.25f, nullptr},
    {"cylinder of size x 1.2", 0.6f, nullptr},
    {"box", 1.0f, nullptr},
    {"mesh", 1.0f, "Wheel hull is not a round primitive!\n"},
    {"none", 1.0f, "Can't find wheel hull!\n"},
    // The driving speed is divided by the radius: none counts as 1.
    {"sphere of size 0", 1.0f, nullptr},
  };
  // The last two parts are no wheels: one lacks the wheel parameters, the
  // other the wheel joint.
  ASSERT_EQ(ww_pen->en_ctWheels, (INDEX)std::size(aWheels));
  std::vector<std::string> astrExpected;
  for (INDEX i = 0; i < ww_pen->en_ctWheels; i++) {
    const CWheelData &wd = ww_pen->en_awdWheelData[i];
    EXPECT_FLOAT_EQ(wd.wd_fRadius, aWheels[i].fRadius) << aWheels[i].strHull;
    EXPECT_FLOAT_EQ(wd.wd_fDrivingAngularVelocity, 30.0f / aWheels[i].fRadius) << aWheels[i].strHull;
    EXPECT_EQ(wd.wd_hjoWheel.Get(), ww_pen->en_pmch->mch_aptMechanismParts[i + 1].mp_pjoJoint) << i;
    if (aWheels[i].strMessage != nullptr) astrExpected.push_back(aWheels[i].strMessage);
  }
  EXPECT_EQ(ww_pen->en_ctDrivingWheels, 1);
  EXPECT_EQ(ll.Take(), astrExpected);
  // The capsule wheel drives: 75 rad/s at full throttle.
  ww_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, -1), ww_pen->en_vDesiredLookDirEul);
  Lerp(ww_pen);
  EXPECT_FLOAT_EQ(WheelJointOf(ww_pen, 0)->jo_jolDriveLimit.jol_fVelocity, -75.0f);
}

TEST_F(WheeledWheels, OnlyTheFirstTwelveWheelsAreTakenWithOneWarning) {
  CLogLines ll(LL_WARNING | LL_ERROR);
  ASSERT_TRUE(Rebuild("Thirteen"));
  EXPECT_EQ(ww_pen->en_ctWheels, WHV_MAX_WHEELS);
  EXPECT_EQ(ww_pen->en_ctDrivingWheels, WHV_MAX_WHEELS);
  EXPECT_EQ(ww_pen->en_awdWheelData[11].wd_hjoWheel.Get(), ww_pen->en_pmch->mch_aptMechanismParts[12].mp_pjoJoint);
  EXPECT_EQ(ll.Take(), std::vector<std::string>{
                         "Wheeled vehicle puppet Buggy has more than 12 wheels; only the first 12 are used.\n"});
  // Driving still works on the twelve.
  ww_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, -1), ww_pen->en_vDesiredLookDirEul);
  Lerp(ww_pen);
  for (INDEX i = 0; i < WHV_MAX_WHEELS; i++) EXPECT_LT(WheelJointOf(ww_pen, i)->jo_jolDriveLimit.jol_fVelocity, 0.0f);
}

TEST_F(WheeledWheels, ParametersOfAnotherClassAreReportedAndNoWheelIsTaken) {
  ASSERT_TRUE(Rebuild("Default"));
  ASSERT_EQ(ww_pen->en_ctWheels, 4);
  ww_pen->en_pppPuppetParams = NewParams();
  CLogLines ll(LL_WARNING | LL_ERROR);
  // The puppet core built the mechanism: that is the answer.
  EXPECT_TRUE(Rebuild("Rolling"));
  EXPECT_EQ(ll.Take(), std::vector<std::string>{"Wheeled vehicle puppet Buggy has invalid parameters.\n"});
  // The wheels of the old mechanism are gone with it and nothing drives.
  ww_pen->SetDriveSteerRatioAndLookDir(Vector3f(0, 0, -1), ww_pen->en_vDesiredLookDirEul);
  Lerp(ww_pen);
  for (INDEX i = 0; i < ww_pen->en_ctWheels; i++) EXPECT_EQ(WheelJointOf(ww_pen, i), nullptr) << i;
  EXPECT_EQ(ww_pen->GetMaxSpeed(), 1.0f);
  EXPECT_EQ(ww_pen->GetMaxAcceleration(), 1.0f);
}

TEST_F(WheeledWheels, TheDebugOutputCountsAndNamesTheWheels) {
  ASSERT_TRUE(Rebuild("RearSteering"));
  CLogLines ll(LL_DEBUG);
  ww_pen->PrintWheelCounts();
  EXPECT_EQ(ll.Take(), (std::vector<std::string>{"2 driving wheels\n", "4 steering wheels\n",
                                                  "2 inverted steering wheels\n"}));
  ww_pen->PrintWheel(0);
  ww_pen->PrintWheel(3);
  // Indices outside the wheels print nothing.
  ww_pen->PrintWheel(4);
  ww_pen->PrintWheel(-1);
  EXPECT_EQ(ll.Take(), (std::vector<std::string>{"Wheel 0  Steering \n", "Wheel 3 Driving Steering Inverted\n"}));
}

}  // namespace
