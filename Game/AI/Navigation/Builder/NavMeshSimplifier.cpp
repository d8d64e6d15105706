/*
 * Shrinks a tile's triangle surface by contracting one edge at a time, cheapest first. Simplify
 * prices the live edges and puts them in a min-heap, then alternates between picking an edge and
 * contracting it until no edge qualifies. A contraction merges one end into the other and reprices
 * the edges around the vertex that stays, which moves them in the heap or brings them back into
 * it. Edges refused for cost or shape wait in a side list and get another try once the heap runs
 * dry. The heap and the edges refer to each other, so each move of an entry must also update the
 * place stored in its edge.
 */
#include "Game/AI/Navigation/Builder/NavMeshSimplifier.h"
#include "Game/AI/Navigation/Builder/NavMeshBuilderConstants.h"
#include "Game/AI/Navigation/Builder/NavMeshTile.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include <cmath>

// The tile is held by reference and must outlive this object. The mesh pointer and the matrix
// serve the output pass; simplifying uses neither.
CNavMeshSimplifier::CNavMeshSimplifier(CTriangularNavMesh *ptnm, CNavMeshTile &nt, const Matrix34f &mTileToWorld)
  : ns_ptnm(ptnm), ns_nt(nt), ns_mTileToWorld(mTileToWorld) {}

// --- Heap ------------------------------------------------------------------

void CNavMeshSimplifier::Place(INDEX iHeapPlace, const SHeapEntry &he) {
  // Entry and edge are written together: removal and update find an edge by its stored place, and
  // a stale one would make them work on another edge's entry.
  ns_aheHeap[(size_t)iHeapPlace] = he;
  ns_nt.nt_ane[(size_t)he.he_iEdge].nte_iHeapPlace = iHeapPlace;
}

// Reads the edge's current cost into the entry, then pulls dearer parents down until the entry
// fits. With costs 1, 3, 2 and a new 0.5 at place 3, the 3 moves from place 1 to 3, the 1 from
// place 0 to 1, and the new entry lands at 0.
void CNavMeshSimplifier::Rise(INDEX i) {
  SHeapEntry he = ns_aheHeap[(size_t)i];
  he.he_fCost = ns_nt.nt_ane[(size_t)he.he_iEdge].nte_fCost;
  while (i > 0) {
    const INDEX iParent = (i - 1) / 2;
    if (!(he.he_fCost < Cost(iParent))) break;
    Place(i, ns_aheHeap[(size_t)iParent]);
    i = iParent;
  }
  Place(i, he);
}

void CNavMeshSimplifier::Sink(INDEX i) {
  const INDEX ct = HeapCount();
  SHeapEntry he = ns_aheHeap[(size_t)i];
  he.he_fCost = ns_nt.nt_ane[(size_t)he.he_iEdge].nte_fCost;
  for (;;) {
    const INDEX iLeft = 2 * i + 1, iRight = 2 * i + 2;
    if (iLeft >= ct) break;
    // The cheaper child, the left one when both cost the same.
    const INDEX iChild = iRight < ct && Cost(iRight) < Cost(iLeft) ? iRight : iLeft;
    if (!(Cost(iChild) < he.he_fCost)) break;
    Place(i, ns_aheHeap[(size_t)iChild]);
    i = iChild;
  }
  Place(i, he);
}

// The edge must be out of the heap, since nothing here looks for an entry it already has. Its cost
// must be set beforehand.
void CNavMeshSimplifier::HeapInsert(INDEX iEdge) {
  ns_aheHeap.push_back({ns_nt.nt_ane[(size_t)iEdge].nte_fCost, iEdge});
  Rise(HeapCount() - 1);
}

INDEX CNavMeshSimplifier::HeapTakeCheapest(void) {
  if (ns_aheHeap.empty()) return -1;
  const INDEX iEdge = ns_aheHeap[0].he_iEdge;
  const SHeapEntry heLast = ns_aheHeap.back();
  ns_aheHeap.pop_back();
  if (!ns_aheHeap.empty()) {
    Place(0, heLast);
    Sink(0);
  }
  ns_nt.nt_ane[(size_t)iEdge].nte_iHeapPlace = -1;
  return iEdge;
}

void CNavMeshSimplifier::HeapRemove(INDEX iEdge) {
  SNavTileEdge &ne = ns_nt.nt_ane[(size_t)iEdge];
  if (ne.nte_iHeapPlace < 0) return;
  const FLOAT fCost = ne.nte_fCost;
  // Real costs are never below 0, so this one carries the edge to the root, where the ordinary
  // take removes it. The true cost is put back afterwards.
  ne.nte_fCost = -3e38f;
  Rise(ne.nte_iHeapPlace);
  HeapTakeCheapest();
  ne.nte_fCost = fCost;
  ne.nte_iHeapPlace = -1;
}

void CNavMeshSimplifier::HeapUpdate(INDEX iEdge) {
  const INDEX i = ns_nt.nt_ane[(size_t)iEdge].nte_iHeapPlace;
  if (i < 0) {
    HeapInsert(iEdge);
    return;
  }
  // The cost may have gone either way, so both directions are tried and at most one moves the
  // entry. The place is read again for the second, as the first may have changed it.
  Rise(i);
  Sink(ns_nt.nt_ane[(size_t)iEdge].nte_iHeapPlace);
}

// --- Costs and picking -------------------------------------------------------

void CNavMeshSimplifier::ComputeEdgeCost(INDEX iEdge) {
  SNavTileEdge &ne = ns_nt.nt_ane[(size_t)iEdge];
  const SNavTileVertex &nvA = ns_nt.nt_anv[(size_t)ne.nte_aiVertices[0]];
  const SNavTileVertex &nvB = ns_nt.nt_anv[(size_t)ne.nte_aiVertices[1]];
  // The error is measured against the planes gathered at both ends. Only the two ends are
  // candidates for the target, so vertices stay on whole cells; a tie goes to the second end.
  SNavQuadric nq = nvA.ntv_nq;
  nq.Add(nvB.ntv_nq);
  const BOOL bLockedA = ns_nt.IsLocked(nvA), bLockedB = ns_nt.IsLocked(nvB);
  // Neither end may move, so the edge gets a cost far above the limit and is never picked. Its
  // target is left as it was.
  if (bLockedA && bLockedB) {
    ne.nte_fCost = NMB_COST_LOCKED;
    return;
  }
  const FLOAT *pfA = nvA.ntv_afPos, *pfB = nvB.ntv_afPos;
  const FLOAT *pfTarget;
  DOUBLE dCost;
  if (bLockedA) {
    pfTarget = pfA;
    dCost = nq.Error(pfA[0], pfA[1], pfA[2]);
  } else if (bLockedB) {
    pfTarget = pfB;
    dCost = nq.Error(pfB[0], pfB[1], pfB[2]);
  } else {
    const DOUBLE dA = nq.Error(pfA[0], pfA[1], pfA[2]), dB = nq.Error(pfB[0], pfB[1], pfB[2]);
    pfTarget = dB > dA ? pfA : pfB;
    dCost = dB > dA ? dA : dB;
  }
  std::copy_n(pfTarget, 3, ne.nte_afTarget);
  // Far below the removed edges' 3e38, and never infinite as a FLOAT.
  dCost = std::min(dCost, 1e38);
  ne.nte_fCost = dCost < NMB_COST_FLOOR ? 0.0f : (FLOAT)dCost;
}

namespace {

inline FLOAT PlanCross(const FLOAT *a, const FLOAT *b, const FLOAT *c) {
  return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}
inline INDEX Sign(FLOAT f) { return f > 0.0f ? 1 : (f < 0.0f ? -1 : 0); }

}  // namespace

BOOL CNavMeshSimplifier::WouldSpoilTriangle(INDEX iTriangle, INDEX iA, INDEX iB, const FLOAT *pfTarget) const {
  const FLOAT *apfOld[3], *apfNew[3];
  for (INDEX c = 0; c < 3; c++) {
    const INDEX v = ns_nt.nt_aiTriangles[(size_t)iTriangle * 3 + (size_t)c];
    apfOld[c] = ns_nt.nt_anv[(size_t)v].ntv_afPos;
    apfNew[c] = v == iA || v == iB ? pfTarget : apfOld[c];
  }
  const FLOAT fOld = PlanCross(apfOld[0], apfOld[1], apfOld[2]);
  const FLOAT fNew = PlanCross(apfNew[0], apfNew[1], apfNew[2]);
  // A change of sign means the triangle would turn over in plan. The area is in square cells and
  // doubled, so a right triangle with legs of 4 and 3 counts as 12.
  if (Sign(fOld) != Sign(fNew) || std::fabs(fNew) <= NMB_DEGENERATE_AREA) return TRUE;
  static const FLOAT fCosSmallest = std::cos(NMB_SMALLEST_ANGLE_DEGREES * (3.14159265358979f / 180.0f));
  // The longest side in tile units, squared.
  constexpr FLOAT fLongestSquared =
    (NMB_LONGEST_SIDE * NMB_CELLS_PER_METRE) * (NMB_LONGEST_SIDE * NMB_CELLS_PER_METRE);
  FLOAT afSide[3][3];
  FLOAT afLength[3];
  for (INDEX c = 0; c < 3; c++) {
    const FLOAT *p0 = apfNew[c], *p1 = apfNew[(c + 1) % 3];
    for (INDEX k = 0; k < 3; k++) afSide[c][k] = p1[k] - p0[k];
    afLength[c] = afSide[c][0] * afSide[c][0] + afSide[c][1] * afSide[c][1] + afSide[c][2] * afSide[c][2];
    if (afLength[c] > fLongestSquared) return TRUE;
  }
  for (INDEX c = 0; c < 3; c++) afLength[c] = std::sqrt(afLength[c]);
  for (INDEX c = 0; c < 3; c++) {
    // The angle at corner c + 1, between the side into it reversed and the
    // side out of it.
    const FLOAT *u = afSide[c], *v = afSide[(c + 1) % 3];
    const FLOAT fLengths = afLength[c] * afLength[(c + 1) % 3];
    if (fLengths <= 0.0f) return TRUE;
    // Both sides run the same way round, so the minus turns the first one back towards the corner.
    // Sharper angles have larger cosines: 3 degrees gives about 0.9986, above the 0.9962 of 5
    // degrees, and is refused.
    const FLOAT fCos = -(u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / fLengths;
    if (fCos > fCosSmallest) return TRUE;
  }
  return FALSE;
}

BOOL CNavMeshSimplifier::WouldSpoilTriangles(INDEX iEdge) {
  SNavTileEdge &ne = ns_nt.nt_ane[(size_t)iEdge];
  // A new mark value makes all older marks stale without clearing the array. The edge's own
  // triangles are marked first because the contraction removes them, so their shape does not
  // matter; the others are tested once though they are met through two edges.
  ns_iMark++;
  for (INDEX i = 0; i < ne.nte_aiTriangles.Count(); i++) ns_aiTriangleMark[(size_t)ne.nte_aiTriangles[i]] = ns_iMark;
  const INDEX iA = ne.nte_aiVertices[0], iB = ne.nte_aiVertices[1];
  for (const INDEX iEnd : {iA, iB}) {
    CNavIndexList<6> &aiEdges = ns_nt.nt_anv[(size_t)iEnd].ntv_aiEdges;
    for (INDEX i = aiEdges.Count() - 1; i >= 0; i--) {
      const SNavTileEdge &neAround = ns_nt.nt_ane[(size_t)aiEdges[i]];
      if (neAround.nte_bRemoved) {
        aiEdges.RemoveAt(i);
        continue;
      }
      for (INDEX k = 0; k < neAround.nte_aiTriangles.Count(); k++) {
        const INDEX t = neAround.nte_aiTriangles[k];
        if (ns_aiTriangleMark[(size_t)t] == ns_iMark || ns_nt.IsTriangleRemoved(t)) continue;
        ns_aiTriangleMark[(size_t)t] = ns_iMark;
        if (WouldSpoilTriangle(t, iA, iB, ne.nte_afTarget)) return TRUE;
      }
    }
  }
  return FALSE;
}

INDEX CNavMeshSimplifier::PickEdge(void) {
  if (ns_aheHeap.empty()) {
    for (const INDEX iEdge : ns_aiSetAside) {
      const SNavTileEdge &ne = ns_nt.nt_ane[(size_t)iEdge];
      // An edge can be in the side list twice, or back in the heap already after a contraction
      // near it repriced it. The place test keeps it from getting a second entry.
      if (!ne.nte_bRemoved && ne.nte_iHeapPlace < 0) HeapInsert(iEdge);
    }
    ns_aiSetAside.clear();
  }
  for (;;) {
    const INDEX iEdge = HeapTakeCheapest();
    if (iEdge < 0) return -1;
    const SNavTileEdge &ne = ns_nt.nt_ane[(size_t)iEdge];
    if (ne.nte_bRemoved) continue;
    // Edges come out in order of cost, so once one reaches the limit the rest of the heap drains
    // into the side list too.
    if (ne.nte_fCost >= NMB_COST_LIMIT) {
      ns_aiSetAside.push_back(iEdge);
      continue;
    }
    if (WouldSpoilTriangles(iEdge)) {
      ns_aiSetAside.push_back(iEdge);
      ns_ctDiscarded++;
      continue;
    }
    return iEdge;
  }
}

// --- Contraction -------------------------------------------------------------

void CNavMeshSimplifier::Contract(INDEX iEdge) {
  CNavMeshTile &nt = ns_nt;
  const INDEX iA = nt.nt_ane[(size_t)iEdge].nte_aiVertices[0], iB = nt.nt_ane[(size_t)iEdge].nte_aiVertices[1];
  {
    SNavTileVertex &nvA = nt.nt_anv[(size_t)iA], &nvB = nt.nt_anv[(size_t)iB];
    nvB.ntv_ulFlags &= ~(ULONG)NTV_ALIVE;
    nvA.ntv_nq.Add(nvB.ntv_nq);
    // The first end survives even when the target is the second end's position. If the second end
    // was locked, the survivor takes its place and is locked from then on, since locking goes by
    // position.
    std::copy_n(nt.nt_ane[(size_t)iEdge].nte_afTarget, 3, nvA.ntv_afPos);
    if (nvB.ntv_ulFlags & NTV_CORNER) {
      nvA.ntv_ulFlags = (nvA.ntv_ulFlags | NTV_CORNER) & ~(ULONG)NTV_BOUNDARY;
    } else if (!(nvA.ntv_ulFlags & NTV_CORNER) && (nvB.ntv_ulFlags & NTV_BOUNDARY)) {
      nvA.ntv_ulFlags |= NTV_BOUNDARY;
    }
  }
  ns_aiRemovedEdges.clear();
  nt.nt_ane[(size_t)iEdge].nte_bRemoved = TRUE;
  ns_aiRemovedEdges.push_back(iEdge);
  // The triangles of the edge go; of the two other edges of each, the one
  // at b joins the one at a.
  const CNavIndexList<2> aiEdgeTriangles = nt.nt_ane[(size_t)iEdge].nte_aiTriangles;
  for (INDEX i = 0; i < aiEdgeTriangles.Count(); i++) {
    const INDEX t = aiEdgeTriangles[i];
    if (nt.IsTriangleRemoved(t)) continue;
    INDEX iC = -1;
    for (INDEX c = 0; c < 3; c++) {
      const INDEX v = nt.nt_aiTriangles[(size_t)t * 3 + (size_t)c];
      if (v != iA && v != iB) iC = v;
    }
    if (iC >= 0) {
      // With b gone, edges a-c and b-c are the same edge, so a-c takes over the triangles of b-c.
      // If a-c lists t and u, and b-c lists t and w, a-c briefly holds t, u and w; t drops out in
      // the walk around a below.
      const INDEX iEdgeA = nt.FindEdge(iA, iC), iEdgeB = nt.FindEdge(iB, iC);
      if (iEdgeA >= 0 && iEdgeB >= 0) {
        SNavTileEdge &neA = nt.nt_ane[(size_t)iEdgeA];
        SNavTileEdge &neB = nt.nt_ane[(size_t)iEdgeB];
        for (INDEX k = 0; k < neB.nte_aiTriangles.Count(); k++) {
          if (!neA.nte_aiTriangles.Contains(neB.nte_aiTriangles[k])) neA.nte_aiTriangles.Push(neB.nte_aiTriangles[k]);
        }
        neB.nte_bRemoved = TRUE;
        ns_aiRemovedEdges.push_back(iEdgeB);
      }
    }
    for (INDEX c = 0; c < 3; c++) nt.nt_aiTriangles[(size_t)t * 3 + (size_t)c] = -1;
  }
  // b's edges become a's.
  {
    CNavIndexList<6> aiEdgesB = std::move(nt.nt_anv[(size_t)iB].ntv_aiEdges);
    nt.nt_anv[(size_t)iB].ntv_aiEdges.Release();
    CNavIndexList<6> &aiEdgesA = nt.nt_anv[(size_t)iA].ntv_aiEdges;
    for (INDEX i = 0; i < aiEdgesB.Count(); i++) {
      SNavTileEdge &ne = nt.nt_ane[(size_t)aiEdgesB[i]];
      if (ne.nte_bRemoved) continue;
      for (INDEX k = 0; k < 2; k++) {
        if (ne.nte_aiVertices[k] == iB) ne.nte_aiVertices[k] = iA;
      }
      if (!aiEdgesA.Contains(aiEdgesB[i])) aiEdgesA.Push(aiEdgesB[i]);
    }
    // Only a's list is pruned. Vertex c may still list the removed edge, which FindEdge skips and
    // WouldSpoilTriangles drops when it next walks c.
    nt.PruneEdges(iA);
  }
  // The triangles around a: the removed ones leave the lists, b's corners
  // become a.
  {
    CNavIndexList<6> &aiEdgesA = nt.nt_anv[(size_t)iA].ntv_aiEdges;
    for (INDEX i = 0; i < aiEdgesA.Count(); i++) {
      const INDEX iAround = aiEdgesA[i];
      SNavTileEdge &ne = nt.nt_ane[(size_t)iAround];
      CNavIndexList<2> &aiTris = ne.nte_aiTriangles;
      for (INDEX k = aiTris.Count() - 1; k >= 0; k--) {
        const INDEX t = aiTris[k];
        if (nt.IsTriangleRemoved(t)) {
          aiTris.RemoveAt(k);
          continue;
        }
        // Every remaining triangle with a corner at b is reached here, because its edges at b are
        // now in a's list.
        for (INDEX c = 0; c < 3; c++) {
          INDEX &v = nt.nt_aiTriangles[(size_t)t * 3 + (size_t)c];
          if (v == iB) v = iA;
        }
      }
      if (aiTris.Count() > 2) nt.nt_bManifold = FALSE;
      if (aiTris.Count() == 0) {
        ne.nte_bRemoved = TRUE;
        ns_aiRemovedEdges.push_back(iAround);
      }
    }
    nt.PruneEdges(iA);
  }
  for (const INDEX iRemoved : ns_aiRemovedEdges) {
    HeapRemove(iRemoved);
    SNavTileEdge &ne = nt.nt_ane[(size_t)iRemoved];
    ne.nte_fCost = 3e38f;
    ne.nte_iHeapPlace = -1;
  }
  const CNavIndexList<6> &aiEdgesA = nt.nt_anv[(size_t)iA].ntv_aiEdges;
  // The quadric and position of a have changed, and with them the cost of each edge at a. Other
  // edges keep theirs, as a cost depends on the two ends alone. The update also brings back edges
  // that had been set aside.
  for (INDEX i = 0; i < aiEdgesA.Count(); i++) {
    ComputeEdgeCost(aiEdgesA[i]);
    HeapUpdate(aiEdgesA[i]);
  }
}

void CNavMeshSimplifier::Simplify(void) {
  CNavMeshTile &nt = ns_nt;
  if (nt.nt_bEmpty) return;
  ns_aheHeap.clear();
  ns_aheHeap.reserve(nt.nt_ane.size());
  ns_aiSetAside.clear();
  // Contractions blank triangles without renumbering them, so one array lasts the whole pass.
  // Marks start at 0 and the first gathering uses 1, so no triangle looks already met.
  ns_aiTriangleMark.assign((size_t)nt.GetTriangleCount(), 0);
  ns_iMark = 0;
  for (size_t e = 0; e < nt.nt_ane.size(); e++) {
    if (nt.nt_ane[e].nte_bRemoved) continue;
    ComputeEdgeCost((INDEX)e);
  }
  for (size_t e = 0; e < nt.nt_ane.size(); e++) {
    if (!nt.nt_ane[e].nte_bRemoved) HeapInsert((INDEX)e);
  }
  ns_ctDiscarded = 0;
  ns_ctContractions = 0;
  for (;;) {
    INDEX iEdge = PickEdge();
    // The first -1 only says that the heap ran dry; the second call refills it from the side list.
    // If that fails as well, every waiting edge was tried on an unchanged surface and none can go.
    if (iEdge < 0) iEdge = PickEdge();
    if (iEdge < 0) break;
    Contract(iEdge);
    ns_ctContractions++;
    if (NMB_CONTRACTION_CAP >= 0 && ns_ctContractions >= NMB_CONTRACTION_CAP) break;
  }
  std::vector<SHeapEntry>().swap(ns_aheHeap);
  std::vector<INDEX>().swap(ns_aiSetAside);
  std::vector<INDEX>().swap(ns_aiTriangleMark);
  nt.Compact();
  conLog("Nav mesh builder contracted %1, discarded %2 edges.\n", ns_ctContractions, ns_ctDiscarded);
}
