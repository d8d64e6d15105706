#pragma once
// Outlines, ellipses, planes and the frame-rate colours of debug views, drawn
// immediately through the simple shader with the device's current object
// placement.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// The 12 edges of the box as solid lines, depth tested; depth writes on or
// off by the flag.
void gfuDrawBoxOutline(const Box3f &box, COLOR col, BOOL bDepthWrite);
// 32 solid segments through c + u a cos t + v b sin t.
void gfuDrawEllipse(const Vector3f &vCentre, const Vector3f &vAxisU, const Vector3f &vAxisV, FLOAT fRadiusU,
                    FLOAT fRadiusV, COLOR col);
// The four corners of a 2048-wide square across the normal's largest axis,
// projected onto the plane (n.p + d = 0); they are filled in the colour as
// two triangles unless it is 0. With bNoCulling both sides draw; culling is
// on afterwards.
void gfuDrawPlane(const Plane4f &pl, COLOR col, BOOL bNoCulling);
// Those four corners.
void gfuGetPlaneCorners(const Plane4f &pl, Vector3f (&av)[4]);
// The colour (alpha 0) of a frame rate: 100 and above white, 60 cyan, 30
// green, 20 yellow, 10 light red, below red.
COLOR gfuColorForFrameRate(FLOAT fValue);

// The tangent frames of a mesh at its placement: per vertex a line 0.1 along
// the normal in blue, and with tangents (xyz and handedness in w) 0.1 along
// the tangent in red and along normal x tangent x handedness in green.
void gfuDrawMeshTangentFrames(const Matrix34f &mPlacement, const Vector3f *avPositions, const Vector3f *avNormals,
                              const Vector4f *avTangents, INDEX ctVertices);
// The edges of a cloth (two 16-bit vertex indices each) between its node
// positions, at its placement, in 0x000000FF.
void gfuDrawClothEdges(const QuatVect &qvPlacement, const Vector3f *avNodes, INDEX ctNodes, const UWORD *auwEdges,
                       INDEX ctEdges);
