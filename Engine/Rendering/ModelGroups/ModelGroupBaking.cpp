#include "Engine/Rendering/ModelGroups/ModelGroupBaking.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Meshes/MeshRendering.h"
#include "Engine/Graphics/Shader/Meshes/MeshStreams.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Graphics/Texture/ModelGroups/ModelGroupCache.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/ModelRendering.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/ModelGroups/ExpandEdges.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include <cstdint>
#include <cstring>
#include <vector>

// Key of the light bake target's lease (with its size).
#define MGB_BAKE_LEASE_SALT 0xBA4EC0DEUL

namespace {

// Bytes per vertex of the combined vertex buffer: a position, then (after
// all positions) an atlas coordinate.
constexpr SQUAD _sqPositionBytes = 12, _sqAtlasUVBytes = 8, _sqIndexBytes = 4;

// What a member adds to the combined buffers, gathered before anything is
// written.
struct SGroupGeometry {
  std::vector<ULONG> gg_aulIndices;
  std::vector<Vector3f> gg_avPositions;
  std::vector<Vector2f> gg_avUVs;
};

// The leased buffers and canvas a bake needs; null members when missing.
struct SGroupTargets {
  CCanvas *gt_pcvAtlas = nullptr;
  INDEX gt_iIndexBuffer = 0;
  INDEX gt_iVertexBuffer = 0;
};

BOOL FindTargets(CModelGroupCache &mgc, SGroupTargets &gt) {
  CCanvasTexture *pct = mgc.mgc_pctTexture.Get();
  gt.gt_pcvAtlas = pct != nullptr ? pct->GetCanvas() : nullptr;
  gt.gt_iIndexBuffer = gfxGetLeasedBuffer(mgc.mgc_ulIndexBufferID);
  gt.gt_iVertexBuffer = gfxGetLeasedBuffer(mgc.mgc_ulVertexBufferID);
  return gt.gt_pcvAtlas != nullptr && gt.gt_iIndexBuffer != 0 && gt.gt_iVertexBuffer != 0;
}

// The member's ranges lie inside the cache's totals and the leased buffers,
// and its rectangle inside the atlas and the bake size.
BOOL EntryInsideTargets(const CModelGroupCache &mgc, const CModelGroupEntry &mge, const Box2l &box,
                        const SGroupTargets &gt) {
  const SQUAD sqTotalIndices = mgc.mgc_ctTotalIndices, sqTotalVertices = mgc.mgc_ctTotalVertices;
  if (sqTotalIndices < 0 || sqTotalVertices < 0) return FALSE;
  if (sqTotalIndices * _sqIndexBytes > (SQUAD)gfxGetBufferSize(gt.gt_iIndexBuffer)) return FALSE;
  if (sqTotalVertices * (_sqPositionBytes + _sqAtlasUVBytes) > (SQUAD)gfxGetBufferSize(gt.gt_iVertexBuffer)) return FALSE;
  if (mge.mge_ctIndices < 0 || mge.mge_iIndexOffset < 0) return FALSE;
  if ((SQUAD)mge.mge_iIndexOffset + mge.mge_ctIndices > sqTotalIndices) return FALSE;
  if (mge.mge_ctVertices < 0 || mge.mge_iVertexOffset < 0) return FALSE;
  if ((SQUAD)mge.mge_iVertexOffset + mge.mge_ctVertices > sqTotalVertices) return FALSE;
  const Vector2l &vAtlas = mgc.mgc_vTextureSize, &vBake = mgc.mgc_vBakeTextureSize;
  if (vAtlas.x <= 0 || vAtlas.y <= 0 || vBake.x <= 0 || vBake.y <= 0) return FALSE;
  if (box.x0 < 0 || box.y0 < 0 || box.x1 <= box.x0 || box.y1 <= box.y0) return FALSE;
  if (box.x1 > vAtlas.x || box.y1 > vAtlas.y) return FALSE;
  if ((SQUAD)box.x1 - box.x0 > vBake.x || (SQUAD)box.y1 - box.y0 > vBake.y) return FALSE;
  return gt.gt_pcvAtlas->cv_pixWidth >= box.x1 && gt.gt_pcvAtlas->cv_pixHeight >= box.y1;
}

// Copies an element's items out of its buffer. One element at a time:
// positions and UVs may share a buffer, and a device buffer maps once at a
// time. FALSE when the element does not lie inside its buffer.
template<class T> BOOL CopyElement(CStaticArray<VBufferHolder> &avb, const CRenderMeshElementPath &rmep,
                                   INDEX ctItems, std::vector<T> &at) {
  SLockedElement le;
  mdlLockElement(le, avb, rmep, ctItems, FALSE);
  if (le.le_pvData == nullptr || le.le_iItemSize != (INDEX)sizeof(T)) {
    mdlUnlockElement(le);
    return FALSE;
  }
  at.resize((size_t)ctItems);
  memcpy(at.data(), le.le_pvData, at.size() * sizeof(T));
  mdlUnlockElement(le);
  return TRUE;
}

// How a member's vertices move into the group's space: rotated after the
// stretch, then offset from the group's position.
struct SMemberTransform {
  Matrix33f mt_mRotation;
  Vector3f mt_vStretch;
  Vector3f mt_vOffset;
  BOOL mt_bMirrored;  // an odd number of negative stretches turns the winding
  Vector3f Apply(const Vector3f &v) const {
    return mt_mRotation * Vector3f(v.x * mt_vStretch.x, v.y * mt_vStretch.y, v.z * mt_vStretch.z) + mt_vOffset;
  }
};

// Appends one surface's triangles, transformed positions and atlas UVs.
// FALSE when its elements cannot be read as 16-bit indices, FLOAT3
// positions and a FLOAT2 "Shadow" map.
BOOL GatherSurface(CRenderMesh &rm, const CRenderMeshSurface &rms, INDEX iShadowMap, const SMemberTransform &mt,
                   const Box2f &boxUV, SGroupGeometry &gg) {
  if (rms.rms_rmepIndices.GetTypeCode() != RMET_UWORD || rms.rms_rmepPositions.GetTypeCode() != RMET_FLOAT3 ||
      rms.rms_armepUVMaps[iShadowMap].GetTypeCode() != RMET_FLOAT2) {
    return FALSE;
  }
  const INDEX ctTriangles = rms.rms_ctTriangles, ctVertices = rms.rms_ctVertices;
  // An empty surface adds nothing; negative counts cannot be read.
  if (ctTriangles == 0 || ctVertices == 0) return ctTriangles >= 0 && ctVertices >= 0;
  if (ctTriangles < 0 || ctVertices < 0 || ctTriangles > INT32_MAX / 3) return FALSE;
  std::vector<UWORD> auwIndices;
  std::vector<Vector3f> avPositions;
  std::vector<Vector2f> avUVs;
  if (!CopyElement(rm.rm_avbIndexBuffers, rms.rms_rmepIndices, ctTriangles * 3, auwIndices) ||
      !CopyElement(rm.rm_avbVertexBuffers, rms.rms_rmepPositions, ctVertices, avPositions) ||
      !CopyElement(rm.rm_avbVertexBuffers, rms.rms_armepUVMaps[iShadowMap], ctVertices, avUVs)) {
    return FALSE;
  }

  const ULONG ulFirst = (ULONG)gg.gg_avPositions.size();
  for (INDEX t = 0; t < ctTriangles; t++) {
    UWORD auw[3] = {auwIndices[t * 3], auwIndices[t * 3 + 1], auwIndices[t * 3 + 2]};
    // An index past the surface's vertices would reach another member's
    // (or no) vertex: the triangle collapses instead.
    if (auw[0] >= ctVertices || auw[1] >= ctVertices || auw[2] >= ctVertices) auw[0] = auw[1] = auw[2] = 0;
    if (mt.mt_bMirrored) std::swap(auw[0], auw[2]);
    for (UWORD uw : auw) gg.gg_aulIndices.push_back(ulFirst + uw);
  }
  for (INDEX v = 0; v < ctVertices; v++) {
    gg.gg_avPositions.push_back(mt.Apply(avPositions[v]));
    const Vector2f &vUV = avUVs[v];
    gg.gg_avUVs.push_back(Vector2f(boxUV.x0 + vUV.x * (boxUV.x1 - boxUV.x0), boxUV.y0 + vUV.y * (boxUV.y1 - boxUV.y0)));
  }
  return TRUE;
}

// The member's geometry at the group's LOD distance, placed relative to the
// group and mapped into the atlas rectangle.
void GatherMember(CModelGroupRenderable &mgr, CModelRenderable &mr, CModelConfiguration &mc, const Box2f &boxUV,
                  SGroupGeometry &gg) {
  const Vector3f vStretch = mr.GetStretch();
  const INDEX ctNegative = (vStretch.x < 0) + (vStretch.y < 0) + (vStretch.z < 0);
  const QuatVect &qvModel = mr.as_qvAbsPlacement;
  const SMemberTransform mt = {mthQuaternionToMatrix(qvModel.q), vStretch, qvModel.v - mgr.GetAbsolutePlacement().v,
                               (ctNegative & 1) != 0};
  static const IDENT idShadow("Shadow");
  for (INDEX iMesh = 0; iMesh < mc.mc_amshMeshes.Count(); iMesh++) {
    CMesh *pmesh = mc.GetMesh(iMesh);
    if (pmesh == nullptr || pmesh->GetRenderMesh() == nullptr) continue;
    CRenderMesh &rm = *pmesh->GetRenderMesh();
    CRenderMeshLOD *prml = rm.FindLOD(mgr.mgr_fStartDistance);
    if (prml == nullptr) continue;
    for (INDEX iSurface = 0; iSurface < prml->rml_armsSurfaces.Count(); iSurface++) {
      const CRenderMeshSurface &rms = prml->rml_armsSurfaces[iSurface];
      const INDEX iShadowMap = shaFindSurfaceUVMap(rms, idShadow);
      if (iShadowMap < 0) continue;
      SGroupGeometry ggSurface;
      if (GatherSurface(rm, rms, iShadowMap, mt, boxUV, ggSurface)) {
        const ULONG ulBase = (ULONG)gg.gg_avPositions.size();
        for (ULONG ul : ggSurface.gg_aulIndices) gg.gg_aulIndices.push_back(ulBase + ul);
        gg.gg_avPositions.insert(gg.gg_avPositions.end(), ggSurface.gg_avPositions.begin(), ggSurface.gg_avPositions.end());
        gg.gg_avUVs.insert(gg.gg_avUVs.end(), ggSurface.gg_avUVs.begin(), ggSurface.gg_avUVs.end());
      }
    }
  }
}

// Writes bytes into a range of a leased buffer; FALSE when it cannot be locked.
BOOL WriteRange(INDEX iBuffer, SQUAD sqOffset, const void *pv, SQUAD sqSize) {
  if (sqSize <= 0) return TRUE;
  CGfxDevice *pgd = gfx_pGfxDevice;
  void *pvTo = pgd->LockBuffer(iBuffer, GFX_SAFEWRITE, (SLONG)sqSize, (SLONG)sqOffset);
  if (pvTo == nullptr) return FALSE;
  memcpy(pvTo, pv, (size_t)sqSize);
  pgd->UnlockBuffer(iBuffer);
  return TRUE;
}

// Renders the member in the bake mode into the bake canvas and copies the
// result into its atlas rectangle.
void BakeMemberLight(CModelGroupRenderable &mgr, CModelRenderable &mr, CModelInstance &mi, CCanvas &cvBake,
                     CCanvas &cvAtlas, const Box2l &box) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const Matrix34f mPlacement = mr.as_qvAbsPlacement.ToMatrix();
  const PIX pixWidth = box.x1 - box.x0, pixHeight = box.y1 - box.y0;
  gfxPushDrawPort(cvBake.cv_pdpDrawPort, 0);
  pgd->Clear(GFX_COLOR_BUFFER, 0, 0, -1, -1, 0, 1.0f, 0);
  CDrawPort dpBake, dpAtlas;
  CDrawPort::GetSubDrawPort(*cvBake.cv_pdpDrawPort, dpBake, Box2l(0, 0, pixWidth, pixHeight));
  pgd->SetDrawPort(&dpBake, 0);
  {
    shaSetObjectPlacement(mPlacement, mi.GetBoundingBox(), TRUE, (mr.as_ulFlags & ASF_IGNORE_DIST_LIGHTS) != 0);
    mr.GiveLightsToShader();
    mr.GiveAmbientToShader();
    CShaderExecBake seb(REN_MODEL_GROUP_BAKE_FLAGS);
    mdlRenderModel(&mi, mPlacement, mgr.mgr_fStartDistance);
    CDrawPort::GetSubDrawPort(*cvAtlas.cv_pdpDrawPort, dpAtlas, box);
    pgd->SetDrawPort(&dpAtlas, 0);
    renCopyExpandedEdges(&cvBake, pixWidth, pixHeight);
    gfxPopViewTransform(0);
  }
}

}  // namespace

void renBakeModelGroupEntry(CModelGroupRenderable &mgr, CModelGroupEntry &mge, const CTextureSpreadInfo &tsi) {
  CModelGroupCache *pmgc = mgr.mgr_pmgcCache;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pmgc == nullptr || pgd == nullptr) return;
  CModelRenderable *pmr = mge.mge_pmr;
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (CODEGUARD_CHECK(pmi == nullptr || pmi->mi_pmcConfiguration == nullptr)) return;

  SGroupTargets gt;
  if (!FindTargets(*pmgc, gt)) return;
  const Box2l &box = tsi.tsi_boxPlace;
  if (CODEGUARD_CHECK(!EntryInsideTargets(*pmgc, mge, box, gt))) return;
  // The bake target is drawn and read back at once, so one canvas per size
  // serves every member.
  const PIX pixBakeW = pmgc->mgc_vBakeTextureSize.x, pixBakeH = pmgc->mgc_vBakeTextureSize.y;
  const ULONG ulBakeLease = renLeaseTextureCanvas(renMakeLeaseKey(pixBakeW, pixBakeH, MGB_BAKE_LEASE_SALT), pixBakeW,
                                                  pixBakeH, FALSE, GFX_RGBE8, GFX_FORMAT_NONE, 0, 0.0f, nullptr);
  CCanvas *pcvBake = ulBakeLease != 0 && ulBakeLease != (ULONG)-1 ? CGfxLeasingEnvironment::FindFreeLease(ulBakeLease)
                                                                  : nullptr;
  if (pcvBake == nullptr) return;

  const FLOAT fW = (FLOAT)pmgc->mgc_vTextureSize.x, fH = (FLOAT)pmgc->mgc_vTextureSize.y;
  const Box2f boxUV(box.x0 / fW, box.y0 / fH, box.x1 / fW, box.y1 / fH);
  SGroupGeometry gg;
  GatherMember(mgr, *pmr, *pmi->mi_pmcConfiguration, boxUV, gg);
  // The member's share was counted from the same meshes; geometry that has
  // grown since (a reload) would spill into the next member.
  if (CODEGUARD_CHECK((SQUAD)gg.gg_aulIndices.size() > mge.mge_ctIndices ||
                      (SQUAD)gg.gg_avPositions.size() > mge.mge_ctVertices)) {
    return;
  }
  for (ULONG &ul : gg.gg_aulIndices) ul += (ULONG)mge.mge_iVertexOffset;

  BakeMemberLight(mgr, *pmr, *pmi, *pcvBake, *gt.gt_pcvAtlas, box);

  const SQUAD sqTotalVertices = pmgc->mgc_ctTotalVertices;
  const BOOL bWritten =
    WriteRange(gt.gt_iIndexBuffer, (SQUAD)mge.mge_iIndexOffset * _sqIndexBytes, gg.gg_aulIndices.data(),
               (SQUAD)gg.gg_aulIndices.size() * _sqIndexBytes) &&
    WriteRange(gt.gt_iVertexBuffer, (SQUAD)mge.mge_iVertexOffset * _sqPositionBytes, gg.gg_avPositions.data(),
               (SQUAD)gg.gg_avPositions.size() * _sqPositionBytes) &&
    WriteRange(gt.gt_iVertexBuffer, sqTotalVertices * _sqPositionBytes + (SQUAD)mge.mge_iVertexOffset * _sqAtlasUVBytes,
               gg.gg_avUVs.data(), (SQUAD)gg.gg_avUVs.size() * _sqAtlasUVBytes);
  if (bWritten) mge.mge_bCached = TRUE;
}
