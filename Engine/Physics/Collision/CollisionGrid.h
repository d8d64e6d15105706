#pragma once
// CCollisionGrid: the quadtree over the world's x-z plane in which the
// collision domain keeps its hulls, so that hulls near a box are found
// without looking at all of them. A hull is linked into the cells of one
// level, the deepest whose cells are at least as wide as its box, so it
// takes at most two cells along each axis; the cells are stored in the hull
// (hu_ix0..hu_ix1, hu_iy0..hu_iy1, hu_iSubLevel).
//
//   CCollisionGrid *pcg = pcd->cd_pcgCollisionGrid;
//   pcg->Setup(12, 4096.0f);          // empty, with the root
//   pcg->AddHull(phu);                // by its absolute box
//   pcg->MoveHull(phu);               // after its box changed
//   GetCollisionHullsNearBox(pcg, nullptr, chuNear, box);
//
// The square -size/2..size/2 is covered; boxes outside it are clamped into
// the border cells. Nodes and links live in arrays with stacks of free
// indices, so steady use allocates nothing. Changed on the main thread only;
// the collision workers query it at the same time, each with its own visited
// set.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/BitArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Object.h"

class CHull;
class CCollisionCategory;

// The deepest level a grid may have: 2^30 cells still fit an INDEX.
#define CGD_MAXLEVELS 30
// The smallest square a grid may cover, in metres: cells are found through
// the square's inverse size, which must be a number.
#define CGD_MIN_WORLD_SIZE 0.001f
// The summary bit of the categories that no walk may skip.
#define CGD_UNKNOWN_CATEGORIES (1u << 31)
// The bits between it and bit 0 that the category indices share.
#define CGD_CATEGORY_BITS 30

// A node: the child of each quadrant ((z bit) * 2 + (x bit); -1 none) and
// the head of its list of hull links (-1 none).
struct CGridNode {
  INDEX gnd_aiChild[4] = {-1, -1, -1, -1};
  INDEX gnd_iFirstLink = -1;
};

// One hull linked into one node's list; a free link has no hull.
struct CGridLink {
  CHull *glnk_pHull = nullptr;  // not owned
  INDEX glnk_iNextLink = -1;
};

class CCollisionGrid : public CObject {
public:
  CStaticArray<CGridNode> cgd_agndNodes;            // node 0 is the root
  CStaticStackArray<INDEX> cgd_aNodesFreeIndices;
  CStaticArray<CGridLink> cgd_aglnkLinks;
  CStaticStackArray<INDEX> cgd_aLinksFreeIndices;
  // Not reflected: per node, the summary of the categories of the hulls in
  // it and below it (CategoryBit), so that a ray walk skips what its filter
  // lets through. Kept apart from the nodes, which box queries walk without
  // it. A node past its end (a grid that was read) counts as holding
  // unknown categories until UpdateSummaries.
  CStaticArray<ULONG> cgd_aulCategories;
  INDEX cgd_iGridLevels = 12;
  FLOAT cgd_fGridWorldSize = 4096.0f;

  CCollisionGrid();
  CDataType *mdGetDataType(void) const override;

  // Stores the levels and the size, frees everything and makes the root.
  void Setup(INDEX ctLevels, FLOAT fWorldSize);
  // Frees all four arrays.
  void Clear(void);
  // The cell range and level of a rectangle {min x, min z, max x, max z}
  // within the grid square.
  void GetCellRange(const Box2f &boxGrid, const Box2f &boxHull, INDEX &ix0, INDEX &ix1, INDEX &iz0, INDEX &iz1,
                    INDEX &iLevel) const;
  // The grid square {-size/2, -size/2, size/2, size/2}.
  Box2f GetGridSquare(void) const;
  // Inserts a hull by its absolute box and records the cells in it.
  void AddHull(CHull *phu);
  // Relinks an inserted hull for its current absolute box, touching only
  // the difference when the level stays.
  void MoveHull(CHull *phu);
  // Unlinks a hull from every cell it records.
  void RemoveHull(CHull *phu);
  // After a hull in the grid changed its category (CHull::SetCollisionType).
  void OnHullCategoryChanged(CHull *phu);
  // Computes every node's summary from its hulls and children (a grid that
  // was read).
  void UpdateSummaries(void);
  // A category's bit in the summaries: bit 1 + index % 30 for an index (so
  // a bit stands for several categories), bit 0 without a name, bit 31
  // (CGD_UNKNOWN_CATEGORIES) for a name not yet resolved, which no walk
  // skips.
  static ULONG CategoryBit(const CCollisionCategory &ca);
  // Links a hull into one cell, making the nodes on the way.
  void AddToCell(CHull *phu, INDEX ix, INDEX iz, INDEX iLevel);
  // Unlinks a hull from one cell and frees the nodes that became empty;
  // nothing when it is not there.
  void RemoveFromCell(CHull *phu, INDEX ix, INDEX iz, INDEX iLevel);
  // The node array becomes ctNodes empty nodes (children and first link
  // -1); nothing for 0.
  void AllocateNodes(INDEX ctNodes);
  // A free node (all five entries -1), the array grown when none is free.
  INDEX AllocateNode(void);
  // A free link set to {hull, -1}, the array grown when none is free.
  INDEX AllocateLink(CHull *phu);
  // Appends the hulls near the box of an object (GetCollisionHullsNearBox).
  template<class T> void GetHullsNearHull(CBitArray *pbaVisited, CDynamicContainer<CHull> &chuOut, const T &obj) {
    Box3f box;
    obj.GetAbsoluteBox(box);
    GetHullsNearBox(pbaVisited, chuOut, box);
  }
  void GetHullsNearBox(CBitArray *pbaVisited, CDynamicContainer<CHull> &chuOut, const Box3f &box) const;
  // A node's summary from its own hulls and its children's summaries.
  ULONG ComputeSummary(INDEX iNode) const;
  ULONG GetSummary(INDEX iNode) const {
    return iNode < cgd_aulCategories.Count() ? cgd_aulCategories[iNode] : CGD_UNKNOWN_CATEGORIES;
  }
  // The stored summary, the array grown to the nodes when it fell behind.
  ULONG &SummaryOf(INDEX iNode);

  // Whether the arrays hold a sound tree: every index in range, each node
  // reached once from the root within the levels, each link chain ending
  // within the link count, free stacks in range; the reason when not.
  BOOL IsConsistent(CString &strReason) const;

  // The parameter interval [tmin, tmax] in which the ray's x-z projection
  // lies inside the square {min x, min z, max x, max z}, clipped to
  // [0, 3e38]; [3e38, -3e38] when the ray misses it.
  static void GetRaySquareInterval(const Vector3f &vOrigin, const Vector3f &vDirection, const Box2f &boxSquare,
                                   FLOAT &fMin, FLOAT &fMax);
};

// Appends each hull whose cells meet the box's x-z rectangle once (one
// visited bit per hull index; a local set when none is given). A box with
// min above max on x or z yields nothing.
void GetCollisionHullsNearBox(const CCollisionGrid *pcg, CBitArray *pbaVisited, CDynamicContainer<CHull> &chuOut,
                              const Box3f &box);

