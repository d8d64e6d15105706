/*
 * Keeps items, given as boxes, in a quadtree over a square centred on the origin. The larger side
 * of a box picks one level, and the item is linked into each cell of that level that its rectangle
 * covers. Nodes, links and entries sit in arrays and name each other by index, with -1 for none; a
 * stack of free indices beside each array recycles them. Queries walk down from node 0 and report
 * an item once however many cells hold it. Data that was just read is only marked as pending, so
 * the operations on items call CheckIfPending before they follow an index.
 */
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include <algorithm>
#include <cmath>

#define GG_BLOCK 16

CGenericGrid2D::CGenericGrid2D() {
  gg_aiFreeNodes.SetAllocationStep(GG_BLOCK);
  gg_aiFreeLinks.SetAllocationStep(GG_BLOCK);
  gg_aiFreeEntries.SetAllocationStep(GG_BLOCK);
}

CDataType *CGenericGrid2D::mdGetDataType(void) const { return mdTypeOf<CGenericGrid2D>(); }

// ---- free-index stacks

// Grows the array by at least the free stack's allocation step and at least
// its count, the new elements in their empty state, and pushes the new
// indices highest first, so that the lowest comes out first.
template<class T> static void RefillFreeStack(CStaticArray<T> &a, CStaticStackArray<INDEX> &aiFree) {
  // Highest-first pushing matters most for nodes: after Reset has emptied both array and stack,
  // the first index popped is 0, and the tree's root has to be node 0.
  const INDEX ctStep = aiFree.sa_ctAllocationStep > 0 ? aiFree.sa_ctAllocationStep : GG_BLOCK;
  // The new elements come value-initialised, in their empty state.
  const INDEX ctOld = a.GrowPool(ctStep);
  const INDEX ctNew = a.Count();
  aiFree.Reserve(ctNew - ctOld);
  for (INDEX i = ctNew - 1; i >= ctOld; i--) aiFree.Push(i);
}

// May grow gg_agnNodes, so a reference into that array must not be kept across this call. The node
// is overwritten because a free node from read data may still hold child or link indices;
// IsConsistent checks only their range.
INDEX CGenericGrid2D::AllocateNode(void) {
  if (gg_aiFreeNodes.Count() == 0) RefillFreeStack(gg_agnNodes, gg_aiFreeNodes);
  const INDEX iNode = gg_aiFreeNodes.Pop();
  gg_agnNodes[iNode] = CGridNode2D();
  return iNode;
}

// Puts the new link at the head of the node's list: with a list 5, 2 and a new link 7 the list
// becomes 7, 5, 2. Both fields are written, so what a recycled link held before does not matter.
// It does not look for an existing link of the same entry; callers link an entry into a cell once.
INDEX CGenericGrid2D::AddLinkToNode(INDEX iEntry, INDEX iNode) {
  if (gg_aiFreeLinks.Count() == 0) RefillFreeStack(gg_aglLinks, gg_aiFreeLinks);
  const INDEX iLink = gg_aiFreeLinks.Pop();
  CGridLink2D &gl = gg_aglLinks[iLink];
  gl.gl_iEntry = iEntry;
  gl.gl_iNextLink = gg_agnNodes[iNode].gn_iFirstLink;
  gg_agnNodes[iNode].gn_iFirstLink = iLink;
  return iLink;
}

// Returns the entry as it lies in the pool, without clearing it. May grow gg_aglEntries, so
// references to entries have to be taken afterwards.
INDEX CGenericGrid2D::NewEntry(void) {
  if (gg_aiFreeEntries.Count() == 0) RefillFreeStack(gg_aglEntries, gg_aiFreeEntries);
  return gg_aiFreeEntries.Pop();
}

// ---- reset

void CGenericGrid2D::Reset(INDEX ctLevels, FLOAT fExtent, INDEX ctExpected) {
  gg_iGridLevels = std::clamp(ctLevels, (INDEX)0, (INDEX)GG_MAXLEVELS);
  // GetItemCells divides by this size, so zero, negative, infinite and NaN extents are replaced.
  gg_fGridWorldSize = (std::isfinite(fExtent) && fExtent > 0.0f) ? fExtent : 4096.0f;
  gg_agnNodes.Clear();
  gg_aglLinks.Clear();
  gg_aglEntries.Clear();
  gg_aubVisited.Clear();
  gg_aOLD.Clear();
  gg_bCheckPending = FALSE;
  // The stacks hold indices into the arrays just cleared, so they must be emptied with them.
  gg_aiFreeNodes.PopAll();
  gg_aiFreeLinks.PopAll();
  gg_aiFreeEntries.PopAll();
  // A count of zero or less reserves no entries; the first NewEntry then grows the pool. With a
  // count of 3 the ids are handed out as 0, 1, 2.
  if (ctExpected > 0) {
    gg_aglEntries.New(ctExpected);
    for (INDEX i = ctExpected - 1; i >= 0; i--) gg_aiFreeEntries.Push(i);
  }
  // Creates the root. It has to be the first allocation after the clearing, so that it gets index
  // 0.
  AllocateNode();
}

// ---- cells

void CGenericGrid2D::GetItemCells(const Box2f &box, INDEX &ix0, INDEX &ix1, INDEX &iy0, INDEX &iy1,
                                  INDEX &iLevel) const {
  const FLOAT fSize = gg_fGridWorldSize;
  const FLOAT fHalf = fSize / 2.0f;
  auto Normal = [&](FLOAT f) -> FLOAT {
    // NaN lands on the low border like any coordinate below the grid.
    const FLOAT fClamped = (f >= -fHalf) ? std::min(f, fHalf) : -fHalf;
    // Maps the grid's width to 0..1. In a grid of size 4096, -1024 becomes 0.25 and 0 becomes 0.5;
    // anything outside lands on the nearer border.
    return (fClamped + fHalf) / fSize;
  };
  const FLOAT fx0 = Normal(box.x0), fx1 = Normal(box.x1);
  const FLOAT fy0 = Normal(box.y0), fy1 = Normal(box.y1);
  FLOAT fSpan = std::max(fx1 - fx0, fy1 - fy0);
  // A point has span zero and an inverted box can have a negative one, for which the logarithm
  // below has no usable value. The width of the finest cell is the smallest span allowed.
  fSpan = std::max(fSpan, std::ldexp(1.0f, -gg_iGridLevels));
  // Picks the deepest level whose cells are still at least as wide as the span, so a box touches
  // at most two cells along each axis, rounding aside. A span of 0.25 gives level 2, with cells
  // 0.25 wide; a span of 0.3 gives level 1, with cells 0.5 wide.
  INDEX iL = (INDEX)std::floor(-(std::log(fSpan) / std::log(2.0f)));
  iL = std::clamp(iL, (INDEX)0, gg_iGridLevels);
  const FLOAT fCells = std::ldexp(1.0f, iL);
  const INDEX iMax = (1 << iL) - 1;
  // A coordinate on the high border is 1.0 and would give the cell one past the end; the clamp
  // puts it in the last one. At level 2, 0.25 to 0.5 gives cells 1 to 2. An inverted box can give
  // a first cell above the last, which the loops over cells treat as empty.
  auto Cell = [&](FLOAT f) { return std::clamp((INDEX)std::floor(f * fCells), (INDEX)0, iMax); };
  ix0 = Cell(fx0);
  ix1 = Cell(fx1);
  iy0 = Cell(fy0);
  iy1 = Cell(fy1);
  iLevel = iL;
}

// Walks from the root to the cell, creating missing nodes. Each step takes one bit of column and
// row, highest first, with the column in bit 0 of the quadrant and the row in bit 1. Column 2, row
// 1 at level 2 goes through quadrant 1 and then quadrant 2. Level 0 takes no step and links into
// the root.
void CGenericGrid2D::LinkItem(INDEX iEntry, INDEX iColumn, INDEX iRow, INDEX iLevel) {
  CheckIfPending();
  if (gg_agnNodes.Count() == 0) AllocateNode();
  INDEX iNode = 0;
  for (INDEX iStep = iLevel - 1; iStep >= 0; iStep--) {
    const INDEX iQuadrant = (((iRow >> iStep) & 1) << 1) | ((iColumn >> iStep) & 1);
    INDEX iChild = gg_agnNodes[iNode].gn_aiChild[iQuadrant];
    if (iChild == -1) {
      iChild = AllocateNode();
      // The parent is indexed again here, after AllocateNode, since that call may have moved the
      // array.
      gg_agnNodes[iNode].gn_aiChild[iQuadrant] = iChild;
    }
    iNode = iChild;
  }
  AddLinkToNode(iEntry, iNode);
}

// Follows the same path as LinkItem but creates nothing: a missing child means that the entry is
// not linked there. The path is recorded because nodes do not know their parents, and the level
// test keeps it within the two arrays.
void CGenericGrid2D::UnlinkItem(INDEX iEntry, INDEX iColumn, INDEX iRow, INDEX iLevel) {
  CheckIfPending();
  if (gg_agnNodes.Count() == 0 || iLevel < 0 || iLevel > GG_MAXLEVELS) return;
  INDEX aiParent[GG_MAXLEVELS];
  INDEX aiQuadrant[GG_MAXLEVELS];
  INDEX ctSteps = 0;
  INDEX iNode = 0;
  for (INDEX iStep = iLevel - 1; iStep >= 0; iStep--) {
    const INDEX iQuadrant = (((iRow >> iStep) & 1) << 1) | ((iColumn >> iStep) & 1);
    const INDEX iChild = gg_agnNodes[iNode].gn_aiChild[iQuadrant];
    if (iChild == -1) return;
    aiParent[ctSteps] = iNode;
    aiQuadrant[ctSteps] = iQuadrant;
    ctSteps++;
    iNode = iChild;
  }
  // Points at the index that leads to the current link, be it in the node or in the link before,
  // so the head of the list needs no special case. Neither array grows during the loop, so the
  // pointer stays valid.
  INDEX *piPrevious = &gg_agnNodes[iNode].gn_iFirstLink;
  while (*piPrevious != -1) {
    const INDEX iLink = *piPrevious;
    CGridLink2D &gl = gg_aglLinks[iLink];
    if (gl.gl_iEntry == iEntry) {
      *piPrevious = gl.gl_iNextLink;
      // The successor has already been passed on to the previous index, so the link can be emptied
      // now.
      gl.gl_iEntry = -1;
      gl.gl_iNextLink = -1;
      gg_aiFreeLinks.Push(iLink);
      break;
    }
    piPrevious = &gl.gl_iNextLink;
  }
  // Free the nodes that became empty, up to the first that is not.
  for (INDEX iStep = ctSteps - 1; iStep >= 0; iStep--) {
    // The loop runs once for each step taken, so it ends before the root, which stays allocated
    // even when it is empty.
    const CGridNode2D &gn = gg_agnNodes[iNode];
    if (gn.gn_iFirstLink != -1 || gn.gn_aiChild[0] != -1 || gn.gn_aiChild[1] != -1 || gn.gn_aiChild[2] != -1 ||
        gn.gn_aiChild[3] != -1) {
      break;
    }
    gg_aiFreeNodes.Push(iNode);
    gg_agnNodes[aiParent[iStep]].gn_aiChild[aiQuadrant[iStep]] = -1;
    iNode = aiParent[iStep];
  }
}

// Both bounds are inclusive, and an inverted rectangle contains no cell.
static BOOL InRectangle(const CNewGridEntry2D &ge, INDEX ix, INDEX iy) {
  return ix >= ge.ge_ix0 && ix <= ge.ge_ix1 && iy >= ge.ge_iy0 && iy <= ge.ge_iy1;
}

// Cells that also lie in pgeExcept are skipped. Such an exception makes sense only for a rectangle
// of the same level, because equal cell numbers on two levels are different nodes.
void CGenericGrid2D::LinkCells(INDEX iEntry, const CNewGridEntry2D &ge, const CNewGridEntry2D *pgeExcept) {
  for (INDEX ix = ge.ge_ix0; ix <= ge.ge_ix1; ix++) {
    for (INDEX iy = ge.ge_iy0; iy <= ge.ge_iy1; iy++) {
      if (pgeExcept != nullptr && InRectangle(*pgeExcept, ix, iy)) continue;
      LinkItem(iEntry, ix, iy, ge.ge_iSubLevel);
    }
  }
}

void CGenericGrid2D::UnlinkCells(INDEX iEntry, const CNewGridEntry2D &ge, const CNewGridEntry2D *pgeExcept) {
  for (INDEX ix = ge.ge_ix0; ix <= ge.ge_ix1; ix++) {
    for (INDEX iy = ge.ge_iy0; iy <= ge.ge_iy1; iy++) {
      if (pgeExcept != nullptr && InRectangle(*pgeExcept, ix, iy)) continue;
      UnlinkItem(iEntry, ix, iy, ge.ge_iSubLevel);
    }
  }
}

// ---- items

INDEX CGenericGrid2D::AddItem(const Box2f &box) {
  // Must precede NewEntry, which would otherwise pop an index from a free stack that has not been
  // checked.
  CheckIfPending();
  const INDEX iEntry = NewEntry();
  // Only the rectangle and the level are written; ge_iValue keeps what the pool entry held.
  CNewGridEntry2D &ge = gg_aglEntries[iEntry];
  GetItemCells(box, ge.ge_ix0, ge.ge_ix1, ge.ge_iy0, ge.ge_iy1, ge.ge_iSubLevel);
  const CNewGridEntry2D geNew = ge;
  LinkCells(iEntry, geNew, nullptr);
  return iEntry;
}

void CGenericGrid2D::MoveItem(INDEX iEntry, const Box2f &box) {
  CheckIfPending();
  if (iEntry < 0 || iEntry >= gg_aglEntries.Count()) return;
  const CNewGridEntry2D geOld = gg_aglEntries[iEntry];
  // A free id has no cells to move; linking it would leave links that its
  // next owner never removes.
  if (geOld.ge_iSubLevel == -1) return;
  // Starts from the old entry so that ge_iValue survives the move.
  CNewGridEntry2D geNew = geOld;
  GetItemCells(box, geNew.ge_ix0, geNew.ge_ix1, geNew.ge_iy0, geNew.ge_iy1, geNew.ge_iSubLevel);
  gg_aglEntries[iEntry] = geNew;
  if (geNew.ge_iSubLevel == geOld.ge_iSubLevel) {
    // On the same level only the difference changes: going from columns 1..2 to 2..3 in one row
    // links column 3 and unlinks column 1. Linking comes first, so nodes shared by both paths are
    // not freed and allocated again.
    LinkCells(iEntry, geNew, &geOld);
    UnlinkCells(iEntry, geOld, &geNew);
  } else {
    // Cells of two levels are never the same node, so the whole new rectangle is linked and the
    // whole old one unlinked.
    LinkCells(iEntry, geNew, nullptr);
    UnlinkCells(iEntry, geOld, nullptr);
  }
}

void CGenericGrid2D::RemoveItem(INDEX iEntry) {
  CheckIfPending();
  if (iEntry < 0 || iEntry >= gg_aglEntries.Count()) return;
  const CNewGridEntry2D geOld = gg_aglEntries[iEntry];
  // Freeing a free id twice would hand it out to two items.
  if (geOld.ge_iSubLevel == -1) return;
  UnlinkCells(iEntry, geOld, nullptr);
  const INDEX iValue = geOld.ge_iValue;
  // The empty state has level -1, which is how MoveItem and RemoveItem recognise a free id. Only
  // ge_iValue is carried over.
  gg_aglEntries[iEntry] = CNewGridEntry2D();
  gg_aglEntries[iEntry].ge_iValue = iValue;
  gg_aiFreeEntries.Push(iEntry);
}

// ---- query

void CGenericGrid2D::FindItemsInBox(CStaticStackArray<INDEX> &aiFound, const Box2f &box) {
  // Appends to aiFound without clearing it, and does not compare with ids the caller left there.
  // The results are candidates: items linked in the cells visited, not tested against their own
  // boxes.
  CheckIfPending();
  if (gg_agnNodes.Count() == 0) return;
  const INDEX ctEntries = gg_aglEntries.Count();
  // Between queries all flags are zero. Entries added since the last query get their flags here.
  if (gg_aubVisited.Count() < ctEntries) {
    const INDEX ctOld = gg_aubVisited.Count();
    gg_aubVisited.Resize(ctEntries);
    for (INDEX i = ctOld; i < ctEntries; i++) gg_aubVisited[i] = 0;
  }
  const INDEX iFirstFound = aiFound.Count();
  // Depth-first with an explicit stack of nodes and their rectangles; a tree
  // of n nodes never holds more than 3 per level pending.
  CStaticStackArray<INDEX> &aiNodes = gg_aiPendingNodes;
  CStaticStackArray<Vector4f> &avCells = gg_avPendingCells;
  aiNodes.SetAllocationStep(64);
  avCells.SetAllocationStep(64);
  aiNodes.PopAll();
  avCells.PopAll();
  const FLOAT fHalf = gg_fGridWorldSize / 2.0f;
  INDEX iNode = 0;
  // A cell as its low corner in x, y and its high corner in z, w.
  Vector4f c(-fHalf, -fHalf, fHalf, fHalf);
  for (;;) {
    const CGridNode2D &gn = gg_agnNodes[iNode];
    // The links of the root are collected whatever the box is, so items of level 0 turn up in each
    // query.
    for (INDEX iLink = gn.gn_iFirstLink; iLink != -1; iLink = gg_aglLinks[iLink].gl_iNextLink) {
      const INDEX iEntry = gg_aglLinks[iLink].gl_iEntry;
      if (iEntry < 0 || gg_aubVisited[iEntry]) continue;
      gg_aubVisited[iEntry] = 1;
      aiFound.Push(iEntry);
    }
    const FLOAT fcx = (c.x + c.z) / 2.0f;
    const FLOAT fcy = (c.y + c.w) / 2.0f;
    // Only the centre lines are compared, not the outer borders. Items beyond the grid were
    // clamped into border cells, and a box out there still has to reach them. For a centre at 0, 0
    // and a box from 100 to 200 on both axes only quadrant 3 is entered.
    const BOOL abVisit[4] = {
      fcx >= box.x0 && fcy >= box.y0,
      fcx <= box.x1 && fcy >= box.y0,
      fcx >= box.x0 && fcy <= box.y1,
      fcx <= box.x1 && fcy <= box.y1,
    };
    INDEX aiNext[4];
    Vector4f avNext[4];
    INDEX ctNext = 0;
    for (INDEX iq = 0; iq < 4; iq++) {
      const INDEX iChild = gn.gn_aiChild[iq];
      if (iChild == -1 || !abVisit[iq]) continue;
      const BOOL bHighX = iq & 1, bHighY = (iq >> 1) & 1;
      aiNext[ctNext] = iChild;
      // Quadrant 1 of the cell -2048, -2048, 2048, 2048 is 0, -2048, 2048, 0.
      avNext[ctNext++] = Vector4f(bHighX ? fcx : c.x, bHighY ? fcy : c.y, bHighX ? c.z : fcx, bHighY ? c.w : fcy);
    }
    // The first child is visited at once, the others wait last to first, so
    // that quadrant 0 comes first; a small box mostly goes straight down.
    for (INDEX i = ctNext - 1; i >= 1; i--) {
      // Both stacks are pushed and popped together, so a node and its rectangle stay paired.
      aiNodes.Push(aiNext[i]);
      avCells.Push(avNext[i]);
    }
    if (ctNext > 0) {
      iNode = aiNext[0];
      c = avNext[0];
      continue;
    }
    if (aiNodes.Count() == 0) break;
    iNode = aiNodes.Pop();
    c = avCells.Pop();
  }
  // Restores the zero flags by way of the ids found, which costs as much as the result and not as
  // much as the grid.
  for (INDEX i = iFirstFound; i < aiFound.Count(); i++) gg_aubVisited[aiFound[i]] = 0;
}

// ---- checking read data

BOOL CGenericGrid2D::IsConsistent(CString &strReason) const {
  // The order of the tests matters: ranges come first, so that the later passes and the walk can
  // use any index without testing it again.
  auto Fail = [&](const char *str) {
    strReason = str;
    return FALSE;
  };
  if (gg_iGridLevels < 0 || gg_iGridLevels > GG_MAXLEVELS) return Fail("level count out of range");
  if (!std::isfinite(gg_fGridWorldSize) || gg_fGridWorldSize <= 0.0f) return Fail("invalid world size");
  const INDEX ctNodes = gg_agnNodes.Count();
  const INDEX ctLinks = gg_aglLinks.Count();
  const INDEX ctEntries = gg_aglEntries.Count();
  auto InRange = [](INDEX i, INDEX ct) { return i >= 0 && i < ct; };
  auto Optional = [](INDEX i, INDEX ct) { return i == -1 || (i >= 0 && i < ct); };
  if (gg_aiFreeNodes.Count() > ctNodes || gg_aiFreeLinks.Count() > ctLinks || gg_aiFreeEntries.Count() > ctEntries) {
    return Fail("more free indices than elements");
  }
  for (INDEX i = 0; i < gg_aiFreeNodes.Count(); i++) {
    // Node 0 is the root and may not be handed out. For the same reason it is refused as a child
    // below.
    if (!InRange(gg_aiFreeNodes[i], ctNodes) || gg_aiFreeNodes[i] == 0) return Fail("free node index out of range");
  }
  for (INDEX i = 0; i < gg_aiFreeLinks.Count(); i++) {
    if (!InRange(gg_aiFreeLinks[i], ctLinks)) return Fail("free link index out of range");
  }
  for (INDEX i = 0; i < gg_aiFreeEntries.Count(); i++) {
    if (!InRange(gg_aiFreeEntries[i], ctEntries)) return Fail("free entry index out of range");
  }
  for (INDEX i = 0; i < ctNodes; i++) {
    const CGridNode2D &gn = gg_agnNodes[i];
    for (INDEX iq = 0; iq < 4; iq++) {
      if (!Optional(gn.gn_aiChild[iq], ctNodes) || gn.gn_aiChild[iq] == 0) return Fail("child node index out of range");
    }
    if (!Optional(gn.gn_iFirstLink, ctLinks)) return Fail("link index out of range");
  }
  for (INDEX i = 0; i < ctLinks; i++) {
    const CGridLink2D &gl = gg_aglLinks[i];
    // An index of -1 passes here because free links hold it; the walk refuses it as the entry of a
    // link in a list.
    if (!Optional(gl.gl_iEntry, ctEntries) || !Optional(gl.gl_iNextLink, ctLinks)) return Fail("link out of range");
  }
  for (INDEX i = 0; i < ctEntries; i++) {
    const CNewGridEntry2D &ge = gg_aglEntries[i];
    if (ge.ge_iSubLevel == -1) {
      if (ge.ge_ix0 > ge.ge_ix1 || ge.ge_iy0 > ge.ge_iy1) continue;
      return Fail("entry without a level has cells");
    }
    if (ge.ge_iSubLevel < 0 || ge.ge_iSubLevel > gg_iGridLevels) return Fail("entry level out of range");
    // An inverted box gives a rectangle without cells; each bound is still a
    // cell of the level.
    const INDEX iMax = (1 << ge.ge_iSubLevel) - 1;
    if (ge.ge_ix0 < 0 || ge.ge_ix0 > iMax || ge.ge_ix1 < 0 || ge.ge_ix1 > iMax || ge.ge_iy0 < 0 || ge.ge_iy0 > iMax ||
        ge.ge_iy1 < 0 || ge.ge_iy1 > iMax) {
      return Fail("entry cells out of range");
    }
  }
  // A grid without nodes is valid when it is wholly empty; LinkItem creates the root on first use.
  if (ctNodes == 0) {
    if (ctLinks != 0 || ctEntries != 0) return Fail("elements without a root");
    return TRUE;
  }
  // Free entries are empty and free once; live entries are linked exactly
  // once into every cell of their rectangle, and nowhere else.
  CStaticArray<INDEX> aiEntryMark;
  aiEntryMark.New(ctEntries);
  // The mark is -1 for an entry not met yet, -2 for a free one, and otherwise the last node that
  // linked it.
  for (INDEX i = 0; i < ctEntries; i++) aiEntryMark[i] = -1;
  for (INDEX i = 0; i < gg_aiFreeEntries.Count(); i++) {
    const INDEX iEntry = gg_aiFreeEntries[i];
    if (aiEntryMark[iEntry] != -1) return Fail("entry freed twice");
    if (gg_aglEntries[iEntry].ge_iSubLevel != -1) return Fail("free entry in use");
    aiEntryMark[iEntry] = -2;
  }
  CStaticArray<SQUAD> asqLinksOf;
  asqLinksOf.New(ctEntries);
  for (INDEX i = 0; i < ctEntries; i++) asqLinksOf[i] = 0;
  // Walk the tree from the root: every node and link is reached at most
  // once, and free ones not at all; the depth stays within the levels.
  CStaticArray<UBYTE> aubNodeSeen, aubLinkSeen;
  aubNodeSeen.New(ctNodes);
  aubLinkSeen.New(ctLinks);
  // For nodes and links 0 means not met, 1 in use and 2 free.
  for (INDEX i = 0; i < ctNodes; i++) aubNodeSeen[i] = 0;
  for (INDEX i = 0; i < ctLinks; i++) aubLinkSeen[i] = 0;
  for (INDEX i = 0; i < gg_aiFreeNodes.Count(); i++) {
    if (aubNodeSeen[gg_aiFreeNodes[i]]) return Fail("node freed twice");
    aubNodeSeen[gg_aiFreeNodes[i]] = 2;
  }
  for (INDEX i = 0; i < gg_aiFreeLinks.Count(); i++) {
    if (aubLinkSeen[gg_aiFreeLinks[i]]) return Fail("link freed twice");
    aubLinkSeen[gg_aiFreeLinks[i]] = 2;
  }
  struct SWalk {
    INDEX iNode, iLevel, ix, iy;
  };
  CStaticStackArray<SWalk> awStack;
  awStack.SetAllocationStep(64);
  awStack.Push(SWalk{0, 0, 0, 0});
  aubNodeSeen[0] = 1;
  while (awStack.Count() > 0) {
    const SWalk w = awStack.Pop();
    const CGridNode2D &gn = gg_agnNodes[w.iNode];
    for (INDEX iLink = gn.gn_iFirstLink; iLink != -1; iLink = gg_aglLinks[iLink].gl_iNextLink) {
      // Since each link may be met once, a looping list ends here instead of running forever. A
      // link from the free stack is caught too.
      if (aubLinkSeen[iLink]) return Fail("link list loops or shares links");
      aubLinkSeen[iLink] = 1;
      const INDEX iEntry = gg_aglLinks[iLink].gl_iEntry;
      if (iEntry == -1) return Fail("free link in a list");
      const CNewGridEntry2D &ge = gg_aglEntries[iEntry];
      // This also catches a link to a free entry, whose level of -1 matches no node.
      if (ge.ge_iSubLevel != w.iLevel || w.ix < ge.ge_ix0 || w.ix > ge.ge_ix1 || w.iy < ge.ge_iy0 || w.iy > ge.ge_iy1) {
        return Fail("entry linked outside its cells");
      }
      // Comparing with the last node is enough, because a node's whole list is read in one go and
      // no node is visited twice.
      if (aiEntryMark[iEntry] == w.iNode) return Fail("entry linked twice in one cell");
      aiEntryMark[iEntry] = w.iNode;
      asqLinksOf[iEntry]++;
    }
    for (INDEX iq = 0; iq < 4; iq++) {
      const INDEX iChild = gn.gn_aiChild[iq];
      if (iChild == -1) continue;
      if (aubNodeSeen[iChild]) return Fail("node reached twice");
      if (w.iLevel >= gg_iGridLevels) return Fail("node below the deepest level");
      aubNodeSeen[iChild] = 1;
      // Rebuilds the cell from the quadrant, the reverse of the bit order in LinkItem: cell 1, 0
      // through quadrant 2 becomes cell 2, 1.
      awStack.Push(SWalk{iChild, w.iLevel + 1, (w.ix << 1) | (iq & 1), (w.iy << 1) | (iq >> 1)});
    }
  }
  for (INDEX i = 0; i < ctLinks; i++) {
    if (aubLinkSeen[i] == 0) return Fail("link neither used nor free");
  }
  for (INDEX i = 0; i < ctNodes; i++) {
    if (aubNodeSeen[i] == 0) return Fail("node neither used nor free");
  }
  for (INDEX i = 0; i < ctEntries; i++) {
    const CNewGridEntry2D &ge = gg_aglEntries[i];
    // An entry without a level passes whether or not it is on the free stack; ConvertOldEntries
    // can leave such entries.
    if (ge.ge_iSubLevel == -1) continue;
    const SQUAD sqCells = (ge.ge_ix1 < ge.ge_ix0 || ge.ge_iy1 < ge.ge_iy0)
                            ? 0
                            : (SQUAD)(ge.ge_ix1 - ge.ge_ix0 + 1) * (SQUAD)(ge.ge_iy1 - ge.ge_iy0 + 1);
    // The walk has shown that each link lies in a proper cell and that no cell has two, so equal
    // counts mean full coverage. Columns 1..2 and rows 0..1 need 4 links.
    if (asqLinksOf[i] != sqCells) return Fail("entry not linked in all its cells");
  }
  return TRUE;
}

void CGenericGrid2D::ConvertOldEntries(void) {
  // The old array is cleared at the end, so a second call does nothing, and both mdPostRead and
  // CheckAfterRead can call this.
  if (gg_aOLD.Count() == 0) return;
  // Only rectangles that fit their level survive; the others become free
  // ids, which the check then requires to be linked nowhere.
  gg_aglEntries.New(gg_aOLD.Count());
  for (INDEX i = 0; i < gg_aOLD.Count(); i++) {
    const CGridEntry2D &geOld = gg_aOLD[i];
    CNewGridEntry2D &ge = gg_aglEntries[i];
    ge = CNewGridEntry2D();
    const INDEX iLevel = geOld.ge_iSubLevel;
    // Tested before the shift below. A level deeper than this grid's own passes here and is
    // refused by IsConsistent.
    if (iLevel < 0 || iLevel > GG_MAXLEVELS) continue;
    const INDEX iMax = (1 << iLevel) - 1;
    auto InLevel = [&](INDEX i) { return i >= 0 && i <= iMax; };
    if (!InLevel(geOld.ge_ix0) || !InLevel(geOld.ge_ix1) || !InLevel(geOld.ge_iy0) || !InLevel(geOld.ge_iy1)) continue;
    ge.ge_ix0 = geOld.ge_ix0;
    ge.ge_ix1 = geOld.ge_ix1;
    ge.ge_iy0 = geOld.ge_iy0;
    ge.ge_iy1 = geOld.ge_iy1;
    ge.ge_iSubLevel = iLevel;
    ge.ge_iValue = -1;
  }
  gg_aOLD.Clear();
}

// Does not check the indices yet, only marks them as pending. The flags are dropped so that the
// next query builds them anew as zero.
void CGenericGrid2D::mdPostRead(void) {
  ConvertOldEntries();
  gg_aubVisited.Clear();
  gg_bCheckPending = TRUE;
}

// Returns TRUE when the grid was emptied; ids the owner still holds then no longer name its items.
BOOL CGenericGrid2D::CheckAfterRead(const char *strOwner) {
  ConvertOldEntries();
  gg_aubVisited.Clear();
  gg_bCheckPending = FALSE;
  CString strReason;
  if (IsConsistent(strReason)) return FALSE;
  conWarning("CGenericGrid2D::CheckAfterRead(): The grid of %1 is damaged (%2) and has been emptied.\n", strOwner,
             strReason);
  // The levels and the size are kept as far as they are usable, and -1 reserves no entries.
  Reset(std::clamp(gg_iGridLevels, (INDEX)0, (INDEX)GG_MAXLEVELS), gg_fGridWorldSize, -1);
  return TRUE;
}
