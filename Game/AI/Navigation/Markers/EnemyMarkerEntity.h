#pragma once
// The enemy markers: path markers that add what an enemy does on reaching one.

#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"

// A switch an event may leave alone, turn off or turn on.
enum BoolEType : INDEX {
  BET_TRUE = 0,
  BET_FALSE = 1,
  BET_IGNORE = 2,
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
