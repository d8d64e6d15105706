// The quadtree of tiles inside each sector: links are held by the tiles of
// their size where a tile has enough renderables to be split, else higher
// up as stale links. Changes only mark tiles; UpdateTiles carries them out
// once per view pass.
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <algorithm>
#include <cmath>

// The deepest tile level allowed: 2^level and the tile coordinates stay
// within 32 bits.
#define VIS_MAX_TILE_LEVELS 15

// Writes the limited value back to the setting itself, so later readers see the same limit as the
// caller.
INDEX visClampMaxTileLevels(void) {
  vis_iMaxTileLevels = std::clamp(vis_iMaxTileLevels, (INDEX)0, (INDEX)VIS_MAX_TILE_LEVELS);
  return vis_iMaxTileLevels;
}

// The world bounds of a renderable's visibility box.
static Box3f WorldVisibilityBox(const CRenderable *pre) {
  const Box3f box = visGetCachingBox(pre);
  // Passed on untransformed, so that callers can still recognize it with IsEmpty.
  if (box.IsEmpty()) return box;
  return mthTransformBox(pre->as_qvAbsPlacement.ToMatrix(), box);
}

// The box limited to the extent (empty stays empty).
static Box3f LimitBox(const Box3f &box, const Box3f &boxLimit) {
  // Each corner is limited on its own, so a box wholly outside collapses onto the border: x 12..15
  // limited to 0..10 becomes 10..10.
  if (box.IsEmpty()) return box;
  return Box3f(std::clamp(box.x0, boxLimit.x0, boxLimit.x1), std::clamp(box.y0, boxLimit.y0, boxLimit.y1),
               std::clamp(box.z0, boxLimit.z0, boxLimit.z1), std::clamp(box.x1, boxLimit.x0, boxLimit.x1),
               std::clamp(box.y1, boxLimit.y0, boxLimit.y1), std::clamp(box.z1, boxLimit.z0, boxLimit.z1));
}

// ---- tile coordinates

// Where f lies within lo..hi as a fraction, limited to 0..1.
static FLOAT FractionIn(FLOAT f, FLOAT fLo, FLOAT fHi) {
  const FLOAT fSize = fHi - fLo;
  // Written as a negated test so that a size that is not a number is caught along with a flat or
  // inverted one, before the division.
  if (!(fSize > 0.0f)) return 0.0f;
  const FLOAT fFraction = (f - fLo) / fSize;
  // A box that is not a number lands at the node's corner, never in an
  // integer conversion out of range.
  if (!(fFraction >= 0.0f)) return 0.0f;
  return std::min(fFraction, 1.0f);
}

// Chooses the level and the range of cells that InsertLinkIntoTiles later walks; it moves nothing
// itself. Only x and z count, and the y members of the tile box hold the z cells. Example with at
// least 3 levels allowed: fractions 0.30..0.42 in x and 0.60..0.70 in z give s = 0.12, level 3 and
// n = 8, hence cells 2..3 by 4..5.
void CVisibilityLink::ComputeTileCoords(const CVisibilityNode &vn) {
  const INDEX ctLevels = visClampMaxTileLevels();
  const Box3f box = vl_pre != nullptr ? WorldVisibilityBox(vl_pre) : Box3f::Empty();
  const Box3f &boxNode = vn.vn_boxBBox;
  // These defaults stay for a missing renderable or an empty box: the size is then 1, which gives
  // level 0 and the root tile.
  FLOAT u0 = 0, u1 = 1, t0 = 0, t1 = 1;
  if (!box.IsEmpty() && !boxNode.IsEmpty()) {
    u0 = FractionIn(box.x0, boxNode.x0, boxNode.x1);
    u1 = FractionIn(box.x1, boxNode.x0, boxNode.x1);
    t0 = FractionIn(box.z0, boxNode.z0, boxNode.z1);
    t1 = FractionIn(box.z1, boxNode.z0, boxNode.z1);
  }
  // The deepest level whose tiles are at least as large as the renderable.
  const FLOAT s = std::max(u1 - u0, t1 - t0);
  // Keeps the logarithm finite for a renderable without extent, which lands on the deepest level.
  const FLOAT fSmallest = std::ldexp(1.0f, -ctLevels);
  INDEX iLevel = (INDEX)std::floor(-std::log2(std::max(fSmallest, s)));
  iLevel = std::clamp(iLevel, (INDEX)0, ctLevels);
  const SLONG n = (SLONG)1 << iLevel;
  const FLOAT fN = (FLOAT)n;
  // A fraction of 1 would give cell n, one past the last, so it is limited to n - 1. As a tile is
  // no smaller than the renderable, the range covers at most two cells along each axis, four in
  // all.
  auto Cell = [&](FLOAT f) { return std::clamp((SLONG)std::floor(fN * f), (SLONG)0, n - 1); };
  vl_iDesiredTileLevel = iLevel;
  vl_boxTileCoords = Box2l(Cell(u0), Cell(t0), Cell(u1), Cell(t1));
}

// ---- tiles and tile links

INDEX CVisibilityDomain::NewTile(INDEX iNode, INDEX iParent, const Box3f &boxMaxTile) {
  INDEX iTile;
  if (vd_aiFreeTiles.Count() > 0) {
    iTile = vd_aiFreeTiles.Pop();
  } else {
    iTile = vd_avtTiles.Count();
    vd_avtTiles.Push();
  }
  CVisibilityTile &vt = vd_avtTiles[iTile];
  // Wipes everything left from a former use, including VFT_DELETED. An old entry for this index
  // may still be on the dirty stack; it does no harm, since UpdateTiles acts only on the work
  // flags it finds.
  vt = CVisibilityTile();
  vt.vt_ulFlags = 0;
  vt.vt_iNodeIndex = iNode;
  vt.vt_iParentTile = iParent;
  vt.vt_boxMaxTile = boxMaxTile;
  return iTile;
}

void CVisibilityDomain::MarkTileDirty(INDEX iTile, ULONG ulDirtyFlags) {
  CVisibilityTile &vt = vd_avtTiles[iTile];
  // The work flags are added even when the tile is already queued; VTF_DIRTY only prevents a
  // second entry on the stack.
  vt.vt_ulFlags |= ulDirtyFlags;
  if (vt.vt_ulFlags & VTF_DIRTY) return;
  vt.vt_ulFlags |= VTF_DIRTY;
  vd_aiDirtyTiles.Push(iTile);
}

// The quadrant of a tile's extent: bit 0 the upper half in x, bit 1 in z.
static Box3f QuadrantOf(const Box3f &box, INDEX iQuadrant) {
  const FLOAT fMidX = (box.x0 + box.x1) * 0.5f;
  const FLOAT fMidZ = (box.z0 + box.z1) * 0.5f;
  Box3f boxQ = box;
  if (iQuadrant & 1) boxQ.x0 = fMidX; else boxQ.x1 = fMidX;
  if (iQuadrant & 2) boxQ.z0 = fMidZ; else boxQ.z1 = fMidZ;
  return boxQ;
}

// Whether the link already has a tile link in the tile.
static BOOL LinkIsInTile(const CVisibilityDomain &vd, const CVisibilityLink &vl, INDEX iTile) {
  for (INDEX i = 0; i < vl.vl_ctTileLinks; i++) {
    if (vd.vd_avtlTileLinks[vl.vl_aiTileLinks[i]].vtl_iVisibilityTile == iTile) return TRUE;
  }
  return FALSE;
}

// Walks down from the root once for every cell the link covers, making missing tiles on the way,
// and links it where the walk ends. The tile coordinates must be computed beforehand, and the link
// must hold no tile links yet, or the totals would count it twice.
void CVisibilityDomain::InsertLinkIntoTiles(INDEX iLink, INDEX iNode) {
  if (vis_bDisableTiling) return;
  if (vd_avnNodes[iNode].vn_iRootTile == -1) {
    const INDEX iRoot = NewTile(iNode, -1, vd_avnNodes[iNode].vn_boxBBox);
    vd_avnNodes[iNode].vn_iRootTile = iRoot;
  }
  const INDEX iRoot = vd_avnNodes[iNode].vn_iRootTile;
  const Box2l boxCoords = vd_avlLinks[iLink].vl_boxTileCoords;
  const INDEX iDesired = vd_avlLinks[iLink].vl_iDesiredTileLevel;
  const INDEX ctThreshold = vis_iRenderablesPerLevelTreshold;
  for (SLONG x = boxCoords.x0; x <= boxCoords.x1; x++) {
    for (SLONG z = boxCoords.y0; z <= boxCoords.y1; z++) {
      INDEX iTile = iRoot;
      INDEX iLevel = 0;
      BOOL bHeld = FALSE;
      for (; iLevel < iDesired; iLevel++) {
        // Cells share their upper tiles, so an earlier cell may have stopped on this path. The
        // link is then already held for this cell too.
        if (LinkIsInTile(*this, vd_avlLinks[iLink], iTile)) {
          bHeld = TRUE;
          break;
        }
        // The total does not include this link yet, hence the - 1. With a threshold of 8, a tile
        // with 6 keeps the link and reaches 7, while one with 7 passes it on and reaches 8.
        if (vd_avtTiles[iTile].vt_ctTotalRenderables < ctThreshold - 1) break;
        // The cell's bits, highest first, name the quadrant at each level. For level 3, x = 5
        // (101) and z = 2 (010) lead through quadrants 1, 2 and 1.
        const INDEX iBit = iDesired - 1 - iLevel;
        const INDEX iQuadrant = (((z >> iBit) & 1) << 1) | ((x >> iBit) & 1);
        INDEX iChild = vd_avtTiles[iTile].vt_aiChildTiles[iQuadrant];
        if (iChild == -1) {
          iChild = NewTile(iNode, iTile, QuadrantOf(vd_avtTiles[iTile].vt_boxMaxTile, iQuadrant));
          vd_avtTiles[iTile].vt_aiChildTiles[iQuadrant] = iChild;
          vd_avtTiles[iTile].vt_ctChildTiles++;
        }
        iTile = iChild;
      }
      CVisibilityLink &vl = vd_avlLinks[iLink];
      // The loop tests a tile only before going below it, so the tile where the walk ended still
      // has to be tested.
      if (bHeld || LinkIsInTile(*this, vl, iTile)) continue;
      if (CODEGUARD_CHECK(vl.vl_ctTileLinks >= 4)) continue;
      INDEX iTileLink;
      if (vd_aiFreeTileLinks.Count() > 0) {
        iTileLink = vd_aiFreeTileLinks.Pop();
      } else {
        iTileLink = vd_avtlTileLinks.Count();
        vd_avtlTileLinks.Push().vtl_iLinkIndex = iTileLink;
      }
      CVisibilityTileLink &vtl = vd_avtlTileLinks[iTileLink];
      CVisibilityTile &vt = vd_avtTiles[iTile];
      // Stale means held above the desired level; RearrangeTile looks for these links when the
      // tile fills up.
      vtl.vtl_bStale = iLevel < iDesired;
      vtl.vtl_iVisibilityLink = iLink;
      vtl.vtl_iVisibilityTile = iTile;
      // New links go to the head of the tile's list, which needs no walk.
      vtl.vtl_iPrevRenLink = -1;
      vtl.vtl_iNextRenLink = vt.vt_iFirstRenLink;
      if (vt.vt_iFirstRenLink != -1) vd_avtlTileLinks[vt.vt_iFirstRenLink].vtl_iPrevRenLink = iTileLink;
      vt.vt_iFirstRenLink = iTileLink;
      vl.vl_aiTileLinks[vl.vl_ctTileLinks++] = iTileLink;
      vt.vt_ctRenderables++;
      if (vtl.vtl_bStale) vt.vt_ctStaleRenderables++;
      MarkTileDirty(iTile, VTF_DIRTY_UPDATEDATA);
      vd_ulClassifyAge++;
    }
  }
  // Done once after all cells, because ChangeTotals finds the tiles through the finished tile
  // links.
  ChangeTotals(iLink, +1);
}

// Queues work only when a total crosses the threshold, so changes well above or below it cost
// nothing. With a threshold of 8, falling to 7 queues a pull back, and rising to 8 queues a push
// down if stale links wait here.
void CVisibilityDomain::ChangeTileTotal(INDEX iTile, INDEX iDelta) {
  CVisibilityTile &vt = vd_avtTiles[iTile];
  vt.vt_ctTotalRenderables += iDelta;
  const INDEX ctThreshold = vis_iRenderablesPerLevelTreshold;
  if (iDelta < 0) {
    if (vt.vt_ctTotalRenderables == ctThreshold - 1) MarkTileDirty(iTile, VTF_DIRTY_REARRANGE);
    if (vt.vt_ctChildTiles == 0 && vt.vt_ctTotalRenderables == 0) MarkTileDirty(iTile, VTF_DIRTY_RELEASE);
  } else if (vt.vt_ctTotalRenderables == ctThreshold && vt.vt_ctStaleRenderables > 0) {
    MarkTileDirty(iTile, VTF_DIRTY_REARRANGE);
  }
}

// Must run while the link still has its tile links: after insertion with +1, before removal with
// -1. A link held by two sibling tiles adds 1 to their parent, not 2.
void CVisibilityDomain::ChangeTotals(INDEX iLink, INDEX iDelta) {
  // Every tile counts the link once, however many of its tile links lie
  // below it; VFT_COLLECTED marks the tiles already counted.
  const CVisibilityLink vl = vd_avlLinks[iLink];
  CStaticStackArray<INDEX> aiVisited;
  for (INDEX i = 0; i < vl.vl_ctTileLinks; i++) {
    INDEX iTile = vd_avtlTileLinks[vl.vl_aiTileLinks[i]].vtl_iVisibilityTile;
    // A marked tile has all its ancestors marked as well, so the climb can end there.
    while (iTile != -1 && !(vd_avtTiles[iTile].vt_ulFlags & VFT_COLLECTED)) {
      vd_avtTiles[iTile].vt_ulFlags |= VFT_COLLECTED;
      aiVisited.Push(iTile);
      ChangeTileTotal(iTile, iDelta);
      iTile = vd_avtTiles[iTile].vt_iParentTile;
    }
  }
  // The marks serve this call only; one left behind would hide its tile from the next count.
  for (INDEX i = 0; i < aiVisited.Count(); i++) vd_avtTiles[aiVisited[i]].vt_ulFlags &= ~VFT_COLLECTED;
}

// Unhooks the tile link from its tile's list and puts it up for reuse. The totals and the link's
// own vl_aiTileLinks are left alone: ChangeTotals and RemoveLinkFromTiles look after those.
void CVisibilityDomain::FreeTileLink(INDEX iTileLink) {
  CVisibilityTileLink &vtl = vd_avtlTileLinks[iTileLink];
  const INDEX iTile = vtl.vtl_iVisibilityTile;
  CVisibilityTile &vt = vd_avtTiles[iTile];
  // Without a predecessor the entry is the head, so the tile itself must point to the next one.
  if (vtl.vtl_iPrevRenLink != -1) {
    vd_avtlTileLinks[vtl.vtl_iPrevRenLink].vtl_iNextRenLink = vtl.vtl_iNextRenLink;
  } else {
    vt.vt_iFirstRenLink = vtl.vtl_iNextRenLink;
  }
  if (vtl.vtl_iNextRenLink != -1) vd_avtlTileLinks[vtl.vtl_iNextRenLink].vtl_iPrevRenLink = vtl.vtl_iPrevRenLink;
  vt.vt_ctRenderables--;
  if (vtl.vtl_bStale) vt.vt_ctStaleRenderables--;
  MarkTileDirty(iTile, VTF_DIRTY_UPDATEDATA);
  vtl.vtl_bStale = FALSE;
  vtl.vtl_iVisibilityLink = -1;
  vtl.vtl_iNextRenLink = -1;
  vtl.vtl_iPrevRenLink = -1;
  vtl.vtl_iVisibilityTile = -1;
  vd_aiFreeTileLinks.Push(iTileLink);
  vd_ulClassifyAge++;
}

// Forgets which tiles held the link, so the totals must be lowered by ChangeTotals before this
// call.
void CVisibilityDomain::RemoveLinkFromTiles(INDEX iLink) {
  CVisibilityLink &vl = vd_avlLinks[iLink];
  for (INDEX i = vl.vl_ctTileLinks - 1; i >= 0; i--) {
    FreeTileLink(vl.vl_aiTileLinks[i]);
    vl.vl_aiTileLinks[i] = -1;
  }
  vl.vl_ctTileLinks = 0;
}

// ---- deferred work

// Takes the link out of its tiles and inserts it again.
static void ReinsertLink(CVisibilityDomain &vd, INDEX iLink) {
  const INDEX iNode = vd.vd_avlLinks[iLink].vl_iVisibilityNode;
  vd.ChangeTotals(iLink, -1);
  vd.RemoveLinkFromTiles(iLink);
  vd.InsertLinkIntoTiles(iLink, iNode);
}

// Either draws the links below up into a tile that has become too empty, or sends stale links down
// from one that is full enough. Both go through ReinsertLink, where the ordinary insertion walk
// decides anew from the current totals.
void CVisibilityDomain::RearrangeTile(INDEX iTile) {
  const INDEX ctThreshold = vis_iRenderablesPerLevelTreshold;
  if (vd_avtTiles[iTile].vt_ctTotalRenderables < ctThreshold && vd_avtTiles[iTile].vt_ctChildTiles > 0) {
    // Pull back: every link held below comes up to this tile.
    CStaticStackArray<INDEX> aiTiles;
    CStaticStackArray<INDEX> aiLinks;
    for (INDEX iq = 0; iq < 4; iq++) {
      if (vd_avtTiles[iTile].vt_aiChildTiles[iq] != -1) aiTiles.Push(vd_avtTiles[iTile].vt_aiChildTiles[iq]);
    }
    // The list grows while it is walked, so it reaches all levels below the tile.
    for (INDEX i = 0; i < aiTiles.Count(); i++) {
      const CVisibilityTile &vt = vd_avtTiles[aiTiles[i]];
      for (INDEX iq = 0; iq < 4; iq++) {
        if (vt.vt_aiChildTiles[iq] != -1) aiTiles.Push(vt.vt_aiChildTiles[iq]);
      }
      for (INDEX iTL = vt.vt_iFirstRenLink; iTL != -1; iTL = vd_avtlTileLinks[iTL].vtl_iNextRenLink) {
        const INDEX iLink = vd_avtlTileLinks[iTL].vtl_iVisibilityLink;
        BOOL bListed = FALSE;
        // A link can have several tile links below this tile but must be reinserted once. The
        // plain search stays short, as fewer links than the threshold are counted here.
        for (INDEX j = 0; j < aiLinks.Count() && !bListed; j++) bListed = aiLinks[j] == iLink;
        if (!bListed) aiLinks.Push(iLink);
      }
    }
    // Only now, since reinserting changes the lists that were walked above.
    for (INDEX i = 0; i < aiLinks.Count(); i++) ReinsertLink(*this, aiLinks[i]);
    return;
  }
  // Push down: stale links descend now that the tile is full, first stale
  // of the list first. A link can stop here again only if the tile changed
  // meanwhile, so the attempts are bounded by the links held here.
  INDEX ctAttempts = vd_avtTiles[iTile].vt_ctRenderables;
  while (ctAttempts-- > 0 && vd_avtTiles[iTile].vt_ctStaleRenderables > 0 &&
         vd_avtTiles[iTile].vt_ctTotalRenderables >= ctThreshold) {
    // Searched from the head each time, because the last reinsertion changed the list.
    INDEX iTL = vd_avtTiles[iTile].vt_iFirstRenLink;
    while (iTL != -1 && !vd_avtlTileLinks[iTL].vtl_bStale) iTL = vd_avtlTileLinks[iTL].vtl_iNextRenLink;
    if (iTL == -1) break;
    ReinsertLink(*this, vd_avtlTileLinks[iTL].vtl_iVisibilityLink);
  }
}

// Rebuilds the tile's own box and distance from its links, then the combined values of the tile
// and all its ancestors. The children's combined values are taken as stored, not computed again.
void CVisibilityDomain::UpdateTileData(INDEX iTile) {
  CVisibilityTile &vt = vd_avtTiles[iTile];
  Box3f box = Box3f::Empty();
  FLOAT fMaxDistance = 0.0f;
  for (INDEX iTL = vt.vt_iFirstRenLink; iTL != -1; iTL = vd_avtlTileLinks[iTL].vtl_iNextRenLink) {
    const CRenderable *pre = vd_avlLinks[vd_avtlTileLinks[iTL].vtl_iVisibilityLink].vl_pre;
    if (pre == nullptr) continue;
    box.Include(WorldVisibilityBox(pre));
    fMaxDistance = std::max(fMaxDistance, pre->GetCullDistance());
  }
  // A renderable across a border is held by the tiles on both sides, and each box keeps its own
  // part: 8..13 in a tile spanning 0..10 counts as 8..10.
  vt.vt_boxTile = LimitBox(box, vt.vt_boxMaxTile);
  vt.vt_fMaxDistance = fMaxDistance;
  for (INDEX i = iTile; i != -1; i = vd_avtTiles[i].vt_iParentTile) {
    CVisibilityTile &vtUp = vd_avtTiles[i];
    vtUp.vt_boxHierarchy = vtUp.vt_boxTile;
    vtUp.vt_fHierarchyDistance = vtUp.vt_fMaxDistance;
    for (INDEX iq = 0; iq < 4; iq++) {
      const INDEX iChild = vtUp.vt_aiChildTiles[iq];
      if (iChild == -1) continue;
      vtUp.vt_boxHierarchy.Include(vd_avtTiles[iChild].vt_boxHierarchy);
      vtUp.vt_fHierarchyDistance = std::max(vtUp.vt_fHierarchyDistance, vd_avtTiles[iChild].vt_fHierarchyDistance);
    }
  }
}

void CVisibilityDomain::ReleaseTile(INDEX iTile) {
  CVisibilityTile &vt = vd_avtTiles[iTile];
  // Tested again because the tile may have gained links or children since it was marked.
  if (vt.vt_ctChildTiles != 0 || vt.vt_ctTotalRenderables != 0) return;
  const INDEX iParent = vt.vt_iParentTile;
  if (iParent != -1) {
    CVisibilityTile &vtParent = vd_avtTiles[iParent];
    for (INDEX iq = 0; iq < 4; iq++) {
      if (vtParent.vt_aiChildTiles[iq] == iTile) {
        vtParent.vt_aiChildTiles[iq] = -1;
        vtParent.vt_ctChildTiles--;
      }
    }
    // Releasing the last child may leave the parent empty too, so an empty branch goes away tile
    // by tile up to the root.
    if (vtParent.vt_ctChildTiles == 0 && vtParent.vt_ctTotalRenderables == 0) {
      MarkTileDirty(iParent, VTF_DIRTY_RELEASE);
    } else {
      // The parent's hierarchy no longer holds this tile's.
      MarkTileDirty(iParent, VTF_DIRTY_UPDATEDATA);
    }
  }
  const INDEX iNode = vt.vt_iNodeIndex;
  // With -1 here, the next insertion into the node makes a new root.
  if (iNode >= 0 && iNode < vd_avnNodes.Count() && vd_avnNodes[iNode].vn_iRootTile == iTile) {
    vd_avnNodes[iNode].vn_iRootTile = -1;
  }
  // A freed tile may still wait on the dirty stack: it is skipped there.
  vt.vt_ulFlags = VFT_DELETED | (vt.vt_ulFlags & VTF_DIRTY);
  vt.vt_iNodeIndex = -1;
  vt.vt_iParentTile = -1;
  vd_aiFreeTiles.Push(iTile);
}

// Works until the dirty stack is empty, including tiles marked along the way. For each tile,
// rearranging comes first, since it moves links and so marks tile data as outdated; release comes
// last, when it is known whether the tile stayed empty.
void CVisibilityDomain::UpdateTiles(void) {
  static const IDENT idVisibility("Visibility");
  static const IDENT idUpdate("Update tiles");
  CProfileScope psVisibility(idVisibility);
  CProfileScope psUpdate(idUpdate);
  visClampMaxTileLevels();
  while (vd_aiDirtyTiles.Count() > 0) {
    const INDEX iTile = vd_aiDirtyTiles.Pop();
    // Cleared before the work, so that a change made by the work itself can queue the tile again.
    vd_avtTiles[iTile].vt_ulFlags &= ~VTF_DIRTY;
    if (vd_avtTiles[iTile].vt_ulFlags & VFT_DELETED) continue;
    if (vd_avtTiles[iTile].vt_ulFlags & VTF_DIRTY_REARRANGE) {
      // Also cleared first: reinsertion may ask for another rearrangement of this same tile, and
      // clearing afterwards would lose that request.
      vd_avtTiles[iTile].vt_ulFlags &= ~VTF_DIRTY_REARRANGE;
      RearrangeTile(iTile);
    }
    if (vd_avtTiles[iTile].vt_ulFlags & VFT_DELETED) continue;
    if (vd_avtTiles[iTile].vt_ulFlags & VTF_DIRTY_UPDATEDATA) {
      vd_avtTiles[iTile].vt_ulFlags &= ~VTF_DIRTY_UPDATEDATA;
      UpdateTileData(iTile);
    }
    if (vd_avtTiles[iTile].vt_ulFlags & VTF_DIRTY_RELEASE) {
      vd_avtTiles[iTile].vt_ulFlags &= ~VTF_DIRTY_RELEASE;
      ReleaseTile(iTile);
    }
  }
}
