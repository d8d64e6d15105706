/*
 * Turns decal batches into draws: each batch is checked against its buffers, its vertex streams
 * and indices are put into the shared draw state, and its configuration's shader layers are
 * rendered over them with a depth bias. One table of streams drives both the check and the
 * binding, so the two cover the same channels. The check also creates the device buffers, so it
 * has to run before the binding reads their handles. The list function wraps this in a profile
 * scope and clears the depth-prepass flag for the duration.
 */
#include "Engine/Graphics/Shader/Decals/DecalRendering.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"

namespace {

// One vertex stream of a batch: where it goes and what it holds.
struct SDecalStream {
  INDEX ds_iChannel;
  ULONG CDecalTypeBatch::*ds_pulOffset;
  GfxUsageType ds_gutUsage;
  INDEX ds_iStride;
};
// The last column is both the stride and the bytes per vertex in the range check, so it must match
// the format beside it: three floats take 12 bytes, four normalised bytes take 4.
const SDecalStream _adsDecalStreams[] = {
  {SHA_POSITION, &CDecalTypeBatch::m_ulPositionOffset, GFX_FLOAT3, 12},
  {SHA_NORMAL, &CDecalTypeBatch::m_ulNormalOffset, GFX_FLOAT3, 12},
  {SHA_TANGENT, &CDecalTypeBatch::m_ulTangentOffset, GFX_FLOAT4, 16},
  {SHA_TEXCOORD0, &CDecalTypeBatch::m_ulTextureUVOffset, GFX_FLOAT2, 8},
  {SHA_TEXCOORD1, &CDecalTypeBatch::m_ulShadowUVOffset, GFX_FLOAT2, 8},
  {SHA_WEIGHTS, &CDecalTypeBatch::m_ulBoneWeightsOffset, GFX_UBYTE4N, 4},
  {SHA_INDICES, &CDecalTypeBatch::m_ulBoneIndicesOffset, GFX_UBYTE4N, 4},
};

// The device buffer of a buffer resource, made on first use; 0 without one.
INDEX DecalBufferHandle(const Ptr<CVertexBuffer> &pvbRef) {
  // Reading the reference moves it to a reloaded buffer's successor.
  CVertexBuffer *pvb = pvbRef.Get();
  if (pvb == nullptr) return 0;
  if (pvb->vb_iBuffer == 0) pvb->Upload(0, 0);
  return pvb->vb_iBuffer;
}

// The sum is made in 64 bits because 32 would wrap: offset 0xFFFFFFF0 plus 32 bytes would come out
// as 16 and pass.
BOOL RangeInside(ULONG ulOffset, UQUAD uqSize, ULONG ulBufferSize) {
  return (UQUAD)ulOffset + uqSize <= (UQUAD)ulBufferSize;
}

}  // namespace

BOOL shaIsDecalBatchInsideBuffers(CDecalTypeBatch &dtb) {
  // Negative counts must go first, as the casts to UQUAD below would turn them into huge values
  // whose products can wrap.
  if (dtb.m_ctVertices < 0 || dtb.m_ctTriangles < 0) return FALSE;
  if (dtb.m_ulPositionOffset == DCL_NO_OFFSET) return FALSE;
  const INDEX iVertices = DecalBufferHandle(dtb.m_pvbVertex);
  const INDEX iIndices = DecalBufferHandle(dtb.m_pibIndex);
  if (iVertices == 0 || iIndices == 0) return FALSE;
  const ULONG ulVertexBytes = gfxGetBufferSize(iVertices);
  for (const SDecalStream &ds : _adsDecalStreams) {
    const ULONG ulOffset = dtb.*ds.ds_pulOffset;
    if (ulOffset == DCL_NO_OFFSET) continue;
    if (!RangeInside(ulOffset, (UQUAD)dtb.m_ctVertices * (UQUAD)ds.ds_iStride, ulVertexBytes)) return FALSE;
  }
  // Six bytes a triangle are three 16-bit indices, read from the start of the index buffer.
  return RangeInside(0, (UQUAD)dtb.m_ctTriangles * 6, gfxGetBufferSize(iIndices));
}

INDEX shaRenderDecalBatch(CDecalTypeBatch &dtb) {
  // An empty batch is an ordinary case and leaves before the guarded check.
  if (dtb.m_ctVertices == 0 || dtb.m_ctTriangles == 0) return 0;
  CDecalConfig *pdc = dtb.m_pdcConfig.Get();
  if (CODEGUARD_CHECK(pdc == nullptr || !shaIsDecalBatchInsideBuffers(dtb))) return 0;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return 0;

  shaResetStreams();
  shaSetPrimitives(GFX_TRIANGLES, dtb.m_ctTriangles, 0);
  const INDEX iVertices = dtb.m_pvbVertex->vb_iBuffer;
  for (const SDecalStream &ds : _adsDecalStreams) {
    const ULONG ulOffset = dtb.*ds.ds_pulOffset;
    if (ulOffset == DCL_NO_OFFSET) continue;
    // The name stays empty except on the two texture-coordinate channels, which carry the map
    // names from the configuration.
    IDENT idMap;
    if (ds.ds_iChannel == SHA_TEXCOORD0) idMap = pdc->dc_idTextureUVMap;
    if (ds.ds_iChannel == SHA_TEXCOORD1) idMap = pdc->dc_idShadowUVMap;
    shaSetStream(ds.ds_iChannel, iVertices, ds.ds_gutUsage, ulOffset, dtb.m_ctVertices * ds.ds_iStride,
                 ds.ds_iStride, idMap);
  }
  shaSetStream(SHA_INDEX, dtb.m_pibIndex->vb_iBuffer, GFX_UWORD, 0, dtb.m_ctTriangles * 6, 2, IDENT());

  CShaderPreset *psp = pdc->dc_pspShader.Get();
  // The bias is device state, so it goes back to zero after the passes; otherwise later draws
  // would be shifted too.
  pgd->SetPolygonOffset(SHA_DECAL_SLOPE_BIAS, SHA_DECAL_CONSTANT_BIAS);
  const INDEX ctPasses = shaRenderSurfaces(psp != nullptr ? psp->GetLayerList() : nullptr, FALSE);
  pgd->SetPolygonOffset(0.0f, 0.0f);
  return ctPasses;
}

INDEX shaRenderDecalBatches(CDynamicContainer<CDecalTypeBatch> &cdtb) {
  if (!dcl_bAllowRendering) return 0;
  static const IDENT idRenderDecals("Render decals");
  CProfileScope ps(idRenderDecals);
  // Decals lie over depth the prepass laid down for their surfaces: they
  // must not be drawn as if testing for equal depth.
  const BOOL bDepthPrepass = shaGetDepthPrepassFlag();
  if (bDepthPrepass) shaSetDepthPrepassFlag(FALSE);
  INDEX ctDrawn = 0;
  for (INDEX i = 0; i < cdtb.Count(); i++) {
    CDecalTypeBatch *pdtb = cdtb[i];
    // Null entries, batches without vertices and batches that drew no pass are left out of the
    // count.
    if (pdtb != nullptr && pdtb->m_ctVertices != 0 && shaRenderDecalBatch(*pdtb) > 0) ctDrawn++;
  }
  // The flag returns to the value read on entry, whether or not it was cleared.
  shaSetDepthPrepassFlag(bDepthPrepass);
  return ctDrawn;
}

void shaRenderDecalHolder(CDecalHolder &dh) { shaRenderDecalBatches(dh.dh_cdtbBatches); }
