// The moving animation of every step: the key of the wanted movement and
// the scheme's best animation for it.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Game/PuppetKinds/Legged/MovingAnimations/MovingAnimPlayback.h"
#include "Game/PuppetKinds/Legged/MovingAnimations/MovingAnimSearch.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

// Turns the puppet's state into a key, en_mad, and plays the scheme's best match for it.
// UpdateMovingAnimData must run before SelectMovingAnimation, which searches with the key as it
// stands; the locomotion step compares the key with the last one to decide whether to select at
// all. The names, direction and speeds of what was last started are remembered, so an unchanged
// choice goes on playing and at most changes its pace.
CMovingAnimationScheme *CLeggedPuppetEntity::GetMovingAnimationScheme(void) {
  return en_pre != nullptr ? mdlGetMovingAnimationScheme(en_pre->GetModelConfiguration()) : nullptr;
}

void CLeggedPuppetEntity::UpdateMovingAnimData(FLOAT fSpeed) {
  en_mad.mad_mapPose = PoseToMovingAnimationPose(en_ppPuppetPose);
  const CLPEnvironmentParams *pep = GetEnvironmentParams();
  // The exact comparison works because a step without thrust sets its target speed to 0 itself.
  // Missing parameters count as idle too.
  if (fSpeed == 0.0f || pep == nullptr) {
    en_mad.mad_masSpeed = MAS_IDLE;
  } else {
    // The walk velocity itself is still slow: with 2.0, a speed of 2.0 gives MAS_SLOW and 2.1
    // gives MAS_FAST.
    en_mad.mad_masSpeed = pep->pep_fWalkVelocity >= fSpeed ? MAS_SLOW : MAS_FAST;
  }
  switch (en_mdMoveDirection) {
    case MD_LEFT: en_mad.mad_madDirection = MAD_LEFT; break;
    case MD_FORWARD: en_mad.mad_madDirection = MAD_FORWARD; break;
    case MD_RIGHT: en_mad.mad_madDirection = MAD_RIGHT; break;
    case MD_BACKWARD: en_mad.mad_madDirection = MAD_BACKWARD; break;
    case MD_STOP: en_mad.mad_madDirection = MAD_NOT_MOVING; break;
    case MD_TURNLEFT: en_mad.mad_madDirection = MAD_TURNLEFT; break;
    case MD_TURNRIGHT: en_mad.mad_madDirection = MAD_TURNRIGHT; break;
    case MD_UP: en_mad.mad_madDirection = MAD_UP; break;
    case MD_DOWN: en_mad.mad_madDirection = MAD_DOWN; break;
    default: break;  // MD_INVALID keeps the last direction
  }
  // A readiness that was asked for wins; otherwise having a foe decides.
  if (en_marDesiredReadiness != MAR_INVALID) {
    en_mad.mad_marReadiness = en_marDesiredReadiness;
  } else {
    en_mad.mad_marReadiness = (en_pnfNetFlags & PNF_HAS_FOE) ? MAR_READY : MAR_NOT_READY;
  }
  en_mad.mad_cssShieldStatus = en_cssShieldStatus;
  en_mad.mad_ceCharacterEmotion = en_ceCharacterEmotion;
  // All slots are cleared first, or a tool taken off would stay in the key and in its comparison.
  // Two tools fill slots 0 and 1 and leave the rest empty; a fifth tool does not count.
  for (IDENT &id : en_mad.mad_aidTools) id = IDENT();
  const INDEX ctTools = std::min<INDEX>(en_aactAttachedTools.Count(), 4);
  for (INDEX i = 0; i < ctTools; i++) en_mad.mad_aidTools[i] = en_aactAttachedTools[i].act_idTool;
}

void CLeggedPuppetEntity::SelectMovingAnimation(FLOAT fSpeed) {
  if (!en_bAutoAnimations || lgdLeggedParams(this) == nullptr) return;
  // Noted even when nothing is found. The step measures from this speed when it ignores a change
  // of speed class smaller than 0.25.
  en_fLastTestedMoveSpeed = fSpeed;
  CMovingAnimationScheme *pmas = GetMovingAnimationScheme();
  const SMovingAnimFound maf = lgdFindMovingAnimation(pmas, en_mad);
  const CAllMovingAnimation *pama = maf.maf_pama;
  const CBodyMovingAnimation *pbma = maf.maf_pbma;

  if (IsMovingAnimationDebugOn()) {
    CString str = mdGetName();
    str += CString::PrintF(" (%1)\n", timToSeconds(prjGetCurrentTime()));
    str += lgdDescribeMovingAnimData(en_mad);
    str += "\n";
    str += CString::PrintF("Desired moving speed = %1, animation's nominal velocity = %2\n", fSpeed,
                           pama != nullptr ? pama->ama_fNominalVelocity : 0.0f);
    str += CString::PrintF("Found \"all\" anim: %1\n", pama != nullptr ? pama->ama_idAnim.GetName() : "");
    str += CString::PrintF("Found \"body\" anim: %1\n", pbma != nullptr ? pbma->bma_idAnim.GetName() : "");
    ShowMovingAnimationDebug(str, "Moving animation data");
  }
  // Comes after the debug text, so a search without a result still shows. What is playing goes on,
  // and a body animation is not started without a full one.
  if (pama == nullptr || en_pre == nullptr) return;

  CModelConfiguration *pmc = en_pre->GetModelConfiguration();
  // A term is resolved through the model before the comparison below, which therefore works on the
  // name that really plays.
  const IDENT idAll = pama->ama_bTermInScheme ? mdlResolveAnimName(pmc, pama->ama_idAnim) : pama->ama_idAnim;
  const IDENT idBody = pbma != nullptr ? pbma->bma_idAnim : IDENT();
  const BOOL bReverse = pama->ama_bReverse ? TRUE : FALSE;
  const FLOAT fNominal = pama->ama_fNominalVelocity;
  const FLOAT fFactor = lgdMovingAnimSpeedFactor(fSpeed, fNominal, en_fStretch);

  // PlayIdleAnimations clears en_bLastPlayedMoveAnim to get a fresh start even when the names are
  // the same.
  if (en_bLastPlayedMoveAnim && idAll == en_idAllAnim && idBody == en_idBodyAnim && bReverse == en_bLastReverse) {
    // The same animation goes on; small speed changes are not worth a
    // change of pace.
    if (fNominal != en_fLastSeenNominalVelocity || std::fabs(fSpeed - en_fLastSeenMoveSpeed) >= 0.25f) {
      // The speed is compared with the last one applied, not with that of the last step, so slow
      // drift adds up: after 3.0, a speed of 3.2 changes nothing and 3.3 sets the new pace.
      // Keeping the phase avoids a jump in the stride.
      en_pre->SetAnimSpeedKeepPhase(idAll, fFactor);
      en_fLastSeenNominalVelocity = fNominal;
      en_fLastSeenMoveSpeed = fSpeed;
    }
    return;
  }

  // The new state comes first, and the old groups are then removed from the queue of the model
  // instance, before the new animations are added. PlayIdleAnimations keeps the same order with a
  // fade of zero.
  en_pre->NewClonedAnimState(en_fAnimLerpTime);
  if (CModelInstance *pmi = en_pre->GetModelInstance()) {
    CAnimQueue::RemoveAnimGroup(pmi->GetAnimQueue(), LGD_CHANNEL_ALL);
    CAnimQueue::RemoveAnimGroup(pmi->GetAnimQueue(), LGD_CHANNEL_BODY);
  }
  en_bLastPlayedMoveAnim = TRUE;
  en_idAllAnim = idAll;
  en_idBodyAnim = idBody;
  en_bLastReverse = bReverse;
  en_fLastSeenNominalVelocity = fNominal;
  en_fLastSeenMoveSpeed = fSpeed;
  en_pre->AddAnimation(idAll, LGD_ANIM_LOOP | (bReverse ? LGD_ANIM_BACKWARDS : 0), 1.0f, fFactor, LGD_CHANNEL_ALL);
  // The body animation plays forwards at its own pace; the speed factor and the reversal belong to
  // the full animation alone.
  if (!idBody.IsEmpty()) en_pre->AddAnimation(idBody, LGD_ANIM_LOOP, 1.0f, 1.0f, LGD_CHANNEL_BODY);
}
