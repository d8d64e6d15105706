#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Meshes/Mesh.h"
#include <algorithm>

namespace {
SModelPrecache _mpPrecache;

// Record 0 of the model table stands for "no model" and is never drawn.
void EnsureNullModel(void) {
  if (_mpPrecache.mp_apmModels.Count() == 0) _mpPrecache.mp_apmModels.Push();
}
}  // namespace

SModelPrecache &mdlGetPrecache(void) { return _mpPrecache; }

void mdlClearPrecache(void) {
  _mpPrecache.mp_apmModels.PopAll();
  _mpPrecache.mp_apmeMeshes.PopAll();
  _mpPrecache.mp_apsuSurfaces.PopAll();
  _mpPrecache.mp_apexExternals.PopAll();
  _mpPrecache.mp_apbBones.PopAll();
  EnsureNullModel();
}

INDEX mdlPrecacheModelData(CModelInstance *pmi, const Matrix34f &mPlacement, CMesh *pmesh, INDEX iLOD) {
  EnsureNullModel();
  SModelPrecache &mp = _mpPrecache;
  const INDEX iModel = mp.mp_apmModels.Count();
  SPrecachedModel &pm = mp.mp_apmModels.Push();
  pm = SPrecachedModel();
  pm.pm_mPlacement = mPlacement;
  pm.pm_pmiInstance = pmi;
  pm.pm_iFirstMesh = mp.mp_apmeMeshes.Count();
  pm.pm_iFirstExternal = mp.mp_apexExternals.Count();
  CRenderMesh *prm = pmesh != nullptr ? pmesh->GetRenderMesh() : nullptr;
  if (prm == nullptr || prm->rm_aMeshLODs.Count() == 0) return iModel;

  iLOD = std::clamp<INDEX>(iLOD, 0, prm->rm_aMeshLODs.Count() - 1);
  CRenderMeshLOD &rml = prm->rm_aMeshLODs[iLOD];
  const INDEX iMesh = mp.mp_apmeMeshes.Count();
  SPrecachedMesh &pme = mp.mp_apmeMeshes.Push();
  pme = SPrecachedMesh();
  pme.pme_iFirstSurface = mp.mp_apsuSurfaces.Count();
  pme.pme_ctSurfaces = rml.rml_armsSurfaces.Count();
  pme.pme_iLOD = iLOD;
  pme.pme_prmMesh = prm;
  for (INDEX iSurface = 0; iSurface < rml.rml_armsSurfaces.Count(); iSurface++) {
    SPrecachedSurface &psu = mp.mp_apsuSurfaces.Push();
    psu = SPrecachedSurface();
    psu.psu_iMesh = iMesh;
    psu.psu_prmsSurface = &rml.rml_armsSurfaces[iSurface];
    psu.psu_pmtrMaterial = rml.rml_armsSurfaces[iSurface].GetShaderPreset();
    psu.psu_iSurface = iSurface;
    psu.psu_idName = rml.rml_armsSurfaces[iSurface].rms_idName;
  }
  mp.mp_apmModels[iModel].pm_ctMeshes = 1;
  return iModel;
}
