// The atom: its orbits, heads and trails as time goes, the particles an
// orbit draws, its frames, and instances that have not started yet.
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

constexpr FLOAT AT_2PI = 6.28318530717959f;

// Tests write particles into the immediate arrays, which outlive a single test, and read the quads
// back from there. So both ends of a test reset the frame context, and the teardown also puts the
// clock back and flushes what was written.
class AtomicParticleEffect : public testing::Test {
protected:
  CAtomicParticleEffect apt_ape;
  const Time apt_tmSaved = tim_tmCurrentTime;

  void SetUp() override {
    tstDeclareProbeParticleEffect();
    pfcResetFrameContext();
    prtSetupParticleEffect(nullptr, nullptr);
  }
  void TearDown() override {
    timSetCurrentTime(apt_tmSaved);
    pfcResetFrameContext();
    prtRenderParticles();
  }
  // The centres of the quads written so far.
  std::vector<Vector3f> Centres(void) {
    CParticleBatch &pb = prtGetImmediateArrays();
    std::vector<Vector3f> av;
    // Four positions make a quad, and their mean is its centre: 120 positions give 30 centres.
    // Testing i + 3 keeps the loop inside the array when the count is not a multiple of four.
    for (INDEX i = 0; i + 3 < pb.pb_avPositions.Count(); i += 4) {
      av.push_back((pb.pb_avPositions[i] + pb.pb_avPositions[i + 1] + pb.pb_avPositions[i + 2] +
                    pb.pb_avPositions[i + 3]) * 0.25f);
    }
    return av;
  }
  // Orbit e of the default atom at the identity, at angle phi along it.
  static Vector3f OrbitPoint(INDEX e, FLOAT fPhi) {
    // Tilts of 120, 240 and 360 degrees for e = 0, 1 and 2. Orbit 2 comes out with vU = (0, 1, 0)
    // and vW = (0, 0, 1).
    const FLOAT fTilt = AT_2PI / 3 * (e + 1);
    const Vector3f vU(std::sin(fTilt), std::cos(fTilt), 0.0f), vW(std::sin(fTilt), 0.0f, std::cos(fTilt));
    // The second axis runs at two thirds of the angle, so the path closes after 6 pi, not after
    // one turn.
    return vU * std::cos(fPhi) + vW * std::sin(2.0f / 3.0f * fPhi);
  }
};

TEST_F(AtomicParticleEffect, TheDefaultTrailSpansOnePointEightRadiansBehindHeadsAThirdOfATurnApart) {
  CAtomicParticleEffectInstance apei;
  EXPECT_EQ(apt_ape.GetParticleCount(apei), 30);
  Box3f box = Box3f::Empty();
  apt_ape.WriteParticles(QuatVect::Identity(), 0.0f, box);
  const std::vector<Vector3f> av = Centres();
  ASSERT_EQ(av.size(), 30u);
  for (INDEX e = 0; e < 3; e++) {
    // At t = 0 head e is 2 pi / 3 x e along its orbit, its tail 1.8 rad behind.
    const FLOAT fHead = AT_2PI / 3 * e;
    // Particles lie orbit by orbit, head first: orbit e owns quads 10e to 10e + 9.
    EXPECT_NEAR(Length(av[(size_t)(e * 10)] - OrbitPoint(e, fHead)), 0.0f, 1e-5f) << e;
    EXPECT_NEAR(Length(av[(size_t)(e * 10 + 9)] - OrbitPoint(e, fHead - 1.8f)), 0.0f, 1e-5f) << e;
    // Ten particles have nine gaps, so an even trail of 1.8 rad has gaps of 0.2. This rules out a
    // tail ten gaps back, at 2.0.
    EXPECT_GT(Length(av[(size_t)(e * 10 + 9)] - OrbitPoint(e, fHead - 2.0f)), 1e-3f) << e;
  }
  EXPECT_FALSE(box.IsEmpty());
  // Half a second on the heads have flown 2 rad.
  prtRenderParticles();
  // The second write needs an empty batch, or the count below would be 60 and index 10 would still
  // be a quad of the first write.
  prtSetupParticleEffect(nullptr, nullptr);
  apt_ape.WriteParticles(QuatVect(Quaternion::Identity(), Vector3f(5, 0, 0)), 0.5f, box);
  const std::vector<Vector3f> avLater = Centres();
  ASSERT_EQ(avLater.size(), 30u);
  EXPECT_NEAR(Length(avLater[10] - Vector3f(5, 0, 0) - OrbitPoint(1, AT_2PI / 3 + 2.0f)), 0.0f, 1e-4f);
}

TEST_F(AtomicParticleEffect, AnEmitFactorCutsEveryOrbitOnlyWhenTheDistanceFadesEmission) {
  pfc_fEmitFactor = 0.55f;
  EXPECT_EQ(apt_ape.GetOrbitParticleCount(), 10);
  apt_ape.pe_ulDAFFlags |= DAF_EMIT_FREQ;
  // 10 x 0.55 = 5.5 is cut down to 5, and three orbits of 5 make the 15 quads below.
  EXPECT_EQ(apt_ape.GetOrbitParticleCount(), 5);
  Box3f box = Box3f::Empty();
  apt_ape.WriteParticles(QuatVect::Identity(), 1.0f, box);
  EXPECT_EQ(Centres().size(), 15u);
  pfc_fEmitFactor = 0.0f;
  EXPECT_EQ(apt_ape.GetOrbitParticleCount(), 0);
}

TEST_F(AtomicParticleEffect, FramesAdvanceWithTheFramePeriodOrFollowTheParticleWithoutOne) {
  // A 2 x 2 sheet: frame f's rectangle starts at u = 0.5 (f mod 2), v = 0.5 (f / 2).
  CParticleEffectTexture &pet = apt_ape.pe_petEffectTexture;
  pet.pet_ctXFrames = pet.pet_ctYFrames = 2;
  pet.BuildFrameTable();
  auto FrameOf = [](INDEX iQuad) {
    // The first corner of a quad gives its frame: (0.5, 0.5) becomes 1 + 2 x 1 = 3.
    const Vector2f &v = prtGetImmediateArrays().pb_avTexCoords[iQuad * 4];
    return (INDEX)std::lround(v.x * 2) + 2 * (INDEX)std::lround(v.y * 2);
  };
  Box3f box = Box3f::Empty();
  pet.pet_fFramePeriod = 1.0f;
  apt_ape.WriteParticles(QuatVect::Identity(), 2.5f, box);
  // Orbit 1, particle 2: (2 + 2 + 1) mod 4.
  EXPECT_EQ(FrameOf(12), 1);
  prtGetImmediateArrays().Clear();
  // No period: frame k + e, however late.
  for (FLOAT fPeriod : {0.0f, -1.0f}) {
    pet.pet_fFramePeriod = fPeriod;
    apt_ape.WriteParticles(QuatVect::Identity(), 1e9f, box);
    EXPECT_EQ(FrameOf(12), 3) << fPeriod;
    EXPECT_EQ(FrameOf(0), 0) << fPeriod;
    prtGetImmediateArrays().Clear();
  }
}

TEST_F(AtomicParticleEffect, AnInstanceThatStartsInTheFutureDrawsNothing) {
  CEffectInstance ei;
  CAtomicParticleEffectInstance apei;
  Box3f box = Box3f::Empty();
  timSetCurrentTime(Time{(SQUAD)100 << 32});
  // What matters is the order of the two times: 101 is later than 100, so the start is still ahead
  // of the clock.
  ei.ei_tmStartedEmitting = Time{(SQUAD)101 << 32};
  EXPECT_FALSE(apt_ape.UpdateAndRender(ei, apei, box, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 1));
  EXPECT_TRUE(box.IsEmpty());
  // Never started, not emitting, or gone with its parent: nothing either.
  ei.ei_tmStartedEmitting = EI_TIME_NEVER;
  EXPECT_FALSE(apt_ape.UpdateAndRender(ei, apei, box, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 1));
  // A start in the past, so that the refusals below come from the emitting argument and from
  // pe_bDisappearWithParent, not from the time.
  ei.ei_tmStartedEmitting = Time{(SQUAD)99 << 32};
  EXPECT_FALSE(apt_ape.UpdateAndRender(ei, apei, box, QuatVect::Identity(), Vector3f(0, 0, 0), FALSE, FALSE, 1));
  apt_ape.pe_bDisappearWithParent = TRUE;
  EXPECT_FALSE(apt_ape.UpdateAndRender(ei, apei, box, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 1));
  apt_ape.pe_bDisappearWithParent = FALSE;
  // The same call as the one before, with the flag cleared, now draws: the flag alone held it
  // back.
  EXPECT_TRUE(apt_ape.UpdateAndRender(ei, apei, box, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 1));
  EXPECT_FALSE(box.IsEmpty());
}

TEST_F(AtomicParticleEffect, ANewAtomReportsThirtyParticlesAndCountsFromFilesAreBounded) {
  CAtomicParticleEffectInstance apei;
  struct SCase {
    INDEX ctEllipses, ctTrails, ctParticles;
  };
  // Counts below 0 count as 0. The product of two huge counts would overflow an INDEX, so the
  // total stops at 65536, whether it comes from long trails on 4 orbits or from many orbits of one
  // particle.
  for (const SCase &c : {SCase{3, 10, 30}, SCase{-3, 10, 0}, SCase{3, -10, 0}, SCase{0, 10, 0},
                         SCase{0x7FFFFFFF, 0x7FFFFFFF, 65536}, SCase{4, 0x7FFFFFFF, 65536},
                         SCase{0x7FFFFFFF, 1, 65536}}) {
    apt_ape.ape_ctEllipses = c.ctEllipses;
    apt_ape.ape_ctTrails = c.ctTrails;
    EXPECT_EQ(apt_ape.GetParticleCount(apei), c.ctParticles) << c.ctEllipses << " " << c.ctTrails;
    // What it draws is what it reports.
    Box3f box = Box3f::Empty();
    apt_ape.WriteParticles(QuatVect::Identity(), 0.5f, box);
    EXPECT_EQ(prtGetImmediateArrays().pb_avPositions.Count(), 4 * c.ctParticles);
    prtGetImmediateArrays().Clear();
  }
}

}  // namespace
