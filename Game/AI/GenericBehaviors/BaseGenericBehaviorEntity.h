#pragma once
// CBaseGenericBehaviorEntity: the base of the behaviours that carry out one
// chosen action over time (a shot series, a strike, a wait, an animation).
// A behaviour that cannot start clears en_bCanPerformAction while it is
// created; the action then deletes it at once and the moment falls through.
// Its end reaches the brain, and after an attack the foe may change.

#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Engine/Base/Text/String.h"

class CPuppetEntity;

class CBaseGenericBehaviorProperties : public CBehaviorProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CBaseGenericBehaviorEntity : public CBehaviorEntity {
public:
  BOOL en_bCanPerformAction = TRUE;

  CDataType *mdGetDataType(void) const override;
  // Nothing can be performed without a brain with a puppet.
  void OnCreate(CEntityProperties *pep) override;
  // The brain hears of the end as of a finished generic behaviour; after an
  // attack the foe manager may take another foe.
  void OnFinished(void) override;
  // The puppet is done with what it was given: so is the behaviour.
  void OnOwnActionFinished(void) override { BehaviorFinished(); }
  // Melee, shoot, launch onto foe, leap onto foe and run over foe.
  virtual BOOL IsAttack(void) { return FALSE; }

  // The brain's puppet, or null.
  CPuppetEntity *GetPuppet(void) const;
  // A reject reason for the brain, kept only while debugging is allowed.
  void RejectWithInfo(const CString &strInfo);
};
