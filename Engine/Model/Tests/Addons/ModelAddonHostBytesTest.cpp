// The addon host's fuzz entry run over damaged hosts: whatever the bytes,
// reading, the editor operations, making and removing the addon data hold up.

#include "Engine/Model/Fuzz/ModelAddonHostFuzzing.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class ModelAddonHostBytes : public CAnimTestFixture {
protected:
  void SetUp() override {
    CAnimTestFixture::SetUp();
    mdlFuzzDeclareAddonKinds();
  }
  static INDEX Run(const std::string &str) {
    return mdlFuzzModelAddonHost((const uint8_t *)str.data(), str.size());
  }
};

}  // namespace

TEST_F(ModelAddonHostBytes, DamagedHostsAreReadOrRefusedWithoutHarm) {
  Ptr<CModelAddonHost> pmah = mdlFuzzMakeSeedAddonHost();
  const std::string strSeed = mftWrite(mdTypeOf<CModelAddonHost>(), pmah.Get());
  ASSERT_EQ(Run(strSeed), 3);
  // Bytes changed here and there, deterministically, and cut short.
  ULONG ulState = 0x2545F491u;
  const auto Next = [&ulState]() {
    ulState ^= ulState << 13;
    ulState ^= ulState >> 17;
    ulState ^= ulState << 5;
    return ulState;
  };
  for (INDEX iRound = 0; iRound < 300; iRound++) {
    std::string str = strSeed;
    const INDEX ctChanges = 1 + Next() % 4;
    for (INDEX i = 0; i < ctChanges; i++) str[Next() % str.size()] = (char)(Next() & 0xFF);
    if (iRound % 5 == 0) str.resize(Next() % str.size());
    Run(str);
  }
  EXPECT_EQ(Run(std::string()), -1);
}
