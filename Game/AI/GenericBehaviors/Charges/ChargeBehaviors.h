#pragma once
// The close-range charges of legged monsters: the leap onto the foe, and
// the run-over that turns to the foe, charges through it, may kick, and
// turns back.

#include "Game/AI/GenericBehaviors/BaseGenericBehaviorEntity.h"
#include "Engine/Base/Text/Ident.h"

class CGBALeapOntoFoeBehaviorProperties : public CBaseGenericBehaviorProperties {
public:
  IDENT ep_idLeapAttack;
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

class CGBALeapOntoFoeBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
  void OnBoot(void) override;
  BOOL IsAttack(void) override { return TRUE; }
};
class CGBARunOverFoeBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
  void OnBoot(void) override;
  BOOL IsAttack(void) override { return TRUE; }
};
