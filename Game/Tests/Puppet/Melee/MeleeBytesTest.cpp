// Parameters with melee attacks and run-over blasts from outside bytes:
// well-formed, cut short or damaged, every blow is dealt without a fault.
#include "Game/Puppet/Fuzz/PuppetMeleeFuzzing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Physics/Collision/BuiltinColliders.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>

namespace {

class MeleeBytes : public PuppetFuzzBytesFixture {
protected:
  BOOL mb_bCollidersRegistered = FALSE;
  // Blows find hulls through the precise contact tests.
  void SetUp(void) override {
    PuppetFuzzBytesFixture::SetUp();
    if (phyGetCollider(mdTypeOf<CPrimitiveHull>(), mdTypeOf<CPrimitiveHull>()) == nullptr) {
      phyRegisterPairHandlers();
      mb_bCollidersRegistered = TRUE;
    }
  }
  void TearDown(void) override {
    if (mb_bCollidersRegistered) {
      phyClearColliders();
      phyForgetBuiltinColliders();
    }
    PuppetFuzzBytesFixture::TearDown();
  }
};

TEST_F(MeleeBytes, AnyAttacksAndBlastsAreDealtWithoutAFault) {
  const std::string strSeed = pupFuzzMeleeSeed();
  const auto Run = [](const std::string &str) {
    return pupFuzzMelee(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  };
  // The test world is made first: the guards it may trip are not the blows'.
  pupFuzzWorld();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  // Two blasts of the melee attack and one of the run-over attack.
  EXPECT_EQ(Run(strSeed), 3);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  EXPECT_EQ(Run(std::string()), -1);
  EXPECT_EQ(Run(strSeed.substr(0, strSeed.size() / 2)), -1);
  for (size_t i = 0; i < strSeed.size(); i += 7) {
    std::string str = strSeed;
    str[i] = (char)(str[i] ^ 0x5A);
    Run(str);
  }
}

}  // namespace
