// The bones shape: frames laid out along a model's skeleton before a frame's
// particles are spawned, one per particle, and the emitter placement where
// there is no frame.
#include "Engine/Effects/Tests/Emitters/EmitterShapeTestSupport.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

class BonesEmitterShape : public CEmitterShapeFixture {
protected:
  // The renderable ten units along x.
  CTestBonesRenderable bes_mr;
  CBonesEmitterShape bes_bes;
  void SetUp() override {
    CEmitterShapeFixture::SetUp();
    bes_mr.SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(10, 0, 0)));
  }
  void AddBone(const Matrix34f &m, FLOAT fLength) {
    bes_mr.tbr_amBones.push_back(m);
    bes_mr.tbr_afLengths.push_back(fLength);
  }
  // The birth positions of a frame's n particles.
  std::vector<Vector3f> Positions(INDEX ct) {
    std::vector<Vector3f> av;
    for (INDEX i = 0; i < ct; i++) av.push_back(Emit(bes_bes, (FLOAT)i / (FLOAT)ct).vPosition);
    return av;
  }
};

// Heading 90 degrees turns the bone's -z towards -x.
const Matrix33f _mTurnedLeft = mthAnglesToMatrix(Vector3f(3.14159265f / 2.0f, 0, 0));

}  // namespace

TEST_F(BonesEmitterShape, WithoutBonesEveryParticleTakesTheEmitterPlacement) {
  const Matrix34f mEmitter(_mTurnedLeft, Vector3f(1, 2, 3));
  for (const BOOL bZeroLengths : {FALSE, TRUE}) {
    if (bZeroLengths) {
      AddBone(Matrix34f::Identity(), 0.0f);
      AddBone(Matrix34f::Identity(), 0.0f);
    }
    bes_bes.Prepare(&bes_mr, 4);
    EXPECT_EQ(pfxGetEmitterBoneFrames().ebf_amFrames.Count(), 0);
    for (INDEX i = 0; i < 4; i++) {
      const SPlaced sp = Emit(bes_bes, (FLOAT)i / 4.0f, mEmitter, 2.0f, TRUE);
      ExpectNear(sp.vPosition, Vector3f(1, 2, 3));
      ExpectNear(sp.vLaunch, Vector3f(-1, 0, 0), 1e-5f);
    }
  }
}

TEST_F(BonesEmitterShape, FramesFollowTheSkeletonInProportionToTheBonesLengths) {
  // A bone of length 1 at the renderable's origin along -z, and one of
  // length 3 five units up, turned towards -x.
  AddBone(Matrix34f::Identity(), 1.0f);
  AddBone(Matrix34f(_mTurnedLeft, Vector3f(0, 5, 0)), 3.0f);
  const std::vector<FLOAT> ar = NextDraws(6);
  bes_bes.Prepare(&bes_mr, 4);
  EXPECT_EQ(bes_mr.tbr_ctAsked, 1);
  // One draw picks the first bone, one more is made per frame.
  EXPECT_EQ(NextDraws(1)[0], ar[5]);
  const INDEX iFirstBone = ar[0] < 0.5f ? 0 : 1;
  // The walk starts on the bone drawn and goes round the skeleton.
  std::vector<Vector3f> avExpected = {Vector3f(10, 0, 0), Vector3f(10, 5, 0), Vector3f(9, 5, 0), Vector3f(8, 5, 0)};
  if (iFirstBone == 1) std::rotate(avExpected.begin(), avExpected.begin() + 1, avExpected.end());
  const std::vector<Vector3f> av = Positions(4);
  for (INDEX i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    ExpectNear(av[i], avExpected[i]);
  }
  // Each particle is launched along its bone: pivot, override and the local
  // flag play no part.
  bes_bes.es_ghPivotOffsetX.gh_fValue = 7.0f;
  bes_bes.es_ldoLaunchDirOverride = LDO_Y;
  bes_bes.es_ghOverrideRatio.gh_fValue = 1.0f;
  for (INDEX i = 0; i < 4; i++) {
    const SPlaced sp = Emit(bes_bes, (FLOAT)i / 4.0f, Matrix34f::Identity(), 3.0f, TRUE);
    ExpectNear(sp.vPosition, avExpected[i]);
    ExpectNear(sp.vLaunch, avExpected[i].y > 0 ? Vector3f(-1, 0, 0) : Vector3f(0, 0, -1), 1e-5f);
  }
}

TEST_F(BonesEmitterShape, TheRandomizationMovesEachFrameAlongItsBoneByItsOwnDraw) {
  AddBone(Matrix34f::Identity(), 4.0f);
  bes_bes.bes_fRandomization = 1.0f;
  const std::vector<FLOAT> ar = NextDraws(5);
  bes_bes.Prepare(&bes_mr, 4);
  const std::vector<Vector3f> av = Positions(4);
  for (INDEX i = 0; i < 4; i++) ExpectNear(av[i], Vector3f(10, 0, -(i + (ar[i + 1] - 0.5f))));
  // A randomization that is no number spaces the frames evenly.
  for (const FLOAT fSpoiled : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity()}) {
    bes_bes.bes_fRandomization = fSpoiled;
    bes_bes.Prepare(&bes_mr, 4);
    const std::vector<Vector3f> avEven = Positions(4);
    for (INDEX i = 0; i < 4; i++) ExpectNear(avEven[i], Vector3f(10, 0, (FLOAT)-i));
  }
}

TEST_F(BonesEmitterShape, EveryParticleOfAFrameTakesAFrameOfItsOwn) {
  // 13 / 22 as a float times 22 falls just short of 13.
  ASSERT_LT((FLOAT)22 * ((FLOAT)13 / (FLOAT)22), 13.0f);
  AddBone(Matrix34f::Identity(), 22.0f);
  bes_bes.Prepare(&bes_mr, 22);
  ASSERT_EQ(pfxGetEmitterBoneFrames().ebf_amFrames.Count(), 22);
  const std::vector<Vector3f> av = Positions(22);
  for (INDEX i = 0; i < 22; i++) {
    SCOPED_TRACE(i);
    ExpectNear(av[i], Vector3f(10, 0, (FLOAT)-i), 1e-4f);
  }
}

TEST_F(BonesEmitterShape, APreparationWithoutARenderableOrParticlesKeepsTheLastFrames) {
  AddBone(Matrix34f::Identity(), 2.0f);
  bes_bes.Prepare(&bes_mr, 2);
  const std::vector<Vector3f> avBefore = Positions(2);
  CTestBonesRenderable mrOther;
  bes_bes.Prepare(nullptr, 3);
  bes_bes.Prepare(&mrOther, 0);
  EXPECT_EQ(mrOther.tbr_ctAsked, 0);
  EXPECT_EQ(pfxGetEmitterBoneFrames().ebf_ctParticles, 2);
  const std::vector<Vector3f> avAfter = Positions(2);
  for (INDEX i = 0; i < 2; i++) ExpectNear(avAfter[i], avBefore[i]);
  // The list is the program's: another bones shape reads the same frames.
  CBonesEmitterShape besOther;
  ExpectNear(Emit(besOther, 0.5f).vPosition, avBefore[1]);
}

TEST_F(BonesEmitterShape, LengthsOfABrokenSkeletonEndTheWalk) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const std::vector<std::vector<FLOAT>> aafCases = {
    {1e10f, -1e10f, 1e-30f},  // they cancel out: the walk makes no way
    {fNaN, 1.0f},
    {std::numeric_limits<FLOAT>::infinity(), 1.0f},
    {-1.0f, -2.0f},
  };
  for (const std::vector<FLOAT> &afLengths : aafCases) {
    bes_mr.tbr_amBones.assign(afLengths.size(), Matrix34f::Identity());
    bes_mr.tbr_afLengths = afLengths;
    bes_bes.Prepare(&bes_mr, 8);
    const SEmitterBoneFrames &ebf = pfxGetEmitterBoneFrames();
    EXPECT_LE(ebf.ebf_amFrames.Count(), 8);
    for (const Vector3f &v : Positions(8)) {
      EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
  }
}
