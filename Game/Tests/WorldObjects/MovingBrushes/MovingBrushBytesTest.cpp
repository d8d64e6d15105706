// A moving brush and its markers from outside bytes: well-formed, cut
// short, with numbers that are no numbers, enumerations out of range, a
// chain that loops in no time, or damaged byte by byte, the brush is laid
// out, stepped and deleted.
#include "Game/Fuzz/WorldObjects/MovingBrushFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class MovingBrushBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL MbbRun(const std::string &str) {
  return mbrFuzzMovingBrush(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(MovingBrushBytes, ABrushOfAnyReadPropertiesLivesItsStepsAndGoes) {
  const std::string strSeed = mbrFuzzMovingBrushSeed();
  ASSERT_FALSE(strSeed.empty());
  EXPECT_TRUE(MbbRun(strSeed));
  EXPECT_FALSE(MbbRun(strSeed.substr(0, strSeed.size() / 2)));
  EXPECT_FALSE(MbbRun(strSeed.substr(0, 3)));
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // Times and the health that are no numbers: repaired.
  EXPECT_TRUE(MbbRun(tstWithWords(tstWithWords(strSeed, 0.5f, fNaN), 5.0f, -fNaN)));
  EXPECT_TRUE(MbbRun(tstWithWords(strSeed, 0.25f, std::numeric_limits<FLOAT>::infinity())));
  // The block action out of its range: refused by the reader, or repaired.
  MbbRun(tstWithWords(strSeed, (SLONG)BA_BOUNCE, (SLONG)77));
  // Travel and wait times of 0 everywhere loop in no time.
  EXPECT_TRUE(MbbRun(tstWithWords(tstWithWords(tstWithWords(strSeed, 0.5f, 0.0f), 0.25f, 0.0f), 0.1f, 0.0f)));
  // Negative travel times.
  EXPECT_TRUE(MbbRun(tstWithWords(strSeed, 0.5f, -3.0f)));
  for (size_t i = 0; i < strSeed.size(); i += 5) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    MbbRun(strDamaged);
  }
}
