#pragma once
// Walking the rows of unit cells that an edge of a triangle crosses, and
// filling the cells between two such edges row by row. A walker starts at
// the centre of the first row the edge reaches and steps one row at a time,
// moving its x and its depth by their per-row steps.
//
//   CGridWalker gwLong, gwShort;
//   gwLong.Setup(vTop, vBottom);
//   gwShort.Setup(vTop, vMiddle);
//   CGridWalker::WalkPair(gwLong, gwShort, FillSpan, &raster);
//
// Coordinates are in cells: x is the column axis, y the row axis, z a depth
// carried along. A cell (column c, row r) is covered when its centre
// (c + 0.5, r + 0.5) lies between the two edges.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// One covered span: the row, the first and last column (inclusive) and the
// depth at the first column with its step per column.
typedef void (*FGridSpan)(void *pvUser, INDEX iRow, INDEX iFirstColumn, INDEX iLastColumn, FLOAT fDepth,
                          FLOAT fDepthStep);

class CGridWalker {
public:
  INDEX gw_ctCount = 0;   // rows left to walk
  // How far the walk may reach, in cells from the origin: left (columns down
  // to -extent), right, up (rows down to -extent) and down; the largest float
  // leaves a side open.
  FLOAT gw_fExtentLeft, gw_fExtentRight, gw_fExtentUp, gw_fExtentDown;
  ULONG gw_ulStepSign = 0x80000000UL;  // the sign bit of gw_fStepX
  INDEX gw_iRow = 0;
  FLOAT gw_fX = 0.0f;
  FLOAT gw_fStepX = 0.0f;
  FLOAT gw_fDepth = 0.0f;
  FLOAT gw_fStepDepth = 0.0f;

  // Count 0, every extent open, the step sign word 0x80000000.
  CGridWalker();
  // The edge from v0 to v1 (their order by y does not matter): the first row
  // is ceil(y - 0.5) of the upper end, the count the rows whose centres lie
  // in [top, bottom); x and depth are taken at the first row's centre. A
  // horizontal edge walks no row.
  void Setup(const Vector3f &v0, const Vector3f &v1);
  // One row down.
  void Step(void);
  // Walks both walkers in step for the smaller of their counts (they must
  // stand on the same row; otherwise nothing is walked). On each row the
  // cells between the two x positions are handed to the span function, the
  // leftmost first, clipped to the first walker's extents. Answers the rows
  // walked.
  static INDEX WalkPair(CGridWalker &gwA, CGridWalker &gwB, FGridSpan pfSpan, void *pvUser);
};
