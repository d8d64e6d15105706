#include "Engine/Rendering/Decals/ModelDecals.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include <algorithm>
#include <cmath>

void CDecalProjection::Init(FLOAT fRotationAngle, const Matrix34f &mPlacement, const CDecalConfig &dc,
                            const Box2f &boxUV, const Vector2f &vSizeFactors) {
  const FLOAT fHalfWidth = std::fabs(vSizeFactors.x) * dc.dc_vSize.x * 0.5f;
  const FLOAT fHalfHeight = std::fabs(vSizeFactors.y) * dc.dc_vSize.y * 0.5f;
  const FLOAT fHalfDepth = std::max(fHalfWidth, fHalfHeight);

  // The decal's own space turned about its axis, then placed.
  const FLOAT fCos = std::cos(fRotationAngle), fSin = std::sin(fRotationAngle);
  const Matrix34f mTurn(fCos, -fSin, 0, 0, fSin, fCos, 0, 0, 0, 0, 1, 0);
  const Matrix34f m = mPlacement * mTurn;
  const Matrix33f mRot = m.Rotation();
  const Vector3f vOrigin = m.Translation();

  const Vector4f avLocal[6] = {
    Vector4f(-1, 0, 0, fHalfWidth), Vector4f(1, 0, 0, fHalfWidth), Vector4f(0, -1, 0, fHalfHeight),
    Vector4f(0, 1, 0, fHalfHeight), Vector4f(0, 0, -1, fHalfDepth), Vector4f(0, 0, 1, fHalfDepth),
  };
  for (const Vector4f &vPlane : avLocal) {
    // The rotation is orthogonal (possibly mirroring), so it carries normals
    // as it carries directions.
    const Vector3f vNormal = mRot * Vector3f(vPlane.x, vPlane.y, vPlane.z);
    dp_avPlanes.Push(Vector4f(vNormal.x, vNormal.y, vNormal.z, vPlane.w - Dot(vNormal, vOrigin)));
  }

  Box3f box = Box3f::Empty();
  for (INDEX i = 0; i < 8; i++) {
    const Vector3f vCorner((i & 1) ? fHalfWidth : -fHalfWidth, (i & 2) ? fHalfHeight : -fHalfHeight,
                           (i & 4) ? fHalfDepth : -fHalfDepth);
    box.Include(m.TransformPoint(vCorner));
  }
  dp_vBoxMin = box.Min();
  dp_vBoxMax = box.Max();

  // Orthographic over the half sizes in the decal's space, then the square
  // -1..1 mapped onto the rectangle (v grows downwards on the texture).
  const Matrix34f mInverse = mthInvertAffineMatrix(m);
  const FLOAT fHalfU = (boxUV.x1 - boxUV.x0) * 0.5f, fHalfV = (boxUV.y1 - boxUV.y0) * 0.5f;
  const FLOAT fScaleX = fHalfWidth > 0.0f ? fHalfU / fHalfWidth : 0.0f;
  const FLOAT fScaleY = fHalfHeight > 0.0f ? -fHalfV / fHalfHeight : 0.0f;
  const FLOAT fBiasU = boxUV.x0 + fHalfU, fBiasV = boxUV.y0 + fHalfV;
  const Matrix44f mInv44(mInverse);
  const Vector4f r0 = mInv44.Row(0), r1 = mInv44.Row(1), r2 = mInv44.Row(2);
  dp_mTextureProjection = Matrix44f::FromRows(
    Vector4f(r0.x * fScaleX, r0.y * fScaleX, r0.z * fScaleX, r0.w * fScaleX + fBiasU),
    Vector4f(r1.x * fScaleY, r1.y * fScaleY, r1.z * fScaleY, r1.w * fScaleY + fBiasV),
    Vector4f(-r2.x, -r2.y, -r2.z, -r2.w), Vector4f(0, 0, 0, 1));
  dp_bValid = TRUE;
}

namespace {
FLOAT Cross2D(FLOAT fAX, FLOAT fAZ, FLOAT fBX, FLOAT fBZ) { return fAX * fBZ - fAZ * fBX; }

// The coordinates at the point by the barycentric weights of the corners
// a, b and c in (x, z); FALSE for a triangle of no area.
BOOL InterpolateCorners(const CDecalProjection &dp, INDEX a, INDEX b, INDEX c, const Vector3f &v, Vector2f &vUV) {
  const Vector3f &vA = dp.dp_avCorners[a], &vB = dp.dp_avCorners[b], &vC = dp.dp_avCorners[c];
  const FLOAT fArea = Cross2D(vB.x - vA.x, vB.z - vA.z, vC.x - vA.x, vC.z - vA.z);
  if (fArea == 0.0f) return FALSE;
  const FLOAT fB = Cross2D(v.x - vA.x, v.z - vA.z, vC.x - vA.x, vC.z - vA.z) / fArea;
  const FLOAT fC = Cross2D(vB.x - vA.x, vB.z - vA.z, v.x - vA.x, v.z - vA.z) / fArea;
  const FLOAT fA = 1.0f - fB - fC;
  vUV = dp.dp_avCornerUVs[a] * fA + dp.dp_avCornerUVs[b] * fB + dp.dp_avCornerUVs[c] * fC;
  return TRUE;
}
}  // namespace

Vector2f CDecalProjection::ProjectTexture(const Vector3f &v) const {
  if (dp_bCornerTexture) {
    // The diagonal from corner 0 to corner 2 parts the two triangles.
    const Vector3f &v0 = dp_avCorners[0], &v2 = dp_avCorners[2];
    const FLOAT fSide = Cross2D(v2.x - v0.x, v2.z - v0.z, v.x - v0.x, v.z - v0.z);
    const FLOAT fSideOf1 =
      Cross2D(v2.x - v0.x, v2.z - v0.z, dp_avCorners[1].x - v0.x, dp_avCorners[1].z - v0.z);
    const BOOL bFirst = fSide * fSideOf1 >= 0.0f;
    Vector2f vUV = dp_avCornerUVs[0];
    if (!InterpolateCorners(*this, 0, bFirst ? 1 : 2, bFirst ? 2 : 3, v, vUV)) {
      InterpolateCorners(*this, 0, bFirst ? 2 : 1, bFirst ? 3 : 2, v, vUV);
    }
    return vUV;
  }
  const Vector4f vOut = dp_mTextureProjection * Vector4f(v.x, v.y, v.z, 1.0f);
  const FLOAT fInvW = vOut.w != 0.0f ? 1.0f / vOut.w : 1.0f;
  return Vector2f(vOut.x * fInvW, vOut.y * fInvW);
}
