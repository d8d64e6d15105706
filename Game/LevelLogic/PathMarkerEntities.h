#pragma once
// Markers that lay out a puppet's patrol: path markers linked forward and
// back, and the enemy markers that add what an enemy does on reaching one.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

// A switch an event may leave alone, turn off or turn on.
enum BoolEType : INDEX {
  BET_TRUE = 0,
  BET_FALSE = 1,
  BET_IGNORE = 2,
};

class CPathMarkerProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CPathMarkerEntity : public SBaseEntity {
public:
  Handle<CEntity> en_henNextMarker;
  Handle<CEntity> en_henPrevMarker;
  QuatVect en_qvPlacement = QuatVect::Identity();

  CDataType *mdGetDataType(void) const override;
  // The marker stands where it was placed: puppets walk to it.
  void OnCreate(CEntityProperties *pep) override;
  void SetPlacement(const QuatVect &qvPlacement) override { en_qvPlacement = qvPlacement; }
  void GetPlacement(QuatVect &qvPlacement) const override { qvPlacement = en_qvPlacement; }
  using SBaseEntity::GetPlacement;
};

class CVQ1EnemyMarkerProperties : public CPathMarkerProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CVQ1EnemyMarkerEntity : public CPathMarkerEntity {
public:
  FLOAT en_fMarkerRange = 0.0f;  // how near counts as reached
  BoolEType en_betRunToMarker = BET_IGNORE;
  BoolEType en_betBlind = BET_IGNORE;
  BoolEType en_betDeaf = BET_IGNORE;
  BOOL en_bStartTactics = FALSE;

  CDataType *mdGetDataType(void) const override;
};
