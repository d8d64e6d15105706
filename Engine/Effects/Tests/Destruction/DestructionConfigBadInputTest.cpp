// Destruction configurations from damaged files, as the fuzz entry point
// plays them: refused, or played with every kind of effect without harm,
// and every entity made goes again.

#include "Engine/Effects/Fuzz/DestructionConfigFuzzing.h"
#include "Engine/Effects/Tests/Support/DestructionWorldFixture.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace {
class DestructionConfigBadInput : public DestructionWorldFixture {};
}  // namespace

// The seed is written to bytes and read back before it is played, which shows that the undamaged
// bytes load and that the damage alone explains a refusal in the next test.
TEST_F(DestructionConfigBadInput, TheSeedPlaysEveryKindAndLeavesNothingBehind) {
  Ptr<CDestructionHolder> pdh = dfxFuzzSeedConfigs();
  const std::string strSeed = mdlFuzzWrittenBytes(mdTypeOf<CDestructionHolder>(), pdh.Get());
  Ptr<CDestructionHolder> pdhRead = texFuzzReadObject<CDestructionHolder>((const uint8_t *)strSeed.data(), strSeed.size());
  ASSERT_NE(pdhRead.Get(), nullptr);
  ASSERT_EQ(pdhRead->dh_cdcConfigs.Count(), 1);
  EXPECT_EQ(pdhRead->dh_cdcConfigs[0]->dc_cdeEffects.Count(), 8);
  // Debris, particles, shakes, lights, sounds and ground effects are made.
  EXPECT_GT(dfxFuzzPlayConfig(*pdhRead->dh_cdcConfigs[0], *dwf_pdfw), 10);
  EXPECT_EQ(dwf_pdfw->dfw_pwo->wo_cenEntities.Count(), 0);
}

TEST_F(DestructionConfigBadInput, DamagedConfigurationsAreRefusedOrPlayedWithoutHarm) {
  Ptr<CDestructionHolder> pdh = dfxFuzzSeedConfigs();
  const std::string strSeed = mdlFuzzWrittenBytes(mdTypeOf<CDestructionHolder>(), pdh.Get());
  const auto Play = [&](const std::string &strBytes, size_t ctBytes) {
    dfxFuzzConfigs((const uint8_t *)strBytes.data(), ctBytes, *dwf_pdfw);
    // Pending resource tasks run before the count, so that none is carried into the next play.
    resRunPendingResourceTasks();
    EXPECT_EQ(dwf_pdfw->dfw_pwo->wo_cenEntities.Count(), 0);
  };
  const size_t ctSize = strSeed.size();
  // From no bytes at all to all but the last; the string stays whole and only the length passed
  // shrinks.
  for (size_t ctCut : {(size_t)0, (size_t)1, (size_t)12, ctSize / 3, ctSize / 2, ctSize - 1}) {
    SCOPED_TRACE(ctCut);
    Play(strSeed, ctCut);
  }
  // About sixty positions spread over the file: 6000 bytes give a step of 100. The minimum of 1
  // keeps the loop moving when the seed is shorter than 60 bytes.
  for (size_t iAt = 0; iAt < ctSize; iAt += std::max<size_t>(ctSize / 60, 1)) {
    SCOPED_TRACE(iAt);
    for (UBYTE ubValue : {(UBYTE)0xFF, (UBYTE)0x7F, (UBYTE)0x00}) {
      // A fresh copy for each value, so exactly one byte differs from the seed at most.
      std::string strDamaged = strSeed;
      strDamaged[iAt] = (char)ubValue;
      Play(strDamaged, strDamaged.size());
    }
  }
}
