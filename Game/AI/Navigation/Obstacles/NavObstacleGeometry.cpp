// The boxes, grid rectangle and footprint of a navigation obstacle, and the
// static triangles its footprint touches.

#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Obstacles/Cutting/CutGeometry.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/World/Entities/Entity.h"
#include <algorithm>
#include <cmath>

// How far the obstacle reaches beyond its owner's bounding box.
static constexpr FLOAT NAV_OBSTACLE_MARGIN = 0.2f;

Box3f CNavObstacle::GetLocalBox(void) const {
  if (as_penOwner == nullptr) return Box3f(-1, -1, -1, 1, 1, 1);
  Box3f box;
  as_penOwner->GetBoundingBox(box);
  const Vector3f vMargin(NAV_OBSTACLE_MARGIN, NAV_OBSTACLE_MARGIN, NAV_OBSTACLE_MARGIN);
  return Box3f(box.Min() - vMargin, box.Max() + vMargin);
}

Box2f CNavObstacle::GetGridRect(void) const {
  const Box3f box = mthTransformBox(as_qvAbsPlacement.ToMatrix(), GetLocalBox());
  return Box2f(box.x0, box.z0, box.x1, box.z1);
}

SNavObstacleBox CNavObstacle::GetOrientedBox(void) const {
  const Box3f boxLocal = GetLocalBox();
  const Matrix34f m = as_qvAbsPlacement.ToMatrix();
  SNavObstacleBox nob;
  nob.nob_vCenter = m.TransformPoint(boxLocal.Center());
  for (INDEX i = 0; i < 3; i++) nob.nob_avAxes[i] = m.Rotation().Column(i);
  nob.nob_vHalfExtents = boxLocal.Size() * 0.5f;
  return nob;
}

void CNavObstacle::GetFootprint(Vector3f avCorners[4]) const { navGetBoxFootprint(GetOrientedBox(), avCorners); }

void navGetBoxFootprint(const SNavObstacleBox &nob, Vector3f avCorners[4]) {
  const Vector3f vCenter(nob.nob_vCenter.x, 0.0f, nob.nob_vCenter.z);
  Vector3f avProjected[3];
  FLOAT afLength2[3];
  for (INDEX i = 0; i < 3; i++) {
    const Vector3f v = nob.nob_avAxes[i] * (&nob.nob_vHalfExtents.x)[i];
    avProjected[i] = Vector3f(v.x, 0.0f, v.z);
    afLength2[i] = LengthSquared(avProjected[i]);
  }
  // The local y axis wins over x without asking z: a box lying on its side
  // is headed along its height.
  INDEX iAxis = 0;
  if (afLength2[1] >= afLength2[0]) iAxis = 1;
  else if (afLength2[2] >= afLength2[0]) iAxis = 2;
  if (CODEGUARD_CHECK(!(afLength2[iAxis] > 0.0f))) {
    for (INDEX i = 0; i < 4; i++) avCorners[i] = vCenter;
    return;
  }
  const FLOAT fLength = std::sqrt(afLength2[iAxis]);
  const FLOAT fOneOver = std::min(1.0f / fLength, 3e38f);
  const Vector3f vHeading = avProjected[iAxis] * fOneOver;
  const Matrix33f mFrame = mthAnglesToMatrix(Vector3f(std::atan2(-vHeading.x, -vHeading.z), 0.0f, 0.0f));
  const Vector3f vAxisA = mFrame.Column(0), vAxisB = mFrame.Column(2);
  // The half extents along the frame: the furthest of the eight corners.
  FLOAT fExtentA = 0.0f, fExtentB = 0.0f;
  for (INDEX iCorner = 0; iCorner < 8; iCorner++) {
    Vector3f vOffset(0, 0, 0);
    for (INDEX i = 0; i < 3; i++) vOffset += (iCorner & (1 << i)) ? avProjected[i] : -avProjected[i];
    fExtentA = std::max(fExtentA, std::fabs(Dot(vOffset, vAxisA)));
    fExtentB = std::max(fExtentB, std::fabs(Dot(vOffset, vAxisB)));
  }
  Vector3f vA = vAxisA * fExtentA;
  const Vector3f vB = vAxisB * fExtentB;
  // The corners always turn the same way about the vertical.
  if (Cross(vB, vA).y < 0.0f) vA = -vA;
  avCorners[0] = vCenter - vA - vB;
  avCorners[1] = vCenter + vA - vB;
  avCorners[2] = vCenter + vA + vB;
  avCorners[3] = vCenter - vA + vB;
}

// Appends the triangle unless it is listed already.
static void AddOnce(CStaticStackArray<UWORD> &auw, UWORD uwTriangle) {
  for (INDEX i = 0; i < auw.Count(); i++) {
    if (auw[i] == uwTriangle) return;
  }
  auw.Push() = uwTriangle;
}

void CNavObstacle::RecomputeStaticTriangles(const CTriangularNavMesh &tnm) {
  no_auwStaticTriangles.PopAll();
  CStaticStackArray<INDEX> aiFound;
  tnm.FindTrianglesInBox(GetGridRect(), aiFound);
  Vector3f avFootprint[4];
  GetFootprint(avFootprint);
  const INDEX ctStatic = std::min(tnm.tnm_ctStaticTriangles, tnm.GetTriangleCount());
  const INDEX ctVertices = tnm.GetVertexCount();
  for (INDEX i = 0; i < aiFound.Count(); i++) {
    const INDEX iTriangle = aiFound[i];
    // Dynamic triangles are what a cut made: the static one stands for them.
    if (iTriangle < 0 || iTriangle >= ctStatic) continue;
    Vector3f avTriangle[3];
    BOOL bValid = TRUE;
    for (INDEX j = 0; j < 3; j++) {
      const INDEX iVertex = tnm.tnm_auwNodeVertices[iTriangle * 3 + j];
      if (CODEGUARD_CHECK(iVertex >= ctVertices)) {
        bValid = FALSE;
        break;
      }
      avTriangle[j] = tnm.tnm_avVertices[iVertex];
    }
    if (!bValid || !navDoesPolygonTouchFootprint(avTriangle, 3, avFootprint)) continue;
    AddOnce(no_auwStaticTriangles, (UWORD)iTriangle);
    // Neighbours too, so that obstacles on adjacent triangles share one.
    for (INDEX j = 0; j < 3; j++) {
      if (iTriangle * 3 + j >= tnm.tnm_auwNodeLinks.Count()) break;
      const UWORD uwLink = tnm.tnm_auwNodeLinks[iTriangle * 3 + j];
      if (uwLink == NAV_NONE) continue;
      if (CODEGUARD_CHECK(uwLink >= tnm.tnm_auwSrcTriangles.Count())) continue;
      const UWORD uwSource = tnm.tnm_auwSrcTriangles[uwLink];
      if (CODEGUARD_CHECK(uwSource >= ctStatic)) continue;
      AddOnce(no_auwStaticTriangles, uwSource);
    }
  }
}
