#pragma once
// The entities that mark a player's progress through a level: navigational
// beacons (shown while active), mission objectives (with their state and
// the order the objective list shows them in) and secrets (found or not).
// The world information collects them; a chapter save keeps their states.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

enum MissionObjectiveState : SLONG {
  MOS_NONE = 0,
  MOS_ACTIVATED = 1,
  MOS_ACCOMPLISHED = 2,
  MOS_FAILED = 3,
};

enum SecretEntityState : SLONG {
  SES_NONE = 0,
  SES_FULFILLED = 1,
};

class CNavigationalBeaconProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CNavigationalBeaconEntity : public SBaseEntity {
public:
  BOOL en_bActive = FALSE;

  CDataType *mdGetDataType(void) const override;
};

class CMissionObjectiveProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CMissionObjectiveEntity : public SBaseEntity {
public:
  MissionObjectiveState en_mosMissionObjectiveState = MOS_NONE;
  INDEX en_iRenderingIndex = -1;

  CDataType *mdGetDataType(void) const override;
};

class CSecretProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSecretEntity : public SBaseEntity {
public:
  SecretEntityState en_sesState = SES_NONE;

  CDataType *mdGetDataType(void) const override;
};
