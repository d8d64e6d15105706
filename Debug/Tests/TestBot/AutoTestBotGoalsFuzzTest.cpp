// The goals fuzz body on its seeds and on bytes of a fixed random sequence.
#include "Debug/Fuzz/AutoTestBotGoalsFuzzing.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include <gtest/gtest.h>
#include <random>

TEST(AutoTestBotGoalsFuzz, AnyFightItemOrRecoveryKeepsTheStackSoundAndTheWalkFinite) {
  svcStartConsole();
  std::vector<std::string> astr = dbgAutoTestBotGoalsSeeds();
  std::mt19937 rnd(1762);
  for (INDEX i = 0; i < 8; i++) {
    std::string str(256 + i * 512, '\0');
    for (char &ch : str) ch = (char)(rnd() & 0xFF);
    astr.push_back(str);
  }
  for (size_t i = 0; i < astr.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(dbgFuzzAutoTestBotGoals((const uint8_t *)astr[i].data(), astr[i].size()));
  }
  svcStopConsole();
}
