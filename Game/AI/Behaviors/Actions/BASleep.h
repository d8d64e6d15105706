#pragma once
// The actions that put a character to sleep and wake it up.

#include "Game/AI/Behaviors/BehaviorAction.h"

// The brain enters its sleeping state and puts the puppet to sleep a tenth
// of a second later; the puppet's waking up ends the state.
class CBASleep : public SBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
};

// The puppet wakes up: its waking animation, whose end finishes its action.
class CBAWakeUp : public SBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
};
