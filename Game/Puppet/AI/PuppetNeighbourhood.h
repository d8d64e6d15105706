#pragma once
// Puppets binned by their positions into square cells of the x-z plane,
// made at once from a frame's puppets and then asked for those within a
// distance of a point. Many puppets asking for their neighbours in one
// frame make it once and ask it each: making it is linear in the puppets,
// and an answer looks only at the cells that the distance reaches, so the
// cost does not grow with the level. It holds the positions it was made
// with: after the puppets move it is made anew.
//
//   CPuppetNeighbourhood pnh;
//   pnh.Build(apen, ct, 5.0f);
//   pnh.FindWithin(apen[i], vPosition, 5.0f, apenNear);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include <vector>

class CEntity;

class CPuppetNeighbourhood {
public:
  // Bins the entities (each listed once) by their placements; a cell size
  // that is no positive number takes 1 m. Null entries are left out.
  void Build(CEntity *const *apen, INDEX ct, FLOAT fCellSize);
  // Appends every binned entity whose placement lies within the range of
  // the point (a sphere), the centre entity left out, once each.
  void FindWithin(const CEntity *penCenter, const Vector3f &vPoint, FLOAT fRange,
                  CStaticStackArray<CEntity *> &apenResult) const;
  INDEX Count(void) const { return (INDEX)pnh_aeEntries.size(); }

private:
  struct SEntry {
    Vector3f e_vPosition;
    CEntity *e_pen;
    SLONG e_slX, e_slZ;  // the cell
  };
  FLOAT pnh_fCellSize = 1.0f;
  ULONG pnh_ulMask = 0;                 // buckets - 1 (a power of two)
  std::vector<SEntry> pnh_aeEntries;    // grouped by bucket
  std::vector<INDEX> pnh_aiBucketStart; // per bucket its first entry, then the end
  std::vector<ULONG> pnh_aulBucketOf;   // scratch of Build

  ULONG BucketOf(SLONG slX, SLONG slZ) const;
  SLONG CellOf(FLOAT f) const;
};
