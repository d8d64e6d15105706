#pragma once
// The kinds of generic behaviour that behaviour actions start, each with the
// properties record the action fills. The kinds carry out their activity
// later; for now each ends as its base does.

#include "Game/AI/GenericBehaviors/BaseGenericBehaviorEntity.h"
#include "Engine/Base/Text/Ident.h"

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

class CGBALeapOntoFoeBehaviorProperties : public CBaseGenericBehaviorProperties {
public:
  IDENT ep_idLeapAttack;
  CDataType *mdGetDataType(void) const override;
};

class CGBALaunchOntoFoeBehaviorProperties : public CBaseGenericBehaviorProperties {
public:
  FLOAT ep_fLaunchVelocity = 30.0f;
  CDataType *mdGetDataType(void) const override;
};

class CGBALaunchOntoHidingSpotBehaviorProperties : public CBaseGenericBehaviorProperties {
public:
  FLOAT ep_fLaunchVelocity = 30.0f;
  CDataType *mdGetDataType(void) const override;
};

class CGBARunOverFoeBehaviorProperties : public CBaseGenericBehaviorProperties {
public:
  IDENT ep_idRunOverFoe;
  FLOAT ep_fRunAwayTime = 1.5f;  // seconds
  FLOAT ep_fRunTroughDistance = 7.0f;
  FLOAT ep_fKickAnimDistance = 3.0f;
  IDENT ep_idKickAnim;
  FLOAT ep_fSpeedMultiplier = 1.0f;
  FLOAT ep_fPostAttackWait = 1.0f;
  FLOAT ep_fTargetHeight = 0.0f;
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
};
class CGBAMeleeBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
class CGBALeapOntoFoeBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
class CGBALaunchOntoFoeBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
class CGBALaunchOntoHidingSpotBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
class CGBARunOverFoeBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
class CGBALocalMoveBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
class CGBAAnimationBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
class CGBAWaitBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
class CGBActionListBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  SBAList *en_pbalActionList = nullptr;  // the entity's own copy, owned
  INDEX en_iCurrentAction = 0;           // the next action to try

  CDataType *mdGetDataType(void) const override;
  // Runs the list's actions from en_iCurrentAction until one starts a
  // generic behaviour, or ends the list.
  virtual void ExecuteNextAction(void);
  // The entity of the handle (when a behaviour) becomes the list's child.
  virtual void AddChildBehavior(const Handle<CEntity> &henChild);
};
