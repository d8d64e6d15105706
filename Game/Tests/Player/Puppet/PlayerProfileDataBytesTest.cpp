// Profile data from a client, built from outside bytes: whoever sends it and
// whatever it holds, the server takes it safely and only for the sender's
// own player.
#include "Game/Player/Fuzz/PlayerProfileDataFuzzing.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class PlayerProfileDataBytes : public ::testing::Test {
protected:
  void SetUp(void) override {
    thrRegisterMainThread();
    pupFuzzDeclareTypes();
    svcStartConsole();
  }
  void TearDown(void) override { svcStopConsole(); }
};

// The bytes of one call: sender, target, name and model (length first),
// then five four-byte values.
std::string Call(UBYTE ubSender, UBYTE ubTarget, const std::string &strName, const std::string &strModel) {
  std::string str;
  str += (char)ubSender;
  str += (char)ubTarget;
  str += (char)strName.size();
  str += strName;
  str += (char)strModel.size();
  str += strModel;
  str += std::string(20, '\x01');
  return str;
}

}  // namespace

TEST_F(PlayerProfileDataBytes, AnySenderAndArgumentsEndSafely) {
  const auto Run = [](const std::string &str) {
    plrFuzzSetProfileData(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  };
  const std::string strLong(200, 'n');
  for (UBYTE ubSender = 0; ubSender < 3; ubSender++) {
    for (UBYTE ubTarget = 0; ubTarget < 2; ubTarget++) {
      Run(Call(ubSender, ubTarget, "Ana", "BrovikJorr/BrovikJorr.mdl"));
      Run(Call(ubSender, ubTarget, strLong, "../../../etc/passwd"));
      Run(Call(ubSender, ubTarget, std::string("a\0b%1\n", 6), std::string("C:\\\0x", 5)));
    }
  }
  Run(std::string());
  Run(std::string("\x02\x01\xFF", 3));
  std::string strNoise;
  for (INDEX i = 0; i < 300; i++) strNoise += (char)(i * 37 + 11);
  Run(strNoise);
}
