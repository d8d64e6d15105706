// The animation commands scripts and macros give a static model: each is
// recorded as the last command (what the clients replay) and then acts on
// the model through the animation component. The latent ones let the
// calling macro wait until the animation is almost over or has looped its
// count; the wait ends in a scheduled think.
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

// Whether commands on entities not controlled by macro are reported; on for
// the whole run.
static INDEX sme_iWarnUnsyncedMacroCommands = 1;

namespace {

// The fade of a new state: negative or broken values take the usual one.
FLOAT CommandFade(FLOAT fFadeTime) { return fFadeTime >= 0.0f && std::isfinite(fFadeTime) ? fFadeTime : 0.2f; }

// Speeds and strengths from level content feed the pose: broken ones count
// as 1.
FLOAT CommandFactor(FLOAT f) { return std::isfinite(f) ? f : 1.0f; }

// A draw in [0, 1) from the engine's generator: the 32-bit output times
// 2^-32, kept in double so that it never rounds up to 1.
DOUBLE CommandRandomUnit(void) { return (DOUBLE)mthRandomStep() * (1.0 / 4294967296.0); }

}  // namespace

void CStaticModelEntity::CheckMacroControl(const char *strFunction) const {
  if (en_bControlByMacro || sme_iWarnUnsyncedMacroCommands == 0) return;
  conWarning("Static model entity with ID %1 shouldn't execute macro function \"%2\".Turn on the flag "
             "\"Control by macro\" or this action won't be synced on client.\n",
             en_ulEntityID, strFunction);
}

void CStaticModelEntity::ResetCommand(void) {
  en_smaaAnimAction = SMAA_NONE;
  en_fAnimCutBackTime = 0.0f;
  en_fAnimLoopsCount = -1.0f;
  en_idAnimName = IDENT();
  en_fAnimFadeInTime = 0.2f;
  en_ulAnimFlags = 0;
  en_bAnimWait = FALSE;
  en_fAnimSpeedMultiplier = 1.0f;
  en_fAnimStrength = 1.0f;
  en_fAnimFadeInNewState = 0.2f;
  en_bAnimPlayedByMacro = FALSE;
}

// ---- latent waits

void CStaticModelEntity::BeginLatentWait(FLOAT fSeconds) {
  en_fSleepTime = fSeconds;
  en_mlidMacroLatentID.Arm();
  // The entity's one pending think: a newer wait replaces an older one.
  ScheduleThink(fSeconds, &mdMethodThunk<&CStaticModelEntity::EndLatentAnim>);
}

void CStaticModelEntity::EndLatentWait(void) {
  // The wait's own work is done before the waiting macro resumes: it may
  // give the next command at once, which must neither lose its animation
  // nor see its action overwritten.
  const IDENT idAnimToStop = en_idAnimToStop;
  en_idAnimToStop = IDENT();
  if (!idAnimToStop.IsEmpty() && en_pecoAnimation != nullptr && GetModelRenderable() != nullptr) {
    en_pecoAnimation->StopAnim(idAnimToStop);
  }
  // On a client too: a server macro that repeats the same command at once
  // sends the same copies again, which must then look new.
  en_smaaAnimAction = SMAA_NONE;
  en_mlidMacroLatentID.Notify();
}

void CStaticModelEntity::EndLatentAnim(void) { EndLatentWait(); }

// ---- playing

BOOL CStaticModelEntity::ExecutePlayCommand(void) {
  if (en_idAnimName.IsEmpty()) return FALSE;
  EnsureAnimEventsData();
  const BOOL bLooping = (en_ulAnimFlags & SMAF_LOOPING) != 0;
  FLOAT fLength = 0.0f;
  if (en_pecoAnimation != nullptr && GetModelRenderable() != nullptr) {
    // The play and remove bits only: the rest would change how the queue
    // steps the animation.
    en_pecoAnimation->PlayAnim(en_idAnimName, en_ulAnimFlags & (SMAF_LOOPING | SMAF_REMOVE_ON_END),
                               CommandFactor(en_fAnimSpeedMultiplier), CommandFactor(en_fAnimStrength), 0);
    fLength = en_pecoAnimation->GetAnimLength(en_idAnimName, bLooping);
  }
  // Waits of broken lengths would never end or end at once for no reason.
  if (!std::isfinite(en_fAnimCutBackTime)) return FALSE;
  const FLOAT fRemaining = fLength - en_fAnimCutBackTime;
  BOOL bWaits = FALSE;
  if (en_bAnimWait && fRemaining > SM_COMMAND_FADE_TIME) {
    en_idAnimToStop = IDENT();
    BeginLatentWait(fRemaining - SM_COMMAND_FADE_TIME);
    bWaits = TRUE;
  }
  // Negative counts other than the unlimited -1 count as unlimited too.
  if (en_fAnimLoopsCount >= 0.0f && std::isfinite(en_fAnimLoopsCount)) {
    en_idAnimToStop = en_idAnimName;
    BeginLatentWait(std::max(0.0f, en_fAnimLoopsCount * fRemaining));
    bWaits = TRUE;
  }
  return bWaits;
}

namespace {

// Command reset, then the play of a name with its flags.
void BeginPlayCommand(CStaticModelEntity *pen, const IDENT &idAnimName, ULONG ulFlags) {
  pen->ResetCommand();
  pen->en_bAnimPlayedByMacro = TRUE;
  pen->en_idAnimName = idAnimName;
  pen->en_ulAnimFlags = ulFlags;
  pen->en_smaaAnimAction = SMAA_PLAY_ANIM;
}

}  // namespace

void CStaticModelEntity::PlayAnim(const IDENT &idAnimName) {
  CheckMacroControl("PlayAnim");
  BeginPlayCommand(this, idAnimName, SMAF_REMOVE_ON_END);
  ExecutePlayCommand();
}

void CStaticModelEntity::PlayAnimStay(const IDENT &idAnimName) {
  CheckMacroControl("PlayAnimStay");
  BeginPlayCommand(this, idAnimName, 0);
  ExecutePlayCommand();
}

void CStaticModelEntity::PlayAnimLoop(const IDENT &idAnimName) {
  CheckMacroControl("PlayAnimLoop");
  BeginPlayCommand(this, idAnimName, SMAF_LOOPING);
  ExecutePlayCommand();
}

CString CStaticModelEntity::PlayAnimNLoops(const IDENT &idAnimName, FLOAT fLoopCount) {
  CheckMacroControl("PlayAnimNLoops");
  BeginPlayCommand(this, idAnimName, SMAF_LOOPING);
  // A count that is no number loops without end, and nobody waits for it.
  en_fAnimLoopsCount = std::isfinite(fLoopCount) ? fLoopCount : -1.0f;
  return ExecutePlayCommand() ? en_mlidMacroLatentID.GetLabel() : CString(MWL_UNSET_LABEL);
}

CString CStaticModelEntity::PlayAnimWait(const IDENT &idAnimName, FLOAT fFadeInTime, FLOAT fCutBackTime) {
  CheckMacroControl("PlayAnimWait");
  BeginPlayCommand(this, idAnimName, SMAF_REMOVE_ON_END);
  en_fAnimFadeInTime = CommandFade(fFadeInTime);
  // A cut-back that is no number plays the animation without a wait.
  const BOOL bFinite = std::isfinite(fCutBackTime);
  en_bAnimWait = bFinite;
  en_fAnimCutBackTime = bFinite ? fCutBackTime : 0.0f;
  return ExecutePlayCommand() ? en_mlidMacroLatentID.GetLabel() : CString(MWL_UNSET_LABEL);
}

void CStaticModelEntity::AddAnim(const IDENT &idAnimation, BOOL bRemoveOnEnd, BOOL bLooping,
                                 FLOAT fSpeedMultiplier, FLOAT fStrength) {
  CheckMacroControl("AddAnim");
  en_bAnimPlayedByMacro = TRUE;
  if (en_ulBaseFlags & BEF_SHUTEDDOWN) return;
  BeginPlayCommand(this, idAnimation, (bRemoveOnEnd ? SMAF_REMOVE_ON_END : 0) | (bLooping ? SMAF_LOOPING : 0));
  en_fAnimSpeedMultiplier = CommandFactor(fSpeedMultiplier);
  en_fAnimStrength = CommandFactor(fStrength);
  ExecutePlayCommand();
}

// ---- stopping and states

void CStaticModelEntity::StopAnim(const IDENT &idAnimName) {
  CheckMacroControl("StopAnim");
  en_bAnimPlayedByMacro = TRUE;
  en_idAnimName = idAnimName;
  en_smaaAnimAction = SMAA_STOP_ANIM;
  if (en_pecoAnimation != nullptr && GetModelRenderable() != nullptr) en_pecoAnimation->StopAnim(idAnimName);
}

void CStaticModelEntity::StopAllAnims(void) {
  CheckMacroControl("StopAllAnims");
  en_bAnimPlayedByMacro = TRUE;
  en_smaaAnimAction = SMAA_STOP_ALL_ANIMS;
  if (en_pecoAnimation != nullptr && GetModelRenderable() != nullptr) en_pecoAnimation->StopAllAnims();
}

void CStaticModelEntity::RemoveAnim(const IDENT &idAnimation) {
  CheckMacroControl("RemoveAnim");
  en_bAnimPlayedByMacro = TRUE;
  if (en_ulBaseFlags & BEF_SHUTEDDOWN) return;
  en_idAnimName = idAnimation;
  en_smaaAnimAction = SMAA_REMOVE_ANIM;
  if (en_pecoAnimation != nullptr && GetModelRenderable() != nullptr) en_pecoAnimation->RemoveAnim(idAnimation);
}

void CStaticModelEntity::NewClearState(FLOAT fFadeInTime) {
  CheckMacroControl("NewClearState");
  en_bAnimPlayedByMacro = TRUE;
  if (en_ulBaseFlags & BEF_SHUTEDDOWN) return;
  en_smaaAnimAction = SMAA_NEW_CLEAR_STATE;
  en_fAnimFadeInNewState = CommandFade(fFadeInTime);
  if (en_pecoAnimation != nullptr) en_pecoAnimation->NewClearState(en_fAnimFadeInNewState);
}

void CStaticModelEntity::NewClonedState(FLOAT fFadeInTime) {
  CheckMacroControl("NewClonedState");
  en_bAnimPlayedByMacro = TRUE;
  if (en_ulBaseFlags & BEF_SHUTEDDOWN) return;
  en_smaaAnimAction = SMAA_NEW_CLONED_STATE;
  en_fAnimFadeInNewState = CommandFade(fFadeInTime);
  if (en_pecoAnimation != nullptr) en_pecoAnimation->NewClonedState(en_fAnimFadeInNewState);
}

// ---- local only

void CStaticModelEntity::RandomizeAnimations(FLOAT fOffset, FLOAT fMinSpeed, FLOAT fMaxSpeed, FLOAT fMinStrength,
                                             FLOAT fMaxStrength) {
  // Each machine draws its own numbers: the server's would only be lost.
  if (netIsServer()) {
    conWarning("Macro function \"RandomizeAnimations\" doesn't work on server.\n");
    return;
  }
  CheckMacroControl("RandomizeAnimations");
  if (en_pecoAnimation == nullptr || GetModelRenderable() == nullptr) return;
  CAnimQueue *paq = en_pecoAnimation->GetAnimQueue();
  PlayedListImp *ppli = paq != nullptr && paq->aq_paqi != nullptr ? paq->GetNewestState() : nullptr;
  if (ppli == nullptr) return;
  for (INDEX i = 0; i < ppli->pli_apaPlayedAnims.Count(); i++) {
    PlayedAnimImp &pai = ppli->pli_apaPlayedAnims[i];
    const DOUBLE dOffset = CommandRandomUnit();
    const DOUBLE dSpeed = CommandRandomUnit();
    const DOUBLE dStrength = CommandRandomUnit();
    const FLOAT fLength = en_pecoAnimation->GetAnimLength(pai.pai_idAnimation, (pai.pai_ulFlags & PAF_LOOPING) != 0);
    pai.pai_fTimeOffset = (FLOAT)(dOffset * fOffset * fLength);
    pai.pai_fSpeedMul = (FLOAT)(fMinSpeed + dSpeed * (fMaxSpeed - fMinSpeed));
    // A speed of 0 has no inverse; the evaluation does not need one.
    pai.pai_fOoSpeedMul = pai.pai_fSpeedMul != 0.0f ? 1.0f / pai.pai_fSpeedMul : 0.0f;
    pai.pai_fAnimStrength = (FLOAT)(fMinStrength + dStrength * (fMaxStrength - fMinStrength));
  }
}

// ---- the model

void CStaticModelEntity::SetOrvantaModel(CModelConfiguration *pmc, const IDENT &idModelAnimation) {
  if (!en_idAnimName.IsEmpty() && en_pecoAnimation != nullptr && GetModelRenderable() != nullptr) {
    en_pecoAnimation->RemoveAnim(en_idAnimName);
  }
  if (en_pecoModel != nullptr) {
    if (pmc != nullptr) {
      en_pecoModel->ChangeToModel(pmc);
      ShowModel();
    } else {
      en_pecoModel->ChangeToModel(en_pmcOrgModel.Get());
      HideModel();
    }
  }
  if (!idModelAnimation.IsEmpty()) PlayAnimLoop(idModelAnimation);
}
