/*
 * Turns the model hulls around a tile into a few sorted heights per cell. FillTileSource gathers
 * the triangles that face up and are not too steep into a work list in tile cells, then passes
 * each to RasterizeTriangle, which hands a height for every covered cell centre to InsertSample.
 * FillTileSource also sizes and clears the samples, so it has to run before they are read or
 * inserted, and again after FreeSamples.
 */
#include "Game/AI/Navigation/Builder/NavMeshTileSource.h"
#include "Game/AI/Navigation/Builder/NavMeshBuilderConstants.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/World/Entities/Entity.h"
#include <algorithm>
#include <cmath>

size_t CNavMeshTileSource::SampleIndex(INDEX x, INDEX z, INDEX l) {
  return (size_t)x + (size_t)NMB_TILE_CELLS * ((size_t)z + (size_t)NMB_TILE_CELLS * (size_t)l);
}

void CNavMeshTileSource::FreeSamples(void) {
  // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
  std::vector<FLOAT>().swap(nts_afSamples);
  std::vector<Vector3f>().swap(nts_avWork);
}

// Levels fill from 0 without gaps, so the first NMB_NO_SAMPLE ends the scan. The highest level
// within the tolerance takes the height, so even when raised it stays below the level above it.
void CNavMeshTileSource::InsertSample(INDEX x, INDEX z, FLOAT fHeight) {
  FLOAT *pf = &nts_afSamples[SampleIndex(x, z, 0)];
  const size_t ctStride = (size_t)NMB_TILE_CELLS * NMB_TILE_CELLS;
  INDEX ctKept = 0;
  while (ctKept < NMB_DEPTH_LEVELS && pf[ctStride * (size_t)ctKept] != NMB_NO_SAMPLE) {
    FLOAT &fKept = pf[ctStride * (size_t)ctKept];
    if (std::fabs(fKept - fHeight) <= NTS_MERGE_TOLERANCE) {
      fKept = std::max(fKept, fHeight);
      return;
    }
    ctKept++;
  }
  if (ctKept == NMB_DEPTH_LEVELS) {
    // The surfaces already kept stay; the build goes on with them.
    nts_bTooDeep = TRUE;
    return;
  }
  // Highest first: the new height goes before the first lower one.
  INDEX iAt = ctKept;
  // With 3.0 and 1.0 kept and a new 2.0, the 1.0 moves to level 2 and the 2.0 lands on level 1.
  while (iAt > 0 && pf[ctStride * (size_t)(iAt - 1)] < fHeight) {
    pf[ctStride * (size_t)iAt] = pf[ctStride * (size_t)(iAt - 1)];
    iAt--;
  }
  pf[ctStride * (size_t)iAt] = fHeight;
  // Joining may now leave a neighbour within the tolerance below: keep one.
  if (iAt + 1 < NMB_DEPTH_LEVELS && pf[ctStride * (size_t)(iAt + 1)] != NMB_NO_SAMPLE &&
      std::fabs(pf[ctStride * (size_t)(iAt + 1)] - fHeight) <= NTS_MERGE_TOLERANCE) {
    for (INDEX l = iAt + 1; l + 1 < NMB_DEPTH_LEVELS; l++) pf[ctStride * (size_t)l] = pf[ctStride * (size_t)(l + 1)];
    pf[ctStride * (size_t)(NMB_DEPTH_LEVELS - 1)] = NMB_NO_SAMPLE;
  }
}

void CNavMeshTileSource::RasterizeTriangle(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2) {
  // Plan coordinates (x, z) in cells, with cell n's centre at n.
  const DOUBLE x0 = v0.x, z0 = v0.z, x1 = v1.x, z1 = v1.z, x2 = v2.x, z2 = v2.z;
  // Twice the signed area in plan. Vertical and collapsed triangles come out near zero and are
  // skipped before the division; the sign cancels in the weights, so either winding works.
  const DOUBLE dArea = (x1 - x0) * (z2 - z0) - (z1 - z0) * (x2 - x0);
  if (!std::isfinite(dArea) || std::fabs(dArea) < 1e-9) return;
  const DOUBLE dMinX = std::min({x0, x1, x2}), dMaxX = std::max({x0, x1, x2});
  const DOUBLE dMinZ = std::min({z0, z1, z2}), dMaxZ = std::max({z0, z1, z2});
  const DOUBLE dLast = NMB_TILE_CELLS - 1;
  if (dMaxX < 0 || dMaxZ < 0 || dMinX > dLast || dMinZ > dLast) return;
  // Clamped before the casts, so far corners cannot overflow INDEX. An extent of 2.3 to 5.9 gives
  // columns 3 to 5; one of 2.3 to 2.8 holds no centre and gives an empty range.
  const INDEX ix0 = (INDEX)std::ceil(std::max(dMinX, 0.0)), ix1 = (INDEX)std::floor(std::min(dMaxX, dLast));
  const INDEX iz0 = (INDEX)std::ceil(std::max(dMinZ, 0.0)), iz1 = (INDEX)std::floor(std::min(dMaxZ, dLast));
  const DOUBLE dInv = 1.0 / dArea;
  // A little slack keeps cells on a shared edge inside both triangles.
  const DOUBLE dSlack = -1e-7;
  for (INDEX iz = iz0; iz <= iz1; iz++) {
    const DOUBLE z = iz;
    for (INDEX ix = ix0; ix <= ix1; ix++) {
      const DOUBLE x = ix;
      // Each weight is the area opposite its corner over the whole. For (0, 0), (4, 0), (0, 4) and
      // the point (1, 1), dArea is 16, w0 = (9 - 1) / 16 = 0.5 and w1 = (1 + 3) / 16 = 0.25, which
      // leaves 0.25 for w2.
      const DOUBLE w0 = ((x1 - x) * (z2 - z) - (z1 - z) * (x2 - x)) * dInv;
      const DOUBLE w1 = ((x2 - x) * (z0 - z) - (z2 - z) * (x0 - x)) * dInv;
      const DOUBLE w2 = 1.0 - w0 - w1;
      if (w0 < dSlack || w1 < dSlack || w2 < dSlack) continue;
      const DOUBLE dHeight = w0 * v0.y + w1 * v1.y + w2 * v2.y;
      InsertSample(ix, iz, (FLOAT)dHeight);
    }
  }
}

void CNavMeshTileSource::FillTileSource(FLOAT fOriginX, FLOAT fOriginZ) {
  const size_t ctSamples = (size_t)NMB_TILE_CELLS * NMB_TILE_CELLS * NMB_DEPTH_LEVELS;
  nts_afSamples.assign(ctSamples, NMB_NO_SAMPLE);
  nts_mTileToWorld = Matrix34f(1, 0, 0, fOriginX, 0, 0, 1, 0, 0, 1, 0, fOriginZ);
  nts_fSlopeLimit = NMB_SLOPE_LIMIT_DEGREES * (3.14159265358979f / 180.0f);
  nts_bTooDeep = FALSE;
  nts_avWork.clear();

  CDynamicContainer<CHull> chu;
  wldFindHullsNearBox(chu, Box3f(-NMB_QUERY_EXTENT, -NMB_QUERY_EXTENT, -NMB_QUERY_EXTENT, NMB_QUERY_EXTENT,
                                 NMB_QUERY_EXTENT, NMB_QUERY_EXTENT));
  // First pass: the walkable triangles of the tile's hulls into the work
  // list, in tile cells.
  const FLOAT fTileSize = (FLOAT)NMB_TILE_CELLS / NMB_CELLS_PER_METRE;
  const FLOAT fMargin = 1.0f / NMB_CELLS_PER_METRE;
  const Box3f boxTile(fOriginX - fMargin, -NMB_QUERY_EXTENT, fOriginZ - fMargin, fOriginX + fTileSize + fMargin,
                      NMB_QUERY_EXTENT, fOriginZ + fTileSize + fMargin);
  // The cosine of the slope is n.y / fLength, so the test below can multiply instead of divide. At
  // a limit of 45 degrees a normal (3, 4, 0) of length 5 would pass, as 4 is above 3.54.
  const FLOAT fMinUp = std::cos(nts_fSlopeLimit);
  CStaticStackArray<Vector3f> avCorners;
  avCorners.SetAllocationStep(1024);
  for (INDEX i = 0; i < chu.Count(); i++) {
    CModelHull *phu = dynamic_cast<CModelHull *>(chu[i]);
    if (phu == nullptr) continue;
    const CEntity *pen = phu->GetOwner();
    if (pen != nullptr && (pen->en_ulFlags & ENF_IGNOREDBYNAVIGATION)) continue;
    avCorners.PopAll();
    phu->CollectTriangles(Matrix34f::Identity(), boxTile, avCorners);
    for (INDEX iCorner = 0; iCorner + 2 < avCorners.Count(); iCorner += 3) {
      const Vector3f &a = avCorners[iCorner], &b = avCorners[iCorner + 1], &c = avCorners[iCorner + 2];
      const Vector3f n = Cross(b - a, c - a);
      const FLOAT fLength = Length(n);
      // Seen from above, and no steeper than the limit.
      if (!std::isfinite(fLength) || fLength <= 0.0f || n.y < fMinUp * fLength) continue;
      for (const Vector3f *pv : {&a, &b, &c}) {
        // The half cell puts the centre of cell 0 at 0: with 4 cells per metre, 0.125 m from the
        // origin would give 0.5 - 0.5 = 0.
        nts_avWork.push_back(Vector3f((pv->x - fOriginX) * NMB_CELLS_PER_METRE - 0.5f, pv->y,
                                      (pv->z - fOriginZ) * NMB_CELLS_PER_METRE - 0.5f));
      }
    }
  }
  // Second pass: the work list into the samples.
  for (size_t iCorner = 0; iCorner + 2 < nts_avWork.size(); iCorner += 3) {
    RasterizeTriangle(nts_avWork[iCorner], nts_avWork[iCorner + 1], nts_avWork[iCorner + 2]);
  }
  std::vector<Vector3f>().swap(nts_avWork);
  if (nts_bTooDeep) conWarning("World contains too many depth levels to build a valid nav mesh.\n");
}
