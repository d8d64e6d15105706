#pragma once
// The current surface of the precache: after a model hierarchy has been
// precached, its surfaces are taken one at a time: the surface record is
// made current, the vertex streams it needs are locked straight from the
// render mesh's buffers, morphed and skinned on the processor into scratch
// arrays, uploaded into temporary device buffers, used and released.
//
//   mdlCollectSurfaceResources(iMesh);
//   for each surface record of the mesh:
//     mdlSelectPrecachedSurface(iSurface, ulBits);
//     mdlUploadPrecachedSurface();
//     ... draw or ray-test ...
//     mdlReleaseSurfaceStreams(ulBits);
//     mdlResetPrecacheBuffers();
//   mdlResetPrecacheCounters();
//
// Main thread only: one current surface and one set of scratch arrays for
// the program.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Model/Meshes/RenderMesh.h"

// Stream bits, the same in selection and release.
#define MDL_LOCK_INDICES     0x01UL  // rms_ctTriangles * 3 indices
#define MDL_LOCK_POSITIONS   0x02UL
#define MDL_LOCK_NORMALS     0x04UL
#define MDL_LOCK_BONEWEIGHTS 0x08UL
#define MDL_LOCK_BONEINDICES 0x10UL
#define MDL_LOCK_UVMAPS      0x20UL  // every UV map of the surface
#define MDL_LOCK_TANGENTS    0x40UL
#define MDL_LOCK_ALL         0x7FUL

// The three streams deformed data is uploaded for.
enum PrecacheOverride : INDEX { PCO_POSITIONS = 0, PCO_NORMALS = 1, PCO_TANGENTS = 2, PCO_COUNT = 3 };

// One locked stream: its buffer and where its processor view points.
struct SLockedElement {
  CVertexBuffer *le_pvb = nullptr;
  const void *le_pvData = nullptr;
  INDEX le_ctItems = 0;
  INDEX le_iItemSize = 0;
  INDEX le_iTypeCode = -1;  // RenderMeshElementType of the path
};
// Unlocks a locked stream and empties the record.
void mdlUnlockElement(SLockedElement &le);
// Locks the elements of the path when they lie inside the holder's buffer
// (offset + count * element size <= the buffer's size, in 64 bits) and,
// with bInBufferOnly, the path has its in-buffer bit; reading keeps the
// buffer's memory copy. The record stays empty otherwise.
BOOL mdlLockElement(SLockedElement &le, CStaticArray<VBufferHolder> &avb, const CRenderMeshElementPath &rmep,
                    SQUAD sqItems, BOOL bInBufferOnly = TRUE);

struct SPrecacheDrawState {
  // Device buffer handles of the current render mesh, in the order of its
  // holders (0 for an empty one).
  CStaticStackArray<INDEX> pds_aiIndexBuffers;
  CStaticStackArray<INDEX> pds_aiVertexBuffers;
  // The model records being drawn: the current one and the root.
  INDEX pds_iModel = 0;
  INDEX pds_iRootModel = 0;
  INDEX pds_iMesh = 0;
  // The current surface record; -1 when none.
  INDEX pds_iSurface = -1;
  CRenderMeshSurface *pds_prmsSurface = nullptr;
  INDEX pds_ctTriangles = 0;
  INDEX pds_ctVertices = 0;
  // Processor views of the locked streams, by stream bit.
  SLockedElement pds_leIndices, pds_lePositions, pds_leNormals, pds_leTangents, pds_leBoneWeights,
    pds_leBoneIndices;
  SLockedElement pds_aleUVMaps[RMS_MAX_MAPS];
  INDEX pds_ctLockedUVMaps = 0;
  // The current positions, normals and tangents: the locked ones (when
  // their elements are plain floats), after morphing and skinning the
  // scratch arrays. Null when absent.
  const Vector3f *pds_avPositions = nullptr;
  const Vector3f *pds_avNormals = nullptr;
  const Vector4f *pds_avTangents = nullptr;
  // Temporary device buffers of deformed data; -1 when none.
  INDEX pds_aiOverrides[PCO_COUNT] = {-1, -1, -1};

  // ---- what the caller of the precache sets (and restores)
  // The streams selection may lock.
  ULONG pds_ulAllowedLockMask = 0xFFFFFFFFUL;
  // Skinning on the GPU and the bone count it takes: surfaces with fewer
  // bones are left to the renderer.
  BOOL pds_bHardwareSkinning = FALSE;
  INDEX pds_iGPUBoneLimit = 0;
  // Bone influences per vertex on the processor, used clamped to 0..4; 0
  // leaves surfaces unskinned.
  INDEX pds_ctMaxInfluences = 4;
};
SPrecacheDrawState &mdlGetPrecacheDrawState(void);

// The processor's work arrays: they grow to the surface's vertex count on
// use and are emptied (keeping their storage) by mdlResetPrecacheBuffers.
struct SSurfaceScratch {
  CStaticStackArray<Vector3f> ss_avMorphedPositions;
  CStaticStackArray<Vector3f> ss_avMorphedNormals;
  CStaticStackArray<Vector4f> ss_avMorphedTangents;
  CStaticStackArray<Vector3f> ss_avSkinnedPositions;
  CStaticStackArray<Vector3f> ss_avSkinnedNormals;
  CStaticStackArray<Vector4f> ss_avSkinnedTangents;
};
SSurfaceScratch &mdlGetSurfaceScratch(void);

// The name of the mesh surface being drawn; empty when none is.
IDENT mdlGetCurrentSurfaceName(void);

// Gathers the device handles of the mesh record's render mesh: one per
// holder of its vertex buffers and of its index buffers.
void mdlCollectSurfaceResources(INDEX iMesh);
// The same for a render mesh drawn without a precache.
void mdlCollectRenderMeshResources(CRenderMesh &rm);
// Empties both handle lists.
void mdlResetPrecacheCounters(void);
// Makes the surface record current and locks each stream whose bit is in
// the bits and in the caller's stream mask. A stream whose path does not
// fit its buffer is not locked (one warning per mesh); an index stream
// whose largest index is not below the vertex count makes the surface not
// drawn (checked once per surface, one warning).
void mdlSelectPrecachedSurface(INDEX iSurface, ULONG ulStreamBits);
// Whether the current surface can be drawn or tested: it has its indices
// and positions, and its indices address its vertices.
BOOL mdlIsPrecachedSurfaceDrawable(void);
// Unlocks the streams of the current surface locked with the same bits,
// then forgets every stream's pointer.
void mdlReleaseSurfaceStreams(ULONG ulStreamBits);
// Morphs and skins the current surface on the processor and uploads each of
// positions, normals and tangents that changed into a dynamic buffer.
void mdlUploadPrecachedSurface(void);
// The current positions (morphed and skinned when they were); null when
// absent.
const Vector3f *mdlGetPrecachedPositions(void);
// Deletes the temporary buffers, forgets the current surface and its
// streams and empties the scratch arrays.
void mdlResetPrecacheBuffers(void);
