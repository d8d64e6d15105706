// Placed puppet properties from outside bytes: well-formed, cut short or
// damaged, a puppet's whole life over them ends without a fault.
#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>

namespace {

using PuppetLifeBytes = PuppetFuzzBytesFixture;

TEST_F(PuppetLifeBytes, WholeDamagedAndEmptyBytesEndWithoutAFault) {
  const std::string strSeed = pupFuzzPuppetSeed();
  ASSERT_FALSE(strSeed.empty());
  // The test world is made first: the guards it may trip are not the
  // puppet's.
  pupFuzzWorld();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  const auto Run = [](const std::string &str) {
    return pupFuzzPuppetLife(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  };
  EXPECT_TRUE(Run(strSeed));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  EXPECT_FALSE(Run(std::string()));
  EXPECT_FALSE(Run(strSeed.substr(0, strSeed.size() / 2)));
  for (size_t i = 0; i < strSeed.size(); i += 7) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0x5A);
    Run(str);
  }
}

}  // namespace
