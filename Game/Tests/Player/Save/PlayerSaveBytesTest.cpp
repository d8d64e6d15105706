// A save and an inventory read from outside bytes: the intact pair reads
// back, and damaged, cut or foreign bytes end sound or are refused.

#include "Game/Player/Fuzz/PlayerSaveFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using PlayerSaveBytes = PuppetFuzzBytesFixture;

INDEX RunBytes(const std::string &str) { return plrFuzzSave(reinterpret_cast<const uint8_t *>(str.data()), str.size()); }

TEST_F(PlayerSaveBytes, TheSavedPairReadsBackAndAnyDamageEndsSoundOrRefused) {
  const std::string strSeed = plrFuzzSaveSeed();
  const size_t iMarker = strSeed.find(FUZZ_FILE_MARKER);
  ASSERT_NE(iMarker, std::string::npos);
  EXPECT_EQ(RunBytes(strSeed), 2);
  // Either file alone; none.
  EXPECT_EQ(RunBytes(strSeed.substr(0, iMarker)), 1);
  EXPECT_EQ(RunBytes(strSeed.substr(iMarker)), 1);
  EXPECT_EQ(RunBytes(std::string()), 0);
  EXPECT_EQ(RunBytes(std::string(300, '\xFF')), 0);
  // Each byte changed in turn, and the bytes cut short at each length.
  for (size_t i = 0; i < strSeed.size(); i++) {
    for (char chMask : {'\x01', '\x80', '\xFF'}) {
      std::string str = strSeed;
      str[i] = (char)(str[i] ^ chMask);
      EXPECT_LE(RunBytes(str), 2) << i;
    }
    // Cut before the marker, no inventory is left.
    EXPECT_LE(RunBytes(strSeed.substr(0, i)), i <= iMarker ? 1 : 2) << i;
  }
}

}  // namespace
