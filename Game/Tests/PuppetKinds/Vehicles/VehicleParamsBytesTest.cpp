// The ground vehicles' parameter fuzz entry point on fixed inputs: each
// kind's seed, nothing, cut and damaged files, and tuning values at the
// ends of the float range all drive the three kinds with finite places.
#include "Game/PuppetKinds/Fuzz/VehicleParamsFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <limits>
#include <gtest/gtest.h>

namespace {

using VehicleParamsBytes = PuppetFuzzBytesFixture;

// Hands the bytes over as they are, together with their length, so a string with zero bytes inside
// arrives whole. The answer is the kind that was read, or -1 when the bytes did not yield
// parameters.
INDEX VpbRun(const std::string &str) {
  return vpzFuzzVehicleParams(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST_F(VehicleParamsBytes, EachKindsSeedCutAndDamagedFilesDriveEveryKindFinitely) {
  // The floor world is made first: the guards it may trip are not the
  // vehicles'.
  lpzFuzzWorld();
  for (const VpzKind vk : {VPZ_HOVERCRAFT, VPZ_WHEELED, VPZ_ROLLING_BALL}) {
    const std::string strSeed = vpzParamsSeed(vk);
    // The count is taken again for each kind just before its intact seed runs, so only reports
    // raised by that run make the comparison fail.
    const INDEX ctGuards = dbgGetCodeGuardReportCount();
    EXPECT_EQ(VpbRun(strSeed), vk);
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards) << vk;
    // The first half of a seed is refused as a whole: what could be read before the cut is not
    // used as parameters.
    EXPECT_EQ(VpbRun(strSeed.substr(0, strSeed.size() / 2)), -1) << vk;
    // The step is larger than a sixth of the size, so at most six bytes are tried: a seed of 100
    // bytes gives a step of 17 and the places 0, 17, 34, 51, 68 and 85. The added 1 keeps the step
    // from being zero for a very short seed.
    for (size_t i = 0; i < strSeed.size(); i += strSeed.size() / 6 + 1) {
      std::string str = strSeed;
      // An exclusive or with a value other than zero always changes the byte, so no round repeats
      // the intact seed.
      str[i] = (char)(str[i] ^ 0x5A);
      // Damage may spoil the file or merely alter a value in it, so both a refusal and any kind
      // are accepted. What counts is that the run comes back.
      EXPECT_GE(VpbRun(str), -1) << "kind " << vk << " byte " << i;
    }
  }
  EXPECT_EQ(VpbRun(std::string()), -1);
  // Parameters of none of the kinds: all three stay on their invalid path.
  CPuppetParams *ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  Ptr<CPuppetParams> pppHeld(ppp);
  // This is a different answer from -1: the file reads well, but its class is none of the three.
  EXPECT_EQ(VpbRun(vpzParamsBytes(ppp)), VPZ_OTHER);
}

// Every tuning value of a kind set to one value, written and run.
template<class TParams> std::string VpbAllTuning(FLOAT f, std::initializer_list<FLOAT TParams::*> apf) {
  TParams *pp = new (mdTypeOf<TParams>()) TParams;
  Ptr<CPuppetParams> pppHeld(pp);
  // Members not in the list keep their defaults, so a tuning value added to a kind is tried only
  // once it is listed in the test below.
  for (FLOAT TParams::*pf : apf) pp->*pf = f;
  return vpzParamsBytes(pp);
}

TEST_F(VehicleParamsBytes, TuningAtTheEndsOfTheFloatRangeAndNonNumbersStayFinite) {
  lpzFuzzWorld();
  const FLOAT fBig = std::numeric_limits<FLOAT>::max();
  // The largest floats are still finite, but squaring or doubling them overflows. Zero matters
  // wherever a value divides, and a NaN makes every ordered comparison false, so a plain range
  // check can let it through.
  for (const FLOAT f : {fBig, -fBig, 0.0f, std::numeric_limits<FLOAT>::quiet_NaN(),
                        std::numeric_limits<FLOAT>::infinity()}) {
    // Expecting the kind itself, and not merely any answer, shows that such values do not get the
    // file refused. The run really reaches the vehicle with them.
    EXPECT_EQ(VpbRun(VpbAllTuning<CHovercraftPuppetParams>(
                f, {&CHovercraftPuppetParams::hpp_fAngAccelH, &CHovercraftPuppetParams::hpp_fAngAccelB,
                    &CHovercraftPuppetParams::hpp_fMaxHVelocity, &CHovercraftPuppetParams::hpp_fMaxBVelocity,
                    &CHovercraftPuppetParams::hpp_fMaxLeanBanking, &CHovercraftPuppetParams::hpp_fFrontAcceleration,
                    &CHovercraftPuppetParams::hpp_fFrontDecceleration, &CHovercraftPuppetParams::hpp_fMaxVelForward,
                    &CHovercraftPuppetParams::hpp_fMaxVelBackward, &CHovercraftPuppetParams::hpp_fSideAcceleration,
                    &CHovercraftPuppetParams::hpp_fSideDecceleration, &CHovercraftPuppetParams::hpp_fMaxVelSide,
                    &CHovercraftPuppetParams::hpp_fMinJumpingPeriod,
                    &CHovercraftPuppetParams::hpp_fMaxValidSlopeForJump,
                    &CHovercraftPuppetParams::hpp_fMinJumpVelocity, &CHovercraftPuppetParams::hpp_fMaxJumpVelocity,
                    &CHovercraftPuppetParams::hpp_fSpringCoef, &CHovercraftPuppetParams::hpp_fDampingCoef})),
              VPZ_HOVERCRAFT)
      << f;
    EXPECT_EQ(VpbRun(VpbAllTuning<CWheeledVehiclePuppetParams>(
                f, {&CWheeledVehiclePuppetParams::wwpp_fMaxSpeed, &CWheeledVehiclePuppetParams::wwpp_fVehicleAcceleration,
                    &CWheeledVehiclePuppetParams::wwpp_fVehicleDecceleration,
                    &CWheeledVehiclePuppetParams::wwpp_fWheelSteeringTorque,
                    &CWheeledVehiclePuppetParams::wwpp_fWheelSteeringSpeed})),
              VPZ_WHEELED)
      << f;
    EXPECT_EQ(VpbRun(VpbAllTuning<CRollingBallPuppetParams>(
                f, {&CRollingBallPuppetParams::rbpp_fMaxLinearVelocity, &CRollingBallPuppetParams::rbpp_fLinearAccel,
                    &CRollingBallPuppetParams::rbpp_fMinJumpVelocity, &CRollingBallPuppetParams::rbpp_fMaxJumpVelocity,
                    &CRollingBallPuppetParams::rbpp_fMaxValidSlopeForJump,
                    &CRollingBallPuppetParams::rbpp_fSeatRotationVelocity,
                    &CRollingBallPuppetParams::rbpp_fNonBrakingPeriodAfterImpulse})),
              VPZ_ROLLING_BALL)
      << f;
  }
}

}  // namespace
