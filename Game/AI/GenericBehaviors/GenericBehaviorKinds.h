#pragma once
// The kinds of generic behaviour that behaviour actions start, each with the
// properties record the action fills. Each checks while it is created
// whether its thing can be done now and starts it on the puppet.

#include "Game/AI/GenericBehaviors/BaseGenericBehaviorEntity.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/AI/GenericBehaviors/Charges/ChargeBehaviors.h"
#include "Game/AI/GenericBehaviors/Launches/LaunchBehaviors.h"

class CBALocalMove;
class SBAList;

class CGBAShootBehaviorProperties : public CBaseGenericBehaviorProperties {
public:
  IDENT ep_idShoot;  // a shooting process of the puppet's parameters
  INDEX ep_ctConsecutiveShootings = 1;
  BOOL ep_bStopToShoot = TRUE;
  CDataType *mdGetDataType(void) const override;
};

class CGBAMeleeBehaviorProperties : public CBaseGenericBehaviorProperties {
public:
  IDENT ep_idMeleeAttack;
  CDataType *mdGetDataType(void) const override;
};

class CGBALocalMoveBehaviorProperties : public CBaseGenericBehaviorProperties {
public:
  CBALocalMove *ep_pbaLocalMove = nullptr;  // the action itself, not owned
  CDataType *mdGetDataType(void) const override;
};

class CGBAAnimationBehaviorProperties : public CBaseGenericBehaviorProperties {
public:
  IDENT ep_idAnimation;  // an animation or a term of the animation scheme
  CDataType *mdGetDataType(void) const override;
};

class CGBAWaitBehaviorProperties : public CBaseGenericBehaviorProperties {
public:
  FLOAT ep_fPeriod = 1.0f;  // seconds
  CDataType *mdGetDataType(void) const override;
};

class CGBActionListBehaviorProperties : public CBaseGenericBehaviorProperties {
public:
  SBAList *ep_pbalActionList = nullptr;  // the list itself, not owned
  CDataType *mdGetDataType(void) const override;
};

class CGBAShootBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  BOOL IsAttack(void) override { return TRUE; }
};
class CGBAMeleeBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
  // Legged puppets only.
  void OnCreate(CEntityProperties *pep) override;
  BOOL IsAttack(void) override { return TRUE; }
};
class CGBALocalMoveBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
};
class CGBAAnimationBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
};
class CGBAWaitBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  // Script-callable: the period is over.
  void AfterWaitingPeriod(void) { BehaviorFinished(); }
};
class CGBActionListBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  SBAList *en_pbalActionList = nullptr;  // the entity's own copy, owned
  INDEX en_iCurrentAction = 0;           // the next action to try

  ~CGBActionListBehaviorEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Copies the list: the character behaviour's own never changes.
  void OnCreate(CEntityProperties *pep) override;
  void OnChildFinished(void) override { ExecuteNextAction(); }
  // The list gives the puppet nothing to do itself.
  void OnOwnActionFinished(void) override {}
  // Runs the list's actions from en_iCurrentAction until one starts a
  // generic behaviour, or ends the list.
  virtual void ExecuteNextAction(void);
  // The entity of the handle (when a behaviour) becomes the list's child.
  virtual void AddChildBehavior(const Handle<CEntity> &henChild);
};

// How many action lists are running their actions, one inside the other.
INDEX aiRunningActionListDepth(void);
