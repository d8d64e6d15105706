// Flying bullets and trails from outside bytes: well-formed, cut short or
// holding reaches, velocities, distances and types no bullet should have,
// each entity lives with numbers, every step ends and both are gone in time.
#include "Game/Projectiles/Fuzz/BulletEntitiesFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <memory>
#include <gtest/gtest.h>
#include <cstring>
#include <limits>

namespace {

CScriptInterface *BebCreateInterface(void) { return scrCreateInterface(); }

class BulletEntityBytes : public PuppetFuzzBytesFixture {
protected:
  std::unique_ptr<CCoreFileTypesScope> beb_pcft;
  void SetUp(void) override {
    PuppetFuzzBytesFixture::SetUp();
    beb_pcft = std::make_unique<CCoreFileTypesScope>();
    // The fuzz world's scripting, when this test makes it.
    sltDeclareScriptLua("Engine");
    scrSetInterfaceFactory(&BebCreateInterface);
    bulForgetBulletRepairReports();
  }
  void TearDown(void) override {
    bulForgetBulletRepairReports();
    resFreeUnusedStock();
    CExceptionContext ec;
    if (filFileExists(BEF_FUZZ_MODEL)) filDeleteFile_t(ec, BEF_FUZZ_MODEL);
    beb_pcft.reset();
    scrSetInterfaceFactory(nullptr);
    PuppetFuzzBytesFixture::TearDown();
  }
};

INDEX RunBytes(const std::string &str) {
  return bulFuzzBulletEntities(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

// The bytes with every 4-byte value that equals the one given replaced.
template<class T> std::string WithValues(std::string str, T tFrom, T tTo) {
  for (size_t i = 0; i + sizeof(T) <= str.size(); i++) {
    T t;
    memcpy(&t, str.data() + i, sizeof(t));
    if (t == tFrom) memcpy(str.data() + i, &tTo, sizeof(tTo));
  }
  return str;
}

}  // namespace

TEST_F(BulletEntityBytes, AnyBulletAndTrailPropertiesLiveWithoutAFault) {
  const std::string strBullet = bulFuzzBulletSeed();
  const std::string strTrail = bulFuzzTrailSeed();
  ASSERT_FALSE(strBullet.empty());
  ASSERT_FALSE(strTrail.empty());
  EXPECT_EQ(RunBytes(strBullet), 1);
  EXPECT_EQ(RunBytes(strTrail), 1);
  EXPECT_EQ(RunBytes(strBullet.substr(0, strBullet.size() / 2)), 0);
  EXPECT_EQ(RunBytes(std::string()), 0);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  for (const FLOAT fBad : {0.0f, -1.0f, fNaN, fInf, -fInf, 1e-30f, 3e38f}) {
    SCOPED_TRACE(fBad);
    std::string str = WithValues(WithValues(WithValues(strBullet, 50.0f, fBad), 100.0f, fBad), 10.0f, fBad);
    EXPECT_EQ(RunBytes(str), 1);
    // Stretched past any number.
    EXPECT_EQ(RunBytes(WithValues(strBullet, 1.0f, fBad)), 1);
    EXPECT_EQ(RunBytes(WithValues(strTrail, 20.0f, fBad)), 1);
  }
  // Damage and trail types no one defined: refused by the reader or
  // replaced after it.
  for (const INDEX iBad : {-7, 10, 99, 0x7FFFFFFF}) {
    EXPECT_LE(RunBytes(WithValues<INDEX>(strBullet, DMT_BULLET, iBad)), 1) << iBad;
    EXPECT_LE(RunBytes(WithValues<INDEX>(strTrail, BTT_MOVING, iBad)), 1) << iBad;
  }
}
