#pragma once
// What the mesh renderer and the model system share while a precached
// surface is drawn: the current records, the processor views of the locked
// elements and the override buffers that deformed data is drawn from.
// Valid between shaSelectPrecachedSurface and mdlResetPrecacheBuffers.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Model/Meshes/RenderMesh.h"

// Lock mask bits: the elements a surface's draw locks for the processor.
#define MDL_LOCK_INDICES     0x01UL
#define MDL_LOCK_POSITIONS   0x02UL
#define MDL_LOCK_NORMALS     0x04UL
#define MDL_LOCK_BONEWEIGHTS 0x08UL
#define MDL_LOCK_BONEINDICES 0x10UL
#define MDL_LOCK_UVMAPS      0x20UL
#define MDL_LOCK_TANGENTS    0x40UL
#define MDL_LOCK_ALL         0x7FUL

// The three buffers deformed data can override.
enum PrecacheOverride : INDEX { PCO_POSITIONS = 0, PCO_NORMALS = 1, PCO_TANGENTS = 2, PCO_COUNT = 3 };

// One locked element: its buffer and where its processor view points.
struct SLockedElement {
  CVertexBuffer *le_pvb = nullptr;
  const void *le_pvData = nullptr;
  INDEX le_ctItems = 0;
  INDEX le_iItemSize = 0;
};
// Unlocks a locked element and empties the record.
void mdlUnlockElement(SLockedElement &le);

struct SPrecacheDrawState {
  // Device buffer handles of the current render mesh, in the order of its
  // buffer arrays (0 where a buffer is missing).
  CStaticStackArray<INDEX> pds_aiIndexBuffers;
  CStaticStackArray<INDEX> pds_aiVertexBuffers;
  INDEX pds_iModel = 0;
  INDEX pds_iRootModel = 0;
  INDEX pds_iMesh = 0;
  INDEX pds_iSurface = 0;
  CRenderMeshSurface *pds_prmsSurface = nullptr;
  INDEX pds_ctTriangles = 0;
  INDEX pds_ctVertices = 0;
  ULONG pds_ulAllowedLockMask = 0;
  // Processor views of the locked elements, by lock bit.
  SLockedElement pds_leIndices, pds_lePositions, pds_leNormals, pds_leTangents, pds_leBoneWeights,
    pds_leBoneIndices;
  SLockedElement pds_aleUVMaps[RMS_MAX_MAPS];
  INDEX pds_ctLockedUVMaps = 0;
  // Buffers of deformed data made for this surface; -1 when none.
  INDEX pds_aiOverrides[PCO_COUNT] = {-1, -1, -1};
  // Skin on the GPU where the material allows it: renderers copy
  // mdl_bHardwareSkinning (Engine/Graphics/Startup/GfxStartup.h) into it for
  // each model and put it back after.
  BOOL pds_bHardwareSkinning = FALSE;
  INDEX pds_iGPUBoneLimit = 0;
};

SPrecacheDrawState &mdlGetPrecacheDrawState(void);
// The name of the mesh surface being drawn; empty when none is.
IDENT mdlGetCurrentSurfaceName(void);

// Deforms the locked data of the current surface on the processor and puts
// changed positions, normals and tangents into new dynamic device buffers
// whose handles become the overrides. Morphing and skinning come with the
// model system: until then the locked data are taken as they are.
void mdlUploadPrecachedSurface(void);
// Unlocks the elements locked with the same mask and clears their views.
void mdlReleaseSurfaceStreams(ULONG ulMask);
// Deletes the override buffers (back to -1) and clears the current surface.
void mdlResetPrecacheBuffers(void);
