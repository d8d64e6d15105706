// Possessing a ride: the rider walks from seat to seat, waits at each for
// the seat's owner to stand still and climbs on, until it sits on the seat
// it was sent to.
#include "Game/AI/GenericBehaviors/Rides/RideBehaviorEntities.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/GenericBehaviors/GoToPointBehaviorEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <cmath>

namespace {
// How often the walking rider is sent on, and how often it looks whether
// the owner of the seat stands still.
constexpr FLOAT PRS_WALK_PERIOD = 0.5f;
constexpr FLOAT PRS_WAIT_PERIOD = 0.25f;
// How long the owner of the seat is asked to stand still for a rider.
constexpr FLOAT PRS_OWNER_IDLE_PERIOD = 2.0f;

BOOL IsFinitePoint(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Whether a seat's owner stands still for a rider to climb in: idle itself,
// or its brain idling (the idle period the rider asks of it) or waiting for
// its riders; the puppet's own idle state is left to its kind.
BOOL OwnerWaitsForRider(CPuppetEntity *penOwner) {
  if (penOwner->IsIdle()) return TRUE;
  const CBrainEntity *pbr = penOwner->GetBrain();
  return pbr != nullptr && (pbr->en_bsState == BS_IDLE || pbr->en_bsState == BS_WAITING_RIDERS_TO_CLIMB);
}
}  // namespace

CPossessRideEntity::~CPossessRideEntity() = default;

void CPossessRideEntity::OnCreate(CEntityProperties *pep) {
  CBehaviorEntity::OnCreate(pep);
  if (CPossessRideProperties *ppr = dynamic_cast<CPossessRideProperties *>(pep)) {
    en_henRide = ppr->en_henRide;
    en_bTeleport = ppr->en_bTeleport;
  }
  if (CPuppetEntity *pen = aiGetBehaviorPuppet(this)) {
    en_idDestSeat = pen->en_idSeat;
    en_iWayToDestSeat = pen->en_iWayToSeat;
  } else {
    en_idDestSeat = IDENT();
    en_iWayToDestSeat = 0;
  }
  en_henSeatToReachOwner = en_henRide;
  en_prsState = PRS_REACH_DESTINATION_SEAT;
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CPossessRideEntity::PossesRide>);
}

void CPossessRideEntity::ScheduleDelete(void) {
  CancelThinks();
  CBehaviorEntity::ScheduleDelete();
}

void CPossessRideEntity::PossesRide(void) {
  CPuppetEntity *penRide = en_henRide.Get();
  CPuppetEntity *pen = aiGetBehaviorPuppet(this);
  if (penRide == nullptr || pen == nullptr) {
    BehaviorFinished();
    return;
  }
  if (en_bTeleport) {
    penRide->TurnSeatTowards(pen->GetPlacement());
    pen->SetPlacement(penRide->GetWayToSeatPlacement(pen->en_idSeat, pen->en_iWayToSeat));
    en_idSeatToReach = en_idDestSeat;
    en_henSeatToReachOwner = penRide;
    SetPossessState(PRS_ENTER_ONTO_SEAT);
    return;
  }
  SetPossessState(PRS_REACH_DESTINATION_SEAT);
}

void CPossessRideEntity::SetPossessState(PossesRideState prs) {
  CancelThinks();
  CPuppetEntity *pen = aiGetBehaviorPuppet(this);
  if (pen != nullptr && (en_prsState == PRS_REACH_WAYPOINT_SEAT || en_prsState == PRS_ENTER_ONTO_SEAT)) {
    pen->en_rsRidingState = RS_NOT_RIDING;
  }
  en_prsState = prs;
  switch (prs) {
    case PRS_REACH_DESTINATION_SEAT: ReachDestinationSeat(); break;
    case PRS_REACH_WAYPOINT_SEAT:
      if (pen != nullptr) pen->en_rsRidingState = RS_APPROACHING;
      ReachWaypointSeatLoop();
      break;
    case PRS_ENTER_ONTO_SEAT: EnterOntoSeat(); break;
    case PRS_WAIT_RIDE_IDLE:
      if (CPuppetEntity *penOwner = en_henSeatToReachOwner.Get()) penOwner->en_fDesiredIdlePeriod = PRS_OWNER_IDLE_PERIOD;
      WaitRideIdleLoop();
      break;
  }
}

void CPossessRideEntity::ReachDestinationSeat(void) {
  CPuppetEntity *penRide = en_henRide.Get();
  if (penRide != nullptr && en_idReachedSeat == en_idDestSeat && en_henReachedSeatOwner.Get() == penRide) {
    CancelThinks();
    BehaviorFinished();
    return;
  }
  en_idSeatToReach = en_idDestSeat;
  en_henSeatToReachOwner = en_henRide;
  ResolveSeatToReach();
}

void CPossessRideEntity::ResolveSeatToReach(void) {
  for (INDEX ctFollowed = 0;; ctFollowed++) {
    CPuppetEntity *penOwner = en_henSeatToReachOwner.Get();
    // The owner went, or has no such seat (the puppet names it): there is
    // nothing to walk to.
    const CPuppetSeatData *psd = penOwner != nullptr ? penOwner->GetSeatData(en_idSeatToReach) : nullptr;
    if (psd == nullptr) {
      Abort();
      return;
    }
    IDENT idNext;
    CPuppetEntity *penNextOwner = nullptr;
    if (!psd->psd_idApproachFromSeat.IsEmpty()) {
      if (!(psd->psd_idApproachFromSeat == en_idReachedSeat && en_henReachedSeatOwner.Get() == penOwner)) {
        idNext = psd->psd_idApproachFromSeat;
        penNextOwner = penOwner;
      }
    } else if (CPuppetEntity *penOwnersRide = dynamic_cast<CPuppetEntity *>(penOwner->en_henRide.Get())) {
      if (!(penOwner->en_idSeat == en_idReachedSeat && en_henReachedSeatOwner.Get() == penOwnersRide)) {
        idNext = penOwner->en_idSeat;
        penNextOwner = penOwnersRide;
      }
    }
    if (penNextOwner == nullptr) break;
    // Seats that approach each other, or rides that ride each other, would
    // be followed for ever.
    if (CODEGUARD_CHECK(ctFollowed >= PRS_MAX_SEATS_FOLLOWED)) {
      Abort();
      return;
    }
    en_idSeatToReach = idNext;
    en_henSeatToReachOwner = penNextOwner;
  }
  SetPossessState(PRS_REACH_WAYPOINT_SEAT);
}

CPuppetEntity *CPossessRideEntity::GetLivingSeatOwner(void) const {
  CPuppetEntity *penOwner = en_henSeatToReachOwner.Get();
  return penOwner != nullptr && penOwner->TestFlag16() ? penOwner : nullptr;
}

BOOL CPossessRideEntity::MoveToSeatApproach(void) {
  CPuppetEntity *pen = aiGetBehaviorPuppet(this);
  CPuppetEntity *penOwner = en_henSeatToReachOwner.Get();
  if (pen == nullptr || penOwner == nullptr) return FALSE;
  // Intermediate seats are climbed the first way.
  const BOOL bDestination = en_idSeatToReach == en_idDestSeat && penOwner == en_henRide.Get();
  const QuatVect qv = penOwner->GetWayToSeatPlacement(en_idSeatToReach, bDestination ? en_iWayToDestSeat : 0);
  const BOOL bSentThere = aiSendPuppetToPoint(pen, qv.v, FALSE, TRUE, mthQuaternionToAngles(qv.q));
  const BOOL bThere = bSentThere || (IsFinitePoint(qv.v) && pen->SetGoalPointChecked(qv.v));
  pen->SetLookTarget(nullptr);
  return bThere;
}

void CPossessRideEntity::ReachWaypointSeatLoop(void) {
  if (GetLivingSeatOwner() == nullptr) {
    Abort();
    return;
  }
  // Without its puppet the brain has no one to walk.
  if (aiGetBehaviorPuppet(this) == nullptr) return;
  if (MoveToSeatApproach()) {
    SetPossessState(PRS_WAIT_RIDE_IDLE);
    return;
  }
  ScheduleThink(PRS_WALK_PERIOD, &mdMethodThunk<&CPossessRideEntity::ReachWaypointSeatLoop>);
}

void CPossessRideEntity::WaitRideIdleLoop(void) {
  CPuppetEntity *penOwner = GetLivingSeatOwner();
  if (penOwner == nullptr) {
    Abort();
    return;
  }
  if (aiGetBehaviorPuppet(this) == nullptr) return;
  // The rider keeps to the approach point of a seat that moves.
  const BOOL bThere = MoveToSeatApproach();
  if (bThere && OwnerWaitsForRider(penOwner)) {
    SetPossessState(PRS_ENTER_ONTO_SEAT);
    return;
  }
  ScheduleThink(PRS_WAIT_PERIOD, &mdMethodThunk<&CPossessRideEntity::WaitRideIdleLoop>);
}

void CPossessRideEntity::EnterOntoSeat(void) {
  CPuppetEntity *pen = aiGetBehaviorPuppet(this);
  if (pen == nullptr) return;
  pen->StopMoving();
  pen->PlayEnteringIntoRideSequence(en_henSeatToReachOwner, en_henRide, en_idSeatToReach, 0);
}

void CPossessRideEntity::OnPuppetActionFinished(void) {
  CPuppetEntity *pen = aiGetBehaviorPuppet(this);
  CPuppetEntity *penOwner = en_henSeatToReachOwner.Get();
  if (pen == nullptr || penOwner == nullptr || en_prsState != PRS_ENTER_ONTO_SEAT) return;
  en_idReachedSeat = en_idSeatToReach;
  en_henReachedSeatOwner = penOwner;
  pen->SetPlacement(mthMatrixToPlacement(penOwner->GetSeatMatrix(en_idReachedSeat)));
  SetPossessState(PRS_REACH_DESTINATION_SEAT);
}

void CPossessRideEntity::OnGoalReached(void) {
  if (GetLivingSeatOwner() == nullptr || en_prsState == PRS_WAIT_RIDE_IDLE) return;
  SetPossessState(PRS_WAIT_RIDE_IDLE);
}
