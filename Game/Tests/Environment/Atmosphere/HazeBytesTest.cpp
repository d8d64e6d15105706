// Haze properties from outside bytes: well-formed, cut short, holding
// values that are no numbers or damaged byte by byte, the haze is set up
// with its directions in heading order, booted and deleted.
#include "Game/Fuzz/Environment/HazeFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class HazeBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL HzbRun(const std::string &str) { return hzfFuzzHaze(reinterpret_cast<const uint8_t *>(str.data()), str.size()); }

}  // namespace

TEST_F(HazeBytes, AHazeOfAnyReadPropertiesSortsItsDirectionsAndGoes) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  const std::string strSeed = hzfHazeSeed();
  ASSERT_FALSE(strSeed.empty());
  EXPECT_TRUE(HzbRun(strSeed));
  EXPECT_FALSE(HzbRun(strSeed.substr(0, strSeed.size() / 2)));
  // The sizes (100), the near distance (50) and the fade (3) as no numbers.
  for (FLOAT fNumber : {100.0f, 50.0f, 3.0f}) {
    EXPECT_TRUE(HzbRun(tstWithWords(strSeed, fNumber, fNaN)));
    EXPECT_TRUE(HzbRun(tstWithWords(strSeed, fNumber, -fInf)));
  }
  // Angles at the ends of the range.
  EXPECT_TRUE(HzbRun(tstWithWords<INDEX>(strSeed, 725, (INDEX)0x80000000)));
  for (size_t i = 0; i < strSeed.size(); i += 3) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    HzbRun(strDamaged);
  }
}
