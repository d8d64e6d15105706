#pragma once
// The launch behaviours: a legged puppet thrown on a ballistic arc at its
// foe, with its flight steered, or onto a hiding spot that they choose.

#include "Game/AI/GenericBehaviors/BaseGenericBehaviorEntity.h"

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

class CGBALaunchOntoFoeBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
  void OnBoot(void) override;
  BOOL IsAttack(void) override { return TRUE; }
};
class CGBALaunchOntoHidingSpotBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  CDataType *mdGetDataType(void) const override;
  void OnBoot(void) override;
};
