/*
 * Turns graph values and random draws into birth positions and launch rotations for sphere and
 * cylinder sections. A placement is first built round the origin and stretched, then
 * LaunchRotation derives a direction from it. ToEmitterSpace must come last, because the pivot,
 * the override axes and the normals are all in the emitter's space.
 */
#include "Engine/Effects/Emitters/EmitterShape.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

static constexpr FLOAT ES_DEGREES = 3.14159265358979f / 180.0f;

CDataType *CSphereEmitterShape::mdGetDataType(void) const { return mdTypeOf<CSphereEmitterShape>(); }
CDataType *CCylinderEmitterShape::mdGetDataType(void) const { return mdTypeOf<CCylinderEmitterShape>(); }

// Shapes that work from the arguments of GetEmitPlacement alone inherit this and need no
// preparation.
void CEmitterShape::Prepare(CModelRenderable *, INDEX) {}

Matrix33f CEmitterShape::LaunchRotation(FLOAT fLifeRatio, FLOAT fStretch, const Vector3f &vPosition, LaunchNormal ln,
                                        const Vector3f &vNormal) const {
  // The pivot takes the same stretch as the position, so a stretched effect keeps its unbent
  // directions.
  const Vector3f vPivot = Vector3f(es_ghPivotOffsetX.GetFiniteValueAt(fLifeRatio),
                                   es_ghPivotOffsetY.GetFiniteValueAt(fLifeRatio),
                                   es_ghPivotOffsetZ.GetFiniteValueAt(fLifeRatio)) * fStretch;
  Vector3f vD = vPosition - vPivot;
  // Written as a negated test so that a length that is no number is caught too; a particle on the
  // pivot goes along -z.
  if (!(Length(vD) >= 1.2e-7f)) vD = Vector3f(0, 0, -1);
  // Ratio 0 keeps the direction and 1 replaces it by the axis. At 0.5 towards x, (0, 0, -1)
  // becomes (0.5, 0, -0.5), a turn of 45 degrees, but (0, 0, -4) becomes (0.5, 0, -2), about 14
  // degrees.
  const FLOAT fRatio = es_ghOverrideRatio.GetFiniteValueAt(fLifeRatio);
  Vector3f vAxis(0, 0, 0);
  BOOL bBend = TRUE;
  switch (es_ldoLaunchDirOverride) {
    case LDO_X: vAxis = Vector3f(1, 0, 0); break;
    case LDO_Y: vAxis = Vector3f(0, 1, 0); break;
    case LDO_Z: vAxis = Vector3f(0, 0, 1); break;
    default:
      if (ln == LN_GIVEN) {
        vAxis = vNormal;
      } else if (ln == LN_LARGEST_AXIS) {
        const FLOAT fX = std::fabs(vD.x), fY = std::fabs(vD.y), fZ = std::fabs(vD.z);
        // The strict comparisons settle ties for the largest component: x equal to y gives y, and
        // a tie with z gives z.
        if (fX > fY && fX > fZ) {
          vAxis = Vector3f(vD.x > 0 ? 1.0f : -1.0f, 0, 0);
        } else if (fY > fZ) {
          vAxis = Vector3f(0, vD.y > 0 ? 1.0f : -1.0f, 0);
        } else {
          vAxis = Vector3f(0, 0, vD.z > 0 ? 1.0f : -1.0f);
        }
      } else {
        bBend = FALSE;
      }
      break;
  }
  // Not normalised in between: a particle far from the pivot turns less.
  if (bBend) vD = vD + (vAxis - vD) * fRatio;
  const Vector3f vN = Normalize(vD);
  // Rounding can leave a component just past 1, for which asin gives no number.
  const FLOAT fPitch = std::asin(std::clamp(vN.y, -1.0f, 1.0f));
  // Heading 0 faces -z and (-1, 0, 0) gives 90 degrees. Nearly straight up or down, x and z are
  // too small to tell a heading, so it is 0.
  const FLOAT fHeading = std::fabs(vN.y) > 0.99999f ? 0.0f : std::atan2(-vN.x, -vN.z);
  return mthAnglesToMatrix(Vector3f(fHeading, fPitch, 0.0f));
}

void CEmitterShape::ToEmitterSpace(const Matrix34f &mEmitter, Vector3f &vPosition, Matrix33f &mLaunch, BOOL bLocal) {
  if (bLocal) return;
  vPosition = mEmitter.TransformPoint(vPosition);
  // The emitter's rotation stands on the left, so the local launch rotation applies first.
  mLaunch = mEmitter.Rotation() * mLaunch;
}

void CSphereEmitterShape::GetEmitPlacement(FLOAT fLifeRatio, FLOAT fSpawnFraction, const Matrix34f &mEmitter,
                                           FLOAT fStretch, Vector3f &vPosition, Matrix33f &mLaunch, BOOL bLocal) {
  // All three are drawn even at randomness 0, so the settings do not change how far the generator
  // advances.
  const FLOAT r1 = mthRndF(), r2 = mthRndF(), r3 = mthRndF();
  const FLOAT t = fSpawnFraction;
  const FLOAT fHMin = ses_ghEmitPosHMin.GetFiniteValueAt(fLifeRatio);
  const FLOAT fHMax = ses_ghEmitPosHMax.GetFiniteValueAt(fLifeRatio);
  const FLOAT fPMin = ses_ghEmitPosPMin.GetFiniteValueAt(fLifeRatio);
  const FLOAT fPMax = ses_ghEmitPosPMax.GetFiniteValueAt(fLifeRatio);
  const FLOAT fRMin = ses_ghEmitPosRMin.GetFiniteValueAt(fLifeRatio);
  const FLOAT fRMax = ses_ghEmitPosRMax.GetFiniteValueAt(fLifeRatio);
  // A randomness read as no number spreads evenly.
  const FLOAT fHRandomness = std::isfinite(ses_fHRandomness) ? ses_fHRandomness : 0.0f;
  const FLOAT fPRandomness = std::isfinite(ses_fPRandomness) ? ses_fPRandomness : 0.0f;
  // For headings 0 to 360, fraction 0.25 and draw 0.75, randomness 0 gives 90 degrees, 1 gives 270
  // and 0.5 gives 180.
  const FLOAT fHeading = (fHMin + (fHMax - fHMin) * (t + (r1 - t) * fHRandomness)) * ES_DEGREES;
  const FLOAT fPitch = (fPMin + (fPMax - fPMin) * (t + (r2 - t) * fPRandomness)) * ES_DEGREES;
  // The radius ignores the spawn fraction and is uniform in distance, not volume, so a section
  // starting at radius 0 is denser near its centre.
  const FLOAT fRadius = (fRMin + (fRMax - fRMin) * r3) * fStretch;
  vPosition = Vector3f(-std::sin(fHeading) * std::cos(fPitch), std::sin(fPitch), -std::cos(fHeading) * std::cos(fPitch)) *
              fRadius;
  mLaunch = LaunchRotation(fLifeRatio, fStretch, vPosition, LN_NONE);
  ToEmitterSpace(mEmitter, vPosition, mLaunch, bLocal);
}

void CCylinderEmitterShape::GetEmitPlacement(FLOAT fLifeRatio, FLOAT, const Matrix34f &mEmitter, FLOAT fStretch,
                                             Vector3f &vPosition, Matrix33f &mLaunch, BOOL bLocal) {
  const FLOAT fHeight = ces_ghHeight.GetFiniteValueAt(fLifeRatio);
  const FLOAT fTopRMax = ces_ghTopRMax.GetFiniteValueAt(fLifeRatio);
  const FLOAT fBottomRMax = ces_ghBottomRMax.GetFiniteValueAt(fLifeRatio);
  const FLOAT rHeight = mthRndF(), rRadius = mthRndF();
  // One draw places the radius within both ranges; the height blends them.
  const FLOAT fBottomRMin = ces_ghBottomRMin.GetFiniteValueAt(fLifeRatio);
  const FLOAT fTopRMin = ces_ghTopRMin.GetFiniteValueAt(fLifeRatio);
  // With bottom 2 to 3, top 4 to 6 and both draws 0.5, the radii are 2.5 and 5, blended to 3.75.
  const FLOAT fBottomR = fBottomRMin + (fBottomRMax - fBottomRMin) * rRadius;
  const FLOAT fTopR = fTopRMin + (fTopRMax - fTopRMin) * rRadius;
  const FLOAT fRadius = fBottomR + (fTopR - fBottomR) * rHeight;
  const FLOAT rHeading = mthRndF();
  const FLOAT fHMin = ces_ghHMin.GetFiniteValueAt(fLifeRatio), fHMax = ces_ghHMax.GetFiniteValueAt(fLifeRatio);
  const FLOAT fHeading = (fHMin + (fHMax - fHMin) * rHeading) * ES_DEGREES;
  vPosition = Vector3f(-std::sin(fHeading) * fRadius, -fHeight * 0.5f + fHeight * rHeight,
                       -std::cos(fHeading) * fRadius) * fStretch;
  // Facing out of the axis at heading 0, then turned to the particle's.
  const Vector3f vFacing(0.0f, fTopRMax - fBottomRMax, -fHeight);
  // The height draw plays no part, so particles at one heading share a normal whatever their
  // height.
  const Vector3f vNormal = mthAnglesToMatrix(Vector3f(fHeading, 0.0f, 0.0f)) * Normalize(vFacing);
  mLaunch = LaunchRotation(fLifeRatio, fStretch, vPosition, LN_GIVEN, vNormal);
  ToEmitterSpace(mEmitter, vPosition, mLaunch, bLocal);
}
