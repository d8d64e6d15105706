#pragma once
// The actions on the foe: forcing the closest player as the foe, losing the
// foe, and which kinds of foe the foe manager may take.

#include "Game/AI/Behaviors/BehaviorAction.h"
#include "Game/AI/Brains/FoeManagerEntity.h"

class CBAForcePlayerFoe : public CBehaviorAction {
public:
  FLOAT bafpf_fAutoOffTime = 3.0f;  // seconds
  FoeHostility bafpf_fhFoeHostility = FH_FORCED;

  CDataType *mdGetDataType(void) const override;
  // 0 without a living player.
  INDEX Execute(CEntity *penBrain) override;
  CString GetNameText(void) override { return "Force closest player as foe"; }
  // A hostility outside the values is FH_FORCED.
  void mdPostRead(void);
};

class CBALoseFoe : public CBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetNameText(void) override { return "Lose foe"; }
};

class CBAFoeAssigning : public CBehaviorAction {
public:
  BOOL pa_bAllowPlayerToBeFoe = TRUE;
  BOOL pa_bAllowNonPlayerToBeFoe = TRUE;

  CDataType *mdGetDataType(void) const override;
  // 0 without a brain or its foe manager.
  INDEX Execute(CEntity *penBrain) override;
  CString GetNameText(void) override { return "Foe assigning"; }
};
