// Seats and mounted characters from outside bytes, mounted on and stepped
// with any action program: well-formed, cut short or damaged, the ride and
// its riders end without a fault.
#include "Game/Puppet/Fuzz/RideSeatsFuzzing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>

namespace {

using RideSeatsBytes = PuppetFuzzBytesFixture;

TEST_F(RideSeatsBytes, AnyProgramAndDamagedSeatsEndWithoutAFault) {
  const std::string strSeed = pupFuzzRideSeed();
  const auto Run = [](const std::string &str) {
    return pupFuzzRideSeats(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  };
  pupFuzzWorld();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  // The seed's program leaves a rider seated.
  EXPECT_GE(Run(strSeed), 1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  EXPECT_EQ(Run(strSeed.substr(0, 10)), -1);
  EXPECT_EQ(Run(strSeed.substr(0, RIDE_FUZZ_PROGRAM + (strSeed.size() - RIDE_FUZZ_PROGRAM) / 2)), -1);
  for (const UBYTE ubAction : {0, 8, 0x30, 0xF0, 0xFF, 3, 4, 5}) {
    std::string str = strSeed;
    for (INDEX i = 0; i < RIDE_FUZZ_PROGRAM; i++) str[i] = (char)(ubAction + i * 7);
    EXPECT_GE(Run(str), 0) << (INDEX)ubAction;
  }
  for (size_t i = RIDE_FUZZ_PROGRAM; i < strSeed.size(); i += 13) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0x5A);
    Run(str);
  }
}

}  // namespace
