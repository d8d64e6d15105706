// The walks along a vertical plane over the mesh: from triangle to
// triangle through the edge where the plane passes from the right side of
// the direction to its left, each crossing within the step limits.

#include "Game/AI/Navigation/Paths/NavigationRayCasts.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/String.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <cmath>

namespace {
// The current world's mesh when it holds something to walk on; the code
// guard without a current world.
const CTriangularNavMesh *RayWalkableMesh(void) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr)) return nullptr;
  const CTriangularNavMesh *ptnm = wldGetNavigationMesh(pwo);
  return ptnm != nullptr && !ptnm->IsEmpty() ? ptnm : nullptr;
}

INDEX RaySignOf(FLOAT f) { return f > 0.0f ? 1 : (f < 0.0f ? -1 : 0); }

// The sides of the triangle's vertices from the vertical plane through the
// origin along the direction.
void RayVertexSides(const CTriangularNavMesh &tnm, INDEX iTriangle, const Vector3f &vOrigin, const Vector3f &vNormal,
                 INDEX aiSide[3]) {
  for (INDEX j = 0; j < 3; j++) {
    const Vector3f &v = tnm.tnm_avVertices[tnm.tnm_auwNodeVertices[iTriangle * 3 + j]];
    aiSide[j] = RaySignOf(Dot(v - vOrigin, vNormal));
  }
}

// Whether the step across the edge keeps within the limits.
BOOL RayIsStepAllowed(FLOAT fStep, FLOAT fAllowedStepDown, FLOAT fAllowedStepUp) {
  if (!(fStep > -3e38f && fStep < 3e38f)) return FALSE;  // no passage
  if (fStep > 0.0f) return fStep <= fAllowedStepUp;
  if (fStep < 0.0f) return fStep >= -fAllowedStepDown;
  return TRUE;
}

CString RayVectorText(const Vector3f &v) { return CString::FromWorldLocation(v); }

void RayReportStuck(const char *strFirst, const CTriangularNavMesh &tnm, UWORD uwStart, UWORD uwStuck,
                 const Vector3f &vDirection) {
  conError(strFirst, (INDEX)uwStart, RayVectorText(tnm.GetTriangleCentroid(uwStart)), fmtOption(vDirection.x, ".1f"),
           fmtOption(vDirection.y, ".1f"), fmtOption(vDirection.z, ".1f"));
  const INDEX iBase = (INDEX)uwStuck * 3;
  conError("Stuck at node = %1 (%2)\n(%3, %4, %5)\n", (INDEX)uwStuck, RayVectorText(tnm.GetTriangleCentroid(uwStuck)),
           RayVectorText(tnm.tnm_avVertices[tnm.tnm_auwNodeVertices[iBase]]),
           RayVectorText(tnm.tnm_avVertices[tnm.tnm_auwNodeVertices[iBase + 1]]),
           RayVectorText(tnm.tnm_avVertices[tnm.tnm_auwNodeVertices[iBase + 2]]));
}

// The triangle under the point as a node, NAV_NONE without one.
UWORD RayNodeUnder(const CTriangularNavMesh &tnm, const Vector3f &vPoint, FLOAT fAllowedStepDown, FLOAT fAllowedStepUp,
                Vector3f &vAdjusted) {
  const INDEX iTriangle = tnm.FindTriangle(vPoint, fAllowedStepDown, fAllowedStepUp, vAdjusted);
  return iTriangle >= 0 && iTriangle < NAV_NONE ? (UWORD)iTriangle : (UWORD)NAV_NONE;
}
}  // namespace

BOOL CanMoveOnMesh(const Vector3f &vA, const Vector3f &vB, FLOAT fAllowedStepDown, FLOAT fAllowedStepUp) {
  const CTriangularNavMesh *ptnm = RayWalkableMesh();
  if (ptnm == nullptr) return FALSE;
  Vector3f vAdjustedA = vA, vAdjustedB = vB;
  const UWORD uwStart = RayNodeUnder(*ptnm, vA, fAllowedStepDown, fAllowedStepUp, vAdjustedA);
  const UWORD uwEnd = RayNodeUnder(*ptnm, vB, fAllowedStepDown, fAllowedStepUp, vAdjustedB);
  if (uwStart == NAV_NONE || uwEnd == NAV_NONE) return FALSE;
  if (uwStart == uwEnd) return TRUE;
  Vector3f vDirection = vAdjustedB - vAdjustedA;
  const FLOAT fLength = Length(vDirection);
  if (fLength > 0.0f) vDirection = vDirection / fLength;
  const Vector3f vNormal(vDirection.z, 0.0f, -vDirection.x);
  const INDEX ctMoves = ptnm->tnm_auwNodeLinks.Count();
  UWORD uwNode = uwStart;
  for (INDEX iMove = 0; iMove < ctMoves; iMove++) {
    INDEX aiSide[3];
    RayVertexSides(*ptnm, uwNode, vAdjustedA, vNormal, aiSide);
    INDEX iExit = -1;
    for (INDEX e = 0; e < 3 && iExit < 0; e++) {
      const INDEX iFrom = aiSide[e], iTo = aiSide[(e + 1) % 3];
      if ((iFrom < 1 && iTo >= 1) || (iFrom < 0 && iTo >= 0)) iExit = e;
    }
    if (iExit < 0) return FALSE;
    if (!RayIsStepAllowed(ptnm->GetEdgeStep(uwNode, iExit), fAllowedStepDown, fAllowedStepUp)) return FALSE;
    const UWORD uwNext = ptnm->tnm_auwNodeLinks[(INDEX)uwNode * 3 + iExit];
    if (uwNext == uwEnd) return TRUE;
    // The step above already refused links that lead off the arrays.
    if (uwNext == NAV_NONE || !ptnm->IsTriangleInUse(uwNext)) return FALSE;
    uwNode = uwNext;
  }
  RayReportStuck("Navigation ray cast (can move from A to B) failed because maximum number of iterations was "
              "exceeded\n Start node = %1 (%2); Dir = (%3, %4, %5)\n",
              *ptnm, uwStart, uwNode, vDirection);
  return FALSE;
}

BOOL CanMoveFromAToB(const Vector3f &vA, const Vector3f &vB, FLOAT fAllowedStepDown, FLOAT fAllowedStepUp) {
  return CanMoveOnMesh(vA, vB, fAllowedStepDown, fAllowedStepUp) && navIsRayFreeOfObstacles(vA, vB);
}

BOOL navIsRayFreeOfObstacles(const Vector3f &vA, const Vector3f &vB) {
  if (vA == vB) return TRUE;
  CNavigationDomain *pnd = wldGetNavigationDomain();
  if (pnd == nullptr) return TRUE;
  const FLOAT fDistance = Length(vB - vA);
  // An obstacle found is marked hit, so that the next domain step cuts it
  // out of the mesh.
  return pnd->FindObstacleOnRay(vA, (vB - vA) / fDistance, fDistance) == nullptr;
}

FLOAT GetDistanceToMeshEdge(const Vector3f &vPoint, const Vector3f &vDirection, FLOAT fAllowedStepDown,
                            FLOAT fAllowedStepUp) {
  const CTriangularNavMesh *ptnm = RayWalkableMesh();
  if (ptnm == nullptr) return 0.0f;
  Vector3f vStart = vPoint;
  const UWORD uwStart = RayNodeUnder(*ptnm, vPoint, fAllowedStepDown, fAllowedStepUp, vStart);
  if (uwStart == NAV_NONE) return 0.0f;
  Vector3f vFlat(vDirection.x, 0.0f, vDirection.z);
  const FLOAT fFlat = Length(vFlat);
  if (fFlat > 0.0f) vFlat = vFlat / fFlat;
  const Vector3f vNormal(vFlat.z, 0.0f, -vFlat.x);
  const INDEX ctMoves = ptnm->tnm_auwNodeLinks.Count();
  FLOAT fDistance = 0.0f;
  UWORD uwNode = uwStart;
  for (INDEX iMove = 0; iMove < ctMoves; iMove++) {
    INDEX aiSide[3];
    RayVertexSides(*ptnm, uwNode, vStart, vNormal, aiSide);
    INDEX iExit = -1;
    for (INDEX e = 0; e < 3 && iExit < 0; e++) {
      // As the move test does: a ray along an edge (both its ends on the
      // plane) leaves a triangle that lies wholly to one side through the
      // vertex ahead, rather than not at all.
      const INDEX iFrom = aiSide[e], iTo = aiSide[(e + 1) % 3];
      if ((iFrom < 1 && iTo >= 1) || (iFrom < 0 && iTo >= 0)) iExit = e;
    }
    if (iExit < 0) return fDistance;
    // Where the direction's line crosses the exit edge, in x/z.
    const INDEX iBase = (INDEX)uwNode * 3;
    const Vector3f &v0 = ptnm->tnm_avVertices[ptnm->tnm_auwNodeVertices[iBase + iExit]];
    const Vector3f &v1 = ptnm->tnm_avVertices[ptnm->tnm_auwNodeVertices[iBase + (iExit + 1) % 3]];
    const FLOAT fD0 = Dot(v0 - vStart, vNormal), fD1 = Dot(v1 - vStart, vNormal);
    FLOAT fT = fD0 != fD1 ? fD0 / (fD0 - fD1) : 0.0f;
    fT = fT < 0.0f ? 0.0f : (fT > 1.0f ? 1.0f : fT);
    const Vector3f vCross = v0 + (v1 - v0) * fT;
    fDistance = Length(Vector3f(vCross.x - vStart.x, 0.0f, vCross.z - vStart.z));
    const UWORD uwNext = ptnm->tnm_auwNodeLinks[iBase + iExit];
    if (uwNext == NAV_NONE || !ptnm->IsTriangleInUse(uwNext)) return fDistance;
    // A step beyond the limits ends the walkable way as the border does.
    if (!RayIsStepAllowed(ptnm->GetEdgeStep(uwNode, iExit), fAllowedStepDown, fAllowedStepUp)) return fDistance;
    uwNode = uwNext;
  }
  RayReportStuck("Navigation ray cast failed because maximum number of iterations was exceeded\n Start node = %1 "
              "(%2); Dir = (%3, %4, %5)\n",
              *ptnm, uwStart, uwNode, vFlat);
  return 0.0f;
}
