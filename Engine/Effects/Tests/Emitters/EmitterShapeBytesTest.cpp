// The emitter shapes' fuzz entry run over its seeds and over bytes changed
// from them: every kind prepares and places from tame and raw values, and
// finite inputs give finite placements (the entry stops the run otherwise).
#include "Engine/Effects/Tests/Emitters/EmitterShapeTestSupport.h"
#include "Engine/Effects/Fuzz/EmitterShapeFuzzing.h"
#include <string>

namespace {

class EmitterShapeBytes : public CEmitterShapeFixture {
protected:
  static INDEX Run(const std::string &str) { return fxFuzzEmitterShape((const uint8_t *)str.data(), str.size()); }
};

}  // namespace

TEST_F(EmitterShapeBytes, SeedsOfEveryKindAndBytesChangedFromThemPlaceFinitely) {
  EXPECT_EQ(Run(std::string()), 1);
  // Changes of a generator of the test's own.
  SRandomState rs{0x9E3779B9u, 0x85EBCA6Bu};
  const auto Next = [&rs]() { return mthRandomStepOf(rs); };
  for (UBYTE ubKind = 0; ubKind < 4; ubKind++) {
    const std::string strSeed = fxFuzzEmitterShapeSeed(ubKind);
    EXPECT_EQ(Run(strSeed), 2) << (INDEX)ubKind;
    for (INDEX iCase = 0; iCase < 300; iCase++) {
      std::string str = strSeed;
      // Raw float bits in half of the cases.
      str[0] = (char)(iCase & 1);
      for (INDEX i = 0; i < 4; i++) str[2 + Next() % (str.size() - 2)] = (char)Next();
      if (iCase % 7 == 0) str.resize(Next() % str.size());
      if (iCase % 5 == 0) str += std::string(40, (char)Next());
      Run(str);
    }
  }
}

TEST_F(EmitterShapeBytes, TheBonesOfASeedLayOneFramePerParticle) {
  Run(fxFuzzEmitterShapeSeed(3));
  const SEmitterBoneFrames &ebf = pfxGetEmitterBoneFrames();
  EXPECT_EQ(ebf.ebf_ctParticles, 8);
  EXPECT_EQ(ebf.ebf_amFrames.Count(), 8);
}
