#pragma once
// Rays against the exact rendered triangles of a precached model: every
// model record of the hierarchy brings the ray into its own space, and
// every precached surface is morphed and skinned, then its triangles are
// tested. The nearest hit is kept in the current ray query and in the
// render-mesh hit record (phy_rmrhRenderMeshHit).
//
//   mdlResetPrecachedRayQuery();
//   mdl_prqRayQuery.prq_fMinDistance = ...;   // optional
//   mdlPrecacheModelData(pmi, mPlacement, mrp); mdlBuildBonePalette();
//   if (mdlRayTestPrecachedModel(vOrigin, vDirection)) ... mdl_prqRayQuery.prq_fHitDistance ...
//
// The ray is given in the unscaled space of the top model (record 1);
// distances are multiples of the direction, so they stay those of the
// caller's ray in every model. Main thread only, like the precache.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

struct SPrecachedRayQuery {
  FLOAT prq_fMinDistance = 0.0f;   // hits at or before it do not count
  FLOAT prq_fHitDistance = 3e38f;  // the nearest accepted hit so far
};
extern SPrecachedRayQuery mdl_prqRayQuery;
void mdlResetPrecachedRayQuery(void);

// Tests every model record from 1 on; TRUE when anything was hit. A model
// whose meshes have no render meshes at all is tested as the cube from -1
// to 1.
BOOL mdlRayTestPrecachedModel(const Vector3f &vOrigin, const Vector3f &vDirection);
// Tests one model record (its render and edit meshes).
BOOL mdlRayTestPrecachedRecord(const Vector3f &vOrigin, const Vector3f &vDirection, INDEX iModel);
// Tests the triangles of the current surface (selected and deformed), with
// the ray in its model's space; iSurface is the surface record.
BOOL mdlRayTestPrecachedSurface(INDEX iSurface, const Vector3f &vOrigin, const Vector3f &vDirection);
