#pragma once
// CMCLookingForHidingSpot: walks the character towards the world's hiding
// spot proximity markers until it has chosen a spot it can launch onto, and
// then faces that spot, so that a behaviour can launch it there. The mover
// never reserves the spot it chose; it is done once the puppet holds one.

#include "Game/AI/Movers/MoveCharacter.h"

class CHidingSpot;

// The launch speed the mover checks its spots with.
#define LFHS_LAUNCH_SPEED 30.0f

class CMCLookingForHidingSpot : public SMoveCharacter {
public:
  // Run-time: checked against the world's list before every use, since the
  // spot's owner may delete it any time.
  CHidingSpot *mc_phsSelectedHidingSpot = nullptr;  // not reserved by the mover

  // The mover faces the spot rather than the foe.
  CMCLookingForHidingSpot();
  // The face-the-spot look does not outlive the mover.
  ~CMCLookingForHidingSpot() override;
  CDataType *mdGetDataType(void) const override;
  CString GetDisplayName(void) override { return "Looking for hiding spot"; }
  BOOL CanWorkWithoutFoe(void) override { return TRUE; }
  FLOAT GetMovingPeriodOverride(FLOAT) override { return 0.5f; }
  // Waits while the puppet is in the air; faces the selected spot, or walks
  // to the nearest proximity marker (warning when the world has none).
  CharacterMoverResult MoveStep(void) override;
  // Keeps the selected spot while it is free and can still be launched
  // onto, else searches for another.
  virtual void SelectHidingSpot(void);
};
