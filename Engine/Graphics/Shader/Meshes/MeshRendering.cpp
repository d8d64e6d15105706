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
#include "Engine/Model/Precache/SurfaceDeform.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Rendering/RenCmds/Objects/CurrentRenderable.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>

namespace {

FRenderDecalHolder _pfRenderDecalHolder = nullptr;

// A record of a precache table, or null out of range.
template<class T> T *FindRecord(CStaticStackArray<T> &a, INDEX i) {
  // Both ends are checked, so a stale or negative index gives null, and the callers answer a null
  // with a skipped draw or a fallback.
  return i >= 0 && i < a.Count() ? &a[i] : nullptr;
}

// Whether a run of records [first, first + count) lies inside a table.
template<class T> BOOL RunInside(const CStaticStackArray<T> &a, INDEX iFirst, INDEX ct) {
  // The sum is taken in the wider type so that it cannot wrap back into range: first 2147483647
  // plus count 1 gives 2147483648, which is over the table's count. An empty run that starts
  // exactly at the end passes.
  return iFirst >= 0 && ct >= 0 && (SQUAD)iFirst + ct <= a.Count();
}

// The index is the one shaRenderPrecachedModel stores for the length of its walk and sets back to
// 0 afterwards. Index 0 is inside a non-empty table, so outside a walk the result can be record 0
// and not null.
SPrecachedModel *CurrentModel(void) {
  return FindRecord(mdlGetPrecache().mp_apmModels, mdlGetPrecacheDrawState().pds_iModel);
}

// The bone limit of a GPU-skinned draw: the forced shader's, else the
// material's, and never more than its layers' shaders can take.
INDEX GPUBoneLimit(CShaderPreset *pspMaterial) {
  CShader *pshForced = shaGetForcedShader();
  if (pshForced != nullptr) {
    SShaderState ss;
    // A forced shader is asked as a single layer with its own arguments. The material's limit
    // plays no part then, even if it is lower.
    shaGetShaderState(pshForced, shaGetForcedArgs(), &ss, 1);
    return ss.iMaxBones;
  }
  if (pspMaterial == nullptr) return 0;
  SShaderState ss;
  // The returned number is the bone count the combined layers accept; the filled state is not used
  // here. A preset limit of 255 with a returned 64 gives 64.
  const INDEX iShaders = shaGetCombinedShaderState(pspMaterial->GetLayerList(), &ss);
  return std::min(pspMaterial->mtr_iMaxBoneMatrices, iShaders);
}

CShaderLayerList *LayersOf(CShaderPreset *psp) { return psp != nullptr ? psp->GetLayerList() : nullptr; }

// Draws the surface's material, or the mutator's in its place or over it.
INDEX RenderSurfaceMaterial(const SPrecachedSurface &psu) {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  SModelPrecache &mp = mdlGetPrecache();
  // Needs pds_iModel from the walk and pds_iRootModel from whoever started it. With an index
  // outside the table the instance stays null and that model offers no mutator.
  const SPrecachedModel *pmCurrent = FindRecord(mp.mp_apmModels, pds.pds_iModel);
  const SPrecachedModel *pmRoot = FindRecord(mp.mp_apmModels, pds.pds_iRootModel);
  CModelInstance *pmiCurrent = pmCurrent != nullptr ? pmCurrent->pm_pmiInstance : nullptr;
  CModelInstance *pmiRoot = pmRoot != nullptr ? pmRoot->pm_pmiInstance : nullptr;
  CModelMutator *pmm = nullptr;
  // A model's own mutator counts only when it opts out of the hierarchy. Otherwise the root's is
  // taken, even if the model has one, and a root without a mutator leaves the surface its own
  // material.
  if (pmiCurrent != nullptr && pmiCurrent->mi_pmmMutator != nullptr &&
      pmiCurrent->mi_pmmMutator->mm_bNoHierarchyMaterials) {
    pmm = pmiCurrent->mi_pmmMutator;
  } else if (pmiRoot != nullptr) {
    pmm = pmiRoot->mi_pmmMutator;
  }
  CShaderPreset *pspOverride = pmm != nullptr ? pmm->mm_pmtrMaterial.Get() : nullptr;
  // A mutator without a material changes nothing here: its modifiers are not pushed either.
  if (pspOverride == nullptr) return shaRenderSurfaces(LayersOf(psu.psu_pmtrMaterial), FALSE);

  const BOOL bModifiers = pmm->mm_psmlModifiers != nullptr;
  if (bModifiers) shaPushModifiers(pmm->mm_psmlModifiers);
  INDEX ctPasses;
  if (pmm->mm_bCombineMaterials) {
    // The override goes over the surface's own without a second depth or bake pass.
    ctPasses = shaRenderSurfaces(LayersOf(psu.psu_pmtrMaterial), FALSE);
    // The passes of both draws are added, so two own passes and one override pass return 3, and
    // the statistics count the geometry three times.
    ctPasses += shaRenderSurfaces(LayersOf(pspOverride), TRUE);
  } else {
    ctPasses = shaRenderSurfaces(LayersOf(pspOverride), FALSE);
  }
  // Tied to the same flag as the push, since an unmatched pop would take the surface's modifiers
  // off the stack.
  if (bModifiers) shaPopModifiers();
  return ctPasses;
}

void CountStatistics(INDEX ctPasses, INDEX ctTriangles, INDEX ctVertices) {
  if (!prfIsProfilingActive()) return;
  static const IDENT idPasses("Shader passes"), idTriangles("Triangles"), idVertices("Vertices");
  prfAddToScope(idPasses, (FLOAT)ctPasses);
  // Every pass draws the whole surface again: 3 passes over 500 triangles count as 1500. The
  // product is formed in floating point, so large counts do not overflow an integer.
  prfAddToScope(idTriangles, (FLOAT)ctPasses * ctTriangles);
  prfAddToScope(idVertices, (FLOAT)ctPasses * ctVertices);
}

}  // namespace

// Passing null turns the decals of models off again, because shaRenderSurfaceDecals tests the
// pointer on each call.
void shaSetDecalHolderRenderer(FRenderDecalHolder pfRender) { _pfRenderDecalHolder = pfRender; }

// Takes the surface, its counts and the override buffers from the draw state, so it has to follow
// the selection and upload in mdlRenderPrecachedSurface. A return of 0 for unusable input happens
// before any modifier is pushed, which keeps the stack balanced.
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
  // The triangle count is widened before the multiplication, so a huge count reaches the range
  // check in shaResolveMeshElement unwrapped and is refused there.
  BOOL bDrawable = shaSetMeshElementStream(SHA_INDEX, rms.rms_rmepIndices, TRUE, (SQUAD)ctTriangles * 3);
  const INDEX *aiOverride = pds.pds_aiOverrides;
  if (aiOverride[PCO_POSITIONS] > 0 && ctVertices > 0) {
    // An override handle above 0 replaces the mesh's own stream. Its data is tightly packed from
    // offset 0, three floats or 12 bytes a vertex, so 100 vertices take 1200 bytes.
    shaSetStream(SHA_POSITION, aiOverride[PCO_POSITIONS], GFX_FLOAT3, 0, ctVertices * 12, 12, IDENT());
  } else {
    bDrawable = shaSetMeshElementStream(SHA_POSITION, rms.rms_rmepPositions, FALSE, ctVertices) && bDrawable;
  }
  // A content surface without its indices or positions would make the
  // device read outside the mesh's buffers.
  if (CODEGUARD_CHECK(!bDrawable)) {
    // Clears whichever of the two streams was set, so that no half-described surface is left for a
    // later draw.
    shaResetStreams();
    return 0;
  }
  if (aiOverride[PCO_NORMALS] > 0) {
    shaSetStream(SHA_NORMAL, aiOverride[PCO_NORMALS], GFX_FLOAT3, 0, ctVertices * 12, 12, IDENT());
  } else {
    // Normals, tangents, maps and pivots are optional: the result is ignored, and an element that
    // does not resolve leaves its channel as the reset above left it.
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
  const INDEX ctBones = mdlGetSurfaceSkinBones(pds.pds_iSurface);
  // Must give the same answer as in mdlRenderPrecachedSurface, where it decided which streams were
  // locked. It relies on the bone limit stored there still being in the draw state.
  const BOOL bPalette = mdlDecideSkinning(pds.pds_iSurface) == SSK_GPU;
  // Guards the cast below: the palette is handed over as plain rows, so 10 bones are read as 30
  // consecutive vectors.
  static_assert(sizeof(Matrix34f) == 3 * sizeof(Vector4f), "a palette matrix is three rows of four");
  if (bPalette) {
    shaSetBonePalette(reinterpret_cast<const Vector4f *>(&mp.mp_amBonePalette[ppsu->psu_iFirstSurfaceBone]), ctBones);
  }

  // A sub-surface uses the modifiers of its master and not its own. The push is made even for a
  // null list, so the pop at the end needs no condition.
  const CRenderMeshSurface *prmsModifiers = rms.rms_prmsMasterSurface != nullptr ? rms.rms_prmsMasterSurface : &rms;
  shaPushModifiers(prmsModifiers->rms_psmlModifiers);
  INDEX ctPasses;
  {
    // The braces end this scope before the decals are drawn, so it covers the material's passes
    // alone.
    CCurrentRenderableScope crs(renGetCurrentRenderable(), ppsu->psu_idName);
    ctPasses = RenderSurfaceMaterial(*ppsu);
  }
  CountStatistics(ctPasses, ctTriangles, ctVertices);

  CModelInstance *pmi = ppm->pm_pmiInstance;
  const SPrecachedMesh *ppme = FindRecord(mp.mp_apmeMeshes, ppsu->psu_iMesh);
  if (renGetCurrentView().vrc_bModelDecalsDrawn && pmi != nullptr && pmi->mi_pmdhDecals != nullptr && ppme != nullptr) {
    // Called before the pop and the palette reset, so the surface's modifiers and bones are still
    // set while its decals are drawn. The numbers passed are those stored in the records, not
    // positions in the precache tables. Decal passes are not part of the returned count.
    shaRenderSurfaceDecals(*pmi->mi_pmdhDecals, ppme->pme_iMeshInstance, ppme->pme_iLOD, ppsu->psu_iSurface);
  }
  shaPopModifiers();
  // Without this the next draw would still find this surface's bones set.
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
  // Measured from the viewer to the model's origin, not to its bounds: an origin at (3, 4, 0) seen
  // from (0, 0, 0) is 5 away.
  shaSetObjectDistance(Length(vPosition - renGetCurrentView().vrc_vViewerPosition));
  gfx_pGfxDevice->SetObjectPlacement(pm.pm_mPlacement);
  CModelInstance *pmi = pm.pm_pmiInstance;
  // Modifiers nest from the outside in: model, mesh, LOD, surface, then mutator. A null list is
  // pushed too, so each level has exactly one pop.
  shaPushModifiers(pmi != nullptr ? pmi->mi_psmlModifiers : nullptr);

  for (INDEX iMesh = pm.pm_iFirstMesh; iMesh < pm.pm_iFirstMesh + pm.pm_ctMeshes; iMesh++) {
    SPrecachedMesh &pme = mp.mp_apmeMeshes[iMesh];
    // Both skips come before the mesh's pushes; a skip placed after them would leave the stack
    // unbalanced.
    if (pme.pme_prmMesh == nullptr) continue;
    if (CODEGUARD_CHECK(!RunInside(mp.mp_apsuSurfaces, pme.pme_iFirstSurface, pme.pme_ctSurfaces))) continue;
    pds.pds_iMesh = iMesh;
    shaSetFadeFactor(pme.pme_fOpacity);
    CRenderMesh &rm = *pme.pme_prmMesh;
    mdlCollectSurfaceResources(iMesh);
    shaPushModifiers(rm.rm_psmlModifiers);
    const BOOL bLOD = pme.pme_iLOD >= 0 && pme.pme_iLOD < rm.rm_aMeshLODs.Count();
    // A LOD number outside the mesh's list pushes null instead of being used as an index, and the
    // two pops below still match.
    shaPushModifiers(bLOD ? rm.rm_aMeshLODs[pme.pme_iLOD].rml_psmlModifiers : nullptr);
    shaSetMeshSurfaceCount(pme.pme_ctSurfaces);

    for (INDEX iSurface = pme.pme_iFirstSurface; iSurface < pme.pme_iFirstSurface + pme.pme_ctSurfaces; iSurface++) {
      mdlRenderPrecachedSurface(iSurface);
    }
    shaPopModifiers();
    shaPopModifiers();
    mdlResetPrecacheCounters();
    pds.pds_iMesh = 0;
  }

  shaPopModifiers();
  // Opacity is set per mesh, so the last mesh's value would otherwise fade whatever is drawn next.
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
  // Morphing needs the vertex data on the processor even when the GPU does the skinning. Such a
  // surface locks positions, normals and any tangents, but no bone weights or indices.
  if (pm.pm_bAnimated && psu.psu_bActiveMorphs) {
    ulMask = MDL_LOCK_POSITIONS | MDL_LOCK_NORMALS | (bTangents ? MDL_LOCK_TANGENTS : 0);
  }
  // The bone limit of the GPU path is the surface's shader's.
  pds.pds_iGPUBoneLimit = GPUBoneLimit(psu.psu_pmtrMaterial);
  // Asked only after the bone limit has been stored, since the choice between GPU and processor
  // depends on it. Processor skinning adds the weights and indices to whatever morphing already
  // asked for.
  if (mdlDecideSkinning(iSurface) == SSK_PROCESSOR) {
    ulMask |= MDL_LOCK_POSITIONS | MDL_LOCK_NORMALS | MDL_LOCK_BONEWEIGHTS | MDL_LOCK_BONEINDICES;
    if (bTangents) ulMask |= MDL_LOCK_TANGENTS;
  }
  mdlSelectPrecachedSurface(iSurface, ulMask);
  // Surfaces whose indices address vertices they lack are not drawn.
  if (mdlIsPrecachedSurfaceDrawable()) {
    // The upload comes first, while the locked streams are still held, and the draw then works
    // from the uploaded buffers.
    mdlUploadPrecachedSurface();
    mdlReleaseSurfaceStreams(ulMask);
    shaRenderPrecachedSurface();
  } else {
    // Released with the same mask as on the drawing path, so a refused surface leaves no stream
    // locked.
    mdlReleaseSurfaceStreams(ulMask);
  }
  // Has to wait until the draw is done, as the draw reads the override handles.
  mdlResetPrecacheBuffers();
}

void shaRenderSurfaceDecals(CModelDecalHolder &mdh, INDEX iMeshInstance, INDEX iMeshLOD, INDEX iMeshSurface) {
  CSurfaceDecalHolder *psdh = mdh.FindSurface(iMeshInstance, iMeshLOD, iMeshSurface);
  if (psdh == nullptr || psdh->sdh_pdh == nullptr || _pfRenderDecalHolder == nullptr) return;
  _pfRenderDecalHolder(*psdh->sdh_pdh);
}
