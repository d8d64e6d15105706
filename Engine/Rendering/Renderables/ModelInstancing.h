#pragma once
// Instanced model drawing: many copies of one static model drawn with one
// draw per surface and shader. Each copy gives its placement (the rotation
// columns scaled by its stretch) and its model instance; the shaders append
// their per-instance records for every copy, and the records reach the GPU
// programs as the draw state's instance data.
//
//   renRenderModelInstanced(fLOD, boxAll, apmi, amPlacements, ctCopies);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Graphics/Shader/Shader.h"

class CModelInstance;
class CRenderMesh;
class CRenderMeshLOD;
class CRenderMeshSurface;
class CCombinedMeshSurface;
class CShaderModifierList;

// The per-copy records the instanced drawing builds while it draws: the
// copies' placements and their model instances (parallel).
struct SModelInstances {
  CStaticStackArray<Matrix34f> mins_amPlacements;
  CStaticStackArray<CModelInstance *> mins_apmiInstances;
};

// Draws every copy of the first copy's configuration: the LOD chosen by the
// distance over the first copy's largest stretch, one draw per surface and
// shader entry. Face culling flips while the first copy is mirrored.
void renRenderModelInstanced(FLOAT fLODDistance, const Box3f &box, const SModelInstances &mins);
// The depth of every copy: the LOD's combined surface in one draw with the
// placements as instance data, then every surface outside it through the
// depth execution mode with the first shader entry's records.
void renRenderDepthInstanced(FLOAT fLODDistance, const SModelInstances &mins, const FLOAT *pfDepthRange,
                             BOOL bShadow);
// The draw state for a render-mesh surface drawn ctInstances times (the
// buffer-handle tables must hold the mesh's handles).
void renPrepareInstancedRendering(const CRenderMeshSurface &rms, INDEX ctInstances);
// The draw state for the LOD's combined surface drawn ctInstances times;
// FALSE when it has no triangles or its streams do not lie in the mesh's
// buffers.
BOOL renPrepareInstancedCombinedSurface(CCombinedMeshSurface &cms, CRenderMesh &rm, INDEX ctInstances);
// The placements as instance data (48 bytes each).
void renSetInstanceMatrices(const CStaticStackArray<Matrix34f> &amPlacements);
// The shader records as instance data (16 bytes each), the current object
// placement on the device, and the shader entry drawn.
void renDrawInstancedSurface(const CShaderInstanceStack &avRecords, CShader *psh, CShaderArgs *psa);

// The largest absolute component of a placement's scaled rotation columns,
// and whether they mirror (an odd number of negative stretches).
FLOAT renGetPlacementStretch(const Matrix34f &mPlacement);
BOOL renIsPlacementMirrored(const Matrix34f &mPlacement);
// The placement with its rotation columns scaled by the stretch.
Matrix34f renStretchPlacement(const Matrix34f &mPlacement, const Vector3f &vStretch);
