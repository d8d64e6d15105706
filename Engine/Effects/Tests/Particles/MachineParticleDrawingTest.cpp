// Drawing of machine particles: the frame of the sheet a particle shows and
// where its texture coordinates come from, lines that grow into their
// stretch, squares in the particle's own plane and the ribbons of
// continuous lines.
#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Effects/Particles/MachineParticleDrawing.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

Time MpdSeconds(DOUBLE d) { return Time{(SQUAD)std::llround(d * 4294967296.0)}; }

class MachineParticleDrawing : public testing::Test {
protected:
  const Time mpd_tmSaved = tim_tmCurrentTime;
  CMachineParticleEffect mpd_mpe;
  // One particle of side 1 at (0, 0, -5) moving along x at 10 a second,
  // born at 100 s.
  CParticleInstance mpd_pi;

  void SetUp() override {
    tstDeclareProbeParticleEffect();
    pfcResetFrameContext();
    timSetCurrentTime(MpdSeconds(100.0));
    mpd_pi.pi_vPosition = Vector3f(0, 0, -5);
    mpd_pi.pi_fSize = 1.0f;
    mpd_pi.pi_fVelocity = 10.0f;
    mpd_pi.pi_vFrontDir = Vector3f(1, 0, 0);
    mpd_pi.pi_vUpDir = Vector3f(0, 1, 0);
    mpd_pi.pi_tmBirthTime = MpdSeconds(100.0);
    prtSetupParticleEffect(nullptr, nullptr);
  }
  void TearDown() override {
    pfxStartContinuousLine(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    prtSetupParticleEffect(nullptr, nullptr);
    prtRenderParticles();
    timSetCurrentTime(mpd_tmSaved);
    pfcResetFrameContext();
  }
  CParticleBatch &Arrays(void) { return prtGetImmediateArrays(); }
  INDEX Quads(void) { return Arrays().pb_avPositions.Count() / 4; }
  // The particle drawn at an age; the first vertex's texture coordinates.
  Vector2f FirstTexCoordAt(DOUBLE dAge) {
    timSetCurrentTime(MpdSeconds(100.0 + dAge));
    const INDEX iFirst = Arrays().pb_avTexCoords.Count();
    mpd_mpe.DrawParticle(mpd_pi, Matrix34f::Identity());
    return Arrays().pb_avTexCoords[iFirst];
  }
};

TEST_F(MachineParticleDrawing, AFourByTwoSheetShowsItsFramesFromTheCurrentFrameTable) {
  CParticleEffectTexture &pet = mpd_mpe.pe_petEffectTexture;
  pet.pet_ctXFrames = 4;
  pet.pet_ctYFrames = 2;
  pet.pet_fFramePeriod = 0.25f;
  pet.pet_bRndStartFrame = FALSE;
  pet.mdPostRead();
  ASSERT_NE(pet.BuildFrameTable(), nullptr);
  ASSERT_EQ(texGetCurrentFrameTable()->Count(), 8);
  // Frame k is the top-left corner of column k mod 4, row k / 4. (At exactly
  // 0.25 s the frame number is 0.5, which rounds to the even 0.)
  struct SCase {
    DOUBLE dAge;
    FLOAT fU, fV;
  };
  const SCase acs[] = {
    {0.0, 0.0f, 0.0f}, {0.24, 0.0f, 0.0f}, {0.26, 0.25f, 0.0f}, {0.49, 0.25f, 0.0f},
    {1.1, 0.0f, 0.5f}, {1.9, 0.75f, 0.5f}, {2.0, 0.0f, 0.0f},   {2.3, 0.25f, 0.0f},
  };
  for (const SCase &c : acs) {
    const Vector2f v = FirstTexCoordAt(c.dAge);
    EXPECT_FLOAT_EQ(v.x, c.fU) << c.dAge;
    EXPECT_FLOAT_EQ(v.y, c.fV) << c.dAge;
  }
  // The writer reads whatever table is current, not the effect's sheet.
  CStaticStackArray<Box2f> aboxOwn;
  aboxOwn.Push() = Box2f(0.5f, 0.5f, 0.625f, 0.75f);
  texSetCurrentFrameTable(&aboxOwn);
  EXPECT_FLOAT_EQ(FirstTexCoordAt(0.3).x, 0.5f);
  texSetCurrentFrameTable(&texGetFrameTable());
}

TEST_F(MachineParticleDrawing, ALineGrowsIntoItsStretchOverTheGrowPeriod) {
  mpd_mpe.mpe_pesShape = PS_LINE;
  mpd_mpe.mpe_pcCollision.pc_fElasticityGrow = 2.0f;
  struct SCase {
    DOUBLE dAge;
    FLOAT fLength;
  };
  // (0.5 x growth x 10 + 1) x 1.
  for (const SCase &c : {SCase{0.0, 1.0f}, SCase{1.0, 3.5f}, SCase{2.0, 6.0f}, SCase{3.0, 6.0f}}) {
    timSetCurrentTime(MpdSeconds(100.0 + c.dAge));
    const INDEX i = Arrays().pb_avPositions.Count();
    mpd_mpe.DrawParticle(mpd_pi, Matrix34f::Identity());
    const CStaticStackArray<Vector3f> &av = Arrays().pb_avPositions;
    EXPECT_NEAR(Length((av[i] + av[i + 1]) * 0.5f - (av[i + 2] + av[i + 3]) * 0.5f), c.fLength, 1e-4f) << c.dAge;
    // Behind the particle: the segment ends at it.
    EXPECT_NEAR(((av[i + 2] + av[i + 3]) * 0.5f).x, 0.0f, 1e-5f);
  }
  // Leading the particle: it starts at it.
  mpd_mpe.mpe_bLineIsBehind = FALSE;
  const INDEX i = Arrays().pb_avPositions.Count();
  mpd_mpe.DrawParticle(mpd_pi, Matrix34f::Identity());
  EXPECT_NEAR(((Arrays().pb_avPositions[i] + Arrays().pb_avPositions[i + 1]) * 0.5f).x, 0.0f, 1e-5f);
  EXPECT_NEAR(((Arrays().pb_avPositions[i + 2] + Arrays().pb_avPositions[i + 3]) * 0.5f).x, 6.0f, 1e-4f);
}

TEST_F(MachineParticleDrawing, ASquareInItsOwnPlaneTurnedAQuarterSwapsItsSideAndUp) {
  mpd_mpe.mpe_pesShape = PS_3D;
  // Front along x, up along y: the side is x cross y = z.
  mpd_mpe.DrawParticle(mpd_pi, Matrix34f::Identity());
  // A quarter turn: the side along the old up, the up along the old minus side.
  mpd_pi.pi_fSpinAngle = 3.14159265f / 2.0f;
  mpd_mpe.DrawParticle(mpd_pi, Matrix34f::Identity());
  const CStaticStackArray<Vector3f> &av = Arrays().pb_avPositions;
  ASSERT_EQ(av.Count(), 8);
  // Corners p - W + U, p - W - U, p + W - U, p + W + U.
  const Vector3f vW0 = (av[2] - av[1]) * 0.5f, vU0 = (av[0] - av[1]) * 0.5f;
  const Vector3f vW1 = (av[6] - av[5]) * 0.5f, vU1 = (av[4] - av[5]) * 0.5f;
  EXPECT_NEAR(Length(vW0 - Vector3f(0, 0, 0.5f)), 0.0f, 1e-5f);
  EXPECT_NEAR(Length(vU0 - Vector3f(0, 0.5f, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(Length(vW1 - vU0), 0.0f, 1e-5f);
  EXPECT_NEAR(Length(vU1 + vW0), 0.0f, 1e-5f);
}

TEST_F(MachineParticleDrawing, AContinuousLineOfThreeDrawsTwoQuadsOrThreeJoinedToTheEmitter) {
  mpd_mpe.mpe_pesShape = PS_CONTINUOUS_3D_LINE;
  CParticleInstance api[3] = {mpd_pi, mpd_pi, mpd_pi};
  for (INDEX i = 0; i < 3; i++) api[i].pi_vPosition = Vector3f(1.0f + i, 0, -5);
  for (const BOOL bConnect : {FALSE, TRUE}) {
    mpd_mpe.mpe_bConnectContinuousLinesWithEmitter = bConnect;
    prtRenderParticles();
    // The emitter at (0, 0, -5), its X axis along y.
    pfxStartContinuousLine(Vector3f(0, 0, -5), Vector3f(0, 1, 0));
    for (const CParticleInstance &pi : api) mpd_mpe.DrawParticle(pi, Matrix34f::Identity());
    ASSERT_EQ(Quads(), bConnect ? 3 : 2);
    // Each section runs from a particle's edge back to the one before.
    const CStaticStackArray<Vector3f> &av = Arrays().pb_avPositions;
    const INDEX iLast = (Quads() - 1) * 4;
    EXPECT_NEAR(av[iLast].x, 3.0f, 1e-5f);
    EXPECT_NEAR(av[iLast + 1].x, 2.0f, 1e-5f);
    if (bConnect) {
      // The first joins the emitter's edge: half the particle's size along
      // the emitter's axis on either side of it.
      EXPECT_NEAR(Length(av[1] - Vector3f(0, -0.5f, -5)), 0.0f, 1e-5f);
      EXPECT_NEAR(Length(av[2] - Vector3f(0, 0.5f, -5)), 0.0f, 1e-5f);
    }
  }
}

}  // namespace
