#pragma once
// The behaviours a brain holds while its puppet takes a seat in a ride and
// while it leaves one. Possessing walks the rider from seat to seat: a seat
// may have to be approached from another seat, and a ride may itself sit
// on a seat of another ride, so the rider climbs through those first. At
// each seat the rider walks to the seat's approach point, waits for the
// seat's owner to stand still, and plays its entering sequence; the end of
// that sequence sits it there. Leaving starts the puppet's exit; the brain's
// exiting state sees it end.

#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Engine/Base/Text/Ident.h"

class CPuppetEntity;

enum PossesRideState : INDEX {
  PRS_REACH_DESTINATION_SEAT = 0,
  PRS_REACH_WAYPOINT_SEAT = 1,
  PRS_ENTER_ONTO_SEAT = 2,
  PRS_WAIT_RIDE_IDLE = 3,
};

// How many approach seats and rides of rides the way to one seat may pass.
inline constexpr INDEX PRS_MAX_SEATS_FOLLOWED = 16;

class CPossessRideProperties : public CBehaviorProperties {
public:
  Handle<CPuppetEntity> en_henRide;  // the ride to climb into
  BOOL en_bTeleport = FALSE;         // straight to the seat's approach point
  CDataType *mdGetDataType(void) const override;
};

class CPossessRideEntity : public CBehaviorEntity {
public:
  Handle<CPuppetEntity> en_henRide;
  BOOL en_bTeleport = FALSE;
  IDENT en_idDestSeat;       // the seat finally wanted
  IDENT en_idSeatToReach;    // the seat walked to now
  IDENT en_idReachedSeat;    // the last seat sat on
  INDEX en_iWayToDestSeat = 0;
  Handle<CPuppetEntity> en_henSeatToReachOwner;
  Handle<CPuppetEntity> en_henReachedSeatOwner;
  PossesRideState en_prsState = PRS_WAIT_RIDE_IDLE;

  ~CPossessRideEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Takes the ride and the puppet's seat and way; the work starts at the
  // next step, once the brain holds the behaviour.
  void OnCreate(CEntityProperties *pep) override;
  // The entering sequence ended: the rider sits on the seat it walked to.
  void OnPuppetActionFinished(void) override;
  // The puppet stands on the approach point.
  void OnGoalReached(void) override;
  // A state outside its values waits for the ride.
  void mdPostRead(void) override;
  // A behaviour the brain let go thinks no more.
  void ScheduleDelete(void) override;

  // Script-callable think: teleports or starts the walk; finishes at once
  // without a ride.
  virtual void PossesRide(void);
  virtual void SetPossessState(PossesRideState prs);
  // Finished on the destination seat, else resolves the next seat.
  virtual void ReachDestinationSeat(void);
  // From the destination seat back through approach seats and rides of
  // rides to the first seat not yet sat on.
  virtual void ResolveSeatToReach(void);
  virtual void EnterOntoSeat(void);

  // Script-callable thinks.
  void ReachWaypointSeatLoop(void);
  void WaitRideIdleLoop(void);

private:
  // Sends the puppet on to the seat's approach point; TRUE when it is there.
  BOOL MoveToSeatApproach(void);
  // The owner of the seat walked to, while it lives.
  CPuppetEntity *GetLivingSeatOwner(void) const;
};

class CExitFromRideProperties : public CBehaviorProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CExitFromRideEntity : public CBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
  // The exit starts at the next step.
  void OnCreate(CEntityProperties *pep) override;
  // The puppet is no longer riding.
  void OnDelete(void) override;
  // A behaviour the brain let go starts no exit.
  void ScheduleDelete(void) override;
  // Script-callable think: the puppet's exit, where the game is decided.
  virtual void ExitFromRide(void);
};
