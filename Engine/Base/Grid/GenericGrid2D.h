#pragma once
// A two-dimensional spatial index: a quadtree of square cells over the
// square -S/2 .. S/2 on both axes (S = gg_fGridWorldSize). Every item (an
// entry id) is linked into the cells of one level, chosen from its size so
// that it spans at most two cells along each axis; a box query walks only
// into the quadrants the box meets. Storage is index-based (nodes, links,
// entries, each with a stack of free indices refilled in blocks of 16), so
// steady use allocates nothing.
//
//   CGenericGrid2D gg;
//   gg.Reset(12, 4096.0f, -1);                    // root made, ids from 0
//   INDEX id = gg.AddItem(Box2f(0, 0, 10, 10));
//   gg.FindItemsInBox(aiFound, Box2f(-5, -5, 5, 5));
//
// The world's renderable and light grids use the world's x and z. A grid read
// from a file is checked before use: one whose sizes, counts or indices do not
// fit, or whose node or link chains loop, is reset empty (keeping its extent
// and its level count clamped to 0..GG_MAXLEVELS) with one warning naming its
// owner. Owners check their grids after reading (CheckAfterRead); a grid no
// owner checked is checked by its first operation.
// Main thread only; queries are not re-entrant.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Object.h"

// A quadtree node: the child of each quadrant (0 low x low y, 1 high x low y,
// 2 low x high y, 3 high x high y; -1 none) and its first link (-1 none).
struct CGridNode2D {
  INDEX gn_aiChild[4] = {-1, -1, -1, -1};
  INDEX gn_iFirstLink = -1;
};

// One entry linked into one node's list.
struct CGridLink2D {
  INDEX gl_iEntry = -1;      // -1 while the link is free
  INDEX gl_iNextLink = -1;   // -1 ends the list
};

// An item: its cell rectangle (inclusive) and level. Empty: 0, -1, 0, -1 and
// level -1, so loops over its cells run zero times.
struct CNewGridEntry2D {
  INDEX ge_ix0 = 0;
  INDEX ge_ix1 = -1;
  INDEX ge_iy0 = 0;
  INDEX ge_iy1 = -1;
  INDEX ge_iValue = -1;      // the caller's; the grid never writes it
  INDEX ge_iSubLevel = -1;
};

// The older stored form of an entry (no value).
struct CGridEntry2D {
  INDEX ge_ix0 = 0;
  INDEX ge_ix1 = -1;
  INDEX ge_iy0 = 0;
  INDEX ge_iy1 = -1;
  INDEX ge_iSubLevel = -1;
};

// The deepest level a grid may have: cell coordinates of 2^30 still fit.
#define GG_MAXLEVELS 30

class CGenericGrid2D : public CObject {
public:
  CStaticArray<CGridNode2D> gg_agnNodes;      // node 0 is the root once reset
  CStaticStackArray<INDEX> gg_aiFreeNodes;
  CStaticArray<CGridLink2D> gg_aglLinks;
  CStaticStackArray<INDEX> gg_aiFreeLinks;
  CStaticArray<CNewGridEntry2D> gg_aglEntries;  // indexed by entry id
  CStaticStackArray<INDEX> gg_aiFreeEntries;
  INDEX gg_iGridLevels = 12;
  FLOAT gg_fGridWorldSize = 4096.0f;
  CStaticArray<CGridEntry2D> gg_aOLD;         // read from older data; converted, then empty
  CStaticArray<UBYTE> gg_aubVisited;          // not reflected: query marks, 0 between queries
  // Not reflected: the query's pending cells, kept between queries so that
  // a query allocates nothing.
  CStaticStackArray<Vector4f> gg_avPendingCells;

  CStaticStackArray<INDEX> gg_aiPendingNodes;
  BOOL gg_bCheckPending = FALSE;              // not reflected: read, not yet checked

  CGenericGrid2D();
  CDataType *mdGetDataType(void) const override;

  // Empties the grid, sets the levels and the extent, pre-allocates
  // ctExpected entries (ids 0.. come out in order) and makes the root.
  void Reset(INDEX ctLevels, FLOAT fExtent, INDEX ctExpected);
  // A new entry id linked into the cells of the box.
  INDEX AddItem(const Box2f &box);
  // Relinks the entry for its new box: only the difference when its level
  // stays, else completely.
  void MoveItem(INDEX iEntry, const Box2f &box);
  // Unlinks the entry everywhere, empties it and frees its id.
  void RemoveItem(INDEX iEntry);
  // Appends the ids of every entry linked in a cell that meets the box,
  // each once (by cell: an entry at the root always comes out).
  void FindItemsInBox(CStaticStackArray<INDEX> &aiFound, const Box2f &box);
  // The level and the cell rectangle an entry with the box takes.
  void GetItemCells(const Box2f &box, INDEX &ix0, INDEX &ix1, INDEX &iy0, INDEX &iy1, INDEX &iLevel) const;
  // Links or unlinks the entry in one cell at a level.
  void LinkItem(INDEX iEntry, INDEX iColumn, INDEX iRow, INDEX iLevel);
  void UnlinkItem(INDEX iEntry, INDEX iColumn, INDEX iRow, INDEX iLevel);
  // The last free node, all its fields -1. Without a free one the node
  // array first grows by the free stack's allocation step.
  INDEX AllocateNode(void);
  // A free link (taken the same way) for the entry, put first in the node's
  // chain; the chain runs newest first and ends with -1. Its index.
  INDEX AddLinkToNode(INDEX iEntry, INDEX iNode);

  // Whether the grid's arrays are consistent: sizes, every index in range,
  // no node reached twice from the root, no link list that loops or shares
  // links, entries within their level and linked exactly where they say.
  // The reason goes to strReason when it is not.
  BOOL IsConsistent(CString &strReason) const;
  // After reading: converts older entries and leaves the check pending.
  void mdPostRead(void);
  // Converts older entries and checks the grid now; a grid that does not
  // fit is reset empty with one warning naming strOwner. TRUE when it was
  // reset.
  BOOL CheckAfterRead(const char *strOwner);

private:
  // The check of a read grid that no owner checked, before it is walked.
  void CheckIfPending(void) {
    if (gg_bCheckPending) CheckAfterRead("an unnamed owner");
  }
  void ConvertOldEntries(void);
  INDEX NewEntry(void);
  void LinkCells(INDEX iEntry, const CNewGridEntry2D &ge, const CNewGridEntry2D *pgeExcept);
  void UnlinkCells(INDEX iEntry, const CNewGridEntry2D &ge, const CNewGridEntry2D *pgeExcept);
};
