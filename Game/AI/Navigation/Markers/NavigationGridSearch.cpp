// The search for the next marker of the navigation grid: the markers the
// start reaches, the goal among them, then A* from the start to the goal.
#include "Game/AI/Navigation/Markers/NavigationMarkerEntity.h"
#include <queue>
#include <unordered_map>
#include <vector>

namespace {

// A marker's record for one search.
struct SGridNode {
  CVQ1NavigationMarkerEntity *gn_pen = nullptr;
  Vector3f gn_vPos = Vector3f(0, 0, 0);
  INDEX gn_iParent = -1;
  FLOAT gn_fG = 0.0f;
  FLOAT gn_fH = 0.0f;
  FLOAT gn_fF = 0.0f;
  INDEX gn_iOpenOrder = -1;  // when it was first opened; -1 while never opened
  BOOL gn_bOpen = FALSE;
  BOOL gn_bClosed = FALSE;
};

// An open marker with the total it had when it was queued. The open list is
// taken by the lowest total and, of equals, the marker opened first; an
// entry whose total has since dropped is stale and skipped.
struct SOpenEntry {
  FLOAT oe_fF;
  INDEX oe_iOpenOrder;
  INDEX oe_iNode;
  bool operator>(const SOpenEntry &oe) const {
    if (oe_fF != oe.oe_fF) return oe_fF > oe.oe_fF;
    return oe_iOpenOrder > oe.oe_iOpenOrder;
  }
};

}  // namespace

CVQ1NavigationMarkerEntity *navFindNextGridMarker(CVQ1NavigationMarkerEntity *penStart, const Vector3f &vTarget) {
  if (penStart == nullptr) return nullptr;

  // The reachable markers, breadth first, each once.
  std::vector<SGridNode> aNodes;
  std::unordered_map<const CVQ1NavigationMarkerEntity *, INDEX> mapIndex;
  auto Reach = [&](CVQ1NavigationMarkerEntity *pen) {
    if (!mapIndex.emplace(pen, (INDEX)aNodes.size()).second) return;
    SGridNode gn;
    gn.gn_pen = pen;
    gn.gn_vPos = pen->GetPlacement().v;
    aNodes.push_back(gn);
  };
  Reach(penStart);
  for (size_t iNode = 0; iNode < aNodes.size(); iNode++) {
    for (const Handle<CVQ1NavigationMarkerEntity> &hen : aNodes[iNode].gn_pen->en_ahenTargets) {
      if (CVQ1NavigationMarkerEntity *pen = hen.Get()) Reach(pen);
    }
  }

  // The goal: the nearest to the target, the first of equals.
  INDEX iGoal = 0;
  FLOAT fBest = 3e38f;
  for (INDEX i = 0; i < (INDEX)aNodes.size(); i++) {
    const Vector3f vDelta = aNodes[i].gn_vPos - vTarget;
    const FLOAT fDistance2 = Dot(vDelta, vDelta);
    if (fDistance2 < fBest) {
      fBest = fDistance2;
      iGoal = i;
    }
  }
  if (iGoal == 0) return nullptr;

  const Vector3f vGoal = aNodes[iGoal].gn_vPos;
  std::priority_queue<SOpenEntry, std::vector<SOpenEntry>, std::greater<SOpenEntry>> pqOpen;
  INDEX ctOpened = 0;
  auto Open = [&](INDEX iNode) {
    SGridNode &gn = aNodes[iNode];
    if (gn.gn_iOpenOrder < 0) gn.gn_iOpenOrder = ctOpened++;
    gn.gn_bOpen = TRUE;
    pqOpen.push(SOpenEntry{gn.gn_fF, gn.gn_iOpenOrder, iNode});
  };
  Open(0);
  BOOL bFound = FALSE;
  while (!pqOpen.empty()) {
    const SOpenEntry oe = pqOpen.top();
    pqOpen.pop();
    SGridNode &gnCurrent = aNodes[oe.oe_iNode];
    if (!gnCurrent.gn_bOpen || oe.oe_fF != gnCurrent.gn_fF) continue;
    if (oe.oe_iNode == iGoal) {
      bFound = TRUE;
      break;
    }
    gnCurrent.gn_bOpen = FALSE;
    gnCurrent.gn_bClosed = TRUE;
    for (const Handle<CVQ1NavigationMarkerEntity> &hen : gnCurrent.gn_pen->en_ahenTargets) {
      CVQ1NavigationMarkerEntity *pen = hen.Get();
      if (pen == nullptr) continue;
      const INDEX iNext = mapIndex[pen];
      SGridNode &gnNext = aNodes[iNext];
      if (gnNext.gn_bClosed) continue;
      const FLOAT fG = gnCurrent.gn_fG + Length(gnNext.gn_vPos - gnCurrent.gn_vPos);
      if (gnNext.gn_bOpen) {
        if (fG < gnNext.gn_fG) {
          gnNext.gn_iParent = oe.oe_iNode;
          gnNext.gn_fG = fG;
          gnNext.gn_fF = fG + gnNext.gn_fH;
          Open(iNext);
        }
      } else {
        gnNext.gn_fH = Length(vGoal - gnNext.gn_vPos);
        gnNext.gn_iParent = oe.oe_iNode;
        gnNext.gn_fG = fG;
        gnNext.gn_fF = fG + gnNext.gn_fH;
        Open(iNext);
      }
    }
  }
  if (!bFound) return nullptr;

  // Back from the goal to the marker whose parent is the start.
  INDEX iStep = iGoal;
  while (aNodes[iStep].gn_iParent != 0) iStep = aNodes[iStep].gn_iParent;
  return aNodes[iStep].gn_pen;
}
