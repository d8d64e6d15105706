// The simple effect's and the shaker's properties from outside bytes:
// well-formed, cut short, holding values they cannot use or damaged byte by
// byte, the entity is set up, booted, started, stepped and goes.
#include "Game/Fuzz/Environment/EffectEntitiesFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

class EffectEntitiesBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL EebSimple(const std::string &str) {
  return eefFuzzSimpleEffect(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}
BOOL EebShaker(const std::string &str) {
  return eefFuzzShaker(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(EffectEntitiesBytes, AnEffectOfAnyReadPropertiesPlaysAndGoes) {
  const std::string strSimple = eefFuzzSimpleEffectSeed();
  const std::string strShaker = eefFuzzShakerSeed();
  ASSERT_FALSE(strSimple.empty());
  ASSERT_FALSE(strShaker.empty());
  EXPECT_TRUE(EebSimple(strSimple));
  EXPECT_TRUE(EebShaker(strShaker));
  // Each reads only its own class.
  EXPECT_FALSE(EebSimple(strShaker));
  EXPECT_FALSE(EebShaker(strSimple));
  EXPECT_FALSE(EebSimple(strSimple.substr(0, strSimple.size() / 2)));
  EXPECT_FALSE(EebShaker(strShaker.substr(0, strShaker.size() / 2)));
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  EXPECT_TRUE(EebSimple(tstWithWords(tstWithWords(strSimple, 12.0f, fNaN), 1.5f, -fInf)));
  EXPECT_TRUE(EebShaker(tstWithWords(tstWithWords(strShaker, 4.0f, fNaN), 10.0f, fInf)));
  for (const std::string *pstr : {&strSimple, &strShaker}) {
    for (size_t i = 0; i < pstr->size(); i += 3) {
      std::string strDamaged = *pstr;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      eefFuzzEffectEntities(reinterpret_cast<const uint8_t *>(strDamaged.data()), strDamaged.size());
    }
  }
}
