/*
 * Picks a uniform point in a box round the origin, stretches it, then relies on the base class for
 * the launch rotation and, unless bLocal, the move to the emitter placement.
 */
#include "Engine/Effects/Emitters/BoxEmitterShape.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CBoxEmitterShape::mdGetDataType(void) const { return mdTypeOf<CBoxEmitterShape>(); }

void CBoxEmitterShape::GetEmitPlacement(FLOAT fLifeRatio, FLOAT, const Matrix34f &mEmitter, FLOAT fStretch,
                                        Vector3f &vPosition, Matrix33f &mLaunch, BOOL bLocal) {
  const FLOAT r1 = mthRndF(), r2 = mthRndF(), r3 = mthRndF();
  const FLOAT fW = bes_ghBoxW.GetFiniteValueAt(fLifeRatio);
  const FLOAT fH = bes_ghBoxH.GetFiniteValueAt(fLifeRatio);
  const FLOAT fL = bes_ghBoxL.GetFiniteValueAt(fLifeRatio);
  // With width 4, r3 = 0.75 and stretch 2, x is (-2 + 3) * 2 = 2.
  vPosition = Vector3f(-fW * 0.5f + fW * r3, -fH * 0.5f + fH * r2, -fL * 0.5f + fL * r1) * fStretch;
  mLaunch = LaunchRotation(fLifeRatio, fStretch, vPosition, LN_LARGEST_AXIS);
  ToEmitterSpace(mEmitter, vPosition, mLaunch, bLocal);
}
