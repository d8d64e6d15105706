// The static model over the network: the server puts its model, its
// visibility and its last animation command into the replicated members;
// a client turns them back into its own model and visibility, replays a
// command that changed and keeps the commanded animation's time in step
// with the server's.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Support/AnimOffsetErrors.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include <cmath>

namespace {

// The newest play of the animation in the newest state of the entity's
// queue, or null; none for a name the model lacks, which plays nothing.
PlayedAnimImp *FindNewestPlay(const CStaticModelEntity *pen, const IDENT &idAnimation) {
  if (idAnimation.IsEmpty() || pen->en_pecoAnimation == nullptr) return nullptr;
  CAnimQueue *paq = pen->en_pecoAnimation->GetAnimQueue();
  if (paq == nullptr || paq->aq_paqi == nullptr) return nullptr;
  if (CAnimHost::FindAnimation(paq->GetEvaluationHost(), idAnimation) == nullptr) return nullptr;
  const PlayedAnim pa = CAnimQueue::FindAnim(paq, idAnimation);
  if (pa.pa_ulAnim == (ULONG)-1) return nullptr;
  return CAnimQueue::FindPlayingAnim(&pa);
}

// Received command values the client must not act on take safe ones: an
// unknown action none, unknown play flags dropped, numbers that are not
// finite their defaults.
void RepairReceivedCommand(CStaticModelEntity *pen) {
  static const char strClass[] = "CStaticModelEntity";
  pen->en_smaaNetAnimAction = (StaticModelAnimAction)gmSafeEnum(pen->en_smaaNetAnimAction, SMAA_NONE, SMAA_REMOVE_ANIM,
                                                                SMAA_NONE, strClass, "en_smaaNetAnimAction");
  pen->en_ulNetAnimFlags &= SMAF_LOOPING | SMAF_REMOVE_ON_END;
  pen->en_fNetAnimFadeInTime = gmSafeFloat(pen->en_fNetAnimFadeInTime, 0.2f, strClass, "en_fNetAnimFadeInTime");
  pen->en_fNetAnimCutBackTime = gmSafeFloat(pen->en_fNetAnimCutBackTime, 0.0f, strClass, "en_fNetAnimCutBackTime");
  pen->en_fNetAnimFadeInNewState =
    gmSafeFloat(pen->en_fNetAnimFadeInNewState, 0.2f, strClass, "en_fNetAnimFadeInNewState");
  pen->en_fNetAnimSpeedMultiplier =
    gmSafeFloat(pen->en_fNetAnimSpeedMultiplier, 1.0f, strClass, "en_fNetAnimSpeedMultiplier");
  pen->en_fNetAnimStrength = gmSafeFloat(pen->en_fNetAnimStrength, 1.0f, strClass, "en_fNetAnimStrength");
  pen->en_fNetAnimLoopsCount = gmSafeFloat(pen->en_fNetAnimLoopsCount, -1.0f, strClass, "en_fNetAnimLoopsCount");
}

BOOL NetCommandDiffers(const CStaticModelEntity *pen) {
  return pen->en_smaaNetAnimAction != pen->en_smaaAnimAction || pen->en_idNetAnimName != pen->en_idAnimName ||
         pen->en_fNetAnimFadeInTime != pen->en_fAnimFadeInTime ||
         pen->en_fNetAnimCutBackTime != pen->en_fAnimCutBackTime ||
         pen->en_fNetAnimFadeInNewState != pen->en_fAnimFadeInNewState ||
         pen->en_ulNetAnimFlags != pen->en_ulAnimFlags ||
         pen->en_fNetAnimSpeedMultiplier != pen->en_fAnimSpeedMultiplier ||
         pen->en_fNetAnimStrength != pen->en_fAnimStrength || pen->en_bNetAnimWait != pen->en_bAnimWait ||
         pen->en_fNetAnimLoopsCount != pen->en_fAnimLoopsCount;
}

}  // namespace

FLOAT CStaticModelEntity::GetAnimOffset(const IDENT &idAnimation) const {
  const PlayedAnimImp *ppai = FindNewestPlay(this, idAnimation);
  if (ppai == nullptr) return 0.0f;
  return timToSeconds(tim_tmCurrentTime - ppai->pai_tmStartTime);
}

void CStaticModelEntity::PrepareNetSync(void) {
  if (en_pecoModel != nullptr) {
    en_bHidden = en_pecoModel->IsHidden();
    en_pmcCurrentModel = en_pecoModel->GetModelConfiguration();
  }
  if (en_bAnimPlayedByMacro) {
    en_smaaNetAnimAction = en_smaaAnimAction;
    en_idNetAnimName = en_idAnimName;
    en_fNetAnimFadeInTime = en_fAnimFadeInTime;
    en_fNetAnimCutBackTime = en_fAnimCutBackTime;
    en_fNetAnimFadeInNewState = en_fAnimFadeInNewState;
    en_ulNetAnimFlags = en_ulAnimFlags;
    en_fNetAnimSpeedMultiplier = en_fAnimSpeedMultiplier;
    en_fNetAnimStrength = en_fAnimStrength;
    en_bNetAnimWait = en_bAnimWait;
    en_fNetAnimLoopsCount = en_fAnimLoopsCount;
    en_fNetCurrentAnimOffset = GetAnimOffset(en_idAnimName);
  }
  SBaseEntity::PrepareNetSync();
}

void CStaticModelEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  en_mfFlags &= MF_MASK_DEFINED;
  if (en_pecoModel != nullptr) {
    CModelConfiguration *pmcNet = en_pmcCurrentModel.Get();
    if (en_pecoModel->GetModelConfiguration() != pmcNet) {
      if (pmcNet != nullptr) {
        en_pecoModel->ChangeToModel(pmcNet);
      } else if (!en_pecoModel->IsHidden()) {
        HideModel();
      }
    }
    // A model the client could not take stays hidden rather than showing
    // the old one.
    if (en_pecoModel->IsHidden() && !en_bHidden && pmcNet != nullptr) {
      ShowModel();
    } else if (!en_pecoModel->IsHidden() && en_bHidden) {
      HideModel();
    }
  }

  if (!en_bAnimPlayedByMacro) return;
  RepairReceivedCommand(this);
  if (NetCommandDiffers(this)) {
    en_smaaAnimAction = en_smaaNetAnimAction;
    en_idAnimName = en_idNetAnimName;
    en_fAnimFadeInTime = en_fNetAnimFadeInTime;
    en_fAnimCutBackTime = en_fNetAnimCutBackTime;
    en_fAnimFadeInNewState = en_fNetAnimFadeInNewState;
    en_ulAnimFlags = en_ulNetAnimFlags;
    en_fAnimSpeedMultiplier = en_fNetAnimSpeedMultiplier;
    en_fAnimStrength = en_fNetAnimStrength;
    en_bAnimWait = en_bNetAnimWait;
    en_fAnimLoopsCount = en_fNetAnimLoopsCount;
    ReplayCommand();
  }
  // A server time that is no number says nothing this time.
  if (!std::isfinite(en_fNetCurrentAnimOffset)) return;
  en_fClientOffsetError =
    FindNewestPlay(this, en_idAnimName) != nullptr ? GetAnimOffset(en_idAnimName) - en_fNetCurrentAnimOffset : 0.0f;
  if (!IsStepping() && CorrectClientAnimation()) StartStepping(0);
}

void CStaticModelEntity::ReplayCommand(void) {
  if (en_smaaAnimAction == SMAA_PLAY_ANIM) {
    ExecutePlayCommand();
    return;
  }
  CAnimationComponent *peco = en_pecoAnimation;
  if (peco == nullptr || peco->GetAnimQueue() == nullptr) return;
  switch (en_smaaAnimAction) {
    case SMAA_STOP_ANIM: peco->StopAnim(en_idAnimName); break;
    case SMAA_STOP_ALL_ANIMS: peco->StopAllAnims(); break;
    case SMAA_NEW_CLEAR_STATE: peco->NewClearState(en_fAnimFadeInNewState); break;
    case SMAA_NEW_CLONED_STATE: peco->NewClonedState(en_fAnimFadeInNewState); break;
    case SMAA_REMOVE_ANIM: peco->RemoveAnim(en_idAnimName); break;
    default: break;
  }
}

BOOL CStaticModelEntity::CorrectClientAnimation(void) {
  PlayedAnimImp *ppai = nullptr;
  if (en_bAnimPlayedByMacro && en_idAnimName == en_idNetAnimName) ppai = FindNewestPlay(this, en_idAnimName);
  if (ppai == nullptr) {
    // An error of an animation that is not playing is nothing to step for.
    en_fClientOffsetError = 0.0f;
    return FALSE;
  }
  const FLOAT fCorrection = gmCorrectAnimOffsetError(en_fClientOffsetError);
  // An earlier start makes a longer elapsed time.
  ppai->pai_tmStartTime = ppai->pai_tmStartTime - timFromSeconds(fCorrection);
  return en_fClientOffsetError != 0.0f;
}
