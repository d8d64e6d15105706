#pragma once
// CBehaviorEntity: the base of every entity through which a brain performs
// a lasting activity. It serves one brain, may run a child behaviour on its
// behalf, and its end travels up to its parent or to the brain.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CBrainEntity;

class CBehaviorProperties : public SBaseProperties {
public:
  Handle<CBrainEntity> ep_henBrain;  // the brain the new behaviour serves
  CDataType *mdGetDataType(void) const override;
};

class CBehaviorEntity : public SBaseEntity {
public:
  Handle<CBrainEntity> en_henBrain;
  Handle<CBehaviorEntity> en_henChildBehavior;   // owned: deleted with this one
  Handle<CBehaviorEntity> en_henParentBehavior;  // empty for the brain's own

  CDataType *mdGetDataType(void) const override;
  // Takes the brain of the properties.
  void OnCreate(CEntityProperties *pep) override;
  // While the brain lives no thinks stay; the child goes in every case.
  void OnDelete(void) override;
  // The brain's puppet gathers itself, its brain and their relatives.
  void GatherRelatedEntities(CRelatedEntities &re) override;

  // The end of a behaviour: the entity deletes itself in the next step.
  virtual void ScheduleDelete(void);
  // The old child goes at once; the new one gets this as its parent.
  virtual void SetChildBehavior(CBehaviorEntity *penChild);
  virtual void OnChildFinished(void) {}
  virtual void OnChildAborted(void) {}
  // Finished without a parent: the brain's marker is reached.
  virtual void OnFinished(void);
  // Gave up without a parent: the brain decides anew.
  virtual void OnAborted(void);
  // Script-callable: the parent hears of it, else the behaviour's OnFinished.
  virtual void BehaviorFinished(void);
  virtual void Abort(void);
  // Forwarded to the child; 0 without one.
  virtual INDEX OnPuppetDamaged(SLONG slDamage);
  // Forwarded to the child; without one the behaviour's own action ended.
  virtual void OnPuppetActionFinished(void);
  virtual void OnOwnActionFinished(void) {}
  virtual void OnGoalReached(void);

  CBrainEntity *GetBrain(void) const;
};
