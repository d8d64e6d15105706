#pragma once
// The enemy markers: path markers that add what an enemy does on its way to
// one: run or walk, go blind or deaf, start its tactics. The puppet reads
// them when it takes the marker (PuppetPatrol.cpp, PuppetSenses.cpp).

#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"

// A switch an event may leave alone, turn off or turn on.
enum BoolEType : INDEX {
  BET_TRUE = 0,
  BET_FALSE = 1,
  BET_IGNORE = 2,
};

#define ENEMY_MARKER_DEFAULT_COLOR 0xFF007F7FUL

class CVQ1EnemyMarkerProperties : public CPathMarkerProperties {
public:
  FLOAT ep_fMarkerRange = 0.0f;
  BoolEType ep_betRunToMarker = BET_IGNORE;
  BoolEType ep_betBlind = BET_IGNORE;
  BoolEType ep_betDeaf = BET_IGNORE;
  BOOL ep_bStartTactics = FALSE;

  CVQ1EnemyMarkerProperties() { ep_colColor = ENEMY_MARKER_DEFAULT_COLOR; }
  CDataType *mdGetDataType(void) const override;
  // Switches outside their values are left alone (BET_IGNORE); a range
  // that is not finite counts as 0.
  void mdPostRead(void) override;
};

class CVQ1EnemyMarkerEntity : public CPathMarkerEntity {
public:
  FLOAT en_fMarkerRange = 1.0f;  // how near counts as reached
  BoolEType en_betRunToMarker = BET_IGNORE;
  BoolEType en_betBlind = BET_IGNORE;
  BoolEType en_betDeaf = BET_IGNORE;
  BOOL en_bStartTactics = FALSE;

  CDataType *mdGetDataType(void) const override;
  // The path marker's creation, then the five settings of the properties.
  void OnCreate(CEntityProperties *pep) override;
  // The same checks as the properties'.
  void mdPostRead(void) override;
};

// A read switch outside its values becomes BET_IGNORE, with a warning.
void aiFixBoolEType(BoolEType &bet, const char *strOwner, const char *strMember);
