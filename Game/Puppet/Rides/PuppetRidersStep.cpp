// The riders' step, run for every puppet each step and whenever a rider
// leaves: the registration a rider holds becomes the start or the end of
// its riding, and a ride learns which riders it lost, whether its operator
// sits (on/off) and whether all its riders sit.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Rides/RidingSupport.h"
#include "Game/AI/Brains/BrainEntity.h"

namespace {

// Both a live ride handle and RS_RIDING are needed: a rider still approaching, or one whose ride
// was deleted, does not sit.
BOOL SitsOnThisRide(const CPuppetEntity *penRider) {
  return penRider->en_henRide.Get() != nullptr && penRider->en_rsRidingState == RS_RIDING;
}

// PLF_CURRENTLY_RIDING keeps the answer of the last step, so the start and stop calls run once per
// change. The second half brings the ride's list in line with the rider's own handle.
void StepRiderSide(CPuppetEntity *pen) {
  const BOOL bSits = SitsOnThisRide(pen);
  if ((pen->en_plfLocalFlags & PLF_CURRENTLY_RIDING) && !bSits) {
    pen->StoppedRiding();
    if (CBrainEntity *pbr = pen->GetBrain()) pbr->OnStoppedRiding();
  } else if (!(pen->en_plfLocalFlags & PLF_CURRENTLY_RIDING) && bSits) {
    pen->StartedRiding();
    if (CBrainEntity *pbr = pen->GetBrain()) pbr->OnStartRiding();
  }
  // Asked again instead of reusing bSits, because the calls above may have changed the ride or the
  // state.
  if (SitsOnThisRide(pen)) {
    pen->en_plfLocalFlags |= PLF_CURRENTLY_RIDING;
  } else {
    pen->en_plfLocalFlags &= ~(ULONG)PLF_CURRENTLY_RIDING;
  }

  CPuppetEntity *penRide = rdeAsPuppet(pen->en_henRide);
  if (penRide == nullptr) {
    pen->en_rsRidingState = RS_NOT_RIDING;
    return;
  }
  const Handle<CEntity> henThis(pen);
  // The state is not checked here, so a rider that is still approaching gets listed too.
  for (INDEX i = 0; i < penRide->en_eaRiders.Count(); i++) {
    if (penRide->en_eaRiders[i] == henThis) return;
  }
  penRide->en_eaRiders.Push(henThis);
}

// Lost riders are gathered first and removed in a second pass, so the list does not shift while it
// is read. A puppet is lost when it is dead or when its handle names another ride or none.
void DropLostRiders(CPuppetEntity *pen) {
  CStaticStackArray<Handle<CEntity>> aenLost;
  for (INDEX i = 0; i < pen->en_eaRiders.Count(); i++) {
    CEntity *penEntry = pen->en_eaRiders[i].Get();
    if (penEntry == nullptr) {
      rdePostEvent(pen, "RiderLost");
      continue;
    }
    CPuppetEntity *penRider = dynamic_cast<CPuppetEntity *>(penEntry);
    if (penRider == nullptr) continue;
    const BOOL bAlive = (penRider->en_pnfNetFlags & PNF_ALIVE) != 0;
    if (!bAlive || penRider->en_henRide.Get() != pen) aenLost.Push(pen->en_eaRiders[i]);
  }
  for (INDEX i = 0; i < aenLost.Count(); i++) {
    pen->en_eaRiders.RemoveValue(aenLost[i]);
    rdePostEvent(pen, "RiderLost");
  }
  // Runs from the end, so a removal shifts only entries already looked at.
  for (INDEX i = pen->en_eaRiders.Count() - 1; i >= 0; i--) {
    if (pen->en_eaRiders[i].Get() == nullptr) pen->en_eaRiders.RemoveAtKeepOrder(i);
  }
}

// A ride without parameters or without a named operator seat counts as on. Otherwise the rider
// registered on that seat must be in RS_RIDING; one still approaching leaves the ride off.
BOOL IsRideOn(CPuppetEntity *pen) {
  const CPuppetParams *ppp = pen->en_pppPuppetParams.Get();
  if (ppp == nullptr) return TRUE;
  const IDENT &idOperatorSeat = ppp->pp_opOperatingParams.op_idOperatorSeat;
  if (idOperatorSeat.IsEmpty()) return TRUE;
  for (INDEX i = 0; i < pen->en_eaRiders.Count(); i++) {
    const CPuppetEntity *penRider = rdeAsPuppet(pen->en_eaRiders[i]);
    if (penRider != nullptr && penRider->en_idSeat == idOperatorSeat && penRider->en_rsRidingState == RS_RIDING) {
      return TRUE;
    }
  }
  return FALSE;
}

void StepOnOff(CPuppetEntity *pen) {
  const BOOL bOn = IsRideOn(pen);
  const BOOL bWasOn = (pen->en_plfLocalFlags & PLF_ON) != 0;
  if (bOn) {
    pen->en_plfLocalFlags |= PLF_ON;
  } else {
    pen->en_plfLocalFlags &= ~(ULONG)PLF_ON;
  }
  // PLF_ON already holds the new value here, so code reached from these calls reads the current
  // state.
  if (bWasOn && !bOn) pen->TurnedOff();
  if (!bWasOn && bOn) pen->TurnedOn();
}

void StepAllRidersIn(CPuppetEntity *pen) {
  if (pen->en_eaRiders.Count() == 0) return;
  BOOL bAllIn = TRUE;
  for (INDEX i = 0; i < pen->en_eaRiders.Count(); i++) {
    const CPuppetEntity *penRider = rdeAsPuppet(pen->en_eaRiders[i]);
    if (penRider == nullptr || penRider->en_rsRidingState != RS_RIDING) bAllIn = FALSE;
  }
  const BOOL bWasIn = (pen->en_plfLocalFlags & PLF_ALL_RIDERS_RIDING) != 0;
  if (bAllIn) {
    pen->en_plfLocalFlags |= PLF_ALL_RIDERS_RIDING;
  } else {
    pen->en_plfLocalFlags &= ~(ULONG)PLF_ALL_RIDERS_RIDING;
  }
  // Only the change from not all to all goes on. With one rider seated and one approaching nothing
  // is posted; when the second sits, the event goes out once and the brain is told to choose its
  // behavior anew.
  if (!bAllIn || bWasIn) return;
  rdePostEvent(pen, "AllRidersSittingInRide");
  if (CBrainEntity *pbr = pen->GetBrain()) {
    pbr->SetExecutionAbilities(0xFFFFFFFFUL);
    pbr->DropBehavior();
    pbr->ScheduleBehaviorReconsideration();
  }
}

}  // namespace

// The order matters: the puppet's own registration is settled first, then lost riders go, so that
// the on/off and all-in checks read a current list.
void CPuppetEntity::StepRiders(void) {
  // Events and brains may delete the puppet on the way.
  const Handle<CEntity> henThis(this);
  StepRiderSide(this);
  if (henThis.Get() == nullptr) return;
  DropLostRiders(this);
  if (henThis.Get() == nullptr) return;
  StepOnOff(this);
  if (henThis.Get() == nullptr) return;
  StepAllRidersIn(this);
}
