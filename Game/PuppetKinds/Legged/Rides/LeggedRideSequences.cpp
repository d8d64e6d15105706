// The entering and exiting sequences of a legged rider: the steps of the
// seat's way, one after the other, each as long as the longer of its rider
// and ride animations, with the seat's rider mechanism mounted on the ride.
#include "Game/PuppetKinds/Legged/Rides/LeggedRideSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cstring>

namespace {

// The moving animations play on these; a climbing animation takes the first.
constexpr INDEX LRD_CLIMB_CHANNEL = 1;
constexpr INDEX LRD_OTHER_MOVING_CHANNEL = 2;

// Seat names and ways from the network or content that no seat can have.
BOOL SequenceArgumentsAreSound(const IDENT &idSeat, INDEX iWayToSeat, const char *strFunction) {
  // A way of -1 is let through, anything lower is refused; a name of exactly LRD_MAX_SEAT_NAME
  // bytes still passes.
  if (strlen(idSeat.GetName()) <= LRD_MAX_SEAT_NAME && iWayToSeat >= -1) return TRUE;
  conWarning("%1: refused, seat name of %2 bytes, way %3.\n", strFunction, (INDEX)strlen(idSeat.GetName()),
             iWayToSeat);
  return FALSE;
}

// Plays the animation as the only climbing one of the model; its length in
// seconds, 0 when the model lacks it.
FLOAT PlayClimbingAnimation(CModelRenderable *pmr, const IDENT &idAnimation, ULONG ulFlags, FLOAT fFade) {
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  // Returns before the queue is touched: a step that names no animation for this model leaves what
  // it plays as it is.
  if (pmi == nullptr || idAnimation.IsEmpty()) return 0.0f;
  pmi->NewClonedState(fFade);
  CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, LRD_CLIMB_CHANNEL);
  // The second channel is emptied as well, so no moving animation stays queued there beside the
  // climbing one.
  CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, LRD_OTHER_MOVING_CHANNEL);
  CModelConfiguration *pmc = pmi->GetConfiguration();
  const IDENT idMapped = mdlResolveAnimName(pmc, idAnimation);
  // By now both channels are empty, so a model that lacks the animation still loses its moving
  // animations, and the step gets no length from it.
  if (!CModelConfiguration::HasAnimation(pmc, idMapped)) return 0.0f;
  pmi->AddAnim(idMapped, ulFlags, 1.0f, 1.0f, LRD_CLIMB_CHANNEL);
  const FLOAT fLength = pmi->GetAnimLength(idMapped);
  // A length that is not finite or not positive becomes 0, so the caller can take the longer of
  // two lengths without further checks.
  return std::isfinite(fLength) && fLength > 0.0f ? fLength : 0.0f;
}

}  // namespace

// Records the sequence in the puppet's members, enters the riding state and mounts the rider on
// the ride, then leaves the steps to RidingIOAnimations. Refused arguments are reported to the
// brain as a finished action.
void CLeggedPuppetEntity::PlayEnteringIntoRideSequence(const Handle<CPuppetEntity> &henCurrentClimbingRidePuppet,
                                                       const Handle<CPuppetEntity> &henRidePuppet,
                                                       const IDENT &idSeat, INDEX iWayToSeat) {
  if (!SequenceArgumentsAreSound(idSeat, iWayToSeat, "PlayEnteringIntoRideSequence")) {
    if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
    return;
  }
  CPuppetEntity *penClimbing = henCurrentClimbingRidePuppet.Get();
  if (!rdeSequenceRunsHere(this, "PlayEnteringIntoRideSequence", penClimbing, henRidePuppet.Get(), idSeat,
                           iWayToSeat)) {
    return;
  }
  en_henRide = henRidePuppet.Get();
  en_henCurrentClimbingRide = penClimbing;
  en_idCurrentSeat = idSeat;
  en_iCurrentWayToSeat = iWayToSeat;
  en_rrsRideAndRiderSequence = RRS_ENTERING;
  en_tmStartEnteringIntoRide = prjGetCurrentTime();
  en_qvStartEnteringIntoRideLook = CPuppetEntity::GetViewPlacement();
  SetState(LPS_RIDING_IO);
  // The index of the step to play; RiderLerpingFinished advances it.
  en_iCurrRideAndRiderAnimPair = 0;
  MountRideMechanism(penClimbing, idSeat);
  ScheduleThink(LRD_AT_ONCE, &mdMethodThunk<&CLeggedPuppetEntity::RidingIOAnimations>);
}

// The counterpart of the entering sequence, played by the same two thinks. It additionally needs a
// ride that still exists and passes TestFlag16; otherwise the action is reported as finished and
// no member is changed.
void CLeggedPuppetEntity::PlayExitingFromRideSequence(const Handle<CPuppetEntity> &henCurrentClimbingRidePuppet,
                                                      const Handle<CPuppetEntity> &henRidePuppet,
                                                      const IDENT &idSeat, INDEX iWayToSeat) {
  if (!SequenceArgumentsAreSound(idSeat, iWayToSeat, "PlayExitingFromRideSequence")) {
    if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
    return;
  }
  CPuppetEntity *penClimbing = henCurrentClimbingRidePuppet.Get();
  CPuppetEntity *penRide = henRidePuppet.Get();
  if (!rdeSequenceRunsHere(this, "PlayExitingFromRideSequence", penClimbing, penRide, idSeat, iWayToSeat)) return;
  if (penRide == nullptr || !penRide->TestFlag16()) {
    if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
    return;
  }
  en_henRide = penRide;
  en_henCurrentClimbingRide = penClimbing;
  en_idCurrentSeat = idSeat;
  en_iCurrentWayToSeat = iWayToSeat;
  en_rrsRideAndRiderSequence = RRS_EXITING;
  en_tmStartExitingFromRide = prjGetCurrentTime();
  const Vector3f vLook = en_vDesiredLookDirEul;
  // Orientation and position come from the same desired look angles, with the position taken from
  // the ride's camera.
  en_qvStartExitingFromRideLook =
    QuatVect(mthAnglesToQuaternion(vLook), penRide->GetRideCameraPos(vLook.x, vLook.y, vLook.z));
  SetState(LPS_RIDING_IO);
  en_iCurrRideAndRiderAnimPair = 0;
  const CPuppetSeatData *psd = lrdFindSeat(penClimbing, idSeat);
  // For a seat that is found and is no way point, nothing is mounted here. For a seat not found
  // the call has no effect, because MountRideMechanism looks it up again and returns.
  if (psd == nullptr || (psd->psd_sfSeatFlags & SF_WAY_POINT_SEAT)) MountRideMechanism(penClimbing, idSeat);
  ScheduleThink(LRD_AT_ONCE, &mdMethodThunk<&CLeggedPuppetEntity::RidingIOAnimations>);
}

// Plays one step and schedules RiderLerpingFinished for its end, which advances the index and
// calls back here. This goes on until no step is left or something the sequence needs is gone;
// both end in PS_DEFAULT.
void CLeggedPuppetEntity::RidingIOAnimations(void) {
  // A think left over from a sequence that another state ended.
  if (en_psState != LPS_RIDING_IO) return;
  // The two rides may differ: the seat, its way and the ride animation come from the climbing one,
  // while the seat alignment below goes to en_henRide.
  CPuppetEntity *penClimbing = rdeAsPuppet(en_henCurrentClimbingRide);
  CPuppetEntity *penRide = rdeAsPuppet(en_henRide);
  const CPuppetSeatData *psd = penClimbing != nullptr ? penClimbing->GetSeatData(en_idCurrentSeat) : nullptr;
  const CWayToSeat *pwts =
    psd != nullptr ? const_cast<CPuppetSeatData *>(psd)->GetWayToSeat(en_iCurrentWayToSeat) : nullptr;
  // Looked up afresh for every step, as the ride or its seat may have gone while the last one
  // played.
  if (penRide == nullptr || GetMechanism() == nullptr || pwts == nullptr) {
    SetState(PS_DEFAULT);
    return;
  }
  const BOOL bEntering = en_rrsRideAndRiderSequence == RRS_ENTERING;
  const CStaticStackArray<CRideAndRiderAnim> &asteps =
    bEntering ? pwts->wts_csoEnteringAnimSequence : pwts->wts_csoExitingAnimSequence;
  en_rsRidingState = bEntering ? RS_ENTERING : RS_EXITING;
  // A way without steps takes effect at once: entering mounts the rider, exiting drops the puppet
  // where it is.
  if (asteps.Count() == 0) {
    if (bEntering) {
      MountRideMechanism(penClimbing, en_idCurrentSeat);
    } else {
      DropToPlacement(GetPlacement());
    }
    SetState(PS_DEFAULT);
    return;
  }
  // Also the normal end: after two steps the index is 2, which equals the count.
  if (en_iCurrRideAndRiderAnimPair < 0 || en_iCurrRideAndRiderAnimPair >= asteps.Count()) {
    SetState(PS_DEFAULT);
    return;
  }
  // A copy: the animations' events may reload the parameters that hold it.
  const CRideAndRiderAnim rra = asteps[en_iCurrRideAndRiderAnimPair];
  const ULONG ulFlags = rra.rra_bPlayReversed ? (ULONG)PAF_REVERSE : 0UL;
  const FLOAT fRider = PlayClimbingAnimation(GetModelRenderable(), rra.rra_idRiderAnim, ulFlags, en_fAnimLerpTime);
  const FLOAT fRide =
    PlayClimbingAnimation(penClimbing->GetModelRenderable(), rra.rra_idRideAnim, ulFlags, en_fAnimLerpTime);
  en_bLerpRiderPlacement = rra.rra_bLerpRiderPlacement;
  // The seat and the look are adjusted only if the seat the puppet holds is the one this sequence
  // is about.
  if (en_bLerpRiderPlacement && en_idSeat == en_idCurrentSeat) {
    if (bEntering) {
      penRide->AlignSeatToRider(en_idSeat);
    } else {
      penRide->TakeLookFromRider(en_idSeat);
    }
  }
  if (en_bLerpRiderPlacement) {
    // Start time, length and starting placement of the lerp, taken anew for each step that lerps.
    en_tmRiderAnimStart = prjGetCurrentTime();
    en_fRiderAnimLength = fRider;
    en_qvRiderStart = GetPlacement();
  }
  // With a rider animation of 1.2 s and a ride animation of 2.0 s, the step lasts for the 2.0 s.
  // When both are 0, LRD_AT_ONCE is the least delay, so the sequence still moves on through a
  // think.
  ScheduleThink(std::max(pupThinkDelay(std::max(fRider, fRide)), LRD_AT_ONCE),
                &mdMethodThunk<&CLeggedPuppetEntity::RiderLerpingFinished>);
}

void CLeggedPuppetEntity::RiderLerpingFinished(void) {
  if (en_psState != LPS_RIDING_IO) return;
  en_bLerpRiderPlacement = FALSE;
  CPuppetEntity *penClimbing = rdeAsPuppet(en_henCurrentClimbingRide);
  // After each entering step the rider is put exactly on the seat and hung on the ride again, so
  // the next step starts from there. Exiting steps leave the placement alone.
  if (en_rrsRideAndRiderSequence == RRS_ENTERING && penClimbing != nullptr && en_pmch != nullptr) {
    const QuatVect qvSeat = lrdSeatPlacement(penClimbing, en_idCurrentSeat);
    // A placement that is not finite never reaches the mechanism; the rider is hung again all the
    // same.
    if (lrdIsFinite(qvSeat)) en_pmch->SetPlacement(qvSeat, 0);
    lrdRehangRider(this, penClimbing, en_idCurrentSeat);
  }
  en_iCurrRideAndRiderAnimPair++;
  // Called directly, so the next step starts within this think, without a gap.
  RidingIOAnimations();
}

void CLeggedPuppetEntity::EndRidingIO(void) {
  CPuppetEntity *penClimbing = rdeAsPuppet(en_henCurrentClimbingRide);
  const BOOL bExiting = en_rrsRideAndRiderSequence == RRS_EXITING;
  const CPuppetSeatData *psd = lrdFindSeat(penClimbing, en_idCurrentSeat);
  // The puppet is dropped if the climbing ride is gone, after an exit, and after entering a way
  // point seat. If the ride is there but the seat is not found, it stays where it is.
  if (penClimbing == nullptr || (psd != nullptr && (bExiting || (psd->psd_sfSeatFlags & SF_WAY_POINT_SEAT)))) {
    DropToPlacement(GetPlacement());
  }
  en_bLerpRiderPlacement = FALSE;
  // The brain is told before en_rsRidingState takes its final value.
  if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
  en_rsRidingState = bExiting ? RS_NOT_RIDING : RS_RIDING;
}

void CLeggedPuppetEntity::MountRideMechanism(CPuppetEntity *penRide, const IDENT &idSeat) {
  if (en_pmch == nullptr || penRide == nullptr) return;
  const CPuppetSeatData *psd = lrdFindSeat(penRide, idSeat);
  // A mechanism that already has a parent is left alone, so a second call, as for an entering way
  // without steps, changes nothing.
  if (psd == nullptr || en_pmch->mch_hmchParentMechanism.Get() != nullptr) return;
  // The seat's record outlives the mechanism switch only as a copy.
  const IDENT idPart = psd->psd_idRidePartToAttachTo;
  // If the switch fails, neither the pose nor the attachment changes. The attachment must come
  // after it, as it concerns the rider mechanism.
  if (!SetCurrentMechanism(GetRiderMechanism(psd), GetCollisionCategoryName(), 0)) return;
  en_ppPuppetPose = PP_RIDDING;
  AttachMechanismToRidePart(penRide, idPart);
}
