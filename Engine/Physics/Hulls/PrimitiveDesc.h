#pragma once
// CPrimitiveDesc: the one primitive-shape record of the system: a kind and
// three full sizes in the shape's own frame (centred on the origin, the
// round kinds standing along Y). Its operations are pure geometry: volume,
// mass properties, the local box, ray intervals and surface normals.
//
//   sphere     size X = diameter
//   box        sizes X, Y, Z = edges
//   capsule    size X = diameter, size Y = total height, caps included
//   cylinder   size X = diameter, size Y = height (a cone is tested as it)
//   ellipsoid  sizes X, Y, Z = extents
//
// A ray interval {t0, t1} is in multiples of the ray's direction, which need
// not be unit length; the empty interval is {3e38, -3e38}.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Geometry/Geometry.h"

class CDataType;

enum PrimitiveType : INDEX {
  PRT_SPHERE = 0,
  PRT_BOX = 1,
  PRT_CAPSULE = 2,
  PRT_CYLINDER = 3,
  PRT_CONE = 4,
  PRT_ELLIPSOID = 5,
};

// The normal of the kinds without a surface routine (cones) and
// the inertia of a shapeless hull.
constexpr Vector3f PHY_DEFAULT_NORMAL = Vector3f(0, 1, 0);

class CPrimitiveDesc {
public:
  PrimitiveType pd_prtType = PRT_SPHERE;
  FLOAT pd_fSizeX = 1.0f;
  FLOAT pd_fSizeY = 1.0f;
  FLOAT pd_fSizeZ = 1.0f;

  CPrimitiveDesc() = default;
  CPrimitiveDesc(PrimitiveType prt, FLOAT fSizeX, FLOAT fSizeY, FLOAT fSizeZ)
    : pd_prtType(prt), pd_fSizeX(fSizeX), pd_fSizeY(fSizeY), pd_fSizeZ(fSizeZ) {}
  bool operator==(const CPrimitiveDesc &) const = default;

  Vector3f GetSize(void) const { return Vector3f(pd_fSizeX, pd_fSizeY, pd_fSizeZ); }
  // Sphere 4/3 pi r^3, box X Y Z, cylinder pi r^2 Y, capsule the cylinder
  // of height Y - 2r plus a whole sphere; cones and ellipsoids 0.
  FLOAT GetVolume(void) const;
  // The principal moments of inertia of the solid of the given mass into
  // vInertia; FALSE and vInertia unchanged for cones and ellipsoids.
  BOOL GetInertia(FLOAT fMass, Vector3f &vInertia) const;
  // The box centred on the origin that holds the shape.
  Box3f GetBoundingBox(void) const;
  // Cones and ellipsoids 0.5, whatever their sizes.
  FLOAT GetInnerRadius(void) const;
  // The interval of a thin ray inside the shape (unknown kinds {0, 0}).
  Box1f IntersectRay(const Vector3f &vOrigin, const Vector3f &vDirection) const;
  // The same for the shape grown by a radius: a sphere's radius, a box's
  // half sizes, an ellipsoid's radii and the radius of the round kinds grow
  // by it, their length by twice it.
  Box1f IntersectThickRay(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fRadius) const;
  // The outward unit normal at a point near the surface; cones (0, 1, 0).
  Vector3f GetNormal(const Vector3f &vPoint) const;

  CDataType *mdGetDataType(void) const;
};

// Inertia of a solid box of full edges (x, y, z).
Vector3f phyBoxInertia(FLOAT fMass, FLOAT fSizeX, FLOAT fSizeY, FLOAT fSizeZ);
// Inertia of a solid Y-axis cylinder of radius r and height h.
Vector3f phyCylinderInertia(FLOAT fMass, FLOAT fRadius, FLOAT fHeight);

// Ray intervals of shapes centred on the origin (see above).
Box1f mthIntersectRaySphere(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fRadius);
Box1f mthIntersectRayInfiniteCylinder(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fRadius);
Box1f mthIntersectRayCylinder(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fRadius, FLOAT fHeight);
// A Y-axis capsule of radius r and total height H (caps included).
Box1f mthIntersectRayCapsule(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fRadius, FLOAT fHeight);
// An axis-aligned ellipsoid of the given radii; empty when one is 0.
Box1f mthIntersectRayEllipsoid(const Vector3f &vOrigin, const Vector3f &vDirection, const Vector3f &vRadii);

// The normal of the box face nearest to a point in box space: the axis of
// the smallest | |p_i| - size_i/2 | (ties to z, then y), signed as p.
Vector3f mthBoxFaceNormal(const Vector3f &vPoint, FLOAT fSizeX, FLOAT fSizeY, FLOAT fSizeZ);
// The outward unit normal of a Y-axis capsule of a total height: from the
// nearest point of its inner segment.
Vector3f mthCapsuleSurfaceNormal(const Vector3f &vPoint, FLOAT fRadius, FLOAT fHeight);
// The outward unit normal of an axis-aligned ellipsoid of the given radii
// (its gradient); (0, 1, 0) at the centre or for a flat one.
Vector3f mthEllipsoidSurfaceNormal(const Vector3f &vPoint, const Vector3f &vRadii);
// The outward unit normal of a Y-axis cylinder: the cap normal within the
// radius and within 0.00001 of a cap, else radial.
Vector3f mthCylinderSurfaceNormal(const Vector3f &vPoint, FLOAT fRadius, FLOAT fHeight);
