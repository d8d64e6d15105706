// The effect render for one instance: the fade with distance, the frame
// time and the gap a looping effect skips, the age, the emitting flags of
// once effects and their delays, the colour multiplier of the distance
// acceptance, the particle bias, the orientation rules and the relative
// motion, as the particle effects see them.
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

Time ErtSeconds(DOUBLE d) { return Time{(SQUAD)std::llround(d * 4294967296.0)}; }

class EffectRender : public testing::Test {
protected:
  Time ert_tmSaved = tim_tmCurrentTime;
  FLOAT ert_fBias = prt_fParticleBias;
  FLOAT ert_fLODBias = ren_fLODBias;
  Ptr<CEffect> ert_pef;
  CEffectInstance ert_ei;

  void SetUp() override {
    tstDeclareProbeParticleEffect();
    svcStartConsole();
    timSetCurrentTime(ErtSeconds(100.0));
  }
  void TearDown() override {
    svcStopConsole();
    timSetCurrentTime(ert_tmSaved);
    prt_fParticleBias = ert_fBias;
    ren_fLODBias = ert_fLODBias;
  }
  // The effect bound and started (at the first render, no simulation runs).
  void Start(CEffect *pef) {
    ert_pef = pef;
    ert_ei.SetEffect(pef);
    ert_ei.StartEffect(FALSE, QuatVect::Identity());
  }
  BOOL RenderAt(DOUBLE dSeconds, FLOAT fDistance = 10.0f, const QuatVect &qv = QuatVect::Identity()) {
    timSetCurrentTime(ErtSeconds(dSeconds));
    Box3f box = Box3f::Empty();
    return ert_ei.Render(box, qv, Vector3f(0, 0, 0), fDistance, fDistance, nullptr);
  }
  std::vector<SProbeCall> &Calls(INDEX i) { return tstProbe(*ert_pef, i)->ppe_apc; }
};

TEST_F(EffectRender, AnEffectFadedOutByDistanceDrawsNothingAndKeepsTheBoxAndTheFrameTime) {
  Start(tstNewProbeEffect(FXLT_LOOPING, 10.0f, {0.0f}));
  ASSERT_TRUE(RenderAt(100.0));
  EXPECT_EQ(ert_ei.ei_tmLastFrame, ErtSeconds(100.0));
  // At and beyond the fall off (100, scaled by the stretch) the effect is
  // faded out.
  timSetCurrentTime(ErtSeconds(101.0));
  Box3f box = Box3f(1, 2, 3, 4, 5, 6);
  ert_ei.ei_fEffectStretch = 2.0f;
  EXPECT_FALSE(ert_ei.Render(box, QuatVect::Identity(), Vector3f(0, 0, 0), 200.0f, 200.0f, nullptr));
  EXPECT_EQ(box, Box3f(1, 2, 3, 4, 5, 6));
  EXPECT_EQ(ert_ei.ei_tmLastFrame, ErtSeconds(100.0));
  EXPECT_EQ(Calls(0).size(), 1u);
  // Back in range the whole gap is the frame time, which a looping effect
  // skips.
  EXPECT_TRUE(ert_ei.Render(box, QuatVect::Identity(), Vector3f(0, 0, 0), 199.0f, 199.0f, nullptr));
  EXPECT_EQ(Calls(0).back().pc_fDeltaTime, 0.0f);
  // The output box is the effect's initial box where it is.
  EXPECT_EQ(box, Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f));
}

TEST_F(EffectRender, ALoopingEffectSkipsAGapAboveAFifthOfASecond) {
  Start(tstNewProbeEffect(FXLT_LOOPING, 10.0f, {0.0f}));
  CProbeParticleEffectInstance *ppei = dynamic_cast<CProbeParticleEffectInstance *>(ert_ei.ei_cpeiParticleEffectInstances[0]);
  RenderAt(100.0);
  RenderAt(100.2);
  EXPECT_TRUE(ppei->ppei_afSkipped.empty());
  EXPECT_NEAR(Calls(0).back().pc_fDeltaTime, 0.2f, 1e-6f);
  RenderAt(100.5);
  ASSERT_EQ(ppei->ppei_afSkipped.size(), 1u);
  EXPECT_NEAR(ppei->ppei_afSkipped[0], 0.3f, 1e-6f);
  EXPECT_EQ(Calls(0).back().pc_fDeltaTime, 0.0f);
  // A once effect does not skip.
  Ptr<CEffect> pefOnce = tstNewProbeEffect(FXLT_ONCE, 10.0f, {0.0f});
  Start(pefOnce.Get());
  RenderAt(101.0);
  RenderAt(102.0);
  EXPECT_NEAR(Calls(0).back().pc_fDeltaTime, 1.0f, 1e-6f);
}

TEST_F(EffectRender, ALoopingEffectsAgeIsThePhaseOfTheCurrentTime) {
  Start(tstNewProbeEffect(FXLT_LOOPING, 10.0f, {0.0f}));
  for (DOUBLE dNow : {100.0, 102.5, 109.0, 112.5}) {
    RenderAt(dNow);
    const FLOAT fPhase = (FLOAT)std::fmod(dNow / 10.0, 1.0);
    EXPECT_NEAR(Calls(0).back().pc_fEffectAge, fPhase, 1e-5f) << dNow;
    EXPECT_NEAR(Calls(0).back().pc_fEffectLifeRatio, fPhase / 10.0f, 1e-6f) << dNow;
    EXPECT_TRUE(Calls(0).back().pc_bEmitting);
  }
}

TEST_F(EffectRender, AOnceEffectEmitsUntilItsLastDelayedParticleEffectHasLivedItsLife) {
  Start(tstNewProbeEffect(FXLT_ONCE, 3.0f, {0.5f, 2.0f}));
  struct {
    DOUBLE dAge;
    INDEX ctFirst, ctSecond;  // calls so far
    BOOL bFirstEmits, bSecondEmits;
  } acs[] = {
    {0.0, 0, 0, FALSE, FALSE},   // both delays pending: skipped
    {1.0, 1, 0, TRUE, FALSE},
    {3.4, 2, 1, TRUE, TRUE},
    {3.6, 3, 2, FALSE, TRUE},    // the first's own life is over
    {4.9, 4, 3, FALSE, TRUE},
    {5.1, 5, 4, FALSE, FALSE},   // the effect stopped emitting
  };
  for (const auto &c : acs) {
    SCOPED_TRACE(c.dAge);
    RenderAt(100.0 + c.dAge);
    ASSERT_EQ((INDEX)Calls(0).size(), c.ctFirst);
    ASSERT_EQ((INDEX)Calls(1).size(), c.ctSecond);
    if (c.ctFirst > 0) {
      EXPECT_EQ(Calls(0).back().pc_bEmitting, c.bFirstEmits);
    }
    if (c.ctSecond > 0) {
      EXPECT_EQ(Calls(1).back().pc_bEmitting, c.bSecondEmits);
    }
  }
  // A once effect's age counts seconds from its start; a particle effect's
  // own from its delay.
  EXPECT_NEAR(Calls(1).back().pc_fEffectAge, 5.1f, 1e-5f);
  EXPECT_NEAR(Calls(1).back().pc_fAge, 3.1f, 1e-5f);
  EXPECT_NEAR(Calls(1).back().pc_fLifeRatio, 3.1f / 3.0f, 1e-5f);
}

TEST_F(EffectRender, DistanceAcceptanceMakesTheColourMultiplierSizeAndEmission) {
  Start(tstNewProbeEffect(FXLT_LOOPING, 10.0f, {0.0f}));
  CProbeParticleEffect *ppe = tstProbe(*ert_pef, 0);
  // Hot spot 50, fall off 100: half faded at 75.
  const struct {
    ULONG ulFlags;
    COLOR colFade;
    FLOAT fSize, fEmit;
  } acs[] = {
    {DAF_ALPHA, 0x80FFFFFFUL, 1.0f, 1.0f},
    {DAF_COLOR, 0xFF808080UL, 1.0f, 1.0f},
    {DAF_COLOR | DAF_ALPHA, 0x80808080UL, 1.0f, 1.0f},
    {DAF_SIZE | DAF_EMIT_FREQ, 0xFFFFFFFFUL, 0.5f, 0.5f},
  };
  for (const auto &c : acs) {
    ppe->pe_ulDAFFlags = c.ulFlags;
    RenderAt(100.0, 75.0f);
    EXPECT_EQ(Calls(0).back().pc_colFade, c.colFade) << c.ulFlags;
    EXPECT_EQ(Calls(0).back().pc_fSizeFactor, c.fSize) << c.ulFlags;
    EXPECT_EQ(Calls(0).back().pc_fEmitFactor, c.fEmit) << c.ulFlags;
  }
  // The effect's power and the level-of-detail bias scale the fade.
  ppe->pe_ulDAFFlags = DAF_SIZE;
  ert_ei.ei_fEffectPower = 0.5f;
  RenderAt(100.0, 50.0f);
  EXPECT_FLOAT_EQ(Calls(0).back().pc_fSizeFactor, 0.5f);
}

TEST_F(EffectRender, EqualHotSpotAndFallOffFadeAtOnceAndAStretchNotAboveZeroIsFaded) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 10.0f, {0.0f});
  pef->ef_fHotSpotDistance = pef->ef_fFallOffDistance = 30.0f;
  tstProbe(*pef, 0)->pe_ulDAFFlags = DAF_SIZE;
  Start(pef.Get());
  EXPECT_TRUE(RenderAt(100.0, 29.0f));
  EXPECT_EQ(Calls(0).back().pc_fSizeFactor, 1.0f);
  EXPECT_TRUE(RenderAt(100.0, 30.0f));
  EXPECT_FALSE(RenderAt(100.0, 30.5f));
  for (FLOAT fStretch : {0.0f, -1.0f}) {
    ert_ei.ei_fEffectStretch = fStretch;
    EXPECT_FALSE(RenderAt(100.0, 1.0f)) << fStretch;
  }
}

TEST_F(EffectRender, AnEffectWithoutALifeTimeDrawsNothingAndSaysSoOnceWhenPrepared) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 0.0f, {0.0f});
  Start(pef.Get());
  EXPECT_FALSE(RenderAt(100.0));
  EXPECT_TRUE(Calls(0).empty());
  CLogLines ll(LL_WARNING);
  pef->SetName("Broken");
  pef->CheckAfterReading();
  pef->CheckAfterReading();
  INDEX ct = 0;
  for (const std::string &str : ll.Lines()) ct += str.find("life time that is not above 0") != std::string::npos;
  EXPECT_EQ(ct, 1);
}

TEST_F(EffectRender, TheParticleBiasIsHeldBetweenATenthAndTen) {
  Start(tstNewProbeEffect(FXLT_LOOPING, 10.0f, {0.0f}));
  const FLOAT afCases[][2] = {{20.0f, 10.0f}, {0.0f, 0.1f}, {3.0f, 3.0f}};
  for (const auto &af : afCases) {
    prt_fParticleBias = af[0];
    RenderAt(100.0);
    EXPECT_FLOAT_EQ(prt_fParticleBias, af[1]);
  }
}

TEST_F(EffectRender, OrientationFollowsTheCollisionAndTheVelocity) {
  Start(tstNewProbeEffect(FXLT_LOOPING, 10.0f, {0.0f}));
  CProbeParticleEffect *ppe = tstProbe(*ert_pef, 0);
  const Quaternion qParent = mthAnglesToQuaternion(Vector3f(0.5f, 0.0f, 0.0f));
  const QuatVect qvParent(qParent, Vector3f(1, 2, 3));
  auto Rotation = [&](ParticleEffectOrientation peo) {
    ppe->pe_peoOrientation = peo;
    RenderAt(100.0, 10.0f, qvParent);
    return Calls(0).back().pc_qvPlacement.q;
  };
  EXPECT_EQ(Rotation(PEO_PARENT_REN), qParent);
  EXPECT_EQ(Rotation(PEO_ABSOLUTE), Quaternion::Identity());
  // A zero collision normal keeps the parent's rotation.
  EXPECT_EQ(Rotation(PEO_COL_NORMAL), qParent);
  // Straight up: heading 0, pitch 90 degrees.
  ert_ei.ei_vCollisionNormal = Vector3f(0, 5, 0);
  const Vector3f vAngles = mthQuaternionToAngles(Rotation(PEO_COL_NORMAL));
  EXPECT_NEAR(vAngles.x, 0.0f, 1e-5f);
  EXPECT_NEAR(vAngles.y, 1.5707964f, 1e-3f);
  // Along a direction: the rotation's forward axis (-z) points along it.
  ert_ei.ei_vCollisionPenetration = Vector3f(3, 0, 0);
  for (ParticleEffectOrientation peo : {PEO_PENETRATION, PEO_PARENT_REN_VEL}) {
    const Vector3f vForward = mthQuaternionToMatrix(Rotation(peo)) * Vector3f(0, 0, -1);
    EXPECT_NEAR(vForward.x, 1.0f, 1e-3f) << peo;
    EXPECT_NEAR(vForward.z, 0.0f, 1e-3f) << peo;
  }
  EXPECT_EQ(Calls(0).back().pc_qvPlacement.v, Vector3f(1, 2, 3));
}

TEST_F(EffectRender, RelativeMotionOffsetsAndGravityMoveTheParticleEffects) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_ONCE, 10.0f, {0.0f});
  pef->ef_rpRelPlacement.rp_ghOffsetX.gh_fValue = 2.0f;
  pef->ef_rpRelPlacement.rp_ghVelocityZ.gh_fValue = -1.0f;
  CProbeParticleEffect *ppe = tstProbe(*pef, 0);
  ppe->pe_rpRelativePlacement.rp_ghOffsetY.gh_fValue = 1.0f;
  ppe->pe_rpRelativePlacement.rp_ghWeight.gh_fValue = 1.0f;
  Start(pef.Get());
  ert_ei.ei_fEffectStretch = 2.0f;
  RenderAt(100.0);
  EXPECT_EQ(Calls(0).back().pc_qvPlacement.v, Vector3f(4, 2, 0));
  EXPECT_FLOAT_EQ(Calls(0).back().pc_fStretch, 2.0f);
  // A second later: the effect moved by its velocity (times the stretch) and
  // the particle effect fell by 0.5 g t^2.
  RenderAt(101.0);
  const Vector3f v = Calls(0).back().pc_qvPlacement.v;
  EXPECT_NEAR(v.x, 4.0f, 1e-4f);
  EXPECT_NEAR(v.z, -2.0f, 1e-4f);
  EXPECT_NEAR(v.y, 2.0f - 0.5f * 9.81f, 1e-4f);
}

TEST_F(EffectRender, InactiveAndCustomFadedParticleEffectsAreSkipped) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 10.0f, {0.0f, 0.0f});
  tstProbe(*pef, 0)->pe_bActive = FALSE;
  tstProbe(*pef, 1)->ppe_bCustomFading = TRUE;
  tstProbe(*pef, 1)->ppe_fVisibleDistance = 600.0f;
  pef->mdPostRead();
  EXPECT_TRUE(pef->ef_bUsesCustomFading);
  Start(pef.Get());
  // Beyond the effect's own fall off a custom fading one still draws ...
  EXPECT_TRUE(RenderAt(100.0, 400.0f));
  EXPECT_TRUE(Calls(0).empty());
  EXPECT_EQ(Calls(1).size(), 1u);
  // ... until its own rule fades it.
  EXPECT_FALSE(RenderAt(100.0, 550.0f));
  EXPECT_EQ(Calls(1).size(), 1u);
}

}  // namespace
