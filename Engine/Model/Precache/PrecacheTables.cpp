// The precache tables, their queries and the bone palette.

#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Precache/ModelInstanceCache.h"
#include "Engine/Model/Precache/PrecachedSurfacePoses.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Reflection/Declare/Declare.h"

// Keeps the program's single set of precache tables and answers questions about it by record index
// or by name. Lookups outside a table give null, -1 or the identity matrix instead of failing.
// Bone matrices are read from the current instance cache, so the placement query and the bone
// palette give useful results after evaluation and before the tables are cleared.
BOOL mdl_bCacheAnimations = TRUE;
INDEX mdl_ctMaxCachedModels = 256;
BOOL mdl_bAllowMorphs = TRUE;
SPrecacheSettings mdl_psPrecacheSettings;

// The morph switch lacks the saved flag that the other two variables carry.
static constexpr SDeclRecord _adrPrecache[] = {
  MD_GLOBAL(mdl_bCacheAnimations, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
  MD_GLOBAL(mdl_ctMaxCachedModels, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
  MD_GLOBAL(mdl_bAllowMorphs, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Model/Precache", _adrPrecache);

namespace {
SModelPrecache _mpPrecache;
// Bone matrices are returned by reference, so the fallback has to outlive the call.
const Matrix34f _mIdentity = Matrix34f::Identity();
}  // namespace

SModelPrecache::SModelPrecache() {
  mp_apmModels.SetAllocationStep(16);
  mp_apbBones.SetAllocationStep(16);
  mp_apmeMeshes.SetAllocationStep(16);
  mp_apemEditMeshes.SetAllocationStep(16);
  mp_apsuSurfaces.SetAllocationStep(16);
  mp_apsbSurfaceBones.SetAllocationStep(16);
  mp_apmrMorphs.SetAllocationStep(16);
  mp_ablPrunedLookups.SetAllocationStep(16);
  mp_amBonePalette.SetAllocationStep(16);
}

SModelPrecache &mdlGetPrecache(void) { return _mpPrecache; }

void mdlClearPrecacheTables(void) {
  SModelPrecache &mp = _mpPrecache;
  mp.mp_apmModels.PopAll();
  mp.mp_apbBones.PopAll();
  mp.mp_apmeMeshes.PopAll();
  mp.mp_apemEditMeshes.PopAll();
  mp.mp_apsuSurfaces.PopAll();
  mp.mp_apsbSurfaceBones.PopAll();
  mp.mp_apmrMorphs.PopAll();
  mp.mp_ablPrunedLookups.PopAll();
  mp.mp_amBonePalette.PopAll();
  mp.mp_ctMeshesWithoutRenderData = 0;
  // Until another cache is made current, bone matrix queries return the identity.
  mp.mp_pmicCurrent = nullptr;
  mdlForgetPrecachedSurfacePoses();
}

INDEX mdlGetPrecachedSurfaceCount(void) { return _mpPrecache.mp_apmModels.Count(); }
SPrecachedModel *mdlGetPrecachedSurface(INDEX iModel) {
  CStaticStackArray<SPrecachedModel> &a = _mpPrecache.mp_apmModels;
  return iModel >= 0 && iModel < a.Count() ? &a[iModel] : nullptr;
}
INDEX mdlGetPrecachedMeshCount(void) { return _mpPrecache.mp_apmeMeshes.Count(); }
INDEX mdlGetPrecachedEditMeshCount(void) { return _mpPrecache.mp_apemEditMeshes.Count(); }
INDEX mdlGetMeshesWithoutRenderData(void) { return _mpPrecache.mp_ctMeshesWithoutRenderData; }
SPrecachedEditMesh *mdlGetPrecachedEditMesh(INDEX iEditMesh) {
  CStaticStackArray<SPrecachedEditMesh> &a = _mpPrecache.mp_apemEditMeshes;
  return iEditMesh >= 0 && iEditMesh < a.Count() ? &a[iEditMesh] : nullptr;
}
SPrecachedSurface *mdlGetPrecachedSurfaceRecord(INDEX iSurface) {
  CStaticStackArray<SPrecachedSurface> &a = _mpPrecache.mp_apsuSurfaces;
  return iSurface >= 0 && iSurface < a.Count() ? &a[iSurface] : nullptr;
}

INDEX mdlFindPrecachedBone(const IDENT &idBone) {
  const CStaticStackArray<SPrecachedBone> &apb = _mpPrecache.mp_apbBones;
  // Record 0 is the caller's placement and has no skeleton bone. When several models share a bone
  // name, the earliest record wins, so the instance's own bone comes before its children's.
  for (INDEX i = 1; i < apb.Count(); i++) {
    if (apb[i].pb_psbBone != nullptr && apb[i].pb_psbBone->sb_idName == idBone) return i;
  }
  return -1;
}

INDEX mdlFindPrecachedChild(const IDENT &idChild) {
  const CStaticStackArray<SPrecachedModel> &apm = _mpPrecache.mp_apmModels;
  for (INDEX i = 1; i < apm.Count(); i++) {
    // Record 1, the instance itself, has no child entry and is passed over by the null test.
    if (apm[i].pm_pmccChild != nullptr && apm[i].pm_pmccChild->mcc_idName == idChild) return i;
  }
  return -1;
}

const Matrix34f &mdlGetPrecachedBoneMatrix(INDEX iBone) {
  const CModelInstanceCache *pmic = _mpPrecache.mp_pmicCurrent;
  // The bound is the matrix count of the cache, not the number of bone records.
  if (pmic == nullptr || iBone < 0 || iBone >= pmic->mic_amBoneTransform.Count()) return _mIdentity;
  return pmic->mic_amBoneTransform[iBone];
}

void mdlGetPrecachedBonePlacement(INDEX iBone, Matrix34f &mPlacement) {
  mPlacement = mdlGetPrecachedBoneMatrix(iBone);
  const CStaticStackArray<SPrecachedBone> &apb = _mpPrecache.mp_apbBones;
  if (iBone <= 0 || iBone >= apb.Count() || apb[iBone].pb_psbBone == nullptr) return;
  // The stored matrix includes the inverse bind matrix, and multiplying by the bind placement
  // cancels it. A bone bound at height 2 and now at height 5 has a matrix that moves by 3, and 3 +
  // 2 gives 5 again.
  mPlacement = mPlacement * apb[iBone].pb_psbBone->sb_mAbsPlacement;
}

void mdlBuildBonePalette(void) {
  SModelPrecache &mp = _mpPrecache;
  const INDEX ct = mp.mp_apsbSurfaceBones.Count();
  // Reserving once avoids repeated growth: with an empty palette of capacity 16 and 20 records
  // needed, the capacity doubles to 32.
  mdlReserveRecords(mp.mp_amBonePalette, ct - mp.mp_amBonePalette.Count());
  while (mp.mp_amBonePalette.Count() < ct) mp.mp_amBonePalette.Push();
  for (INDEX i = 0; i < ct; i++) {
    const INDEX iBone = mp.mp_apsbSurfaceBones[i].psb_iBone;
    // The palette runs parallel to the surface-bone records, so a surface with first bone 12 and 3
    // bones uses entries 12 to 14. A name without a bone gets the identity, which leaves its
    // vertices in the bind pose.
    mp.mp_amBonePalette[i] = iBone >= 0 ? mdlGetPrecachedBoneMatrix(iBone) : _mIdentity;
  }
}
