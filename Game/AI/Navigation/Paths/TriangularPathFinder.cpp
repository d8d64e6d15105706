#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Debug/DebugConfig.h"
#include "Debug/DebugValues.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Startup/StaticRegistration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <algorithm>

DEBUG_CATEGORY(dbg_idPathFindingLog, "Path finding (log)");

CTriangularPathFinder::CTriangularPathFinder() {
  tpf_avPath.SetAllocationStep(500);
  tpf_avPath.Reserve(500);
}

CDataType *CTriangularPathFinder::mdGetDataType(void) const { return mdTypeOf<CTriangularPathFinder>(); }

void CTriangularPathFinder::FindPath(const Vector3f &vStart, const Vector3f &vEnd, FLOAT fAllowedStepDown,
                                     FLOAT fAllowedStepUp) {
  const CTriangularNavMesh *ptnm = tpf_ptnmTriangularNavMesh;
  if (ptnm == nullptr) return;
  tpf_fAllowedStepDown = fAllowedStepDown;
  tpf_fAllowedStepUp = fAllowedStepUp;
  tpf_avPath.PopAll();
  tpf_vPosStart = vStart;
  tpf_vPosEnd = vEnd;
  const INDEX iStart = ptnm->FindTriangle(vStart, fAllowedStepDown, fAllowedStepUp, tpf_vPosStart);
  const INDEX iEnd = ptnm->FindTriangle(vEnd, fAllowedStepDown, fAllowedStepUp, tpf_vPosEnd);
  tpf_uwStartNode = iStart >= 0 && iStart < NAV_NONE ? (UWORD)iStart : (UWORD)NAV_NONE;
  tpf_uwEndNode = iEnd >= 0 && iEnd < NAV_NONE ? (UWORD)iEnd : (UWORD)NAV_NONE;
  if (tpf_uwStartNode == NAV_NONE || tpf_uwEndNode == NAV_NONE || tpf_uwStartNode == tpf_uwEndNode) {
    tpf_avPath.Push(tpf_vPosStart);
    tpf_avPath.Push(tpf_vPosEnd);
    return;
  }
  const Time tmStarted = timGetRealTime();
  const BOOL bFound = Search() && AssemblePath();
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idPathFindingLog)) WriteReport(bFound, tmStarted);
}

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
  if (tpf_atpnNodes.Count() != ctTriangles) tpf_atpnNodes.New(ctTriangles);
  if (tpf_aubNodeFlags.Count() != ctTriangles) tpf_aubNodeFlags.New(ctTriangles);
  for (INDEX i = 0; i < ctTriangles; i++) tpf_aubNodeFlags[i] = 0;
  tpf_avPath.PopAll();
  tpf_uwOpenListFirst = tpf_uwClosedListFirst = tpf_uwCheapListFirst = tpf_uwCheapListLast = NAV_NONE;
  tpf_ctOpenCount = tpf_ctClosedCount = tpf_ctCheapCount = 0;
  STriangularPathNode &tpn = tpf_atpnNodes[tpf_uwStartNode];
  tpn.tpn_fCost = 0.0f;
  tpn.tpn_fEstimate = LengthSquared(tpf_vPosEnd - tpf_vPosStart);
  tpn.tpn_uwParent = NAV_NONE;
  InsertIntoCheapList(tpf_uwStartNode);
}

BOOL CTriangularPathFinder::Search(void) {
  InitializeSearch();
  while (tpf_ctOpenCount > 0 || tpf_ctCheapCount > 0) {
    const UWORD uwNode = TakeBestNode();
    if (CODEGUARD_CHECK(uwNode == NAV_NONE)) return FALSE;
    tpf_atpnNodes[uwNode].tpn_uwNext = tpf_uwClosedListFirst;
    tpf_atpnNodes[uwNode].tpn_uwPrevious = NAV_NONE;
    tpf_uwClosedListFirst = uwNode;
    tpf_aubNodeFlags[uwNode] = TPF_CLOSED;
    tpf_ctClosedCount++;
    if (uwNode == tpf_uwEndNode) return TRUE;
    ExpandNode(uwNode);
  }
  return FALSE;
}

UWORD CTriangularPathFinder::TakeBestNode(void) {
  if (tpf_ctCheapCount == 0) {
    UWORD uwNode = tpf_uwOpenListFirst;
    while (uwNode != NAV_NONE) {
      const UWORD uwNext = tpf_atpnNodes[uwNode].tpn_uwNext;
      if (tpf_ctCheapCount < TPF_CHEAP_LIST_SIZE || !(GetTotal(uwNode) > GetTotal(tpf_uwCheapListLast))) {
        RemoveFromOpenList(uwNode);
        // A node pushed back out of a full cheap list goes to the head of
        // the open list, which this walk has already passed.
        InsertIntoCheapList(uwNode);
      }
      uwNode = uwNext;
    }
  }
  const UWORD uwBest = tpf_uwCheapListFirst;
  if (uwBest != NAV_NONE) RemoveFromCheapList(uwBest);
  return uwBest;
}

void CTriangularPathFinder::ExpandNode(UWORD uwNode) {
  const CTriangularNavMesh *ptnm = tpf_ptnmTriangularNavMesh;
  const Vector3f vCentroid = ptnm->GetTriangleCentroid(uwNode);
  for (INDEX e = 0; e < 3; e++) {
    const UWORD uwNeighbour = ptnm->tnm_auwNodeLinks[(INDEX)uwNode * 3 + e];
    if (uwNeighbour == NAV_NONE || !ptnm->IsTriangleInUse(uwNeighbour)) continue;
    const FLOAT fStep = ptnm->GetEdgeStep(uwNode, e);
    // No passage (or a damaged link) whatever the limits.
    if (!(fStep > -3e38f && fStep < 3e38f)) continue;
    if (fStep > 0.0f && !(fStep <= tpf_fAllowedStepUp)) continue;
    if (fStep < 0.0f && !(fStep >= -tpf_fAllowedStepDown)) continue;
    RelaxNeighbour(uwNode, uwNeighbour,
                   tpf_atpnNodes[uwNode].tpn_fCost + Length(ptnm->GetTriangleCentroid(uwNeighbour) - vCentroid));
  }
}

void CTriangularPathFinder::RelaxNeighbour(UWORD uwNode, UWORD uwNeighbour, FLOAT fCost) {
  STriangularPathNode &tpn = tpf_atpnNodes[uwNeighbour];
  const UBYTE ubFlags = tpf_aubNodeFlags[uwNeighbour];
  if (ubFlags == 0) {
    tpn.tpn_fCost = fCost;
    tpn.tpn_fEstimate = LengthSquared(tpf_ptnmTriangularNavMesh->GetTriangleCentroid(uwNeighbour) - tpf_vPosEnd);
    tpn.tpn_uwParent = uwNode;
    if (QualifiesForCheapList(uwNeighbour)) {
      InsertIntoCheapList(uwNeighbour);
    } else {
      PushOnOpenList(uwNeighbour);
    }
    return;
  }
  if (!(tpn.tpn_fCost > fCost)) return;
  tpn.tpn_fCost = fCost;
  tpn.tpn_uwParent = uwNode;
  if (ubFlags & TPF_CHEAP) {
    RemoveFromCheapList(uwNeighbour);
    InsertIntoCheapList(uwNeighbour);
  } else if ((ubFlags & TPF_OPEN) && QualifiesForCheapList(uwNeighbour)) {
    RemoveFromOpenList(uwNeighbour);
    InsertIntoCheapList(uwNeighbour);
  }
  // A closed node keeps its new parent and cost but is not opened again.
}

BOOL CTriangularPathFinder::QualifiesForCheapList(UWORD uwNode) const {
  return tpf_ctCheapCount > 0 && !(GetTotal(tpf_uwCheapListLast) < GetTotal(uwNode));
}

// --- The lists ----------------------------------------------------------

void CTriangularPathFinder::InsertIntoCheapList(UWORD uwNode) {
  const FLOAT fTotal = GetTotal(uwNode);
  UWORD uwBefore = tpf_uwCheapListFirst;
  while (uwBefore != NAV_NONE && GetTotal(uwBefore) < fTotal) uwBefore = tpf_atpnNodes[uwBefore].tpn_uwNext;
  STriangularPathNode &tpn = tpf_atpnNodes[uwNode];
  tpn.tpn_uwNext = uwBefore;
  tpn.tpn_uwPrevious = uwBefore != NAV_NONE ? tpf_atpnNodes[uwBefore].tpn_uwPrevious : tpf_uwCheapListLast;
  if (tpn.tpn_uwPrevious != NAV_NONE) {
    tpf_atpnNodes[tpn.tpn_uwPrevious].tpn_uwNext = uwNode;
  } else {
    tpf_uwCheapListFirst = uwNode;
  }
  if (uwBefore != NAV_NONE) {
    tpf_atpnNodes[uwBefore].tpn_uwPrevious = uwNode;
  } else {
    tpf_uwCheapListLast = uwNode;
  }
  tpf_aubNodeFlags[uwNode] = TPF_CHEAP;
  tpf_ctCheapCount++;
  if (tpf_ctCheapCount > TPF_CHEAP_LIST_SIZE) {
    const UWORD uwLast = tpf_uwCheapListLast;
    RemoveFromCheapList(uwLast);
    PushOnOpenList(uwLast);
  }
}

void CTriangularPathFinder::RemoveFromCheapList(UWORD uwNode) {
  STriangularPathNode &tpn = tpf_atpnNodes[uwNode];
  if (tpn.tpn_uwPrevious != NAV_NONE) {
    tpf_atpnNodes[tpn.tpn_uwPrevious].tpn_uwNext = tpn.tpn_uwNext;
  } else {
    tpf_uwCheapListFirst = tpn.tpn_uwNext;
  }
  if (tpn.tpn_uwNext != NAV_NONE) {
    tpf_atpnNodes[tpn.tpn_uwNext].tpn_uwPrevious = tpn.tpn_uwPrevious;
  } else {
    tpf_uwCheapListLast = tpn.tpn_uwPrevious;
  }
  tpn.tpn_uwNext = tpn.tpn_uwPrevious = NAV_NONE;
  tpf_aubNodeFlags[uwNode] &= ~TPF_CHEAP;
  tpf_ctCheapCount--;
}

void CTriangularPathFinder::PushOnOpenList(UWORD uwNode) {
  STriangularPathNode &tpn = tpf_atpnNodes[uwNode];
  tpn.tpn_uwPrevious = NAV_NONE;
  tpn.tpn_uwNext = tpf_uwOpenListFirst;
  if (tpf_uwOpenListFirst != NAV_NONE) tpf_atpnNodes[tpf_uwOpenListFirst].tpn_uwPrevious = uwNode;
  tpf_uwOpenListFirst = uwNode;
  tpf_aubNodeFlags[uwNode] = TPF_OPEN;
  tpf_ctOpenCount++;
}

void CTriangularPathFinder::RemoveFromOpenList(UWORD uwNode) {
  STriangularPathNode &tpn = tpf_atpnNodes[uwNode];
  if (tpn.tpn_uwPrevious != NAV_NONE) {
    tpf_atpnNodes[tpn.tpn_uwPrevious].tpn_uwNext = tpn.tpn_uwNext;
  } else {
    tpf_uwOpenListFirst = tpn.tpn_uwNext;
  }
  if (tpn.tpn_uwNext != NAV_NONE) tpf_atpnNodes[tpn.tpn_uwNext].tpn_uwPrevious = tpn.tpn_uwPrevious;
  tpn.tpn_uwNext = tpn.tpn_uwPrevious = NAV_NONE;
  tpf_aubNodeFlags[uwNode] &= ~TPF_OPEN;
  tpf_ctOpenCount--;
}

// --- The path -----------------------------------------------------------

BOOL CTriangularPathFinder::AssemblePath(void) {
  const CTriangularNavMesh *ptnm = tpf_ptnmTriangularNavMesh;
  tpf_avPath.PopAll();
  tpf_avPath.Push(tpf_vPosEnd);
  UWORD uwNode = tpf_uwEndNode;
  // Parent chains have no loops; the bound only guards a damaged search.
  for (INDEX ct = 0; uwNode != tpf_uwStartNode; ct++) {
    const UWORD uwParent = tpf_atpnNodes[uwNode].tpn_uwParent;
    if (CODEGUARD_CHECK(uwParent == NAV_NONE || ct >= tpf_atpnNodes.Count())) {
      tpf_avPath.PopAll();
      return FALSE;
    }
    tpf_avPath.Push(ptnm->GetSharedEdgeCenter(uwParent, uwNode));
    uwNode = uwParent;
  }
  tpf_avPath.Push(tpf_vPosStart);
  std::reverse(&tpf_avPath[0], &tpf_avPath[0] + tpf_avPath.Count());
  return TRUE;
}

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

CTriangularPathFinder *CreatePathFinder(const Vector3f &vStart, const Vector3f &vEnd, FLOAT fAllowedStepDown,
                                        FLOAT fAllowedStepUp) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr)) return nullptr;
  CTriangularNavMesh *ptnm = wldGetNavigationMesh(pwo);
  if (ptnm == nullptr || ptnm->IsEmpty()) return nullptr;
  CTriangularPathFinder *ptpf = new (mdTypeOf<CTriangularPathFinder>()) CTriangularPathFinder;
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
constexpr SDeclRecord _adrTriangularPathFinder[] = {
  mdPointerType(0, "CTriangularNavMesh*", "CTriangularNavMesh"),
  mdStaticStackArrayType(1, "CStaticStackArray<Vector3f>", "Vector3f"),
  mdStruct<CTriangularPathFinder>("CTriangularPathFinder").Base("CObject").Members(_admTriangularPathFinder),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/TriangularPathFinder", _adrTriangularPathFinder);
