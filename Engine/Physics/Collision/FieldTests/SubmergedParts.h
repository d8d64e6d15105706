#pragma once
// The part of a primitive hull below a fluid's surface, which sets its
// buoyancy. Boxes, and the octagonal prisms that stand for capsules and
// cylinders, are cut face by face by the surface; the kept polygons and a
// reference point on the surface make tetrahedra whose signed volumes and
// moments add up to the submerged volume and its centre.
//
//   SSubmergedPart sp;
//   if (phyGetSubmergedPart(*phuPrimitive, *phuFluid, sp) && sp.sp_fVolume > 0.0f) ...

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CPrimitiveHull;
class CFluidHull;

// The part of a primitive below a fluid's surface, world space. Nothing
// submerged is the volume 0 with the shape's centre as the centre.
struct SSubmergedPart {
  FLOAT sp_fVolume = 0.0f;       // submerged volume
  FLOAT sp_fDepth = 0.0f;        // depth of the deepest submerged point, times the side factor
  Vector3f sp_vCenter = Vector3f(0, 0, 0);  // centre of the submerged volume
};

// The submerged part by the primitive's kind: sphere, box, capsule and
// cylinder (as their enclosing octagonal prism over the whole length);
// FALSE and an empty part for cones and ellipsoids. A fluid box whose
// minimum exceeds its maximum, or that holds a value that is not finite,
// submerges nothing; so does a result that is not finite.
BOOL phyGetSubmergedPart(const CPrimitiveHull &phuPrimitive, const CFluidHull &phuFluid, SSubmergedPart &sp);
BOOL phyGetSubmergedBox(const CPrimitiveHull &phuPrimitive, const CFluidHull &phuFluid, SSubmergedPart &sp);
BOOL phyGetSubmergedPrism(const CPrimitiveHull &phuPrimitive, const CFluidHull &phuFluid, SSubmergedPart &sp);
BOOL phyGetSubmergedSphere(const CPrimitiveHull &phuPrimitive, const CFluidHull &phuFluid, SSubmergedPart &sp);

// Adds one kept polygon to the sums, the points given in the fluid's axes
// (Y up through the surface): for each fan triangle (P0, Pi, Pi+1) the
// signed volume v = ((Pi - R) x (Pi+1 - R)) . (P0 - R) / 6 of its
// tetrahedron with the reference point R goes to fVolume and
// v (P0 + Pi + Pi+1 - 3R) / 4 to vMoment; each point's depth
// -(P.y - R.y) x fSide raises fDeepest when larger.
void phyAccumulatePolygonVolume(const Vector3f *avPoints, INDEX ctPoints, FLOAT fSide, const Vector3f &vReference,
                                FLOAT &fVolume, Vector3f &vMoment, FLOAT &fDeepest);
