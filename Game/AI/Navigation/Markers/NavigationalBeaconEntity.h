#pragma once
// CNavigationalBeaconEntity: a point the player is guided to. Of the
// world's beacons at most one is active.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CNavigationalBeaconProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CNavigationalBeaconEntity : public SBaseEntity {
public:
  BOOL en_bActive = FALSE;

  CDataType *mdGetDataType(void) const override;
  // Becomes the one active beacon: the world's others go off first.
  void ActivateBeacon(void);
  void DeactivateBeacon(void) { en_bActive = FALSE; }
};
