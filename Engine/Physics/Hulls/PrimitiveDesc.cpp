/*
 * Turns a primitive's kind and three full sizes into volume, inertia, a local box, ray intervals
 * and normals. Each CPrimitiveDesc method switches on the kind, halves the sizes where a radius or
 * half size is wanted and hands the values to a free function or a formula. Rays take one path:
 * IntersectRay and IntersectThickRay both go through IntersectShape to a per-kind routine, and
 * FiniteInterval then bounds the result. The capsule and cylinder routines are built from simpler
 * pieces (slab, endless cylinder, sphere), and the ellipsoid is scaled to a sphere. Nothing here
 * holds mutable state, and points and rays must already be in the shape's own frame.
 */
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// The value of pi the shape volumes are defined with.
static constexpr FLOAT PHY_PI = 3.1415927f;

// Each axis sums the squares of the two edges across it: mass 12 with edges 1, 2, 3 gives (4 + 9,
// 9 + 1, 1 + 4) = (13, 10, 5).
Vector3f phyBoxInertia(FLOAT fMass, FLOAT fSizeX, FLOAT fSizeY, FLOAT fSizeZ) {
  const FLOAT f = fMass / 12.0f;
  return Vector3f(f * (fSizeY * fSizeY + fSizeZ * fSizeZ), f * (fSizeZ * fSizeZ + fSizeX * fSizeX),
                  f * (fSizeX * fSizeX + fSizeY * fSizeY));
}

// The Y axis is the axis of symmetry, so X and Z share one moment. Mass 12, radius 2, height 1
// gives 12 * (1 + 1/12) = 13 across and 12 * 4 / 2 = 24 along Y.
Vector3f phyCylinderInertia(FLOAT fMass, FLOAT fRadius, FLOAT fHeight) {
  const FLOAT fXZ = fMass * (fRadius * fRadius / 4.0f + fHeight * fHeight / 12.0f);
  return Vector3f(fXZ, fMass * fRadius * fRadius / 2.0f, fXZ);
}

// A capsule of size X 2 and size Y 5 has a straight part 3 long: 3 pi plus the sphere's 4/3 pi,
// about 13.6. The 0 of the other kinds matters to CPrimitiveHull::SetMaterial, which then uses a
// buoyancy factor of 1 instead of dividing by the volume.
FLOAT CPrimitiveDesc::GetVolume(void) const {
  const FLOAT fR = pd_fSizeX * 0.5f;
  const FLOAT fSphere = 4.0f / 3.0f * PHY_PI * fR * fR * fR;
  switch (pd_prtType) {
    case PRT_SPHERE: return fSphere;
    case PRT_BOX: return pd_fSizeX * pd_fSizeY * pd_fSizeZ;
    case PRT_CYLINDER: return PHY_PI * fR * fR * pd_fSizeY;
    // The straight part between the caps plus the sphere the two caps make;
    // a capsule lower than its diameter is that sphere.
    case PRT_CAPSULE: return PHY_PI * fR * fR * std::max(pd_fSizeY - pd_fSizeX, 0.0f) + fSphere;
    default: return 0.0f;
  }
}

BOOL CPrimitiveDesc::GetInertia(FLOAT fMass, Vector3f &vInertia) const {
  const FLOAT fR = pd_fSizeX * 0.5f;
  switch (pd_prtType) {
    case PRT_SPHERE: {
      const FLOAT f = 0.4f * fMass * fR * fR;
      vInertia = Vector3f(f, f, f);
      return TRUE;
    }
    case PRT_BOX: vInertia = phyBoxInertia(fMass, pd_fSizeX, pd_fSizeY, pd_fSizeZ); return TRUE;
    // A capsule is taken as a cylinder of its total height, so its round caps count as full discs.
    case PRT_CAPSULE:
    case PRT_CYLINDER: vInertia = phyCylinderInertia(fMass, fR, pd_fSizeY); return TRUE;
    default: return FALSE;
  }
}

Box3f CPrimitiveDesc::GetBoundingBox(void) const {
  const FLOAT fR = pd_fSizeX * 0.5f;
  switch (pd_prtType) {
    case PRT_SPHERE: return Box3f(-fR, -fR, -fR, fR, fR, fR);
    case PRT_CAPSULE:
    case PRT_CYLINDER:
    case PRT_CONE: {
      const FLOAT fH = pd_fSizeY * 0.5f;
      return Box3f(-fR, -fH, -fR, fR, fH, fR);
    }
    // Boxes and ellipsoids, and also unknown kinds, take all three sizes.
    default: {
      const Vector3f vHalf = GetSize() * 0.5f;
      return Box3f(-vHalf, vHalf);
    }
  }
}

// CheckMove scales its tunnelling test by this radius, so a smaller value makes shorter moves cast
// a ray. A box of 1, 2, 0.2 gives 0.1, from its thinnest edge.
FLOAT CPrimitiveDesc::GetInnerRadius(void) const {
  switch (pd_prtType) {
    case PRT_SPHERE:
    case PRT_CAPSULE: return pd_fSizeX * 0.5f;
    case PRT_BOX: return std::min({pd_fSizeX, pd_fSizeY, pd_fSizeZ}) * 0.5f;
    case PRT_CYLINDER: return std::min(pd_fSizeX, pd_fSizeY) * 0.5f;
    default: return 0.5f;
  }
}

// The ray against the shape of this kind with radius r, height (or Y size)
// H and, for boxes, half sizes vHalf.
static Box1f IntersectShape(PrimitiveType prt, const Vector3f &vO, const Vector3f &vD, FLOAT fR, FLOAT fH,
                            const Vector3f &vHalf) {
  switch (prt) {
    case PRT_SPHERE: return mthIntersectRaySphere(vO, vD, fR);
    case PRT_BOX: return mthIntersectRayBox(Ray3f(vO, vD), Box3f(-vHalf, vHalf));
    case PRT_CAPSULE: return mthIntersectRayCapsule(vO, vD, fR, fH);
    case PRT_CYLINDER:
    case PRT_CONE: return mthIntersectRayCylinder(vO, vD, fR, fH);
    case PRT_ELLIPSOID: return mthIntersectRayEllipsoid(vO, vD, vHalf);
    // Unknown kinds have no shape: rays meet them at {0, 0}.
    default: return Box1f(0.0f, 0.0f);
  }
}

// A finite interval or the empty one: products of huge inputs overflow, and
// an end that is not a number or past 3e38 must not reach the ray casters.
static inline Box1f FiniteInterval(const Box1f &box) {
  // The operand order matters: with a NaN as first argument std::max and std::min return it, so it
  // survives to the comparison below and yields the empty interval. Swapped, the NaN would turn
  // into a bound and pass as a valid end.
  const FLOAT f0 = std::min(std::max(box.x0, -MTH_INFINITY), MTH_INFINITY);
  const FLOAT f1 = std::min(std::max(box.x1, -MTH_INFINITY), MTH_INFINITY);
  if (!(f0 <= f1)) return Box1f::Empty();
  return Box1f(f0, f1);
}

Box1f CPrimitiveDesc::IntersectRay(const Vector3f &vOrigin, const Vector3f &vDirection) const {
  return FiniteInterval(
      IntersectShape(pd_prtType, vOrigin, vDirection, pd_fSizeX * 0.5f, pd_fSizeY, GetSize() * 0.5f));
}

Box1f CPrimitiveDesc::IntersectThickRay(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fRadius) const {
  // The radius is added on both sides of the centre, hence once to half sizes and twice to the
  // full height. A box of 1, 2, 1 grown by 0.25 has half sizes 0.75, 1.25, 0.75 and keeps its
  // sharp corners.
  const Vector3f vHalf = GetSize() * 0.5f + Vector3f(fRadius, fRadius, fRadius);
  return FiniteInterval(IntersectShape(pd_prtType, vOrigin, vDirection, pd_fSizeX * 0.5f + fRadius,
                                       pd_fSizeY + 2.0f * fRadius, vHalf));
}

// The sizes used are the ungrown ones, while TestRay may pass a hit on the grown shape, so the
// point can lie outside the surface by about the test radius.
Vector3f CPrimitiveDesc::GetNormal(const Vector3f &vPoint) const {
  switch (pd_prtType) {
    case PRT_SPHERE: return Normalize(vPoint);
    case PRT_BOX: return mthBoxFaceNormal(vPoint, pd_fSizeX, pd_fSizeY, pd_fSizeZ);
    case PRT_CAPSULE: return mthCapsuleSurfaceNormal(vPoint, pd_fSizeX * 0.5f, pd_fSizeY);
    case PRT_CYLINDER: return mthCylinderSurfaceNormal(vPoint, pd_fSizeX * 0.5f, pd_fSizeY);
    case PRT_ELLIPSOID: return mthEllipsoidSurfaceNormal(vPoint, GetSize() * 0.5f);
    // Cones have no surface routine.
    default: return PHY_DEFAULT_NORMAL;
  }
}

// ---- ray intervals

Box1f mthIntersectRaySphere(const Vector3f &vO, const Vector3f &vD, FLOAT fRadius) {
  // Solves |O + tD| = r. fDisc is the squared radius less the squared distance of the line from
  // the centre; dividing by D·D keeps t in multiples of D. For O = (-5, 0, 0), D = (2, 0, 0), r =
  // 1: fG = -10, fB = 0.25, fDisc = 25 - 24 = 1, giving {2, 3}. A ray that just touches gives an
  // interval of one point.
  const FLOAT fG = Dot(vO, vD);
  const FLOAT fB = 1.0f / Dot(vD, vD);
  const FLOAT fDisc = fG * fG * fB - (Dot(vO, vO) - fRadius * fRadius);
  // Also refuses a NaN from a zero direction.
  if (!(fDisc >= 0.0f)) return Box1f::Empty();
  const FLOAT fH = std::sqrt(fB * fDisc);
  const FLOAT fM = fG * fB;
  return Box1f(-fM - fH, fH - fM);
}

Box1f mthIntersectRayInfiniteCylinder(const Vector3f &vO, const Vector3f &vD, FLOAT fRadius) {
  const FLOAT fE = std::sqrt(vD.x * vD.x + vD.z * vD.z);
  // A ray this close to parallel with Y stays at one distance from the axis, so it is inside for
  // its whole length or not at all; this also avoids dividing by a tiny fE.
  if (fE < 0.00001f) {
    if (vO.x * vO.x + vO.z * vO.z <= fRadius * fRadius) return Box1f(-MTH_INFINITY, MTH_INFINITY);
    return Box1f::Empty();
  }
  const FLOAT fUX = vD.x / fE, fUZ = vD.z / fE;
  // fS is the distance in the XZ plane to the point nearest the axis; the final division by fE
  // turns it back into multiples of vD. With O = (-4, 0, 0), D = (2, 0, 0), r = 1: fE = 2, fS = 4,
  // fQ = 1, so {1.5, 2.5}.
  const FLOAT fS = -(vO.x * fUX + vO.z * fUZ);
  const FLOAT fCX = vO.x + fUX * fS, fCZ = vO.z + fUZ * fS;
  const FLOAT fH = fRadius * fRadius - (fCX * fCX + fCZ * fCZ);
  if (!(fH > 0.0f)) return Box1f::Empty();
  const FLOAT fQ = std::sqrt(fH);
  return Box1f((fS - fQ) / fE, (fS + fQ) / fE);
}

Box1f mthIntersectRayCylinder(const Vector3f &vO, const Vector3f &vD, FLOAT fRadius, FLOAT fHeight) {
  const Box1f boxSlab = mthIntersectRaySlab(vO, vD, fHeight * 0.5f);
  if (boxSlab.IsEmpty()) return Box1f::Empty();
  const Box1f boxSide = mthIntersectRayInfiniteCylinder(vO, vD, fRadius);
  // An empty side interval needs no test of its own: its reversed ends survive the max and min.
  // Any other reversed overlap is replaced by the one standard empty interval.
  const Box1f box(std::max(boxSlab.x0, boxSide.x0), std::min(boxSlab.x1, boxSide.x1));
  return box.IsEmpty() ? Box1f::Empty() : box;
}

Box1f mthIntersectRayCapsule(const Vector3f &vO, const Vector3f &vD, FLOAT fRadius, FLOAT fHeight) {
  const Box1f boxSide = mthIntersectRayInfiniteCylinder(vO, vD, fRadius);
  if (boxSide.IsEmpty()) return Box1f::Empty();
  // A capsule lower than its diameter is a sphere: its segment has no length.
  const FLOAT fSegment = std::max(fHeight * 0.5f - fRadius, 0.0f);
  // The capsule is convex, so the pieces a ray crosses join into one interval and taking the outer
  // ends is exact. Radius 1, height 4, a ray from (0, 5, 0) along -Y: the straight part gives {4,
  // 6}, the top sphere {3, 5}, the bottom one {5, 7}, together {3, 7}.
  Box1f box = Box1f::Empty();
  const Box1f boxSlab = mthIntersectRaySlab(vO, vD, fSegment);
  const Box1f boxInner(std::max(boxSlab.x0, boxSide.x0), std::min(boxSlab.x1, boxSide.x1));
  if (!boxInner.IsEmpty()) box.Include(boxInner);
  // Moving the origin down by the segment's half length puts the top cap's centre at the origin,
  // where the sphere routine expects it; the bottom cap is the mirror case.
  const Box1f boxTop = mthIntersectRaySphere(vO - Vector3f(0, fSegment, 0), vD, fRadius);
  if (!boxTop.IsEmpty()) box.Include(boxTop);
  const Box1f boxBottom = mthIntersectRaySphere(vO + Vector3f(0, fSegment, 0), vD, fRadius);
  if (!boxBottom.IsEmpty()) box.Include(boxBottom);
  return box.IsEmpty() ? Box1f::Empty() : box;
}

Box1f mthIntersectRayEllipsoid(const Vector3f &vO, const Vector3f &vD, const Vector3f &vRadii) {
  const Vector3f vR(std::fabs(vRadii.x), std::fabs(vRadii.y), std::fabs(vRadii.z));
  // A flat ellipsoid holds nothing a ray could pass through.
  if (!(vR.x > 0.0f && vR.y > 0.0f && vR.z > 0.0f)) return Box1f::Empty();
  // Scaled to the unit sphere the distances along the ray stay the same.
  const Vector3f vOS(vO.x / vR.x, vO.y / vR.y, vO.z / vR.z);
  // The scaled direction must not be normalized, or the distances would change. Radii (1, 2, 1), O
  // = (0, -6, 0), D = (0, 1, 0) become O = -3 and D = 0.5 along Y, giving {4, 8}.
  const Vector3f vDS(vD.x / vR.x, vD.y / vR.y, vD.z / vR.z);
  return mthIntersectRaySphere(vOS, vDS, 1.0f);
}

// ---- surface normals

Vector3f mthBoxFaceNormal(const Vector3f &vPoint, FLOAT fSizeX, FLOAT fSizeY, FLOAT fSizeZ) {
  const FLOAT fDX = std::fabs(std::fabs(vPoint.x) - fSizeX * 0.5f);
  const FLOAT fDY = std::fabs(std::fabs(vPoint.y) - fSizeY * 0.5f);
  const FLOAT fDZ = std::fabs(std::fabs(vPoint.z) - fSizeZ * 0.5f);
  // A coordinate of 0 has sign 0, so the centre of a cube yields the zero vector, not a unit
  // normal.
  const auto Sign = [](FLOAT f) { return f > 0.0f ? 1.0f : (f < 0.0f ? -1.0f : 0.0f); };
  if (fDZ <= fDY && fDZ <= fDX) return Vector3f(0, 0, Sign(vPoint.z));
  if (fDY <= fDX) return Vector3f(0, Sign(vPoint.y), 0);
  return Vector3f(Sign(vPoint.x), 0, 0);
}

Vector3f mthCapsuleSurfaceNormal(const Vector3f &vPoint, FLOAT fRadius, FLOAT fHeight) {
  // From the nearest point of the inner segment; a capsule lower than its
  // diameter has a segment of no length.
  const FLOAT fH = std::max(fHeight * 0.5f - fRadius, 0.0f);
  // Beside the segment the Y difference is 0 and the normal is radial; beyond its ends it points
  // away from the cap's centre. The clamp needs fH not to be negative, which the max above
  // ensures.
  const FLOAT fY = std::clamp(vPoint.y, -fH, fH);
  return Normalize(Vector3f(vPoint.x, vPoint.y - fY, vPoint.z));
}

Vector3f mthEllipsoidSurfaceNormal(const Vector3f &vPoint, const Vector3f &vRadii) {
  // The gradient (x/a², y/b², z/c²), in double: tiny radii square below the
  // float range.
  const double dA = std::fabs(vRadii.x), dB = std::fabs(vRadii.y), dC = std::fabs(vRadii.z);
  if (!(dA > 0.0 && dB > 0.0 && dC > 0.0)) return PHY_DEFAULT_NORMAL;
  // The normal is not parallel to the point: radii (2, 1, 1) and the point (1.6, 0.6, 0) give the
  // gradient (0.4, 0.6, 0), which leans towards Y.
  const double dX = vPoint.x / (dA * dA), dY = vPoint.y / (dB * dB), dZ = vPoint.z / (dC * dC);
  const double dLength = std::sqrt(dX * dX + dY * dY + dZ * dZ);
  if (!(dLength > 0.0) || !std::isfinite(dLength)) return PHY_DEFAULT_NORMAL;
  return Vector3f((FLOAT)(dX / dLength), (FLOAT)(dY / dLength), (FLOAT)(dZ / dLength));
}

Vector3f mthCylinderSurfaceNormal(const Vector3f &vPoint, FLOAT fRadius, FLOAT fHeight) {
  const FLOAT fH = fHeight * 0.5f;
  // Caps are tried first, so a point on the rim gets the cap's normal. The small tolerance lets a
  // cap hit that rounding left just below the cap still count as one.
  if (vPoint.x * vPoint.x + vPoint.z * vPoint.z <= fRadius * fRadius) {
    if (vPoint.y >= fH - 0.00001f) return Vector3f(0, 1, 0);
    if (vPoint.y <= -fH + 0.00001f) return Vector3f(0, -1, 0);
  }
  return Normalize(Vector3f(vPoint.x, 0.0f, vPoint.z));
}

// ---- reflection

CDataType *CPrimitiveDesc::mdGetDataType(void) const { return mdTypeOf<CPrimitiveDesc>(); }

static constexpr SDeclEnumEntry _adeePrimitiveType[] = {
  {PRT_SPHERE, "PRT_SPHERE", "Sphere"},       {PRT_BOX, "PRT_BOX", "Box"},
  {PRT_CAPSULE, "PRT_CAPSULE", "Capsule"},    {PRT_CYLINDER, "PRT_CYLINDER", "Cylinder"},
  {PRT_CONE, "PRT_CONE", "Cone"},             {PRT_ELLIPSOID, "PRT_ELLIPSOID", "Ellipsoid"},
};
// Types are given by name as strings, so "PrimitiveType" here has to match the name the enum is
// declared under below; CPrimitiveHull's own table refers to "CPrimitiveDesc" the same way.
static constexpr SDeclMember _admPrimitiveDesc[] = {
  MD_MEMBER(CPrimitiveDesc, pd_prtType, "PrimitiveType").Display("Type"),
  MD_MEMBER(CPrimitiveDesc, pd_fSizeX, "FLOAT").Display("Size X"),
  MD_MEMBER(CPrimitiveDesc, pd_fSizeY, "FLOAT").Display("Size Y"),
  MD_MEMBER(CPrimitiveDesc, pd_fSizeZ, "FLOAT").Display("Size Z"),
};
static constexpr SDeclRecord _adrPrimitiveDesc[] = {
  mdEnum<PrimitiveType>("PrimitiveType", _adeePrimitiveType),
  mdStruct<CPrimitiveDesc>("CPrimitiveDesc").Members(_admPrimitiveDesc),
};
MD_DECLARE_BLOCK("Engine", "Physics/Hulls/PrimitiveDesc", _adrPrimitiveDesc);
