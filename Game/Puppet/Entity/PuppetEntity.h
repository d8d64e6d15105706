#pragma once
// CPuppetEntity: the base of every character. What the entity framework
// reads of it: whether the puppet lives (PNF_ALIVE of its net flags, which
// is also what shows its health bar); what the renderer reads: its health,
// its parameters and the colour of its health bar; and its view. The
// animation events of its model act on it through the operations below;
// the puppet kinds give them their bodies.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "ScriptLua/Interface/ScriptObjectContainer.h"
#include "Game/Puppet/DamageTypes.h"
#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"

class CBaseSound;
class CBrainEntity;
class CHidingSpot;
class CJoint;
class CMaterialAttributes;
class CCharacterTool;
class CSoundSource;
class CWeightedSound;

class CPuppetEntity : public SBaseEntity {
public:
  ULONG en_pnfNetFlags = 0;  // PuppetFlags
  INDEX pu_iHealth = 0;
  INDEX pu_iMaxHealth = 0;
  Ptr<CPuppetParams> en_pppPuppetParams;  // may be null
  // The kind of damage the puppet dies of; an explosion event sets it
  // before the puppet explodes.
  EDamageType en_dmtDeathDamageType = DMT_NONE;
  FLOAT en_fStretch = 1.0f;                 // size of the puppet's model
  Handle<CSoundSource> en_pssMouth;         // where the puppet's scheme terms play
  // The looping sounds that animation events started, until they end.
  CScriptObjectContainer en_csoSoundAnimEventsToTerminate;
  // Evaluates the animation events of the puppet's model for the puppet.
  CPuppetAnimEventHandler en_paehAnimEvents;
  // The brain that drives the puppet (a player's brain for player puppets).
  Handle<CEntity> en_henBrain;
  // The deathmatch score.
  SLONG en_slFrags = 0;
  EBrainAligment en_baAlignment = BA_NEUTRAL;
  EThreatSensitivity en_tsCurrentThreatSensitivity = TS_STANDARD;
  IDENT en_idPuppet;  // the puppet's kind; empty for none
  // When the puppet last stood on a floor (a rag doll too).
  Time en_tmLastFloorTouch{0};
  // Whether the puppet may fight its own alignment (under the game's rules).
  BOOL en_bCanAttackOwnAligment = FALSE;

  CDataType *mdGetDataType(void) const override;
  BOOL TestFlag16(void) const { return (en_pnfNetFlags & PNF_ALIVE) != 0; }
  INDEX GetHealth(void) const { return pu_iHealth; }
  INDEX GetMaxHealth(void) const { return pu_iMaxHealth; }
  // The colour of the fill of its health bar.
  virtual COLOR GetHealthBarColor(void) const { return 0xFFFF0000UL; }
  // Renders the view from the puppet into the current draw port: the
  // puppet becomes the viewer entity for the frame.
  void RenderView(void);
  // Starts the events of the model renderable's queue passed since the last
  // evaluation; nothing without a model.
  void EvaluateAnimEvents(void);
  // The two states a dead puppet reaches after its death operations: its
  // corpse removed, or hidden. Searches for puppets skip both.
  virtual BOOL IsRemovedAfterDeath(void) const { return FALSE; }
  virtual BOOL IsHiddenAfterDeath(void) const { return FALSE; }
  // The spot the puppet reserved leaves the world; its brain drops it.
  virtual void OnHidingSpotRemoved(CHidingSpot *phs) { (void)phs; }
  // Turns a rag-doll corpse into a static one: it leaves the world
  // information's corpses and its bodies come to rest.
  virtual void FinishCorpse(void);
  // Gives the puppet its brain.
  virtual void SetBrain(CEntity *penBrain);
  // The entity the puppet's brain fights; null while it fights nobody. The
  // plain puppet's brain keeps no foe.
  virtual CEntity *GetFoe(void) { return nullptr; }
  // Whether no puppet counts it as a foe; only a player's cheat does that.
  virtual BOOL IsInvisibleToFoes(void) const { return FALSE; }
  // Whether the puppet is controlled on this machine; only players are.
  virtual BOOL IsLocalPlayer(void) const { return FALSE; }
  // Where the puppet looks from: its placement until the puppet kinds give
  // it eyes.
  virtual QuatVect GetViewPlacement(void) { return GetPlacement(); }
  // Moves the puppet to the placement at rest.
  virtual void Teleport(const QuatVect &qvPlacement);
  // Killing damage (the largest amount) of the type from the direction,
  // dealt at the puppet's placement by the inflictor (the puppet itself
  // when null), through the puppet's damage reception.
  void Kill(const Vector3f &vDirection, EDamageType dmt, CPuppetEntity *penInflictor);
  // Changes the frags; reaching the game's frag limit wins the match for
  // the player whose brain drives the puppet.
  void AddFrags(SLONG slDelta);

  // ---- Line of sight ----
  // The puppet looks and shoots from its placement and is aimed at its
  // model's position (its placement's without a model).
  QuatVect GetLOSPlacement(LOSRequestPurpose lrpPurpose) override;
  Vector3f GetLOSTargetPoint(LOSRequestPurpose lrpPurpose) override;

  // ---- What animation events do to a puppet ----
  // The base puppet carries no weapons, spawnees or tools: these do nothing
  // until a puppet kind gives them a body.
  // Shoots the named blast; the forced attack is empty when none is forced.
  virtual void Blast(const IDENT &idBlast, const IDENT &idForcedAttack);
  // Plays the effect of the term for the material under the attachment.
  virtual void MaterialEffect(const IDENT &idEffectTerm, const IDENT &idAttachment);
  // Deals the named melee blast.
  virtual void MeleeBlast(const IDENT &idBlast);
  // Lets one held spawnee go at the attachment.
  virtual void ReleaseSpawnee(const IDENT &idAttachment);
  // Tool handling over the played animation (its ident) that fired the
  // event: drawing (a specific tool, or null for the current one), storing,
  // and attaching / detaching it to the hand.
  virtual void DrawTool(FLOAT fDrawingPeriod, ULONG ulPlayedAnim, CCharacterTool *pctTool);
  virtual void StoreTool(FLOAT fStoringPeriod, ULONG ulPlayedAnim);
  virtual void AttachTool(FLOAT fLerpPeriod, ULONG ulPlayedAnim);
  virtual void DetachTool(ULONG ulPlayedAnim);
  // Drops the tools the puppet holds; for a dead puppet.
  virtual void ThrowToolsUponDeath(void);
  // Blows the puppet up, dying of en_dmtDeathDamageType.
  virtual void Explode(void);

  // ---- Sounds of animation events ----
  // The puppet's source of that type (PSST_AVAILABLE: one free to play);
  // null when it has none, as the base puppet.
  virtual CSoundSource *GetSoundSource(PuppetSoundSourceType psst);
  // Plays the event's term from the sound scheme of the puppet's model on
  // the source; gives the variation played, or null.
  virtual CWeightedSound *PlayEventSound(CSoundSource *pss, CJorrSoundAnimEvent *pjsae);
  // Plays the term from the sound scheme of the puppet's model on its mouth;
  // false when nothing played.
  BOOL PlaySchemeSound(const IDENT &idTerm);
  // How much larger the puppet's material hit effects of that type are.
  FLOAT GetMaterialEffectStretch(const IDENT &idMaterialEffectType) const;
  // Plays the term's sound on the source of the type. A looping sound is
  // remembered with the serial until TerminateSoundEvent, and answers TRUE;
  // anything else (no source, no sound, a one-shot sound) FALSE.
  BOOL StartSoundEvent(CJorrSoundAnimEvent *pjsae, PuppetSoundSourceType psst, ULONG ulEventSerial);
  // Stops the looping sound of that serial; nothing when there is none.
  void TerminateSoundEvent(ULONG ulEventSerial);

  // ---- State switching, generic animation and the step ----
  PuppetState en_psState = PS_DEFAULT;
  IDENT en_idSynced;         // argument of the synchronised state (the generic animation)
  ULONG en_ulSynced = 0;
  INDEX en_iSynced = 0;
  ULONG en_pnfLastStepNetFlags = PNF_ALIVE;  // en_pnfNetFlags at the end of the last step
  ULONG en_plfLocalFlags = 0;                // PuppetLocalFlags
  ULONG en_ulPuppetExecutionAbilities = 0xFFFFFFFFUL;  // PuppetExecutionAbilities
  Time en_tmDeath{0};
  Time en_tmLastNonIdle{0};
  FLOAT en_fDesiredIdlePeriod = -1.0f;  // asked of the brain at the next step; <= 0 none
  Time en_tmNextIdleSound{0};
  Time en_tmLastSightSound{-100 * TIM_ONESECOND};
  Handle<CEntity> en_henSpawner;            // spawner of which the puppet is the template
  Handle<CEntity> en_henSpawnerThatUsesUs;  // spawner that uses the puppet as a source
  BOOL en_bMultiSpawnerTemplate = FALSE;
  Handle<CEntity> en_henDeathTarget;
  EventEType en_eetDeathType = EET_TRIGGER;
  Handle<CEntity> en_henOperator;
  Handle<CEntity> en_henPlacementEntity;
  CHidingSpot *en_phsReservedHidingSpot = nullptr;
  INDEX en_ctSpawnSourceRequests = 0;
  Time en_tmLastDamage{-TIM_ONESECOND};
  SLONG en_slDamageUntilWound = 0;
  SLONG en_slAccuDamage = 0;
  Vector3f en_vAccuDamageDir = Vector3f(0, 0, 0);
  CStaticStackArray<Vector3f> en_avAccuDamagePos;
  Time en_tmFrozenStateChanged{0};
  Time en_tmLastDamageAppliedByContent{-100 * TIM_ONESECOND};
  EMoveType en_mtMoveType = MT_NONE;
  ULONG en_maMoveAbilities = 0;      // MoveAbilities
  ULONG en_maLastMoveAbilities = 0;
  ULONG en_maMoveAbilitiesTemp = 0;
  Vector3f en_vDesiredTempoAbs = Vector3f(0, 0, 0);
  Vector3f en_vLastDesiredTempoAbs = Vector3f(0, 0, 0);
  FLOAT en_fMaxAltitude = 3e38f;
  FLOAT en_bLastFrameMoving = 0.0f;  // 1.0 while the moving sound runs
  BOOL en_bTouchedFloor = FALSE;
  BOOL en_bLastTouchedFloor = FALSE;
  BOOL en_bTouchedFloorOnce = FALSE;
  Vector3f en_vFloorNormal = Vector3f(0, 0, 0);
  Handle<CEntity> en_henTouchedWall;
  Vector3f en_vWallContact = Vector3f(0, -3e38f, 0);
  BOOL en_bRealWallContact = TRUE;
  CMaterialAttributes *en_pmaWall = nullptr;
  CMaterialAttributes *en_pmaDipContentMaterial = nullptr;
  Handle<CJoint> en_hjoCorrection;
  FLOAT en_fAnimLerpTime = 0.2f;
  Handle<CSoundSource> en_pssMoving;
  FLOAT en_fMovingSoundVolume = 1.0f;
  IDENT en_idCurrentAttackID;
  CStaticStackArray<Handle<CEntity>> en_eaRiders;

  // The one way the state changes: pending thinks go, the old state's
  // leaving action runs, then the new state is stored.
  virtual void SetState(PuppetState psNew);
  // Also what scheduled thinks call to end a state.
  virtual void SetDefaultState(void);
  virtual BOOL IsIdle(void);
  virtual void SetIdleState(void);
  virtual void MarkNonIdle(void);
  virtual void MarkNonIdleForBrain(void);
  // PS_DEFAULT as soon as possible; nothing in PS_NONE.
  virtual void ScheduleDefaultState(void);
  virtual BOOL HasSpawner(void);
  virtual BOOL IsMultiSpawnerTemplate(void);
  // Plays the animation once on the action channel and returns to
  // PS_DEFAULT after its length.
  virtual void DoGenericAnimation(const IDENT &idAnimation);
  // The brain learns the action is over.
  virtual void EndGenericAnimation(void);
  // Hooks of legged puppets.
  virtual void OnUnfreeze(void);
  virtual void OnActionAnimationEnd(void);
  virtual void OnActionAnimationBegin(void);
  // Loops the model's "Alive" animation on channel 0, when it has one.
  virtual void PlayAliveAnimation(void);
  virtual void ReleaseReservedHidingSpot(void);
  // Launches of legged puppets: the authority passes them on to every
  // machine through the script function of the same name.
  virtual void DoLaunchOntoFoe(const Vector3f &vLaunchVelocity);
  virtual void DoLaunchOntoHidingSpot(const Vector3f &vLaunchVelocity);
  // Also entered when a client takes over the server's state.
  void StartGenericAnimation(void);
  void Unfreeze(void);
  void EndSleeping(void);
  void EndWakingUp(void);
  void RunAwayFromHidingSpot(void);
  CBrainEntity *GetBrain(void);

  // The per-tick work, in one fixed order; puppet kinds replace the pieces.
  void OnStep(void) override;
  void ScheduleNextIdleSound(void);
  virtual void ApplyContentDamage(void);
  virtual void BeginSpawnSource(void);
  virtual void CreateMiniBossHealthBar(void);
  // Pieces of the step whose puppets without the feature do nothing.
  virtual void UpdateDifficultyFade(void);
  virtual FLOAT GetMaxFloorSlopeAngle(void);
  virtual BOOL HasFallingDamage(void);
  virtual void CheckFallingDamage(void);
  virtual void StepRiders(void);
  virtual BOOL IsOperatedBy(CEntity *penOperator);
  virtual BOOL UsesThirdPersonView(void);
  virtual QuatVect GetThirdPersonViewPlacement(void);
  virtual void ApplyOperatorControl(void);
  virtual BOOL MayShootFromSeat(void);
  virtual void HandleOperatorFireButtons(void);
  virtual void MeltClientPositionError(void);
  virtual void StepHealing(void);
  virtual void ApplySurfaceDamage(void);
  virtual void StepCarriedObject(void);
  virtual void CalculateDesiredTempoAndLookDir(void);
  virtual void UpdateFlocking(void);
  virtual void ApplyFeelers(void);
  virtual void StartSpawnEffect(void);
  virtual void UpdateDebugDisplay(void);
  virtual FLOAT GetMovingSoundRatio(void);
  virtual void StartNotMovingSound(void);
  virtual void StartMovingSound(void);
  virtual void FollowPlacementEntity(void);
  virtual void LerpToDesiredVelocityAndLook(void);
  virtual void NotifyRidersRideMoves(BOOL bMoves);
  virtual void StepTools(void);
  virtual void ResetTouchState(void);
  virtual void StepBurnOut(void);
  virtual void StepFastLight(void);
  virtual void StartIdleBehavior(FLOAT fSeconds);
  // Removes the joint that rights an auto-fixing ride.
  void DeleteCorrectionJoint(void);
  virtual void SpawnSourceStopped(void);
  virtual void StopMoving(void);
  virtual FLOAT GetMaxDeceleration(void);
  virtual void SetDesiredLookDirEul(const Vector3f &vHPB);
  virtual FLOAT GetDesiredHeading(void);
  virtual BOOL AcceptsContentDamage(CMaterialAttributes *pma);
  virtual void EndLocalMove(void);
  virtual void EndShootingState(void);
  virtual void EndMeleeState(void);
  virtual IDENT GetCollisionCategoryName(void);
  virtual BOOL SetupMechanism(const IDENT &idMechanism, const IDENT &idCollisionCategory, ULONG ulMechanismFlags);
};

// The script side of puppets: showing and hiding a whole puppet (its model
// renderable). A puppet without a model renderable is left as it is.
class SPuppet {
public:
  static void Appear(CPuppetEntity *penPuppet);
  static void Disappear(CPuppetEntity *penPuppet);
};
