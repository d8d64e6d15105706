#pragma once
// For the emitter shapes' tests: the global generator seeded and given back,
// the bone frame list given back, placements with their launch direction,
// the draws the generator will give next.

#include "Engine/Effects/Emitters/BonesEmitterShape.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Effects/Tests/Support/BonesRenderable.h"
#include <gtest/gtest.h>
#include <vector>

class CEmitterShapeFixture : public testing::Test {
protected:
  SRandomState esf_rsSaved = mth_rsRandom;
  SEmitterBoneFrames esf_ebfSaved;
  void SetUp() override {
    rttDeclareCore("Engine");
    esf_ebfSaved = pfxGetEmitterBoneFrames();
    mthSetRandomSeed(0x6C078965u, 0x5851F42Du);
  }
  void TearDown() override {
    mthSetRandomSeed(esf_rsSaved.rs_ulA, esf_rsSaved.rs_ulB);
    pfxGetEmitterBoneFrames() = esf_ebfSaved;
  }

  struct SPlaced {
    Vector3f vPosition;
    Vector3f vLaunch;  // the launch rotation's negative z axis
    Matrix33f mLaunch;
  };
  static SPlaced Emit(CEmitterShape &es, FLOAT fFraction, const Matrix34f &mEmitter = Matrix34f::Identity(),
                      FLOAT fStretch = 1.0f, BOOL bLocal = FALSE) {
    SPlaced sp;
    sp.mLaunch = Matrix33f::Identity();
    es.GetEmitPlacement(0.0f, fFraction, mEmitter, fStretch, sp.vPosition, sp.mLaunch, bLocal);
    sp.vLaunch = -sp.mLaunch.Column(2);
    return sp;
  }
  // The next draws of the global generator, which stays where it is.
  static std::vector<FLOAT> NextDraws(INDEX ct) {
    SRandomState rs = mth_rsRandom;
    std::vector<FLOAT> af;
    for (INDEX i = 0; i < ct; i++) af.push_back(mthRndFOf(rs));
    return af;
  }
  static void ExpectNear(const Vector3f &v, const Vector3f &vExpected, FLOAT fTolerance = 1e-5f) {
    EXPECT_NEAR(v.x, vExpected.x, fTolerance);
    EXPECT_NEAR(v.y, vExpected.y, fTolerance);
    EXPECT_NEAR(v.z, vExpected.z, fTolerance);
  }
};
