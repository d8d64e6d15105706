/*
 * Finds the two keys around a played animation's frame, blends their values by the position
 * between them, then moves the destination towards the result by the animation's strength. The
 * overloads share mdlFindKeyPair for the key search, and rotations go through mdlBlendRotation at
 * both stages. The destination is input as well as output, so animations sampled one after another
 * into the same variable layer up, and the order of the calls matters.
 */
#include "Engine/Model/Animation/EnvelopeSampling.h"
#include <algorithm>
#include <cmath>

BOOL mdlFindKeyPair(const CAnimEnvelope &ae, const PlayedAnimEval &pae, SEnvelopeKeyPair &ekp) {
  const INDEX ctKeys = ae.GetKeyFrameCount();
  if (ctKeys <= 0) return FALSE;
  const INDEX iA = ae.FindKeyFrame(pae.pae_iFrame);
  INDEX iB = iA + 1;
  if (pae.pae_ulFlags & PAF_LOOPING) {
    // With 4 keys, key 3 pairs with 4 - 4 = key 0; a single key pairs with itself.
    if (iB >= ctKeys) iB -= ctKeys;
  } else {
    // At the last key both indices are the same, so the factor no longer matters: a value blended
    // with itself stays.
    iB = std::min(iB, ctKeys - 1);
  }
  // In double: frame differences of far-apart keys do not fit an INDEX.
  const DOUBLE dFrameA = ae.GetKeyFrameNumber(iA), dFrameB = ae.GetKeyFrameNumber(iB);
  // Stays 0 when the keys do not ascend and there is no span; the factor is then 0 and key A
  // counts alone, without a division by zero.
  DOUBLE dDistance = 0.0;
  if (dFrameA < dFrameB) {
    dDistance = dFrameB - dFrameA;
  } else if (pae.pae_iSpan != 0) {
    // Across the loop from the last key to the first.
    dDistance = (DOUBLE)pae.pae_iSpan + dFrameB - dFrameA;
  }
  ekp.ekp_iKeyA = iA;
  ekp.ekp_iKeyB = iB;
  // Across a loop of span 30, keys at frames 25 and 0 lie 30 + 0 - 25 = 5 apart, so position 27
  // gives 2 / 5 = 0.4.
  ekp.ekp_fFactor = dDistance != 0.0 ? (FLOAT)(((DOUBLE)pae.pae_fPosition - dFrameA) / dDistance) : 0.0f;
  return TRUE;
}

Quaternion mdlBlendRotation(const Quaternion &q0, const Quaternion &q1In, FLOAT fT) {
  Quaternion q1 = q1In;
  FLOAT fDot = Dot(q0, q1);
  // A quaternion and its negative are the same rotation; flipping one end makes the blend take the
  // shorter way round.
  if (fDot < 0.0f) {
    q1 = -q1;
    fDot = -fDot;
  }
  if (fDot < 0.99f) {
    // The ends of the spherical blend are its inputs themselves (sin(0) is
    // 0 and a sine over itself 1), so full strength costs no sines.
    if (fT == 1.0f) return q1;
    if (fT == 0.0f) return q0;
    const FLOAT fAngle = std::acos(std::clamp(fDot, -1.0f, 1.0f));
    const FLOAT fSin = std::sin(fAngle);
    return q0 * (std::sin(fAngle * (1.0f - fT)) / fSin) + q1 * (std::sin(fAngle * fT) / fSin);
  }
  // Here the angle's sine, the divisor above, comes near 0, so the blend is linear instead.
  return q0 + (q1 - q0) * fT;
}

namespace {

template<class T> T LerpValue(const T &a, const T &b, FLOAT fT) { return a + (b - a) * fT; }

}  // namespace

void mdlSampleEnvelope(const CFloatAnimEnvelope &ae, const PlayedAnimEval &pae, FLOAT &fDest) {
  SEnvelopeKeyPair ekp;
  if (!mdlFindKeyPair(ae, pae, ekp)) return;
  const FLOAT fValue =
    LerpValue(ae.ae_aafKeyFrames[ekp.ekp_iKeyA].af_Value, ae.ae_aafKeyFrames[ekp.ekp_iKeyB].af_Value, ekp.ekp_fFactor);
  // Strength 0 keeps the destination and 1 brings it to the key value; from 2 towards 6 at 0.25 it
  // becomes 3.
  fDest = LerpValue(fDest, fValue, pae.pae_fStrength);
}

void mdlSampleEnvelope(const CVec3AnimEnvelope &ae, const PlayedAnimEval &pae, Vector3f &vDest) {
  SEnvelopeKeyPair ekp;
  if (!mdlFindKeyPair(ae, pae, ekp)) return;
  const Vector3f vValue =
    LerpValue(ae.ae_aafKeyFrames[ekp.ekp_iKeyA].af_Value, ae.ae_aafKeyFrames[ekp.ekp_iKeyB].af_Value, ekp.ekp_fFactor);
  vDest = LerpValue(vDest, vValue, pae.pae_fStrength);
}

void mdlSampleEnvelope(const CVec3LenAnimEnvelope &ae, const PlayedAnimEval &pae, FLOAT fTargetLength,
                       Vector3f &vDest) {
  SEnvelopeKeyPair ekp;
  if (!mdlFindKeyPair(ae, pae, ekp)) return;
  // Keys made for length 2 (a stored factor of 0.5) on a target of length 3 are scaled by 1.5.
  const FLOAT fScale = ae.ae_fOneOverLength * fTargetLength;
  const Vector3f vValue = LerpValue(ae.ae_aafKeyFrames[ekp.ekp_iKeyA].af_Value * fScale,
                                    ae.ae_aafKeyFrames[ekp.ekp_iKeyB].af_Value * fScale, ekp.ekp_fFactor);
  vDest = LerpValue(vDest, vValue, pae.pae_fStrength);
}

void mdlSampleEnvelope(const CQuatAnimEnvelope &ae, const PlayedAnimEval &pae, Quaternion &qDest) {
  SEnvelopeKeyPair ekp;
  if (!mdlFindKeyPair(ae, pae, ekp)) return;
  const Quaternion qValue = mdlBlendRotation(ae.ae_aafKeyFrames[ekp.ekp_iKeyA].af_Value,
                                             ae.ae_aafKeyFrames[ekp.ekp_iKeyB].af_Value, ekp.ekp_fFactor);
  qDest = mdlBlendRotation(qDest, qValue, pae.pae_fStrength);
}

void mdlSampleEnvelope(const CColorAnimEnvelope &ae, const PlayedAnimEval &pae, COLOR &) {
  SEnvelopeKeyPair ekp;
  mdlFindKeyPair(ae, pae, ekp);
}
