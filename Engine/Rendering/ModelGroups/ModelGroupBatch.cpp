// A model group's batch: planning the cache (every member's share of the
// shared buffers and its tile of the baked texture), leasing the texture
// and the buffers, caching one member a frame and drawing what is cached.
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Meshes/MeshRendering.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Graphics/Texture/ModelGroups/ModelGroupCache.h"
#include "Engine/Graphics/Texture/ModelGroups/SquarePacking.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/ModelGroups/ModelGroupBaking.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenCmd.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/Entity.h"
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Bytes per index and per vertex (a position, and after all positions an
// atlas coordinate) of the shared buffers.
constexpr SQUAD _sqIndexBytes = 4, _sqPositionBytes = 12, _sqVertexBytes = 20;
// The totals stay within what a buffer size (SLONG) can hold.
constexpr SQUAD _sqMaxVertices = INT32_MAX / _sqVertexBytes, _sqMaxIndices = INT32_MAX / _sqIndexBytes;

// Serves the warnings in this file: the owning entity's name when it has one, otherwise the
// renderable's own description.
CString NameOf(const CRenderable &re) {
  const CEntity *pen = re.GetOwner();
  if (pen != nullptr && pen->en_strName != "") return pen->en_strName;
  return re.GetDescription();
}

// The cache owns its tiles through plain pointers, so each is deleted before the array is cleared.
void DeleteTiles(CModelGroupCache &mgc) {
  for (INDEX i = 0; i < mgc.mgc_atsi.Count(); i++) obDeleteObject(mgc.mgc_atsi[i]);
  mgc.mgc_atsi.Clear();
}

// The member's indices and vertices at the start distance's LOD, from the
// surfaces that have a "Shadow" map (the others are reported).
void CountMember(const CModelGroupRenderable &mgr, CModelRenderable &mr, SQUAD &sqIndices, SQUAD &sqVertices) {
  static const IDENT idShadow("Shadow");
  sqIndices = sqVertices = 0;
  CModelInstance *pmi = mr.GetModelInstance();
  // Without an instance or a configuration both counts stay zero, and PlanCache then gives the
  // member no tile.
  CModelConfiguration *pmc = pmi != nullptr ? pmi->mi_pmcConfiguration : nullptr;
  if (pmc == nullptr) return;
  for (INDEX iMesh = 0; iMesh < pmc->mc_amshMeshes.Count(); iMesh++) {
    CMesh *pmesh = pmc->GetMesh(iMesh);
    CRenderMesh *prm = pmesh != nullptr ? pmesh->GetRenderMesh() : nullptr;
    // The LOD comes from the group's start distance, not from the viewer, so the counts don't
    // change as the viewer moves. CModelGroupRenCmd::Submit forces the same distance on members
    // that still draw themselves.
    CRenderMeshLOD *prml = prm != nullptr ? prm->FindLOD(mgr.mgr_fStartDistance) : nullptr;
    if (prml == nullptr) continue;
    for (INDEX iSurface = 0; iSurface < prml->rml_armsSurfaces.Count(); iSurface++) {
      const CRenderMeshSurface &rms = prml->rml_armsSurfaces[iSurface];
      // Only this surface is left out; the member's other surfaces still count.
      if (shaFindSurfaceUVMap(rms, idShadow) < 0) {
        conWarning("%1: doesn't have '%2' UV map and can't be grouped into model group.\n", NameOf(mr), "Shadow");
        continue;
      }
      if (rms.rms_ctTriangles <= 0 || rms.rms_ctVertices <= 0) continue;
      // Widened before the multiplication, so a large triangle count can't overflow on its way to
      // the limit check in PlanCache.
      sqIndices += (SQUAD)rms.rms_ctTriangles * 3;
      sqVertices += rms.rms_ctVertices;
    }
  }
}

// Leaves an empty cache that counts as finished. Zero totals stop PrepareBatch before it leases
// anything, and the finished flag stops CacheNextMember. The cache object stays, so the same plan
// isn't tried again every frame; InvalidateBatch has to delete it first.
void RefusePlan(CModelGroupRenderable &mgr, CModelGroupCache &mgc) {
  DeleteTiles(mgc);
  mgc.mgc_bPrepared = TRUE;
  mgc.mgc_bFinished = TRUE;
  mgc.mgc_ctTotalIndices = mgc.mgc_ctTotalVertices = 0;
  mgc.mgc_ctCachedIndices = mgc.mgc_ctCachedVertices = 0;
  // PlanCache hands out counts and offsets before the atlas size is known, so they are taken back
  // here.
  for (INDEX i = 0; i < mgr.mgr_amgeGroupModels.Count(); i++) {
    CModelGroupEntry &mge = mgr.mgr_amgeGroupModels[i];
    mge.mge_ctIndices = mge.mge_ctVertices = 0;
    mge.mge_iIndexOffset = mge.mge_iVertexOffset = -1;
  }
}

// Lays the members out in the buffers and the atlas; a plan whose atlas is
// empty or too large is refused (nothing is ever batched).
void PlanCache(CModelGroupRenderable &mgr, CModelGroupCache &mgc) {
  // The running totals double as the next member's offsets. Two members with 300 indices and 100
  // vertices, then 600 and 250, get index offsets 0 and 300 and vertex offsets 0 and 100, for
  // totals of 900 and 350.
  SQUAD sqTotalIndices = 0, sqTotalVertices = 0;
  for (INDEX i = 0; i < mgr.mgr_amgeGroupModels.Count(); i++) {
    CModelGroupEntry &mge = mgr.mgr_amgeGroupModels[i];
    if (mge.mge_bHidden || mge.mge_pmr == nullptr) continue;
    // A member culled by its own distance before the batch takes over gains nothing from it. An
    // equal distance is turned down too, and so is a NaN, because the comparison is negated.
    if (!(mge.mge_fDistance > mgr.mgr_fStartDistance)) {
      conWarning("%1: has cull distance smaller than group start distance and can't be batched into model group.\n",
                 NameOf(*mge.mge_pmr));
      continue;
    }
    SQUAD sqIndices, sqVertices;
    CountMember(mgr, *mge.mge_pmr, sqIndices, sqVertices);
    // A member with nothing to bake gets no tile, so CacheNextMember never comes to it.
    if (sqIndices <= 0 || sqVertices <= 0) continue;
    // A member that would overflow the shared buffers stays out.
    if (sqTotalIndices + sqIndices > _sqMaxIndices || sqTotalVertices + sqVertices > _sqMaxVertices) continue;
    CTextureSpreadInfo *ptsi = memNewTypedObject<CTextureSpreadInfo>(mdTypeOf<CTextureSpreadInfo>());
    // An index into the group's entries. Adding or removing a member can shift the entries, which
    // is why both also delete the cache.
    ptsi->tsi_iModel = i;
    ptsi->tsi_pixSize = ptsi->tsi_pixSizeClass = mgrGetTileSize(mge.mge_pixCachedTextureSize);
    mgc.mgc_atsi.Add(ptsi);
    mge.mge_ctIndices = (INDEX)sqIndices;
    mge.mge_ctVertices = (INDEX)sqVertices;
    // The offsets must be read before the totals grow by this member's share.
    mge.mge_iIndexOffset = (INDEX)sqTotalIndices;
    mge.mge_iVertexOffset = (INDEX)sqTotalVertices;
    sqTotalIndices += sqIndices;
    sqTotalVertices += sqVertices;
  }
  // The limit check above keeps both totals within INT32_MAX, so the casts lose nothing.
  mgc.mgc_ctTotalIndices = (INDEX)sqTotalIndices;
  mgc.mgc_ctTotalVertices = (INDEX)sqTotalVertices;

  // The tiles' places are read below, so the packing has to come first.
  const Vector2l vSize = texPackSquares(mgc.mgc_atsi);
  if (vSize.x <= 0 || vSize.y <= 0) {
    conWarning("%1: batch texture is empty and won't be cached.\n", NameOf(mgr));
    RefusePlan(mgr, mgc);
    return;
  }
  // Each side is tested by itself: with the limit at 1024, an atlas of 1024x1024 passes and one of
  // 2048x1024 doesn't.
  if (vSize.x > mgr_slMaxBatchTextureSize || vSize.y > mgr_slMaxBatchTextureSize) {
    conWarning("%1: batch texture is too large (%2x%3) and won't be cached.\n", NameOf(mgr), vSize.x, vSize.y);
    RefusePlan(mgr, mgc);
    return;
  }
  mgc.mgc_vTextureSize = vSize;
  // Width and height are maximised separately, which gives one size that holds any single tile:
  // tiles of 256x256 and 512x512 give 512x512.
  Vector2l vLargest(0, 0);
  for (INDEX i = 0; i < mgc.mgc_atsi.Count(); i++) {
    const Box2l &box = mgc.mgc_atsi[i]->tsi_boxPlace;
    vLargest.x = std::max(vLargest.x, box.x1 - box.x0);
    vLargest.y = std::max(vLargest.y, box.y1 - box.y0);
  }
  mgc.mgc_vBakeTextureSize = vLargest;
  // CountCachedMembers ignores the cache until this is set.
  mgc.mgc_bPrepared = TRUE;
}

// Null both when there is no texture and when the texture holds no canvas at the moment; callers
// treat the two alike.
CCanvas *AtlasCanvas(CModelGroupCache &mgc) {
  CCanvasTexture *pct = mgc.mgc_pctTexture.Get();
  return pct != nullptr && pct->HasCanvas() ? pct->GetCanvas() : nullptr;
}

// Forgets what was cached: the texture is black again and the indices are
// zero, so a member not cached yet draws as degenerate triangles.
void ResetCache(CModelGroupRenderable &mgr, CModelGroupCache &mgc) {
  mgc.mgc_bFinished = FALSE;
  mgc.mgc_ctCachedIndices = mgc.mgc_ctCachedVertices = 0;
  for (INDEX i = 0; i < mgr.mgr_amgeGroupModels.Count(); i++) {
    // Clearing the first flag makes CacheNextMember take the member again, clearing the second
    // makes CountCachedMembers add it again. If the second stayed set, the cached totals would
    // never reach the planned ones and the cache would never finish.
    mgr.mgr_amgeGroupModels[i].mge_bCached = FALSE;
    mgr.mgr_amgeGroupModels[i].mge_bPrepared = FALSE;
  }
  CGfxDevice *pgd = gfx_pGfxDevice;
  // The bookkeeping above is reset even without a device; only the clearing of the contents needs
  // one.
  if (pgd == nullptr) return;
  CCanvas *pcv = AtlasCanvas(mgc);
  if (pcv != nullptr && pcv->cv_pdpDrawPort != nullptr) {
    gfxPushDrawPort(pcv->cv_pdpDrawPort, 0);
    pgd->Clear(GFX_COLOR_BUFFER, 0, 0, -1, -1, 0, 1.0f, 0);
    gfxPopViewTransform(0);
  }
  const INDEX iIndices = gfxGetLeasedBuffer(mgc.mgc_ulIndexBufferID);
  const SLONG slBytes = (SLONG)((SQUAD)mgc.mgc_ctTotalIndices * _sqIndexBytes);
  if (iIndices != 0 && slBytes > 0) {
    // The vertices can keep stale data: with all indices zero, each triangle uses vertex 0 three
    // times and covers no area.
    void *pv = pgd->LockBuffer(iIndices, GFX_SAFEWRITE, slBytes, 0);
    if (pv != nullptr) {
      memset(pv, 0, (size_t)slBytes);
      pgd->UnlockBuffer(iIndices);
    }
  }
}

}  // namespace

// Plans the cache once, then renews the leases of texture and buffers in every frame that uses the
// batch. CModelGroupRenCmd::Submit and the batch update callback both call it, so the frame stamp
// lets only the first call of a frame do the work.
void CModelGroupRenderable::PrepareBatch(void) {
  const INDEX iStamp = renGetModelGroupFrameStamp();
  if (mgr_iLastCachePrepare == iStamp) return;
  mgr_iLastCachePrepare = iStamp;
  // A plan lives until InvalidateBatch deletes the cache; the next frame's call then makes a new
  // one.
  if (mgr_pmgcCache == nullptr) {
    mgr_pmgcCache = memNewTypedObject<CModelGroupCache>(mdTypeOf<CModelGroupCache>());
    PlanCache(*this, *mgr_pmgcCache);
  }
  CModelGroupCache &mgc = *mgr_pmgcCache;
  // Nothing to batch, or a refused plan: no lease is taken.
  if (mgc.mgc_ctTotalIndices <= 0 || mgc.mgc_ctTotalVertices <= 0) return;

  // The texture canvas, and both buffers, each under a key of the cache.
  BOOL bMadeAnew = FALSE;
  CTextureLeasingEnvironment *ple = gfxCurrentLeasingEnvironment<CTextureLeasingEnvironment>();
  CCanvasTexture *pct = mgc.mgc_pctTexture.Get();
  if (ple != nullptr && pct != nullptr) {
    BOOL bCreated = FALSE;
    const ULONG ulLease = texLeaseTextureCanvas(ple, &mgc.mgc_pctTexture, mgc.mgc_vTextureSize.x,
                                                mgc.mgc_vTextureSize.y, FALSE, FALSE, GFX_RGBE8, GFX_FORMAT_NONE, 0,
                                                MGR_LEASE_TIME, &bCreated);
    pct->tx_iCanvasLeaseKind = (INDEX)ulLease;
    // A lease result of 0 or of all bits set counts as having no canvas.
    pct->tx_iCanvas = ulLease != 0 && ulLease != (ULONG)-1 ? 1 : 0;
    bMadeAnew |= bCreated;
  }
  BOOL bCreated = FALSE;
  // The size follows the planned total, not what is cached so far, so members can be added without
  // moving the others.
  mgc.mgc_ulIndexBufferID = gfxLeaseVertexOrIndexBuffer(&mgc.mgc_ulIndexBufferID, GFX_DYNAMIC, GFX_ULONG,
                                                        (SLONG)((SQUAD)mgc.mgc_ctTotalIndices * _sqIndexBytes),
                                                        MGR_LEASE_TIME, &bCreated);
  bMadeAnew |= bCreated;
  bCreated = FALSE;
  // 1000 vertices take 20000 bytes: 12000 of positions, then 8000 of atlas coordinates.
  mgc.mgc_ulVertexBufferID = gfxLeaseVertexOrIndexBuffer(&mgc.mgc_ulVertexBufferID, GFX_DYNAMIC, GFX_UNDEFINED,
                                                         (SLONG)((SQUAD)mgc.mgc_ctTotalVertices * _sqVertexBytes),
                                                         MGR_LEASE_TIME, &bCreated);
  bMadeAnew |= bCreated;
  // Texture, indices and vertices describe the same members, so one of them made anew makes the
  // other two useless as well. Forced caching waits for a finished cache; resetting in every frame
  // would throw away each bake before the next and never finish.
  if (bMadeAnew || (mgr_bForceModelGroupCaching && mgc.mgc_bFinished)) ResetCache(*this, mgc);
}

// Spreads the baking over frames. renUpdateModelGroupBatch calls it once a frame, after
// PrepareBatch, whose plan and leases it builds on.
void CModelGroupRenderable::CacheNextMember(void) {
  CModelGroupCache *pmgc = mgr_pmgcCache;
  if (pmgc == nullptr || pmgc->mgc_bFinished || mgr_bPauseModelBatching) return;
  for (INDEX i = 0; i < pmgc->mgc_atsi.Count(); i++) {
    CTextureSpreadInfo *ptsi = pmgc->mgc_atsi[i];
    if (ptsi == nullptr || ptsi->tsi_iModel < 0 || ptsi->tsi_iModel >= mgr_amgeGroupModels.Count()) continue;
    CModelGroupEntry &mge = mgr_amgeGroupModels[ptsi->tsi_iModel];
    if (mge.mge_bHidden || mge.mge_bCached) continue;
    // The loop ends after one attempt whatever comes of it; a member still not marked as cached is
    // found first again next time.
    renBakeModelGroupEntry(*this, mge, *ptsi);
    return;
  }
}

// Draws the whole group with a single call, from the shared buffers and the atlas.
void CModelGroupRenderable::RenderBatch(void) {
  CModelGroupCache *pmgc = mgr_pmgcCache;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pmgc == nullptr || pgd == nullptr) return;
  // These totals are raised by CountCachedMembers, so a freshly baked member doesn't open the way
  // here until it has been counted.
  if (pmgc->mgc_ctCachedIndices <= 0 || pmgc->mgc_ctCachedVertices <= 0) return;
  CCanvasTexture *pct = pmgc->mgc_pctTexture.Get();
  const INDEX iIndices = gfxGetLeasedBuffer(pmgc->mgc_ulIndexBufferID);
  const INDEX iVertices = gfxGetLeasedBuffer(pmgc->mgc_ulVertexBufferID);
  // Any of the three leases may be gone by now, and the batch needs all of them.
  if (AtlasCanvas(*pmgc) == nullptr || iIndices == 0 || iVertices == 0) return;

  // The cached positions are offsets from the group's position in world
  // axes (as the depth pass draws them): the group's rotation is in them.
  pgd->SetObjectPlacement(Matrix34f(Matrix33f::Identity(), GetAbsolutePlacement().v));
  // Held in 64 bits because it is multiplied into byte sizes below.
  const SQUAD sqVertices = pmgc->mgc_ctTotalVertices;
  // Members are cached in atlas order, not buffer order: every index is
  // drawn, and those of members not cached yet are zero (degenerate).
  const INDEX ctIndices = pmgc->mgc_ctTotalIndices;
  shaResetStreams();
  // The division is exact, since CountMember adds three indices for each triangle.
  shaSetPrimitives(GFX_TRIANGLES, ctIndices / 3, 0);
  shaSetStream(SHA_INDEX, iIndices, GFX_ULONG, 0, (INDEX)(ctIndices * _sqIndexBytes), 4, IDENT());
  shaSetStream(SHA_POSITION, iVertices, GFX_FLOAT3, 0, (INDEX)(sqVertices * _sqPositionBytes), 12, IDENT());
  static const IDENT idTexture("Texture");
  // The coordinates start where the positions end: with 1000 vertices, at byte 12000, running for
  // 8000 bytes. The stream's name has to match the UV map named in the shader arguments below.
  shaSetStream(5, iVertices, GFX_FLOAT2, (ULONG)(sqVertices * _sqPositionBytes), (INDEX)(sqVertices * 8), 8,
               idTexture);
  CDefaultShaderArgs sa;
  sa.sp_ptxTexture.value = pct;
  sa.sp_idUVMap.value = idTexture;
  // The baked texels as they are: a white fill, no wire over them.
  sa.sp_colFill.value = 0xFFFFFFFFUL;
  sa.sp_colWire.value = 0;
  // Both switches belong to the device and not to this draw, so they are put back afterwards;
  // otherwise whatever is drawn next would lose its exposure and gamma.
  const BOOL bExposure = pgd->gd_bApplyHDRExposure, bGamma = pgd->gd_bApplyOutputGamma;
  pgd->gd_bApplyHDRExposure = FALSE;
  pgd->gd_bApplyOutputGamma = FALSE;
  shaRenderShader(shaGetDefaultShader(), &sa);
  pgd->gd_bApplyHDRExposure = bExposure;
  pgd->gd_bApplyOutputGamma = bGamma;
}

void CModelGroupRenderable::RenderDepth(FLOAT fLODDistance, FLOAT fFadeDistance, const FLOAT *pfDepthRange,
                                        BOOL bShadow) {
  (void)fLODDistance;
  (void)fFadeDistance;
  // The state is left in the group by CModelGroupRenCmd::RenderWithContext or CreateShadowCommand,
  // so one of them must have set it before this call.
  if (mgr_iRenderState != MGS_BATCH) return;
  CModelGroupCache *pmgc = mgr_pmgcCache;
  // While the cache is filling, the depth comes from two sources: members not cached yet draw
  // their own, and the buffers below supply the rest.
  if (pmgc == nullptr || !pmgc->mgc_bFinished) {
    for (INDEX i = 0; i < mgr_amgeGroupModels.Count(); i++) {
      CModelGroupEntry &mge = mgr_amgeGroupModels[i];
      if (mge.mge_pmr != nullptr && !mge.mge_bCached) {
        // The start distance replaces the caller's LOD and fade distances, in keeping with the LOD
        // the batch is baked from.
        mge.mge_pmr->RenderDepth(mgr_fStartDistance, mgr_fStartDistance, pfDepthRange, bShadow);
      }
    }
  }
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pmgc == nullptr || pgd == nullptr || pmgc->mgc_ctCachedIndices <= 0 || pmgc->mgc_ctCachedVertices <= 0) return;
  const INDEX iIndices = gfxGetLeasedBuffer(pmgc->mgc_ulIndexBufferID);
  const INDEX iVertices = gfxGetLeasedBuffer(pmgc->mgc_ulVertexBufferID);
  if (iIndices == 0 || iVertices == 0) return;
  // Must stay the same placement as in RenderBatch, or the batch's depth and colour would not line
  // up.
  pgd->SetObjectPlacement(Matrix34f(Matrix33f::Identity(), GetAbsolutePlacement().v));
  const INDEX ctIndices = pmgc->mgc_ctTotalIndices;
  shaResetStreams();
  // As in RenderBatch, all planned indices are drawn and the zero ones cover nothing.
  shaSetPrimitives(GFX_TRIANGLES, ctIndices / 3, 0);
  shaSetStream(SHA_INDEX, iIndices, GFX_ULONG, 0, (INDEX)(ctIndices * _sqIndexBytes), 4, IDENT());
  shaSetStream(SHA_POSITION, iVertices, GFX_FLOAT3, 0, (INDEX)(pmgc->mgc_ctTotalVertices * _sqPositionBytes), 12,
               IDENT());
  // Only indices and positions are bound; the atlas coordinates play no part in depth.
  shaRenderDepth(nullptr, IDENT(), nullptr, FALSE, pfDepthRange, bShadow);
}
