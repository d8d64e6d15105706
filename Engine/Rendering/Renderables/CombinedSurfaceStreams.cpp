/*
 * Turns a combined surface's indices and positions into the buffer ids, offsets and sizes of a
 * draw. The index range is checked against its buffer first, then the positions are resolved with
 * the mesh's resources listed in the shared precache draw state. The output is filled only after
 * the last check, so a FALSE return leaves it untouched.
 */
#include "Engine/Rendering/Renderables/CombinedSurfaceStreams.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Meshes/MeshRendering.h"
#include "Engine/Graphics/Shader/Meshes/MeshStreams.h"
#include "Engine/Model/ModelRendering.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include <cstdint>

// Entries left by earlier work are dropped before this mesh's are collected. Scopes must not nest:
// an inner one empties the outer one's lists.
CMeshBuffersScope::CMeshBuffersScope(CRenderMesh &rm) {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  pds.pds_aiIndexBuffers.PopAll();
  pds.pds_aiVertexBuffers.PopAll();
  mdlCollectRenderMeshResources(rm);
}

CMeshBuffersScope::~CMeshBuffersScope() {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  pds.pds_aiIndexBuffers.PopAll();
  pds.pds_aiVertexBuffers.PopAll();
}

BOOL renGetCombinedSurfaceStreams(CCombinedMeshSurface &cms, CRenderMesh &rm, SCombinedSurfaceStreams &css) {
  if (cms.cms_ctTriangles <= 0 || cms.cms_ctUsedVertices <= 0) return FALSE;
  CVertexBuffer *pvbIndices = cms.cms_pvbIndex.Get();
  if (pvbIndices == nullptr) return FALSE;
  if (pvbIndices->vb_iBuffer == 0) pvbIndices->Upload(0, 0);
  const GfxUsageType gutIndices = mdlGetElementUsage(cms.cms_rmepIndices.GetTypeCode());
  if (pvbIndices->vb_iBuffer == 0 || (gutIndices != GFX_UWORD && gutIndices != GFX_ULONG)) return FALSE;
  // 100 triangles take 600 bytes with GFX_UWORD indices and 1200 with GFX_ULONG; SQUAD keeps a
  // large count from wrapping before the limit test.
  const SQUAD sqIndexBytes = (SQUAD)cms.cms_ctTriangles * 3 * (gutIndices == GFX_UWORD ? 2 : 4);
  if (sqIndexBytes > INT32_MAX ||
      (SQUAD)cms.cms_rmepIndices.rmep_ulOffset + sqIndexBytes > (SQUAD)gfxGetBufferSize(pvbIndices->vb_iBuffer)) {
    return FALSE;
  }
  SMeshElementStream mesPositions;
  {
    // The lists are needed only while the element is resolved; leaving this block empties them, on
    // the failing return too.
    CMeshBuffersScope mbs(rm);
    if (!shaResolveMeshElement(cms.cms_rmepPositions, FALSE, cms.cms_ctUsedVertices, mesPositions)) return FALSE;
  }
  if (mesPositions.mes_gutUsage != GFX_FLOAT3) return FALSE;
  css.css_ctTriangles = cms.cms_ctTriangles;
  css.css_iIndexBuffer = pvbIndices->vb_iBuffer;
  css.css_gutIndices = gutIndices;
  css.css_ulIndexOffset = cms.cms_rmepIndices.rmep_ulOffset;
  css.css_ctIndexBytes = (INDEX)sqIndexBytes;
  css.css_iVertexBuffer = mesPositions.mes_iBuffer;
  css.css_ulPositionOffset = mesPositions.mes_ulOffset;
  css.css_ctPositionBytes = mesPositions.mes_ctSize;
  css.css_iPositionStride = mesPositions.mes_iStride;
  return TRUE;
}
