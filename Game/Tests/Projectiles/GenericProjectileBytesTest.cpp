// Generic projectiles from outside bytes: well-formed parameters and shots,
// cut short, or holding numbers and kinds no projectile should have, each
// flies, touches a wall, a puppet and another projectile, explodes and is
// removed, with finite numbers throughout.
#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Support/ValueRepairs.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

CScriptInterface *GpbCreateInterface(void) { return scrCreateInterface(); }

class GenericProjectileBytes : public PuppetFuzzBytesFixture {
protected:
  std::unique_ptr<CCoreFileTypesScope> gpb_pcft;
  // The flights draw random numbers and move the clock: both are restored.
  SRandomState gpb_rsSaved = mth_rsRandom;
  Time gpb_tmSaved = tim_tmCurrentTime;
  void SetUp(void) override {
    PuppetFuzzBytesFixture::SetUp();
    gpb_pcft = std::make_unique<CCoreFileTypesScope>();
    sltDeclareScriptLua("Engine");
    scrSetInterfaceFactory(&GpbCreateInterface);
    gmForgetValueRepairReports();
  }
  void TearDown(void) override {
    gmForgetValueRepairReports();
    resFreeUnusedStock();
    gpb_pcft.reset();
    scrSetInterfaceFactory(nullptr);
    mth_rsRandom = gpb_rsSaved;
    timSetCurrentTime(gpb_tmSaved);
    PuppetFuzzBytesFixture::TearDown();
  }
};

INDEX RunBytes(const std::string &str) {
  return prjFuzzGenericProjectiles(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(GenericProjectileBytes, AnyParametersAndShotsFlyExplodeAndAreRemovedWithoutAFault) {
  const std::string strParams = prjFuzzParamsSeed();
  const std::string strShot = prjFuzzShotSeed();
  ASSERT_FALSE(strParams.empty());
  ASSERT_FALSE(strShot.empty());
  EXPECT_EQ(RunBytes(strParams), 1);
  EXPECT_EQ(RunBytes(strShot), 1);
  EXPECT_EQ(RunBytes(strParams.substr(0, strParams.size() / 2)), 0);
  EXPECT_EQ(RunBytes(std::string()), 0);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  for (const FLOAT fBad : {0.0f, -1.0f, fNaN, fInf, -fInf, 1e-30f, 3e38f}) {
    SCOPED_TRACE(fBad);
    // Hot spot, fall-off, speeds, power and stretch past any number.
    EXPECT_EQ(RunBytes(tstWithWords(tstWithWords(strParams, 2.0f, fBad), 6.0f, fBad)), 1);
    EXPECT_EQ(RunBytes(tstWithWords(tstWithWords(strShot, 60.0f, fBad), 0.5f, fBad)), 1);
    EXPECT_EQ(RunBytes(tstWithWords(strShot, 2.0f, fBad)), 1);
  }
  // Kinds, natures and amounts no one defined: refused by the reader or
  // replaced after it.
  for (const SLONG slBad : {-7, 6, 99, 0x7FFFFFFF, -0x7FFFFFFF}) {
    EXPECT_LE(RunBytes(tstWithWords<SLONG>(strParams, SPRT_CANNON, slBad)), 1) << slBad;
    EXPECT_LE(RunBytes(tstWithWords<SLONG>(strParams, 30, slBad)), 1) << slBad;
    EXPECT_LE(RunBytes(tstWithWords<SLONG>(strParams, 40, slBad)), 1) << slBad;
  }
}
