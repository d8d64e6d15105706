// Precaching a model hierarchy: collection of the records, evaluation of the
// bones and morphs through the anim queues, composition of the bone
// matrices, and the placement of every model.

#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Precache/ModelInstanceCache.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Instances/ModelMutator.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Meshes/MeshEditing.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include <algorithm>
#include <cmath>

namespace {

// What one collection walk carries down the hierarchy.
struct SCollection {
  // Points at the caller's parameters, which have to outlive the walk. CollectHierarchy() sets it
  // before the first Collect(), because CollectMeshes() dereferences it straight away.
  const SModelRenderParams *co_pmrp = nullptr;
  // Taken from ps_bEvaluateAnimation. When FALSE, surfaces get no bone or morph records, while
  // models, skeleton bones and meshes are still collected.
  BOOL co_bEvaluate = TRUE;
  // The configurations from the top model down to the one being collected.
  CStaticStackArray<CModelConfiguration *> co_apmcPath;
  // Limits the warning to one per walk, since the same cycle can be met at several places in a
  // hierarchy.
  BOOL co_bCycleWarned = FALSE;

  // Looks at ancestors only: Collect() pushes a configuration before its children and pops it
  // after them. Two siblings showing the same model are therefore not taken for a cycle.
  BOOL OnPath(const CModelConfiguration *pmc) const {
    for (INDEX i = 0; i < co_apmcPath.Count(); i++) {
      if (co_apmcPath[i] == pmc) return TRUE;
    }
    return FALSE;
  }
};

// Working storage shared between calls. EvaluateRecord() clears the query and Prune() empties both
// index lists before filling them, so neither function may be entered again while it runs.
CEvaluationQuery _eqBones;
CStaticStackArray<INDEX> _aiChain;
CStaticStackArray<INDEX> _aiNewIndex;

// The skeleton level a model is posed with at the (scaled) LOD distance.
CSkeletonLOD *SkeletonLevel(CModelConfiguration *pmc, FLOAT fLODDistance) {
  // A null result still gives the model a record, but one without bones. Its weight maps then
  // resolve to -1, and children that name a target bone on it are left out by Collect().
  CSkeleton *psk = pmc != nullptr ? pmc->GetSkeleton() : nullptr;
  if (psk == nullptr) return nullptr;
  CModelEditingInterface *pmei = mdlGetEditingInterface();
  if (pmei != nullptr && pmei->ClaimsSkeleton(psk)) return nullptr;
  const INDEX iLOD = psk->FindLOD(fLODDistance);
  if (iLOD < 0 || iLOD >= psk->skl_aslodSkeletonLODs.Count()) return nullptr;
  return &psk->skl_aslodSkeletonLODs[iLOD];
}

// The mesh's fade factor at the fade distance, or -1 when it is left out.
FLOAT FadeFactor(const CRenderMesh &rm, const SModelRenderParams &mrp, FLOAT fFadeDistance) {
  // The parameters can shorten the mesh's own distance but not extend it, and a negative
  // mrp_fMaxDistance means no override.
  FLOAT fLimit = rm.rm_fMaxDistance;
  if (mrp.mrp_fMaxDistance >= 0.0f && mrp.mrp_fMaxDistance < fLimit) fLimit = mrp.mrp_fMaxDistance;
  // Written as a negated comparison so that a distance that is not a number also leaves the mesh
  // out.
  if (!(fFadeDistance < fLimit)) return -1.0f;
  const FLOAT fLength = mrp.mrp_fFadeLength >= 0.0f ? mrp.mrp_fFadeLength : rm.rm_fFadeLength;
  // Fades linearly over the last fLength units before the limit. With a limit of 100 and a length
  // of 20, distance 70 gives 1, distance 90 gives (100 - 90) / 20 = 0.5, and distance 100 has
  // already been left out above.
  if (fLength > 0.0f && fFadeDistance > fLimit - fLength) return (fLimit - fFadeDistance) / fLength;
  return 1.0f;
}

// Appends one surface record per surface of the chosen mesh level, in mesh order, so that
// CollectMeshes() can describe them as one run. Weight maps are resolved against the skeleton
// level of record iRecord, whose bone range must be set by then.
void CollectSurfaces(SCollection &co, CMeshInstance &mshi, CRenderMesh &rm, INDEX iLOD, INDEX iMesh, INDEX iRecord) {
  SModelPrecache &mp = mdlGetPrecache();
  CRenderMeshLOD &rml = rm.rm_aMeshLODs[iLOD];
  const SPrecachedModel &pm = mp.mp_apmModels[iRecord];
  CSkeletonLOD *pslod = pm.pm_pslodSkeleton;
  const INDEX iFirstBone = pm.pm_iFirstBone;
  mdlReserveRecords(mp.mp_apsuSurfaces, rml.rml_armsSurfaces.Count());
  for (INDEX iSurface = 0; iSurface < rml.rml_armsSurfaces.Count(); iSurface++) {
    CRenderMeshSurface &rms = rml.rml_armsSurfaces[iSurface];
    const INDEX iRecordSurface = mp.mp_apsuSurfaces.Count();
    SPrecachedSurface &psu = mp.mp_apsuSurfaces.Push();
    psu = SPrecachedSurface();
    psu.psu_iMesh = iMesh;
    psu.psu_iSurface = iSurface;
    psu.psu_prmsSurface = &rms;
    psu.psu_idName = rms.rms_idName;
    psu.psu_pmtrMaterial = rms.GetShaderPreset();
    // A modifier is looked up by the names of the mesh level and the surface. When one is found
    // its material replaces the surface's own, whatever Get() returns.
    if (mshi.mshi_pmmlModifiers != nullptr) {
      CMeshModifier *pmm = mshi.mshi_pmmlModifiers->FindModifier(rml.rml_idName, rms.rms_idName);
      if (pmm != nullptr) psu.psu_pmtrMaterial = pmm->mm_pmtrMaterial.Get();
    }
    // Both starts are noted before anything is pushed; the counts at the end of the loop are the
    // growth of the two tables since then.
    psu.psu_iFirstSurfaceBone = mp.mp_apsbSurfaceBones.Count();
    psu.psu_iFirstMorph = mp.mp_apmrMorphs.Count();
    if (!co.co_bEvaluate) continue;
    mdlReserveRecords(mp.mp_apsbSurfaceBones, rms.rms_aidWeightMaps.Count());
    for (INDEX iMap = 0; iMap < rms.rms_aidWeightMaps.Count(); iMap++) {
      SPrecachedSurfaceBone &psb = mp.mp_apsbSurfaceBones.Push();
      psb.psb_iSurface = iRecordSurface;
      // A weight map without a matching bone still gets a record, with -1, so a record's position
      // in the run stays equal to the weight map's index. A found bone becomes an index into the
      // whole bone table: first bone 5 and local bone 2 give 7.
      const INDEX iBone = pslod != nullptr ? CSkeletonLOD::FindBone(pslod, rms.rms_aidWeightMaps[iMap]) : -1;
      psb.psb_iBone = iBone >= 0 ? iFirstBone + iBone : -1;
    }
    if (mdl_bAllowMorphs) {
      mdlReserveRecords(mp.mp_apmrMorphs, rms.rms_asmmMorphs.Count());
      for (INDEX iMorph = 0; iMorph < rms.rms_asmmMorphs.Count(); iMorph++) {
        SPrecachedMorph &pmr = mp.mp_apmrMorphs.Push();
        pmr.pmr_idName = rms.rms_asmmMorphs[iMorph].smm_idMorphMap;
        // The weight stays 0 unless EvaluateMorphs() sets it, so a model whose queue plays nothing
        // keeps its unmorphed shape.
        pmr.pmr_fWeight = 0.0f;
        pmr.pmr_psmmMap = &rms.rms_asmmMorphs[iMorph];
      }
    }
    SPrecachedSurface &psuDone = mp.mp_apsuSurfaces[iRecordSurface];
    psuDone.psu_ctSurfaceBones = mp.mp_apsbSurfaceBones.Count() - psuDone.psu_iFirstSurfaceBone;
    psuDone.psu_ctMorphs = mp.mp_apmrMorphs.Count() - psuDone.psu_iFirstMorph;
  }
}

// Picks the meshes of one model that are to be drawn. Both distances must already be divided by
// the model's stretch, as Collect() does. A mesh that fails a test is passed over without a
// record, so pme_iMeshInstance is kept to lead back to the configuration's own list.
void CollectMeshes(SCollection &co, CModelConfiguration &mc, INDEX iRecord, FLOAT fLODDistance, FLOAT fFadeDistance) {
  SModelPrecache &mp = mdlGetPrecache();
  const SModelRenderParams &mrp = *co.co_pmrp;
  CModelEditingInterface *pmei = mdlGetEditingInterface();
  for (INDEX iMeshInstance = 0; iMeshInstance < mc.mc_amshMeshes.Count(); iMeshInstance++) {
    CMeshInstance &mshi = mc.mc_amshMeshes[iMeshInstance];
    if (mshi.mshi_bHidden) continue;
    CMesh *pmesh = mc.GetMesh(iMeshInstance);
    if (pmesh == nullptr) continue;
    // A mesh that the editing interface draws goes to the edit mesh table instead, before its
    // render data is asked for. It gets no fade and no surfaces here.
    if (pmei != nullptr && pmei->DrawsMesh(pmesh)) {
      SPrecachedEditMesh &pem = mp.mp_apemEditMeshes.Push();
      pem.pem_iModel = iRecord;
      pem.pem_fLODDistance = fLODDistance;
      pem.pem_pmesh = pmesh;
      continue;
    }
    CRenderMesh *prm = pmesh->GetRenderMesh();
    if (prm == nullptr) {
      mp.mp_ctMeshesWithoutRenderData++;
      continue;
    }
    const FLOAT fFade = FadeFactor(*prm, mrp, fFadeDistance);
    if (fFade < 0.0f) continue;
    const INDEX iLOD = prm->FindLODIndex(fLODDistance);
    if (iLOD < 0 || iLOD >= prm->rm_aMeshLODs.Count()) continue;
    const INDEX iMesh = mp.mp_apmeMeshes.Count();
    SPrecachedMesh &pme = mp.mp_apmeMeshes.Push();
    pme = SPrecachedMesh();
    pme.pme_iModel = iRecord;
    pme.pme_iFirstSurface = mp.mp_apsuSurfaces.Count();
    // The fade of the whole instance and that of this mesh multiply: an instance at 0.5 with a
    // mesh at 0.5 gives an opacity of 0.25.
    pme.pme_fOpacity = mrp.mrp_fFadeFactor * fFade;
    pme.pme_iLOD = iLOD;
    pme.pme_iMeshInstance = iMeshInstance;
    pme.pme_prmMesh = prm;
    CollectSurfaces(co, mshi, *prm, iLOD, iMesh, iRecord);
    mp.mp_apmeMeshes[iMesh].pme_ctSurfaces = mp.mp_apsuSurfaces.Count() - mp.mp_apmeMeshes[iMesh].pme_iFirstSurface;
  }
}

void Collect(SCollection &co, CModelInstance *pmi, CModelConfigChild *pmcc, INDEX iParentRecord, FLOAT fLODDistance,
             FLOAT fFadeDistance);

// bAttached: a child attached to the instance at run time (a held tool, a
// weapon), which may show the same model as an ancestor (a box holding a
// box) without any cycle; only children that model files name can refer
// back to a file on the path.
void CollectChild(SCollection &co, CModelConfigChild *pmcc, INDEX iRecord, FLOAT fLODDistance, FLOAT fFadeDistance,
                  BOOL bAttached) {
  // Filters one child before Collect() gives it a record. Hidden children, and those without a
  // configuration, are dropped only when ps_bSkipHidden is set; otherwise they are collected like
  // the others.
  if (pmcc == nullptr) return;
  CModelConfiguration *pmcChild = pmcc->GetConfiguration();
  if (mdl_psPrecacheSettings.ps_bSkipHidden && ((pmcc->mcc_ulFlags & MCF_HIDDEN) || pmcChild == nullptr)) return;
  // Files that refer to each other would be collected without end.
  if (!bAttached && pmcChild != nullptr && co.OnPath(pmcChild)) {
    if (!co.co_bCycleWarned) {
      co.co_bCycleWarned = TRUE;
      conWarning("mdlPrecacheModelData(): Model '%1' has model '%2' as a child, which contains it; the child is "
                 "left out.\n", strFromModelConfigurationName(co.co_apmcPath[co.co_apmcPath.Count() - 1]),
                 strFromModelConfigurationName(pmcChild));
    }
    return;
  }
  Collect(co, pmcc->GetModelInstance(), pmcc, iRecord, fLODDistance, fFadeDistance);
}

// Appends the record of one model with its bones and meshes, then recurses into its children.
// Parents thus stand before their children in the model table, which Place() and EvaluateInto()
// rely on when they run through it once from front to back.
void Collect(SCollection &co, CModelInstance *pmi, CModelConfigChild *pmcc, INDEX iParentRecord, FLOAT fLODDistance,
             FLOAT fFadeDistance) {
  SModelPrecache &mp = mdlGetPrecache();
  const FLOAT fScale = pmi->GetMaxStretch();
  // A model stretched to twice its size should keep its detail twice as far, so distance 30 counts
  // as 15. The parameters are copies, and children receive the divided values, so stretches
  // multiply down the hierarchy. A stretch of zero or less leaves the distances as they are.
  if (fScale > 0.0f) {
    fLODDistance /= fScale;
    fFadeDistance /= fScale;
  }
  CModelConfiguration *pmc = pmi->GetConfiguration();
  CSkeletonLOD *pslod = SkeletonLevel(pmc, fLODDistance);

  // Bone 0 stands for no particular bone: the child then hangs on its parent's placement alone.
  INDEX iParentBone = 0;
  if (pmcc != nullptr && !(pmcc->mcc_idTargetBone == IDENT())) {
    const SPrecachedModel &pmParent = mp.mp_apmModels[iParentRecord];
    // Returning here drops the child with everything below it. Neither a record nor a path entry
    // has been pushed yet, so the tables and the path stay consistent.
    if (pmParent.pm_pslodSkeleton == nullptr) return;
    const INDEX iBone = CSkeletonLOD::FindBone(pmParent.pm_pslodSkeleton, pmcc->mcc_idTargetBone);
    if (iBone < 0) return;
    iParentBone = pmParent.pm_iFirstBone + iBone;
  }

  const INDEX iRecord = mp.mp_apmModels.Count();
  SPrecachedModel &pm = mp.mp_apmModels.Push();
  // Overwrites the pushed element with a default record, so that no field keeps a value from an
  // earlier use of the slot.
  pm = SPrecachedModel();
  pm.pm_iParentBone = iParentBone;
  pm.pm_iParent = iParentRecord;
  pm.pm_iFirstMesh = mp.mp_apmeMeshes.Count();
  pm.pm_iFirstEditMesh = mp.mp_apemEditMeshes.Count();
  pm.pm_iFirstBone = mp.mp_apbBones.Count();
  pm.pm_pmiInstance = pmi;
  pm.pm_pmccChild = pmcc;
  pm.pm_pslodSkeleton = pslod;
  if (pslod != nullptr) {
    pm.pm_ctBoneLookups = pslod->slod_ablBoneLookupTable.Count();
    pm.pm_pblBoneLookups = pm.pm_ctBoneLookups > 0 ? &pslod->slod_ablBoneLookupTable[0] : nullptr;
    const INDEX iFirstBone = pm.pm_iFirstBone;
    mdlReserveRecords(mp.mp_apbBones, pslod->slod_asbBones.Count());
    for (INDEX i = 0; i < pslod->slod_asbBones.Count(); i++) {
      SkeletonBone &sb = pslod->slod_asbBones[i];
      SPrecachedBone &pb = mp.mp_apbBones.Push();
      pb.pb_iModel = iRecord;
      // The rest placement is stored at once. Evaluation overwrites it just for bones in the
      // lookup table, so the others keep their rest pose.
      pb.pb_qvRelPlacement = sb.sb_qvRelPlacement;
      pb.pb_psbBone = &sb;
      if (sb.sb_idParent == IDENT()) {
        // A root bone of the skeleton is linked to the bone that carries the model. This link lets
        // Prune() walk from a bone of a child model on into its parent's skeleton.
        pb.pb_iParent = iParentBone;
      } else {
        // A parent name that names no bone leaves the bone unattached.
        pb.pb_iParent = sb.sb_iParentBone >= 0 ? iFirstBone + sb.sb_iParentBone : -1;
      }
    }
    mp.mp_apmModels[iRecord].pm_ctBones = pslod->slod_asbBones.Count();
  }

  if (pmc != nullptr) CollectMeshes(co, *pmc, iRecord, fLODDistance, fFadeDistance);
  // The counts are taken before the children are collected, because those push their own meshes
  // into the same tables and would otherwise fall into this record's range.
  mp.mp_apmModels[iRecord].pm_ctMeshes = mp.mp_apmeMeshes.Count() - mp.mp_apmModels[iRecord].pm_iFirstMesh;
  mp.mp_apmModels[iRecord].pm_ctEditMeshes =
    mp.mp_apemEditMeshes.Count() - mp.mp_apmModels[iRecord].pm_iFirstEditMesh;

  // Attached children go on the path as well when their own Collect() runs, so a model file below
  // them that refers back to them is still caught.
  if (pmc != nullptr) co.co_apmcPath.Push(pmc);
  if (CModelMutator *pmm = pmi->mi_pmmMutator) {
    for (INDEX i = 0; i < pmm->mm_cmiChildren.Count(); i++) {
      CollectChild(co, pmm->mm_cmiChildren[i], iRecord, fLODDistance, fFadeDistance, TRUE);
    }
  }
  if (CModelConfigChildrenHolder *pmcch = pmc != nullptr ? pmc->GetChildrenHolder() : nullptr) {
    for (INDEX i = 0; i < pmcch->mcch_cmiChildren.Count(); i++) {
      CollectChild(co, pmcch->mcch_cmiChildren[i], iRecord, fLODDistance, fFadeDistance, FALSE);
    }
  }
  if (pmc != nullptr) co.co_apmcPath.Pop();
}

// Records 0 and 1, then the hierarchy.
void CollectHierarchy(SCollection &co, CModelInstance *pmi, const Matrix34f &mPlacement, const SModelRenderParams &mrp) {
  // Expects empty tables: the root record and the root bone have to land at index 0, which the
  // rest of the code uses as a fixed number. Callers clear the tables first.
  SModelPrecache &mp = mdlGetPrecache();
  co.co_pmrp = &mrp;
  co.co_bEvaluate = mdl_psPrecacheSettings.ps_bEvaluateAnimation;
  SPrecachedModel &pm0 = mp.mp_apmModels.Push();
  pm0 = SPrecachedModel();
  pm0.pm_iParentBone = -1;
  pm0.pm_iParent = -1;
  pm0.pm_ctBones = 1;
  // Record 0 has no instance and merely carries the caller's placement, so that Place() can treat
  // the top model like the others, as a record with a parent.
  pm0.pm_mPlacement = mPlacement;
  SPrecachedBone &pb0 = mp.mp_apbBones.Push();
  pb0 = SPrecachedBone();
  Collect(co, pmi, nullptr, 0, mrp.mrp_fLODDistance, mrp.mrp_fFadeDistance);
}

// Writes the rest placements back into the record's bones. Bone 0 has no skeleton bone behind it
// and is left alone.
void DefaultPose(const SPrecachedModel &pm) {
  SModelPrecache &mp = mdlGetPrecache();
  for (INDEX i = pm.pm_iFirstBone; i < pm.pm_iFirstBone + pm.pm_ctBones; i++) {
    SPrecachedBone &pb = mp.mp_apbBones[i];
    if (pb.pb_psbBone != nullptr) pb.pb_qvRelPlacement = pb.pb_psbBone->sb_qvRelPlacement;
  }
}

// The morph weights of the record's surfaces from the prepared evaluation.
void EvaluateMorphs(const SPrecachedModel &pm) {
  // Valid only between mdlBeginEvaluation() and mdlEndEvaluation() for this record's queue, since
  // the strength channels are read from that evaluation.
  SModelPrecache &mp = mdlGetPrecache();
  for (INDEX iMesh = pm.pm_iFirstMesh; iMesh < pm.pm_iFirstMesh + pm.pm_ctMeshes; iMesh++) {
    const SPrecachedMesh &pme = mp.mp_apmeMeshes[iMesh];
    for (INDEX iSurface = pme.pme_iFirstSurface; iSurface < pme.pme_iFirstSurface + pme.pme_ctSurfaces; iSurface++) {
      SPrecachedSurface &psu = mp.mp_apsuSurfaces[iSurface];
      psu.psu_bActiveMorphs = FALSE;
      for (INDEX i = psu.psu_iFirstMorph; i < psu.psu_iFirstMorph + psu.psu_ctMorphs; i++) {
        SPrecachedMorph &pmr = mp.mp_apmrMorphs[i];
        FLOAT fWeight = 0.0f;
        mdlEvaluateStrengthChannel(fWeight, pmr.pmr_idName);
        pmr.pmr_fWeight = fWeight;
        // Weights below 0.001 are stored but do not make the surface count as morphed; one morph
        // at or above that is enough.
        if (fWeight >= 0.001f) psu.psu_bActiveMorphs = TRUE;
      }
    }
  }
}

// Fills the relative placements of one record's bones, and its morph weights, from the anim queue
// that drives it. The matrices come later, in Compose(), once the records have been evaluated.
void EvaluateRecord(INDEX iRecord) {
  SModelPrecache &mp = mdlGetPrecache();
  SPrecachedModel &pm = mp.mp_apmModels[iRecord];
  pm.pm_bAnimated = FALSE;
  CModelInstance *pmi = pm.pm_pmiInstance;
  CModelConfiguration *pmc = pmi != nullptr ? pmi->GetConfiguration() : nullptr;
  if (!mdl_psPrecacheSettings.ps_bEvaluateAnimation || pmc == nullptr) {
    DefaultPose(pm);
    return;
  }
  CAnimQueue *paq = &pmi->mi_aqAnimQueue;
  CAnimHost *pahOverride = nullptr;
  // Such a child plays its parent's queue, but with the anim host of its own configuration. The
  // test for record 1 and up excludes the top model, whose parent record 0 has no instance.
  if (pm.pm_pmccChild != nullptr && (pm.pm_pmccChild->mcc_ulFlags & MCF_USEPARENTAQ) && pm.pm_iParent >= 1) {
    CModelInstance *pmiParent = mp.mp_apmModels[pm.pm_iParent].pm_pmiInstance;
    if (pmiParent != nullptr) {
      paq = &pmiParent->mi_aqAnimQueue;
      pahOverride = pmc->GetAnimHost();
    }
  }
  // The override has to be in place before the evaluation begins and is taken back after it ends;
  // left set, it would carry over into later evaluations.
  mdlSetEvaluationHostOverride(pahOverride);
  const BOOL bPlays = mdlBeginEvaluation(paq);
  if (bPlays) {
    CEvaluationQuery &eq = _eqBones;
    eq.Clear();
    mdlReserveRecords(eq.eq_aidEnvelopes, pm.pm_ctBoneLookups);
    mdlReserveRecords(eq.eq_areRotations, pm.pm_ctBoneLookups);
    mdlReserveRecords(eq.eq_apePositions, pm.pm_ctBoneLookups);
    mdlReserveRecords(eq.eq_afPosLengths, pm.pm_ctBoneLookups);
    for (INDEX i = 0; i < pm.pm_ctBoneLookups; i++) {
      const BoneLookup &bl = pm.pm_pblBoneLookups[i];
      const INDEX iBone = pm.pm_iFirstBone + bl.bl_iBoneIndex;
      // This test must stay the same as the one in the loop that reads the results. Skipped
      // entries push nothing, so for bone indices 0, -1, 2 the query holds two targets, and the
      // third lookup reads target 1.
      if (bl.bl_iBoneIndex < 0 || bl.bl_iBoneIndex >= pm.pm_ctBones) continue;
      const SkeletonBone &sb = *mp.mp_apbBones[iBone].pb_psbBone;
      eq.eq_aidEnvelopes.Push() = bl.bl_idBoneName;
      // Rotation and position start from the rest pose, which gives the evaluation its starting
      // values.
      eq.eq_areRotations.Push().Reset(sb.sb_qvRelPlacement.q);
      eq.eq_apePositions.Push().Reset(sb.sb_qvRelPlacement.v);
      eq.eq_afPosLengths.Push() = sb.sb_fOffsetLength;
    }
    mdlEvaluateEnvelopes(eq);
    INDEX iTarget = 0;
    for (INDEX i = 0; i < pm.pm_ctBoneLookups; i++) {
      const BoneLookup &bl = pm.pm_pblBoneLookups[i];
      if (bl.bl_iBoneIndex < 0 || bl.bl_iBoneIndex >= pm.pm_ctBones) continue;
      SPrecachedBone &pb = mp.mp_apbBones[pm.pm_iFirstBone + bl.bl_iBoneIndex];
      pb.pb_qvRelPlacement = QuatVect(eq.eq_areRotations[iTarget].er_vResult, eq.eq_apePositions[iTarget].er_vResult);
      iTarget++;
    }
    EvaluateMorphs(pm);
  } else {
    DefaultPose(pm);
  }
  mdlEndEvaluation(paq);
  mdlSetEvaluationHostOverride(nullptr);
  pm.pm_bAnimated = bPlays;
}

// Turns the relative placements into one matrix per bone record, in bone table order. Matrices are
// relative to the bone's own model and not to the world; Place() supplies where each model stands.
void Compose(CModelInstanceCache &mic) {
  SModelPrecache &mp = mdlGetPrecache();
  const INDEX ctBones = mp.mp_apbBones.Count();
  CStaticStackArray<Matrix34f> &am = mic.mic_amBoneTransform;
  am.PopAll();
  mdlReserveRecords(am, ctBones);
  for (INDEX i = 0; i < ctBones; i++) am.Push() = Matrix34f::Identity();
  for (INDEX i = 1; i < ctBones; i++) {
    const SPrecachedBone &pb = mp.mp_apbBones[i];
    const Matrix34f mLocal = pb.pb_qvRelPlacement.ToMatrix();
    const INDEX iParent = pb.pb_iParent;
    // Parents come first; a parent index that does not lies outside the walk.
    if (iParent < 0 || iParent >= i) {
      // Reading a parent at or after i would use a matrix that is not composed yet, so such a bone
      // is treated as having no parent.
      am[i] = mLocal;
    } else if (pb.pb_psbBone != nullptr && !(pb.pb_psbBone->sb_idParent == IDENT())) {
      am[i] = am[iParent] * mLocal;
    } else if (mp.mp_apmModels[pb.pb_iModel].pm_pmccChild != nullptr) {
      // The root bone of a child model ignores the bone it hangs on, because Place() already puts
      // that bone into the child's placement. Multiplying it in here too would apply it twice.
      am[i] = mLocal;
    } else {
      am[i] = am[iParent] * mLocal;
    }
  }
  // Has to be a second pass, as children need their parent's plain matrix. Take a bone at 2 whose
  // inverse moves by -2, with a child 1 further on: composed first they stand at 2 and 3, but with
  // the inverse applied at once the child would start from 0 and end at 1.
  for (INDEX i = 1; i < ctBones; i++) {
    const SPrecachedBone &pb = mp.mp_apbBones[i];
    if (pb.pb_psbBone != nullptr) am[i] = am[i] * pb.pb_psbBone->sb_mInvAbsPlacement;
  }
}

// Runs after a cache has been made current, since the placement of a parent bone is asked for on
// the way. The parent's result is already final here because parents precede their children.
void Place(void) {
  SModelPrecache &mp = mdlGetPrecache();
  for (INDEX i = 1; i < mp.mp_apmModels.Count(); i++) {
    SPrecachedModel &pm = mp.mp_apmModels[i];
    Matrix34f m = mp.mp_apmModels[pm.pm_iParent].pm_mPlacement;
    if (pm.pm_pmccChild != nullptr) {
      // Index 0 is the root bone and adds nothing; -1 marks a parent bone that pruning removed.
      if (pm.pm_iParentBone > 0) {
        Matrix34f mBone;
        mdlGetPrecachedBonePlacement(pm.pm_iParentBone, mBone);
        m = m * mBone;
      }
      m = m * pm.pm_pmccChild->mcc_qvTargetOffset.ToMatrix();
    }
    const Vector3f &vStretch = pm.pm_pmiInstance->GetStretch();
    // Scaling the three axis columns applies the stretch in the model's own space and leaves the
    // translation alone. Children start from this matrix and so inherit the stretch.
    m.m00 *= vStretch.x, m.m10 *= vStretch.x, m.m20 *= vStretch.x;
    m.m01 *= vStretch.y, m.m11 *= vStretch.y, m.m21 *= vStretch.y;
    m.m02 *= vStretch.z, m.m12 *= vStretch.z, m.m22 *= vStretch.z;
    pm.pm_mPlacement = m;
  }
}

ULONG QueueAge(CModelInstance *pmi) {
  // An instance without a queue counts as age 0, so two precaches without one compare equal.
  return pmi->mi_aqAnimQueue.aq_paqi != nullptr ? pmi->mi_aqAnimQueue.aq_paqi->aq_ulAge : 0;
}

// Whether the cache still holds the pose of the tables just collected.
BOOL CacheReusable(CModelInstanceCache &mic, CModelInstance *pmi) {
  SModelPrecache &mp = mdlGetPrecache();
  // The fallback cache serves many instances, so its contents say nothing about this one.
  if (!mdl_bCacheAnimations || &mic == mdlGetFallbackInstanceCache()) return FALSE;
  if (!(mic.mic_tmLastAccess == mdl_psPrecacheSettings.ps_tmTimeStamp)) return FALSE;
  // The counts and the skeleton levels catch a hierarchy that changed within the same time stamp,
  // for instance through another LOD distance. With them equal, the cached matrices line up with
  // the bone table index by index.
  if (mic.mic_acmrRecords.Count() != mp.mp_apmModels.Count()) return FALSE;
  if (mic.mic_amBoneTransform.Count() != mp.mp_apbBones.Count()) return FALSE;
  for (INDEX i = 0; i < mp.mp_apmModels.Count(); i++) {
    if (mic.mic_acmrRecords[i].cmr_pslodSkeleton != mp.mp_apmModels[i].pm_pslodSkeleton) return FALSE;
  }
  // Morph weights are not kept in the cache, so a model with morphs has to be evaluated again.
  return mp.mp_apmrMorphs.Count() == 0 && QueueAge(pmi) == mic.mic_ulQueueAge;
}

void TakeAnimatedFlags(const CModelInstanceCache &mic) {
  SModelPrecache &mp = mdlGetPrecache();
  for (INDEX i = 1; i < mp.mp_apmModels.Count(); i++) {
    mp.mp_apmModels[i].pm_bAnimated = mic.mic_acmrRecords[i].cmr_bAnimated;
  }
}

// Evaluates every record from 1 on into the cache and composes.
void EvaluateInto(CModelInstanceCache &mic, CModelInstance *pmi) {
  // Works on the tables as they stand, so any pruning has to come first. The records, the queue
  // age and the matrices are written together, which is what CacheReusable() compares later.
  SModelPrecache &mp = mdlGetPrecache();
  const INDEX ctRecords = mp.mp_apmModels.Count();
  mic.mic_acmrRecords.PopAll();
  mdlReserveRecords(mic.mic_acmrRecords, ctRecords);
  for (INDEX i = 0; i < ctRecords; i++) {
    SCachedModelRecord &cmr = mic.mic_acmrRecords.Push();
    cmr.cmr_pslodSkeleton = mp.mp_apmModels[i].pm_pslodSkeleton;
    cmr.cmr_bAnimated = FALSE;
  }
  mic.mic_ulQueueAge = QueueAge(pmi);
  for (INDEX i = 1; i < ctRecords; i++) {
    EvaluateRecord(i);
    mic.mic_acmrRecords[i].cmr_bAnimated = mp.mp_apmModels[i].pm_bAnimated;
  }
  Compose(mic);
  mp.mp_pmicCurrent = &mic;
}

// Keeps only the chain from the bone to bone 0 in the bone table.
void Prune(INDEX iBone) {
  // Called between collection and evaluation so that just the bones one placement depends on are
  // evaluated. Indices in the models, lookups and surface bones are rewritten to the shorter
  // table; records are changed in place and none is removed, so record indices stay valid.
  SModelPrecache &mp = mdlGetPrecache();
  const INDEX ctBones = mp.mp_apbBones.Count();
  // Parent indices are data: the walk ends after as many steps as there are
  // bone records.
  _aiChain.PopAll();
  mdlReserveRecords(_aiChain, ctBones);
  // Goes from the bone up to the root. If bone 7 has parent 4, 4 has parent 1 and 1 has parent 0,
  // the chain is 7, 4, 1; bone 0 ends the walk and is not listed.
  for (INDEX b = iBone, ctSteps = 0; b > 0 && b < ctBones && ctSteps < ctBones; b = mp.mp_apbBones[b].pb_iParent, ctSteps++) {
    _aiChain.Push() = b;
  }
  _aiNewIndex.PopAll();
  mdlReserveRecords(_aiNewIndex, ctBones);
  for (INDEX i = 0; i < ctBones; i++) _aiNewIndex.Push() = -1;
  _aiNewIndex[0] = 0;
  // The new table: bone 0, then the chain from the root down.
  CStaticStackArray<SPrecachedBone> apbOld = mp.mp_apbBones;
  // The old bones were copied first, since the pushes below write over their places.
  mp.mp_apbBones.PopUntil(1);
  for (INDEX i = _aiChain.Count() - 1; i >= 0; i--) {
    const INDEX iOld = _aiChain[i];
    if (_aiNewIndex[iOld] >= 0) continue;  // a cycle of parents
    _aiNewIndex[iOld] = mp.mp_apbBones.Count();
    SPrecachedBone &pb = mp.mp_apbBones.Push();
    pb = apbOld[iOld];
    // The table is now one straight line, so the parent is the entry just before. For the chain 7,
    // 4, 1 the new table is 0, 1, 4, 7, with parents 0, 1 and 2 for the last three.
    pb.pb_iParent = mp.mp_apbBones.Count() - 2;
  }
  // Each record's share of the chain, and its lookup table cut to it.
  mp.mp_ablPrunedLookups.PopAll();
  CStaticStackArray<INDEX> aiLookupStart;
  for (INDEX iRecord = 0; iRecord < mp.mp_apmModels.Count(); iRecord++) {
    SPrecachedModel &pm = mp.mp_apmModels[iRecord];
    INDEX iNewFirst = mp.mp_apbBones.Count(), ctNew = 0;
    for (INDEX i = 1; i < mp.mp_apbBones.Count(); i++) {
      if (mp.mp_apbBones[i].pb_iModel != iRecord) continue;
      // The chain passes through one model after another, so a record's bones form one run and a
      // first index with a count describes them. A record off the chain ends up with no bones.
      if (ctNew == 0) iNewFirst = i;
      ctNew++;
    }
    if (iRecord == 0) {
      iNewFirst = 0;
      ctNew = 1;
    }
    aiLookupStart.Push() = mp.mp_ablPrunedLookups.Count();
    mdlReserveRecords(mp.mp_ablPrunedLookups, pm.pm_ctBoneLookups);
    for (INDEX i = 0; i < pm.pm_ctBoneLookups; i++) {
      const BoneLookup &bl = pm.pm_pblBoneLookups[i];
      // Needs the old first bone and count, which is why they are replaced only after this loop.
      const INDEX iOld = pm.pm_iFirstBone + bl.bl_iBoneIndex;
      if (bl.bl_iBoneIndex < 0 || bl.bl_iBoneIndex >= pm.pm_ctBones || iOld >= ctBones) continue;
      const INDEX iNew = _aiNewIndex[iOld];
      if (iNew < 0) continue;
      BoneLookup &blNew = mp.mp_ablPrunedLookups.Push();
      blNew.bl_idBoneName = bl.bl_idBoneName;
      blNew.bl_iBoneIndex = iNew - iNewFirst;
    }
    pm.pm_iFirstBone = iNewFirst;
    pm.pm_ctBones = ctNew;
    // A parent bone off the chain becomes -1, and Place() then leaves it out for that child.
    pm.pm_iParentBone = pm.pm_iParentBone >= 0 && pm.pm_iParentBone < ctBones ? _aiNewIndex[pm.pm_iParentBone] : -1;
    // With no meshes left in the records, EvaluateMorphs() finds nothing to do.
    pm.pm_ctMeshes = 0;
    pm.pm_ctEditMeshes = 0;
  }
  // Pointers into the pruned lookup table are taken once it has stopped growing, since growth may
  // move its entries. With starts 0, 0, 3 and 4 entries in total, the records get 0, 3 and 1
  // lookups.
  for (INDEX iRecord = 0; iRecord < mp.mp_apmModels.Count(); iRecord++) {
    SPrecachedModel &pm = mp.mp_apmModels[iRecord];
    const INDEX iStart = aiLookupStart[iRecord];
    const INDEX iEnd = iRecord + 1 < aiLookupStart.Count() ? aiLookupStart[iRecord + 1] : mp.mp_ablPrunedLookups.Count();
    pm.pm_ctBoneLookups = iEnd - iStart;
    pm.pm_pblBoneLookups = pm.pm_ctBoneLookups > 0 ? &mp.mp_ablPrunedLookups[iStart] : nullptr;
  }
  for (INDEX i = 0; i < mp.mp_apsbSurfaceBones.Count(); i++) {
    INDEX &iSurfaceBone = mp.mp_apsbSurfaceBones[i].psb_iBone;
    iSurfaceBone = iSurfaceBone >= 0 && iSurfaceBone < ctBones ? _aiNewIndex[iSurfaceBone] : -1;
  }
}

// The shared end of the bone and child precaches: a reusable cache gives
// the flags, else the chain of the bone (or everything for -1) is
// evaluated into the fallback cache.
void PrecacheChain(CModelInstance *pmi, INDEX iBone) {
  SModelPrecache &mp = mdlGetPrecache();
  CModelInstanceCache *pmic = mdl_psPrecacheSettings.ps_bEvaluateAnimation ? mdlObtainInstanceCache(pmi)
                                                                           : mdlGetFallbackInstanceCache();
  // Tested before Prune(), because the cache describes the full hierarchy and its counts would not
  // match a shortened table.
  if (CacheReusable(*pmic, pmi)) {
    TakeAnimatedFlags(*pmic);
    mp.mp_pmicCurrent = pmic;
  } else {
    if (iBone >= 0) Prune(iBone);
    // A pruned pose does not go into the instance's own cache, which a full precache at the same
    // time stamp might otherwise find incomplete.
    EvaluateInto(*mdlGetFallbackInstanceCache(), pmi);
  }
  Place();
}

}  // namespace

// Fills the tables for the whole hierarchy; they must be empty on entry. A model with neither
// bones nor morphs skips the caches and is merely placed.
void mdlPrecacheModelData(CModelInstance *pmi, const Matrix34f &mPlacement, const SModelRenderParams &mrp) {
  static const IDENT idScope("mdlPrecacheModelData()");
  CProfileScope ps(idScope);
  if (CODEGUARD_CHECK(pmi == nullptr)) return;
  SModelPrecache &mp = mdlGetPrecache();
  SCollection co;
  CollectHierarchy(co, pmi, mPlacement, mrp);
  // Bone 0 is there for every model, so more than one entry means that some skeleton was
  // collected.
  if (mp.mp_apbBones.Count() > 1 || mp.mp_apmrMorphs.Count() > 0) {
    // The rest pose of a precache without evaluation is no pose to keep.
    CModelInstanceCache *pmic = mdl_psPrecacheSettings.ps_bEvaluateAnimation ? mdlObtainInstanceCache(pmi)
                                                                             : mdlGetFallbackInstanceCache();
    if (CacheReusable(*pmic, pmi)) {
      TakeAnimatedFlags(*pmic);
      mp.mp_pmicCurrent = pmic;
    } else {
      EvaluateInto(*pmic, pmi);
    }
    // Stamping has to follow the reuse test: it sets the time stamp that CacheReusable() compares,
    // and done earlier it would make an old pose look current.
    mdlStampInstanceCache(pmic, mdl_psPrecacheSettings.ps_tmTimeStamp);
  }
  Place();
}

void mdlPrecacheModelDataForBone(CModelInstance *pmi, const IDENT &idBone, const Matrix34f &mPlacement,
                                 const SModelRenderParams &mrp) {
  static const IDENT idScope("mdlPrecacheModelDataForBone()");
  CProfileScope ps(idScope);
  if (CODEGUARD_CHECK(pmi == nullptr)) return;
  SCollection co;
  CollectHierarchy(co, pmi, mPlacement, mrp);
  const INDEX iBone = mdlFindPrecachedBone(idBone);
  // When the bone is not found, the collected records stay in the tables, but nothing is evaluated
  // and the models below record 0 are not placed.
  if (iBone < 0) return;
  PrecacheChain(pmi, iBone);
}

INDEX mdlPrecacheModelDataForChild(CModelInstance *pmi, const IDENT &idChild, const Matrix34f &mPlacement,
                                   const SModelRenderParams &mrp) {
  static const IDENT idScope("mdlPrecacheModelDataForChild()");
  CProfileScope ps(idScope);
  if (CODEGUARD_CHECK(pmi == nullptr)) return -1;
  SModelPrecache &mp = mdlGetPrecache();
  SCollection co;
  CollectHierarchy(co, pmi, mPlacement, mrp);
  const INDEX iChild = mdlFindPrecachedChild(idChild);
  if (iChild < 0) return -1;
  INDEX iBone = -1;
  // Climbs from the child to the nearest model that hangs on a real bone. The chain of that bone
  // leads on through the models above, so it covers what the child's placement needs. If there is
  // none, -1 makes PrecacheChain() evaluate the tables uncut.
  for (INDEX iRecord = iChild; iRecord > 0; iRecord = mp.mp_apmModels[iRecord].pm_iParent) {
    if (mp.mp_apmModels[iRecord].pm_iParentBone > 0) {
      iBone = mp.mp_apmModels[iRecord].pm_iParentBone;
      break;
    }
  }
  PrecacheChain(pmi, iBone);
  // Still the right record after pruning, as Prune() keeps the order and number of the model
  // records.
  return iChild;
}
