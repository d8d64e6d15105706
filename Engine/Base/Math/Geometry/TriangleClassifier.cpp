/*
 * Gathers the triangle indices of the octree nodes a box reaches into one flat list. QueryBox
 * empties the output and starts Visit at node 0, whose own cube is not tested; Visit tests each
 * child's cube and hands a wholly contained one to AddSubtree, which descends without box tests.
 * The helpers share one SOctreeQuery, so the visit budget covers the whole walk and not one
 * branch.
 */
#include "Engine/Base/Math/Geometry/TriangleClassifier.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cstring>

namespace {

// One query: the output, the box and the visits left. A tree visits each
// node once, so more visits than nodes mean links that share or loop.
struct SOctreeQuery {
  const CTriangleClassifier *oq_ptc;
  CGlobalStackArray<UWORD> *oq_pauwOut;
  Box3f oq_box;
  INDEX oq_ctVisitsLeft;
};

BOOL CountVisit(SOctreeQuery &oq) {
  // With 9 nodes the budget starts at 9, and a tenth visit finds 0 and is refused.
  if (CODEGUARD_CHECK(oq.oq_ctVisitsLeft <= 0)) return FALSE;
  oq.oq_ctVisitsLeft--;
  return TRUE;
}

// The child's node, or null for none and for a link that does not lead
// forward inside the node array.
const CTCNode *Child(const SOctreeQuery &oq, INDEX iNode, INDEX iChild) {
  const CStaticStackArray<CTCNode> &atcn = oq.oq_ptc->tc_atcnNodes;
  if (iChild < 0) return nullptr;
  // Requiring iChild > iNode makes indices grow along every path, so the recursion cannot come
  // back to an ancestor. A child shared by two parents still passes here and is left to the visit
  // count.
  if (CODEGUARD_CHECK(iChild <= iNode || iChild >= atcn.Count())) return nullptr;
  return &atcn[iChild];
}

void AppendOwnIndices(SOctreeQuery &oq, const CTCNode &tcn) {
  const CStaticStackArray<UWORD> &auw = oq.oq_ptc->tc_auwClassifiedPolygons;
  if (tcn.tcn_iSize <= 0) return;
  // Summed in SQUAD, since a large offset plus size could overflow INDEX and pass the test.
  if (CODEGUARD_CHECK(tcn.tcn_iOffset < 0 || (SQUAD)tcn.tcn_iOffset + tcn.tcn_iSize > auw.Count())) return;
  if (oq.oq_pauwOut->IsBuried()) {
    static SContainerGuard cgBuried = {"octree output not on top"};
    ctrReportGuard(cgBuried);
    return;
  }
  UWORD *puw = oq.oq_pauwOut->Push(tcn.tcn_iSize);
  if (puw != nullptr) memcpy(puw, &auw[tcn.tcn_iOffset], (size_t)tcn.tcn_iSize * sizeof(UWORD));
}

void AddSubtree(SOctreeQuery &oq, INDEX iNode) {
  if (!CountVisit(oq)) return;
  const CTCNode &tcn = oq.oq_ptc->tc_atcnNodes[iNode];
  for (INDEX i = 0; i < 8; i++) {
    if (Child(oq, iNode, tcn.tcn_aiChild[i]) != nullptr) AddSubtree(oq, tcn.tcn_aiChild[i]);
  }
  AppendOwnIndices(oq, tcn);
}

void Visit(SOctreeQuery &oq, INDEX iNode) {
  if (!CountVisit(oq)) return;
  const CTCNode &tcn = oq.oq_ptc->tc_atcnNodes[iNode];
  const Box3f &box = oq.oq_box;
  for (INDEX i = 0; i < 8; i++) {
    const INDEX iChild = tcn.tcn_aiChild[i];
    const CTCNode *ptcnChild = Child(oq, iNode, iChild);
    if (ptcnChild == nullptr) continue;
    const Vector3f &c = ptcnChild->tcn_vCenter;
    // tcn_fSize acts as half the cube's edge: centre 10 and size 4 span 6 to 14.
    const FLOAT h = ptcnChild->tcn_fSize;
    const Vector3f vMin(c.x - h, c.y - h, c.z - h), vMax(c.x + h, c.y + h, c.z + h);
    if (vMin.x >= box.x0 && vMin.y >= box.y0 && vMin.z >= box.z0 && vMax.x <= box.x1 && vMax.y <= box.y1 &&
        vMax.z <= box.z1) {
      AddSubtree(oq, iChild);
    } else if (vMax.x >= box.x0 && vMax.y >= box.y0 && vMax.z >= box.z0 && vMin.x <= box.x1 && vMin.y <= box.y1 &&
               vMin.z <= box.z1) {
      Visit(oq, iChild);
    }
  }
  AppendOwnIndices(oq, tcn);
}

}  // namespace

void CTriangleClassifier::QueryBox(CGlobalStackArray<UWORD> &auwOut, const Box3f &box) const {
  if (auwOut.IsBuried()) {
    static SContainerGuard cgBuried = {"octree output not on top"};
    ctrReportGuard(cgBuried);
  }
  auwOut.SetCount(0);
  if (IsEmpty()) return;
  SOctreeQuery oq = {this, &auwOut, box, tc_atcnNodes.Count()};
  Visit(oq, 0);
}

BOOL CTriangleClassifier::FindTriangles(CGlobalStackArray<UWORD> &auwOut, const Box3f &box) const {
  // Tested before QueryBox, which would clear the output. TRUE says only that a query ran; the
  // list may still be empty.
  if (IsEmpty()) return FALSE;
  QueryBox(auwOut, box);
  return TRUE;
}
