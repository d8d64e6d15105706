#pragma once
// What the parts of the legged drive share: the legged parameters of a
// puppet, angle wrapping that survives bad input, and the working record of
// one step.

#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cmath>

class CLinearMotionJoint;

// The puppet's parameters when they are legged ones (a replaced resource is
// followed by the pointer), else null.
inline const CLeggedPuppetParams *lgdLeggedParams(const CPuppetEntity *pen) {
  const CPuppetParams *ppp = pen->en_pppPuppetParams.Get();
  if (ppp == nullptr || !mdIsDerivedFrom(ppp->mdGetDataType(), mdTypeOf<CLeggedPuppetParams>())) return nullptr;
  return static_cast<const CLeggedPuppetParams *>(ppp);
}

// Into [-pi, pi); an angle that is not finite counts as 0, so one bad
// desired look cannot spoil the front for good.
inline FLOAT lgdWrap(FLOAT f) {
  if (!std::isfinite(f)) return 0.0f;
  f = std::fmod(f + MTH_PI, 2.0f * MTH_PI);
  if (f < 0.0f) f += 2.0f * MTH_PI;
  return f - MTH_PI;
}

inline FLOAT lgdClamp(FLOAT f, FLOAT fMin, FLOAT fMax) { return f < fMin ? fMin : (f > fMax ? fMax : f); }

// A min/max pair resolved with the puppet's random number.
inline FLOAT lgdResolve(FLOAT fMin, FLOAT fMax, FLOAT fRnd) { return fMin + (fMax - fMin) * fRnd; }

// The unit vector of a heading and pitch: (-cos p sin h, sin p, -cos p cos h).
inline Vector3f lgdDirection(FLOAT fHeading, FLOAT fPitch) {
  const FLOAT cP = std::cos(fPitch);
  return Vector3f(-cP * std::sin(fHeading), std::sin(fPitch), -cP * std::cos(fHeading));
}

// The heading of a direction in the horizontal plane (0 along -z, positive
// to the left).
inline FLOAT lgdHeadingOf(const Vector3f &v) { return std::atan2(-v.x, -v.z); }

// 10 degrees: a quadrant change this close to the last angle is ignored.
constexpr FLOAT LGD_QUADRANT_HYSTERESIS = 0.17453294f;

// The working values of one step of the drive, passed from item to item.
struct CLeggedPuppetEntity::SLeggedStep {
  const CLPEnvironmentParams *ls_pep = nullptr;
  const CLeggedPuppetParams *ls_plpp = nullptr;
  FLOAT ls_fStep = 0.0f;        // dt
  Time ls_tmNow{0};
  FLOAT ls_fA0 = 1.0f, ls_fA1 = 1.0f;  // acceleration and deceleration factors
  FLOAT ls_fRenderRotation = 0.0f;     // R
  FLOAT ls_fTurning = 0.0f;            // T
  Vector3f ls_vTempo = Vector3f(0, 0, 0);  // t
  Vector3f ls_vDir = Vector3f(0, 0, 0);    // d
  FLOAT ls_fFriction = 0.5f;               // f
  EPuppetPose ls_ppNew = PP_STAND;         // P
  FLOAT ls_fSpeed = 0.0f;                  // S
  BOOL ls_bMoving = FALSE;
  BOOL ls_b3D = FALSE;                     // V
  FLOAT ls_fLookH = 0.0f, ls_fLookP = 0.0f;  // Lh, Lp
  BOOL ls_bOnHidingSpot = FALSE;
  FLOAT ls_fTempoHeading = 0.0f;           // Ht (or F when not moving)
  FLOAT ls_fFront = 0.0f;                  // F
  FLOAT ls_fFrontDelta = 0.0f;
  FLOAT ls_fFrontRotation = 0.0f;
  INDEX ls_iFrontQuadrant = 0;
  INDEX ls_iMoveQuadrant = 0;              // q2
  Vector3f ls_vMotion = Vector3f(0, 0, 0); // m
  Vector3f ls_vAxis1 = Vector3f(0, 0, 0), ls_vAxis2 = Vector3f(0, 0, 0);
  FLOAT ls_fTarget = 0.0f;                 // u
  FLOAT ls_fBodyDelta = 0.0f;              // δb
  BOOL ls_bPoseChangeStarted = FALSE;
  CLinearMotionJoint *ls_pjo = nullptr;
};
