/*
 * Turns a placement index and a seed into a spawn placement and a launch direction. The box,
 * sphere and line shapes add index and seed, take one random vector for that sum, and use its
 * components for position and angles. They then turn the result by the configured disturbance
 * under a second seed derived from the same sum. These placements are relative to the
 * distribution's frame, which GetRelativePlacement works out separately from the model and its
 * bone. The methods change no member, so equal inputs and settings give equal results.
 */
#include "Engine/Effects/Destruction/DFXDistribution.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr FLOAT DFX_DEGREES = std::numbers::pi_v<FLOAT> / 180.0f;

// Does not clamp or sort the bounds: a minimum above the maximum simply runs the range backwards.
FLOAT DfxLerp(FLOAT fMin, FLOAT fMax, FLOAT f) { return fMin + (fMax - fMin) * f; }

}  // namespace

// The three random components drive heading, pitch and bank separately. Bounds of -10 and 30 with
// a component of 0.5 give 10 degrees; the default zero bounds give no turn.
void CDisturbOrientation::GetRotation(Quaternion &qRotation, INDEX iSeed) const {
  const Vector3f &r = mthGetRandomVectorShifted(iSeed);
  qRotation = mthAnglesToQuaternion(Vector3f(DfxLerp(do_fHMin, do_fHMax, r.x) * DFX_DEGREES,
                                             DfxLerp(do_fPMin, do_fPMax, r.y) * DFX_DEGREES,
                                             DfxLerp(do_fBMin, do_fBMax, r.z) * DFX_DEGREES));
}

void CDFXDistribution::Disturb(Quaternion &qRotation, INDEX iSeed) const {
  Quaternion qDisturb;
  dfxd_doDisturbOrientation.GetRotation(qDisturb, iSeed);
  // Multiplying on the right applies the disturbance in the placement's own axes, not in those of
  // the frame.
  qRotation = qRotation * qDisturb;
}

void CDFXDistribution::GetPlacement(QuatVect &qvPlacement, INDEX, INDEX) const { qvPlacement = QuatVect::Identity(); }

void CDFXDistribution::GetDirection(Vector3f &vDirection, const Vector3f &vOrigin, const QuatVect &qvPlacement,
                                    INDEX) const {
  const Vector3f vDelta = qvPlacement.v - vOrigin;
  // Normalizing a delta this short would divide by almost zero, so the placement's own forward
  // axis is used.
  if (std::sqrt(vDelta.x * vDelta.x + vDelta.y * vDelta.y + vDelta.z * vDelta.z) < 1.2e-7f) {
    vDirection = qvPlacement.q.Rotate(Vector3f(0, 0, -1));
    return;
  }
  vDirection = Normalize(vDelta);
}

void CDFXDistribution::GetRelativePlacement(QuatVect &qvRelative, CModelRenderable *pmr) const {
  // Set before the checks below, so each early return leaves a usable placement without the bone.
  qvRelative = dfxd_qvRelPlacement;
  if (pmr == nullptr || dfxd_idBoneName == IDENT()) return;
  CModelInstance *pmi = pmr->GetModelInstance();
  if (pmi == nullptr || pmi->GetConfiguration() == nullptr) return;
  Matrix34f m;
  if (!pmi->GetBonePlacement(dfxd_idBoneName, m)) return;
  // The stretch divided out: positions and axes in unstretched model units.
  const Vector3f vStretch = pmr->GetStretch();
  // Each row yields one output axis, translation included, so it is divided by that axis's
  // stretch: with an X stretch of 2, a bone at x = 6 becomes x = 3.
  const FLOAT afInverse[3] = {1.0f / vStretch.x, 1.0f / vStretch.y, 1.0f / vStretch.z};
  FLOAT *apfRows[3][4] = {{&m.m00, &m.m01, &m.m02, &m.m03}, {&m.m10, &m.m11, &m.m12, &m.m13},
                          {&m.m20, &m.m21, &m.m22, &m.m23}};
  for (INDEX iRow = 0; iRow < 3; iRow++) {
    for (INDEX iCol = 0; iCol < 4; iCol++) *apfRows[iRow][iCol] *= afInverse[iRow];
  }
  // Scaling rows can leave the axes skewed or not of unit length, while the quaternion conversion
  // needs a pure rotation. X keeps its direction, and Z and Y are rebuilt perpendicular to it.
  const Vector3f vX = Normalize(Vector3f(m.m00, m.m10, m.m20));
  const Vector3f vZ = Normalize(Cross(vX, Vector3f(m.m01, m.m11, m.m21)));
  const Vector3f vY = Normalize(Cross(vZ, vX));
  const Matrix33f mRotation(vX.x, vY.x, vZ.x, vX.y, vY.y, vZ.y, vX.z, vY.z, vZ.z);
  const QuatVect qvBone(mthMatrixToQuaternion(mRotation), m.Translation());
  qvRelative = qvBone * dfxd_qvRelPlacement;
}

void CDFXDistributionBox::GetPlacement(QuatVect &qvPlacement, INDEX iPlacement, INDEX iSeed) const {
  const INDEX n = dfxSeedSum(iPlacement, iSeed);
  const Vector3f &r = mthGetRandomVectorShifted(n);
  const Vector3f s(dfxFiniteOrZero(dfxdb_vSize.x), dfxFiniteOrZero(dfxdb_vSize.y), dfxFiniteOrZero(dfxdb_vSize.z));
  // Shifts the range to centre it: size 10 and component 0.7 give 7 - 5 = 2.
  qvPlacement.v = Vector3f(s.x * r.x - s.x / 2, s.y * r.y - s.y / 2, s.z * r.z - s.z / 2);
  qvPlacement.q = Quaternion::Identity();
  const Vector3f &v = qvPlacement.v;
  // Without a reset the piece faces outward from the centre; a point at the centre has no such
  // direction and keeps identity.
  if (!dfxdl_bResetOrientation && std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) > 1.2e-7f) {
    qvPlacement.q = mthFacingQuaternion(Normalize(v));
  }
  // The squared seed draws the disturbance separately from the position: n = 4 gives 16 * 17 =
  // 272.
  Disturb(qvPlacement.q, dfxSeedSquare(n, 17));
}

void CDFXDistributionSphere::GetPlacement(QuatVect &qvPlacement, INDEX iPlacement, INDEX iSeed) const {
  const INDEX n = dfxSeedSum(iPlacement, iSeed);
  const Vector3f &r = mthGetRandomVectorShifted(n);
  const Quaternion q = mthAnglesToQuaternion(
    Vector3f(DfxLerp(dfxds_fHMin, dfxds_fHMax, r.x) * DFX_DEGREES, DfxLerp(dfxds_fPMin, dfxds_fPMax, r.y) * DFX_DEGREES,
             0.0f));
  // The radius is interpolated linearly, so placements crowd towards the centre instead of filling
  // the volume evenly.
  qvPlacement.v = q.Rotate(Vector3f(0, 0, -1)) * DfxLerp(dfxFiniteOrZero(dfxds_fRMin), dfxFiniteOrZero(dfxds_fRMax), r.z);
  qvPlacement.q = dfxds_bResetOrientation ? Quaternion::Identity() : q;
  Disturb(qvPlacement.q, dfxSeedSquare(n, 23));
}

void CDFXDistributionLine::GetPlacement(QuatVect &qvPlacement, INDEX iPlacement, INDEX iSeed) const {
  const INDEX n = dfxSeedSum(iPlacement, iSeed);
  const Vector3f &r = mthGetRandomVectorShifted(n);
  // Evenly spaced and centred; a single placement sits at the centre.
  const INDEX ct = GetPlacementCount();
  const FLOAT fLength = dfxFiniteOrZero(dfxdl_fLength);
  // Length 10 with 5 placements gives a spacing of 2.5 and positions from -5 to 5. A single
  // placement takes the whole length as spacing, which then scales its random offset.
  const FLOAT fSpacing = ct > 1 ? fLength / (FLOAT)(ct - 1) : fLength;
  FLOAT fX = ct > 1 ? -fLength / 2 + fSpacing * (FLOAT)iPlacement : 0.0f;
  fX += (r.x - 0.5f) * dfxdl_fRndOffsetRatio * fSpacing;
  const FLOAT fPitch = DfxLerp(dfxdl_fAngleMin, dfxdl_fAngleMax, r.y) * DFX_DEGREES;
  const Quaternion q = mthAnglesToQuaternion(Vector3f(0.0f, fPitch, 0.0f));
  // The angle turns about the X axis, so the displacement stays in the YZ plane, up to the radius.
  qvPlacement.v = Vector3f(fX, 0, 0) + q.Rotate(Vector3f(0, 0, -1)) * (dfxFiniteOrZero(dfxdl_fRadius) * r.z);
  qvPlacement.q = dfxdl_bResetOrientation ? Quaternion::Identity() : q;
  Disturb(qvPlacement.q, dfxSeedSquare(n, 13));
}

// Ignores origin and placement and draws an angle from the seed alone. Pitch 0 launches along -Z
// and 90 along +Y, always at unit length.
void CDFXDistributionLine::GetDirection(Vector3f &vDirection, const Vector3f &, const QuatVect &, INDEX iSeed) const {
  const FLOAT fPitch = DfxLerp(dfxdl_fAngleMin, dfxdl_fAngleMax, mthGetRandomFloatShifted(iSeed)) * DFX_DEGREES;
  vDirection = Vector3f(0, std::sin(fPitch), -std::cos(fPitch));
}

// Built on the first call and shared by all callers, who must not delete it; a change made through
// the pointer affects every effect using it.
CDFXDistribution *dfxGetDefaultDistribution(void) {
  static CDFXDistribution _ddDefault;
  return &_ddDefault;
}
