// Drawing a model instance through the model precache: the colour pass
// surface by surface with its shaders, the depth pass with the combined
// surfaces where it can, and the ambient shadow under a model.

#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderingSettings.h"
#include "Engine/Rendering/Renderables/CombinedSurfaceStreams.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Meshes/MeshRendering.h"
#include "Engine/Graphics/Shader/Meshes/MeshStreams.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/ModelRendering.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

BOOL ren_bInverseDepthSort = FALSE;
BOOL ren_bAmbientShadows = TRUE;

static constexpr SDeclRecord _adrModelRendering[] = {
  MD_GLOBAL(ren_bInverseDepthSort, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_GLOBAL(ren_bAmbientShadows, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Rendering/ModelRendering", _adrModelRendering);

namespace {

// A mirrored model (an odd number of negative stretch components) turns its
// triangles' winding over: the device's front face flips while it draws.
class CMirroredDrawing {
public:
  BOOL md_bFlipped = FALSE;
  explicit CMirroredDrawing(BOOL bMirrored) {
    if (!bMirrored || gfx_pGfxDevice == nullptr) return;
    gfx_pGfxDevice->SetFrontFace(GFX_FLIP);
    md_bFlipped = TRUE;
  }
  ~CMirroredDrawing() {
    if (md_bFlipped && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetFrontFace(GFX_FLIP);
  }
  CMirroredDrawing(const CMirroredDrawing &) = delete;
  CMirroredDrawing &operator=(const CMirroredDrawing &) = delete;
};

// The precache settings of the frame's drawing: every stream, four
// influences, GPU skinning as the console asks (the bone limit is each
// surface's shader's), hidden children left out, animation evaluated at the
// current time. They are put back, and the tables emptied, whatever way the
// drawing ends.
SPrecacheSettings RenderSettings(void) {
  SPrecacheSettings ps;
  ps.ps_bSkipHidden = TRUE;
  ps.ps_bEvaluateAnimation = TRUE;
  ps.ps_tmTimeStamp = tim_tmCurrentTime;
  return ps;
}

class CPrecachedDrawing {
public:
  CPrecacheSettingsScope pd_pss;
  SPrecacheDrawState pd_pdsSaved;
  CPrecachedDrawing() : pd_pss(RenderSettings()) {
    SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
    pd_pdsSaved.pds_ulAllowedLockMask = pds.pds_ulAllowedLockMask;
    pd_pdsSaved.pds_bHardwareSkinning = pds.pds_bHardwareSkinning;
    pd_pdsSaved.pds_iGPUBoneLimit = pds.pds_iGPUBoneLimit;
    pd_pdsSaved.pds_ctMaxInfluences = pds.pds_ctMaxInfluences;
    pds.pds_ulAllowedLockMask = 0xFFFFFFFFUL;
    pds.pds_bHardwareSkinning = mdl_bHardwareSkinning;
    pds.pds_iGPUBoneLimit = 0;
    pds.pds_ctMaxInfluences = 4;
    mdlClearPrecacheTables();
  }
  ~CPrecachedDrawing() {
    mdlClearPrecacheTables();
    SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
    pds.pds_ulAllowedLockMask = pd_pdsSaved.pds_ulAllowedLockMask;
    pds.pds_bHardwareSkinning = pd_pdsSaved.pds_bHardwareSkinning;
    pds.pds_iGPUBoneLimit = pd_pdsSaved.pds_iGPUBoneLimit;
    pds.pds_ctMaxInfluences = pd_pdsSaved.pds_ctMaxInfluences;
  }
  CPrecachedDrawing(const CPrecachedDrawing &) = delete;
  CPrecachedDrawing &operator=(const CPrecachedDrawing &) = delete;
};

// Precaches the model with its palette; FALSE when it has nothing to draw.
BOOL PrecacheForDrawing(CModelInstance *pmi, const Matrix34f &mPlacement, const SModelRenderParams &mrp) {
  mdlPrecacheModelData(pmi, mPlacement, mrp);
  mdlBuildBonePalette();
  return mdlGetPrecachedSurfaceCount() > 1;
}

// Every precached model record from the first real one on.
void RenderPrecachedModels(void) {
  SModelPrecache &mp = mdlGetPrecache();
  mdlGetPrecacheDrawState().pds_iRootModel = 1;
  for (INDEX iModel = 1; iModel < mp.mp_apmModels.Count(); iModel++) shaRenderPrecachedModel(iModel);
}

// The farthest distance of a mesh under the parameters; negative: none.
FLOAT MeshMaxDistance(const CRenderMesh &rm, const SModelRenderParams &mrp) {
  FLOAT fMax = rm.rm_fMaxDistance;
  if (mrp.mrp_fMaxDistance >= 0.0f && mrp.mrp_fMaxDistance < fMax) fMax = mrp.mrp_fMaxDistance;
  return fMax;
}

// Whether a mesh is drawn surface by surface in the depth pass: at or
// beyond its farthest distance, inside its fade band, or fading.
BOOL MeshNeedsSeparateDepth(const CRenderMesh &rm, const SModelRenderParams &mrp, FLOAT fStretch) {
  const FLOAT fDistance = mrp.mrp_fFadeDistance / fStretch;
  const FLOAT fMax = MeshMaxDistance(rm, mrp);
  if (!(fDistance < fMax)) return TRUE;
  const FLOAT fFadeLength = mrp.mrp_fFadeLength >= 0.0f ? mrp.mrp_fFadeLength : rm.rm_fFadeLength;
  if (fFadeLength > 0.0f && fDistance > fMax - fFadeLength) return TRUE;
  return mrp.mrp_fFadeFactor < 1.0f;
}

// The LOD's combined surface (positions only) in one depth call; FALSE
// when its streams do not lie inside the mesh's buffers.
BOOL RenderCombinedSurface(CRenderMesh &rm, CRenderMeshLOD &rml, const FLOAT *pfDepthRange, BOOL bShadow) {
  CCombinedMeshSurface &cms = rml.rml_rmepShadows;
  SCombinedSurfaceStreams css;
  if (!renGetCombinedSurfaceStreams(cms, rm, css)) return FALSE;
  shaRenderCombinedSurface(css, pfDepthRange, bShadow);
  return TRUE;
}

// The renderer behind mdlRenderModel: one distance for both, no fading.
void RenderModelAtDistance(CModelInstance *pmi, const Matrix34f &mPlacement, FLOAT fDistance) {
  SModelRenderParams mrp;
  mrp.mrp_fLODDistance = fDistance;
  mrp.mrp_fFadeDistance = fDistance;
  renRenderModel(pmi, mPlacement, mrp);
}

}  // namespace

void renRegisterModelRenderer(void) { mdlSetModelRenderer(RenderModelAtDistance); }

void renUnregisterModelRenderer(void) {
  if (mdlSetModelRenderer(nullptr) != RenderModelAtDistance) CODEGUARD_CHECK(TRUE);
}

void renRenderModel(CModelInstance *pmi, const Matrix34f &mPlacement, const SModelRenderParams &mrp) {
  static const IDENT idScope("Render model");
  CProfileScope ps(idScope);
  if (pmi == nullptr || CODEGUARD_CHECK(pmi->GetConfiguration() == nullptr)) return;
  CMirroredDrawing md(pmi->IsMirrored());
  CPrecachedDrawing pd;
  if (!PrecacheForDrawing(pmi, mPlacement, mrp)) return;
  // Drawn in colour surface by surface, the model brings the decals stuck
  // to its surfaces (depth passes leave them out).
  CViewRenCmd &vrc = renGetCurrentView();
  const BOOL bDecalsDrawn = vrc.vrc_bModelDecalsDrawn;
  vrc.vrc_bModelDecalsDrawn = TRUE;
  RenderPrecachedModels();
  vrc.vrc_bModelDecalsDrawn = bDecalsDrawn;
}

void renRenderDepthSeparated(CModelInstance *pmi, const Matrix34f &mPlacement, const SModelRenderParams &mrp,
                             const FLOAT *pfDepthRange, BOOL bShadow) {
  static const IDENT idScope("RenderDepth"), idSeparated("RenderSeparatedSurfaces");
  CProfileScope ps(idScope);
  if (pmi == nullptr || CODEGUARD_CHECK(pmi->GetConfiguration() == nullptr)) return;
  CMirroredDrawing md(pmi->IsMirrored());
  CPrecachedDrawing pd;
  if (!PrecacheForDrawing(pmi, mPlacement, mrp)) return;

  SModelPrecache &mp = mdlGetPrecache();
  // A model under a material override draws every surface through it.
  BOOL bSeparated = pmi->mi_pmmMutator != nullptr;
  for (INDEX iModel = 1; iModel < mp.mp_apmModels.Count(); iModel++) {
    SPrecachedModel &pm = mp.mp_apmModels[iModel];
    const FLOAT fStretch = pm.pm_pmiInstance != nullptr ? pm.pm_pmiInstance->GetMaxStretch() : 1.0f;
    for (INDEX iMesh = pm.pm_iFirstMesh; iMesh < pm.pm_iFirstMesh + pm.pm_ctMeshes; iMesh++) {
      if (iMesh < 0 || iMesh >= mp.mp_apmeMeshes.Count()) break;
      SPrecachedMesh &pme = mp.mp_apmeMeshes[iMesh];
      if (pme.pme_prmMesh == nullptr) continue;
      CRenderMesh &rm = *pme.pme_prmMesh;
      // A posed model's combined surface would show its rest pose.
      if (pm.pm_bAnimated || MeshNeedsSeparateDepth(rm, mrp, fStretch) || pme.pme_iLOD < 0 ||
          pme.pme_iLOD >= rm.rm_aMeshLODs.Count()) {
        bSeparated = TRUE;
        continue;
      }
      INDEX ctCombined = 0;
      BOOL bLeftOver = FALSE;
      for (INDEX iSurface = pme.pme_iFirstSurface; iSurface < pme.pme_iFirstSurface + pme.pme_ctSurfaces; iSurface++) {
        SPrecachedSurface &psu = mp.mp_apsuSurfaces[iSurface];
        if (psu.psu_bSkip || psu.psu_prmsSurface == nullptr) continue;
        if (psu.psu_prmsSurface->rms_ulFlags & RMSF_COMBINED) {
          psu.psu_bSkip = TRUE;
          ctCombined++;
        } else {
          bLeftOver = TRUE;
        }
      }
      if (ctCombined > 0) {
        gfx_pGfxDevice->SetObjectPlacement(pm.pm_mPlacement);
        // A combined surface that cannot be drawn leaves its surfaces to the
        // separate pass.
        if (!RenderCombinedSurface(rm, rm.rm_aMeshLODs[pme.pme_iLOD], pfDepthRange, bShadow)) {
          for (INDEX iSurface = pme.pme_iFirstSurface; iSurface < pme.pme_iFirstSurface + pme.pme_ctSurfaces; iSurface++) {
            SPrecachedSurface &psu = mp.mp_apsuSurfaces[iSurface];
            if (psu.psu_prmsSurface != nullptr && (psu.psu_prmsSurface->rms_ulFlags & RMSF_COMBINED)) psu.psu_bSkip = FALSE;
          }
          bLeftOver = TRUE;
        }
      }
      if (bLeftOver) bSeparated = TRUE;
    }
  }
  if (!bSeparated) return;
  CProfileScope psSeparated(idSeparated);
  CShaderExecDepth sed;
  if (pfDepthRange != nullptr) {
    sed.sed_afDepthRange[0] = pfDepthRange[0];
    sed.sed_afDepthRange[1] = pfDepthRange[1];
  }
  sed.sed_bShadow = bShadow;
  RenderPrecachedModels();
}
