#pragma once
// What the shadow projections of the light kinds share: the near distance
// of spot and omni shadows, and the linear depth the shaders compare.

#include "Engine/Base/Math/Algebra/Matrix.h"

// The near distance of spot and omni shadow projections.
#define SHB_NEAR_DISTANCE 0.01f

// Replaces row 2 of a view-projection by row 2 of the view divided by the
// light box's far depth fFarZ (its B.min.z, below 0): the stored depth is
// then the light-space depth scaled to 1 at the far end of the box.
inline void renSetLinearDepthRow(Matrix44f &mViewProj, const Matrix34f &mView, FLOAT fFarZ) {
  const FLOAT fInv = 1.0f / fFarZ;
  mViewProj.m20 = mView.m20 * fInv;
  mViewProj.m21 = mView.m21 * fInv;
  mViewProj.m22 = mView.m22 * fInv;
  mViewProj.m23 = mView.m23 * fInv;
}
