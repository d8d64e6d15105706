/*
 * Computes the direction across the road and the running length at each knot, then builds a
 * four-sided region for each pair of consecutive knots. envRoadKnotFrames has to run first, since
 * its results are inputs of envBuildRoadRegions. Regions are worked out in world space and then
 * taken into model space. Two neighbours use the same edge points and the same upright plane at
 * their common knot, with opposite normals, so they meet there without a gap.
 */
#include "Game/Environment/Roads/RoadRegions.h"

#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Geometry/Plane.h"

#include <algorithm>
#include <cmath>

namespace {

const Vector3f _vUp(0.0f, 1.0f, 0.0f);

// A plane through the point with the normal pointing into the region.
Plane4f PlaneThrough(const Vector3f &vNormal, const Vector3f &vPoint) {
  // Points on the inner side give a positive value: the normal (1, 0, 0) through (3, 0, 0) has w =
  // -3, so x = 5 gives 2.
  return Plane4f(vNormal, -Dot(vNormal, vPoint));
}

Box3f GrownBox(const Vector3f *pvCorners, FLOAT fGrow) {
  Box3f box = Box3f::Empty();
  for (INDEX i = 0; i < 4; i++) {
    box.Include(pvCorners[i]);
  }
  // The corners of a level piece share one height, so without this margin the box would be flat.
  box.x0 -= fGrow; box.y0 -= fGrow; box.z0 -= fGrow;
  box.x1 += fGrow; box.y1 += fGrow; box.z1 += fGrow;
  return box;
}

}  // namespace

void envRoadKnotFrames(const CStaticStackArray<Vector3f> &avKnots, CStaticStackArray<Vector3f> &avEdgeDirs,
                       CStaticStackArray<FLOAT> &afLength) {
  avEdgeDirs.PopAll();
  afLength.PopAll();
  const INDEX ctKnots = avKnots.Count();
  if (ctKnots == 0) {
    return;
  }
  // One knot has no direction, so a fixed one is used; the outputs still hold one entry per knot.
  if (ctKnots == 1) {
    avEdgeDirs.Push() = Vector3f(0.0f, 0.0f, 1.0f);
    afLength.Push() = 0.0f;
    return;
  }
  avEdgeDirs.Reserve(ctKnots);
  afLength.Reserve(ctKnots);
  for (INDEX iKnot = 0; iKnot < ctKnots; iKnot++) {
    Vector3f vAlong;
    if (iKnot == 0) {
      vAlong = avKnots[1] - avKnots[0];
    } else if (iKnot == ctKnots - 1) {
      vAlong = avKnots[iKnot] - avKnots[iKnot - 1];
    } else {
      // This is half the step from the previous knot to the next, so the longer neighbour weighs
      // more. Knots (0, 0, 0), (4, 0, 0), (4, 0, 2) give (2, 0, 1) at the middle one.
      vAlong = ((avKnots[iKnot] - avKnots[iKnot - 1]) + (avKnots[iKnot + 1] - avKnots[iKnot])) * 0.5f;
    }
    // A vertical run gives a zero edge rather than NaNs.
    avEdgeDirs.Push() = Normalize(Cross(_vUp, vAlong));
  }
  // Lengths add up the straight pieces: knots (0, 0, 0), (3, 0, 4), (3, 0, 10) give 0, 5 and 11.
  afLength.Push() = 0.0f;
  for (INDEX iKnot = 1; iKnot < ctKnots; iKnot++) {
    afLength.Push() = afLength[iKnot - 1] + Length(avKnots[iKnot] - avKnots[iKnot - 1]);
  }
}

void envBuildRoadRegions(const CStaticStackArray<Vector3f> &avKnots, const CStaticStackArray<FLOAT> &afWidths,
                         const CStaticStackArray<Vector3f> &avEdgeDirs, const CStaticStackArray<FLOAT> &afLength,
                         FLOAT fTextureCoverage, const Matrix34f &mWorldToModel,
                         CStaticStackArray<CRoadSegmentRegion> &arsr, Box3f &boxWorld) {
  // Arrays of differing lengths (a half-built road) lay only the knots all of them have.
  INDEX ctKnots = avKnots.Count();
  ctKnots = std::min(ctKnots, afWidths.Count());
  ctKnots = std::min(ctKnots, avEdgeDirs.Count());
  ctKnots = std::min(ctKnots, afLength.Count());
  // No coverage to divide by: the texture stays at its start along the road.
  const BOOL bCoverage = std::isfinite(fTextureCoverage) && fTextureCoverage > 0.0f;
  const FLOAT fInvCoverage = bCoverage ? 1.0f / fTextureCoverage : 0.0f;

  if (ctKnots > 1) arsr.Reserve(ctKnots - 1);
  for (INDEX iKnot = 0; iKnot + 1 < ctKnots; iKnot++) {
    const Vector3f &vK0 = avKnots[iKnot];
    const Vector3f &vK1 = avKnots[iKnot + 1];
    const Vector3f &vE0 = avEdgeDirs[iKnot];
    const Vector3f &vE1 = avEdgeDirs[iKnot + 1];
    const Vector3f vH0 = vE0 * (afWidths[iKnot] * 0.5f);
    const Vector3f vH1 = vE1 * (afWidths[iKnot + 1] * 0.5f);
    // The corners run round the outline; the planes, model corners and UVs below keep this order.
    const Vector3f avWorld[4] = {vK0 + vH0, vK0 - vH0, vK1 - vH1, vK1 + vH1};
    const Vector3f &vAPlus = avWorld[0];
    const Vector3f &vAMinus = avWorld[1];
    const Vector3f &vBMinus = avWorld[2];
    const Vector3f &vBPlus = avWorld[3];

    // In order: the start edge, the minus side, the end edge and the plus side. Each normal is a
    // cross product with up, so the planes stand upright in world space and bound the region
    // sideways but not in height.
    const Plane4f aplWorld[4] = {
      PlaneThrough(Cross(vE0, _vUp), vAPlus),
      PlaneThrough(Cross(_vUp, Normalize(vBMinus - vAMinus)), vAMinus),
      PlaneThrough(Cross(_vUp, vE1), vBMinus),
      PlaneThrough(Cross(_vUp, Normalize(vAPlus - vBPlus)), vBPlus),
    };

    // Regions are appended, so those already in the array stay.
    CRoadSegmentRegion &rsr = arsr.Push();
    rsr.rsr_avPlanes.PopAll();
    for (INDEX iPlane = 0; iPlane < 4; iPlane++) {
      const Plane4f pl = mthTransformPlaneByInverse(mWorldToModel, aplWorld[iPlane]);
      rsr.rsr_avPlanes.Push() = Vector4f(pl.x, pl.y, pl.z, pl.w);
    }
    rsr.rsr_iUseTextureMatrix = 0;
    Vector3f avModel[4];
    for (INDEX iCorner = 0; iCorner < 4; iCorner++) {
      avModel[iCorner] = mWorldToModel.TransformPoint(avWorld[iCorner]);
    }
    // The box is taken from the corners with their real heights; the stored corners below keep
    // only x and z.
    rsr.rsr_boxRegion = GrownBox(avModel, 0.25f);
    for (INDEX iCorner = 0; iCorner < 4; iCorner++) {
      rsr.rsr_avCorners[iCorner] = Vector3f(avModel[iCorner].x, 0.0f, avModel[iCorner].z);
    }
    // U is not wrapped, so the texture runs on across a knot: with a coverage of 8, lengths 12 and
    // 20 give U 1.5 and 2.5. V goes from 0 on the plus edge to 1 on the minus edge.
    const FLOAT fU0 = afLength[iKnot] * fInvCoverage;
    const FLOAT fU1 = afLength[iKnot + 1] * fInvCoverage;
    rsr.rsr_avCornerUVs[0] = Vector2f(fU0, 0.0f);
    rsr.rsr_avCornerUVs[1] = Vector2f(fU0, 1.0f);
    rsr.rsr_avCornerUVs[2] = Vector2f(fU1, 1.0f);
    rsr.rsr_avCornerUVs[3] = Vector2f(fU1, 0.0f);

    boxWorld.Include(GrownBox(avWorld, 0.25f));
  }
}
