// The door's motion: its states, opening and closing from wherever the
// animation is, the two-call finish and the step.

#include "Game/WorldObjects/Doors/DoorEntity.h"
#include "Game/WorldObjects/WorldObjectAnimEventHandlers.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Physics/Mechanisms/MatchPhysicsToAnim.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetworkState.h"
#include <cmath>

namespace {

BOOL IsMoving(EDoorState ds) { return ds == DS_CLOSING || ds == DS_OPENING; }

}  // namespace

// ---- the current animation

PlayedAnimImp *CDoorEntity::FindCurrentPlay(void) const {
  // Null at the first link that is missing: renderable, model instance, current animation or
  // queue. FindAnim reports an animation that is not queued as index -1, which must not reach
  // FindPlayingAnim.
  CModelInstance *pmi = en_pre != nullptr ? en_pre->GetModelInstance() : nullptr;
  if (pmi == nullptr || en_idCurrentAnimation.IsEmpty() || pmi->mi_aqAnimQueue.aq_paqi == nullptr) return nullptr;
  const PlayedAnim pa = CAnimQueue::FindAnim(&pmi->mi_aqAnimQueue, en_idCurrentAnimation);
  if (pa.pa_ulAnim == (ULONG)-1) return nullptr;
  return CAnimQueue::FindPlayingAnim(&pa);
}

FLOAT CDoorEntity::GetCurrentAnimOffset(void) const {
  const PlayedAnimImp *ppai = FindCurrentPlay();
  if (ppai == nullptr) return 0.0f;
  // Not limited to the animation's length: the value goes on growing after the animation has
  // ended, so callers clamp it themselves.
  return timToSeconds(tim_tmCurrentTime - ppai->pai_tmStartTime);
}

void CDoorEntity::SetCurrentAnimOffset(FLOAT fOffset) {
  PlayedAnimImp *ppai = FindCurrentPlay();
  if (ppai == nullptr || !std::isfinite(fOffset)) return;
  // At time 10 s an offset of 0.4 s puts the start at 9.6 s, and GetCurrentAnimOffset then answers
  // 0.4.
  ppai->pai_tmStartTime = tim_tmCurrentTime - timFromSeconds(fOffset);
}

void CDoorEntity::PlayDoorAnim(const IDENT &idAnim, ULONG ulFlags, FLOAT fOffset) {
  // Recorded before the model is checked, so a door without a model instance still has a current
  // animation to replicate and compare.
  en_idCurrentAnimation = idAnim;
  en_ulCurrentAnimFlags = ulFlags;
  if (en_pre == nullptr || en_pre->GetModelInstance() == nullptr) return;
  en_pre->NewClearState(0.0f);
  en_pre->AddAnimation(idAnim, ulFlags, 1.0f, 1.0f, 0);
  SetCurrentAnimOffset(fOffset);
}

// ---- states

void CDoorEntity::StopKinematicParts(void) {
  if (en_pmcMechanism != nullptr) en_pmcMechanism->ClearPartVelocities();
}

void CDoorEntity::SetState(EDoorState dsNew, FLOAT fAnimLen) {
  if (fAnimLen == -1.0f) fAnimLen = en_fAnimLen;
  const EDoorState dsOld = en_dsState;
  // Stepping ends here and restarts only in the branches that lead to a moving state, so a door at
  // rest runs no OnStep.
  StopStepping();
  if (IsMoving(dsOld)) {
    if (IsMoving(dsNew)) {
      // Reversed in mid-motion: the looped sound simply plays on.
      StartStepping(0);
    } else if (!PlayMovingSound(IDENT("Close"), DOOR_SOUND_CLOSE_FLAGS)) {
      StopMovingSound();
    }
    // Also on a reversal: the old velocities point the wrong way, and the next step sets new ones
    // from the animation.
    StopKinematicParts();
  } else if (IsMoving(dsNew)) {
    // A door reversing at rest has nothing to start moving.
    const BOOL bSameWay = (dsOld == DS_CLOSED && dsNew == DS_CLOSING) || (dsOld == DS_OPEN && dsNew == DS_OPENING);
    if (!bSameWay) PlayMovingSound(IDENT("Moving"), DOOR_SOUND_MOVING_FLAGS);
    StartStepping(0);
  }
  if (IsMoving(dsNew)) {
    ScheduleThink(fAnimLen, &mdMethodThunk<&CDoorEntity::FinishedMoving>);
  } else if (dsNew == DS_OPEN && !en_bLocked) {
    // A door locked open gets no closing call; Unlock schedules it later.
    ScheduleThink(en_fClosingDelayTime, &mdMethodThunk<&CDoorEntity::AutoClose>);
  }
  en_dsState = dsNew;
  // The view is blocked only by a fully closed door: portals reopen as soon as opening starts and
  // close when closing has finished.
  UpdatePortals(dsNew == DS_CLOSED);
}

void CDoorEntity::OpenDoor(void) {
  if (en_dsState == DS_OPENING || en_dsState == DS_OPEN) return;
  // Without a model instance the length is 0: the door still passes through its states, with
  // nothing to wait for.
  en_fAnimLen = en_pre != nullptr && en_pre->GetModelInstance() != nullptr ? en_pre->GetAnimLength(en_idOpenAnim) : 0.0f;
  FLOAT fOffset = 0.0f;
  // From where the closing has it.
  if (en_dsState == DS_CLOSING) fOffset = mthMaxF(0.0f, en_fAnimLen - GetCurrentAnimOffset());
  PlayDoorAnim(en_idOpenAnim, 0, fOffset);
  // Only the rest of the way is waited for. With a 2 s animation and a door 0.5 s into closing,
  // the offset is 1.5 s and 0.5 s remain.
  SetState(DS_OPENING, en_fAnimLen - fOffset);
}

void CDoorEntity::CloseDoor(void) {
  if (en_dsState == DS_CLOSED || en_dsState == DS_CLOSING) return;
  const BOOL bBackwards = en_idCloseAnim.IsEmpty();
  const IDENT idAnim = bBackwards ? en_idOpenAnim : en_idCloseAnim;
  const ULONG ulFlags = bBackwards ? DOOR_ANIM_BACKWARDS : 0UL;
  en_fAnimLen = en_pre != nullptr && en_pre->GetModelInstance() != nullptr ? en_pre->GetAnimLength(idAnim) : 0.0f;
  FLOAT fOffset = 0.0f;
  // Mirrored in the closing animation's own length. If that is 1 s and the opening has run for 1.2
  // s, the difference of -0.2 becomes 0 and the closing plays in full.
  if (en_dsState == DS_OPENING) fOffset = mthMaxF(0.0f, en_fAnimLen - GetCurrentAnimOffset());
  PlayDoorAnim(idAnim, ulFlags, fOffset);
  SetState(DS_CLOSING, en_fAnimLen - fOffset);
}

// ---- scheduled calls

void CDoorEntity::AutoClose(void) {
  // The lock may have been set after this call was scheduled, so it is tested again here.
  if (!en_bLocked) CloseDoor();
}

void CDoorEntity::FinishedMoving(void) {
  // The door stays in its moving state one time step longer, so the mechanism can still follow the
  // animation to its end.
  ScheduleThink(prjGetTimeStep(), &mdMethodThunk<&CDoorEntity::FinishedMoving2>);
}

void CDoorEntity::FinishedMoving2(void) {
  // A call that finds the door already at rest changes nothing.
  if (en_dsState == DS_CLOSING) {
    SetState(DS_CLOSED, -1.0f);
  } else if (en_dsState == DS_OPENING) {
    SetState(DS_OPEN, -1.0f);
  }
}

// ---- the step

void CDoorEntity::OnStep(void) {
  SBaseEntity::OnStep();
  // First, so that the mechanism and the animation events below both work with the corrected
  // playing time.
  if (netIsClient()) CorrectClientAnimOffset();
  if (en_pmcMechanism != nullptr) phyMatchPhysicsToAnim(en_pmcMechanism);
  CDoorAnimEventHandler *pdaeh = en_hdaehAnimEventHandler.Get();
  CModelInstance *pmi = en_pre != nullptr ? en_pre->GetModelInstance() : nullptr;
  if (pdaeh != nullptr && pmi != nullptr) pdaeh->EvaluateAnimEvents(&pmi->mi_aqAnimQueue);
}
