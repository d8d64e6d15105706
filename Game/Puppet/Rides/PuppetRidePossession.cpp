// A brain's rider taking a seat of a ride: the ride's consent, the approach
// and the moment the rider sits.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Rides/RidingSupport.h"

// The ride refuses a null rider, itself, and everyone once it is no longer alive.
BOOL CPuppetEntity::AcceptsRidePossession(CPuppetEntity *penRider, const IDENT &idSeat) {
  if (penRider == nullptr || penRider == this || !(en_pnfNetFlags & PNF_ALIVE)) return FALSE;
  // An unknown seat name becomes index -1 and then a null seat, so it is refused without the error
  // GetSeatData logs.
  const CPuppetSeatData *psd = GetSeat(FindSeatIndex(idSeat));
  if (psd == nullptr || (psd->psd_sfSeatFlags & 0x6UL) != 0) return FALSE;
  CPuppetEntity *penHolder = GetRiderOnSeat(idSeat).Get();
  // A rider that already holds the seat is accepted again, so a repeated request gets the same
  // answer.
  return penHolder == nullptr || penHolder == penRider;
}

void CPuppetEntity::StartEnteringRide(CPuppetEntity *penRide, const IDENT &idSeat, INDEX iWay) {
  if (penRide == nullptr) return;
  RegisterOnRide(penRide, idSeat, iWay);
  // RegisterOnRide leaves the state alone. Until OnSeatedInRide makes it RS_RIDING, StepRiderSide
  // does not count the rider as sitting.
  en_rsRidingState = RS_APPROACHING;
}

void CPuppetEntity::OnSeatedInRide(void) {
  CPuppetEntity *penRide = rdeAsPuppet(en_henRide);
  if (penRide == nullptr) return;
  SetRiding();
  // StepRiderSide may have listed the rider during the approach, and the list should hold it once.
  for (INDEX i = 0; i < penRide->en_eaRiders.Count(); i++) {
    if (penRide->en_eaRiders[i].Get() == this) return;
  }
  penRide->en_eaRiders.Push() = Handle<CEntity>(this);
}
