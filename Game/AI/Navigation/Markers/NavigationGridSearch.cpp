// The search for the next marker of the navigation grid: the markers the
// start reaches, the goal among them, then A* from the start to the goal.
#include "Game/AI/Navigation/Markers/NavigationMarkerEntity.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

enum GridNodeState : UBYTE {
  GNS_NEW = 0,  // reached, never opened
  GNS_OPEN = 1,
  GNS_CLOSED = 2,
};

// A marker's record for one search.
struct SGridNode {
  CVQ1NavigationMarkerEntity *gn_pen;
  Vector3f gn_vPos;
  INDEX gn_aiLinks[NAVIGATION_MARKER_TARGETS];  // the linked markers' nodes; -1 for an empty link
  INDEX gn_iParent;
  FLOAT gn_fG;
  FLOAT gn_fH;
  FLOAT gn_fF;
  INDEX gn_iOpenOrder;  // when it was first opened
  GridNodeState gn_gns;
};

// An open marker with the total it had when it was queued. The open list is
// taken by the lowest total and, of equals, the marker opened first; an
// entry whose total has since dropped is stale and skipped.
struct SOpenEntry {
  FLOAT oe_fF;
  INDEX oe_iOpenOrder;
  INDEX oe_iNode;
};
// A heap of the entries with the least on top.
inline bool OpenAfter(const SOpenEntry &oeA, const SOpenEntry &oeB) {
  if (oeA.oe_fF != oeB.oe_fF) return oeA.oe_fF > oeB.oe_fF;
  return oeA.oe_iOpenOrder > oeB.oe_iOpenOrder;
}
// Totals of markers at positions that are not numbers go last, so the
// heap's order stays whole.
inline FLOAT OpenKey(FLOAT fF) { return std::isnan(fF) ? std::numeric_limits<FLOAT>::infinity() : fF; }

// Kept between searches so that a search allocates nothing once warm; the
// search runs on the main thread only and calls nothing that searches.
struct SGridSearchStorage {
  std::vector<SGridNode> gss_aNodes;
  std::vector<SOpenEntry> gss_aOpen;
  ULONG gss_ulStamp = 0;
};
SGridSearchStorage &Storage(void) {
  static SGridSearchStorage gss;
  return gss;
}

}  // namespace

CVQ1NavigationMarkerEntity *navFindNextGridMarker(CVQ1NavigationMarkerEntity *penStart, const Vector3f &vTarget) {
  if (penStart == nullptr) return nullptr;
  SGridSearchStorage &gss = Storage();
  std::vector<SGridNode> &aNodes = gss.gss_aNodes;
  std::vector<SOpenEntry> &aOpen = gss.gss_aOpen;
  aNodes.clear();
  aOpen.clear();
  // A marker belongs to this search when its stamp is this search's and its
  // node names it back; an old stamp that came round again does not.
  if (++gss.gss_ulStamp == 0) gss.gss_ulStamp = 1;
  const ULONG ulStamp = gss.gss_ulStamp;

  // The reachable markers, breadth first, each once; the goal is the
  // nearest to the target, the first of equals.
  INDEX iGoal = -1;
  FLOAT fBest = 3e38f;
  auto Reach = [&](CVQ1NavigationMarkerEntity *pen) -> INDEX {
    const INDEX iKnown = pen->en_iSearchNode;
    if (pen->en_ulSearchStamp == ulStamp && iKnown >= 0 && iKnown < (INDEX)aNodes.size() &&
        aNodes[iKnown].gn_pen == pen) {
      return iKnown;
    }
    const INDEX iNode = (INDEX)aNodes.size();
    pen->en_ulSearchStamp = ulStamp;
    pen->en_iSearchNode = iNode;
    SGridNode &gn = aNodes.emplace_back();
    gn.gn_pen = pen;
    gn.gn_vPos = pen->GetPlacement().v;
    gn.gn_iParent = -1;
    gn.gn_fG = 0.0f;
    gn.gn_fH = 0.0f;
    gn.gn_fF = 0.0f;
    gn.gn_iOpenOrder = -1;
    gn.gn_gns = GNS_NEW;
    const Vector3f vDelta = gn.gn_vPos - vTarget;
    const FLOAT fDistance2 = Dot(vDelta, vDelta);
    if (fDistance2 < fBest) {
      fBest = fDistance2;
      iGoal = iNode;
    }
    return iNode;
  };
  Reach(penStart);
  for (size_t iNode = 0; iNode < aNodes.size(); iNode++) {
    for (INDEX iLink = 0; iLink < NAVIGATION_MARKER_TARGETS; iLink++) {
      CVQ1NavigationMarkerEntity *pen = aNodes[iNode].gn_pen->en_ahenTargets[iLink].Get();
      const INDEX iNext = pen != nullptr ? Reach(pen) : -1;
      aNodes[iNode].gn_aiLinks[iLink] = iNext;
    }
  }
  // No goal (nothing nearer than the start value) or the start itself.
  if (iGoal <= 0) return nullptr;

  const Vector3f vGoal = aNodes[iGoal].gn_vPos;
  INDEX ctOpened = 0;
  auto Open = [&](INDEX iNode) {
    SGridNode &gn = aNodes[iNode];
    if (gn.gn_iOpenOrder < 0) gn.gn_iOpenOrder = ctOpened++;
    gn.gn_gns = GNS_OPEN;
    aOpen.push_back(SOpenEntry{OpenKey(gn.gn_fF), gn.gn_iOpenOrder, iNode});
    std::push_heap(aOpen.begin(), aOpen.end(), OpenAfter);
  };
  Open(0);
  BOOL bFound = FALSE;
  while (!aOpen.empty()) {
    std::pop_heap(aOpen.begin(), aOpen.end(), OpenAfter);
    const SOpenEntry oe = aOpen.back();
    aOpen.pop_back();
    SGridNode &gnCurrent = aNodes[oe.oe_iNode];
    if (gnCurrent.gn_gns != GNS_OPEN || oe.oe_fF != OpenKey(gnCurrent.gn_fF)) continue;
    if (oe.oe_iNode == iGoal) {
      bFound = TRUE;
      break;
    }
    gnCurrent.gn_gns = GNS_CLOSED;
    const FLOAT fGCurrent = gnCurrent.gn_fG;
    const Vector3f vCurrent = gnCurrent.gn_vPos;
    for (INDEX iLink = 0; iLink < NAVIGATION_MARKER_TARGETS; iLink++) {
      const INDEX iNext = aNodes[oe.oe_iNode].gn_aiLinks[iLink];
      if (iNext < 0) continue;
      SGridNode &gnNext = aNodes[iNext];
      if (gnNext.gn_gns == GNS_CLOSED) continue;
      const FLOAT fG = fGCurrent + Length(gnNext.gn_vPos - vCurrent);
      if (gnNext.gn_gns == GNS_OPEN) {
        if (!(fG < gnNext.gn_fG)) continue;
      } else {
        gnNext.gn_fH = Length(vGoal - gnNext.gn_vPos);
      }
      gnNext.gn_iParent = oe.oe_iNode;
      gnNext.gn_fG = fG;
      gnNext.gn_fF = fG + gnNext.gn_fH;
      Open(iNext);
    }
  }
  if (!bFound) return nullptr;

  // Back from the goal to the marker whose parent is the start.
  INDEX iStep = iGoal;
  while (aNodes[iStep].gn_iParent != 0) iStep = aNodes[iStep].gn_iParent;
  return aNodes[iStep].gn_pen;
}
