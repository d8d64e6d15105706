#pragma once
// CThinkPointOscilatorEntity: the behaviour a brain holds while it has no
// concrete behaviour to run; it paces the brain's decisions. Until decisions
// are timed it runs nothing: its think asks for nothing more.

#include "Game/AI/Behaviors/BehaviorEntity.h"

class CThinkPointOscilatorProperties : public CBehaviorProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CThinkPointOscilatorEntity : public CBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
  // Both restart the oscillation in the next step.
  virtual void Restart(void);
  virtual void RestartAfterAreaChange(void) { Restart(); }
  // Script-callable thinks.
  virtual void ExecuteBehavior(void) {}
  void CallThinkPoint(void) {}
};
