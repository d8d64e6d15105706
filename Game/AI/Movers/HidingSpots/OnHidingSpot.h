#pragma once
// CMCOnHidingSpot: the character holds its hiding spot. The spot search
// comes with the hiding-spot movers; until then the mover runs the shared
// prologue and holds the character where it is.

#include "Game/AI/Movers/MoveCharacter.h"

class CMCOnHidingSpot : public SMoveCharacter {
public:
  CDataType *mdGetDataType(void) const override;
  CString GetDisplayName(void) override { return "On hiding spot"; }
  // 0.1 s while the puppet moves, 1 s while it stands.
  FLOAT GetMovingPeriodOverride(FLOAT fDistance) override;
  CharacterMoverResult MoveStep(void) override;
};
