// Mission objectives from outside bytes: well-formed, cut short, damaged
// anywhere, sent a state the server cannot have, with and without a game
// information; each runs its 10 s and goes.
#include "Game/LevelLogic/Fuzz/ObjectiveFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class MissionObjectiveBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL MobRun(const std::string &str) {
  return mofFuzzObjective(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(MissionObjectiveBytes, EveryStateAndDamageRunsItsTenSeconds) {
  const std::string strSeed = mofObjectiveSeed();
  ASSERT_GT(strSeed.size(), 1u);
  EXPECT_TRUE(MobRun(strSeed));
  EXPECT_FALSE(MobRun(strSeed.substr(0, strSeed.size() / 2)));
  EXPECT_FALSE(MobRun(std::string()));
  // Every state byte, known and unknown, with and without game information.
  for (INDEX i = 0; i < 16; i++) {
    std::string str = strSeed;
    str[0] = (char)i;
    EXPECT_TRUE(MobRun(str)) << i;
  }
  for (size_t i = 1; i < strSeed.size(); i += 7) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    MobRun(strDamaged);
  }
  // Periods that are no numbers.
  for (const std::string &str : {tstWithWords(strSeed, 1.5f, std::numeric_limits<FLOAT>::quiet_NaN()),
                                 tstWithWords(strSeed, -2.0f, std::numeric_limits<FLOAT>::infinity())}) {
    ASSERT_NE(str, strSeed);
    EXPECT_TRUE(MobRun(str));
  }
}
