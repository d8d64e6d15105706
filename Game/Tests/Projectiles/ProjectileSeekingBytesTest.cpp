// Seeking projectiles from outside bytes: well-formed parameters, cut
// short, or with seeking values no projectile should have, each flies among
// circling puppets, explodes and is removed, with finite numbers throughout.
#include "Game/Projectiles/Fuzz/SeekingFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Support/ValueRepairs.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

CScriptInterface *PsbCreateInterface(void) { return scrCreateInterface(); }

class ProjectileSeekingBytes : public PuppetFuzzBytesFixture {
protected:
  std::unique_ptr<CCoreFileTypesScope> psb_pcft;
  // The flights draw random numbers and move the clock: both are restored.
  SRandomState psb_rsSaved = mth_rsRandom;
  Time psb_tmSaved = tim_tmCurrentTime;
  void SetUp(void) override {
    PuppetFuzzBytesFixture::SetUp();
    psb_pcft = std::make_unique<CCoreFileTypesScope>();
    sltDeclareScriptLua("Engine");
    scrSetInterfaceFactory(&PsbCreateInterface);
    gmForgetValueRepairReports();
  }
  void TearDown(void) override {
    gmForgetValueRepairReports();
    resFreeUnusedStock();
    psb_pcft.reset();
    scrSetInterfaceFactory(nullptr);
    mth_rsRandom = psb_rsSaved;
    timSetCurrentTime(psb_tmSaved);
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL PsbRunBytes(const std::string &str) {
  return prjFuzzSeeking(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(ProjectileSeekingBytes, AnySeekingParametersFlyAmongPuppetsExplodeAndAreRemovedWithoutAFault) {
  const std::string strSeed = prjSeekFuzzSeed();
  ASSERT_FALSE(strSeed.empty());
  EXPECT_TRUE(PsbRunBytes(strSeed));
  EXPECT_FALSE(PsbRunBytes(strSeed.substr(0, strSeed.size() / 2)));
  EXPECT_FALSE(PsbRunBytes(std::string()));
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // Speed, period, ratios, cone, turn rate and stop distance past any number.
  for (const FLOAT fBad : {0.0f, -1.0f, fNaN, fInf, -fInf, 1e-30f, 3e38f}) {
    for (const FLOAT fWord : {25.0f, 0.1f, 0.5f, 60.0f, 120.0f, 1.0f}) {
      EXPECT_TRUE(PsbRunBytes(tstWithWords(strSeed, fWord, fBad))) << fBad << " for " << fWord;
    }
  }
}
