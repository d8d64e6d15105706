// The search fuzz body on its seeds and on bytes of a fixed random sequence.
#include "Debug/Fuzz/AutoTestBotSearchFuzzing.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include <gtest/gtest.h>
#include <random>

MD_DECLARE_BLOCK("AutoTestBotSearchFuzz", "AutoTestBotSearchFuzz", _adrAtbSearchFuzz);

TEST(AutoTestBotSearchFuzz, AnyTargetsAndItemsKeepTheStackSound) {
  svcStartConsole();
  std::vector<std::string> astr = dbgAutoTestBotSearchSeeds();
  std::mt19937 rnd(1760);
  for (INDEX i = 0; i < 8; i++) {
    std::string str(96 + i * 64, '\0');
    for (char &ch : str) ch = (char)(rnd() & 0xFF);
    astr.push_back(str);
  }
  for (size_t i = 0; i < astr.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(dbgFuzzAutoTestBotSearch((const uint8_t *)astr[i].data(), astr[i].size()));
  }
  svcStopConsole();
}
