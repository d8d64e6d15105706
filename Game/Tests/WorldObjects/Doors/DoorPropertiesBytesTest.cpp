// A door's properties from outside bytes: well-formed, cut short, holding
// numbers that are not finite or damaged byte by byte, the door takes every
// command and touch and goes; a saved door's state outside its enumeration
// and its broken numbers take their defaults.
#include "Game/Fuzz/WorldObjects/DoorPropertiesFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class DoorPropertiesBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL DpbRun(const std::string &str) {
  return doorFuzzDoorProperties(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(DoorPropertiesBytes, ADoorOfAnyReadPropertiesTakesEveryCommandAndGoes) {
  const std::string strSeed = doorFuzzDoorPropertiesSeed();
  ASSERT_FALSE(strSeed.empty());
  EXPECT_TRUE(DpbRun(strSeed));
  EXPECT_FALSE(DpbRun(strSeed.substr(0, strSeed.size() / 2)));
  // Numbers not finite: repaired.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  EXPECT_TRUE(DpbRun(tstWithWords(tstWithWords(tstWithWords(strSeed, 0.625f, fNaN), 0.375f, fInf), 7.0f, -fInf)));
  for (size_t i = 0; i < strSeed.size(); i += 5) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    DpbRun(strDamaged);
  }
}

TEST_F(DoorPropertiesBytes, ASavedStateOutsideItsValuesOrABrokenNumberTakesItsDefault) {
  CDoorEntity *pen = new (mdTypeOf<CDoorEntity>()) CDoorEntity;
  pen->en_dsState = (EDoorState)9;
  pen->en_dsNetState = (EDoorState)0;
  pen->en_dfFlags = 0xFFFFFFFFUL;
  pen->en_fClosingDelayTime = std::numeric_limits<FLOAT>::quiet_NaN();
  pen->en_fNetCurrentAnimOffset = std::numeric_limits<FLOAT>::infinity();
  pen->mdPostRead();
  EXPECT_EQ(pen->en_dsState, DS_CLOSED);
  EXPECT_EQ(pen->en_dsNetState, DS_CLOSED);
  EXPECT_EQ(pen->en_dfFlags, DF_MASK_DEFINED);
  EXPECT_EQ(pen->en_fClosingDelayTime, 1.0f);
  EXPECT_EQ(pen->en_fNetCurrentAnimOffset, 0.0f);
  obDeleteObject(pen);
}
