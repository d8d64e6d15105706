// The search for the next marker of the navigation grid: the markers the
// start reaches, the goal among them, then A* from the start to the goal.
//
// The larva searches the same grid ten times a second, so the grid is kept
// between searches in arrays of its own: each marker met gets a node with
// its position and its links as node indices. A search checks the links of
// every marker it reaches against the marker's handles and takes new ones
// in; anything else that changes what the nodes hold (a marker or its box
// made, moved or deleted) goes through navGridChanged, which drops the
// kept grid. The answers are those of a search over the markers themselves.
#include "Game/AI/Navigation/Markers/NavigationMarkerEntity.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

typedef std::array<ULONG, NAVIGATION_MARKER_TARGETS> CGridHandleValues;
typedef std::array<INDEX, NAVIGATION_MARKER_TARGETS> CGridLinks;
typedef std::array<FLOAT, NAVIGATION_MARKER_TARGETS> CGridWeights;

enum GridNodeState : UBYTE {
  GNS_OPEN = 1,
  GNS_CLOSED = 2,
};

// A node's record for one A*: valid while gv_ulOpened is the search's
// stamp; a reached node with an older one was never opened.
struct SGridVisit {
  ULONG gv_ulOpened;
  GridNodeState gv_gns;
  INDEX gv_iParent;
  INDEX gv_iOpenOrder;  // when it was first opened
  FLOAT gv_fG;
  FLOAT gv_fH;
  FLOAT gv_fF;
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
struct SOpenAfter {
  bool operator()(const SOpenEntry &oeA, const SOpenEntry &oeB) const {
    if (oeA.oe_fF != oeB.oe_fF) return oeA.oe_fF > oeB.oe_fF;
    return oeA.oe_iOpenOrder > oeB.oe_iOpenOrder;
  }
};
// The open list: a four-way heap of the entries with the least on top.
// Keys are unique but for repeated entries of one marker, so its order is
// that of the keys alone.
class COpenHeap {
public:
  std::vector<SOpenEntry> oh_aoe;

  BOOL IsEmpty(void) const { return oh_aoe.empty(); }
  void Clear(void) { oh_aoe.clear(); }
  void Push(const SOpenEntry &oe) {
    size_t i = oh_aoe.size();
    oh_aoe.push_back(oe);
    while (i > 0) {
      const size_t iParent = (i - 1) / 4;
      if (!SOpenAfter()(oh_aoe[iParent], oe)) break;
      oh_aoe[i] = oh_aoe[iParent];
      i = iParent;
    }
    oh_aoe[i] = oe;
  }
  SOpenEntry Pop(void) {
    const SOpenEntry oeTop = oh_aoe[0];
    const SOpenEntry oeLast = oh_aoe.back();
    oh_aoe.pop_back();
    const size_t ct = oh_aoe.size();
    if (ct == 0) return oeTop;
    size_t i = 0;
    for (;;) {
      const size_t iFirst = 4 * i + 1;
      if (iFirst >= ct) break;
      size_t iLeast = iFirst;
      const size_t iEnd = std::min(iFirst + 4, ct);
      for (size_t iChild = iFirst + 1; iChild < iEnd; iChild++) {
        if (SOpenAfter()(oh_aoe[iLeast], oh_aoe[iChild])) iLeast = iChild;
      }
      if (!SOpenAfter()(oeLast, oh_aoe[iLeast])) break;
      oh_aoe[i] = oh_aoe[iLeast];
      i = iLeast;
    }
    oh_aoe[i] = oeLast;
    return oeTop;
  }
};

// Totals of markers at positions that are not numbers go last, so the
// heap's order stays whole.
inline FLOAT OpenKey(FLOAT fF) { return std::isnan(fF) ? std::numeric_limits<FLOAT>::infinity() : fF; }

// The kept grid, a node per marker met, each array indexed by node (kept
// apart, as the gathering of the reachable markers reads only some), and
// the search's working storage. The search runs on the main thread only
// and calls nothing that searches.
struct SGridSearchStorage {
  std::vector<CVQ1NavigationMarkerEntity *> gss_apen;
  std::vector<Vector3f> gss_avPos;
  std::vector<CGridHandleValues> gss_aulTargets;  // the handles the links were taken from
  std::vector<CGridLinks> gss_aiLinks;            // the linked markers' nodes; -1 for an empty link
  std::vector<CGridWeights> gss_afWeights;        // the distance to each linked marker
  std::vector<UBYTE> gss_abLinked;                // the links were taken and hold
  // The stamp of the search that last reached each node, one place on: the
  // first place stands for the empty link, always reached.
  std::vector<ULONG> gss_aulReached = {0};
  std::vector<SGridVisit> gss_aVisits;
  std::vector<INDEX> gss_aiReached;
  COpenHeap gss_ohOpen;
  ULONG gss_ulGridID = 1;    // the markers' en_ulSearchStamp for this grid
  BOOL gss_bChanged = TRUE;  // the grid is to be dropped before the next search
  ULONG gss_ulStamp = 0;

  INDEX Count(void) const { return (INDEX)gss_apen.size(); }
  void Clear(void) {
    gss_apen.clear();
    gss_avPos.clear();
    gss_aulTargets.clear();
    gss_aiLinks.clear();
    gss_afWeights.clear();
    gss_abLinked.clear();
    gss_aulReached.assign(1, 0);
    gss_aVisits.clear();
  }
};
// Never destroyed: markers deleted at exit still call navGridChanged.
SGridSearchStorage &Storage(void) {
  static SGridSearchStorage *pgss = new SGridSearchStorage;
  return *pgss;
}

// Whether the marker's handles are still those its links were taken from.
inline BOOL LinksHold(const SGridSearchStorage &gss, INDEX iNode) {
  if (!gss.gss_abLinked[iNode]) return FALSE;
  const Handle<CVQ1NavigationMarkerEntity> *ahen = gss.gss_apen[iNode]->en_ahenTargets;
  const CGridHandleValues &aul = gss.gss_aulTargets[iNode];
  ULONG ulDiffer = 0;
  for (INDEX i = 0; i < NAVIGATION_MARKER_TARGETS; i++) ulDiffer |= ahen[i].GetValue() ^ aul[i];
  return ulDiffer == 0;
}

// The marker's node, made when the grid has none.
INDEX NodeOf(SGridSearchStorage &gss, CVQ1NavigationMarkerEntity *pen) {
  const INDEX iKnown = pen->en_iSearchNode;
  if (pen->en_ulSearchStamp == gss.gss_ulGridID && iKnown >= 0 && iKnown < gss.Count() &&
      gss.gss_apen[iKnown] == pen) {
    return iKnown;
  }
  const INDEX iNode = gss.Count();
  pen->en_ulSearchStamp = gss.gss_ulGridID;
  pen->en_iSearchNode = iNode;
  gss.gss_apen.push_back(pen);
  gss.gss_avPos.push_back(pen->GetPlacement().v);
  gss.gss_aulTargets.emplace_back();
  gss.gss_aiLinks.emplace_back();
  gss.gss_afWeights.emplace_back();
  gss.gss_abLinked.push_back(FALSE);
  gss.gss_aulReached.push_back(0);
  gss.gss_aVisits.push_back(SGridVisit{0, GNS_OPEN, -1, -1, 0.0f, 0.0f, 0.0f});
  return iNode;
}

// The node's links as the marker's handles are now.
void TakeLinks(SGridSearchStorage &gss, INDEX iNode) {
  CVQ1NavigationMarkerEntity *pen = gss.gss_apen[iNode];
  CGridLinks ai;
  CGridHandleValues aul;
  // A handle that names nothing yet may be bound later: such links are
  // taken again at every search.
  BOOL bSettled = TRUE;
  for (INDEX i = 0; i < NAVIGATION_MARKER_TARGETS; i++) {
    aul[i] = pen->en_ahenTargets[i].GetValue();
    CVQ1NavigationMarkerEntity *penTarget = pen->en_ahenTargets[i].Get();
    ai[i] = penTarget != nullptr ? NodeOf(gss, penTarget) : -1;
    if (penTarget == nullptr && aul[i] != 0) bSettled = FALSE;
  }
  CGridWeights af;
  for (INDEX i = 0; i < NAVIGATION_MARKER_TARGETS; i++) {
    af[i] = ai[i] >= 0 ? Length(gss.gss_avPos[ai[i]] - gss.gss_avPos[iNode]) : 0.0f;
  }
  gss.gss_aiLinks[iNode] = ai;
  gss.gss_afWeights[iNode] = af;
  gss.gss_aulTargets[iNode] = aul;
  gss.gss_abLinked[iNode] = bSettled ? 1 : 0;
}

}  // namespace

void navGridChanged(void) { Storage().gss_bChanged = TRUE; }

CVQ1NavigationMarkerEntity *navFindNextGridMarker(CVQ1NavigationMarkerEntity *penStart, const Vector3f &vTarget) {
  if (penStart == nullptr) return nullptr;
  SGridSearchStorage &gss = Storage();
  if (gss.gss_bChanged) {
    gss.gss_bChanged = FALSE;
    gss.Clear();
    // A marker's record of the dropped grid names it no more; an old number
    // that came round again is caught by the node naming another marker.
    if (++gss.gss_ulGridID == 0) gss.gss_ulGridID = 1;
  }
  if (++gss.gss_ulStamp == 0) {
    std::fill(gss.gss_aulReached.begin(), gss.gss_aulReached.end(), 0);
    for (SGridVisit &gv : gss.gss_aVisits) gv.gv_ulOpened = 0;
    gss.gss_ulStamp = 1;
  }
  const ULONG ulStamp = gss.gss_ulStamp;
  std::vector<INDEX> &aiReached = gss.gss_aiReached;
  COpenHeap &ohOpen = gss.gss_ohOpen;
  aiReached.clear();
  ohOpen.Clear();

  // The reachable markers, breadth first, each once; the goal is the
  // nearest to the target, the first of equals.
  INDEX iGoal = -1;
  FLOAT fBest = 3e38f;
  const INDEX iStart = NodeOf(gss, penStart);
  ULONG *pulReached = gss.gss_aulReached.data();
  pulReached[0] = ulStamp;
  pulReached[iStart + 1] = ulStamp;
  aiReached.resize(gss.Count() + NAVIGATION_MARKER_TARGETS);
  aiReached[0] = iStart;
  INDEX ctReached = 1;
  for (INDEX iReached = 0; iReached < ctReached; iReached++) {
    const INDEX iNode = aiReached[iReached];
    const Vector3f vDelta = gss.gss_avPos[iNode] - vTarget;
    const FLOAT fDistance2 = Dot(vDelta, vDelta);
    if (fDistance2 < fBest) {
      fBest = fDistance2;
      iGoal = iNode;
    }
    // Links the marker changed since (or never taken) are taken anew; the
    // grid may grow by them.
    if (!LinksHold(gss, iNode)) {
      TakeLinks(gss, iNode);
      pulReached = gss.gss_aulReached.data();
      aiReached.resize(gss.Count() + NAVIGATION_MARKER_TARGETS);
    }
    // Written without branches: whether a link leads to a new marker is
    // as good as random.
    INDEX *piReached = aiReached.data();
    for (const INDEX iNext : gss.gss_aiLinks[iNode]) {
      ULONG &ulReached = pulReached[iNext + 1];
      const INDEX bNew = ulReached != ulStamp ? 1 : 0;
      ulReached = ulStamp;
      piReached[ctReached] = iNext;
      ctReached += bNew;
    }
  }
  // No goal (nothing nearer than the start value) or the start itself.
  if (iGoal < 0 || iGoal == iStart) return nullptr;

  const std::vector<Vector3f> &avPos = gss.gss_avPos;
  const std::vector<CGridLinks> &aiLinks = gss.gss_aiLinks;
  std::vector<SGridVisit> &aVisits = gss.gss_aVisits;
  const Vector3f vGoal = avPos[iGoal];
  INDEX ctOpened = 0;
  auto Open = [&](INDEX iNode) {
    SGridVisit &gv = aVisits[iNode];
    if (gv.gv_ulOpened != ulStamp) {
      gv.gv_ulOpened = ulStamp;
      gv.gv_iOpenOrder = ctOpened++;
    }
    gv.gv_gns = GNS_OPEN;
    ohOpen.Push(SOpenEntry{OpenKey(gv.gv_fF), gv.gv_iOpenOrder, iNode});
  };
  aVisits[iStart].gv_iParent = -1;
  aVisits[iStart].gv_fG = 0.0f;
  aVisits[iStart].gv_fH = 0.0f;
  aVisits[iStart].gv_fF = 0.0f;
  Open(iStart);
  BOOL bFound = FALSE;
  while (!ohOpen.IsEmpty()) {
    const SOpenEntry oe = ohOpen.Pop();
    SGridVisit &gvCurrent = aVisits[oe.oe_iNode];
    if (gvCurrent.gv_gns != GNS_OPEN || oe.oe_fF != OpenKey(gvCurrent.gv_fF)) continue;
    if (oe.oe_iNode == iGoal) {
      bFound = TRUE;
      break;
    }
    gvCurrent.gv_gns = GNS_CLOSED;
    const FLOAT fGCurrent = gvCurrent.gv_fG;
    const CGridLinks &ai = aiLinks[oe.oe_iNode];
    const CGridWeights &af = gss.gss_afWeights[oe.oe_iNode];
    for (INDEX iLink = 0; iLink < NAVIGATION_MARKER_TARGETS; iLink++) {
      const INDEX iNext = ai[iLink];
      if (iNext < 0) continue;
      SGridVisit &gvNext = aVisits[iNext];
      const BOOL bOpened = gvNext.gv_ulOpened == ulStamp;
      if (bOpened && gvNext.gv_gns == GNS_CLOSED) continue;
      const FLOAT fG = fGCurrent + af[iLink];
      if (bOpened) {
        if (!(fG < gvNext.gv_fG)) continue;
      } else {
        gvNext.gv_fH = Length(vGoal - avPos[iNext]);
      }
      gvNext.gv_iParent = oe.oe_iNode;
      gvNext.gv_fG = fG;
      gvNext.gv_fF = fG + gvNext.gv_fH;
      Open(iNext);
    }
  }
  if (!bFound) return nullptr;

  // Back from the goal to the marker whose parent is the start.
  INDEX iStep = iGoal;
  while (aVisits[iStep].gv_iParent != iStart) iStep = aVisits[iStep].gv_iParent;
  return gss.gss_apen[iStep];
}
