// Emitter shapes: where the sphere and the cylinder place a new particle,
// which way they launch it, and how the emitter's placement and stretch
// carry over.
#include "Engine/Effects/Emitters/EmitterShape.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

class EmitterShape : public testing::Test {
protected:
  SRandomState est_rsSaved = mth_rsRandom;
  void SetUp() override {
    rttDeclareCore("Engine");
    mthSetRandomSeed(0x6C078965u, 0x5851F42Du);
  }
  void TearDown() override { mthSetRandomSeed(est_rsSaved.rs_ulA, est_rsSaved.rs_ulB); }

  struct SPlaced {
    Vector3f vPosition;
    Vector3f vLaunch;  // the launch rotation's negative z axis
  };
  static SPlaced Emit(CEmitterShape &es, FLOAT fFraction, const Matrix34f &mEmitter = Matrix34f::Identity(),
                      FLOAT fStretch = 1.0f, BOOL bLocal = FALSE) {
    SPlaced sp;
    Matrix33f mLaunch = Matrix33f::Identity();
    es.GetEmitPlacement(0.0f, fFraction, mEmitter, fStretch, sp.vPosition, mLaunch, bLocal);
    sp.vLaunch = -mLaunch.Column(2);
    return sp;
  }
  static void ExpectNear(const Vector3f &v, const Vector3f &vExpected, FLOAT fTolerance = 1e-5f) {
    EXPECT_NEAR(v.x, vExpected.x, fTolerance);
    EXPECT_NEAR(v.y, vExpected.y, fTolerance);
    EXPECT_NEAR(v.z, vExpected.z, fTolerance);
  }
};

TEST_F(EmitterShape, ASphereWithoutRandomnessSpreadsAFramesParticlesEvenlyAndLaunchesThemOutwards) {
  CSphereEmitterShape ses;
  ses.ses_ghEmitPosHMax.gh_fValue = 360.0f;
  ses.ses_ghEmitPosRMin.gh_fValue = ses.ses_ghEmitPosRMax.gh_fValue = 1.0f;
  ses.ses_fHRandomness = ses.ses_fPRandomness = 0.0f;
  // Heading 0 faces -z; it turns to the left.
  const struct {
    FLOAT fFraction;
    Vector3f vExpected;
  } aCases[] = {
    {0.0f, Vector3f(0, 0, -1)},
    {0.25f, Vector3f(-1, 0, 0)},
    {0.5f, Vector3f(0, 0, 1)},
    {0.75f, Vector3f(1, 0, 0)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fFraction);
    const SPlaced sp = Emit(ses, c.fFraction);
    ExpectNear(sp.vPosition, c.vExpected);
    ExpectNear(sp.vLaunch, c.vExpected, 1e-4f);
  }
}

TEST_F(EmitterShape, ARandomHemisphereKeepsItsRadiusAndStaysAboveTheEmitter) {
  CSphereEmitterShape ses;
  ses.ses_ghEmitPosHMax.gh_fValue = 360.0f;
  ses.ses_ghEmitPosPMax.gh_fValue = 90.0f;
  ses.ses_ghEmitPosRMin.gh_fValue = ses.ses_ghEmitPosRMax.gh_fValue = 2.0f;
  for (INDEX i = 0; i < 100; i++) {
    const SPlaced sp = Emit(ses, (FLOAT)i / 100.0f);
    EXPECT_NEAR(Length(sp.vPosition), 2.0f, 1e-5f);
    EXPECT_GE(sp.vPosition.y, -1e-6f);
    EXPECT_NEAR(Length(sp.vLaunch), 1.0f, 1e-4f);
  }
}

TEST_F(EmitterShape, TheStretchScalesThePlaceAndTheEmitterMovesItUnlessLocal) {
  CSphereEmitterShape ses;
  ses.ses_ghEmitPosRMin.gh_fValue = ses.ses_ghEmitPosRMax.gh_fValue = 1.0f;
  ses.ses_fHRandomness = ses.ses_fPRandomness = 0.0f;
  // Turned half round about y and moved to (10, 0, 0).
  const Matrix34f mEmitter(-1, 0, 0, 10, 0, 1, 0, 0, 0, 0, -1, 0);
  const SPlaced spWorld = Emit(ses, 0.0f, mEmitter, 3.0f);
  ExpectNear(spWorld.vPosition, Vector3f(10, 0, 3));
  ExpectNear(spWorld.vLaunch, Vector3f(0, 0, 1), 1e-4f);
  const SPlaced spLocal = Emit(ses, 0.0f, mEmitter, 3.0f, TRUE);
  ExpectNear(spLocal.vPosition, Vector3f(0, 0, -3));
  ExpectNear(spLocal.vLaunch, Vector3f(0, 0, -1), 1e-4f);
}

TEST_F(EmitterShape, AnOverrideRatioOfOneLaunchesAlongTheChosenAxis) {
  CSphereEmitterShape ses;
  ses.ses_ghEmitPosHMax.gh_fValue = 360.0f;
  ses.ses_ghEmitPosRMin.gh_fValue = ses.ses_ghEmitPosRMax.gh_fValue = 1.0f;
  ses.es_ldoLaunchDirOverride = LDO_Y;
  ses.es_ghOverrideRatio.gh_fValue = 1.0f;
  for (INDEX i = 0; i < 10; i++) ExpectNear(Emit(ses, (FLOAT)i / 10.0f).vLaunch, Vector3f(0, 1, 0), 1e-4f);
  // Halfway: between the outward direction and the axis.
  ses.es_ghOverrideRatio.gh_fValue = 0.5f;
  ses.ses_fHRandomness = ses.ses_fPRandomness = 0.0f;
  ses.es_ldoLaunchDirOverride = LDO_X;
  ExpectNear(Emit(ses, 0.0f).vLaunch, Vector3f(std::sqrt(0.5f), 0, -std::sqrt(0.5f)), 1e-4f);
}

TEST_F(EmitterShape, ACylinderPlacesWithinItsHeightRadiiAndHeadings) {
  CCylinderEmitterShape ces;
  ces.ces_ghHeight.gh_fValue = 2.0f;
  ces.ces_ghBottomRMin.gh_fValue = ces.ces_ghBottomRMax.gh_fValue = 1.0f;
  ces.ces_ghTopRMin.gh_fValue = ces.ces_ghTopRMax.gh_fValue = 3.0f;
  ces.ces_ghHMax.gh_fValue = 90.0f;
  for (INDEX i = 0; i < 100; i++) {
    const SPlaced sp = Emit(ces, 0.0f);
    const Vector3f &v = sp.vPosition;
    ASSERT_LE(std::fabs(v.y), 1.0f + 1e-5f);
    // The radius grows from 1 at the bottom to 3 at the top.
    EXPECT_NEAR(std::hypot(v.x, v.z), 2.0f + v.y, 1e-4f);
    EXPECT_LE(v.x, 1e-5f);
    EXPECT_LE(v.z, 1e-5f);
  }
  // A stretch scales all of it.
  ces.ces_ghTopRMin.gh_fValue = ces.ces_ghTopRMax.gh_fValue = 1.0f;
  const SPlaced sp = Emit(ces, 0.0f, Matrix34f::Identity(), 2.0f);
  EXPECT_NEAR(std::hypot(sp.vPosition.x, sp.vPosition.z), 2.0f, 1e-4f);
  EXPECT_LE(std::fabs(sp.vPosition.y), 2.0f + 1e-5f);
}

}  // namespace
