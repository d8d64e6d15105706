#pragma once
// The behaviours a brain holds while it takes a seat in a ride and while it
// leaves it. Neither walks the rider: both abort as they are made, so that
// the brain never waits on them. Leaving goes on with the puppet's own
// exit; a possession that was not seated is cancelled at the next decision.

#include "Game/AI/Behaviors/BehaviorEntity.h"

class CPuppetEntity;

class CPossessRideProperties : public CBehaviorProperties {
public:
  Handle<CPuppetEntity> en_henRide;  // the ride to climb into
  BOOL en_bTeleport = FALSE;         // straight onto the seat
  CDataType *mdGetDataType(void) const override;
};

class CPossessRideEntity : public CBehaviorEntity {
public:
  Handle<CPuppetEntity> en_henRide;
  BOOL en_bTeleport = FALSE;

  CDataType *mdGetDataType(void) const override;
  // Takes the ride, then aborts.
  void OnCreate(CEntityProperties *pep) override;
};

class CExitFromRideProperties : public CBehaviorProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CExitFromRideEntity : public CBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
  // Aborts.
  void OnCreate(CEntityProperties *pep) override;
};
