// A legged puppet's way into and out of rides as scripts and the puppet core
// see it: the brain is asked to take it to a seat or out, it falls out at
// once, it starts riding, and it gets off when it dies on a ride.
#include "Game/PuppetKinds/Legged/Rides/LeggedRideSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Physics/Bodies/Body.h"

namespace {
// The speed a rider falling out leaves its ride with, along its up axis.
constexpr FLOAT LRD_FALL_OUT_SPEED = 10.0f;
}  // namespace

void CLeggedPuppetEntity::EnterIntoRide(const Handle<CPuppetEntity> &henRidePuppet, const IDENT &idSeat,
                                        INDEX iWayToSeat, BOOL bViolent, BOOL bCanFixRide) {
  CPuppetEntity *penRide = henRidePuppet.Get();
  if (penRide == nullptr) {
    conInfo("Ride provided to meta macro EnterRide() is NULL\n");
    return;
  }
  if (!penRide->TestFlag16()) return;
  const CPuppetSeatData *psd = idSeat.IsEmpty() ? penRide->GetSeat(0) : penRide->GetSeatData(idSeat);
  if (psd == nullptr) return;
  const IDENT idTakenSeat = psd->psd_idSeatName;
  // The brain's request knows no fixing of rides: an overturned ride is
  // the possess behaviour's to refuse. A violent entry makes the ride hear
  // of a refusal.
  (void)bCanFixRide;
  if (CBrainEntity *pbr = GetBrain()) pbr->PossessRide(penRide, idTakenSeat, iWayToSeat, bViolent);
}

void CLeggedPuppetEntity::ExitFromRide(void) {
  if (CBrainEntity *pbr = GetBrain()) pbr->ExitFromRide();
}

void CLeggedPuppetEntity::FallOutFromTheRide(void) {
  CPuppetEntity::FallOutFromTheRide();
  en_ppPuppetPose = PP_FALL;
  if (en_pbo == nullptr) return;
  const Vector3f vUp = GetPlacement().q.Rotate(Vector3f(0, 1, 0));
  en_pbo->SetLinearVelocity(vUp * LRD_FALL_OUT_SPEED);
}

void CLeggedPuppetEntity::StartedRiding(void) {
  CPuppetEntity::StartedRiding();
  if (en_henRide.Get() == nullptr) return;
  if (CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(en_henOperator.Get())) pbr->en_ubResetLookDir++;
  en_vLookDirEul = en_vDesiredLookDirEul;
}

void CLeggedPuppetEntity::OnDeath(void) {
  const Handle<CEntity> henThis(this);
  CPuppetEntity::OnDeath();
  // The death may have removed the puppet (an explosion's shut-down).
  if (henThis.Get() == nullptr || (en_plfLocalFlags & PLF_FINAL_SHUT_DOWN)) return;
  if (en_henRide.Get() == nullptr) return;
  DropToPlacement(GetPlacement());
  CancelEnteringRide();
}
