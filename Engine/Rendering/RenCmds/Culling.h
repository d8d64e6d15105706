#pragma once
// Object culling: the settings it reads, the factors the scene preparation
// derives from them once per frame, and the straight-line tests that run for
// every candidate renderable in every view (distance, oriented box against
// the view's planes). Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Plane.h"

// Console variables.
extern BOOL ren_bFrustumCulling;         // reject objects outside a culling plane
extern BOOL ren_bAllowNoCulling;         // wholly-inside renderables skip the plane test
extern FLOAT ren_fLODBias;               // at least 0
extern FLOAT ren_fCullBiasSizeTreshold;  // 0.1 .. 1000

// Derived once per frame by renUpdateCullingFactors.
extern FLOAT renLODFactor;         // sqrt(ren_fLODBias)
extern FLOAT renLODFactorInverse;  // its reciprocal; 1e9 when the bias is 0
extern FLOAT renCullBiasCubed;     // ren_fCullBiasSizeTreshold cubed
// The LOD distance a model group forces on its members while they collect;
// REN_NO_FORCED_LOD otherwise.
extern FLOAT renForcedLODDistance;
#define REN_NO_FORCED_LOD (-3e38f)

// Clamps the two settings (writing the clamped values back) and derives the
// frame's factors; the scene preparation calls it once per frame.
void renUpdateCullingFactors(void);

// Most culling planes a view hands to culling: six of the frustum and six
// extra clip planes.
#define REN_MAX_CULLING_PLANES 12

// Where an oriented box lies against a set of planes (positive side inside).
enum ECullPlaneResult : INDEX {
  CPR_OUTSIDE = -1,   // wholly outside one plane (the test stopped there)
  CPR_CROSSING = 0,   // crosses at least one plane
  CPR_INSIDE = 1,     // inside every plane
};
ECullPlaneResult renTestBoxAgainstPlanes(const OBox3f &obox, const Plane4f *aplPlanes, INDEX ctPlanes);

// Squared distance from a point to an axis-aligned box; 0 inside.
FLOAT renSquaredDistanceToBox(const Vector3f &vPoint, const Box3f &box);

// A local box carried into view space: axes are the view rotation times the
// object rotation, the centre goes through the object and then the view
// placement, the half sizes are half the box sizes.
OBox3f renMakeViewBox(const Matrix34f &mView, const Matrix34f &mObject, const Box3f &boxLocal);

// The key that names an object in a view across frames: CRC-32 over the
// renderable's serial and then the view's identity, each most significant
// byte first.
ULONG renMakeObjectKey(ULONG ulRenderableSerial, ULONG ulViewIdentity);

// The per-object part of distance culling.
struct SObjectCullScales {
  FLOAT ocs_fSizeScale;  // LOD size scale
  FLOAT ocs_fCullScale;  // scale of the cull and near distances
};
// The frame's factors, unless the object is forced (cull scale unchanged,
// the caller replaces the distance) or large enough to ignore a bias above 1.
SObjectCullScales renGetObjectCullScales(const Box3f &boxLocal);
// Whether a squared distance lies between the near and the cull distance,
// both scaled by fScale: rejected when nearer than the near distance or not
// nearer than the cull distance.
BOOL renIsWithinCullDistances(FLOAT fDistance2, FLOAT fNear, FLOAT fCull, FLOAT fScale);
