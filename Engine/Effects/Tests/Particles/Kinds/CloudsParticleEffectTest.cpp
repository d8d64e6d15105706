// The clouds' frames: the dome's sprites crossfading between two frames,
// turning with the rotation period, the streaks from the sun through the
// clouds that face it, and the floor on sizes that bad content meets.
#include "Engine/Effects/Particles/Kinds/CloudsParticleEffect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Tests/Support/FilledRandomTable.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Where geometry and opacity matter, the tests call GetCloud and AddCloudStreaks directly and look
// at the returned corners and colours. Where the result and the bounding box matter, they go
// through UpdateAndRender by way of Render.
class CloudsParticleEffect : public testing::Test {
protected:
  // Declared before the effect, so it is constructed before the effect and its instance and
  // outlives them.
  const CFilledRandomTable cpt_frt;
  CCloudsParticleEffect cpt_cpe;
  CCloudsParticleEffectInstance cpt_cpei;
  CEffectInstance cpt_ei;

  void SetUp() override {
    tstDeclareProbeParticleEffect();
    pfcResetFrameContext();
  }
  void TearDown() override {
    pfcResetFrameContext();
    prtSetupParticleEffect(nullptr, nullptr);
    prtRenderParticles();
  }
  BOOL Render(Box3f &box, BOOL bEmitting = TRUE) {
    return cpt_cpe.UpdateAndRender(cpt_ei, cpt_cpei, box, QuatVect::Identity(), Vector3f(0, 0, 0), bEmitting, FALSE,
                                   1);
  }
  // The effect time at which cloud 0 (random base 0, one frame) is at a
  // blend between its frames.
  FLOAT TimeOfBlend(FLOAT fBlend) const {
    const FLOAT fPeriod = cpt_cpe.cpe_fBlendPeriod;
    // The blend is the fraction of (time + period x random) / period, solved here for the time.
    // With a period of 4, a random value of 0.25 and a blend of 0.75 this gives 7 - 1 = 6, and (6
    // + 1) / 4 = 1.75. The extra whole period keeps the time from going below 0 for random values
    // up to 1.
    return fPeriod * (1.0f + fBlend) - fPeriod * mthGetRandomFloat(0);
  }
  // The streaks of every cloud at a time.
  INDEX CountStreaks(FLOAT fTime) const {
    CStaticStackArray<SCloudStreak> acs;
    Box3f box = Box3f::Empty();
    // Maps 0 to 100 percent onto a half angle of 0 to 90 degrees, so the cosine runs from 1 down
    // to about 0.
    const FLOAT fConeCos = std::cos(cpt_cpe.cpe_fStreaksConePercentage * 1.5707964f / 100.0f);
    for (INDEX c = 0; c < cpt_cpe.cpe_ctClouds; c++) {
      const SCloudSprite cs = cpt_cpe.GetCloud(c, Vector3f(0, 0, 0), fTime, 1);
      cpt_cpe.AddCloudStreaks(cs, c, Vector3f(0, 0, 0), cpt_cpe.cpe_vSunPos, fTime, fConeCos, acs, box);
    }
    return acs.Count();
  }
};

TEST_F(CloudsParticleEffect, WithoutEmittingOrWithoutItsParentNothingIsDrawnAndTheResultIsZero) {
  Box3f box = Box3f::Empty();
  EXPECT_FALSE(Render(box, FALSE));
  EXPECT_TRUE(box.IsEmpty());
  // Render passes FALSE for the argument after the emitting one, and with that value this flag
  // suppresses the drawing.
  cpt_cpe.pe_bDisappearWithParent = TRUE;
  EXPECT_FALSE(Render(box));
  EXPECT_TRUE(box.IsEmpty());
  cpt_cpe.pe_bDisappearWithParent = FALSE;
  EXPECT_TRUE(Render(box));
  EXPECT_FALSE(box.IsEmpty());
}

TEST_F(CloudsParticleEffect, NoCloudsDrawNothingLeaveTheBoxAndReturnOne) {
  for (INDEX ct : {0, -3, std::numeric_limits<INDEX>::min()}) {
    cpt_cpe.cpe_ctClouds = ct;
    Box3f box = Box3f::Empty();
    // Having no clouds still counts as a drawn frame, unlike not emitting, which returns FALSE.
    EXPECT_TRUE(Render(box)) << ct;
    EXPECT_TRUE(box.IsEmpty()) << ct;
  }
}

TEST_F(CloudsParticleEffect, ACloudShowsFrameAFullUntilHalfWayAndFrameBFullFromThere) {
  struct SCase {
    FLOAT fBlend;
    INDEX iAlphaA, iAlphaB;
  };
  for (const SCase &c : {SCase{0.0f, 255, 0}, SCase{0.25f, 255, 127}, SCase{0.5f, 255, 255},
                         SCase{0.75f, 127, 255}, SCase{-0.1f, 0, 0}, SCase{1.5f, 0, 0}}) {
    // Started at -1 so that an opacity left unwritten shows up, also for a blend outside 0 to 1.
    INDEX iA = -1, iB = -1;
    // One opacity stays full while the other ramps over half the blend: 0.25 gives B 0.25 x 2 x
    // 255 = 127.5, cut to 127, and 0.75 gives A the same. At 0.5 both are 255.
    CCloudsParticleEffect::GetBlendOpacities(c.fBlend, iA, iB);
    EXPECT_EQ(iA, c.iAlphaA) << c.fBlend;
    EXPECT_EQ(iB, c.iAlphaB) << c.fBlend;
  }
  // A cloud at a quarter and three quarters of its blend period.
  for (const SCase &c : {SCase{0.25f, 255, 127}, SCase{0.75f, 127, 255}}) {
    const SCloudSprite cs = cpt_cpe.GetCloud(0, Vector3f(0, 0, 0), TimeOfBlend(c.fBlend), 1);
    EXPECT_NEAR(cs.cs_fBlend, c.fBlend, 1e-4f);
    EXPECT_EQ(cs.cs_iAlphaA, c.iAlphaA) << c.fBlend;
    EXPECT_EQ(cs.cs_iAlphaB, c.iAlphaB) << c.fBlend;
  }
  // Four frames: from the random one, the next one a blend period later.
  const SCloudSprite cs0 = cpt_cpe.GetCloud(0, Vector3f(0, 0, 0), 0.0f, 4);
  const SCloudSprite cs1 = cpt_cpe.GetCloud(0, Vector3f(0, 0, 0), cpt_cpe.cpe_fBlendPeriod, 4);
  EXPECT_EQ(cs0.cs_iFrameA, (INDEX)(mthGetRandomFloat(0) * 4));
  // The last frame wraps to the first: a random value of 0.9 gives A = 3 and B = 0.
  EXPECT_EQ(cs0.cs_iFrameB, (cs0.cs_iFrameA + 1) % 4);
  // The old B becoming the new A lets one pair of frames pass into the next without a jump.
  EXPECT_EQ(cs1.cs_iFrameA, cs0.cs_iFrameB);
}

TEST_F(CloudsParticleEffect, CloudsLieOnTheDomeAndTurnOnlyWithARotationPeriod) {
  for (INDEX c = 0; c < 30; c++) {
    const SCloudSprite cs = cpt_cpe.GetCloud(c, Vector3f(0, 0, 0), 7.0f, 1);
    // Corners 0 and 2 are opposite, so their mean is the centre of the sprite.
    const Vector3f vMid = (cs.cs_avCorners[0] + cs.cs_avCorners[2]) * 0.5f;
    // Between the radii, at 45 to 90 degrees above the horizon.
    EXPECT_GE(Length(vMid), 20.0f - 1e-3f) << c;
    EXPECT_LE(Length(vMid), 25.0f + 1e-3f) << c;
    // 0.785398 is 45 degrees in radians: a cloud 20 away has to stand at least 14.14 high.
    EXPECT_GE(vMid.y, Length(vMid) * std::sin(0.785398f) - 1e-3f) << c;
    // A square of the cloud's size, not below the smallest.
    EXPECT_NEAR(Length(cs.cs_avCorners[0] - cs.cs_avCorners[1]), cs.cs_fSize, 1e-4f) << c;
    EXPECT_NEAR(Length(cs.cs_avCorners[1] - cs.cs_avCorners[2]), cs.cs_fSize, 1e-4f) << c;
  }
  const Vector3f v0 = cpt_cpe.GetCloud(3, Vector3f(0, 0, 0), 0.0f, 1).cs_avCorners[0];
  EXPECT_GT(Length(cpt_cpe.GetCloud(3, Vector3f(0, 0, 0), 10.0f, 1).cs_avCorners[0] - v0), 0.5f);
  cpt_cpe.cpe_fRotPeriod = 0.0f;
  const Vector3f vStill = cpt_cpe.GetCloud(3, Vector3f(0, 0, 0), 0.0f, 1).cs_avCorners[0];
  // Exact equality holds because without a period the time does not enter the position.
  EXPECT_EQ(cpt_cpe.GetCloud(3, Vector3f(0, 0, 0), 10.0f, 1).cs_avCorners[0], vStill);
}

TEST_F(CloudsParticleEffect, StreaksFallOnlyFromCloudsInsideTheSunsCone) {
  cpt_cpe.cpe_fPMin = 60.0f;
  cpt_cpe.cpe_fStreaksConePercentage = 100.0f;
  const INDEX ctWide = CountStreaks(1.0f);
  EXPECT_GT(ctWide, 0);
  // With the default setting a cloud inside the cone adds three streaks and one outside adds none.
  EXPECT_EQ(ctWide % 3, 0);
  cpt_cpe.cpe_fStreaksConePercentage = 0.0f;
  // A cone cosine of 1 leaves room just for a cloud exactly in the sun's direction, and none lies
  // there.
  EXPECT_EQ(CountStreaks(1.0f), 0);
  // Each streak runs from the cloud down to the end height.
  cpt_cpe.cpe_fStreaksConePercentage = 100.0f;
  cpt_cpe.cpe_fRelStreakEndY = -2.0f;
  CStaticStackArray<SCloudStreak> acs;
  Box3f box = Box3f::Empty();
  // Stops at the first cloud that gives streaks. The cone cosine of 0 passed below is that of 100
  // percent.
  for (INDEX c = 0; c < 30 && acs.Count() == 0; c++) {
    const SCloudSprite cs = cpt_cpe.GetCloud(c, Vector3f(0, 0, 0), 1.0f, 1);
    cpt_cpe.AddCloudStreaks(cs, c, Vector3f(0, 0, 0), cpt_cpe.cpe_vSunPos, 1.0f, 0.0f, acs, box);
  }
  ASSERT_GT(acs.Count(), 0);
  // Corners 1 and 2 are the lower end of a streak, 0 and 3 the upper one.
  EXPECT_NEAR(acs[0].cs_avCorners[1].y, -2.0f, 1e-3f);
  EXPECT_NEAR(acs[0].cs_avCorners[2].y, -2.0f, 1e-3f);
  EXPECT_FALSE(box.IsEmpty());
  // Fully pulsating, a streak fades out once a period.
  cpt_cpe.cpe_fStreakPulsatingRatio = 5.0f;
  cpt_cpe.cpe_fStreakPulsatingPeriod = 1.0f;
  const FLOAT fPhase = mthGetRandomVector(0).z;
  CStaticStackArray<SCloudStreak> acsPulse;
  const SCloudSprite cs0 = cpt_cpe.GetCloud(0, Vector3f(0, 0, 0), 0.75f - fPhase, 1);
  // The time puts the pulse at 0.75 of its period, where the streak is darkest. A cone cosine of
  // -1 lets any direction pass, so cloud 0 gives streaks wherever it lies.
  cpt_cpe.AddCloudStreaks(cs0, 0, Vector3f(0, 0, 0), cpt_cpe.cpe_vSunPos, 0.75f - fPhase, -1.0f, acsPulse, box);
  ASSERT_GT(acsPulse.Count(), 0);
  EXPECT_EQ(acsPulse[0].cs_col, 0x00000000UL);
}

TEST_F(CloudsParticleEffect, SizesAndStreakWidthsNeverFallBelowAThousandth) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // NaN fails any ordered comparison, so a floor written as a plain less-than test would let it
  // through.
  for (FLOAT fSize : {0.0f, -5.0f, fNaN}) {
    cpt_cpe.cpe_fSize = fSize;
    cpt_cpe.cpe_fStreakSize = fSize;
    const SCloudSprite cs = cpt_cpe.GetCloud(2, Vector3f(0, 0, 0), 3.0f, 1);
    EXPECT_EQ(cs.cs_fSize, 0.001f) << fSize;
    CStaticStackArray<SCloudStreak> acs;
    Box3f box = Box3f::Empty();
    cpt_cpe.AddCloudStreaks(cs, 2, Vector3f(0, 0, 0), cpt_cpe.cpe_vSunPos, 3.0f, -1.0f, acs, box);
    for (INDEX i = 0; i < acs.Count(); i++) {
      EXPECT_NEAR(Length(acs[i].cs_avCorners[3] - acs[i].cs_avCorners[0]), 0.001f, 1e-5f) << fSize;
    }
  }
}

TEST_F(CloudsParticleEffect, PeriodsThatAreNotNumbersOrZeroDoNotBreakTheSky) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  cpt_cpe.cpe_fBlendPeriod = fNaN;
  cpt_cpe.cpe_fRotPeriod = fInf;
  cpt_cpe.cpe_fStreakPulsatingPeriod = 0.0f;
  cpt_cpe.cpe_fStreakPulsatingRatio = 1.0f;
  // This count and the base below are at the limit of an INDEX: the streaks have to be capped, and
  // adding cloud number 5 to the base must not lead outside the random table.
  cpt_cpe.cpe_ctStreaksPerCloud = std::numeric_limits<INDEX>::max();
  cpt_cpe.cpe_iRndBase = std::numeric_limits<INDEX>::max();
  const SCloudSprite cs = cpt_cpe.GetCloud(5, Vector3f(0, 0, 0), 12.0f, 4);
  EXPECT_GE(cs.cs_iFrameA, 0);
  EXPECT_LT(cs.cs_iFrameA, 4);
  // A blend period that is not a number stops the crossfade at blend 0, with the frame still
  // inside 0 to 3.
  EXPECT_EQ(cs.cs_fBlend, 0.0f);
  for (const Vector3f &v : cs.cs_avCorners) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  // Without a pulsating period the streaks keep their light.
  CStaticStackArray<SCloudStreak> acs;
  Box3f box = Box3f::Empty();
  cpt_cpe.AddCloudStreaks(cs, 5, Vector3f(0, 0, 0), cpt_cpe.cpe_vSunPos, 12.0f, -1.0f, acs, box);
  EXPECT_LE(acs.Count(), 64);
  Box3f boxDrawn = Box3f::Empty();
  EXPECT_TRUE(Render(boxDrawn));
}

}  // namespace
