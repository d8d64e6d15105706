// Parameters with shooting processes from outside bytes, shot with any
// rounds: well-formed, cut short or damaged, the shooting ends without a
// fault.
#include "Game/Puppet/Fuzz/PuppetShootingFuzzing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <climits>

namespace {

using ShootingBytes = PuppetFuzzBytesFixture;

TEST_F(ShootingBytes, AnyRoundsProcessesAndDamagedParametersEndWithoutAFault) {
  const std::string strSeed = pupFuzzShootingSeed();
  const auto Run = [](const std::string &str) {
    return pupFuzzShooting(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  };
  // The test world is made first: the guards it may trip are not the shooting's.
  pupFuzzWorld();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  EXPECT_EQ(Run(strSeed), 1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  EXPECT_EQ(Run(strSeed.substr(0, 4)), -1);
  EXPECT_EQ(Run(strSeed.substr(0, strSeed.size() / 2)), -1);
  for (const INDEX ctRounds : {0, -7, INT_MAX, INT_MIN}) {
    for (const char cProcess : {0, 1, 2, 100}) {
      std::string str = strSeed;
      std::memcpy(str.data(), &ctRounds, 4);
      str[4] = cProcess;
      EXPECT_GE(Run(str), 0) << ctRounds << " " << (INDEX)cProcess;
    }
  }
  for (size_t i = 5; i < strSeed.size(); i += 11) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0x5A);
    Run(str);
  }
}

}  // namespace
