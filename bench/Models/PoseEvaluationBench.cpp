// Pose evaluation of a 60-bone skeleton: two states of an anim queue, the
// newer one fading in over the older, each playing one looping 30 fps
// animation with a rotation and a position envelope per bone; begin, one
// query of every bone (rotation and position by length) and end. The peer
// is Cal3D's CalMixer::updateSkeleton blending two cycles on a chain of 60
// bones with the same keys.

#include "bench/Runner/BenchGoals.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <benchmark/benchmark.h>
#include <cal3d/cal3d.h>
#include <cal3d/corekeyframe.h>
#include <cal3d/coretrack.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

#define PEB_BONES 60
// Keys 0 to 30 span 30 intervals, so 31 keys are needed for the full second.
#define PEB_KEYS 31   // one second at 30 frames a second

constexpr SBenchGoal _abgPoseEvaluation[] = {
  {"pose of 60 bones, two fading states ÷ Cal3D mixer", "BM_VimoPoseEvaluation", "BM_Cal3DUpdateSkeleton", 1.0},
};
BENCH_GOALS(_abgPoseEvaluation);

// The one source of bone names: envelopes, query and Cal3D skeleton must agree on them for a bone
// to be found.
std::string BoneName(INDEX i) { return "Bone" + std::to_string(i); }

// The key of bone i, animation a, frame k: a turn about one axis and a
// small offset, different per animation.
Quaternion KeyRotation(INDEX iBone, INDEX iAnim, INDEX iKey) {
  // Bone 2 at key 3 turns 0.05 * 5 = 0.25 radians in animation 0 and -0.175 in animation 1. The
  // opposite signs keep the two poses apart, so the blend has real work to do.
  const FLOAT fAngle = 0.05f * (FLOAT)(iKey + iBone) * (iAnim == 0 ? 1.0f : -0.7f);
  return Quaternion(std::sin(fAngle / 2), 0.0f, 0.0f, std::cos(fAngle / 2));
}
Vector3f KeyPosition(INDEX iBone, INDEX iAnim, INDEX iKey) {
  // Over the 30 frames y grows from 0.1 to 0.13 in animation 0 and to 0.16 in animation 1; z
  // depends on the bone alone.
  return Vector3f(0.0f, 0.1f + 0.001f * (FLOAT)(iKey * (iAnim + 1)), (FLOAT)iBone * 0.01f);
}

// Supplies the host directly, so the queue can be evaluated without a model instance. The pointer
// is plain: the benchmark's own Ptr keeps the host alive.
class CPebQueue : public CAnimQueue {
public:
  CAnimHost *pq_pah = nullptr;
  CAnimHost *GetAnimHost(void) override { return pq_pah; }
};

// Time counts in units of 1/2^32 second, so 0.5 s becomes 2147483648.
Time PebSeconds(DOUBLE d) { return Time{(SQUAD)(d * 4294967296.0)}; }

void BM_VimoPoseEvaluation(benchmark::State &state) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  for (INDEX iAnim = 0; iAnim < 2; iAnim++) {
    CAnimation *pan = mdlNewAnimation(IDENT(iAnim == 0 ? "Walk" : "Run"));
    pan->an_iFirstFrame = 0;
    pan->an_iLastFrame = PEB_KEYS - 1;
    pan->an_fFramesPerSec = 30.0f;
    pan->an_fSecPerFrame = 1.0f / 30.0f;
    for (INDEX iBone = 0; iBone < PEB_BONES; iBone++) {
      const IDENT idBone(BoneName(iBone).c_str());
      CQuatAnimEnvelope *paeRot = static_cast<CQuatAnimEnvelope *>(mdlNewAnimEnvelope(AET_ROTATION, idBone));
      CVec3LenAnimEnvelope *paePos = static_cast<CVec3LenAnimEnvelope *>(mdlNewAnimEnvelope(AET_POSLENGTH, idBone));
      // The reciprocal of a length of 1, in step with the length of 1 that the query passes for
      // every bone.
      paePos->ae_fOneOverLength = 1.0f;
      paeRot->ae_aafKeyFrames.New(PEB_KEYS);
      paePos->ae_aafKeyFrames.New(PEB_KEYS);
      for (INDEX iKey = 0; iKey < PEB_KEYS; iKey++) {
        paeRot->ae_aafKeyFrames[iKey].af_iFrameNumber = iKey;
        paeRot->ae_aafKeyFrames[iKey].af_Value = KeyRotation(iBone, iAnim, iKey);
        paePos->ae_aafKeyFrames[iKey].af_iFrameNumber = iKey;
        paePos->ae_aafKeyFrames[iKey].af_Value = KeyPosition(iBone, iAnim, iKey);
      }
      pan->an_caeAnimEnvelopes.Add(paeRot);
      pan->an_caeAnimEnvelopes.Add(paePos);
    }
    pas->as_canAnimations.Add(pan);
  }
  pas->mdPostRead();
  Ptr<CAnimHost> pah = mdlNewAnimHost();
  pah->AddAnimSet(pas);
  CPebQueue aq;
  aq.pq_pah = pah;
  // The clock is global, so it is put back at the end for whatever runs next in the process.
  const Time tmSaved = tim_tmCurrentTime;
  timSetCurrentTime(PebSeconds(0.0));
  CAnimQueue::NewClearState(&aq, 0.3f);
  CAnimQueue::AddAnim(&aq, IDENT("Walk"), PAF_LOOPING, 1.0f, 1.0f, 0);
  timSetCurrentTime(PebSeconds(10.0));
  // Starts 10 s after the first state, whose own 0.3 s fade is long over by then. The clock then
  // stays at 10.4 s through the timed loop, so every iteration evaluates the same pose.
  CAnimQueue::NewClearState(&aq, 1.0f);
  CAnimQueue::AddAnim(&aq, IDENT("Run"), PAF_LOOPING, 1.0f, 1.0f, 0);
  timSetCurrentTime(PebSeconds(10.4));  // the newer state at 0.4 of its fade

  // The targets in the order of the lookup tables.
  std::vector<IDENT> aidBones;
  for (INDEX iBone = 0; iBone < PEB_BONES; iBone++) aidBones.push_back(IDENT(BoneName(iBone).c_str()));
  std::sort(aidBones.begin(), aidBones.end(), mdlIdentValueLess);
  CEvaluationQuery eq;
  // The four arrays run in parallel: entry i of each belongs to the same bone, so they must grow
  // together.
  for (const IDENT &id : aidBones) {
    eq.eq_aidEnvelopes.Push() = id;
    eq.eq_areRotations.Push();
    eq.eq_apePositions.Push();
    eq.eq_afPosLengths.Push() = 1.0f;
  }
  FLOAT fSum = 0.0f;
  for (auto _ : state) {
    // The query adds its results into these entries, so each iteration has to start them afresh
    // from the identity and zero.
    for (INDEX i = 0; i < PEB_BONES; i++) {
      eq.eq_areRotations[i].Reset(Quaternion::Identity());
      eq.eq_apePositions[i].Reset(Vector3f(0, 0, 0));
    }
    // The end call is made whether or not the begin call reports something to evaluate.
    if (mdlBeginEvaluation(&aq)) mdlEvaluateEnvelopes(eq);
    mdlEndEvaluation(&aq);
    // Index 59 is the last bone in sorted order, which need not be Bone59. The sum only keeps the
    // results in use.
    fSum += eq.eq_areRotations[PEB_BONES - 1].er_vResult.x;
  }
  benchmark::DoNotOptimize(fSum);
  // Catches a set-up in which names or times match nothing and the loop would time an empty query;
  // only the first entry is looked at.
  if (eq.eq_areRotations[0].er_ulChanged == 0) state.SkipWithError("no bone was animated");
  timSetCurrentTime(tmSaved);
}
BENCHMARK(BM_VimoPoseEvaluation)->Unit(benchmark::kNanosecond);

void BM_Cal3DUpdateSkeleton(benchmark::State &state) {
  CalCoreModel cm("Bench");
  CalCoreSkeleton *pcs = new CalCoreSkeleton();
  for (INDEX iBone = 0; iBone < PEB_BONES; iBone++) {
    CalCoreBone *pcb = new CalCoreBone(BoneName(iBone));
    // Bone 0 gets parent -1, Cal3D's mark for a root. It is set before addCoreBone, which notes
    // root bones as they are added.
    pcb->setParentId(iBone - 1);
    pcb->setCoreSkeleton(pcs);
    pcb->setTranslation(CalVector(0.0f, 0.1f, 0.0f));
    const INDEX iId = pcs->addCoreBone(pcb);
    pcs->mapCoreBoneName(iId, BoneName(iBone));
    // The link is needed in both directions, since calculateState walks from the root down through
    // the child ids.
    if (iBone > 0) pcs->getCoreBone(iBone - 1)->addChildId(iId);
  }
  pcs->calculateState();
  cm.setCoreSkeleton(pcs);
  int aiAnims[2];
  for (INDEX iAnim = 0; iAnim < 2; iAnim++) {
    CalCoreAnimation *pca = new CalCoreAnimation();
    // 30 / 30 = 1 second, the same loop length as frames 0 to 30 of ours.
    pca->setDuration((FLOAT)(PEB_KEYS - 1) / 30.0f);
    for (INDEX iBone = 0; iBone < PEB_BONES; iBone++) {
      CalCoreTrack *pct = new CalCoreTrack();
      pct->setCoreBoneId(iBone);
      for (INDEX iKey = 0; iKey < PEB_KEYS; iKey++) {
        CalCoreKeyframe *pck = new CalCoreKeyframe();
        pck->setTime((FLOAT)iKey / 30.0f);
        const Quaternion q = KeyRotation(iBone, iAnim, iKey);
        const Vector3f v = KeyPosition(iBone, iAnim, iKey);
        pck->setRotation(CalQuaternion(q.x, q.y, q.z, q.w));
        pck->setTranslation(CalVector(v.x, v.y, v.z));
        pct->addCoreKeyframe(pck);
      }
      pca->addCoreTrack(pct);
    }
    aiAnims[iAnim] = cm.addCoreAnimation(pca);
  }
  {
    CalModel model(&cm);
    CalMixer *pmx = model.getMixer();
    pmx->blendCycle(aiAnims[0], 1.0f, 0.0f);
    pmx->updateAnimation(10.0f);
    // The old cycle fades to 0 as the new one rises to 1, both over one second, so the 0.4 s
    // update below leaves weights of 0.6 and 0.4.
    pmx->blendCycle(aiAnims[0], 0.0f, 1.0f);
    pmx->blendCycle(aiAnims[1], 1.0f, 1.0f);  // fading in over one second
    pmx->updateAnimation(0.4f);
    // Only the blending and the bone update are timed; the mixer's time stands still, as our clock
    // does.
    for (auto _ : state) pmx->updateSkeleton();
    benchmark::DoNotOptimize(model.getSkeleton()->getBone(PEB_BONES - 1)->getRotation().x);
  }
}
BENCHMARK(BM_Cal3DUpdateSkeleton)->Unit(benchmark::kNanosecond);

}  // namespace
