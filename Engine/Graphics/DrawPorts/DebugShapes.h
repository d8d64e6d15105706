#pragma once
// Simple lit solids and polygons for debug views: ellipsoids, cylinders and
// cones shaded by a fixed fake light, and outlined or filled polygons.

#include "Engine/Base/Types.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Math/Vector.h"

// Shape kinds of a shape record.
#define GFX_SHAPE_SPHERE    0
#define GFX_SHAPE_CYLINDER  3
#define GFX_SHAPE_CONE      4
#define GFX_SHAPE_ELLIPSOID 5

struct SGfxShape {
  INDEX sh_iKind;
  Vector3f sh_vSize;
};

// Per channel a * b / 255, exact to rounding, 255 * 255 giving 255.
// The grey of the fake light at circle step k (0..15).
COLOR gfuShadeGrey(INDEX iStep);

void gfuDrawEllipsoid(FLOAT fHalfX, FLOAT fHalfY, FLOAT fHalfZ, COLOR col, BOOL bDoubleSided);
void gfuDrawCylinder(FLOAT fRadius, FLOAT fHeight, COLOR col, BOOL bDoubleSided);
void gfuDrawCone(FLOAT fRadius, FLOAT fHeight, COLOR col, BOOL bDoubleSided);
// Kind 5 an ellipsoid of the halves of the sizes, 0 a sphere of half the
// first size, 3 a cylinder and 4 a cone (radius half the first size, height
// the second); any other kind a unit sphere in 0xFFC87878.
void gfxDrawShape(const SGfxShape &sh, COLOR col, BOOL bDoubleSided);
// Kinds 0, 6, 8, 10, 14, 16, 18 and 20 outline the polygon; the others fill
// it. Fewer than 3 vertices draw nothing and trip the code guard once.
void gfuDrawPolygon(const Vector3f *av, INDEX ctVertices, INDEX iKind);
