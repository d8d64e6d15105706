// A touch field's properties from outside bytes: well-formed, cut short or
// holding values it cannot use, two fields run their 10 s, stop stepping
// once nobody touches them and go.
#include "Game/LevelLogic/Fuzz/TouchFieldFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class TouchFieldBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL TfbRun(const std::string &str) {
  return tfzFuzzTouchField(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(TouchFieldBytes, TwoFieldsRunTheirTenSecondsWhateverTheValues) {
  const std::string strSeed = tfzFuzzTouchFieldSeed();
  ASSERT_FALSE(strSeed.empty());
  EXPECT_TRUE(TfbRun(strSeed));
  EXPECT_FALSE(TfbRun(strSeed.substr(0, strSeed.size() / 2)));
  // The exit check time not finite, the event types outside their range:
  // read and repaired, or refused whole.
  TfbRun(tstWithWords(strSeed, 0.5f, std::numeric_limits<FLOAT>::quiet_NaN()));
  TfbRun(tstWithWords(tstWithWords(strSeed, (SLONG)EET_DEACTIVATE, (SLONG)77), (SLONG)EET_ACTIVATE, (SLONG)-3));
  for (size_t i = 0; i < strSeed.size(); i += 5) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    TfbRun(strDamaged);
  }
}
