/*
 * Answers questions about a model's animated bones by filling the shared precache tables and
 * reading them back. The queries set the current time as the stamp, clear the tables, precache the
 * instance at the identity placement, copy out what they need and clear the tables again. Bone
 * records point to their model records by index, so a record means something only between the
 * precache and the last clear. Bone record 0 is never reported, which is why the loops and the
 * lookup start from 1.
 */
#include "Engine/Model/Precache/BonePoses.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"

namespace {

// Stamped with the current time, so that an instance cache filled at an
// earlier moment is never taken for this one's pose.
SPrecacheSettings NowSettings(void) {
  SPrecacheSettings ps;
  ps.ps_tmTimeStamp = tim_tmCurrentTime;
  return ps;
}

// The animated matrix of a bone record in the space the precache was placed
// in: its model record's placement times the bone's absolute placement.
Matrix34f AnimatedBoneMatrix(INDEX iBone) {
  const SModelPrecache &mp = mdlGetPrecache();
  Matrix34f mBone;
  mdlGetPrecachedBonePlacement(iBone, mBone);
  // The model's placement stands on the left, so a point goes from bone to model space first and
  // then to the instance's space.
  return mp.mp_apmModels[mp.mp_apbBones[iBone].pb_iModel].pm_mPlacement * mBone;
}

FLOAT BoneLength(INDEX iBone) {
  const SkeletonBone *psb = mdlGetPrecache().mp_apbBones[iBone].pb_psbBone;
  // A record without a skeleton bone has length 0, so its tail falls on its head.
  return psb != nullptr ? psb->sb_fLength : 0.0f;
}

// Calls the visitor with each bone record of model records 1 on, in record
// order, when the precache holds at least two skeleton bones.
template<class Visit> void ForEachPrecachedBone(Visit visit) {
  const SModelPrecache &mp = mdlGetPrecache();
  // The count includes record 0: two records are a single real bone and give nothing, three are
  // the first to be visited.
  if (mp.mp_apbBones.Count() <= 2) return;
  for (INDEX iModel = 1; iModel < mp.mp_apmModels.Count(); iModel++) {
    const SPrecachedModel &pm = mp.mp_apmModels[iModel];
    for (INDEX iBone = pm.pm_iFirstBone; iBone < pm.pm_iFirstBone + pm.pm_ctBones; iBone++) {
      // Keeps record 0 and anything beyond the table out: a model with first bone 0 and three
      // bones is visited at 1 and 2 only.
      if (iBone <= 0 || iBone >= mp.mp_apbBones.Count()) continue;
      visit(iModel, iBone);
    }
  }
}

}  // namespace

void GetBonesRelAndLen(CModelInstance *pmi, const SModelRenderParams &mrp, CStaticStackArray<Matrix34f> &amBones,
                       CStaticStackArray<FLOAT> &afLengths) {
  static const IDENT idScope("GetBonesRelAndLen");
  // Declared outside the condition so that a scope begun below lasts for the whole call.
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idScope);
  // Emptied before the guard, so a null instance also leaves empty arrays instead of old results.
  amBones.Clear();
  afLengths.Clear();
  if (CODEGUARD_CHECK(pmi == nullptr)) return;
  CPrecacheSettingsScope pss(NowSettings());
  mdlClearPrecacheTables();
  mdlPrecacheModelData(pmi, Matrix34f::Identity(), mrp);
  ForEachPrecachedBone([&](INDEX, INDEX iBone) {
    amBones.Push() = AnimatedBoneMatrix(iBone);
    afLengths.Push() = BoneLength(iBone);
  });
  mdlClearPrecacheTables();
}

void GetBonesBoundingBox(CModelInstance *pmi, const SModelRenderParams &mrp, Box3f &boxTop, Box3f &boxHierarchy) {
  static const IDENT idScope("GetBonesBoundingBox");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idScope);
  boxTop = Box3f::Empty();
  boxHierarchy = Box3f::Empty();
  if (CODEGUARD_CHECK(pmi == nullptr)) return;
  CPrecacheSettingsScope pss(NowSettings());
  mdlClearPrecacheTables();
  mdlPrecacheModelData(pmi, Matrix34f::Identity(), mrp);
  ForEachPrecachedBone([&](INDEX iModel, INDEX iBone) {
    const Matrix34f mBone = AnimatedBoneMatrix(iBone);
    const Vector3f vHead = mBone.Translation();
    // A bone runs along its own negative Z axis: with length 0.5 its tail is (0,0,-0.5) in bone
    // space before the matrix is applied.
    const Vector3f vTail = mBone.TransformPoint(Vector3f(0, 0, -BoneLength(iBone)));
    boxHierarchy.Include(vHead);
    boxHierarchy.Include(vTail);
    // Model record 1 is the top model; the bones of later records count for the hierarchy box
    // alone.
    if (iModel == 1) {
      boxTop.Include(vHead);
      boxTop.Include(vTail);
    }
  });
  mdlClearPrecacheTables();
}

void mdlGetAbsoluteBonePlacements(CModelInstance *pmi, CStaticStackArray<SBonePlacement> &abp) {
  if (CODEGUARD_CHECK(pmi == nullptr)) return;
  CPrecacheSettingsScope pss(NowSettings());
  mdlClearPrecacheTables();
  mdlPrecacheModelData(pmi, Matrix34f::Identity(), SModelRenderParams());
  const SModelPrecache &mp = mdlGetPrecache();
  const INDEX ctBones = mp.mp_apbBones.Count();
  // Record 0 is not returned, so five records reserve room for four. The array is not emptied
  // first, and single-bone models are reported here too.
  if (ctBones > 1) abp.Reserve(ctBones - 1);
  for (INDEX iBone = 1; iBone < ctBones; iBone++) {
    const SkeletonBone *psb = mp.mp_apbBones[iBone].pb_psbBone;
    SBonePlacement &bp = abp.Push();
    // A record without a skeleton bone is still appended, with an empty name, which keeps the
    // output in step with the record order.
    bp.bp_idName = psb != nullptr ? psb->sb_idName : IDENT();
    bp.bp_mPlacement = AnimatedBoneMatrix(iBone);
    bp.bp_fLength = BoneLength(iBone);
  }
  mdlClearPrecacheTables();
}

BOOL CModelInstance::GetBonePlacement(const IDENT &idBone, Matrix34f &mBone) {
  // Set first, so the caller has a usable matrix even when the bone is not found.
  mBone = Matrix34f::Identity();
  CPrecacheSettingsScope pss(NowSettings());
  mdlClearPrecacheTables();
  SModelRenderParams mrp;
  mrp.mrp_fLODDistance = 0.0f;
  mrp.mrp_fFadeDistance = 0.0f;
  mrp.mrp_fFadeLength = -1.0f;
  mrp.mrp_fFadeFactor = 1.0f;
  mrp.mrp_fMaxDistance = -1.0f;
  mdlPrecacheModelDataForBone(this, idBone, Matrix34f::Identity(), mrp);
  const INDEX iBone = mdlFindPrecachedBone(idBone);
  // Zero is refused as well as negative results, because record 0 is not a real bone.
  const BOOL bFound = iBone > 0;
  // Has to be read before the tables are cleared below.
  if (bFound) mBone = AnimatedBoneMatrix(iBone);
  mdlClearPrecacheTables();
  return bFound;
}
