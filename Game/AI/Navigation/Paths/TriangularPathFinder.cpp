/*
 * Runs an A* search from triangle to triangle over the navigation mesh and turns the result into a
 * list of points. FindPath places both ends on triangles, Search closes the cheapest open node and
 * reaches its neighbours through ExpandNode and RelaxNeighbour, and AssemblePath follows the
 * parents back from the end. These steps share the node records, flag bytes and heap kept as
 * members, so InitializeSearch must run before the others. The mesh pointer must be set before
 * FindPath, as CreatePathFinder does. After a search, an empty path means that no way was found.
 */
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Startup/StaticRegistration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <algorithm>
#include <cmath>

DEBUG_CATEGORY(dbg_idPathFindingLog, "Path finding (log)");

CTriangularPathFinder::CTriangularPathFinder() {
  tpf_avPath.SetAllocationStep(500);
  tpf_avPath.Reserve(500);
}

CDataType *CTriangularPathFinder::mdGetDataType(void) const { return mdTypeOf<CTriangularPathFinder>(); }

void CTriangularPathFinder::FindPath(const Vector3f &vStart, const Vector3f &vEnd, FLOAT fAllowedStepDown,
                                     FLOAT fAllowedStepUp) {
  const CTriangularNavMesh *ptnm = tpf_ptnmTriangularNavMesh;
  // Without a mesh nothing is touched, so the points of an earlier query stay in place.
  if (ptnm == nullptr) return;
  tpf_fAllowedStepDown = fAllowedStepDown;
  tpf_fAllowedStepUp = fAllowedStepUp;
  tpf_avPath.PopAll();
  // Both members are preset with the caller's points, so they hold usable positions even where
  // FindTriangle writes nothing to its last argument.
  tpf_vPosStart = vStart;
  tpf_vPosEnd = vEnd;
  const INDEX iStart = ptnm->FindTriangle(vStart, fAllowedStepDown, fAllowedStepUp, tpf_vPosStart);
  const INDEX iEnd = ptnm->FindTriangle(vEnd, fAllowedStepDown, fAllowedStepUp, tpf_vPosEnd);
  // The range is tested before narrowing: -1 and anything from 65535 up become NAV_NONE, where a
  // bare cast would turn 65536 into triangle 0.
  tpf_uwStartNode = iStart >= 0 && iStart < NAV_NONE ? (UWORD)iStart : (UWORD)NAV_NONE;
  tpf_uwEndNode = iEnd >= 0 && iEnd < NAV_NONE ? (UWORD)iEnd : (UWORD)NAV_NONE;
  // With an end off the mesh, or both ends in one triangle, the path is the straight line between
  // the two points. A path of two points therefore does not prove that the ends lie on the mesh.
  if (tpf_uwStartNode == NAV_NONE || tpf_uwEndNode == NAV_NONE || tpf_uwStartNode == tpf_uwEndNode) {
    tpf_avPath.Push(tpf_vPosStart);
    tpf_avPath.Push(tpf_vPosEnd);
    return;
  }
  // The clock starts after the triangle lookups, so the reported time covers the search and the
  // assembly only.
  const Time tmStarted = timGetRealTime();
  const BOOL bFound = Search() && AssemblePath();
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idPathFindingLog)) WriteReport(bFound, tmStarted);
}

// Must run after AssemblePath, since length and point count are read from the finished path; both
// are 0 when no way was found. The open count is what was still waiting when the search stopped.
void CTriangularPathFinder::WriteReport(BOOL bFound, const Time &tmStarted) const {
  const FLOAT fMilliseconds = timToSeconds(timGetRealTime() - tmStarted) * 1000.0f;
  conLog(bFound ? "Path found.\n" : "Path not found.\n");
  conLog("Path lenght = %1 [m] \n", GetPathLength());
  conLog("Path built in %1 ms\n Open list = %2 waypoints, Closed list = %3 waypoints,  Path = %4 waypoints \n",
         fmtOption(fMilliseconds, ".4f"), tpf_ctOpenCount, tpf_ctClosedCount, (INDEX)tpf_avPath.Count());
}

// --- The search ---------------------------------------------------------

void CTriangularPathFinder::InitializeSearch(void) {
  const INDEX ctTriangles = tpf_ptnmTriangularNavMesh->GetTriangleCount();
  // The arrays are made anew only when the triangle count differs, so repeated queries on one mesh
  // reuse them.
  if (tpf_atpnNodes.Count() != ctTriangles) tpf_atpnNodes.New(ctTriangles);
  if (tpf_aubNodeFlags.Count() != ctTriangles) tpf_aubNodeFlags.New(ctTriangles);
  // Clearing the flags is enough to void the old records: a record counts only once its flag is
  // set. Without this, costs of the last search would beat the new ones in RelaxNeighbour.
  for (INDEX i = 0; i < ctTriangles; i++) tpf_aubNodeFlags[i] = 0;
  tpf_avPath.PopAll();
  tpf_atoeOpen.clear();
  tpf_atoeOpen.reserve(256);
  tpf_uwOpenListFirst = tpf_uwClosedListFirst = tpf_uwCheapListFirst = tpf_uwCheapListLast = NAV_NONE;
  tpf_ctOpenCount = tpf_ctClosedCount = tpf_ctCheapCount = 0;
  STriangularPathNode &tpn = tpf_atpnNodes[tpf_uwStartNode];
  tpn.tpn_fCost = 0.0f;
  tpn.tpn_vAt = tpf_vPosStart;
  tpn.tpn_uwParent = NAV_NONE;
  PushOpen(tpf_uwStartNode, Length(tpf_vPosEnd - tpf_vPosStart));
}

namespace {
// The heap's order: the smallest total on top.
struct SCheaperOnTop {
  // The standard heap functions keep the greatest element on top, so the comparison is turned
  // round: for totals 9 and 5 it is true, 9 ranks below 5, and 5 comes out first.
  bool operator()(const STriangularPathOpenEntry &toeA, const STriangularPathOpenEntry &toeB) const {
    return toeA.toe_fTotal > toeB.toe_fTotal;
  }
};
}  // namespace

// The node's cost must be in its record before this call. A node may have several entries but is
// counted once: pushed at cost 10 and again at 7, it has two entries, and Search drops the one
// with 10.
void CTriangularPathFinder::PushOpen(UWORD uwNode, FLOAT fEstimate) {
  if (!(tpf_aubNodeFlags[uwNode] & TPF_OPEN)) {
    tpf_aubNodeFlags[uwNode] = TPF_OPEN;
    tpf_ctOpenCount++;
  }
  // The stored cost is copied unchanged, which is why Search can test with exact equality whether
  // an entry is still current.
  const FLOAT fCost = tpf_atpnNodes[uwNode].tpn_fCost;
  tpf_atoeOpen.push_back({fCost + fEstimate, fCost, uwNode});
  std::push_heap(tpf_atoeOpen.begin(), tpf_atoeOpen.end(), SCheaperOnTop());
}

BOOL CTriangularPathFinder::Search(void) {
  InitializeSearch();
  while (!tpf_atoeOpen.empty()) {
    std::pop_heap(tpf_atoeOpen.begin(), tpf_atoeOpen.end(), SCheaperOnTop());
    // pop_heap has moved the cheapest entry to the back; it is copied because pop_back destroys
    // it.
    const STriangularPathOpenEntry toe = tpf_atoeOpen.back();
    tpf_atoeOpen.pop_back();
    const UWORD uwNode = toe.toe_uwNode;
    // An entry left behind by a cheaper way to its node.
    if (!(tpf_aubNodeFlags[uwNode] & TPF_OPEN) || toe.toe_fCost != tpf_atpnNodes[uwNode].tpn_fCost) continue;
    // The closed nodes form a chain with the newest first, linked through tpn_uwNext.
    tpf_atpnNodes[uwNode].tpn_uwNext = tpf_uwClosedListFirst;
    tpf_uwClosedListFirst = uwNode;
    tpf_aubNodeFlags[uwNode] = TPF_CLOSED;
    tpf_ctOpenCount--;
    tpf_ctClosedCount++;
    // The search ends when the end triangle is taken from the heap, not when it is first reached,
    // because a cheaper way to it may turn up in between.
    if (uwNode == tpf_uwEndNode) return TRUE;
    ExpandNode(uwNode);
  }
  return FALSE;
}

// Tries the three edges of a closed triangle. A neighbour is reached only if it is in use, links
// back to this triangle and lies within the allowed height step.
void CTriangularPathFinder::ExpandNode(UWORD uwNode) {
  const CTriangularNavMesh *ptnm = tpf_ptnmTriangularNavMesh;
  if (!ptnm->IsTriangleInUse(uwNode)) {
    // A damaged search: the mesh's own checks say so.
    for (INDEX e = 0; e < 3; e++) (void)ptnm->GetEdgeStep(uwNode, e);
    return;
  }
  // The mesh's step across a link (GetEdgeStep) and the middle of the
  // edge, read once for the three links of a triangle checked here.
  const Vector3f *av = &ptnm->tnm_avVertices[0];
  // Corners and links both take three entries per triangle: triangle 7 owns entries 21 to 23.
  const UWORD *auwCorners = &ptnm->tnm_auwNodeVertices[0];
  const UWORD *auwLinks = &ptnm->tnm_auwNodeLinks[0];
  const INDEX ctTriangles = ptnm->GetTriangleCount(), ctVertices = ptnm->tnm_avVertices.Count();
  const INDEX ctLinks = ptnm->tnm_auwNodeLinks.Count();
  const CBitArray &baUsed = ptnm->tnm_abTrianglesUsed;
  // The mesh's IsTriangleInUse, with the arrays read once.
  const auto IsInUse = [&](UWORD uwTriangle) {
    const INDEX iBase = (INDEX)uwTriangle * 3;
    // The order matters: the triangle and link bounds must hold before the corners are read and
    // compared with the vertex count.
    if ((INDEX)uwTriangle >= ctTriangles || ctLinks < iBase + 3 || auwCorners[iBase] >= ctVertices ||
        auwCorners[iBase + 1] >= ctVertices || auwCorners[iBase + 2] >= ctVertices) {
      return false;
    }
    // A triangle past the end of the bit array counts as used. Otherwise its bit decides: triangle
    // 70 is bit 6 of word 2.
    return (INDEX)uwTriangle >= baUsed.Count() || ((baUsed.ba_aulBits[uwTriangle >> 5] >> (uwTriangle & 31)) & 1) != 0;
  };
  const INDEX iOwn = (INDEX)uwNode * 3;
  for (INDEX e = 0; e < 3; e++) {
    const UWORD uwNeighbour = auwLinks[iOwn + e];
    if (uwNeighbour == NAV_NONE || !IsInUse(uwNeighbour)) continue;
    // A link that the neighbour does not return is no passage.
    const INDEX iOther = (INDEX)uwNeighbour * 3;
    // k becomes the neighbour's own number for the shared edge, needed below to find its corners
    // there.
    INDEX k = 0;
    while (k < 3 && auwLinks[iOther + k] != uwNode) k++;
    if (k == 3) continue;
    // Edge e runs from corner e to the next one, so edge 2 runs from corner 2 back to corner 0.
    const Vector3f &vA = av[auwCorners[iOwn + e]], &vB = av[auwCorners[iOwn + (e + 1) % 3]];
    // The neighbour runs along the shared edge the other way, so its corner k is matched with vB
    // and the one after it with vA.
    const FLOAT fD1 = av[auwCorners[iOther + k]].y - vB.y;
    const FLOAT fD2 = av[auwCorners[iOther + (k + 1) % 3]].y - vA.y;
    // The larger difference counts and keeps its sign: 0.5 and -1.5 give -1.5, a step down that is
    // tested against the step-down limit alone.
    const FLOAT fStep = std::fabs(fD1) > std::fabs(fD2) ? fD1 : fD2;
    // A NaN fails both comparisons, so it is skipped together with infinite steps.
    if (!(fStep > -3e38f && fStep < 3e38f)) continue;
    // With a limit of 2.0 a rise of 1.5 passes and one of 2.5 does not; a step of exactly 0 passes
    // whatever the limits are.
    if (fStep > 0.0f && !(fStep <= tpf_fAllowedStepUp)) continue;
    if (fStep < 0.0f && !(fStep >= -tpf_fAllowedStepDown)) continue;
    // The crossing point is taken from this triangle's corners, so across a height step it lies on
    // the edge being left.
    RelaxNeighbour(uwNode, uwNeighbour, (vA + vB) * 0.5f);
  }
}

// Cost grows by the straight way from this triangle's entry point to the shared edge's middle.
// With cost 10, 3 to the edge and 4 from there to the end, a neighbour gets cost 13 and total 17;
// the end triangle gets cost 17 and estimate 0, the same total.
void CTriangularPathFinder::RelaxNeighbour(UWORD uwNode, UWORD uwNeighbour, const Vector3f &vAt) {
  FLOAT fCost = tpf_atpnNodes[uwNode].tpn_fCost + Length(vAt - tpf_atpnNodes[uwNode].tpn_vAt);
  // The end triangle's way goes on to the end itself.
  const FLOAT fEstimate = Length(tpf_vPosEnd - vAt);
  if (uwNeighbour == tpf_uwEndNode) fCost += fEstimate;
  STriangularPathNode &tpn = tpf_atpnNodes[uwNeighbour];
  const UBYTE ubFlags = tpf_aubNodeFlags[uwNeighbour];
  // The old cost is compared only when a flag says that it belongs to this search. On equal cost
  // the first way stays, which also avoids a needless second entry.
  if (ubFlags != 0 && !(tpn.tpn_fCost > fCost)) return;
  // The record is filled before PushOpen, which reads the cost from it.
  tpn.tpn_fCost = fCost;
  tpn.tpn_vAt = vAt;
  tpn.tpn_uwParent = uwNode;
  // A closed node keeps its new parent and cost but is not opened again.
  if (!(ubFlags & TPF_CLOSED)) PushOpen(uwNeighbour, uwNeighbour == tpf_uwEndNode ? 0.0f : fEstimate);
}

// --- The path -----------------------------------------------------------

BOOL CTriangularPathFinder::AssemblePath(void) {
  // The points are gathered from the end backwards and reversed at the close. A way through three
  // triangles gives four points: the start, two edge middles and the end.
  tpf_avPath.PopAll();
  tpf_avPath.Push(tpf_vPosEnd);
  UWORD uwNode = tpf_uwEndNode;
  // Parent chains have no loops; the bound only guards a damaged search.
  for (INDEX ct = 0; uwNode != tpf_uwStartNode; ct++) {
    const UWORD uwParent = tpf_atpnNodes[uwNode].tpn_uwParent;
    // A sound chain visits no triangle twice, so it takes fewer steps than there are triangles;
    // reaching that count means a loop.
    if (CODEGUARD_CHECK(uwParent == NAV_NONE || ct >= tpf_atpnNodes.Count())) {
      tpf_avPath.PopAll();
      return FALSE;
    }
    tpf_avPath.Push(tpf_atpnNodes[uwNode].tpn_vAt);
    uwNode = uwParent;
  }
  // The loop stops at the start triangle without adding its entry point, so the start is added
  // here, once.
  tpf_avPath.Push(tpf_vPosStart);
  std::reverse(&tpf_avPath[0], &tpf_avPath[0] + tpf_avPath.Count());
  return TRUE;
}

// A zero vector can also be a real point at the origin, so callers should go by GetPathPointCount
// to know whether an index is valid.
Vector3f CTriangularPathFinder::GetPathPoint(INDEX iPoint) const {
  if (iPoint < 0 || iPoint == NAV_NONE || iPoint >= tpf_avPath.Count()) return Vector3f(0, 0, 0);
  return tpf_avPath[iPoint];
}

UWORD CTriangularPathFinder::GetPathPointCount(void) const { return (UWORD)tpf_avPath.Count(); }

FLOAT CTriangularPathFinder::GetPathLength(void) const {
  FLOAT fLength = 0.0f;
  for (INDEX i = 1; i < tpf_avPath.Count(); i++) fLength += Length(tpf_avPath[i] - tpf_avPath[i - 1]);
  return fLength;
}

void CTriangularPathFinder::Clear(void) {
  tpf_avPath.Clear();
  tpf_atpnNodes.Clear();
  tpf_aubNodeFlags.Clear();
}

// A finder is returned even when no way was found, so the caller has to look at the point count.
// It keeps a plain pointer to the mesh, which must outlive any further FindPath call.
CTriangularPathFinder *CreatePathFinder(const Vector3f &vStart, const Vector3f &vEnd, FLOAT fAllowedStepDown,
                                        FLOAT fAllowedStepUp) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr)) return nullptr;
  CTriangularNavMesh *ptnm = wldGetNavigationMesh(pwo);
  if (ptnm == nullptr || ptnm->IsEmpty()) return nullptr;
  CTriangularPathFinder *ptpf = new (mdTypeOf<CTriangularPathFinder>()) CTriangularPathFinder;
  // This has to come before FindPath, which does nothing without a mesh.
  ptpf->tpf_ptnmTriangularNavMesh = ptnm;
  ptpf->FindPath(vStart, vEnd, fAllowedStepDown, fAllowedStepUp);
  return ptpf;
}

namespace {
constexpr SDeclMember _admTriangularPathFinder[] = {
  MD_MEMBER(CTriangularPathFinder, tpf_ptnmTriangularNavMesh, mdByIndex(0)),
  MD_MEMBER(CTriangularPathFinder, tpf_vPosStart, "Vector3f"),
  MD_MEMBER(CTriangularPathFinder, tpf_uwStartNode, "UWORD"),
  MD_MEMBER(CTriangularPathFinder, tpf_vPosEnd, "Vector3f"),
  MD_MEMBER(CTriangularPathFinder, tpf_uwEndNode, "UWORD"),
  MD_MEMBER(CTriangularPathFinder, tpf_uwOpenListFirst, "UWORD"),
  MD_MEMBER(CTriangularPathFinder, tpf_uwClosedListFirst, "UWORD"),
  MD_MEMBER(CTriangularPathFinder, tpf_uwCheapListFirst, "UWORD"),
  MD_MEMBER(CTriangularPathFinder, tpf_uwCheapListLast, "UWORD"),
  MD_MEMBER(CTriangularPathFinder, tpf_ctOpenCount, "ULONG"),
  MD_MEMBER(CTriangularPathFinder, tpf_ctClosedCount, "ULONG"),
  MD_MEMBER(CTriangularPathFinder, tpf_ctCheapCount, "ULONG"),
  MD_MEMBER(CTriangularPathFinder, tpf_fAllowedStepDown, "FLOAT"),
  MD_MEMBER(CTriangularPathFinder, tpf_fAllowedStepUp, "FLOAT"),
  MD_MEMBER(CTriangularPathFinder, tpf_avPath, mdByIndex(1)),
};
// The numbers 0 and 1 are what mdByIndex refers to in the member table above, so they must change
// together.
constexpr SDeclRecord _adrTriangularPathFinder[] = {
  mdPointerType(0, "CTriangularNavMesh*", "CTriangularNavMesh"),
  mdStaticStackArrayType(1, "CStaticStackArray<Vector3f>", "Vector3f"),
  mdStruct<CTriangularPathFinder>("CTriangularPathFinder").Base("CObject").Members(_admTriangularPathFinder),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/TriangularPathFinder", _adrTriangularPathFinder);
