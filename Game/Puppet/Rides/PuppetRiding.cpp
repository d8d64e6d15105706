// Both sides of riding: a rider registers on a ride's seat and leaves it,
// keeps its tools aside meanwhile, hears when riding starts and stops; a
// ride orders its riders out, drops them, and hears when its operator sits.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Rides/RidingSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"

// Packs the call in the order of the declared sequence arguments, which must stay the same in both
// places. A null puppet travels as an empty handle. On FALSE the caller must return without
// running its body.
BOOL rdeSequenceRunsHere(CPuppetEntity *pen, const char *strFunction, CPuppetEntity *penClimbing,
                         CPuppetEntity *penRide, const IDENT &idSeat, INDEX iWayToSeat) {
  CGenericArgStack as;
  gieBeginCall(as, pen);
  as.PushHandle(penClimbing != nullptr ? CMetaHandle(penClimbing, penClimbing->mdGetDataType()) : CMetaHandle());
  as.PushHandle(penRide != nullptr ? CMetaHandle(penRide, penRide->mdGetDataType()) : CMetaHandle());
  as.PushString(idSeat.GetName());
  as.PushINDEX(iWayToSeat);
  return gieRunsFromAuthority(as, strFunction);
}

// Walks a copy, because a rider that leaves is taken off en_eaRiders. The request goes through the
// rider's brain, so a rider without one is passed over.
void CPuppetEntity::ExitAllRiders(void) {
  const CEntityArray eaRiders = en_eaRiders;
  for (INDEX i = 0; i < eaRiders.Count(); i++) {
    CPuppetEntity *penRider = rdeAsPuppet(eaRiders[i]);
    if (penRider == nullptr) continue;
    if (CBrainEntity *pbr = penRider->GetBrain()) pbr->ExitFromRide();
  }
}

void CPuppetEntity::FallOutAllRiders(void) {
  // Falling out changes the list under us.
  const CEntityArray eaRiders = en_eaRiders;
  for (INDEX i = 0; i < eaRiders.Count(); i++) {
    // Calls the rider itself, not its brain, so riders without a brain fall out as well.
    if (CPuppetEntity *penRider = rdeAsPuppet(eaRiders[i])) penRider->FallOutFromTheRide();
  }
}

void CPuppetEntity::StoreToolsBeforeRiding(void) {
  en_adctStoredToolsBeforeRiding.Clear();
  for (INDEX i = 0; i < en_adctDesiredCharacterTools.Count(); i++) {
    const CDesiredCharacterTool &dct = en_adctDesiredCharacterTools[i];
    // A tool backed by a picked entity is not stored, so it does not come back after the ride; the
    // desired list is emptied either way.
    if (dct.dct_henPickedEntity.Get() == nullptr) en_adctStoredToolsBeforeRiding.Push(dct);
  }
  en_adctDesiredCharacterTools.Clear();
}

void CPuppetEntity::RestoreToolsAfterRiding(void) {
  // With nothing stored the desired tools stay as they are, so a call without an earlier store
  // does not wipe them.
  if (en_adctStoredToolsBeforeRiding.Count() > 0) en_adctDesiredCharacterTools = en_adctStoredToolsBeforeRiding;
  en_adctStoredToolsBeforeRiding.Clear();
}

// Writes the rider's side only: ride, seat and way. The ride's list is filled later, by
// StepRiderSide or by the code that seats the rider, and the riding state is left to the caller. A
// second registration is logged but still overwrites the seat and the way.
void CPuppetEntity::RegisterOnRide(CPuppetEntity *penRide, const IDENT &idSeat, INDEX iWayToSeat) {
  if (penRide == nullptr) return;
  const Handle<CEntity> henThis(this);
  for (INDEX i = 0; i < penRide->en_eaRiders.Count(); i++) {
    if (penRide->en_eaRiders[i] == henThis) {
      conWarning("Rider tried to register twice onto same ride\n");
      break;
    }
  }
  en_henRide = penRide;
  en_idSeat = idSeat;
  en_iWayToSeat = iWayToSeat;
  // A mountee keeps its desired tools while it rides.
  if (!IsMountee()) StoreToolsBeforeRiding();
}

void CPuppetEntity::UnregisterFromRide(void) {
  // Fetched before the handle is cleared, since the old ride still has to be stepped below.
  CPuppetEntity *penOldRide = rdeAsPuppet(en_henRide);
  en_henRide = nullptr;
  en_idSeat = IDENT();
  en_iWayToSeat = -1;
  en_rsRidingState = RS_NOT_RIDING;
  // The fields are already cleared, so the old ride's DropLostRiders sees that this rider no
  // longer points at it, takes it off the list and may turn the ride off. The rider's own step
  // then notices that it stopped sitting and makes the stop calls.
  if (penOldRide != nullptr) penOldRide->StepRiders();
  StepRiders();
  // Comes last, so the tools return only after the stop calls have run.
  RestoreToolsAfterRiding();
}

void CPuppetEntity::CancelEnteringRide(void) {
  // A rider already on the ride's list leaves it the ordinary way.
  if (en_henRide.Get() != nullptr) {
    UnregisterFromRide();
    return;
  }
  // Reached when the handle yields no entity, either never set or its ride deleted; there is no
  // list to leave, so resetting the fields is enough.
  en_henRide = nullptr;
  en_idSeat = IDENT();
  en_iWayToSeat = -1;
  en_rsRidingState = RS_NOT_RIDING;
}

void CPuppetEntity::TurnedOn(void) {
  if (CBrainEntity *pbr = GetBrain()) pbr->HandleAIMoment(IDENT("TurnedOn"));
}

// Called by StepOnOff when the operator no longer sits. The brain hears of it before the movement
// is stopped.
void CPuppetEntity::TurnedOff(void) {
  if (CBrainEntity *pbr = GetBrain()) pbr->HandleAIMoment(IDENT("TurnedOff"));
  StopMoving();
}

// Called from StepRiderSide once the rider sits. It stops the rider, starts the sitting pose and
// moves it to the seat before its mechanism is attached to the ride.
void CPuppetEntity::StartedRiding(void) {
  CPuppetEntity *penRide = rdeAsPuppet(en_henRide);
  if (penRide == nullptr) return;
  StopMoving();
  StartSittingAnimation(FALSE);
  SetPlacement(mthMatrixToPlacement(penRide->GetSeatMatrix(en_idSeat)));
  const CPuppetSeatData *psd = penRide->GetSeatData(en_idSeat);
  // Without seat data or a mechanism only the attachment is left out; both events are still
  // posted.
  if (psd != nullptr && GetMechanism() != nullptr) AttachMechanismToRidePart(penRide, psd->psd_idRidePartToAttachTo);
  rdePostEvent(this, "StartedRiding");
  rdePostEvent(penRide, "NewRider");
}

void CPuppetEntity::StoppedRiding(void) { rdePostEvent(this, "StoppedRiding"); }

void CPuppetEntity::SetRiding(void) { en_rsRidingState = RS_RIDING; }

void CPuppetEntity::ExitRide(void) {
  // Remembers the ride being climbed out of. The same ride is passed as both sequence arguments,
  // with way 0.
  en_henCurrentClimbingRide = en_henRide;
  CPuppetEntity *penRide = rdeAsPuppet(en_henRide);
  PlayExitingFromRideSequence(penRide, penRide, en_idSeat, 0);
}

void CPuppetEntity::PlayEnteringIntoRideSequence(const Handle<CPuppetEntity> &henCurrentClimbingRidePuppet,
                                                 const Handle<CPuppetEntity> &henRidePuppet, const IDENT &idSeat,
                                                 INDEX iWayToSeat) {
  if (!rdeSequenceRunsHere(this, "PlayEnteringIntoRideSequence", henCurrentClimbingRidePuppet.Get(),
                            henRidePuppet.Get(), idSeat, iWayToSeat)) {
    return;
  }
  conInfo("Base puppet doesn't know how to enter a ride\n");
  // There is no animation to wait for here, so the brain is told at once that it finished;
  // otherwise it would get no such call from this body.
  if (CBrainEntity *pbr = GetBrain()) pbr->OnAnimationFinished();
}

void CPuppetEntity::PlayExitingFromRideSequence(const Handle<CPuppetEntity> &henCurrentClimbingRidePuppet,
                                                const Handle<CPuppetEntity> &henRidePuppet, const IDENT &idSeat,
                                                INDEX iWayToSeat) {
  if (!rdeSequenceRunsHere(this, "PlayExitingFromRideSequence", henCurrentClimbingRidePuppet.Get(),
                            henRidePuppet.Get(), idSeat, iWayToSeat)) {
    return;
  }
  if (CBrainEntity *pbr = GetBrain()) pbr->OnAnimationFinished();
}

// Only living riders that are already seated are handled, each by its seat's flags. The copy is
// needed because killing a rider or sending it out can change en_eaRiders.
void CPuppetEntity::ReleaseRidersAtDeath(void) {
  const CEntityArray eaRiders = en_eaRiders;
  for (INDEX i = 0; i < eaRiders.Count(); i++) {
    CPuppetEntity *penRider = rdeAsPuppet(eaRiders[i]);
    if (penRider == nullptr || !(penRider->en_pnfNetFlags & PNF_ALIVE)) continue;
    if (penRider->en_rsRidingState != RS_RIDING) continue;
    const CPuppetSeatData *psd = GetSeatData(penRider->en_idSeat);
    if (psd == nullptr) continue;
    // The flag decides: such a rider is killed with this ride passed along, and any other is asked
    // to leave through its brain, if it has one.
    if (psd->psd_sfSeatFlags & SF_RIDER_DIES_WITH_RIDE) {
      penRider->KillWithDirection(0.0f, 0.0f, 0.0f, DMT_NONE, IDENT(), this);
    } else if (CBrainEntity *pbr = penRider->GetBrain()) {
      pbr->ExitFromRide();
    }
  }
}

void CPuppetEntity::MakeRidersLeaveRide(void) { ExitAllRiders(); }

// Repeats the attachment StartedRiding makes, for riders that have a mechanism and a known seat.
// The part is read from the seat data again for each rider.
void CPuppetEntity::ReattachRiders(void) {
  for (INDEX i = 0; i < en_eaRiders.Count(); i++) {
    CPuppetEntity *penRider = rdeAsPuppet(en_eaRiders[i]);
    if (penRider == nullptr || penRider->GetMechanism() == nullptr) continue;
    if (const CPuppetSeatData *psd = GetSeatData(penRider->en_idSeat)) penRider->AttachMechanismToRidePart(this, psd->psd_idRidePartToAttachTo);
  }
}

void CPuppetEntity::NotifyRidersRideMoves(BOOL bMoves) {
  // A copy again, since a rider's reaction may change the list.
  const CEntityArray eaRiders = en_eaRiders;
  for (INDEX i = 0; i < eaRiders.Count(); i++) {
    CPuppetEntity *penRider = rdeAsPuppet(eaRiders[i]);
    if (penRider == nullptr) continue;
    if (bMoves) {
      penRider->RideStartedMoving();
    } else {
      penRider->OnRideStoppedMoving();
    }
  }
}

Handle<CPuppetEntity> CPuppetEntity::GetRide(void) { return Handle<CPuppetEntity>(rdeAsPuppet(en_henRide)); }

// Riders still approaching are listed but not counted: three listed riders with one in
// RS_APPROACHING give 2.
INDEX CPuppetEntity::GetCountOfRidersInRide(void) {
  INDEX ct = 0;
  for (INDEX i = 0; i < en_eaRiders.Count(); i++) {
    const CPuppetEntity *penRider = rdeAsPuppet(en_eaRiders[i]);
    if (penRider != nullptr && penRider->en_rsRidingState == RS_RIDING) ct++;
  }
  return ct;
}

void CPuppetEntity::ExitAllRidersFromRide(void) { ExitAllRiders(); }
void CPuppetEntity::FallOutAllRidersFromRide(void) { FallOutAllRiders(); }
