// Precaching a whole model instance: every shown mesh of its configuration
// at the LOD and fade its distance gives, placed with the stretch.

#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include <algorithm>
#include <cmath>

namespace {

SPrecacheMode _pmoMode;

BOOL PathFits(const CRenderMeshElementPath &rmep, INDEX ctBuffers) {
  return !rmep.IsPresent() || rmep.rmep_ubIndex < ctBuffers;
}

// The mesh's opacity at the distance: 1 before its fade band, falling to 0
// at its farthest distance; negative once beyond that distance.
FLOAT MeshFade(const CRenderMesh &rm, FLOAT fLODDistance, FLOAT fFadeDistance, FLOAT fFadeLength, FLOAT fMaxDistance) {
  FLOAT fMax = rm.rm_fMaxDistance;
  if (fMaxDistance >= 0.0f && (fMax < 0.0f || fMaxDistance < fMax)) fMax = fMaxDistance;
  if (fMax < 0.0f) return 1.0f;
  if (fLODDistance >= fMax) return -1.0f;
  const FLOAT fLength = fFadeLength >= 0.0f ? fFadeLength : rm.rm_fFadeLength;
  if (!(fLength > 0.0f) || fFadeDistance <= fMax - fLength) return 1.0f;
  return std::clamp((fMax - fFadeDistance) / fLength, 0.0f, 1.0f);
}

}  // namespace

SPrecacheMode &mdlGetPrecacheMode(void) { return _pmoMode; }

BOOL mdlSurfaceFitsRenderMesh(const CRenderMesh &rm, const CRenderMeshSurface &rms) {
  const INDEX ctIndexBuffers = rm.rm_avbIndexBuffers.Count();
  const INDEX ctVertexBuffers = rm.rm_avbVertexBuffers.Count();
  if (!rms.rms_rmepIndices.IsPresent() || !rms.rms_rmepPositions.IsPresent()) return FALSE;
  if (!PathFits(rms.rms_rmepIndices, ctIndexBuffers)) return FALSE;
  const CRenderMeshElementPath *aprmep[] = {&rms.rms_rmepPositions, &rms.rms_rmepNormals, &rms.rms_rmepTangents,
                                            &rms.rms_rmepBoneWeights, &rms.rms_rmepBoneIndices, &rms.rms_rmepPosPivots};
  for (const CRenderMeshElementPath *prmep : aprmep) {
    if (!PathFits(*prmep, ctVertexBuffers)) return FALSE;
  }
  const INDEX ctUVMaps = std::clamp<INDEX>(rms.rms_ctUVMaps, 0, RMS_MAX_MAPS);
  for (INDEX i = 0; i < ctUVMaps; i++) {
    if (!PathFits(rms.rms_armepUVMaps[i], ctVertexBuffers)) return FALSE;
  }
  const INDEX ctColorMaps = std::clamp<INDEX>(rms.rms_ctColorMaps, 0, RMS_MAX_MAPS);
  for (INDEX i = 0; i < ctColorMaps; i++) {
    if (!PathFits(rms.rms_armepColorMaps[i], ctVertexBuffers)) return FALSE;
  }
  return TRUE;
}

INDEX mdlPrecacheModelData(CModelInstance *pmi, const Matrix34f &mPlacement, const SModelRenderParams &mrp) {
  CModelConfiguration *pmc = pmi != nullptr ? pmi->GetConfiguration() : nullptr;
  if (pmc == nullptr) return -1;
  SModelPrecache &mp = mdlGetPrecache();
  if (mp.mp_apmModels.Count() == 0) mdlClearPrecache();

  const INDEX iModel = mp.mp_apmModels.Count();
  SPrecachedModel &pm = mp.mp_apmModels.Push();
  pm = SPrecachedModel();
  const Vector3f &vStretch = pmi->GetStretch();
  pm.pm_mPlacement = mPlacement;
  Matrix34f &m = pm.pm_mPlacement;
  m.m00 *= vStretch.x, m.m10 *= vStretch.x, m.m20 *= vStretch.x;
  m.m01 *= vStretch.y, m.m11 *= vStretch.y, m.m21 *= vStretch.y;
  m.m02 *= vStretch.z, m.m12 *= vStretch.z, m.m22 *= vStretch.z;
  pm.pm_pmiInstance = pmi;
  pm.pm_iFirstMesh = mp.mp_apmeMeshes.Count();
  pm.pm_iFirstExternal = mp.mp_apexExternals.Count();

  // Meshes choose their LODs and fades in their own units.
  const FLOAT fStretch = pmi->GetMaxStretch();
  const FLOAT fLODDistance = mrp.mrp_fLODDistance / fStretch;
  const FLOAT fFadeDistance = mrp.mrp_fFadeDistance / fStretch;
  INDEX ctMeshes = 0;
  for (INDEX iMeshInstance = 0; iMeshInstance < pmc->mc_amshMeshes.Count(); iMeshInstance++) {
    if (pmc->mc_amshMeshes[iMeshInstance].mshi_bHidden) continue;
    CMesh *pmesh = pmc->GetMesh(iMeshInstance);
    CRenderMesh *prm = pmesh != nullptr ? pmesh->GetRenderMesh() : nullptr;
    if (prm == nullptr) continue;
    const INDEX iLOD = prm->FindLODIndex(fLODDistance);
    if (iLOD < 0 || iLOD >= prm->rm_aMeshLODs.Count()) continue;
    const FLOAT fFade =
      MeshFade(*prm, fLODDistance, fFadeDistance, mrp.mrp_fFadeLength, mrp.mrp_fMaxDistance) * mrp.mrp_fFadeFactor;
    if (fFade <= 0.0f) continue;

    CRenderMeshLOD &rml = prm->rm_aMeshLODs[iLOD];
    const INDEX iMesh = mp.mp_apmeMeshes.Count();
    SPrecachedMesh &pme = mp.mp_apmeMeshes.Push();
    pme = SPrecachedMesh();
    pme.pme_iFirstSurface = mp.mp_apsuSurfaces.Count();
    pme.pme_fFade = std::min(fFade, 1.0f);
    pme.pme_iLOD = iLOD;
    pme.pme_iMeshInstance = iMeshInstance;
    pme.pme_prmMesh = prm;
    const INDEX iSelected = _pmoMode.pmo_iSelectedSurface;
    for (INDEX iSurface = 0; iSurface < rml.rml_armsSurfaces.Count(); iSurface++) {
      if (iSelected >= 0 && iSurface != iSelected) continue;
      CRenderMeshSurface &rms = rml.rml_armsSurfaces[iSurface];
      // Content names buffers by index: a surface that names one the mesh
      // lacks is not drawn.
      if (!mdlSurfaceFitsRenderMesh(*prm, rms)) continue;
      SPrecachedSurface &psu = mp.mp_apsuSurfaces.Push();
      psu = SPrecachedSurface();
      psu.psu_iMesh = iMesh;
      psu.psu_prmsSurface = &rms;
      psu.psu_pmtrMaterial = rms.GetShaderPreset();
      psu.psu_iSurface = iSurface;
    }
    mp.mp_apmeMeshes[iMesh].pme_ctSurfaces = mp.mp_apsuSurfaces.Count() - mp.mp_apmeMeshes[iMesh].pme_iFirstSurface;
    ctMeshes++;
  }
  mp.mp_apmModels[iModel].pm_ctMeshes = ctMeshes;
  return iModel;
}

void mdlGetBonesBoundingBox(CModelInstance *pmi, const SModelRenderParams &, Box3f &, Box3f &) {
  static const IDENT idScope("GetBonesBoundingBox");
  CProfileScope ps(idScope);
  // Instances carry no skeleton: their pose is the configuration's own box,
  // which the caller has given.
  (void)pmi;
}
