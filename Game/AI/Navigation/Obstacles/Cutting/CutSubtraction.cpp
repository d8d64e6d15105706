// Subtracting a footprint from a working polygon: the parts outside the
// footprint are traced from each leaving crossing along the polygon and
// around the footprint's corners, and replace the polygon.

#include "Game/AI/Navigation/Obstacles/Cutting/CutWork.h"
#include "Game/AI/Navigation/Obstacles/Cutting/CutGeometry.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cmath>

BOOL navCutPolygonPoints(const CTriangularNavMesh &tnm, const SCutPolygon &cp, CStaticStackArray<Vector3f> &avPoints) {
  avPoints.PopAll();
  for (INDEX i = 0; i < cp.cp_auwVertices.Count(); i++) {
    const Vector3f *pv = navCutVertex(tnm, cp.cp_auwVertices[i]);
    if (CODEGUARD_CHECK(pv == nullptr)) return FALSE;
    avPoints.Push(*pv);
  }
  return TRUE;
}

FLOAT navCutPlaneHeight(const CTriangularNavMesh &tnm, UWORD uwTriangle, const Vector3f &vPoint) {
  if (!tnm.IsTriangleValid(uwTriangle)) return vPoint.y;
  const INDEX iBase = (INDEX)uwTriangle * 3;
  const Vector3f &v0 = tnm.tnm_avVertices[tnm.tnm_auwNodeVertices[iBase]];
  const Vector3f &v1 = tnm.tnm_avVertices[tnm.tnm_auwNodeVertices[iBase + 1]];
  const Vector3f &v2 = tnm.tnm_avVertices[tnm.tnm_auwNodeVertices[iBase + 2]];
  const Vector3f vA = v1 - v0, vB = v2 - v0;
  const FLOAT fNX = vA.y * vB.z - vA.z * vB.y;
  const FLOAT fNY = vA.z * vB.x - vA.x * vB.z;
  const FLOAT fNZ = vA.x * vB.y - vA.y * vB.x;
  if (!(std::fabs(fNY) > 1e-12f)) return v0.y;
  return v0.y - (fNX * (vPoint.x - v0.x) + fNZ * (vPoint.z - v0.z)) / fNY;
}

void navCutAddOutlinePoint(CStaticStackArray<SCutOutlinePoint> &acop, const SCutOutlinePoint &cop) {
  if (acop.Count() > 0) {
    SCutOutlinePoint &copLast = acop[acop.Count() - 1];
    const Vector3f &v = copLast.cop_vPoint;
    if (v.x == cop.cop_vPoint.x && v.y == cop.cop_vPoint.y && v.z == cop.cop_vPoint.z) {
      // The edge from it is now the new point's.
      copLast.cop_uwInternalLink = cop.cop_uwInternalLink;
      copLast.cop_uwExternalLink = cop.cop_uwExternalLink;
      return;
    }
  }
  acop.Push(cop);
}

INDEX navCutAppendPolygon(CNavMeshCutIsland &nmci, CTriangularNavMesh &tnm, INDEX iParent,
                          const CStaticStackArray<SCutOutlinePoint> &acop) {
  if (acop.Count() < 3) return -1;
  INDEX ctNew = 0;
  for (INDEX i = 0; i < acop.Count(); i++) ctNew += acop[i].cop_uwVertex == NAV_NONE;
  // 0xFFFF is no vertex: a full mesh takes no more.
  if (CODEGUARD_CHECK(tnm.tnm_auwFreedDynVertices.Count() < ctNew && tnm.GetVertexCount() + ctNew > NAV_NONE)) {
    return -1;
  }
  SCutPolygon *pcp = memNewObject<SCutPolygon>();
  for (INDEX i = 0; i < acop.Count(); i++) {
    UWORD uwVertex = acop[i].cop_uwVertex;
    if (uwVertex == NAV_NONE) {
      uwVertex = tnm.AddVertex(acop[i].cop_vPoint);
      nmci.nmci_auwCreatedVertices.Push(uwVertex);
    }
    pcp->cp_auwVertices.Push(uwVertex);
    pcp->cp_auwInternalLinks.Push(acop[i].cop_uwInternalLink);
    pcp->cp_auwExternalLinks.Push(acop[i].cop_uwExternalLink);
  }
  SCutPolygon &cpParent = *nmci.nmci_cscpPolygons[iParent];
  pcp->cp_uwSourceTriangle = cpParent.cp_uwSourceTriangle;
  const INDEX iNew = nmci.nmci_cscpPolygons.Add(pcp) - 1;
  cpParent.cp_auwDerived.Push((UWORD)iNew);
  return iNew;
}

namespace {

// The place of a crossing along its polygon edge (0 at the edge's start).
FLOAT EdgeParameter(const Vector3f &v0, const Vector3f &v1, const Vector3f &vPoint) {
  const FLOAT fX = v1.x - v0.x, fZ = v1.z - v0.z;
  const FLOAT fLength2 = fX * fX + fZ * fZ;
  return fLength2 > 0.0f ? ((vPoint.x - v0.x) * fX + (vPoint.z - v0.z) * fZ) / fLength2 : 0.0f;
}

struct SSubtraction {
  CNavMeshCutIsland &s_nmci;
  CTriangularNavMesh &s_tnm;
  INDEX s_iPolygon;
  const Vector3f *s_avFootprint;
  CStaticStackArray<Vector3f> s_avPoints;
  CStaticStackArray<SCutIntersection> s_acis;
  CStaticStackArray<FLOAT> s_afEdgeParameters;  // per record

  SCutPolygon &Polygon(void) { return *s_nmci.nmci_cscpPolygons[s_iPolygon]; }

  // The unused entering record on the edge after the parameter, nearest
  // first; -1 when none.
  INDEX FindEntering(INDEX iEdge, FLOAT fAfter) {
    INDEX iBest = -1;
    for (INDEX i = 0; i < s_acis.Count(); i++) {
      const SCutIntersection &ci = s_acis[i];
      if (ci.ci_iKind != 1 || ci.ci_bUsed || ci.ci_iPolygonEdge != iEdge || !(s_afEdgeParameters[i] > fAfter)) continue;
      if (iBest < 0 || s_afEdgeParameters[i] < s_afEdgeParameters[iBest]) iBest = i;
    }
    return iBest;
  }
  // The next leaving record after the one given in sorted order, circularly,
  // that is unused or is the one the trace started from; -1 when none.
  INDEX FindLeaving(INDEX iAfter, INDEX iStart) {
    const INDEX ct = s_acis.Count();
    for (INDEX j = 1; j <= ct; j++) {
      const INDEX i = (iAfter + j) % ct;
      if (s_acis[i].ci_iKind == 0 && (!s_acis[i].ci_bUsed || i == iStart)) return i;
    }
    return -1;
  }
  SCutOutlinePoint PolygonVertex(INDEX iVertex) {
    SCutPolygon &cp = Polygon();
    SCutOutlinePoint cop;
    cop.cop_uwVertex = cp.cp_auwVertices[iVertex];
    cop.cop_vPoint = s_avPoints[iVertex];
    cop.cop_uwInternalLink = cp.cp_auwInternalLinks[iVertex];
    cop.cop_uwExternalLink = cp.cp_auwExternalLinks[iVertex];
    return cop;
  }
  SCutOutlinePoint NewPoint(const Vector3f &v, INDEX iLinksOfEdge) {
    SCutOutlinePoint cop;
    cop.cop_vPoint = v;
    if (iLinksOfEdge >= 0) {
      cop.cop_uwInternalLink = Polygon().cp_auwInternalLinks[iLinksOfEdge];
      cop.cop_uwExternalLink = Polygon().cp_auwExternalLinks[iLinksOfEdge];
    }
    return cop;
  }

  // Traces the outside part that starts at the leaving record; FALSE when
  // it cannot be closed (the code guard has fired).
  BOOL Trace(INDEX iStart) {
    const INDEX ctPoints = s_avPoints.Count();
    CStaticStackArray<SCutOutlinePoint> acop;
    s_acis[iStart].ci_bUsed = TRUE;
    INDEX iLeaving = iStart;
    // Every step adds a vertex or uses a record, so this bounds a walk that
    // cannot close.
    INDEX ctSteps = 2 * (ctPoints + s_acis.Count()) + 4;
    for (;;) {
      const SCutIntersection &ciLeaving = s_acis[iLeaving];
      INDEX iEdge = ciLeaving.ci_iPolygonEdge;
      const Vector3f &vNext = s_avPoints[(iEdge + 1) % ctPoints];
      if (ciLeaving.ci_vPoint.x != vNext.x || ciLeaving.ci_vPoint.z != vNext.z) {
        navCutAddOutlinePoint(acop, NewPoint(ciLeaving.ci_vPoint, iEdge));
      }
      FLOAT fAfter = s_afEdgeParameters[iLeaving];
      INDEX iEntering = FindEntering(iEdge, fAfter);
      while (iEntering < 0) {
        if (CODEGUARD_CHECK(--ctSteps < 0)) return FALSE;
        iEdge = (iEdge + 1) % ctPoints;
        navCutAddOutlinePoint(acop, PolygonVertex(iEdge));
        iEntering = FindEntering(iEdge, -1.0f);
      }
      SCutIntersection &ciEntering = s_acis[iEntering];
      ciEntering.ci_bUsed = TRUE;
      navCutAddOutlinePoint(acop, NewPoint(ciEntering.ci_vPoint, -1));
      const INDEX iNext = FindLeaving(iEntering, iStart);
      if (CODEGUARD_CHECK(iNext < 0 || --ctSteps < 0)) return FALSE;
      const SCutIntersection &ciNext = s_acis[iNext];
      const INDEX iFrom = ciEntering.ci_iFootprintEdge;
      INDEX ctCorners = ((ciNext.ci_iFootprintEdge - iFrom) % 4 + 4) % 4;
      if (ciNext.ci_iFootprintEdge == iFrom && ciNext.ci_fSortKey < ciEntering.ci_fSortKey) ctCorners = 4;
      for (INDEX c = 1; c <= ctCorners; c++) {
        Vector3f vCorner = s_avFootprint[(iFrom + c) % 4];
        vCorner.y = navCutPlaneHeight(s_tnm, Polygon().cp_uwSourceTriangle, vCorner);
        navCutAddOutlinePoint(acop, NewPoint(vCorner, -1));
      }
      if (iNext == iStart) break;
      s_acis[iNext].ci_bUsed = TRUE;
      iLeaving = iNext;
    }
    // The last point may have come back onto the first.
    if (acop.Count() > 1) {
      const Vector3f &vFirst = acop[0].cop_vPoint, &vLast = acop[acop.Count() - 1].cop_vPoint;
      if (vFirst.x == vLast.x && vFirst.y == vLast.y && vFirst.z == vLast.z) acop.Pop();
    }
    navCutAppendPolygon(s_nmci, s_tnm, s_iPolygon, acop);
    return TRUE;
  }
};

// A polygon beside the footprint whose edge a footprint corner touches gets
// that corner as a vertex, as the polygon on the other side of the edge
// does when it is cut, so that the two still link edge to edge.
void AddTouchingCorners(SSubtraction &s) {
  const INDEX ctPoints = s.s_avPoints.Count();
  CStaticStackArray<SCutOutlinePoint> acop;
  BOOL bTouched = FALSE;
  for (INDEX i = 0; i < ctPoints; i++) {
    navCutAddOutlinePoint(acop, s.PolygonVertex(i));
    const Vector3f &v0 = s.s_avPoints[i], &v1 = s.s_avPoints[(i + 1) % ctPoints];
    FLOAT afT[4];
    INDEX aiCorner[4], ct = 0;
    for (INDEX c = 0; c < 4; c++) {
      const Vector3f &vC = s.s_avFootprint[c];
      const FLOAT fT = EdgeParameter(v0, v1, vC);
      if (!(fT > 0.0f && fT < 1.0f)) continue;
      const FLOAT fX = v0.x + (v1.x - v0.x) * fT - vC.x, fZ = v0.z + (v1.z - v0.z) * fT - vC.z;
      if (fX * fX + fZ * fZ > 1e-12f) continue;
      INDEX k = ct++;
      for (; k > 0 && afT[k - 1] > fT; k--) {
        afT[k] = afT[k - 1];
        aiCorner[k] = aiCorner[k - 1];
      }
      afT[k] = fT;
      aiCorner[k] = c;
    }
    for (INDEX k = 0; k < ct; k++) {
      Vector3f vCorner = s.s_avFootprint[aiCorner[k]];
      vCorner.y = navCutPlaneHeight(s.s_tnm, s.Polygon().cp_uwSourceTriangle, vCorner);
      navCutAddOutlinePoint(acop, s.NewPoint(vCorner, i));
      bTouched = TRUE;
    }
  }
  if (!bTouched) return;
  s.Polygon().cp_bRemoved = TRUE;
  navCutAppendPolygon(s.s_nmci, s.s_tnm, s.s_iPolygon, acop);
}

}  // namespace

void navCutSubtractFootprint(CNavMeshCutIsland &nmci, CTriangularNavMesh &tnm, INDEX iPolygon,
                             const Vector3f avFootprint[4]) {
  if (CODEGUARD_CHECK(iPolygon < 0 || iPolygon >= nmci.nmci_cscpPolygons.Count())) return;
  SSubtraction s{nmci, tnm, iPolygon, avFootprint, {}, {}, {}};
  if (s.Polygon().cp_bRemoved) return;
  if (!navCutPolygonPoints(tnm, s.Polygon(), s.s_avPoints)) return;
  const INDEX ctPoints = s.s_avPoints.Count();
  if (CODEGUARD_CHECK(ctPoints < 3)) return;
  // Crossings where the polygon only touches the footprint's border would
  // trace nothing sound: such a polygon is wholly in or wholly out.
  if (navIsPolygonInClosedFootprint(&s.s_avPoints[0], ctPoints, avFootprint)) {
    s.Polygon().cp_bRemoved = TRUE;
    return;
  }
  if (navIsPolygonBesideFootprint(&s.s_avPoints[0], ctPoints, avFootprint)) {
    AddTouchingCorners(s);
    return;
  }
  navFindFootprintIntersections(&s.s_avPoints[0], ctPoints, avFootprint, s.s_acis);

  if (s.s_acis.Count() == 0) {
    if (navIsPolygonInsideFootprint(&s.s_avPoints[0], ctPoints, avFootprint)) {
      s.Polygon().cp_bRemoved = TRUE;
    } else if (navIsPointInsidePolygon(avFootprint[0], &s.s_avPoints[0], ctPoints)) {
      CODEGUARD_CHECK(!navCutBridgeFootprint(nmci, tnm, iPolygon, avFootprint));
    }
    return;
  }

  // The crossings lie on the polygon's edges: their heights are the edges'.
  for (INDEX i = 0; i < s.s_acis.Count(); i++) {
    SCutIntersection &ci = s.s_acis[i];
    const Vector3f &v0 = s.s_avPoints[ci.ci_iPolygonEdge];
    const Vector3f &v1 = s.s_avPoints[(ci.ci_iPolygonEdge + 1) % ctPoints];
    const FLOAT fT = EdgeParameter(v0, v1, ci.ci_vPoint);
    s.s_afEdgeParameters.Push(fT);
    // Measured from the same end as the crossing itself (see
    // navFindFootprintIntersections), for the same height on either side.
    const BOOL bFlip = v1.x < v0.x || (v1.x == v0.x && v1.z < v0.z);
    const Vector3f &vC0 = bFlip ? v1 : v0, &vC1 = bFlip ? v0 : v1;
    const FLOAT fC = EdgeParameter(vC0, vC1, ci.ci_vPoint);
    ci.ci_vPoint.y = fC <= 0.0f ? vC0.y : fC >= 1.0f ? vC1.y : vC0.y + (vC1.y - vC0.y) * fC;
  }
  s.Polygon().cp_bRemoved = TRUE;
  for (INDEX i = 0; i < s.s_acis.Count(); i++) {
    if (s.s_acis[i].ci_iKind != 0 || s.s_acis[i].ci_bUsed) continue;
    if (!s.Trace(i)) return;
  }
}
