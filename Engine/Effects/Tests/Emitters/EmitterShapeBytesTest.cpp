// The emitter shapes' fuzz entry run over its seeds and over bytes changed
// from them: every kind prepares and places from tame and raw values, and
// finite inputs give finite placements (the entry stops the run otherwise).
#include "Engine/Effects/Tests/Emitters/EmitterShapeTestSupport.h"
#include "Engine/Effects/Fuzz/EmitterShapeFuzzing.h"
#include <cstring>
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

TEST_F(EmitterShapeBytes, MembersOfRawBitsThatAreNoNumberStillPlaceFinitely) {
  // Raw floats: the kind, its members, the pivot, the override and its
  // ratio, the renderable (none), then one question at stretch 1.
  const auto Float = [](std::string &str, FLOAT f) {
    char ach[4];
    memcpy(ach, &f, 4);
    str.append(ach, 4);
  };
  const FLOAT afSpoiled[] = {NAN, INFINITY, -INFINITY};
  for (UBYTE ubKind = 0; ubKind < 3; ubKind++) {
    const INDEX actMembers[] = {3, 8, 7};
    for (const FLOAT fSpoiled : afSpoiled) {
      std::string str(1, (char)1);
      str.push_back((char)ubKind);
      for (INDEX i = 0; i < actMembers[ubKind] + 3; i++) Float(str, i % 2 == 0 ? fSpoiled : 1.0f);
      str.push_back((char)LDO_NORMAL);
      Float(str, fSpoiled);
      for (INDEX i = 0; i < 6; i++) Float(str, 0.0f);
      str.append(3, (char)0);
      Float(str, 0.5f);
      Float(str, 0.25f);
      Float(str, 1.0f);
      str.push_back(0);
      for (INDEX i = 0; i < 6; i++) Float(str, 0.0f);
      // The entry stops the run on a placement that is no number.
      EXPECT_EQ(Run(str), 1) << (INDEX)ubKind;
    }
  }
}
