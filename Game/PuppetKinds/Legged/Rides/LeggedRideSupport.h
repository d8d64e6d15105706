#pragma once
// What the ride pieces of legged puppets share: the puppet behind a handle,
// the interpolation of rotations, the seat's placement as a placement, and
// the step of a sequence by way and index, all safe with bad input.

#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include "Game/Puppet/Rides/RidingSupport.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Time/Time.h"
#include <algorithm>
#include <cmath>

// Think delay of the sequence's first step: the next scripting step.
constexpr FLOAT LRD_AT_ONCE = 0.00001f;
// Seat names sent between machines are at most this long.
constexpr size_t LRD_MAX_SEAT_NAME = 255;

// Between q0 (t = 0) and q1 (t = 1) the short way round: linear when the two
// are close, else along the great arc.
inline Quaternion lrdInterpolate(const Quaternion &q0, const Quaternion &q1In, FLOAT t) {
  Quaternion q1 = q1In;
  FLOAT fDot = q0.x * q1.x + q0.y * q1.y + q0.z * q1.z + q0.w * q1.w;
  if (fDot < 0.0f) {
    q1 = Quaternion(-q1.x, -q1.y, -q1.z, -q1.w);
    fDot = -fDot;
  }
  if (!(fDot < 0.99f)) {
    return Quaternion(q0.x + t * (q1.x - q0.x), q0.y + t * (q1.y - q0.y), q0.z + t * (q1.z - q0.z),
                      q0.w + t * (q1.w - q0.w));
  }
  const FLOAT fTheta = std::acos(std::clamp(fDot, -1.0f, 1.0f));
  const FLOAT fSin = std::sin(fTheta);
  const FLOAT f0 = std::sin((1.0f - t) * fTheta) / fSin;
  const FLOAT f1 = std::sin(t * fTheta) / fSin;
  return Quaternion(f0 * q0.x + f1 * q1.x, f0 * q0.y + f1 * q1.y, f0 * q0.z + f1 * q1.z, f0 * q0.w + f1 * q1.w);
}

// Of unit length; a zero (or not finite) quaternion becomes the identity.
inline Quaternion lrdNormalized(const Quaternion &q) {
  const FLOAT fLength = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (!(fLength > 0.0f) || !std::isfinite(fLength)) return Quaternion::Identity();
  return Quaternion(q.x / fLength, q.y / fLength, q.z / fLength, q.w / fLength);
}

inline BOOL lrdIsFinite(const QuatVect &qv) {
  return std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z) && std::isfinite(qv.q.x) &&
         std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w);
}

// The ride's seat placement with its rotation made orthonormal.
inline QuatVect lrdSeatPlacement(CPuppetEntity *penRide, const IDENT &idSeat) {
  const Matrix34f m = penRide->GetSeatMatrix(idSeat);
  const Matrix33f mRot = rdeOrthonormal(m.Rotation());
  return QuatVect(lrdNormalized(mthMatrixToQuaternion(mRot)), m.Translation());
}

// The seat of that name on the ride without a message; null for none.
inline const CPuppetSeatData *lrdFindSeat(CPuppetEntity *penRide, const IDENT &idSeat) {
  return penRide != nullptr ? penRide->GetSeat(penRide->FindSeatIndex(idSeat)) : nullptr;
}

// Of the puppet's seconds since the time; 0 when it lies ahead.
// A rider placed anew while it hangs from its ride (a lerp onto the seat
// or off it) hangs from the seat's part again where it is now: the joint
// that holds it keeps the place it had when it was hung.
inline void lrdRehangRider(CPuppetEntity *penRider, CPuppetEntity *penRide, const IDENT &idSeat) {
  CMechanism *pmch = penRider->GetMechanism();
  if (pmch == nullptr || penRide == nullptr || pmch->mch_hmchParentMechanism.Get() != penRide->GetMechanism()) return;
  const CPuppetSeatData *psd = lrdFindSeat(penRide, idSeat);
  if (psd != nullptr) penRider->AttachMechanismToRidePart(penRide, psd->psd_idRidePartToAttachTo);
}

inline FLOAT lrdSecondsSince(const Time &tmStart, const Time &tmNow) {
  const DOUBLE d = (DOUBLE)(tmNow.value - tmStart.value) / (DOUBLE)TIM_ONESECOND;
  return d > 0.0 ? (FLOAT)d : 0.0f;
}
