#pragma once
// CBaseGenericBehaviorEntity: the base of the behaviours that carry out one
// chosen action over time (a shot series, a strike, a wait, an animation).
// A behaviour that cannot start clears en_bCanPerformAction while it is
// created; the action then deletes it at once and the moment falls through.
// Until the kinds do their own work, a started behaviour ends in the next
// step and hands the brain back to its decisions.

#include "Game/AI/Behaviors/BehaviorEntity.h"

class CBaseGenericBehaviorProperties : public CBehaviorProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CBaseGenericBehaviorEntity : public CBehaviorEntity {
public:
  BOOL en_bCanPerformAction = FALSE;

  CDataType *mdGetDataType(void) const override;
  // It can perform its action while its brain has a puppet.
  void OnCreate(CEntityProperties *pep) override;
  // The end is due in the next step.
  void OnBoot(void) override;
  // The brain hears of the end as of a finished generic behaviour.
  void OnFinished(void) override;
  // Melee, shoot, launch onto foe, leap onto foe and run over foe.
  virtual BOOL IsAttack(void) { return FALSE; }
};
