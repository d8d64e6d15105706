#pragma once
// CThinkPointOscilatorEntity: the behaviour a brain holds while it has no
// concrete behaviour to run; it paces the brain's decisions. It works out
// when the next think point is due (from the brain's last action, by foe,
// area, behaviour and difficulty), waits for it and calls the brain's
// ThinkPoint, over and over until the brain replaces it.

#include "Game/AI/Behaviors/BehaviorEntity.h"

class CThinkPointOscilatorProperties : public CBehaviorProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CThinkPointOscilatorEntity : public CBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
  // The first period is worked out in the next step.
  void OnCreate(CEntityProperties *pep) override;
  // Both work the period out anew in the next step: the brain re-times its
  // oscillator with the first, an area change uses the second.
  virtual void Restart(void);
  virtual void RestartAfterAreaChange(void);
  // Script-callable thinks: the next think point's wait, and the think
  // point itself (which then waits again).
  virtual void ExecuteBehavior(void);
  void CallThinkPoint(void);
};

// The current difficulty's think frequency multiplier; 1 without a game
// information, or for one that is not above 0 (a division by it would
// never end the wait or turn it negative).
FLOAT aiThinkFrequencyMultiplier(void);
