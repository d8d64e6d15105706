// Chains of player action markers built from outside bytes: every step
// ends and follows a bounded number of markers, whatever they hold.
#include "Game/Player/Fuzz/PlayerActionMarkersFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using ActionMarkerBytes = PuppetFuzzBytesFixture;

// The bytes of one marker: action, wait, speed, place, target, trigger,
// world link.
std::string MarkerBytes(INDEX iAction, ULONG ulWait, ULONG ulSpeed, UBYTE ubTarget, UBYTE ubTrigger) {
  std::string str;
  for (ULONG ul : {(ULONG)iAction, ulWait, ulSpeed}) {
    for (INDEX i = 3; i >= 0; i--) str += (char)((ul >> (i * 8)) & 0xFF);
  }
  str += std::string("\x02\xFD", 2);
  str += (char)ubTarget;
  str += (char)ubTrigger;
  str += (char)0xFF;
  return str;
}

TEST_F(ActionMarkerBytes, AnyChainRunsBoundedSteps) {
  CLogLines ll;  // the loops' messages stay out of the test's output
  const auto Run = [](const std::string &str) {
    plrFuzzActionMarkers(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  };
  Run(std::string());
  Run(std::string(300, '\xFF'));
  Run(std::string(300, '\x01'));
  std::string strNoise;
  for (INDEX i = 0; i < 2000; i++) strNoise += (char)(i * 53 + 7);
  Run(strNoise);
  // Every action once in a ring of 8 markers, with NaN, huge and negative
  // waits and speeds.
  const ULONG aulFloats[] = {0x7FC00000UL, 0x7F7FFFFFUL, 0xBF800000UL, 0x00000000UL, 0x3F000000UL};
  for (INDEX iFirst = 0; iFirst < 32; iFirst += 8) {
    std::string str(1, '\x07');
    for (INDEX i = 0; i < 8; i++) {
      str += MarkerBytes(iFirst + i, aulFloats[i % 5], aulFloats[(i + 2) % 5], (UBYTE)((i + 1) % 8), (UBYTE)(i % 10));
    }
    Run(str);
  }
  // Markers that trigger each other and complete at once.
  std::string strTriggers(1, '\x01');
  strTriggers += MarkerBytes(PAA_NOGRAVITY, 0, 0, 0, 0);
  strTriggers += MarkerBytes(PAA_TURNONGRAVITY, 0, 0, 1, 0);
  Run(strTriggers);
}

}  // namespace
