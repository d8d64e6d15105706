// The check of a grid read from a world or a saved game: its indices, its
// tree and its link chains, and that the links agree with the cells their
// hulls record.

#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Hulls/Hull.h"
#include <cmath>

// Works in two stages. Every stored index is first checked against its array, so that the second
// stage can follow children and links without testing them again. That stage then walks the tree
// from the root and marks what it meets. The first failed test ends the check with its text in
// strReason; on success strReason is left as it was.
BOOL CCollisionGrid::IsConsistent(CString &strReason) const {
  auto Fail = [&](const char *str) {
    strReason = str;
    return FALSE;
  };
  if (cgd_iGridLevels < 0 || cgd_iGridLevels > CGD_MAXLEVELS) return Fail("level count out of range");
  if (!std::isfinite(cgd_fGridWorldSize) || !(cgd_fGridWorldSize >= CGD_MIN_WORLD_SIZE)) {
    return Fail("invalid world size");
  }
  const INDEX ctNodes = cgd_agndNodes.Count();
  const INDEX ctLinks = cgd_aglnkLinks.Count();
  auto InRange = [](INDEX i, INDEX ct) { return i >= 0 && i < ct; };
  auto Optional = [](INDEX i, INDEX ct) { return i == -1 || (i >= 0 && i < ct); };
  if (cgd_aNodesFreeIndices.Count() > ctNodes || cgd_aLinksFreeIndices.Count() > ctLinks) {
    return Fail("more free indices than elements");
  }
  for (INDEX i = 0; i < cgd_aNodesFreeIndices.Count(); i++) {
    // The root is never free.
    const INDEX iNode = cgd_aNodesFreeIndices[i];
    if (!InRange(iNode, ctNodes) || iNode == 0) return Fail("free node index out of range");
  }
  for (INDEX i = 0; i < cgd_aLinksFreeIndices.Count(); i++) {
    if (!InRange(cgd_aLinksFreeIndices[i], ctLinks)) return Fail("free link index out of range");
  }
  for (INDEX i = 0; i < ctNodes; i++) {
    const CGridNode &gnd = cgd_agndNodes[i];
    for (INDEX iq = 0; iq < 4; iq++) {
      // Child 0 is refused because the root is nobody's child; such an entry would lead the walk
      // back to its start.
      if (!Optional(gnd.gnd_aiChild[iq], ctNodes) || gnd.gnd_aiChild[iq] == 0) return Fail("child index out of range");
    }
    if (!Optional(gnd.gnd_iFirstLink, ctLinks)) return Fail("first link out of range");
  }
  for (INDEX i = 0; i < ctLinks; i++) {
    if (!Optional(cgd_aglnkLinks[i].glnk_iNextLink, ctLinks)) return Fail("next link out of range");
  }
  // The walk below starts at node 0, so a grid without nodes has to be settled here.
  if (ctNodes == 0) return ctLinks == 0 ? TRUE : Fail("links without a root");

  // Free elements are free once; the walk from the root reaches every other
  // node once within the levels, and every other link once (so each chain
  // ends within the link count).
  CStaticArray<UBYTE> aubNodeSeen, aubLinkSeen;
  // One mark per element: 0 not met yet, 1 reached from the root, 2 on a free stack. Any second
  // meeting finds a mark other than 0.
  aubNodeSeen.New(ctNodes);
  aubLinkSeen.New(ctLinks);
  for (INDEX i = 0; i < ctNodes; i++) aubNodeSeen[i] = 0;
  for (INDEX i = 0; i < ctLinks; i++) aubLinkSeen[i] = 0;
  for (INDEX i = 0; i < cgd_aNodesFreeIndices.Count(); i++) {
    if (aubNodeSeen[cgd_aNodesFreeIndices[i]]) return Fail("node freed twice");
    aubNodeSeen[cgd_aNodesFreeIndices[i]] = 2;
  }
  for (INDEX i = 0; i < cgd_aLinksFreeIndices.Count(); i++) {
    if (aubLinkSeen[cgd_aLinksFreeIndices[i]]) return Fail("link freed twice");
    aubLinkSeen[cgd_aLinksFreeIndices[i]] = 2;
  }
  struct SWalk {
    INDEX iNode, iLevel, ix, iz;
  };
  CStaticStackArray<SWalk> awStack;
  awStack.SetAllocationStep(64);
  awStack.Push(SWalk{0, 0, 0, 0});
  aubNodeSeen[0] = 1;
  while (awStack.Count() > 0) {
    const SWalk w = awStack.Pop();
    const CGridNode &gnd = cgd_agndNodes[w.iNode];
    // This ends even for a circular chain: each step marks a new link, so there are at most
    // ctLinks of them.
    for (INDEX iLink = gnd.gnd_iFirstLink; iLink != -1; iLink = cgd_aglnkLinks[iLink].glnk_iNextLink) {
      if (aubLinkSeen[iLink]) return Fail("link chain loops, shares links or holds a free link");
      aubLinkSeen[iLink] = 1;
      const CHull *phu = cgd_aglnkLinks[iLink].glnk_pHull;
      if (phu == nullptr) return Fail("link without hull");
      if (phu->hu_iSubLevel != w.iLevel || w.ix < phu->hu_ix0 || w.ix > phu->hu_ix1 || w.iz < phu->hu_iy0 ||
          w.iz > phu->hu_iy1) {
        return Fail("hull linked outside its cells");
      }
    }
    for (INDEX iq = 0; iq < 4; iq++) {
      const INDEX iChild = gnd.gnd_aiChild[iq];
      if (iChild == -1) continue;
      if (aubNodeSeen[iChild]) return Fail("node reached twice");
      // Nodes may lie on levels 0 to cgd_iGridLevels, so a node on the last one has no children.
      // This also keeps the shifts below within an INDEX.
      if (w.iLevel >= cgd_iGridLevels) return Fail("node below the deepest level");
      aubNodeSeen[iChild] = 1;
      // Each level doubles the cell coordinates and adds the quadrant's bit. From cell (2, 1),
      // quadrant 1 gives (5, 2) and quadrant 2 gives (4, 3).
      awStack.Push(SWalk{iChild, w.iLevel + 1, (w.ix << 1) | (iq & 1), (w.iz << 1) | (iq >> 1)});
    }
  }
  // What is still 0 is lost: neither the tree nor a free stack leads to it.
  for (INDEX i = 0; i < ctLinks; i++) {
    if (aubLinkSeen[i] == 0) return Fail("link neither used nor free");
  }
  for (INDEX i = 0; i < ctNodes; i++) {
    if (aubNodeSeen[i] == 0) return Fail("node neither used nor free");
  }
  return TRUE;
}
