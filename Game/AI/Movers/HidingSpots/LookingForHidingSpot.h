#pragma once
// CMCLookingForHidingSpot: walks the character towards the world's hiding
// spot proximity markers until it has chosen a spot it can launch onto, and
// then faces that spot, so that a behaviour can launch it there.

#include "Game/AI/Movers/MoveCharacter.h"

class CHidingSpot;

class CMCLookingForHidingSpot : public SMoveCharacter {
public:
  CHidingSpot *mc_phsSelectedHidingSpot = nullptr;  // not reserved by the mover

  CMCLookingForHidingSpot();
  ~CMCLookingForHidingSpot() override;
  CDataType *mdGetDataType(void) const override;
  CString GetDisplayName(void) override { return "Looking for hiding spot"; }
  BOOL CanWorkWithoutFoe(void) override { return TRUE; }
  FLOAT GetMovingPeriodOverride(FLOAT) override { return 0.5f; }
  CharacterMoverResult MoveStep(void) override;
  // Keeps the selected spot while it can still be launched onto, else
  // searches for another.
  virtual void SelectHidingSpot(void);
};
