// The remote-call fuzz entry's body on whole calls and on cut and random
// copies of them: whole calls run, and no bytes make the decoder leave them
// or run a function whose arguments it could not read.

#include "Network/Fuzz/CallFuzzing.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

std::vector<uint8_t> Bytes(const std::string &str) { return std::vector<uint8_t>(str.begin(), str.end()); }

TEST(RemoteCallFuzzBody, WholeCallsRunAndCutOrRandomOnesNeverLeaveTheirBytes) {
  CLogLines ll;  // keeps the expected error lines out of the output
  const std::vector<uint8_t> aubAim = Bytes(std::string("\x01\x00\x00\x00\x80\x3F\x04\x03\x02\x01", 10));
  std::vector<uint8_t> aubEvery = Bytes(std::string("\x06\x01", 2));
  aubEvery.resize(2 + 92, 0);
  // The handle (second from the end, so travelling second) names the other
  // entity under the client's server handle.
  const ULONG ulServer = 0x01000002;
  for (INDEX i = 0; i < 4; i++) aubEvery[2 + 4 + i] = (uint8_t)(ulServer >> (8 * i));
  EXPECT_TRUE(netfuzzInvokeCall(aubAim.data(), aubAim.size()));
  EXPECT_TRUE(netfuzzInvokeCall(aubEvery.data(), aubEvery.size()));
  // As the server receives it, that handle names nothing of its own.
  aubEvery[1] = 0;
  EXPECT_FALSE(netfuzzInvokeCall(aubEvery.data(), aubEvery.size()));
  aubEvery[1] = 1;

  for (const std::vector<uint8_t> &aub : {aubAim, aubEvery}) {
    for (size_t ct = 2; ct < aub.size(); ct++) {
      // A cut copy in a buffer of its own size.
      const std::vector<uint8_t> aubCut(aub.begin(), aub.begin() + (ptrdiff_t)ct);
      EXPECT_FALSE(netfuzzInvokeCall(aubCut.data(), aubCut.size())) << ct;
    }
  }
  std::mt19937 rng(160);
  for (INDEX iRun = 0; iRun < 2000; iRun++) {
    std::vector<uint8_t> aub((size_t)(rng() % 120));
    for (uint8_t &ub : aub) ub = (uint8_t)rng();
    netfuzzInvokeCall(aub.data(), aub.size());
  }
}

}  // namespace
