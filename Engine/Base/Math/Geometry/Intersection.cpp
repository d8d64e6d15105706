#include "Engine/Base/Math/Geometry/Intersection.h"
#include <algorithm>
#include <cmath>
#include <utility>

Box1f mthIntersectRayBox(const Ray3f &ray, const Box3f &box) {
  FLOAT fNear = -MTH_INFINITY, fFar = MTH_INFINITY;
  const Vector3f vHalf = box.Size() * 0.5f;
  const Vector3f vOffset = ray.pos - box.Center();
  for (INDEX i = 0; i < 3; i++) {
    const FLOAT fH = (&vHalf.x)[i];
    const FLOAT fO = (&vOffset.x)[i];
    const FLOAT fD = (&ray.dir.x)[i];
    if (std::fabs(fD) < 0.00001f) {
      // Parallel to the slab: a line in a face plane still counts as inside.
      if (fH < std::fabs(fO)) return Box1f::Empty();
      continue;
    }
    FLOAT fT1 = (-fH - fO) / fD;
    FLOAT fT2 = (fH - fO) / fD;
    if (fT1 > fT2) std::swap(fT1, fT2);
    if (fT1 > fFar || fT2 < fNear) return Box1f::Empty();
    fNear = std::max(fNear, fT1);
    fFar = std::min(fFar, fT2);
  }
  return Box1f(fNear, fFar);
}

static BOOL IsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

FLOAT mthIntersectRayBox(const Vector3f &vOrigin, const Vector3f &vDirection, const Box3f &box) {
  // The interval form would let a NaN axis drop out of the test, and finds
  // "hits" in an inverted (empty) box.
  if (box.IsEmpty() || !IsFinite(vOrigin) || !IsFinite(vDirection) || !IsFinite(box.Min()) || !IsFinite(box.Max())) {
    return MTH_INFINITY;
  }
  const Box1f boxT = mthIntersectRayBox(Ray3f(vOrigin, vDirection), box);
  if (boxT.IsEmpty() || boxT.x1 < 0.0f) return MTH_INFINITY;
  return std::max(boxT.x0, 0.0f);
}

BOOL mthIsPointInOrientedBox(const OBox3f &obox, const Vector3f &p) {
  const Vector3f vD = p - obox.Center();
  for (INDEX i = 0; i < 3; i++) {
    if (std::fabs(Dot(obox.Axis(i), vD)) > (&obox.vr.x)[i]) return FALSE;
  }
  return TRUE;
}

// The projection of an oriented box's half sizes on an axis.
static FLOAT ProjectedRadius(const OBox3f &obox, const Vector3f &vAxis) {
  return std::fabs(Dot(obox.Axis(0), vAxis)) * obox.vr.x + std::fabs(Dot(obox.Axis(1), vAxis)) * obox.vr.y +
         std::fabs(Dot(obox.Axis(2), vAxis)) * obox.vr.z;
}

static BOOL SeparatedOn(const OBox3f &a, const OBox3f &b, const Vector3f &vD, const Vector3f &vAxis) {
  return std::fabs(Dot(vD, vAxis)) > ProjectedRadius(a, vAxis) + ProjectedRadius(b, vAxis);
}

BOOL OBox3f::Intersects(const OBox3f &a, const OBox3f &b) {
  const Vector3f vD = b.Center() - a.Center();
  for (INDEX i = 0; i < 3; i++) {
    if (SeparatedOn(a, b, vD, a.Axis(i))) return FALSE;
    if (SeparatedOn(a, b, vD, b.Axis(i))) return FALSE;
  }
  for (INDEX i = 0; i < 3; i++) {
    for (INDEX j = 0; j < 3; j++) {
      const Vector3f vAxis = Cross(a.Axis(i), b.Axis(j));
      // Parallel edges give no axis of their own.
      if (LengthSquared(vAxis) <= 1e-6f) continue;
      if (SeparatedOn(a, b, vD, vAxis)) return FALSE;
    }
  }
  return TRUE;
}

namespace {

// Sutherland-Hodgman over homogeneous points: each vertex's predecessor is
// kept on the positive side, and a point is added where an edge changes
// side strictly.
template <class FOut>
void ClipPolygon(const Plane4f &pl, const Vector4f *avIn, INDEX ct, FOut fnOut) {
  if (ct <= 0) return;
  const Vector4f vPlane(pl.x, pl.y, pl.z, pl.w);
  Vector4f vPrev = avIn[ct - 1];
  FLOAT fPrev = Dot(vPlane, vPrev);
  for (INDEX i = 0; i < ct; i++) {
    const Vector4f vCur = avIn[i];
    const FLOAT fCur = Dot(vPlane, vCur);
    if (fPrev >= 0.0f) fnOut(vPrev);
    if ((fPrev > 0.0f && fCur < 0.0f) || (fPrev < 0.0f && fCur > 0.0f)) {
      fnOut((vCur * fPrev - vPrev * fCur) / (fPrev - fCur));
    }
    vPrev = vCur;
    fPrev = fCur;
  }
}

}  // namespace

void mthClipPolygonByPlane(const Plane4f &pl, const CStaticStackArray<Vector4f> &avIn, CStaticStackArray<Vector4f> &avOut) {
  const INDEX ct = avIn.Count();
  if (ct == 0) return;
  ClipPolygon(pl, &avIn[0], ct, [&](const Vector4f &v) { avOut.Push(v); });
}

INDEX mthClipPolygonByPlane(const Plane4f &pl, const Vector4f *avIn, INDEX ctIn, Vector4f *avOut, INDEX ctMax) {
  INDEX ctOut = 0;
  ClipPolygon(pl, avIn, ctIn, [&](const Vector4f &v) {
    if (ctOut < ctMax) avOut[ctOut++] = v;
  });
  return ctOut;
}
