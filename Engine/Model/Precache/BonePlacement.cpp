// One bone's posed matrix in the model instance's space, through a precache
// of that bone's chain at the identity placement.

#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Precache/PrecacheTables.h"

BOOL CModelInstance::GetBonePlacement(const IDENT &idBone, Matrix34f &mBone) {
  // The most detailed level, no fading, no distance limit.
  SModelRenderParams mrp;
  mrp.mrp_fLODDistance = 0.0f;
  mrp.mrp_fFadeDistance = 0.0f;
  mrp.mrp_fFadeLength = -1.0f;
  mrp.mrp_fFadeFactor = 1.0f;
  mrp.mrp_fMaxDistance = -1.0f;
  mdlPrecacheModelDataForBone(this, idBone, Matrix34f::Identity(), mrp);
  mBone = Matrix34f::Identity();
  const INDEX iBone = mdlFindPrecachedBone(idBone);
  BOOL bFound = FALSE;
  if (iBone >= 0) {
    const SModelPrecache &mp = mdlGetPrecache();
    const INDEX iModel = mp.mp_apbBones[iBone].pb_iModel;
    Matrix34f mInModel;
    mdlGetPrecachedBonePlacement(iBone, mInModel);
    const Matrix34f mModel =
      iModel >= 0 && iModel < mp.mp_apmModels.Count() ? mp.mp_apmModels[iModel].pm_mPlacement : Matrix34f::Identity();
    mBone = mModel * mInModel;
    bFound = TRUE;
  }
  mdlClearPrecacheTables();
  return bFound;
}
