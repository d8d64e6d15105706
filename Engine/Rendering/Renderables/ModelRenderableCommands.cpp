// The model renderable in a view: its object command (pass, lights,
// instancing key, occlusion test, depth command), its drawing for that
// command, its depth drawing and its shadow caster.

#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderingSettings.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/Lights/ProbeLightSource.h"
#include "Engine/Rendering/Shadows/ShadowCasterCmds.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Texture/Probes/ProbeResource.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Instances/ModelMutator.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/ModelRendering.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"

namespace {

// Sort values of late and translucent commands are negated so that they
// draw far to near; -0.0 minus the value keeps a zero's sign flipped too.
FLOAT Negated(FLOAT f) { return -0.0f - f; }

// Whether the model draws lit surfaces at the LOD distance: a model with
// children or a mutator with children may; otherwise the first mesh that
// has a LOD there decides by that LOD's no-dynamic-light flag.
BOOL DrawsLitSurfaces(CModelInstance &mi, CModelConfiguration &mc, FLOAT fLODDistance) {
  CModelConfigChildrenHolder *pmcch = mc.GetChildrenHolder();
  if (pmcch != nullptr && pmcch->mcch_cmiChildren.Count() > 0) return TRUE;
  if (mi.mi_pmmMutator != nullptr && mi.mi_pmmMutator->mm_cmiChildren.Count() > 0) return TRUE;
  for (INDEX iMesh = 0; iMesh < mc.mc_amshMeshes.Count(); iMesh++) {
    CMesh *pmesh = mc.GetMesh(iMesh);
    CRenderMesh *prm = pmesh != nullptr ? pmesh->GetRenderMesh() : nullptr;
    if (prm == nullptr) continue;
    const INDEX iLOD = prm->FindLODIndex(fLODDistance);
    if (iLOD < 0 || iLOD >= prm->rm_aMeshLODs.Count()) continue;
    return (prm->rm_aMeshLODs[iLOD].rml_ulFlags & RMLODF_NODYNAMICLIGHT) == 0;
  }
  return FALSE;
}

}  // namespace

CObjRenCmd *CModelRenderable::CollectRenderCommands(void) {
  CModelConfiguration *pmc = GetModelConfiguration();
  if (pmc == nullptr) {
    // Drawing it draws nothing (the precache refuses); any pass will do.
    CObjRenCmd *porc = CreateObjRenCmd(3e38f, 0.0f, TRUE);
    if (porc != nullptr) porc->rc_ulSortKey = MR_ORDER_OPAQUE;
    return porc;
  }
  CModelInstance &mi = *mr_pmiModelInstance;
  const FLOAT fCullDistance = GetCullDistance();
  CObjRenCmd *porc = CreateObjRenCmd(fCullDistance, mr_fMinDistance, mr_bBoxDistance);
  if (porc == nullptr) return nullptr;

  FLOAT fFadeStart = pmc->mc_fFadeOutStart * GetMaxStretch();
  if (mr_fFadeLength >= 0.0f) fFadeStart = std::min(fFadeStart, fCullDistance - mr_fFadeLength);
  if (mi.mi_pmmMutator != nullptr && mi.mi_pmmMutator->mm_bForceTranslucent) fFadeStart = 0.0f;

  const FLOAT fLODDistance = porc->GetLODDistance();
  const BOOL bOpaque = !(pmc->mc_ulFlags & MCF_TRANSLUCENT) &&
                       ((pmc->mc_ulFlags & MCF_TRANSPARENT) || fFadeStart > fLODDistance * porc->GetLODSizeScale()) &&
                       mr_fFadeFactor == 1.0f;
  if (!bOpaque) {
    porc->rc_ulSortKey = MR_ORDER_TRANSLUCENT;
    porc->rc_fDistance = Negated(porc->rc_fDistance);
  } else if ((as_ulFlags & ASF_AMBIENT_SHADOW) || ren_bInverseDepthSort) {
    porc->rc_ulSortKey = MR_ORDER_LATE_OPAQUE;
    porc->rc_fDistance = Negated(porc->rc_fDistance);
  } else {
    porc->rc_ulSortKey = MR_ORDER_OPAQUE;
  }

  // The light check takes the LOD distance as it is, without the stretch.
  ULONG ulLightKey = 0;
  if (DrawsLitSurfaces(mi, *pmc, fLODDistance * porc->GetLODBiasScale())) ulLightKey = CollectLights(porc);
  const ULONG ulInstancingKey = GetInstancingKey(porc, FALSE);
  porc->rc_ulKind = ulInstancingKey == 0 ? 0 : ulInstancingKey + ulLightKey;
  // A configuration's meshes and materials: its programs, textures and buffers.
  porc->rc_ulStateKey = pmc->mc_ulSerial;

  if (!(as_ulFlags & ASF_IN_EDIT_MODE)) AddOcclusionTest(porc);
  porc->CreateDepthCommand();
  if (mr_pmgrGroup != nullptr) mr_pmgrGroup->NoteMemberCollected(this, porc);
  return porc;
}

void CModelRenderable::Render(CObjRenCmd *porc) {
  if (porc == nullptr || mr_pmiModelInstance == nullptr) return;
  const Matrix34f mShader = GetShaderPlacement(porc->orc_mObject);
  SModelRenderParams mrp = MakeRenderParams(*porc);
  Box3f boxA, boxB;
  GetLightingBoxes(porc, boxA, boxB, &mrp);
  shaSetObjectPlacement(mShader, boxB, TRUE, (as_ulFlags & ASF_IGNORE_DIST_LIGHTS) != 0);
  GiveLightsToShader();
  if (as_ulFlags & ASF_AMBIENT_SHADOW) renDrawAmbientShadow(porc->orc_mObject, boxA, mr_fFadeFactor);
  GiveAmbientToShader();
  renRenderModel(mr_pmiModelInstance, porc->orc_mObject, mrp);
}

void CModelRenderable::GiveAmbientToShader(void) {
  CProbeLightSource *pplsProbe = mr_pprProbeLight.Get();
  if (pplsProbe != nullptr && pplsProbe->ls_ppr != nullptr) {
    Vector4f avRecord[SHC_COEFFICIENTS];
    pplsProbe->ls_ppr->GetScaledCoefficients(avRecord);
    renSetShaderAmbientRecord(&avRecord[0].x);
  }
  const Vector3f vBias = GetAmbientBias();
  renAddShaderAmbientBias(Color3f(vBias.x, vBias.y, vBias.z));
}

void CModelRenderable::RenderDepth(FLOAT fLODDistance, FLOAT fFadeDistance, const FLOAT *pfDepthRange, BOOL bShadow) {
  if (IsHidden()) return;
  if (bShadow && !(as_ulFlags & ASF_CAST_SHADOW)) return;
  if (mr_pmiModelInstance == nullptr) return;
  SModelRenderParams mrp;
  mrp.mrp_fLODDistance = fLODDistance;
  mrp.mrp_fFadeDistance = fFadeDistance;
  mrp.mrp_fFadeFactor = mr_fFadeFactor;
  const FLOAT fStretch = GetMaxStretch();
  mrp.mrp_fFadeLength = mr_fFadeLength / fStretch;
  mrp.mrp_fMaxDistance = mr_fMaxDistance / fStretch;
  renRenderDepthSeparated(mr_pmiModelInstance, as_qvAbsPlacement.ToMatrix(), mrp, pfDepthRange, bShadow);
}

CRenCmd *CModelRenderable::CreateShadowCommand(CShadowBufferCmd *psbc, const FLOAT *pfDepthRange) {
  CObjShdCmd *posc = CreateObjShdCmd(psbc, pfDepthRange, TRUE);
  if (posc == nullptr) return nullptr;
  posc->rc_ulKind = GetInstancingKey(posc, TRUE);
  return posc;
}

void CModelRenderable::RenderAtPlacement(void) {
  mdlRenderModel(mr_pmiModelInstance, as_qvAbsPlacement.ToMatrix(), 0.0f);
}
