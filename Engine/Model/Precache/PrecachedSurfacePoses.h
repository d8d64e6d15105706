#pragma once
// The poses of the precached surfaces that rays test: the first ray that
// tests a surface record morphs and skins it and refits the surface's ray
// tree (CRenderMeshSurface::rms_ptrtRayTree, built by the first ray ever to
// test the surface) to the deformed vertices; the rays after it find their
// triangle through the tree. A pose is made again when anything that
// deforms the surface changed (its share of the bone palette, its morph
// weights, its streams, the skinning settings), and every pose is forgotten
// when the precache tables are cleared. Main thread only, like the precache.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// Tests the current surface (selected with the ray streams) like morphing,
// skinning and mdlRayTestPrecachedSurface do, with the same hit: the same
// triangle at the same distance. Surfaces of few triangles, and rays or
// poses that are not finite, are tested triangle by triangle.
BOOL mdlRayTestPrecachedSurfacePose(INDEX iSurface, const Vector3f &vOrigin, const Vector3f &vDirection);
// Forgets every pose (mdlClearPrecacheTables calls it).
void mdlForgetPrecachedSurfacePoses(void);
