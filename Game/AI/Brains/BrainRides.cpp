// What a brain does about rides: taking a seat, leaving the ride, and
// deciding anew once the puppet stops riding.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Interface/ScriptInterface.h"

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
    if (pen->GetRiderOnSeat(psd->psd_idSeatName).Get() == nullptr) return psd->psd_idSeatName;
  }
  return IDENT();
}

void CBrainEntity::OnCantPossessRide(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  const ULONG ulHandle = Handle<CEntity>(pen).GetValue();
  scrSendEntityEvent(&ulHandle, IDENT("CantPossesRide"));
}

void CBrainEntity::PossessRide(CPuppetEntity *penRide, const IDENT &idSeat, INDEX iWay, BOOL bReportRefusal) {
  if (GetPuppet() == nullptr || penRide == nullptr) {
    if (bReportRefusal) OnCantPossessRide();
    return;
  }
  en_henRideToPossess = penRide;
  en_idSeatToPosess = idSeat;
  en_iWayToSeatToPosess = iWay;
  en_bSuccessfullyEnteredRide = FALSE;
  SetState(BS_ENTERING_RIDE);
}

void CBrainEntity::EnterRideState(void) { SetExecutionAbilities(EAF_NONE); }

void CBrainEntity::LeaveEnteringRideState(void) {
  CPuppetEntity *pen = GetPuppet();
  if (!en_bSuccessfullyEnteredRide && pen != nullptr) pen->CancelEnteringRide();
  SetExecutionAbilities(EAF_ALL);
  if (en_bSuccessfullyEnteredRide) OnStartRiding();
}

void CBrainEntity::PossessingRideState(void) {
  // A brain that teleports sits down at once; walking to a seat comes
  // with the ride behaviours.
  CPuppetEntity *penRide = en_henRideToPossess.Get();
  if (penRide == nullptr || !ShouldTeleportIntoRide()) return;
  PossessRideSeat(penRide, en_idSeatToPosess);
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
  SetState(BS_EXITING_FROM_RIDE);
  pen->ExitRide();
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
