/*
 * Bins entities into hashed cells of the x-z plane and answers which lie near a point. Build sorts
 * the entries so that a bucket's lie side by side, and FindWithin walks the buckets of the cells
 * in reach, or all entries when that is less work. Both must use the same cell size and mask,
 * which Build sets.
 */
#include "Game/Puppet/AI/PuppetNeighbourhood.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/World/Entities/Entity.h"
#include <cmath>

// Different cells can fall into one bucket, which is why entries keep their cell for FindWithin to
// compare.
ULONG CPuppetNeighbourhood::BucketOf(SLONG slX, SLONG slZ) const {
  const ULONG ul = (ULONG)slX * 73856093UL ^ (ULONG)slZ * 19349663UL;
  return (ul ^ (ul >> 15)) & pnh_ulMask;
}

SLONG CPuppetNeighbourhood::CellOf(FLOAT f) const {
  // Far-off or broken coordinates share the outermost cells.
  const FLOAT fCell = std::floor(f / pnh_fCellSize);
  // Written as a negated test so that a NaN lands here as well; the cast below then sees only
  // values that fit.
  if (!(fCell > -1e9f)) return -1000000000;
  if (!(fCell < 1e9f)) return 1000000000;
  return (SLONG)fCell;
}

void CPuppetNeighbourhood::Build(CEntity *const *apen, INDEX ct, FLOAT fCellSize) {
  static const IDENT idScope("CPuppetNeighbourhood::Build()");
  CProfileScope ps(idScope);
  pnh_fCellSize = std::isfinite(fCellSize) && fCellSize > 0.0f ? fCellSize : 1.0f;
  // At least 16 and at least twice the count: 20 entities need 40, so 64 buckets and the mask 63.
  ULONG ctBuckets = 16;
  while (ctBuckets < 2 * (ULONG)(ct > 0 ? ct : 0) && ctBuckets < (1UL << 30)) ctBuckets <<= 1;
  pnh_ulMask = ctBuckets - 1;
  // A counting sort by bucket: count, place the starts, fill.
  pnh_aiBucketStart.assign(ctBuckets + 1, 0);
  pnh_aulBucketOf.clear();
  std::vector<SEntry> aeRead;
  aeRead.reserve((size_t)(ct > 0 ? ct : 0));
  for (INDEX i = 0; i < ct; i++) {
    CEntity *pen = apen[i];
    if (pen == nullptr) continue;
    QuatVect qv;
    pen->GetPlacement(qv);
    SEntry e{qv.v, pen, CellOf(qv.v.x), CellOf(qv.v.z)};
    const ULONG ulBucket = BucketOf(e.e_slX, e.e_slZ);
    pnh_aulBucketOf.push_back(ulBucket);
    // Counted one place further on, so the running sum yields starts: counts of 2, 0 and 3 become
    // 0, 2, 2, 5.
    pnh_aiBucketStart[ulBucket + 1]++;
    aeRead.push_back(e);
  }
  for (ULONG ul = 0; ul < ctBuckets; ul++) pnh_aiBucketStart[ul + 1] += pnh_aiBucketStart[ul];
  pnh_aeEntries.resize(aeRead.size());
  // The fill advances a copy, as the starts themselves must survive for FindWithin.
  std::vector<INDEX> aiNext(pnh_aiBucketStart.begin(), pnh_aiBucketStart.end() - 1);
  for (size_t i = 0; i < aeRead.size(); i++) pnh_aeEntries[aiNext[pnh_aulBucketOf[i]]++] = aeRead[i];
}

void CPuppetNeighbourhood::FindWithin(const CEntity *penCenter, const Vector3f &vPoint, FLOAT fRange,
                                      CStaticStackArray<CEntity *> &apenResult) const {
  // Also turns away a NaN range, and a search before the first Build, when there are no starts to
  // read.
  if (pnh_aeEntries.empty() || !(fRange >= 0.0f)) return;
  const SLONG slX0 = CellOf(vPoint.x - fRange), slX1 = CellOf(vPoint.x + fRange);
  const SLONG slZ0 = CellOf(vPoint.z - fRange), slZ1 = CellOf(vPoint.z + fRange);
  // A range wider than the buckets visits each bucket's entries once
  // through their own cells only, so a huge range costs no more than all.
  const FLOAT fRange2 = fRange * fRange;
  // With cells of 5, a range of 5 about x = z = 7 reaches cells 0 to 2 each way, 9 in all; with 8
  // entries or fewer the plain scan runs.
  const SQUAD sqCells = ((SQUAD)slX1 - slX0 + 1) * ((SQUAD)slZ1 - slZ0 + 1);
  if (sqCells > (SQUAD)pnh_aeEntries.size()) {
    for (const SEntry &e : pnh_aeEntries) {
      if (e.e_pen != penCenter && LengthSquared(e.e_vPosition - vPoint) <= fRange2) apenResult.Push(e.e_pen);
    }
    return;
  }
  for (SLONG slZ = slZ0; slZ <= slZ1; slZ++) {
    for (SLONG slX = slX0; slX <= slX1; slX++) {
      const ULONG ulBucket = BucketOf(slX, slZ);
      for (INDEX i = pnh_aiBucketStart[ulBucket]; i < pnh_aiBucketStart[ulBucket + 1]; i++) {
        const SEntry &e = pnh_aeEntries[i];
        // Another cell of the same bucket is that cell's to report.
        if (e.e_slX != slX || e.e_slZ != slZ || e.e_pen == penCenter) continue;
        if (LengthSquared(e.e_vPosition - vPoint) <= fRange2) apenResult.Push(e.e_pen);
      }
    }
  }
}
