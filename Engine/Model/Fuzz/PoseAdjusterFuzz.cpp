// A pose adjuster from outside bytes (reflected records in files and saved
// games): read through the metadata reader, then blended over a query of the
// bones its recordings name and recorded into where its indices point. A
// blend changes nothing when the adjuster is off; a recording grows only a
// recording that exists, by one placement per target, and names them after
// the targets; no index of the file reaches outside an array.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Animation/Adjusters/PoseAdjuster.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Base/Math/Algebra/Euler.h"

namespace {

// A query of "Head" and of the first bones of the first entry's straight
// recording, so that blends find what they look for.
void PafMakeQuery(const CPoseAdjuster &pa, CEvaluationQuery &eq) {
  eq.Clear();
  eq.eq_aidEnvelopes.Push() = IDENT("Head");
  if (pa.pa_appPoses.Count() > 0 && pa.pa_appPoses[0].pp_plpLookPlacements.Count() > POSE_LOOK_STRAIGHT) {
    const CStaticStackArray<CBonePlacement> &abp = pa.pa_appPoses[0].pp_plpLookPlacements[POSE_LOOK_STRAIGHT].plp_abpBones;
    for (INDEX i = 0; i < abp.Count() && i < 4; i++) eq.eq_aidEnvelopes.Push() = abp[i].bp_idName;
  }
  for (INDEX i = 0; i < eq.eq_aidEnvelopes.Count(); i++) {
    eq.eq_apePositions.Push().Reset(Vector3f((FLOAT)i, 1, 2));
    eq.eq_areRotations.Push().Reset(mthAnglesToQuaternion(Vector3f(0.1f * (FLOAT)i, 0.2f, 0)));
  }
}

// The seed: one entry of nine recordings of two bones, looking up left.
CPoseAdjuster *PafSeedAdjuster(void) {
  CPoseAdjuster *ppa = new (mdTypeOf<CPoseAdjuster>()) CPoseAdjuster;
  ppa->pa_ulPose = ppa->pa_ulLean = ppa->pa_ulWeaponPos = 1;
  ppa->pa_vRelLookDirEul = Vector3f(0.3f, 0.2f, 0);
  CPosePlacements &pp = ppa->pa_appPoses.Push();
  pp.pp_ulPose = pp.pp_ulLean = pp.pp_ulWeaponPos = 1;
  pp.pp_fMinH = pp.pp_fMinP = -0.5f;
  pp.pp_fMaxH = pp.pp_fMaxP = 0.5f;
  pp.pp_ulDisabledDirs = PDF_DOWN;
  for (INDEX iDir = 0; iDir < POSE_LOOK_DIRECTIONS; iDir++) {
    CPoseLookPlacements &plp = pp.pp_plpLookPlacements.Push();
    for (const char *str : {"Head", "Spine"}) {
      CBonePlacement &bp = plp.plp_abpBones.Push();
      bp.bp_idName = IDENT(str);
      bp.bp_qRotation = mthAnglesToQuaternion(Vector3f(0.1f * (FLOAT)(iDir % 3), 0.1f * (FLOAT)(iDir / 3), 0));
    }
  }
  return ppa;
}

INDEX PafRecordedCount(const CPoseAdjuster &pa) {
  INDEX ct = 0;
  for (INDEX i = 0; i < pa.pa_appPoses.Count(); i++) {
    const CPosePlacements &pp = pa.pa_appPoses[i];
    for (INDEX j = 0; j < pp.pp_plpLookPlacements.Count(); j++) ct += pp.pp_plpLookPlacements[j].plp_abpBones.Count();
  }
  return ct;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  CPoseAdjuster *ppa = PafSeedAdjuster();
  fuzzWriteSeed("PoseAdjusterFuzz", "blending", mdlFuzzWrittenBytes(mdTypeOf<CPoseAdjuster>(), ppa));
  ppa->pa_iRecordPose = 0;
  ppa->pa_iRecordLookDir = 7;
  fuzzWriteSeed("PoseAdjusterFuzz", "recording", mdlFuzzWrittenBytes(mdTypeOf<CPoseAdjuster>(), ppa));
  obDeleteObject(ppa);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  static bool bConsole = false;
  if (!bConsole) {
    svcStartConsole();  // the missing-pose report is logged once through it
    bConsole = true;
  }
  CPoseAdjuster *ppa = texFuzzReadObject<CPoseAdjuster>(pubData, ctBytes);
  if (ppa == nullptr) return 0;
  CEvaluationQuery eq;

  // Blending, on the queue of a model instance.
  const INDEX iRecordPose = ppa->pa_iRecordPose;
  ppa->pa_iRecordPose = -1;
  CModelInstance *pmi = mdlCreateModelInstance();
  pmi->AddMotionHandler(ppa);
  PafMakeQuery(*ppa, eq);
  const INDEX ctRecorded = PafRecordedCount(*ppa);
  FUZZ_CHECK(mdlBeginEvaluation(&pmi->mi_aqAnimQueue));
  mdlEvaluateEnvelopes(eq);
  mdlEndEvaluation(&pmi->mi_aqAnimQueue);
  FUZZ_CHECK(PafRecordedCount(*ppa) == ctRecorded);
  const BOOL bBlends = ppa->pa_bActive && ppa->FindCurrentPose() != nullptr;
  for (INDEX i = 0; i < eq.eq_aidEnvelopes.Count(); i++) {
    FUZZ_CHECK(eq.eq_apePositions[i].er_ulChanged == 0);
    FUZZ_CHECK(eq.eq_apePositions[i].er_vResult == Vector3f((FLOAT)i, 1, 2));
    if (!bBlends) FUZZ_CHECK(eq.eq_areRotations[i].er_ulChanged == 0);
  }
  pmi->RemoveMotionHandler(ppa);
  mdlDeleteModelInstance(pmi);

  // Recording where the file points.
  ppa->pa_iRecordPose = iRecordPose;
  PafMakeQuery(*ppa, eq);
  const BOOL bInside = iRecordPose >= 0 && iRecordPose < ppa->pa_appPoses.Count() && ppa->pa_iRecordLookDir >= 0 &&
                       ppa->pa_iRecordLookDir < ppa->pa_appPoses[iRecordPose].pp_plpLookPlacements.Count();
  const INDEX ctBefore = bInside ? ppa->pa_appPoses[iRecordPose].pp_plpLookPlacements[ppa->pa_iRecordLookDir].plp_abpBones.Count() : 0;
  const BOOL bChanged = ppa->AdjustQuery(eq);
  if (iRecordPose != -1) {
    FUZZ_CHECK(!bChanged);
    const INDEX ctTargets = eq.eq_aidEnvelopes.Count();
    FUZZ_CHECK(PafRecordedCount(*ppa) == ctRecorded + (bInside ? ctTargets : 0));
    if (bInside) {
      const CStaticStackArray<CBonePlacement> &abp =
        ppa->pa_appPoses[iRecordPose].pp_plpLookPlacements[ppa->pa_iRecordLookDir].plp_abpBones;
      FUZZ_CHECK(abp.Count() == ctBefore + ctTargets);
      for (INDEX i = 0; i < ctTargets; i++) {
        FUZZ_CHECK(abp[i].bp_idName == eq.eq_aidEnvelopes[i]);
        FUZZ_CHECK(abp[i].bp_vPosition == eq.eq_apePositions[i].er_vResult);
      }
    }
    for (INDEX i = 0; i < ctTargets; i++) FUZZ_CHECK(eq.eq_areRotations[i].er_ulChanged == 0);
  }
  obDeleteObject(ppa);
  return 0;
}
