// The walk over the precache tables: models, their meshes and surfaces.

#include "Engine/Graphics/Shader/Meshes/MeshRendering.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Meshes/MeshStreams.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Instances/ModelMutator.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Rendering/RenCmds/CurrentRenderable.h"
#include "Engine/Rendering/RenCmds/ViewRenCmd.h"

namespace {

FRenderDecalHolder _pfRenderDecalHolder = nullptr;

// A record of a precache table, or null out of range.
template<class T> T *FindRecord(CStaticStackArray<T> &a, INDEX i) {
  return i >= 0 && i < a.Count() ? &a[i] : nullptr;
}

// Whether a run of records [first, first + count) lies inside a table.
template<class T> BOOL RunInside(const CStaticStackArray<T> &a, INDEX iFirst, INDEX ct) {
  return iFirst >= 0 && ct >= 0 && (SQUAD)iFirst + ct <= a.Count();
}

SPrecachedModel *CurrentModel(void) {
  return FindRecord(mdlGetPrecache().mp_apmModels, mdlGetPrecacheDrawState().pds_iModel);
}

// The bones a surface is skinned with: its surface-bone count when its
// model was animated and has bones, and only when they lie inside the
// palette.
INDEX SurfaceBones(const SPrecachedModel &pm, const SPrecachedSurface &psu) {
  if (!pm.pm_bAnimated || pm.pm_ctBones <= 0 || psu.psu_ctSurfaceBones <= 0) return 0;
  if (!RunInside(mdlGetPrecache().mp_amBonePalette, psu.psu_iFirstSurfaceBone, psu.psu_ctSurfaceBones)) return 0;
  return psu.psu_ctSurfaceBones;
}

// Whether the GPU skins a surface of that many bones.
BOOL SkinnedOnGPU(INDEX ctBones) {
  const SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  return ctBones > 0 && pds.pds_bHardwareSkinning && ctBones < pds.pds_iGPUBoneLimit;
}

// The bone limit of a GPU-skinned draw: the forced shader's, else the
// material's.
INDEX GPUBoneLimit(CShaderPreset *pspMaterial) {
  CShader *pshForced = shaGetForcedShader();
  if (pshForced != nullptr) {
    SShaderState ss;
    shaGetShaderState(pshForced, shaGetForcedArgs(), &ss, 1);
    return ss.iMaxBones;
  }
  return pspMaterial != nullptr ? pspMaterial->mtr_iMaxBoneMatrices : 0;
}

CShaderLayerList *LayersOf(CShaderPreset *psp) { return psp != nullptr ? psp->GetLayerList() : nullptr; }

// Draws the surface's material, or the mutator's in its place or over it.
INDEX RenderSurfaceMaterial(const SPrecachedSurface &psu) {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  SModelPrecache &mp = mdlGetPrecache();
  const SPrecachedModel *pmCurrent = FindRecord(mp.mp_apmModels, pds.pds_iModel);
  const SPrecachedModel *pmRoot = FindRecord(mp.mp_apmModels, pds.pds_iRootModel);
  CModelInstance *pmiCurrent = pmCurrent != nullptr ? pmCurrent->pm_pmiInstance : nullptr;
  CModelInstance *pmiRoot = pmRoot != nullptr ? pmRoot->pm_pmiInstance : nullptr;
  CModelMutator *pmm = nullptr;
  if (pmiCurrent != nullptr && pmiCurrent->mi_pmmMutator != nullptr &&
      pmiCurrent->mi_pmmMutator->mm_bNoHierarchyMaterials) {
    pmm = pmiCurrent->mi_pmmMutator;
  } else if (pmiRoot != nullptr) {
    pmm = pmiRoot->mi_pmmMutator;
  }
  CShaderPreset *pspOverride = pmm != nullptr ? pmm->mm_pmtrMaterial.Get() : nullptr;
  if (pspOverride == nullptr) return shaRenderSurfaces(LayersOf(psu.psu_pmtrMaterial), FALSE);

  const BOOL bModifiers = pmm->mm_psmlModifiers != nullptr;
  if (bModifiers) shaPushModifiers(pmm->mm_psmlModifiers);
  INDEX ctPasses;
  if (pmm->mm_bCombineMaterials) {
    // The override goes over the surface's own without a second depth or bake pass.
    ctPasses = shaRenderSurfaces(LayersOf(psu.psu_pmtrMaterial), FALSE);
    ctPasses += shaRenderSurfaces(LayersOf(pspOverride), TRUE);
  } else {
    ctPasses = shaRenderSurfaces(LayersOf(pspOverride), FALSE);
  }
  if (bModifiers) shaPopModifiers();
  return ctPasses;
}

void CountStatistics(INDEX ctPasses, INDEX ctTriangles, INDEX ctVertices) {
  if (!prfIsProfilingActive()) return;
  static const IDENT idPasses("Shader passes"), idTriangles("Triangles"), idVertices("Vertices");
  prfAddToScope(idPasses, (FLOAT)ctPasses);
  prfAddToScope(idTriangles, (FLOAT)ctPasses * ctTriangles);
  prfAddToScope(idVertices, (FLOAT)ctPasses * ctVertices);
}

}  // namespace

void shaSetDecalHolderRenderer(FRenderDecalHolder pfRender) { _pfRenderDecalHolder = pfRender; }

void shaSelectPrecachedSurface(INDEX iSurface, ULONG ulLockMask) {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  SModelPrecache &mp = mdlGetPrecache();
  SPrecachedSurface *ppsu = FindRecord(mp.mp_apsuSurfaces, iSurface);
  SPrecachedMesh *ppme = ppsu != nullptr ? FindRecord(mp.mp_apmeMeshes, ppsu->psu_iMesh) : nullptr;
  if (CODEGUARD_CHECK(ppsu == nullptr || ppsu->psu_prmsSurface == nullptr || ppme == nullptr)) {
    pds.pds_iSurface = 0;
    pds.pds_prmsSurface = nullptr;
    pds.pds_ctTriangles = pds.pds_ctVertices = 0;
    return;
  }
  CRenderMeshSurface &rms = *ppsu->psu_prmsSurface;
  pds.pds_iSurface = iSurface;
  pds.pds_prmsSurface = &rms;
  pds.pds_ctTriangles = rms.rms_ctTriangles;
  pds.pds_ctVertices = rms.rms_ctVertices;
  const ULONG ulMask = ulLockMask & pds.pds_ulAllowedLockMask;
  if (ulMask == 0 || ppme->pme_prmMesh == nullptr) return;
  CRenderMesh &rm = *ppme->pme_prmMesh;
  const SQUAD sqVertices = rms.rms_ctVertices;
  if (ulMask & MDL_LOCK_INDICES) {
    shaLockMeshElement(pds.pds_leIndices, rm.rm_avbIndexBuffers, rms.rms_rmepIndices, (SQUAD)rms.rms_ctTriangles * 3, TRUE);
  }
  CStaticArray<VBufferHolder> &avb = rm.rm_avbVertexBuffers;
  if (ulMask & MDL_LOCK_POSITIONS) shaLockMeshElement(pds.pds_lePositions, avb, rms.rms_rmepPositions, sqVertices, TRUE);
  if (ulMask & MDL_LOCK_NORMALS) shaLockMeshElement(pds.pds_leNormals, avb, rms.rms_rmepNormals, sqVertices, TRUE);
  if (ulMask & MDL_LOCK_BONEWEIGHTS) shaLockMeshElement(pds.pds_leBoneWeights, avb, rms.rms_rmepBoneWeights, sqVertices, TRUE);
  if (ulMask & MDL_LOCK_BONEINDICES) shaLockMeshElement(pds.pds_leBoneIndices, avb, rms.rms_rmepBoneIndices, sqVertices, TRUE);
  if (ulMask & MDL_LOCK_TANGENTS) shaLockMeshElement(pds.pds_leTangents, avb, rms.rms_rmepTangents, sqVertices, TRUE);
  if (ulMask & MDL_LOCK_UVMAPS) {
    pds.pds_ctLockedUVMaps = shaGetSurfaceUVMapCount(rms);
    for (INDEX i = 0; i < pds.pds_ctLockedUVMaps; i++) {
      shaLockMeshElement(pds.pds_aleUVMaps[i], avb, rms.rms_armepUVMaps[i], sqVertices, FALSE);
    }
  }
}

INDEX shaRenderPrecachedSurface(void) {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  SModelPrecache &mp = mdlGetPrecache();
  SPrecachedSurface *ppsu = FindRecord(mp.mp_apsuSurfaces, pds.pds_iSurface);
  SPrecachedModel *ppm = CurrentModel();
  if (ppsu == nullptr || ppm == nullptr || pds.pds_prmsSurface == nullptr) return 0;
  const CRenderMeshSurface &rms = *pds.pds_prmsSurface;
  const INDEX ctTriangles = pds.pds_ctTriangles, ctVertices = pds.pds_ctVertices;
  // An empty surface has nothing to draw.
  if (ctTriangles <= 0 || ctVertices <= 0) return 0;

  shaResetStreams();
  shaSetPrimitives(GFX_TRIANGLES, ctTriangles, 0);
  if (rms.rms_prmsMasterSurface == nullptr) shaRequestSubSurfaceColorReset();
  BOOL bDrawable = shaSetMeshElementStream(SHA_INDEX, rms.rms_rmepIndices, TRUE, (SQUAD)ctTriangles * 3);
  const INDEX *aiOverride = pds.pds_aiOverrides;
  if (aiOverride[PCO_POSITIONS] > 0 && ctVertices > 0) {
    shaSetStream(SHA_POSITION, aiOverride[PCO_POSITIONS], GFX_FLOAT3, 0, ctVertices * 12, 12, IDENT());
  } else {
    bDrawable = shaSetMeshElementStream(SHA_POSITION, rms.rms_rmepPositions, FALSE, ctVertices) && bDrawable;
  }
  // A content surface without its indices or positions would make the
  // device read outside the mesh's buffers.
  if (CODEGUARD_CHECK(!bDrawable)) {
    shaResetStreams();
    return 0;
  }
  if (aiOverride[PCO_NORMALS] > 0) {
    shaSetStream(SHA_NORMAL, aiOverride[PCO_NORMALS], GFX_FLOAT3, 0, ctVertices * 12, 12, IDENT());
  } else {
    shaSetMeshElementStream(SHA_NORMAL, rms.rms_rmepNormals, FALSE, ctVertices);
  }
  if (aiOverride[PCO_TANGENTS] > 0) {
    shaSetStream(SHA_TANGENT, aiOverride[PCO_TANGENTS], GFX_FLOAT4, 0, ctVertices * 16, 16, IDENT());
  } else {
    shaSetMeshElementStream(SHA_TANGENT, rms.rms_rmepTangents, FALSE, ctVertices);
  }
  shaSetSurfaceMapStreams(rms);
  if (ppsu->psu_ctSurfaceBones > 0) {
    shaSetMeshElementStream(SHA_WEIGHTS, rms.rms_rmepBoneWeights, FALSE, ctVertices);
    shaSetMeshElementStream(SHA_INDICES, rms.rms_rmepBoneIndices, FALSE, ctVertices);
  }
  shaSetMeshElementStream(SHA_POSPIVOT, rms.rms_rmepPosPivots, FALSE, ctVertices);

  // The GPU skins with the surface's share of the palette, three rows per bone.
  const INDEX ctBones = SurfaceBones(*ppm, *ppsu);
  const BOOL bPalette = SkinnedOnGPU(ctBones);
  static_assert(sizeof(Matrix34f) == 3 * sizeof(Vector4f), "a palette matrix is three rows of four");
  if (bPalette) {
    shaSetBonePalette(reinterpret_cast<const Vector4f *>(&mp.mp_amBonePalette[ppsu->psu_iFirstSurfaceBone]), ctBones);
  }

  const CRenderMeshSurface *prmsModifiers = rms.rms_prmsMasterSurface != nullptr ? rms.rms_prmsMasterSurface : &rms;
  shaPushModifiers(prmsModifiers->rms_psmlModifiers);
  INDEX ctPasses;
  {
    CCurrentRenderableScope crs(renGetCurrentRenderable(), ppsu->psu_idName);
    ctPasses = RenderSurfaceMaterial(*ppsu);
  }
  CountStatistics(ctPasses, ctTriangles, ctVertices);

  CModelInstance *pmi = ppm->pm_pmiInstance;
  const SPrecachedMesh *ppme = FindRecord(mp.mp_apmeMeshes, ppsu->psu_iMesh);
  if (renGetCurrentView().vrc_bModelDecalsDrawn && pmi != nullptr && pmi->mi_pmdhDecals != nullptr && ppme != nullptr) {
    shaRenderSurfaceDecals(*pmi->mi_pmdhDecals, ppme->pme_iMeshInstance, ppme->pme_iLOD, ppsu->psu_iSurface);
  }
  shaPopModifiers();
  if (bPalette) shaSetBonePalette(nullptr, 0);
  return ctPasses;
}

void shaRenderPrecachedModel(INDEX iModel) {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  SModelPrecache &mp = mdlGetPrecache();
  // Record 0 stands for no model.
  if (iModel <= 0 || iModel >= mp.mp_apmModels.Count()) return;
  SPrecachedModel &pm = mp.mp_apmModels[iModel];
  if (CODEGUARD_CHECK(!RunInside(mp.mp_apmeMeshes, pm.pm_iFirstMesh, pm.pm_ctMeshes))) return;
  pds.pds_iModel = iModel;
  const Vector3f vPosition = pm.pm_mPlacement.Translation();
  shaSetObjectDistance(Length(vPosition - renGetCurrentView().vrc_vViewerPosition));
  gfx_pGfxDevice->SetObjectPlacement(pm.pm_mPlacement);
  CModelInstance *pmi = pm.pm_pmiInstance;
  shaPushModifiers(pmi != nullptr ? pmi->mi_psmlModifiers : nullptr);

  for (INDEX iMesh = pm.pm_iFirstMesh; iMesh < pm.pm_iFirstMesh + pm.pm_ctMeshes; iMesh++) {
    SPrecachedMesh &pme = mp.mp_apmeMeshes[iMesh];
    if (pme.pme_prmMesh == nullptr) continue;
    if (CODEGUARD_CHECK(!RunInside(mp.mp_apsuSurfaces, pme.pme_iFirstSurface, pme.pme_ctSurfaces))) continue;
    pds.pds_iMesh = iMesh;
    shaSetFadeFactor(pme.pme_fOpacity);
    CRenderMesh &rm = *pme.pme_prmMesh;
    shaCollectRenderMeshBuffers(rm);
    shaPushModifiers(rm.rm_psmlModifiers);
    const BOOL bLOD = pme.pme_iLOD >= 0 && pme.pme_iLOD < rm.rm_aMeshLODs.Count();
    shaPushModifiers(bLOD ? rm.rm_aMeshLODs[pme.pme_iLOD].rml_psmlModifiers : nullptr);
    shaSetMeshSurfaceCount(pme.pme_ctSurfaces);

    for (INDEX iSurface = pme.pme_iFirstSurface; iSurface < pme.pme_iFirstSurface + pme.pme_ctSurfaces; iSurface++) {
      mdlRenderPrecachedSurface(iSurface);
    }
    shaPopModifiers();
    shaPopModifiers();
    pds.pds_aiIndexBuffers.PopAll();
    pds.pds_aiVertexBuffers.PopAll();
    pds.pds_iMesh = 0;
  }

  shaPopModifiers();
  shaSetFadeFactor(1.0f);
  pds.pds_iModel = 0;
}

void mdlRenderPrecachedSurface(INDEX iSurface) {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  SModelPrecache &mp = mdlGetPrecache();
  const SPrecachedModel *ppm = CurrentModel();
  const SPrecachedSurface *ppsu = FindRecord(mp.mp_apsuSurfaces, iSurface);
  if (ppm == nullptr || ppsu == nullptr || ppsu->psu_bSkip || ppsu->psu_prmsSurface == nullptr) return;
  const SPrecachedModel &pm = *ppm;
  const SPrecachedSurface &psu = *ppsu;
  const BOOL bTangents = psu.psu_prmsSurface->rms_rmepTangents.IsPresent();
  ULONG ulMask = 0;
  if (pm.pm_bAnimated && psu.psu_bActiveMorphs) {
    ulMask = MDL_LOCK_POSITIONS | MDL_LOCK_NORMALS | (bTangents ? MDL_LOCK_TANGENTS : 0);
  }
  // The bone limit of the GPU path is the surface's shader's.
  pds.pds_iGPUBoneLimit = GPUBoneLimit(psu.psu_pmtrMaterial);
  const INDEX ctBones = SurfaceBones(pm, psu);
  if (ctBones > 0 && !SkinnedOnGPU(ctBones)) {
    ulMask |= MDL_LOCK_POSITIONS | MDL_LOCK_NORMALS | MDL_LOCK_BONEWEIGHTS | MDL_LOCK_BONEINDICES;
    if (bTangents) ulMask |= MDL_LOCK_TANGENTS;
  }
  shaSelectPrecachedSurface(iSurface, ulMask);
  mdlUploadPrecachedSurface();
  mdlReleaseSurfaceStreams(ulMask);
  shaRenderPrecachedSurface();
  mdlResetPrecacheBuffers();
}

void shaRenderSurfaceDecals(CModelDecalHolder &mdh, INDEX iMeshInstance, INDEX iMeshLOD, INDEX iMeshSurface) {
  CSurfaceDecalHolder *psdh = mdh.FindSurface(iMeshInstance, iMeshLOD, iMeshSurface);
  if (psdh == nullptr || psdh->sdh_pdh == nullptr || _pfRenderDecalHolder == nullptr) return;
  _pfRenderDecalHolder(*psdh->sdh_pdh);
}
