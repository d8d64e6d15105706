// The camera database from outside bytes: well-formed, cut short, holding
// pitch limits that are no numbers, or damaged byte by byte; lookups keep
// giving the first control of a name with usable values.
#include "Game/Fuzz/Environment/CameraDatabaseFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Game/Support/ValueRepairs.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class CameraDatabaseBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL CdbRun(const std::string &str) {
  return envFuzzCameraDatabase(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(CameraDatabaseBytes, LookupsInAnyReadDatabaseGiveTheFirstUsableControl) {
  const std::string strSeed = envCameraDatabaseSeed();
  ASSERT_FALSE(strSeed.empty());
  EXPECT_TRUE(CdbRun(strSeed));
  EXPECT_FALSE(CdbRun(strSeed.substr(0, strSeed.size() / 2)));
  for (FLOAT fNumber : {-30.0f, 60.0f, 9.0f, 0.4f}) {
    for (FLOAT fBad : {std::numeric_limits<FLOAT>::quiet_NaN(), -std::numeric_limits<FLOAT>::infinity(), 0.0f}) {
      EXPECT_TRUE(CdbRun(tstWithWords(strSeed, fNumber, fBad)));
    }
  }
  for (size_t i = 0; i < strSeed.size(); i += 3) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    CdbRun(strDamaged);
  }
}
