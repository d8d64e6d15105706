#pragma once
// The script-side actions on the puppet's and the brain's state: alignment,
// death, shield and emotion of legged puppets, and the AI state.

#include "Game/AI/Behaviors/BehaviorAction.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"
#include "Engine/Model/Resources/Schemes/MovingAnimationScheme.h"
#include "Engine/Base/Text/Ident.h"

class CBAChangeAligment : public SBehaviorAction {
public:
  EBrainAligment ca_baNewAligment = BA_EVIL;

  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetNameText(void) override;
  // Values outside the enumeration are BA_EVIL.
  void mdPostRead(void);
};

class CBADie : public SBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetNameText(void) override { return "Die"; }
};

// Legged puppets only; a positive auto-off time ends the status again.
class CBAShieldStatus : public SBehaviorAction {
public:
  CharacterShieldStatus bass_cssChieldStatus = CSS_NOT_SHIELDED;
  FLOAT bass_fAutoOffTime = -1.0f;  // seconds

  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetNameText(void) override { return "Shield status"; }
  void mdPostRead(void);
};

// Legged puppets only; a positive auto-off time ends the emotion again.
class CBAEmotion : public SBehaviorAction {
public:
  CharacterEmotion bae_ceEmotion = CE_NORMAL;
  FLOAT bae_fAutoOffTime = -1.0f;  // seconds

  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetNameText(void) override { return "Emotion state"; }
  void mdPostRead(void);
};

// The brain takes the AI state when it next can.
class CBAChangeState : public SBehaviorAction {
public:
  IDENT bacs_idNewState;

  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetTypeDisplayName(void) override;
  CString GetNameText(void) override { return bacs_idNewState.GetName(); }
};
