#pragma once
// CMCOnHidingSpot: the character holds the hiding spot it is on. Around a
// column it walks along the column's circle, away from the foe until the
// column hides it, then (or while the brain is in "InitialWaitForAttack")
// towards the foe's side; on a wall or a ledge it stands. Legged puppets
// only.

#include "Game/AI/Movers/MoveCharacter.h"

enum OnHidingSpotMovementMode : INDEX {
  OHSMM_STOP = 0,
  OHSMM_AWAY_FROM_FOE = 1,
  OHSMM_TOWARDS_FOE = 2,
};

class CMCOnHidingSpot : public SMoveCharacter {
public:
  OnHidingSpotMovementMode mc_ohsmmMovementMode = OHSMM_AWAY_FROM_FOE;

  CDataType *mdGetDataType(void) const override;
  // A mode read from a file that the mover does not have is OHSMM_AWAY_FROM_FOE.
  void mdPostRead(void);
  CString GetDisplayName(void) override { return "On hiding spot"; }
  // 0.1 s while it goes around the column; 1 s once hidden (OHSMM_STOP).
  FLOAT GetMovingPeriodOverride(FLOAT fDistance) override;
  // Runs no shared prologue: the puppet is not to leave its spot.
  CharacterMoverResult MoveStep(void) override;
};
