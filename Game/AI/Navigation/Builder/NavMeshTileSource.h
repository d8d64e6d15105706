#pragma once
// The sampled walkable surfaces of one tile of the navigation mesh builder:
// up to four heights per cell, highest first, seen from above.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include <vector>

class CNavMeshTileSource {
public:
  // NMB_TILE_CELLS x NMB_TILE_CELLS x NMB_DEPTH_LEVELS heights, level-major,
  // then row (z), then column (x); NMB_NO_SAMPLE where a level is empty.
  // Empty once freed.
  std::vector<FLOAT> nts_afSamples;
  // Maps (x, z, h) in metres from the tile's origin to world (x, y, z).
  Matrix34f nts_mTileToWorld = Matrix34f::Identity();
  // The steepest surface kept, in radians.
  FLOAT nts_fSlopeLimit = 0.0f;
  // Sampler work list: the walkable triangles of the tile, three corners
  // each, in cells from the tile's origin (x, z) and metres (y).
  std::vector<Vector3f> nts_avWork;
  // Whether a cell column needed more levels than kept.
  BOOL nts_bTooDeep = FALSE;

  static size_t SampleIndex(INDEX x, INDEX z, INDEX l);
  FLOAT GetSample(INDEX x, INDEX z, INDEX l) const { return nts_afSamples[SampleIndex(x, z, l)]; }

  // Samples the walkable surfaces of the current world's model hulls for
  // the tile whose world origin is given.
  void FillTileSource(FLOAT fOriginX, FLOAT fOriginZ);
  // Rasterises one triangle given in tile cells (x, z) and height (y) into
  // the samples: every cell whose centre lies in it in plan (edges
  // included) takes the triangle's plane height there.
  void RasterizeTriangle(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2);
  // Puts a height into the cell's levels, highest first; one within the
  // merge tolerance of a kept level joins it (the higher stays).
  void InsertSample(INDEX x, INDEX z, FLOAT fHeight);
  // Frees the samples; the transform stays.
  void FreeSamples(void);
};

// Heights closer than this in one cell are the same surface (a floor
// under the shared edge of two triangles, a box standing on a floor).
#define NTS_MERGE_TOLERANCE 0.05f
