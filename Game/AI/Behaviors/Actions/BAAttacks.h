#pragma once
// The attacks other than shooting: melee strikes, leaps, launches onto the
// foe or a hiding spot, and runs over the foe. Each starts its behaviour.

#include "Game/AI/Behaviors/BehaviorAction.h"
#include "Engine/Base/Text/Ident.h"

class CBAMelee : public CBehaviorAction {
public:
  IDENT mel_idMeleeAttack;  // a melee attack of the puppet's parameters

  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetTypeDisplayName(void) override;
  BOOL StartsGenericBehavior(void) override { return TRUE; }
  CString GetNameText(void) override;
};

class CBALeapOntoFoe : public CBehaviorAction {
public:
  IDENT lof_idLeapAttack;  // a leap attack of the puppet's parameters

  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetTypeDisplayName(void) override;
  BOOL StartsGenericBehavior(void) override { return TRUE; }
  CString GetNameText(void) override;
};

class CBALaunchOntoFoe : public CBehaviorAction {
public:
  FLOAT ba_fLaunchVelocity = 30.0f;
  SLONG ba_slAttackDamage = 30;  // kept for old data; the launch does not use it

  CDataType *mdGetDataType(void) const override;
  // An argument that is not a brain reports the code guard and gives 0.
  INDEX Execute(CEntity *penBrain) override;
  BOOL StartsGenericBehavior(void) override { return TRUE; }
  CString GetNameText(void) override { return "Launch onto foe"; }
};

class CBALaunchOntoHidingSpot : public CBehaviorAction {
public:
  FLOAT ba_fLaunchVelocity = 30.0f;

  CDataType *mdGetDataType(void) const override;
  // An argument that is not a brain reports the code guard and gives 0.
  INDEX Execute(CEntity *penBrain) override;
  BOOL StartsGenericBehavior(void) override { return TRUE; }
  CString GetNameText(void) override { return "Launch onto hiding spot"; }
};

// The run takes its values from the puppet's run-over attack of the name;
// the three obsolete members are kept for old data only.
class CBARunOverFoe : public CBehaviorAction {
public:
  IDENT rof_idRunOverFoe;
  FLOAT rof_fRunOverFoeTimeMin = 1.5f;
  FLOAT rof_fRunOverFoeTimeMax = 1.5f;
  FLOAT rof_fRunTroughDistance = 7.0f;

  CDataType *mdGetDataType(void) const override;
  // An attack the puppet's parameters lack is warned about and gives 0.
  INDEX Execute(CEntity *penBrain) override;
  CString GetTypeDisplayName(void) override;
  BOOL StartsGenericBehavior(void) override { return TRUE; }
  CString GetNameText(void) override { return "Run over foe"; }
};
