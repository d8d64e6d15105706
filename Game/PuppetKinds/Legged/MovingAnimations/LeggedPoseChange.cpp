// Pose changes play their transition animation before the moving
// animations take over again.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Game/PuppetKinds/Legged/MovingAnimations/MovingAnimPlayback.h"
#include "Game/PuppetKinds/Legged/MovingAnimations/MovingAnimSearch.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Simulation/SimulationTime.h"

// Finds the transition from ppOld to ppNew in the moving animation scheme and starts it on the
// whole-body channel, with an upper-body animation beside it when bWithBody allows and the search
// found one. What was started and the time at which it stops holding the selection are kept in the
// puppet's members. The result is TRUE only when a transition was started; on FALSE nothing was
// queued here.
BOOL CLeggedPuppetEntity::PlayPoseChangeAnimation(FLOAT fSpeed, EPuppetPose ppOld, EPuppetPose ppNew,
                                                  BOOL bWithBody) {
  if (!en_bAutoAnimations || lgdLeggedParams(this) == nullptr) return FALSE;
  // Cleared before the search, so that a search without a result leaves no ids of an earlier
  // transition behind.
  en_idPoseChangeAllAnim = IDENT();
  en_idPoseChangeBodyAnim = IDENT();
  UpdateMovingAnimData(fSpeed);
  // The key carries the pose being left, which the search compares with each record's from pose;
  // the new pose goes in separately.
  en_mad.mad_mapPose = PoseToMovingAnimationPose(ppOld);
  const SMovingAnimFound maf =
    lgdFindPoseTransition(GetMovingAnimationScheme(), en_mad, PoseToMovingAnimationPose(ppNew));
  const CPoseTransitionAnimation *ppta = maf.maf_ppta;
  CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
  const IDENT idAll = ppta != nullptr ? mdlResolveAnimName(pmc, ppta->pta_idAnim) : IDENT();
  const IDENT idBody = maf.maf_pbma != nullptr ? maf.maf_pbma->bma_idAnim : IDENT();
  const BOOL bReverse = ppta != nullptr && ppta->pta_bReverse;

  if (IsMovingAnimationDebugOn()) {
    static const IDENT idPose("EPuppetPose");
    CString str = mdGetName();
    str += CString::PrintF(" %1 to %2 (%3)\n", mdGetEnumValueName(idPose, ppOld), mdGetEnumValueName(idPose, ppNew),
                           timToSeconds(prjGetCurrentTime()));
    str += lgdDescribeMovingAnimData(en_mad);
    str += "\n";
    str += CString::PrintF("All anim: %1", idAll.GetName());
    if (bReverse) str += " (reverse)";
    str += CString::PrintF("\nBody anim: %1\n", idBody.GetName());
    ShowMovingAnimationDebug(str, "Pose change");
  }
  // Comes after the debug text, so a pose change without a transition is shown too.
  if (ppta == nullptr || en_pre == nullptr) return FALSE;

  en_bLastPlayedMoveAnim = FALSE;
  // Negative: the puppet's own fade.
  const FLOAT fFade = ppta->pta_fAnimLerpTime >= 0.0f ? ppta->pta_fAnimLerpTime : en_fAnimLerpTime;
  en_pre->NewClonedAnimState(fFade);
  if (CModelInstance *pmi = en_pre->GetModelInstance()) {
    // Both channels are emptied even when no body animation follows, or an earlier upper-body
    // animation would stay queued beside the transition.
    CAnimQueue::RemoveAnimGroup(pmi->GetAnimQueue(), LGD_CHANNEL_ALL);
    CAnimQueue::RemoveAnimGroup(pmi->GetAnimQueue(), LGD_CHANNEL_BODY);
  }
  en_pre->AddAnimation(idAll, bReverse ? LGD_ANIM_BACKWARDS : 0, 1.0f, 1.0f, LGD_CHANNEL_ALL);
  en_idPoseChangeAllAnim = idAll;
  en_idAllAnim = idAll;
  en_bLastReverse = bReverse;
  // A transition of 1.0 s holds the selection for 0.8 s; one of 0.25 s for the minimum of 0.1 s.
  en_tmPoseChangeEnd = prjGetCurrentTime() + simSecondsToTime(lgdPoseChangeSeconds(en_pre->GetAnimLength(idAll)));
  if (bWithBody && !idBody.IsEmpty()) {
    en_pre->AddAnimation(idBody, 0, 1.0f, 1.0f, LGD_CHANNEL_BODY);
    en_idPoseChangeBodyAnim = idBody;
    en_idBodyAnim = idBody;
  }
  return TRUE;
}
