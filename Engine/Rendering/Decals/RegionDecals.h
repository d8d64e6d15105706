#pragma once
// Decals laid onto one model instance along regions of its surface (the
// segments of a road): every region is a convex column bounded by its
// planes, and the model's triangles inside it take texture coordinates
// spread over the region's four corners in the model's horizontal (x, z)
// plane, or given by the region's texture matrix. The geometry goes into the
// instance's decal holder under one identifier, so the owner removes it with
// mdlRemoveModelDecals.
//
//   CStaticStackArray<CRoadSegmentRegion> arsr;
//   CRoadSegmentRegion &rsr = arsr.Push();   // planes, corners, box in model space
//   renAddModelDecal(arsr, ulDecalID, pmi, pdc, MTH_PI, boxModel, Vector3f(0, -1, 0));
//
// Main thread only, as every decal build is.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CDecalConfig;
class CModelInstance;

// One region, everything in the model's space (the space of the instance's
// placement, stretch included).
class CRoadSegmentRegion {
public:
  // Bounding planes (normal, distance), the region on their positive side:
  // start cap, minus side, end cap, plus side.
  CStaticStackArray<Vector4f> rsr_avPlanes;
  // Non-zero: texture coordinates from rsr_mTexture instead of the corners.
  INDEX rsr_iUseTextureMatrix = 0;
  // A+, A-, B-, B+ (their y unused); the quadrilateral splits into the
  // triangles (A+, A-, B-) and (A+, B-, B+).
  Vector3f rsr_avCorners[4] = {Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
  Vector2f rsr_avCornerUVs[4] = {Vector2f(0, 0), Vector2f(0, 0), Vector2f(0, 0), Vector2f(0, 0)};
  // A point's coordinates are the x and y of the matrix times (point, 1)
  // over its w.
  Matrix44f rsr_mTexture = Matrix44f::Identity();
  Box3f rsr_boxRegion = Box3f::Empty();

  CRoadSegmentRegion() { rsr_avPlanes.SetAllocationStep(16); }
};

// Cuts the regions out of the instance's triangles that meet the box (in the
// instance's unstretched space) and stores them as decal geometry of the
// configuration under the identifier. Triangles whose normal is turned more
// than the clip angle (radians) away from the reverse of the projection
// direction are skipped; pi or more keeps every triangle. Nothing without
// an instance, its model or a configuration, nor for a zero stretch; a
// region with a coordinate that is not finite adds nothing. Not held to the
// frame's budget of spawned decal triangles. The count of decal triangles
// made.
INDEX renAddModelDecal(const CStaticStackArray<CRoadSegmentRegion> &arsr, ULONG ulDecalID, CModelInstance *pmi,
                       CDecalConfig *pdc, FLOAT fClipAngle, const Box3f &boxModel, const Vector3f &vDirection);
