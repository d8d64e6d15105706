// The 3D panner: constant power between the speakers around an emitter,
// the spread of emitters above or at the listener, the layouts of wider
// outputs, and the Doppler factor.

#include "Platform/Audio/AudioPanner.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

struct SPanned {
  FLOAT p_afMatrix[AUD_MAX_CHANNELS * AUD_MAX_CHANNELS] = {};
  FLOAT p_fDoppler = 0.0f;
};

SPanned AptPan(INDEX ctOutput, const Vector3f &vPosition, const Vector3f &vVelocity = Vector3f(0, 0, 0),
               FLOAT fScaler = 1.0f, const Vector3f &vListenerVelocity = Vector3f(0, 0, 0)) {
  CAudioPanner ap(ctOutput, 400.0f);
  SAudioListener al;
  al.al_vVelocity = vListenerVelocity;
  SAudioEmitter ae;
  ae.ae_vPosition = vPosition;
  ae.ae_vVelocity = vVelocity;
  SPanned p;
  ap.Calculate(al, ae, fScaler, p.p_afMatrix, p.p_fDoppler);
  return p;
}

FLOAT AptPower(const SPanned &p, INDEX ctOutput) {
  FLOAT f = 0.0f;
  for (INDEX i = 0; i < ctOutput; i++) f += p.p_afMatrix[i] * p.p_afMatrix[i];
  return f;
}

}  // namespace

TEST(AudioPanner, OnAStereoOutputTheSideOfTheEmitterIsLouderAndThePowerStaysOne) {
  // Left is -x, right +x, front +z.
  const SPanned pLeft = AptPan(2, Vector3f(-3, 0, 0)), pRight = AptPan(2, Vector3f(3, 0, 0));
  EXPECT_GT(pLeft.p_afMatrix[0], 2.0f * pLeft.p_afMatrix[1]);
  EXPECT_GT(pRight.p_afMatrix[1], 2.0f * pRight.p_afMatrix[0]);
  EXPECT_FLOAT_EQ(pLeft.p_afMatrix[0], pRight.p_afMatrix[1]);
  const SPanned pFront = AptPan(2, Vector3f(0, 0, 5));
  EXPECT_NEAR(pFront.p_afMatrix[0], 0.7071f, 1e-4f);
  EXPECT_NEAR(pFront.p_afMatrix[1], 0.7071f, 1e-4f);
  // At a speaker's azimuth (30 degrees right) that speaker alone.
  const SPanned pSpeaker = AptPan(2, Vector3f(sinf(0.5236f), 0, cosf(0.5236f)));
  EXPECT_NEAR(pSpeaker.p_afMatrix[1], 1.0f, 1e-3f);
  EXPECT_NEAR(pSpeaker.p_afMatrix[0], 0.0f, 2e-3f);
  for (INDEX iDegrees = 0; iDegrees < 360; iDegrees += 15) {
    const FLOAT fA = (FLOAT)iDegrees * 3.14159265f / 180.0f;
    EXPECT_NEAR(AptPower(AptPan(2, Vector3f(sinf(fA), 0.3f, cosf(fA))), 2), 1.0f, 1e-4f) << iDegrees;
  }
}

TEST(AudioPanner, AboveOrAtTheListenerTheSoundSpreadsEvenly) {
  for (const Vector3f &v : {Vector3f(0, 4, 0), Vector3f(0, 0, 0), Vector3f(NAN, 1, 1)}) {
    const SPanned p = AptPan(6, v);
    // Five speakers around, the low-frequency one apart.
    for (INDEX c : {0, 1, 2, 4, 5}) EXPECT_NEAR(p.p_afMatrix[c], sqrtf(0.2f), 1e-5f);
    EXPECT_EQ(p.p_afMatrix[3], 0.0f);
    EXPECT_EQ(p.p_fDoppler, 1.0f);
  }
  // Half way up, between the two.
  const SPanned p = AptPan(2, Vector3f(-1, 1, 0));
  EXPECT_GT(p.p_afMatrix[0], p.p_afMatrix[1]);
  EXPECT_GT(p.p_afMatrix[1], 0.5f);
}

TEST(AudioPanner, WiderOutputsPanBetweenTheirNearestSpeakers) {
  // 5.1: front left, front right, centre, low frequency, back left, back right.
  const SPanned pAhead = AptPan(6, Vector3f(0, 0, 2));
  EXPECT_NEAR(pAhead.p_afMatrix[2], 1.0f, 1e-5f);
  const SPanned pBehind = AptPan(6, Vector3f(0, 0, -2));
  EXPECT_NEAR(pBehind.p_afMatrix[4], 0.7071f, 1e-4f);
  EXPECT_NEAR(pBehind.p_afMatrix[5], 0.7071f, 1e-4f);
  EXPECT_EQ(pBehind.p_afMatrix[0], 0.0f);
  EXPECT_EQ(pBehind.p_afMatrix[3], 0.0f);
  // Quad: right-behind between front right and back right.
  const SPanned pQuad = AptPan(4, Vector3f(1, 0, -0.2f));
  EXPECT_GT(pQuad.p_afMatrix[1], 0.0f);
  EXPECT_GT(pQuad.p_afMatrix[3], 0.0f);
  EXPECT_EQ(pQuad.p_afMatrix[0] + pQuad.p_afMatrix[2], 0.0f);
  // One speaker takes everything.
  EXPECT_EQ(AptPan(1, Vector3f(-5, 0, 0)).p_afMatrix[0], 1.0f);
  EXPECT_NEAR(pltSpeakerAzimuth(AUS_BACK_LEFT, 6), 250.0f * 3.14159265f / 180.0f, 1e-5f);
}

TEST(AudioPanner, TheDopplerFactorFollowsTheSpeedsAlongTheLineUpToTwo) {
  const struct {
    Vector3f vPosition, vVelocity;
    FLOAT fScaler;
    Vector3f vListener;
    FLOAT fDoppler;
  } acase[] = {
    // Coming closer at 40 of 400: 400 / 360.
    {Vector3f(0, 0, 10), Vector3f(0, 0, -40), 1.0f, Vector3f(0, 0, 0), 400.0f / 360.0f},
    // Going away: 400 / 440; sideways: no change.
    {Vector3f(0, 0, 10), Vector3f(0, 0, 40), 1.0f, Vector3f(0, 0, 0), 400.0f / 440.0f},
    {Vector3f(0, 0, 10), Vector3f(40, 0, 0), 1.0f, Vector3f(0, 0, 0), 1.0f},
    // The scaler multiplies the speeds; 0 switches the effect off.
    {Vector3f(0, 0, 10), Vector3f(0, 0, -40), 5.0f, Vector3f(0, 0, 0), 2.0f},
    {Vector3f(0, 0, 10), Vector3f(0, 0, -40), 0.0f, Vector3f(0, 0, 0), 1.0f},
    // Faster than sound towards the listener: the limit.
    {Vector3f(0, 0, 10), Vector3f(0, 0, -900), 1.0f, Vector3f(0, 0, 0), 2.0f},
    // The listener going towards the emitter: (400 + 40) / 400.
    {Vector3f(0, 0, 10), Vector3f(0, 0, 0), 1.0f, Vector3f(0, 0, 40), 1.1f},
  };
  for (const auto &c : acase) {
    EXPECT_NEAR(AptPan(2, c.vPosition, c.vVelocity, c.fScaler, c.vListener).p_fDoppler, c.fDoppler, 1e-5f)
      << c.vVelocity.z << " " << c.fScaler;
  }
}
