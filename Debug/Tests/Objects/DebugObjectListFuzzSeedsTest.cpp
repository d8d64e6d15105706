// The fuzz body of the debug-object list on seeds and on pseudo-random
// inputs, as every build runs it.
#include "Debug/Fuzz/DebugObjectListFuzzing.h"
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

TEST(DebugObjectListFuzz, SeedsAndRandomInputsKeepOrderAndOwnership) {
  const std::vector<std::vector<uint8_t>> aaubSeeds = {
    {},
    {0, 0, 0, 2, 1, 0, 0, 3, 16, 0, 0, 2},       // a float and a bool of one key
    {2, 1, 1, 0, 6, 0, 0, 0, 200},               // an owner that is gone, then an expiry
    {0, 0, 0, 0, 9, 0, 0, 0, 0, 16, 2, 0, 1, 0, 0, 0, 0, 1},  // made not unique, then found no more
    {0x80, 0, 1, 0, 5, 'a', 'B', 'c', 'd', 'e', 5, 0, 1, 0},
  };
  for (const auto &aub : aaubSeeds) dbgfuzzDebugObjectList(aub.data(), aub.size());
  std::mt19937 rng(175);
  for (int iRun = 0; iRun < 200; iRun++) {
    std::vector<uint8_t> aub(rng() % 600);
    for (uint8_t &ub : aub) ub = (uint8_t)rng();
    dbgfuzzDebugObjectList(aub.data(), aub.size());
  }
  EXPECT_EQ(dbgGetDebugObjectCount(), 0);
}

}  // namespace
