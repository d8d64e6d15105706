// What a brain does about rides: taking a seat, leaving the ride, the free
// seats of its own puppet, and deciding anew once the puppet stops riding.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/GenericBehaviors/Rides/RideBehaviorEntities.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Interface/ScriptInterface.h"

namespace {

// The behaviour of the properties for the brain, or null (the properties go).
template <class TEntity>
TEntity *NewRideBehavior(CBehaviorProperties *pep) {
  CEntity *pen = pep->CreateEntity();
  obDeleteObject(pep);
  TEntity *penBehavior = dynamic_cast<TEntity *>(pen);
  if (penBehavior == nullptr && pen != nullptr) pen->Delete();
  return penBehavior;
}

// Whether a mount of the list sits on the seat; a mount without a seat
// takes the first one.
BOOL MountTakesSeat(CPuppetEntity *pen, const IDENT &idSeat) {
  if (pen->en_hcpInstanceMounts == nullptr) return FALSE;
  const CPuppetSeatData *psdFirst = pen->GetSeat(0);
  const CStaticStackArray<CCharacterMount> &acm = pen->en_hcpInstanceMounts->cm_acmMounts;
  for (INDEX i = 0; i < acm.Count(); i++) {
    const IDENT &idMountSeat = acm[i].cm_idSeat;
    if (idMountSeat == idSeat) return TRUE;
    if (idMountSeat.IsEmpty() && psdFirst != nullptr && psdFirst->psd_idSeatName == idSeat) return TRUE;
  }
  return FALSE;
}

BOOL RiderTakesSeat(CPuppetEntity *pen, const IDENT &idSeat) {
  for (INDEX i = 0; i < pen->en_eaRiders.Count(); i++) {
    const CPuppetEntity *penRider = dynamic_cast<CPuppetEntity *>(pen->en_eaRiders[i].Get());
    if (penRider != nullptr && penRider->en_idSeat == idSeat) return TRUE;
  }
  return FALSE;
}

}  // namespace

void CBrainEntity::PossessRideSeat(CPuppetEntity *penRide, const IDENT &idSeat) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || penRide == nullptr || !EntersRidesByTeleport()) return;
  pen->MountRide(idSeat, Handle<CPuppetEntity>(penRide));
}

IDENT CBrainEntity::GetFreeSeat(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return IDENT();
  for (INDEX i = 0; i < pen->GetSeatCount(); i++) {
    const CPuppetSeatData *psd = pen->GetSeat(i);
    // Seats flagged 2 or 4 cannot be possessed.
    if (psd == nullptr || (psd->psd_sfSeatFlags & 0x6UL) != 0) continue;
    if (RiderTakesSeat(pen, psd->psd_idSeatName) || MountTakesSeat(pen, psd->psd_idSeatName)) continue;
    return psd->psd_idSeatName;
  }
  return IDENT();
}

void CBrainEntity::OnCantPossessRide(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || conGetCurrentConsole() == nullptr) return;
  const ULONG ulHandle = Handle<CEntity>(pen).GetValue();
  scrSendEntityEvent(&ulHandle, IDENT("CantPossesRide"));
}

void CBrainEntity::PossessRide(CPuppetEntity *penRide, const IDENT &idSeat, INDEX iWay, BOOL bReportRefusal) {
  if (en_bsState == BS_ENTERING_RIDE || en_bsState == BS_EXITING_FROM_RIDE) return;
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || penRide == nullptr) return;
  if (penRide->AcceptsRidePossession(pen, idSeat)) {
    en_henRideToPossess = penRide;
    en_idSeatToPosess = idSeat;
    en_iWayToSeatToPosess = iWay;
    pen->StartEnteringRide(penRide, idSeat, iWay);
    SetState(BS_ENTERING_RIDE);
    return;
  }
  if (bReportRefusal) penRide->RefuseRidePossession(pen);
  OnCantPossessRide();
}

void CBrainEntity::WaitForRiders(void) {
  if (CPuppetEntity *pen = GetPuppet()) pen->StopMoving();
  SetBehaviorEntity(nullptr);
  SetState(BS_WAITING_RIDERS_TO_CLIMB);
  SetExecutionAbilities(EAF_NONE);
}

void CBrainEntity::EnterRideState(void) {
  CPuppetEntity *pen = GetPuppet();
  CPuppetEntity *penRide = pen != nullptr ? dynamic_cast<CPuppetEntity *>(pen->en_henRide.Get()) : nullptr;
  CBrainEntity *pbrRide = penRide != nullptr ? penRide->GetBrain() : nullptr;
  // A ride that drives itself waits for its riders.
  if (pbrRide != nullptr && pbrRide != this) pbrRide->WaitForRiders();
  SetExecutionAbilities(EAF_ALL & ~EAF_AI_MOMENT_HANDLING);
  en_bSuccessfullyEnteredRide = FALSE;
}

void CBrainEntity::PossessingRideState(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  CPossessRideProperties *pep = new (mdTypeOf<CPossessRideProperties>()) CPossessRideProperties;
  pep->ep_henBrain = this;
  pep->en_henRide = Handle<CPuppetEntity>(dynamic_cast<CPuppetEntity *>(pen->en_henRide.Get()));
  pep->en_bTeleport = ShouldTeleportIntoRide();
  CPossessRideEntity *penPossess = NewRideBehavior<CPossessRideEntity>(pep);
  if (penPossess != nullptr) SetBehaviorEntity(penPossess);
  SetExecutionAbilities(EAF_NONE);
}

void CBrainEntity::LeaveEnteringRideState(void) {
  CPuppetEntity *pen = GetPuppet();
  // A possession that ended because the ride went seated no one.
  if (pen == nullptr || pen->en_henRide.Get() == nullptr) en_bSuccessfullyEnteredRide = FALSE;
  if (!en_bSuccessfullyEnteredRide && pen != nullptr) {
    // Back onto its own feet where it stands.
    if (CLeggedPuppetEntity *penLegged = dynamic_cast<CLeggedPuppetEntity *>(pen)) {
      penLegged->DropToPlacement(penLegged->GetPlacement());
    }
    pen->CancelEnteringRide();
  }
  SetExecutionAbilities(EAF_ALL);
  if (en_bSuccessfullyEnteredRide) OnStartRiding();
  StopIdle();
}

void CBrainEntity::ExitFromRide(void) {
  if (netIsClient()) return;
  if (en_bsState == BS_ENTERING_RIDE || en_bsState == BS_EXITING_FROM_RIDE) return;
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  if (EntersRidesByTeleport()) {
    LeaveRideAtOnce();
    return;
  }
  CExitFromRideProperties *pep = new (mdTypeOf<CExitFromRideProperties>()) CExitFromRideProperties;
  pep->ep_henBrain = this;
  CExitFromRideEntity *penExit = NewRideBehavior<CExitFromRideEntity>(pep);
  if (penExit != nullptr) SetBehaviorEntity(penExit);
  SetState(BS_EXITING_FROM_RIDE);
  // The behaviour starts the puppet's climb out at its think; without one
  // the brain starts it, so that the state is not waited in for ever. The
  // end of the sequence ends the state.
  if (penExit == nullptr) pen->ExitRide();
}

void CBrainEntity::LeaveRideAtOnce(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  pen->UnregisterFromRide();
  pen->ReSetMechanism();
}

void CBrainEntity::OnStoppedRiding(void) { StopIdle(); }

BOOL CBrainEntity::OnRideSequenceFinished(void) {
  if (en_bsState != BS_EXITING_FROM_RIDE) return FALSE;
  LeaveRideAtOnce();
  SetState(BS_DEFAULT);
  StopIdle();
  return TRUE;
}
