// An inventory built from outside bytes: whatever it holds, it is made
// sound, and every query and gift keeps it so.
#include "Game/Player/Fuzz/PlayerInventoryFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using InventoryBytes = PuppetFuzzBytesFixture;

TEST_F(InventoryBytes, AnyInventoryAndAnyGiftsEndSound) {
  const auto Run = [](const std::string &str) {
    plrFuzzInventory(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  };
  Run(std::string());
  Run(std::string(200, '\xFF'));
  Run(std::string(200, '\x80'));
  std::string strNoise;
  for (INDEX i = 0; i < 1000; i++) strNoise += (char)(i * 37 + 11);
  Run(strNoise);
  // Every operation in turn, with the largest and smallest values.
  std::string strOps(96, '\0');
  for (INDEX iOp = 0; iOp < 24; iOp++) {
    strOps += (char)iOp;
    strOps += (iOp & 1) ? std::string("\x7F\xFF\xFF\xFF\x80\x00\x00\x00", 8) : std::string("\x00\x00\x00\x03\x00\x00\x00\x0A", 8);
  }
  Run(strOps);
}

}  // namespace
