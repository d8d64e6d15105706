#pragma once
// The close-range charges of legged monsters: the leap onto the foe, and
// the run-over that turns to the foe, charges through it, may kick, and
// turns back. The puppet carries out the leap and the gait; these decide
// whether, when and where to.

#include "Game/AI/GenericBehaviors/BaseGenericBehaviorEntity.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Model/Resources/Schemes/MovingAnimationScheme.h"

class CPuppetEntity;

class CGBALeapOntoFoeBehaviorProperties : public CBaseGenericBehaviorProperties {
public:
  IDENT ep_idLeapAttack;
  CDataType *mdGetDataType(void) const override;
};

class CGBARunOverFoeBehaviorProperties : public CBaseGenericBehaviorProperties {
public:
  IDENT ep_idRunOverFoe;
  FLOAT ep_fRunAwayTime = 1.5f;  // seconds of the charge
  FLOAT ep_fRunTroughDistance = 7.0f;  // -1: aim at the foe itself
  FLOAT ep_fKickAnimDistance = 3.0f;
  IDENT ep_idKickAnim;
  FLOAT ep_fSpeedMultiplier = 1.0f;
  FLOAT ep_fPostAttackWait = 1.0f;  // seconds
  FLOAT ep_fTargetHeight = 0.0f;
  CDataType *mdGetDataType(void) const override;
};

// Where a run-over stands; each value has its think (SetRunOverState).
enum RunOverFoeState : INDEX {
  ROFS_CANCELED = 0,
  ROFS_ROTATE_TOWARDS_FOE_BEFORE = 1,
  ROFS_ROTATE_TOWARDS_FOE_AFTER = 2,
  ROFS_APPROACH_CLOSE_ENOUGH = 3,
  ROFS_RUN_OVER = 4,
  ROFS_KICK = 5,
  ROFS_CONTINUE_RUN_THROUGH = 6,
};

// A run-through distance of this aims the charge at the foe itself.
#define ROF_AIM_AT_FOE (-1.0f)

class CGBALeapOntoFoeBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  IDENT en_idLeapAttack;
  Time en_tmBehaviorStarted{0};

  CDataType *mdGetDataType(void) const override;
  // Legged puppets only, with parameters, a foe in sight that has the
  // attack's name and lies within its distances, and not leaping already.
  void OnCreate(CEntityProperties *pep) override;
  void OnBoot(void) override;
  BOOL IsAttack(void) override { return TRUE; }
  // Script-callable thinks: turn to the foe, then leap (0.1 s later at the
  // latest, facing or not).
  virtual void RotateTowardsFoe(void);
  virtual void LeapOntoFoe(void);
};

class CGBARunOverFoeBehaviorEntity : public CBaseGenericBehaviorEntity {
public:
  IDENT en_idRunOverFoe;
  Time en_tmStartRunOver{0};
  Time en_tmRunOverTime{0};
  FLOAT en_fRunTroughDistance = 0.0f;
  FLOAT en_fKickAnimDistance = 0.0f;
  IDENT en_idKickTerm;  // the kick animation as the properties name it
  IDENT en_idKickAnim;  // that name resolved through the model configuration
  FLOAT en_fSpeedMultiplier = 0.0f;
  FLOAT en_fPostAttackWait = 0.0f;
  CharacterEmotion en_ceBeforeROF = CE_NORMAL;  // restored once the foe is passed
  BOOL en_bCharacterEmotionRestored = FALSE;
  ULONG en_maBeforeAttack = 0;  // MoveAbilities to restore
  RunOverFoeState en_rofsState = ROFS_CANCELED;
  FLOAT en_fTargetHeight = 1.5f;
  // Set once the puppet's speed, look-ahead, abilities and emotion were
  // taken over: a rejected run-over leaves them as they are.
  BOOL en_bPuppetTakenOver = FALSE;

  CDataType *mdGetDataType(void) const override;
  // Silently rejected when the run-over is impossible.
  void OnCreate(CEntityProperties *pep) override;
  void OnBoot(void) override;
  // Gives the puppet back its speed, look-ahead, abilities and emotion.
  void OnDelete(void) override;
  // A saved state or emotion outside its values takes its default.
  void mdPostRead(void) override;
  BOOL IsAttack(void) override { return TRUE; }

  // Stores the state and schedules its think in the next step.
  virtual void SetRunOverState(RunOverFoeState rofs);
  // The steps (all but UpdateEmotion and PrepareKick script-callable); each
  // cancels the run-over first when it has become impossible.
  virtual void RotateTowardsFoeBefore(void);
  virtual void StartApproaching(void);
  virtual void ApproachCloseEnough(void);
  virtual void UpdateEmotion(void);
  virtual void StartRunOverFoe(void);
  virtual void RunOverFoe(void);
  virtual void RunOverFoeFinished(void);
  virtual void PrepareKick(void);
  virtual void Kick(void);
  virtual void OnKickFinished(void);
  virtual void ContinueRunThrough(void);
  virtual void RotateTowardsFoeAfter(void);

  // Brain, puppet, foe manager, foe and foe puppet exist, and the foe is not
  // in water that the puppet cannot follow.
  BOOL IsRunOverPossible(void) const;
  // The foe puppet, raised by en_fTargetHeight; the puppet's own position
  // without a foe.
  Vector3f GetTarget(void) const;

private:
  // FALSE (after cancelling) when the step may not go on.
  BOOL ContinueOrCancel(void);
  BOOL IsRunOverTimeOver(void) const;
  void LookAtTarget(void);
};
