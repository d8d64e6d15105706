// A first-episode camera and its ring from outside bytes (the fuzz seed,
// cut short and damaged byte by byte), and its properties and saved state
// holding values it cannot use.
#include "Game/Fuzz/Environment/VQ1CameraFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// Drives the camera code with bad input in two ways. The first test passes whole, shortened and
// altered seeds to vq1camFuzzCamera through VcbRun and expects nothing of the result itself, so
// whatever that function checks decides it. The second sets unusable values straight into the
// fields of new objects and calls mdPostRead, with no stream involved, then compares each field
// with its default. Those objects join no world, so each is deleted by the test.
class VQ1CameraBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

void VcbRun(const std::string &str) { vq1camFuzzCamera(reinterpret_cast<const uint8_t *>(str.data()), str.size()); }

}  // namespace

TEST_F(VQ1CameraBytes, AnyRingFromBytesRunsItsStepsWithFiniteViews) {
  const std::string strSeed = vq1camFuzzCameraSeed();
  ASSERT_FALSE(strSeed.empty());
  VcbRun(strSeed);
  VcbRun(std::string());
  for (size_t ct : {size_t(1), strSeed.size() / 3, strSeed.size() / 2}) VcbRun(strSeed.substr(0, ct));
  // Every third byte is altered, one per run, because each pass starts from a fresh copy. XOR with
  // a nonzero mask changes any byte, 0x00 becoming 0x5A, so no run repeats the plain seed.
  for (size_t i = 0; i < strSeed.size(); i += 3) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    VcbRun(strDamaged);
  }
}

TEST_F(VQ1CameraBytes, ValuesThatCannotBeUsedTakeTheirDefaultsAfterReading) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CVQ1CameraProperties *pcp = new (mdTypeOf<CVQ1CameraProperties>()) CVQ1CameraProperties;
  pcp->ep_fTime = fNaN;
  pcp->ep_fFOV = fInf;
  pcp->ep_fRotateSpeed = -fInf;
  pcp->ep_fRadZ = fNaN;
  pcp->ep_eetAutoCameraEndEvent = (EventEType)77;
  pcp->mdPostRead();
  // NaN equals nothing, itself included, so an equality check also fails if the NaN was left in
  // place.
  EXPECT_EQ(pcp->ep_fTime, 5.0f);
  EXPECT_EQ(pcp->ep_fFOV, 90.0f);
  EXPECT_EQ(pcp->ep_fRotateSpeed, 180.0f);
  EXPECT_EQ(pcp->ep_fRadZ, 8.0f);
  EXPECT_EQ(pcp->ep_eetAutoCameraEndEvent, EET_STOP);
  obDeleteObject(pcp);

  CVQ1CameraMarkerProperties *pmp = new (mdTypeOf<CVQ1CameraMarkerProperties>()) CVQ1CameraMarkerProperties;
  pmp->ep_fDeltaTime = fNaN;
  pmp->ep_fTension = fInf;
  pmp->ep_fRatioY = fNaN;
  pmp->mdPostRead();
  EXPECT_EQ(pmp->ep_fDeltaTime, 5.0f);
  EXPECT_EQ(pmp->ep_fTension, 0.0f);
  EXPECT_EQ(pmp->ep_fRatioY, 0.5f);
  obDeleteObject(pmp);

  CVQ1CameraEntity *pen = new (mdTypeOf<CVQ1CameraEntity>()) CVQ1CameraEntity;
  pen->en_fTimeDelta = fNaN;
  // One component is spoilt here and one in the quaternion below, but the checks compare the whole
  // value: zero vector and identity.
  pen->en_vTNp0.y = fInf;
  pen->en_qANp1.w = fNaN;
  pen->en_eetAutoCameraEndEvent = (EventEType)-1;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_fTimeDelta, 0.0f);
  EXPECT_EQ(pen->en_vTNp0, Vector3f(0, 0, 0));
  EXPECT_EQ(pen->en_qANp1, Quaternion::Identity());
  EXPECT_EQ(pen->en_eetAutoCameraEndEvent, EET_STOP);
  obDeleteObject(pen);
}
