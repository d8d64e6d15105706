#pragma once
// The geometry a road hands to the decal builder: the frame at every knot of
// its centre line and one region per pair of consecutive knots. Kept apart
// from the entity so that the same regions can be built without a world.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Rendering/Decals/RegionDecals.h"

// Edge direction (unit, across the road) and accumulated length at every knot.
void envRoadKnotFrames(const CStaticStackArray<Vector3f> &avKnots, CStaticStackArray<Vector3f> &avEdgeDirs,
                       CStaticStackArray<FLOAT> &afLength);
// One region per pair of consecutive knots, planes, corners and box taken into model space by
// mWorldToModel; boxWorld grows by each region's world-space box (corners grown by 0.25).
void envBuildRoadRegions(const CStaticStackArray<Vector3f> &avKnots, const CStaticStackArray<FLOAT> &afWidths,
                         const CStaticStackArray<Vector3f> &avEdgeDirs, const CStaticStackArray<FLOAT> &afLength,
                         FLOAT fTextureCoverage, const Matrix34f &mWorldToModel,
                         CStaticStackArray<CRoadSegmentRegion> &arsr, Box3f &boxWorld);
