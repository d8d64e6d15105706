// The ray test against the moving obstacles: a descent of their grid that
// visits only the cells the ray crosses, nearest first, and stops at the
// first obstacle whose box the ray meets within its length.

#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include <algorithm>
#include <cmath>

namespace {

// A direction component smaller than this runs parallel to the slab.
constexpr FLOAT NAV_RAY_PARALLEL = 0.00001f;

struct SObstacleRay {
  Vector3f or_vOrigin;
  Vector3f or_vDirection;
  FLOAT or_fLength;
  INDEX or_iChildMask;   // 2: z falls, 1: x falls
};

// Whether the ray meets the square (x0, z0)..(x1, z1) on its way: leaving
// it ahead of the origin and entering it before its end.
BOOL RayMeetsSquare(const SObstacleRay &ray, const Box2f &box) {
  FLOAT fEnter = -MTH_INFINITY, fExit = MTH_INFINITY;
  const FLOAT afOrigin[2] = {ray.or_vOrigin.x, ray.or_vOrigin.z};
  const FLOAT afDirection[2] = {ray.or_vDirection.x, ray.or_vDirection.z};
  const FLOAT afMin[2] = {box.x0, box.y0}, afMax[2] = {box.x1, box.y1};
  for (INDEX i = 0; i < 2; i++) {
    if (std::fabs(afDirection[i]) < NAV_RAY_PARALLEL) {
      if (afOrigin[i] < afMin[i] || afOrigin[i] > afMax[i]) return FALSE;
      continue;
    }
    FLOAT f0 = (afMin[i] - afOrigin[i]) / afDirection[i];
    FLOAT f1 = (afMax[i] - afOrigin[i]) / afDirection[i];
    if (f0 > f1) std::swap(f0, f1);
    fEnter = std::max(fEnter, f0);
    fExit = std::min(fExit, f1);
  }
  return fEnter <= fExit && fExit > 0.0f && fEnter < ray.or_fLength;
}

// Whether the ray, taken into the obstacle's frame, meets its local box
// within its length.
BOOL RayHitsObstacle(const SObstacleRay &ray, const CNavObstacle &no) {
  const Matrix34f mInverse = mthInvertRigidMatrix(no.as_qvAbsPlacement.ToMatrix());
  const FLOAT fHit = mthIntersectRayBox(mInverse.TransformPoint(ray.or_vOrigin),
                                        mInverse.TransformDirection(ray.or_vDirection), no.GetLocalBox());
  return fHit <= ray.or_fLength;
}

}  // namespace

// The obstacles linked to the node, then its children nearest first.
static CNavObstacle *FindInNode(CNavigationDomain &nd, const SObstacleRay &ray, INDEX iNode, const Box2f &box,
                                INDEX iDepth) {
  const CGenericGrid2D &gg = *nd.nd_pggDynObstaclesGrid;
  if (CODEGUARD_CHECK(iNode < 0 || iNode >= gg.gg_agnNodes.Count() || iDepth > GG_MAXLEVELS)) return nullptr;
  const CGridNode2D &gn = gg.gg_agnNodes[iNode];
  // A chain longer than the links would loop.
  INDEX ctLinks = 0;
  for (INDEX iLink = gn.gn_iFirstLink; iLink != -1; iLink = gg.gg_aglLinks[iLink].gl_iNextLink) {
    if (CODEGUARD_CHECK(iLink < 0 || iLink >= gg.gg_aglLinks.Count() || ++ctLinks > gg.gg_aglLinks.Count())) break;
    const INDEX iEntry = gg.gg_aglLinks[iLink].gl_iEntry;
    if (iEntry < 0 || iEntry >= nd.nd_cnoObstacles.Count()) continue;
    CNavObstacle *pno = nd.nd_cnoObstacles[iEntry];
    if (pno == nullptr || pno->no_iGridEntry != iEntry) continue;
    if (RayHitsObstacle(ray, *pno)) {
      pno->as_ulFlags |= ASF_RAY_HIT;
      return pno;
    }
  }
  const FLOAT fMidX = (box.x0 + box.x1) * 0.5f, fMidZ = (box.y0 + box.y1) * 0.5f;
  for (INDEX i = 0; i < 4; i++) {
    const INDEX iQuadrant = i ^ ray.or_iChildMask;
    const INDEX iChild = gn.gn_aiChild[iQuadrant];
    if (iChild == -1) continue;
    const BOOL bHighX = iQuadrant & 1, bHighZ = (iQuadrant >> 1) & 1;
    const Box2f boxChild(bHighX ? fMidX : box.x0, bHighZ ? fMidZ : box.y0, bHighX ? box.x1 : fMidX,
                         bHighZ ? box.y1 : fMidZ);
    if (!RayMeetsSquare(ray, boxChild)) continue;
    if (CNavObstacle *pno = FindInNode(nd, ray, iChild, boxChild, iDepth + 1)) return pno;
  }
  return nullptr;
}

CNavObstacle *CNavigationDomain::FindObstacleOnRay(const Vector3f &vOrigin, const Vector3f &vDirection,
                                                  FLOAT fLength) {
  if (CODEGUARD_CHECK(nd_pggDynObstaclesGrid == nullptr)) return nullptr;
  if (nd_pggDynObstaclesGrid->gg_agnNodes.Count() == 0) return nullptr;
  const SObstacleRay ray = {vOrigin, vDirection, fLength,
                            (vDirection.z < 0.0f ? 2 : 0) | (vDirection.x < 0.0f ? 1 : 0)};
  const FLOAT fHalf = nd_pggDynObstaclesGrid->gg_fGridWorldSize * 0.5f;
  return FindInNode(*this, ray, 0, Box2f(-fHalf, -fHalf, fHalf, fHalf), 0);
}
