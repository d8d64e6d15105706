#pragma once
// The navigation mover, which the brain installs when the straight way is
// blocked, and the don't-move mover, which holds the character still (also
// the pause after a failed navigation). Path following comes with the path
// finder: until then navigation always fails.

#include "Game/AI/Movers/MoveCharacter.h"

class CMNavigationMovingType : public SMoveCharacter {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL CanWorkWithoutFoe(void) override { return TRUE; }
  CString GetDisplayName(void) override { return "Navigation moving"; }
  // The base override when there is one, else 0.5 s.
  FLOAT GetMovingPeriodOverride(FLOAT fDistance) override;
  // The prologue, then CMR_NAVIGATION_FAILED: there is no path to follow.
  CharacterMoverResult MoveStep(void) override;
  // Forgets the current path.
  virtual void DropPath(void) {}
};

class CMCDontMove : public SMoveCharacter {
public:
  CDataType *mdGetDataType(void) const override;
  CString GetDisplayName(void) override { return "Don't move"; }
  CharacterMoverResult MoveStep(void) override;
  BOOL CanUseNavigation(void) override { return FALSE; }
};
