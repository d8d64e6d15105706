// An animated camera's anim configuration from outside bytes (well-formed,
// cut short, with keys that are no numbers, damaged byte by byte), and its
// properties and saved state holding values it cannot use.
#include "Game/Fuzz/Environment/AnimatedCameraFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// The first test runs the animated camera's fuzz entry on a well-formed seed and on altered copies
// of it. The second skips the byte stream: it puts unusable values straight into properties and
// entities and calls mdPostRead, the step that repairs them. The repair reports are cleared after
// each test, before the base fixture is torn down.
class AnimatedCameraBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL AcbRun(const std::string &str) {
  return acfFuzzAnimatedCamera(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(AnimatedCameraBytes, AnyReadConfigurationPlaysWithFiniteValues) {
  const std::string strSeed = acfFuzzAnimatedCameraSeed();
  ASSERT_FALSE(strSeed.empty());
  EXPECT_TRUE(AcbRun(strSeed));
  // Half of the seed must be refused, while the copies with NaN or infinity below must still be
  // accepted.
  EXPECT_FALSE(AcbRun(strSeed.substr(0, strSeed.size() / 2)));
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  EXPECT_TRUE(AcbRun(tstWithWords(strSeed, 4.0f, fNaN)));
  EXPECT_TRUE(AcbRun(tstWithWords(strSeed, 0.70710678f, std::numeric_limits<FLOAT>::infinity())));
  EXPECT_TRUE(AcbRun(tstWithWords(strSeed, 1.0f, fNaN)));
  for (size_t i = 0; i < strSeed.size(); i += 3) {
    std::string strDamaged = strSeed;
    // XOR with a value other than 0 changes the byte every time. The result is not checked, since
    // a damaged copy may be read or refused; the run only has to finish.
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    AcbRun(strDamaged);
  }
}

TEST_F(AnimatedCameraBytes, ValuesThatCannotBeUsedTakeTheirDefaultsAfterReading) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CAnimatedCameraProperties *pacp = new (mdTypeOf<CAnimatedCameraProperties>()) CAnimatedCameraProperties;
  pacp->ep_fDefaultFOV = fNaN;
  pacp->ep_fDefaultFocus = std::numeric_limits<FLOAT>::infinity();
  // A negated NaN is still NaN, so the sign must not get it past the check.
  pacp->ep_fDefaultAspect = -fNaN;
  pacp->mdPostRead();
  EXPECT_FLOAT_EQ(pacp->ep_fDefaultFOV, 90.0f);
  EXPECT_FLOAT_EQ(pacp->ep_fDefaultFocus, 0.0f);
  EXPECT_FLOAT_EQ(pacp->ep_fDefaultAspect, ACE_DEFAULT_ASPECT);
  obDeleteObject(pacp);

  for (SLONG slState : {0, 3, -1, 2}) {
    CAnimatedCameraEntity *pen = new (mdTypeOf<CAnimatedCameraEntity>()) CAnimatedCameraEntity;
    // The cast lets numbers in that may match no state. Of the four, only 2 ends as CS_MOVING; 0,
    // 3 and -1 all end as CS_IDLE.
    pen->en_csState = (CameraState)slState;
    pen->en_fFade = fNaN;
    pen->en_fFOVFactor = fNaN;
    pen->en_qvPlacement.v.x = fNaN;
    pen->mdPostRead();
    EXPECT_EQ(pen->en_csState, slState == 2 ? CS_MOVING : CS_IDLE) << slState;
    EXPECT_FLOAT_EQ(pen->en_fFade, 1.0f);
    EXPECT_FLOAT_EQ(pen->en_fFOVFactor, 1.0f);
    EXPECT_TRUE(std::isfinite(pen->en_qvPlacement.v.x));
    obDeleteObject(pen);
  }
}
