// The mechanism holder's fuzz entry run over damaged holders: whatever the
// bytes, reading, building with joints, moving, matching, setting a velocity
// and clearing must hold up.

#include "Engine/Physics/Tests/Support/MechanismRig.h"
#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Physics/Tests/Support/TestJoints.h"
#include "Engine/Physics/Fuzz/MechanismHolderFuzzing.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Memory/Memory.h"
#include <string>

namespace {

class MechanismHolderBytesTest : public MechanismRigFixture {
protected:
  BOOL mhb_bWasMainThread = FALSE;
  // As in the fuzz process, the test runs as the main thread: the deletions
  // that damaged holders queue run at once instead of staying pending.
  void SetUp() override {
    mhb_bWasMainThread = thrIsMainThread();
    thrRegisterMainThread();
    MechanismRigFixture::SetUp();
    // The built parts get the test joint kind.
    phytDeclareTypes();
  }
  void TearDown() override {
    MechanismRigFixture::TearDown();
    if (!mhb_bWasMainThread) thrUnregisterMainThread();
  }
  INDEX Run(const std::string &str) {
    return phyFuzzMechanismHolder((const uint8_t *)str.data(), str.size(), mrg_penOwner);
  }
};

}  // namespace

TEST_F(MechanismHolderBytesTest, DamagedHoldersAreBuiltOrRefusedWithoutHarm) {
  Ptr<CMechanismTemplateHolder> pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(mrgNewTemplate("Rig", {{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
                                                     {"Arm", 0, Vector3f(0, 1, 0), Vector3f(0.5f, 1, 0.5f), MRB_KINEMATIC},
                                                     {"Lid", 1, Vector3f(0, 0, 1), Vector3f(0, 0, 0), MRB_NONE},
                                                     {"Flag", 0, Vector3f(1, 0, 0), Vector3f(1, 1, 1), MRB_NONE}}));
  pmth->mts_cmtMechanisms[0]->mt_bForceSphereInertia = FALSE;
  const std::string strSeed = mrgHolderBytes(pmth.Get());
  ASSERT_FALSE(strSeed.empty());
  // The two parts with bodies were joined, and the joints went with the
  // mechanism.
  const SMemoryCounters mcBefore = memGetTypeCounters(mdTypeOf<CTestPointJoint>());
  ASSERT_EQ(Run(strSeed), 1);
  const SMemoryCounters mcAfter = memGetTypeCounters(mdTypeOf<CTestPointJoint>());
  EXPECT_EQ(mcAfter.mc_slMemoryOperations - mcBefore.mc_slMemoryOperations, 4);
  EXPECT_EQ(mcAfter.mc_slLiveObjects, mcBefore.mc_slLiveObjects);
  // Bytes changed here and there, deterministically, and cut short.
  ULONG ulState = 0x9E3779B9u;
  const auto Next = [&ulState]() {
    ulState ^= ulState << 13;
    ulState ^= ulState >> 17;
    ulState ^= ulState << 5;
    return ulState;
  };
  for (INDEX iRound = 0; iRound < 400; iRound++) {
    std::string str = strSeed;
    const INDEX ctChanges = 1 + Next() % 4;
    for (INDEX i = 0; i < ctChanges; i++) str[Next() % str.size()] = (char)(Next() & 0xFF);
    if (iRound % 5 == 0) str.resize(Next() % str.size());
    Run(str);
  }
  EXPECT_EQ(Run(std::string()), 0);
}
