// Ear-clipping triangulation of a simple polygon. The working lists live on
// the call's own stack, so calls may run side by side.

#include "Game/AI/Navigation/Obstacles/Cutting/NavMeshCutter.h"
#include "Engine/Base/Log/Log.h"
#include <cmath>
#include <vector>

namespace {

// The report-once kind of the fan fallback.
const ULONG NAV_FAN_REPORT_KIND = 2;

struct SPoint2 {
  FLOAT u, w;
};

// The cross product of (a - o) and (b - o) in the projected plane.
FLOAT Cross(const SPoint2 &o, const SPoint2 &a, const SPoint2 &b) {
  return (a.u - o.u) * (b.w - o.w) - (a.w - o.w) * (b.u - o.u);
}

// Whether the point lies inside or on the triangle, whichever way it turns.
BOOL InsideOrOn(const SPoint2 &p, const SPoint2 &a, const SPoint2 &b, const SPoint2 &c) {
  const FLOAT f0 = Cross(a, b, p), f1 = Cross(b, c, p), f2 = Cross(c, a, p);
  return (f0 >= 0 && f1 >= 0 && f2 >= 0) || (f0 <= 0 && f1 <= 0 && f2 <= 0);
}

BOOL IsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

BOOL IsDegenerate(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2) {
  if (!IsFinite(v0) || !IsFinite(v1) || !IsFinite(v2)) return TRUE;
  if (v0 == v1 || v1 == v2 || v2 == v0) return TRUE;
  const Vector3f a = v1 - v0, b = v2 - v0;
  const Vector3f n(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  return n.x == 0.0f && n.y == 0.0f && n.z == 0.0f;
}

}  // namespace

void navTriangulatePolygon(const Vector3f *pvPoints, INDEX ctPoints, const Vector3f &vNormal,
                           CStaticStackArray<INDEX> &aiTriangles, BOOL bRemoveDegenerate) {
  if (ctPoints < 3 || pvPoints == nullptr) {
    conError("Could not triple polygon with %1 vertices\n", ctPoints < 0 ? 0 : ctPoints);
    return;
  }
  const INDEX ctBefore = aiTriangles.Count();
  if (ctPoints == 3) {
    for (INDEX i = 0; i < 3; i++) aiTriangles.Push(i);
  } else {
    // Drop the normal's largest component; the other two keep their cyclic
    // order (the normal (0, 1, 0) gives (z, x)).
    const FLOAT afN[3] = {std::fabs(vNormal.x), std::fabs(vNormal.y), std::fabs(vNormal.z)};
    INDEX iDrop = 0;
    if (afN[1] > afN[iDrop]) iDrop = 1;
    if (afN[2] > afN[iDrop]) iDrop = 2;
    const INDEX iU = (iDrop + 1) % 3, iW = (iDrop + 2) % 3;
    std::vector<SPoint2> ap((size_t)ctPoints);
    for (INDEX i = 0; i < ctPoints; i++) {
      const FLOAT af[3] = {pvPoints[i].x, pvPoints[i].y, pvPoints[i].z};
      ap[i] = SPoint2{af[iU], af[iW]};
    }
    // The ring of the vertices left, with their kinds.
    std::vector<INDEX> aiRing((size_t)ctPoints);
    for (INDEX i = 0; i < ctPoints; i++) aiRing[i] = i;
    auto IsConvex = [&](size_t i) {
      const size_t n = aiRing.size();
      const SPoint2 &v = ap[aiRing[i]], &p = ap[aiRing[(i + n - 1) % n]], &q = ap[aiRing[(i + 1) % n]];
      return Cross(v, p, q) < 0.0f;
    };
    auto IsEar = [&](size_t i) {
      if (!IsConvex(i)) return FALSE;
      const size_t n = aiRing.size();
      const size_t iPrev = (i + n - 1) % n, iNext = (i + 1) % n;
      const SPoint2 &p = ap[aiRing[iPrev]], &v = ap[aiRing[i]], &q = ap[aiRing[iNext]];
      for (size_t j = 0; j < n; j++) {
        if (j == i || j == iPrev || j == iNext || IsConvex(j)) continue;
        if (InsideOrOn(ap[aiRing[j]], p, v, q)) return FALSE;
      }
      return TRUE;
    };
    while (aiRing.size() > 2) {
      size_t iEar = aiRing.size();
      for (size_t i = 0; i < aiRing.size(); i++) {
        if (IsEar(i)) {
          iEar = i;
          break;
        }
      }
      if (iEar == aiRing.size()) {
        conReportOnce(NAV_FAN_REPORT_KIND, "Generating fan\n");
        for (size_t i = 0; i + 2 < aiRing.size(); i++) {
          aiTriangles.Push(aiRing[0]);
          aiTriangles.Push(aiRing[i + 1]);
          aiTriangles.Push(aiRing[i + 2]);
        }
        break;
      }
      const size_t n = aiRing.size();
      aiTriangles.Push(aiRing[(iEar + n - 1) % n]);
      aiTriangles.Push(aiRing[iEar]);
      aiTriangles.Push(aiRing[(iEar + 1) % n]);
      aiRing.erase(aiRing.begin() + (ptrdiff_t)iEar);
    }
  }
  if (!bRemoveDegenerate) return;
  INDEX iKeep = ctBefore;
  for (INDEX i = ctBefore; i + 2 < aiTriangles.Count(); i += 3) {
    if (IsDegenerate(pvPoints[aiTriangles[i]], pvPoints[aiTriangles[i + 1]], pvPoints[aiTriangles[i + 2]])) continue;
    for (INDEX k = 0; k < 3; k++) aiTriangles[iKeep + k] = aiTriangles[i + k];
    iKeep += 3;
  }
  aiTriangles.PopUntil(iKeep);
}
