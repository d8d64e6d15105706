#pragma once
// The centre line of a road: one cubic Hermite segment between each pair of
// consecutive control points, halved recursively until every straight piece
// keeps within the tolerance of the curve. The knots of a segment come out in
// order of increasing parameter; widths vary linearly with the parameter.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// One control point: where it stands (its -Z is the road's forward
// direction), its tangent length and the road's width there.
struct SRoadControlPoint {
  QuatVect rcp_qvPlacement = QuatVect::Identity();
  FLOAT rcp_fTangentLength = 10.0f;
  FLOAT rcp_fWidth = 2.0f;
};

// One segment being refined, handed down the recursion.
struct SRoadSegment {
  Vector3f rs_vP0, rs_vT0, rs_vP1, rs_vT1;
  FLOAT rs_fW0, rs_fW1;
  FLOAT rs_fTolerance;
  INDEX rs_ctMaxKnots;  // no step begins once more knots than this are stored
  INDEX rs_ctKnotCap;   // mid points of steps under way stop at this count
};

// Appends the knots (and widths) strictly between the parameters a and b.
void envSubdivideRoadSegment(const SRoadSegment &rs, FLOAT fA, FLOAT fB, CStaticStackArray<Vector3f> &avKnots,
                             CStaticStackArray<FLOAT> &afWidths);
// The knots of the whole line: every control point is one, and the line never
// holds more than the maximum plus the count of control points. The arrays
// are emptied first.
void envBuildRoadCentreLine(const CStaticStackArray<SRoadControlPoint> &arcp, FLOAT fTolerance, INDEX ctMaxKnots,
                            CStaticStackArray<Vector3f> &avKnots, CStaticStackArray<FLOAT> &afWidths);
