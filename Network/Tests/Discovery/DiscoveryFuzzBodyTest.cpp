// The discovery-answer fuzz entry's body on whole answers and on cut and
// random copies of them: whole answers read and are found by the search,
// no bytes are read past their end.

#include "Network/Fuzz/DiscoveryFuzzing.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <random>

namespace {

TEST(DiscoveryAnswerFuzzBody, WholeAnswersReadAndCutOrRandomOnesStayInsideTheirBytes) {
  CLogLines ll;  // keeps the expected error lines out of the output
  CEnumeratedSession es;
  es.es_smProperties.SetValue("Level", "Sample");
  es.es_smProperties.SetValue("Na#me", "100%");
  UBYTE aub[NET_MAX_DATAGRAM];
  const SLONG sl = es.Write(aub, NET_MAX_DATAGRAM);
  EXPECT_TRUE(netfuzzDiscoveryAnswer(aub, (size_t)sl));
  for (SLONG ct = 0; ct < sl; ct++) {
    // A cut copy in a buffer of its own size.
    const std::vector<uint8_t> aubCut(aub, aub + ct);
    EXPECT_FALSE(netfuzzDiscoveryAnswer(aubCut.data(), aubCut.size())) << ct;
  }
  std::mt19937 rng(121);
  for (INDEX iRun = 0; iRun < 2000; iRun++) {
    std::vector<uint8_t> aubRandom((size_t)(rng() % 700));
    for (uint8_t &ub : aubRandom) ub = (uint8_t)(rng() % 4 == 0 ? "#%a"[rng() % 3] : rng());
    // Lengths that fit what follows, half of the time.
    if (aubRandom.size() >= 18 && iRun % 2 == 0) {
      const size_t ctText = rng() % (aubRandom.size() - 17);
      aubRandom[16] = (uint8_t)ctText;
      aubRandom[17] = (uint8_t)(ctText >> 8);
    }
    netfuzzDiscoveryAnswer(aubRandom.data(), aubRandom.size());
  }
}

}  // namespace
