#include "Engine/Effects/Emitters/EmitterShape.h"
#include "Engine/Base/Math/Euler.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

static constexpr FLOAT ES_DEGREES = 3.14159265358979f / 180.0f;

CDataType *CSphereEmitterShape::mdGetDataType(void) const { return mdTypeOf<CSphereEmitterShape>(); }
CDataType *CCylinderEmitterShape::mdGetDataType(void) const { return mdTypeOf<CCylinderEmitterShape>(); }

void CEmitterShape::Prepare(CModelRenderable *, INDEX) {}

Matrix33f CEmitterShape::LaunchRotation(FLOAT fLifeRatio, FLOAT fStretch, const Vector3f &vPosition,
                                        BOOL bNormalOverride) const {
  const Vector3f vPivot = Vector3f(es_ghPivotOffsetX.GetValueAt(fLifeRatio), es_ghPivotOffsetY.GetValueAt(fLifeRatio),
                                   es_ghPivotOffsetZ.GetValueAt(fLifeRatio)) * fStretch;
  Vector3f vD = vPosition - vPivot;
  if (!(Length(vD) >= 1.2e-7f)) vD = Vector3f(0, 0, -1);
  const FLOAT fRatio = es_ghOverrideRatio.GetValueAt(fLifeRatio);
  Vector3f vAxis(0, 0, 0);
  BOOL bBend = TRUE;
  switch (es_ldoLaunchDirOverride) {
    case LDO_X: vAxis = Vector3f(1, 0, 0); break;
    case LDO_Y: vAxis = Vector3f(0, 1, 0); break;
    case LDO_Z: vAxis = Vector3f(0, 0, 1); break;
    default: {
      bBend = bNormalOverride;
      const FLOAT fX = std::fabs(vD.x), fY = std::fabs(vD.y), fZ = std::fabs(vD.z);
      if (fX > fY && fX > fZ) {
        vAxis = Vector3f(vD.x > 0 ? 1.0f : -1.0f, 0, 0);
      } else if (fY > fZ) {
        vAxis = Vector3f(0, vD.y > 0 ? 1.0f : -1.0f, 0);
      } else {
        vAxis = Vector3f(0, 0, vD.z > 0 ? 1.0f : -1.0f);
      }
      break;
    }
  }
  if (bBend) vD = vD + (vAxis - vD) * fRatio;
  const FLOAT fLen = Length(vD);
  const Vector3f vN = vD * (fLen > 0.0f ? std::min(1.0f / fLen, 3e38f) : 3e38f);
  const FLOAT fPitch = std::asin(std::clamp(vN.y, -1.0f, 1.0f));
  const FLOAT fHeading = std::fabs(vN.y) > 0.99999f ? 0.0f : std::atan2(-vN.x, -vN.z);
  return mthAnglesToMatrix(Vector3f(fHeading, fPitch, 0.0f));
}

void CEmitterShape::ToEmitterSpace(const Matrix34f &mEmitter, Vector3f &vPosition, Matrix33f &mLaunch, BOOL bLocal) {
  if (bLocal) return;
  vPosition = mEmitter.TransformPoint(vPosition);
  mLaunch = mEmitter.Rotation() * mLaunch;
}

void CSphereEmitterShape::GetEmitPlacement(FLOAT fLifeRatio, FLOAT fSpawnFraction, const Matrix34f &mEmitter,
                                           FLOAT fStretch, Vector3f &vPosition, Matrix33f &mLaunch, BOOL bLocal) {
  const FLOAT r1 = mthRndF(), r2 = mthRndF(), r3 = mthRndF();
  const FLOAT t = fSpawnFraction;
  const FLOAT fHMin = ses_ghEmitPosHMin.GetValueAt(fLifeRatio), fHMax = ses_ghEmitPosHMax.GetValueAt(fLifeRatio);
  const FLOAT fPMin = ses_ghEmitPosPMin.GetValueAt(fLifeRatio), fPMax = ses_ghEmitPosPMax.GetValueAt(fLifeRatio);
  const FLOAT fRMin = ses_ghEmitPosRMin.GetValueAt(fLifeRatio), fRMax = ses_ghEmitPosRMax.GetValueAt(fLifeRatio);
  const FLOAT fHeading = (fHMin + (fHMax - fHMin) * (t + (r1 - t) * ses_fHRandomness)) * ES_DEGREES;
  const FLOAT fPitch = (fPMin + (fPMax - fPMin) * (t + (r2 - t) * ses_fPRandomness)) * ES_DEGREES;
  const FLOAT fRadius = (fRMin + (fRMax - fRMin) * r3) * fStretch;
  vPosition = Vector3f(-std::sin(fHeading) * std::cos(fPitch), std::sin(fPitch), -std::cos(fHeading) * std::cos(fPitch)) *
              fRadius;
  mLaunch = LaunchRotation(fLifeRatio, fStretch, vPosition, FALSE);
  ToEmitterSpace(mEmitter, vPosition, mLaunch, bLocal);
}

void CCylinderEmitterShape::GetEmitPlacement(FLOAT fLifeRatio, FLOAT, const Matrix34f &mEmitter, FLOAT fStretch,
                                             Vector3f &vPosition, Matrix33f &mLaunch, BOOL bLocal) {
  const FLOAT rHeight = mthRndF(), rHeading = mthRndF(), rRadius = mthRndF();
  const FLOAT fHeight = ces_ghHeight.GetValueAt(fLifeRatio);
  // The radius range at the particle's height, between the bottom's and the
  // top's.
  const FLOAT fRMin = ces_ghBottomRMin.GetValueAt(fLifeRatio) +
                      (ces_ghTopRMin.GetValueAt(fLifeRatio) - ces_ghBottomRMin.GetValueAt(fLifeRatio)) * rHeight;
  const FLOAT fRMax = ces_ghBottomRMax.GetValueAt(fLifeRatio) +
                      (ces_ghTopRMax.GetValueAt(fLifeRatio) - ces_ghBottomRMax.GetValueAt(fLifeRatio)) * rHeight;
  const FLOAT fHMin = ces_ghHMin.GetValueAt(fLifeRatio), fHMax = ces_ghHMax.GetValueAt(fLifeRatio);
  const FLOAT fHeading = (fHMin + (fHMax - fHMin) * rHeading) * ES_DEGREES;
  const FLOAT fRadius = fRMin + (fRMax - fRMin) * rRadius;
  vPosition = Vector3f(-std::sin(fHeading) * fRadius, (rHeight - 0.5f) * fHeight, -std::cos(fHeading) * fRadius) *
              fStretch;
  mLaunch = LaunchRotation(fLifeRatio, fStretch, vPosition, FALSE);
  ToEmitterSpace(mEmitter, vPosition, mLaunch, bLocal);
}
