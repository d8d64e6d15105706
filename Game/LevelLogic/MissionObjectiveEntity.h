#pragma once
// CMissionObjectiveEntity: one objective of a level's mission. Objectives
// are numbered for the screen in the order in which scripts first give them
// a state.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

enum MissionObjectiveState : SLONG {
  MOS_NONE = 0,
  MOS_ACTIVATED = 1,
  MOS_ACCOMPLISHED = 2,
  MOS_FAILED = 3,
};

class CMissionObjectiveProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CMissionObjectiveEntity : public SBaseEntity {
public:
  MissionObjectiveState en_mosMissionObjectiveState = MOS_NONE;
  INDEX en_iRenderingIndex = -1;  // -1 until the objective first appears

  CDataType *mdGetDataType(void) const override;
  // The first state an objective gets also gives it the world's next
  // rendering index.
  void SetMissionObjectiveState(MissionObjectiveState mos);
};
