#pragma once
// The behaviours through which a brain takes a seat in a ride and leaves
// it again. Walking to the seat and climbing out come with the ride
// behaviours' own steps; until then both give up as soon as they are made,
// so that the brain is never left waiting on them.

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
