// The seat records' fuzz entry point on fixed inputs: the seed, nothing, a
// cut record and damaged ones all end without a fault.
#include "Game/PuppetKinds/Fuzz/SeatRecordFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>

namespace {

using SeatRecordBytes = PuppetFuzzBytesFixture;

INDEX SrbRun(const std::string &str) {
  return pkzFuzzSeatRecord(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST_F(SeatRecordBytes, WholeCutAndDamagedRecordsEndWithoutAFault) {
  const std::string strSeed = pkzSeatRecordSeed();
  EXPECT_EQ(SrbRun(strSeed), 2);
  EXPECT_EQ(SrbRun(std::string()), -1);
  EXPECT_EQ(SrbRun(strSeed.substr(0, strSeed.size() / 2)), -1);
  for (size_t i = 0; i < strSeed.size(); i += strSeed.size() / 16 + 1) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0x5A);
    EXPECT_GE(SrbRun(str), -1) << "byte " << i;
  }
}

}  // namespace
