#pragma once
// The x/z geometry of cutting footprints out of navigation polygons, shared
// by the cutter and by the obstacles that find the triangles they touch.
// Footprints are four corners (y unused) that always turn the same way
// about the vertical; mesh triangles turn the other way.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Game/AI/Navigation/Obstacles/Cutting/NavMeshCutter.h"

// The y of the cross product of two directions taken in x/z.
inline FLOAT navCrossY(const Vector3f &vA, const Vector3f &vB) { return vA.z * vB.x - vA.x * vB.z; }

// Where the polygon's edges (edge i from point i to point i + 1) cross the
// footprint's edges, sorted by their place around the footprint (ties keep
// the order found: polygon edge, then footprint edge); an edge through a
// footprint corner gives one record there, not one per footprint edge.
// Appends to acis.
void navFindFootprintIntersections(const Vector3f *pvPolygon, INDEX ctPolygon, const Vector3f avFootprint[4],
                                   CStaticStackArray<SCutIntersection> &acis);
// Whether two segments meet in x/z: neither lies strictly on one side of
// the other's line (touching counts). A segment that is a point in x/z
// meets nothing.
BOOL navDoSegmentsMeet(const Vector3f &vA0, const Vector3f &vA1, const Vector3f &vB0, const Vector3f &vB1);
// Whether the point lies strictly inside the footprint.
BOOL navIsPointInsideFootprint(const Vector3f &vPoint, const Vector3f avFootprint[4]);
// Whether every point of the polygon lies strictly inside the footprint.
BOOL navIsPolygonInsideFootprint(const Vector3f *pvPolygon, INDEX ctPolygon, const Vector3f avFootprint[4]);
// Whether every point of the polygon lies inside or on the footprint, and
// whether all of them lie outside or on one footprint edge's line: a
// polygon that only touches the footprint's border is wholly inside or
// wholly outside it.
BOOL navIsPolygonInClosedFootprint(const Vector3f *pvPolygon, INDEX ctPolygon, const Vector3f avFootprint[4]);
BOOL navIsPolygonBesideFootprint(const Vector3f *pvPolygon, INDEX ctPolygon, const Vector3f avFootprint[4]);
// Whether the point lies inside the polygon by the even-odd rule (edges
// straddling its z counted where they cross the half-line towards +x).
BOOL navIsPointInsidePolygon(const Vector3f &vPoint, const Vector3f *pvPolygon, INDEX ctPolygon);
// Whether the polygon and the footprint touch: their boundaries cross, the
// polygon lies wholly inside the footprint or the footprint wholly inside
// the polygon (its first corner inside).
BOOL navDoesPolygonTouchFootprint(const Vector3f *pvPolygon, INDEX ctPolygon, const Vector3f avFootprint[4]);
