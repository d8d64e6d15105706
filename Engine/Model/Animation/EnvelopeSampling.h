#pragma once
// Sampling one envelope at a played animation's position and blending the
// value into a destination by the played animation's strength.
//
//   PlayedAnimEval pae = CAnimQueue::EvaluatePlayedAnim(tmNow, ppli, ppai, pan);
//   mdlSampleEnvelope(*pqae, pae, qBone);   // qBone blended towards the key value
//
// An envelope without key frames leaves the destination as it is.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Resources/AnimEnvelope.h"

// The two keys a position lies between and how far it is from the first.
struct SEnvelopeKeyPair {
  INDEX ekp_iKeyA = 0;
  INDEX ekp_iKeyB = 0;
  FLOAT ekp_fFactor = 0.0f;
};

// FALSE for an envelope without keys. A looping sample past the last key
// pairs it with key 0 across the loop.
BOOL mdlFindKeyPair(const CAnimEnvelope &ae, const PlayedAnimEval &pae, SEnvelopeKeyPair &ekp);

// q0 blended towards q1 by t: spherical, or linear and not normalised when
// the two are within 0.99 of each other; q1 is negated first when they point
// apart.
Quaternion mdlBlendRotation(const Quaternion &q0, const Quaternion &q1, FLOAT fT);

void mdlSampleEnvelope(const CFloatAnimEnvelope &ae, const PlayedAnimEval &pae, FLOAT &fDest);
void mdlSampleEnvelope(const CVec3AnimEnvelope &ae, const PlayedAnimEval &pae, Vector3f &vDest);
void mdlSampleEnvelope(const CQuatAnimEnvelope &ae, const PlayedAnimEval &pae, Quaternion &qDest);
// Positions scaled by the target's current length against the length they
// were made for.
void mdlSampleEnvelope(const CVec3LenAnimEnvelope &ae, const PlayedAnimEval &pae, FLOAT fTargetLength,
                       Vector3f &vDest);
// Colours are matched to their keys but give no value: the destination stays.
void mdlSampleEnvelope(const CColorAnimEnvelope &ae, const PlayedAnimEval &pae, COLOR &colDest);
