#pragma once
// Simple lit solids and polygons for debug views: ellipsoids, cylinders and
// cones shaded by a fixed fake light, and outlined or filled polygons.

#include "Engine/Base/Types.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// Shape kinds of a shape record.
#define GFX_SHAPE_SPHERE    0
#define GFX_SHAPE_BOX       1
#define GFX_SHAPE_CAPSULE   2
#define GFX_SHAPE_CYLINDER  3
#define GFX_SHAPE_CONE      4
#define GFX_SHAPE_ELLIPSOID 5

struct SGfxShape {
  INDEX sh_iKind;
  Vector3f sh_vSize;
};

// Sines and cosines of the 16 steps k * 2pi / 16, filled once on first use;
// the marker tells whether they are.
#define GFU_CIRCLE_TABLE_FILLED 0x43495243UL
struct SGfuCircleTable {
  FLOAT ct_afSin[16];
  FLOAT ct_afCos[16];
  ULONG ct_ulMarker;
};
extern SGfuCircleTable gfu_ctCircleTable;
void gfuInitCircleTable(void);

// The grey of the fake light at circle step k (0..15).
COLOR gfuShadeGrey(INDEX iStep);

// A box of the three sizes about the origin (6 quads): the faces across z in
// the colour, across x in colour x 0xFFBFBFBF, across y in colour x
// 0xFF7F7F7F. With bNoCulling both sides draw; culling is on afterwards.
void gfuDrawShapeBox(FLOAT fSizeX, FLOAT fSizeY, FLOAT fSizeZ, COLOR col, BOOL bNoCulling);
// A capsule along y of the radius and overall height: a 16-sided cylinder
// between y = +-(height / 2 - radius) and two hemispheres of 4 bands x 16
// steps, 288 triangles shaded by the fake light.
void gfuDrawShapeCapsule(FLOAT fRadius, FLOAT fHeight, COLOR col, BOOL bNoCulling);

void gfuDrawEllipsoid(FLOAT fHalfX, FLOAT fHalfY, FLOAT fHalfZ, COLOR col, BOOL bDoubleSided);
void gfuDrawCylinder(FLOAT fRadius, FLOAT fHeight, COLOR col, BOOL bDoubleSided);
void gfuDrawCone(FLOAT fRadius, FLOAT fHeight, COLOR col, BOOL bDoubleSided);
// Kind 5 an ellipsoid of the halves of the sizes, 0 a sphere of half the
// first size, 1 a box of the sizes, 2 a capsule, 3 a cylinder and 4 a cone
// (radius half the first size, height the second); any other kind a unit
// sphere in 0xFFC87878.
void gfxDrawShape(const SGfxShape &sh, COLOR col, BOOL bDoubleSided);
// Kinds 0, 6, 8, 10, 14, 16, 18 and 20 outline the polygon; the others fill
// it. Fewer than 3 vertices draw nothing and trip the code guard once.
void gfuDrawPolygon(const Vector3f *av, INDEX ctVertices, INDEX iKind);
