#pragma once
// Object culling: the settings it reads, the factors the scene preparation
// derives from them once per frame, and the straight-line tests that run for
// every candidate renderable in every view (distance, oriented box against
// the view's planes). Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"

// Console variables (the LOD bias and the cull-bias size are the frame's,
// SceneFrame.h, which derives the frame's factors from them).
extern BOOL ren_bFrustumCulling;   // reject objects outside a culling plane
extern BOOL ren_bAllowNoCulling;   // wholly-inside renderables skip the plane test

// The LOD distance a model group forces on its members while they collect;
// REN_NO_FORCED_LOD otherwise.
extern FLOAT renForcedLODDistance;
#define REN_NO_FORCED_LOD (-3e38f)

// Most culling planes a view hands to culling: six of the frustum and six
// extra clip planes.
#define REN_MAX_CULLING_PLANES 12

// Where an oriented box lies against a set of planes (positive side inside).
enum ECullPlaneResult : INDEX {
  CPR_OUTSIDE = -1,   // wholly outside one plane (the test stopped there)
  CPR_CROSSING = 0,   // crosses at least one plane
  CPR_INSIDE = 1,     // inside every plane
  CPR_UNTESTED = 2,   // no test made (never a test's result)
};
// Planes are (normal, distance), a point p inside when normal.p + distance >= 0.
ECullPlaneResult renTestBoxAgainstPlanes(const OBox3f &obox, const Vector4f *avPlanes, INDEX ctPlanes);

// Sets the culling planes that object culling reads (those a view's Apply
// sets): the six planes of projection x view (left, right, bottom, top,
// near, far), then up to six extra planes given in view space, taken into
// the same world space; a count outside 0..6 is clamped.
void renSetCullingFrustum(const Matrix44f &mProjection, const Matrix34f &mView, const Vector4f *avExtraPlanes,
                          INDEX ctExtraPlanes);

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

// The frame's factors, derived once per frame from the LOD bias and the
// cull-bias size.
struct SCullingFactors {
  FLOAT cf_fSizeFactor;       // sqrt of the LOD bias
  FLOAT cf_fCullFactor;       // its reciprocal (1e9 for a bias of 0)
  FLOAT cf_fVolumeThreshold;  // the cull-bias size cubed
};
// The per-object part of distance culling.
struct SObjectCullScales {
  FLOAT ocs_fSizeScale;  // LOD size scale
  FLOAT ocs_fCullScale;  // scale of the cull and near distances
};
// The frame's factors, unless the object is large enough to ignore a bias
// above 1. Objects of a forced LOD distance keep them.
SObjectCullScales renGetObjectCullScales(const Box3f &boxLocal, const SCullingFactors &cf, BOOL bForcedLOD);
// Whether a squared distance lies between the near and the cull distance,
// both scaled by fScale: rejected when nearer than the near distance or not
// nearer than the cull distance.
BOOL renIsWithinCullDistances(FLOAT fDistance2, FLOAT fNear, FLOAT fCull, FLOAT fScale);
