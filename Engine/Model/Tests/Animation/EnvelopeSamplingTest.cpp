// Sampling envelopes: the key pair across the loop, the held last key, the
// rotation blend and the blend into the destination by strength.
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Animation/EnvelopeSampling.h"
#include <cmath>

namespace {

class EnvelopeSampling : public CAnimTestFixture {};

PlayedAnimEval samEvalAt(FLOAT fPosition, INDEX iSpan, BOOL bLooping, FLOAT fStrength = 1.0f) {
  PlayedAnimEval pae;
  pae.pae_fPosition = fPosition;
  pae.pae_iFrame = (INDEX)std::floor(fPosition);
  pae.pae_iSpan = iSpan;
  pae.pae_ulFlags = bLooping ? (ULONG)PAF_LOOPING : 0UL;
  pae.pae_fStrength = fStrength;
  return pae;
}

}  // namespace

TEST_F(EnvelopeSampling, ALoopingSamplePastTheLastKeyWrapsToTheFirst) {
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  CAnimation *pan = atsAddAnimation(pas, "Loop", 0, 20, 10.0f);
  CFloatAnimEnvelope *pae = atsAddEnvelope<CFloatAnimEnvelope>(pan, "X", {{0, 0.0f}, {10, 10.0f}, {20, 4.0f}});
  pas->mdPostRead();
  SEnvelopeKeyPair ekp;
  ASSERT_TRUE(mdlFindKeyPair(*pae, samEvalAt(20.5f, 21, TRUE), ekp));
  EXPECT_EQ(ekp.ekp_iKeyA, 2);
  EXPECT_EQ(ekp.ekp_iKeyB, 0);
  EXPECT_FLOAT_EQ(ekp.ekp_fFactor, 0.5f);
  FLOAT f = 100.0f;
  mdlSampleEnvelope(*pae, samEvalAt(20.5f, 21, TRUE), f);
  EXPECT_FLOAT_EQ(f, 2.0f);

  // Between keys, and blended into the destination by strength.
  f = 0.0f;
  mdlSampleEnvelope(*pae, samEvalAt(5.0f, 21, TRUE, 0.5f), f);
  EXPECT_FLOAT_EQ(f, 2.5f);
}

TEST_F(EnvelopeSampling, ANonLoopingSampleAtTheLastKeyHoldsItsValue) {
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  CAnimation *pan = atsAddAnimation(pas, "Once", 0, 20, 10.0f);
  CVec3AnimEnvelope *pae = atsAddEnvelope<CVec3AnimEnvelope>(pan, "X", {{0, Vector3f(0, 0, 0)}, {20, Vector3f(1, 2, 3)}});
  CVec3LenAnimEnvelope *paeLen =
    atsAddEnvelope<CVec3LenAnimEnvelope>(pan, "X", {{0, Vector3f(0, 0, 0)}, {20, Vector3f(1, 2, 3)}});
  paeLen->ae_fOneOverLength = 0.5f;
  pas->mdPostRead();
  for (FLOAT fPosition : {20.0f, 20.7f}) {
    Vector3f v(9, 9, 9);
    mdlSampleEnvelope(*pae, samEvalAt(fPosition, 20, FALSE), v);
    EXPECT_EQ(v, Vector3f(1, 2, 3)) << fPosition;
    // Authored for length 2, played on a target of length 4: twice as far.
    mdlSampleEnvelope(*paeLen, samEvalAt(fPosition, 20, FALSE), 4.0f, v);
    EXPECT_EQ(v, Vector3f(2, 4, 6)) << fPosition;
  }
  // Colours find their keys but give no value.
  CColorAnimEnvelope *paeColor = atsAddEnvelope<CColorAnimEnvelope>(pan, "X", {{0, 0xFF0000FFUL}});
  paeColor->UpdateKeyFrameInfo();
  COLOR col = 0x12345678UL;
  mdlSampleEnvelope(*paeColor, samEvalAt(3.0f, 20, FALSE), col);
  EXPECT_EQ(col, 0x12345678UL);
  // Without keys nothing changes.
  CFloatAnimEnvelope *paeEmpty = atsAddEnvelope<CFloatAnimEnvelope>(pan, "Y", {});
  paeEmpty->UpdateKeyFrameInfo();
  FLOAT f = 7.0f;
  mdlSampleEnvelope(*paeEmpty, samEvalAt(3.0f, 20, FALSE), f);
  EXPECT_EQ(f, 7.0f);
}

TEST_F(EnvelopeSampling, CloseRotationsBlendLinearlyAndOpposedOnesAreTurnedAround) {
  // Dot product 0.995: linear and not normalised.
  const Quaternion q0(0, 0, 0, 1);
  const FLOAT fS = std::sqrt(1.0f - 0.995f * 0.995f);
  const Quaternion q1(fS, 0, 0, 0.995f);
  const Quaternion qHalf = mdlBlendRotation(q0, q1, 0.5f);
  EXPECT_FLOAT_EQ(qHalf.x, fS * 0.5f);
  EXPECT_FLOAT_EQ(qHalf.w, (1.0f + 0.995f) * 0.5f);
  EXPECT_LT(Length(qHalf), 0.99999f);

  // Dot product -0.5: the second is negated to dot 0.5, then spherical.
  const Quaternion q2(-std::sqrt(0.75f), 0, 0, -0.5f);
  const Quaternion qBlend = mdlBlendRotation(q0, q2, 0.5f);
  // Halfway along the 60 degree arc from q0 to -q2: 30 degrees.
  EXPECT_NEAR(qBlend.w, std::cos(0.5235988f), 1e-5f);
  EXPECT_NEAR(qBlend.x, std::sin(0.5235988f), 1e-5f);
  EXPECT_NEAR(Length(qBlend), 1.0f, 1e-5f);
}
