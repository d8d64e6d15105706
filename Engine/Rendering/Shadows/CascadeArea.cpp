// The visible part of a cascade: each face of the cascade's box clipped by
// the view frustum, and each face of the frustum clipped by the cascade's
// box, bounded together in the cascade's view space.
#include "Engine/Rendering/Shadows/CascadeArea.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include <algorithm>
#include <cmath>

namespace {
// Corners of the clip cube and the faces over them, shared by both volumes.
const Vector4f _avCorners[8] = {
  Vector4f(-1, 1, 1, 1), Vector4f(1, 1, 1, 1), Vector4f(1, -1, 1, 1), Vector4f(-1, -1, 1, 1),
  Vector4f(-1, 1, -1, 1), Vector4f(1, 1, -1, 1), Vector4f(1, -1, -1, 1), Vector4f(-1, -1, -1, 1),
};
const INDEX _aaiFaces[CASCADE_FACES][4] = {
  {0, 1, 2, 3}, {4, 5, 6, 7}, {0, 4, 7, 3}, {1, 5, 6, 2}, {0, 4, 5, 1}, {3, 2, 6, 7},
};

Plane4f ToPlane(const Vector4f &v) { return Plane4f(v.x, v.y, v.z, v.w); }

// A plane scaled to a unit normal; a plane without a normal stays as it is.
Vector4f NormalisePlane(const Vector4f &v) {
  const FLOAT fLength = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return fLength > 0.0f ? v / fLength : v;
}

// Clips the faces of a volume (its eight corners) by six planes and grows
// the box by every surviving point.
void ClipVolume(const Vector4f avCorners[8], const Vector4f avPlanes[CASCADE_FACES], Box3f &box,
                SCascadeClipFaces *pccf) {
  CStaticStackArray<Vector4f> avIn, avOut;
  for (INDEX iFace = 0; iFace < CASCADE_FACES; iFace++) {
    avIn.PopAll();
    for (INDEX iCorner = 0; iCorner < 4; iCorner++) avIn.Push(avCorners[_aaiFaces[iFace][iCorner]]);
    for (INDEX iPlane = 0; iPlane < CASCADE_FACES && avIn.Count() > 0; iPlane++) {
      avOut.PopAll();
      mthClipPolygonByPlane(ToPlane(avPlanes[iPlane]), avIn, avOut);
      avIn = avOut;
    }
    for (INDEX i = 0; i < avIn.Count(); i++) {
      const Vector4f &v = avIn[i];
      // A point at infinity (or behind the eye) bounds nothing.
      if (!(v.w > 0.0f)) continue;
      box.Include(v.XYZ() / v.w);
    }
    if (pccf != nullptr) {
      CStaticStackArray<Vector4f> &avFace = pccf->ccf_aavFaces[iFace];
      avFace.PopAll();
      for (INDEX i = 0; i < avIn.Count(); i++) avFace.Push(avIn[i]);
    }
  }
}
}  // namespace

OBox3f renComputeCascadeArea(const Matrix34f &mViewPlacement, const Matrix44f &mViewProj, const Matrix34f &mView,
                             const Matrix44f &mProj, SCascadeClipFaces *pccfCascade, SCascadeClipFaces *pccfFrustum) {
  // Points of the view's space go to the cascade's space through
  // mView x mViewPlacement^-1, so planes go through its inverse.
  const Matrix44f mViewToCascadeInv = Matrix44f(mViewPlacement) * Matrix44f(mthInvertAffineMatrix(mView));
  const Matrix44f mPlaneToCascade = mViewToCascadeInv.Transposed();
  const Vector4f r1 = mViewProj.Row(0), r2 = mViewProj.Row(1), r3 = mViewProj.Row(2), r4 = mViewProj.Row(3);
  const Vector4f avFrustumView[CASCADE_FACES] = {r4 + r3, r4 - r3, r4 + r1, r4 - r1, r4 - r2, r4 + r2};
  Vector4f avFrustumPlanes[CASCADE_FACES];
  for (INDEX i = 0; i < CASCADE_FACES; i++) avFrustumPlanes[i] = mPlaneToCascade * NormalisePlane(avFrustumView[i]);

  const Matrix44f mFrustumCorners =
    Matrix44f(mView) * mthInvertMatrix44(mViewProj * Matrix44f(mViewPlacement));
  Vector4f avFrustumCorners[8];
  for (INDEX i = 0; i < 8; i++) avFrustumCorners[i] = mFrustumCorners * _avCorners[i];

  // A clip-space plane p becomes p x mProj.
  static const Vector4f _avClipPlanes[CASCADE_FACES] = {
    Vector4f(0, 0, -1, 1), Vector4f(0, 0, 1, 1), Vector4f(1, 0, 0, 1),
    Vector4f(-1, 0, 0, 1), Vector4f(0, -1, 0, 1), Vector4f(0, 1, 0, 1),
  };
  const Matrix44f mProjT = mProj.Transposed();
  Vector4f avCascadePlanes[CASCADE_FACES];
  for (INDEX i = 0; i < CASCADE_FACES; i++) avCascadePlanes[i] = mProjT * _avClipPlanes[i];
  const Matrix44f mProjInv = mthInvertMatrix44(mProj);
  Vector4f avCascadeCorners[8];
  for (INDEX i = 0; i < 8; i++) avCascadeCorners[i] = mProjInv * _avCorners[i];

  Box3f boxA = Box3f::Empty(), boxB = Box3f::Empty();
  ClipVolume(avCascadeCorners, avFrustumPlanes, boxA, pccfCascade);
  ClipVolume(avFrustumCorners, avCascadePlanes, boxB, pccfFrustum);
  Box3f boxU = boxA;
  boxU.Include(boxB);
  // Nothing of the cascade is seen: an area of no size, which no caster
  // outside the light's own point overlaps.
  if (boxU.IsEmpty()) return OBox3f(Matrix34f::Identity(), Vector3f(0, 0, 0));
  // Everything between the light's plane and the visible part stays in it
  // (a part seen only behind the light's plane keeps the plane alone).
  const FLOAT fDeepest = std::min(boxU.z0, 0.0f);
  const Vector3f vCentre((boxU.x0 + boxU.x1) * 0.5f, (boxU.y0 + boxU.y1) * 0.5f, fDeepest * 0.5f);
  const Vector3f vHalf((boxU.x1 - boxU.x0) * 0.5f, (boxU.y1 - boxU.y0) * 0.5f, -fDeepest * 0.5f);
  return OBox3f(Matrix34f(Matrix33f::Identity(), vCentre), vHalf);
}
