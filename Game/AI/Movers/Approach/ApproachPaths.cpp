/*
 * Small helpers for the shaped approaches: they choose a side, turn vectors, supply repeatable
 * random numbers and repair settings after reading. They keep no state of their own, but
 * aiApproachTableRandoms moves the global random-table offset.
 */
#include "Game/AI/Movers/Approach/ApproachPaths.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <algorithm>
#include <cmath>

FLOAT aiApproachSide(AllowedMovingDirections amd, FLOAT fMoverRnd) {
  switch (amd) {
    case AMD_LEFT: return -1.0f;
    case AMD_RIGHT: return 1.0f;
    // Exactly 0.5 bends right; only a number above it bends left.
    default: return fMoverRnd > 0.5f ? -1.0f : 1.0f;
  }
}

Vector3f aiApproachTurn(const Vector3f &v, FLOAT fRadians) {
  const FLOAT fCos = std::cos(fRadians), fSin = std::sin(fRadians);
  return Vector3f(v.x * fCos - v.z * fSin, v.y, v.x * fSin + v.z * fCos);
}

Vector3f aiApproachTurnInFrame(const Quaternion &q, const Vector3f &d, FLOAT fRadians) {
  const Quaternion qTurn = mthAxisAngleToQuaternion(0.0f, 1.0f, 0.0f, fRadians);
  // Read from the inside out: into the frame, turn about its up axis, back out. The conjugate
  // undoes q only while q has unit length.
  return q.Rotate(qTurn.Rotate(q.Conjugate().Rotate(d)));
}

FLOAT aiApproachClamp01(FLOAT f) { return std::clamp(f, 0.0f, 1.0f); }

void aiApproachTableRandoms(FLOAT fMoverRnd, FLOAT afRandoms[3]) {
  // mc_fRnd * 2^32 truncated; only the low bits index the table, so 1
  // wraps to 0 as in 32-bit arithmetic.
  const DOUBLE dRnd = std::isfinite(fMoverRnd) ? std::clamp((DOUBLE)fMoverRnd, 0.0, 1.0) : 0.0;
  const UQUAD uqOffset = (UQUAD)(dRnd * 4294967296.0);
  mthSetRandomTableOffset((INDEX)(ULONG)uqOffset);
  for (INDEX i = 0; i < 3; i++) afRandoms[i] = mthGetRandomFloatShifted(i);
}

FLOAT aiApproachAngleSign(FLOAT fMinAngle, FLOAT fMaxAngle, FLOAT fRandom) {
  if (fMinAngle > 0.0f && fMaxAngle > 0.0f) return 1.0f;
  if (fMinAngle < 0.0f && fMaxAngle < 0.0f) return -1.0f;
  // Reached with mixed signs or when either angle is 0; a random number of exactly 0.5 gives -1.
  return fRandom - 0.5f > 0.0f ? 1.0f : -1.0f;
}

FLOAT aiApproachPuppetRnd(CPuppetEntity *pen) {
  const FLOAT f = pen != nullptr ? pen->en_fRnd : 0.0f;
  return std::isfinite(f) ? f : 0.0f;
}

void aiApproachFixDirections(AllowedMovingDirections &amd, const char *strOwner) {
  rvcFixEnum(amd, AMD_LEFT, AMD_LAST, AMD_LEFT_AND_RIGHT, strOwner, "mc_amdAllovedMovingDirections");
}

void aiApproachFixZero(std::initializer_list<SApproachNumber> aan, const char *strOwner) {
  for (const SApproachNumber &an : aan) rvcFixFloat(*an.an_pfValue, 0.0f, strOwner, an.an_strMember);
}
