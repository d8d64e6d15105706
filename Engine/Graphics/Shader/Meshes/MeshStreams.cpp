/*
 * Turns the element paths of a render-mesh surface into device streams. A path is first resolved
 * against the buffer-handle tables of the precache draw state, which yields a buffer, type,
 * offset, size and stride, and only then set on its channel. The map functions repeat that step
 * for UV and colour maps, and the instanced setup strings all steps together. The tables are
 * shared state and must already hold the handles of the surface's mesh. A path that fails leaves
 * its channel untouched, so the streams have to be reset before a new surface is described.
 */
#include "Engine/Graphics/Shader/Meshes/MeshStreams.h"
#include "Engine/Graphics/Shader/Meshes/MeshRendering.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include <algorithm>
#include <cstdint>

BOOL shaResolveMeshElement(const CRenderMeshElementPath &rmep, BOOL bIndices, SQUAD sqItems,
                           SMeshElementStream &mes) {
  // The upper limit on items also keeps the multiplication by the element size below from
  // overflowing.
  if (!rmep.IsPresent() || sqItems <= 0 || sqItems > INT32_MAX) return FALSE;
  const SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  const CStaticStackArray<INDEX> &aiBuffers = bIndices ? pds.pds_aiIndexBuffers : pds.pds_aiVertexBuffers;
  if (rmep.rmep_ubIndex >= aiBuffers.Count()) return FALSE;
  // A missing buffer has no handle; never read a stream's offset as an address.
  const INDEX iBuffer = aiBuffers[rmep.rmep_ubIndex];
  if (iBuffer == 0) return FALSE;
  const INDEX iSize = mdlGetElementSize(rmep.GetTypeCode());
  const GfxUsageType gut = mdlGetElementUsage(rmep.GetTypeCode());
  if (iSize == 0 || gut == GFX_UNDEFINED) return FALSE;
  if (bIndices && gut != GFX_UWORD && gut != GFX_ULONG) return FALSE;
  const SQUAD sqBytes = sqItems * iSize;
  // The end of the range may touch the end of the buffer: 100 items of 12 bytes at offset 400 end
  // at 1600, which a buffer of 1600 bytes accepts and one of 1599 refuses.
  if (sqBytes > INT32_MAX || (SQUAD)rmep.rmep_ulOffset + sqBytes > (SQUAD)gfxGetBufferSize(iBuffer)) return FALSE;
  // The output is written only after the last check, so on FALSE it keeps what the caller had in
  // it.
  mes.mes_iBuffer = iBuffer;
  mes.mes_gutUsage = gut;
  mes.mes_ulOffset = rmep.rmep_ulOffset;
  mes.mes_ctSize = (INDEX)sqBytes;
  mes.mes_iStride = iSize;
  return TRUE;
}

BOOL shaSetMeshElementStream(INDEX iChannel, const CRenderMeshElementPath &rmep, BOOL bIndices, SQUAD sqItems,
                             const IDENT &idMapName) {
  SMeshElementStream mes;
  if (!shaResolveMeshElement(rmep, bIndices, sqItems, mes)) return FALSE;
  shaSetStream(iChannel, mes.mes_iBuffer, mes.mes_gutUsage, mes.mes_ulOffset, mes.mes_ctSize, mes.mes_iStride,
               idMapName);
  return TRUE;
}

INDEX shaGetSurfaceUVMapCount(const CRenderMeshSurface &rms) {
  // The count comes from content; clamping it keeps the loops over the map arrays inside their
  // bounds.
  return std::clamp<INDEX>(rms.rms_ctUVMaps, 0, RMS_MAX_MAPS);
}
INDEX shaGetSurfaceColorMapCount(const CRenderMeshSurface &rms) {
  return std::clamp<INDEX>(rms.rms_ctColorMaps, 0, RMS_MAX_MAPS);
}

void shaSetSurfaceMapStreams(const CRenderMeshSurface &rms) {
  const INDEX ctVertices = rms.rms_ctVertices;
  for (INDEX i = 0; i < shaGetSurfaceUVMapCount(rms); i++) {
    // The channel follows the map's own index, so a map that fails leaves a gap and the later ones
    // do not move up: without map 1, map 2 still goes to SHA_TEXCOORD0 + 2.
    shaSetMeshElementStream(SHA_TEXCOORD0 + i, rms.rms_armepUVMaps[i], FALSE, ctVertices, rms.rms_aidUVMapIDs[i]);
  }
  for (INDEX j = 0; j < shaGetSurfaceColorMapCount(rms); j++) {
    shaSetMeshElementStream(SHA_COLOR0 + j, rms.rms_armepColorMaps[j], FALSE, ctVertices, rms.rms_aidColorMapIDs[j]);
  }
}

void shaSetRenderMeshSurfaceStreams(const CRenderMeshSurface &rms, INDEX ctInstances) {
  shaResetStreams();
  shaSetPrimitives(GFX_TRIANGLES, rms.rms_ctTriangles, ctInstances);
  const INDEX ctVertices = rms.rms_ctVertices;
  // Without its indices or positions a surface would read past its buffers.
  if (!shaSetMeshElementStream(SHA_INDEX, rms.rms_rmepIndices, TRUE, (SQUAD)rms.rms_ctTriangles * 3) ||
      !shaSetMeshElementStream(SHA_POSITION, rms.rms_rmepPositions, FALSE, ctVertices)) {
    // Zero triangles turn the draw into an empty one, and the function needs no error result. If
    // the indices fail, the positions are not even tried.
    shaSetPrimitives(GFX_TRIANGLES, 0, ctInstances);
  }
  shaSetMeshElementStream(SHA_NORMAL, rms.rms_rmepNormals, FALSE, ctVertices);
  shaSetMeshElementStream(SHA_TANGENT, rms.rms_rmepTangents, FALSE, ctVertices);
  shaSetSurfaceMapStreams(rms);
  shaSetMeshElementStream(SHA_WEIGHTS, rms.rms_rmepBoneWeights, FALSE, ctVertices);
  shaSetMeshElementStream(SHA_POSPIVOT, rms.rms_rmepPosPivots, FALSE, ctVertices);
}

INDEX shaFindSurfaceUVMap(const CRenderMeshSurface &rms, const IDENT &idUVMap) {
  for (INDEX i = 0; i < shaGetSurfaceUVMapCount(rms); i++) {
    // Only names within the clamped count are compared; entries beyond it are ignored even if they
    // match.
    if (rms.rms_aidUVMapIDs[i] == idUVMap) return i;
  }
  return -1;
}
