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
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "ScriptLua/Interface/ScriptObjectContainer.h"
#include "Game/Puppet/Damage/DamageTypes.h"
#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"
#include "Game/Puppet/Entity/PuppetEntityRecords.h"
#include "Game/Weapons/AmmoTypes.h"
#include "Game/AI/Movers/LocalMove.h"
#include "Game/Puppet/Entity/PuppetEntityRecords.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/World/Events/EntityEvents.h"

class CBaseSound;
class CCameraControl;
class CBody;
class CPathMarkerEntity;
class CCharacterBehavior;
class CAIMomentHandler;
class CEffectRenderable;
class CJoint;
class CMaterialAttributes;
class CMaterialMixer;
class CMechanism;
class CModelConfiguration;
class CModelRenderable;
class CPuppetFastLightComponent;
class CShaderModifier;
class CStainEffectManager;
class CBrainEntity;
class CFoeManagerEntity;
class CEntityProperties;
class CHull;
class CPuppetProperties;
class CHidingSpot;
class CLevelStats;
struct CDamageInflictor;
class CJorrMaterial;
class CCharacterTool;
class CBaseWeaponEntity;
class CSoundSource;
class CWeightedSound;
class CMaterialAttributes;
class CBody;
class CHull;
class CJorrMaterial;
struct CDamage;
class CEffectRenderable;
class CJorrEffectAnimEvent;
class CJorrShakeEffectAnimEvent;

class CPuppetEntity : public SBaseEntity {
public:
  // ---- State, flags and timing ----
  PuppetState en_psState = PS_DEFAULT;
  PuppetState en_psServerState = PS_DEFAULT;  // a client re-enters it
  IDENT en_idSynced;                          // arguments of the synchronised state
  ULONG en_ulSynced = 0;
  INDEX en_iSynced = 0;
  ULONG en_pnfNetFlags = PNF_ALIVE;           // PuppetFlags
  ULONG en_pnfLastStepNetFlags = PNF_ALIVE;   // PuppetFlags at the end of the last step
  ULONG en_plfLocalFlags = 0;                 // PuppetLocalFlags
  ULONG en_ulPuppetExecutionAbilities = 0xFFFFFFFFUL;  // PuppetExecutionAbilities
  Time en_tmBorn{0};
  Time en_tmDeath{0};
  Time en_tmBurnOut{0};
  Time en_tmLastNonIdle{0};
  FLOAT en_fDesiredIdlePeriod = -1.0f;        // <= 0: none
  Time en_tmNextIdleSound{0};
  Time en_tmLastSightSound{-100 * TIM_ONESECOND};
  IDENT en_idDefaultState;
  FLOAT en_fRnd = 0.0f;                       // drawn at construction
  FLOAT en_fTemp = 0.0f;
  Vector3f en_vTemp = Vector3f(0, 0, 0);
  Time en_tmLastRenderView{-100 * TIM_ONESECOND};
  BOOL en_bRenderedSinceLastCheck = FALSE;

  // ---- Identity, links and AI set-up ----
  IDENT en_idPuppet;  // the puppet's kind; empty for none
  Ptr<CPuppetParams> en_pppPuppetParams;  // may be null
  Ptr<CCharacterBehavior> en_pcbCharacterBehavior;
  EBrainAligment en_baAlignment = BA_NEUTRAL;
  Ptr<CModelConfiguration> en_pmcInstanceModel;
  // The brain that drives the puppet (a player's brain for player puppets).
  Handle<CEntity> en_henBrain;
  Handle<CEntity> en_henDefaultBrain;
  Handle<CEntity> en_henSpawner;
  Handle<CEntity> en_henSpawnerWhoSpawnedMe;
  Handle<CEntity> en_henSpawnerThatUsesUs;
  BOOL en_bMultiSpawnerTemplate = FALSE;
  Handle<CEntity> en_henDeathSpawner;
  Handle<CEntity> en_henDeathTarget;
  EventEType en_eetDeathType = EET_TRIGGER;
  Handle<CEntity> en_henKiller;
  Handle<CEntity> en_henLastDamager;
  Handle<CEntity> en_henOperator;
  Vector3f en_vOperatorAimPoint = Vector3f(0, 0, 0);
  Handle<CEntity> en_henFixer;
  Handle<CEntity> en_henPlacementEntity;
  Handle<CEntity> en_henLookTarget;
  CAIMomentHandler *en_hmhMomentHandler = nullptr;  // owned; the instance's decisions, asked first
  EThreatSensitivity en_tsDefaultThreatSensitivity = TS_STANDARD;
  EThreatSensitivity en_tsCurrentThreatSensitivity = TS_STANDARD;
  FLOAT en_fInstanceSenseRange = -1.0f;
  FLOAT en_fFOVInstanceOverride = -1.0f;
  FLOAT en_fGiveUpTime = -1.0f;
  FLOAT en_fReflexMin = 0.0f;
  FLOAT en_fReflexMax = 0.0f;
  // Whether the puppet may fight its own alignment (under the game's rules).
  BOOL en_bCanAttackOwnAligment = FALSE;
  BOOL en_bDisableThreatSoundCheck = FALSE;
  Handle<CEntity> en_henDefaultTacticEntity;
  Handle<CEntity> en_henCurrentTacticEntity;
  Handle<CEntity> en_henDesiredTacticEntity;
  CHidingSpot *en_phsReservedHidingSpot = nullptr;
  INDEX en_ctSpawnSourceRequests = 0;
  // Camera controls of the database, found again by name at every Create
  // and restore (not saved).
  Handle<CCameraControl> en_hcc3rdPersonRideCamera;
  Handle<CCameraControl> en_hcc3rdPersonCamera;
  Handle<CCameraControl> en_hcc3rdPersonDeathCamera;
  BOOL en_b3rdPersonCameraDisabled = FALSE;
  FLOAT en_fLast3rdPersonCameraHitDistance = 0.0f;
  Time en_tmLastCameraRayCast{-100 * TIM_ONESECOND};
  FLOAT en_f3rdCameraBehindRatio = 1.0f;
  // The deathmatch score.
  SLONG en_slFrags = 0;

  // ---- Health, damage and condition ----
  // Read and written only through their accessors (guarded values).
  CSyncedSLONG en_slHealthMax;
  CSyncedSLONG en_slHealth;
  SLONG en_slLastFrameHealth = 0;
  CSyncedSLONG en_slArmor;
  SLONG en_slArmorMax = 200;
  SLONG en_slDamageDistributionError = 0;
  Time en_tmLastDamage{-1 * TIM_ONESECOND};
  SLONG en_slLastDamage = 0;
  SLONG en_slDamageUntilWound = 0;
  SLONG en_slAccuDamage = 0;
  Vector3f en_vAccuDamageDir = Vector3f(0, 0, 0);
  CStaticStackArray<Vector3f> en_avAccuDamagePos;
  SLONG en_slAccuHeal = 0;
  BOOL en_bHealing = FALSE;
  Time en_tmLastHeal{0};
  Vector3f en_vLastDamageDirectionAbs = Vector3f(0, 0, 0);
  // The kind of damage the puppet dies of; an explosion event sets it
  // before the puppet explodes.
  EDamageType en_dmtDeathDamageType = DMT_NONE;
  QuatVect en_qvDeathPlacement = QuatVect::Identity();
  FLOAT en_fFrozenPercentage = 0.0f;
  Time en_tmFrozenStateChanged{0};
  CShaderModifier *en_hcsmFrozenPercentageModifier = nullptr;  // owned
  Time en_tmLastPuppetKicked{0};
  Time en_tmLastNonPuppetKicked{0};
  Time en_tmLastDamageAppliedByMaterial{-100 * TIM_ONESECOND};
  Time en_tmLastDamageAppliedByContent{-100 * TIM_ONESECOND};
  BOOL en_bDisableFallingDamageOnNextTouch = FALSE;
  CStainEffectManager *en_semStainEffectManager = nullptr;  // owned
  CMaterialMixer *en_mmMaterialMixer = nullptr;             // owned
  INDEX en_ctAmmoPrimary = -1;    // -1: unlimited
  INDEX en_ctAmmoSecondary = -1;

  // ---- Movement, goals and steering ----
  EMoveType en_mtMoveType = MT_NONE;
  ULONG en_maMoveAbilities = 0;       // MoveAbilities
  ULONG en_maLastMoveAbilities = 0;
  ULONG en_maMoveAbilitiesTemp = 0;
  Vector3f en_vDesiredTempoAbs = Vector3f(0, 0, 0);
  Vector3f en_vLastDesiredTempoAbs = Vector3f(0, 0, 0);
  Vector3f en_vDesiredLookDirEul = Vector3f(0, 0, 0);
  FLOAT en_fPitchAddedToDesiredLookDirEul = 0.0f;
  BOOL en_bUserForcedDesiredLookDir = FALSE;
  BOOL en_bForceDesiredLookDir = FALSE;
  Vector3f en_vForcedDesiredLookDirEul = Vector3f(0, 0, 0);
  Vector3f en_vGoalPoint = Vector3f(0, 0, 0);
  Vector3f en_vLastReachedGoalPoint = Vector3f(0, 0, 0);
  Vector3f en_vPosWhenGPIsSet = Vector3f(0, 0, 0);
  BOOL en_bShouldRotateOnGP = FALSE;
  BOOL en_bPassThroughGoalPoint = FALSE;
  BOOL en_bGoalPointReached = FALSE;
  BOOL en_bPatrollingMarkers = FALSE;
  BOOL en_bBrakingToStopOnGP = FALSE;
  BOOL en_bRotatingOnGP = FALSE;
  Time en_tmStartedBraking{0};
  Vector3f en_vGoalPointRotationEul = Vector3f(0, 0, 0);
  Time en_tmNextGoalPointReachCheck{0};
  BOOL en_bLookAhead = FALSE;
  BOOL en_bLookAheadAllowed = TRUE;
  FLOAT en_fAllowedMovingRange = 0.0f;
  BOOL en_bAllowMovingForward = FALSE;
  Time en_tmForcingBackward{0};
  Time en_tmForcingForward{0};
  Time en_tmSlowingDown{0};
  FLOAT en_fMinSteerR = 0.0f;
  Time en_tmMaxSteeringStarted{0};
  Time en_tmMinSteerRLastLerped{0};
  Time en_tmLastSteeringRadiusAdjust{0};
  BOOL en_bSlowingDownToReachGP = FALSE;
  BOOL en_bMovingForward = FALSE;
  // Multipliers: 0 until the speed multipliers are reset (then 1.0).
  FLOAT en_fSpeedMultiplier = 0.0f;
  FLOAT en_fMoverMultiplier = 0.0f;
  FLOAT en_fDecelMultiplier = 0.0f;
  FLOAT en_fAccelMultiplier = 0.0f;
  FLOAT en_fTurningVelocityMultiplier = 0.0f;
  FLOAT en_fThrustAddingAngleOverride = 0.0f;  // negative: none
  FLOAT en_fPatrolSpeedMultiplier = 0.0f;
  FLOAT en_fPatrolRotateSpeedMultiplier = 0.0f;
  FLOAT en_fPatrolThrustAddingAngle = 0.0f;
  ULONG en_maPatrolingMoveAbilities = 0;  // MoveAbilities
  CAreaVelocityAdjuster en_ava;
  FLOAT en_fMaxAltitude = 3e38f;
  BOOL en_bDisableNavigation = FALSE;
  BOOL en_bDisableFeelers = FALSE;
  BOOL en_bDisableDeblocking = FALSE;
  Time en_tmLastTimeFlockingUpdated{0};
  CEntityArray en_eaNearPuppets;
  FLOAT en_fFlockingCacheTime = 3.0f;
  FLOAT en_fFlockingRange = -1.0f;
  FLOAT en_fInstanceFlockingCacheTime = -1.0f;
  FLOAT en_fInstanceFlockingRange = -1.0f;
  FLOAT en_fLastRotationAngle = 0.0f;
  FLOAT en_bLastFrameMoving = 0.0f;  // 0.0 or 1.0
  CBALocalMove *en_pbaLocalMove = nullptr;  // owned
  Time en_tmTeleportEffectStart{0};
  Handle<CEntity> en_penCurrentPathMarker;
  Handle<CEntity> en_penLastReachedMarker;
  BOOL en_bRotateOnLastPatrolingMarker = FALSE;
  ULONG en_ulAutoPatrolMarkerEntityID = 0xFFFFFFFFUL;  // -1: none

  // ---- Touch and contact ----
  BOOL en_bTouchedFloor = FALSE;
  BOOL en_bLastTouchedFloor = FALSE;
  BOOL en_bTouchedFloorOnce = FALSE;
  Vector3f en_vFloorNormal = Vector3f(0, 0, 0);
  Handle<CBody> en_hboFloor;
  // When the puppet last stood on a floor (a rag doll too).
  Time en_tmLastFloorTouch{0};
  Handle<CEntity> en_henTouchedWall;
  Vector3f en_vWallContact = Vector3f(0, 0, 0);
  BOOL en_bRealWallContact = FALSE;
  Ptr<CMaterialAttributes> en_pmaWall;
  BOOL en_bTouchedAnything = FALSE;
  Ptr<CMaterialAttributes> en_pmaMaterialTheirs;
  Ptr<CMaterialAttributes> en_pmaDipContentMaterial;
  FLOAT en_fMaxDotTouchNormalAndRelVelocity = 0.0f;
  Handle<CHull> en_hhuStrongestTouch;
  Vector3f en_vStrongestTouchNormal = Vector3f(0, 0, 0);
  FLOAT en_fFluidRatio = 0.0f;
  FLOAT en_fFluidDensity = 0.0f;
  BarrierCollision en_bcBarrierCollision = BC_BLOCKED_BY_BARRIER;

  // ---- Physical representation and appearance ----
  CMechanism *en_pmch = nullptr;        // owned
  CBody *en_pbo = nullptr;              // owned
  CJoint *en_pjo = nullptr;             // owned
  CModelRenderable *en_pre = nullptr;   // owned
  IDENT en_idCurrentMechanism;
  ULONG en_ulCurrentMechanismFlags = 0;  // MechanismFlags
  IDENT en_idLastSetMechanism;
  IDENT en_idLastSetCollisionCategory;
  ULONG en_ulLastSetMechanismFlags = 0;
  FLOAT en_fLastJointVelocity = 0.0f;
  QuatVect en_qvOriginalPlacement = QuatVect::Identity();
  Box3f en_boxCachedMechBoundingBox;
  Handle<CJoint> en_hjoCorrection;
  FLOAT en_fStretch = 1.0f;  // size of the puppet's model
  Color3f en_vAmbientBias = Color3f(0, 0, 0);
  FLOAT en_fAnimLerpTime = 0.2f;
  CPuppetFastLightComponent *en_ppflcFastLightComponent = nullptr;  // owned, made at Create
  Vector3f en_vNetPosition = Vector3f(0, 0, 0);
  Vector3f en_vNetMechVelocity = Vector3f(0, 0, 0);
  FLOAT en_fNetHeading = 0.0f;
  UBYTE en_ctClientVelocitySyncTrigger = 0;
  UBYTE en_ctLastSyncedVelocityTrigger = 0;
  Vector3f en_vClientPositionError = Vector3f(0, 0, 0);
  FLOAT en_fPositionErrorMeltingFactor = 1.0f;
  FLOAT en_fClientHeadingError = 0.0f;
  BOOL en_bAvatarViewMode = FALSE;

  // ---- Sound, effects and animation events ----
  Handle<CSoundSource> en_pssMouth;         // where the puppet's scheme terms play
  Handle<CSoundSource> en_pssMoving;        // only with PLF_USES_MOVING_SOUNDS
  Handle<CSoundSource> en_pssAlive;
  Handle<CSoundSource> en_pss0;
  Handle<CSoundSource> en_pss1;
  Handle<CSoundSource> en_pss2;
  Handle<CSoundSource> en_pss3;
  Handle<CSoundSource> en_hssBulletFlyBy1;  // bullets passing close by, by turns
  Handle<CSoundSource> en_hssBulletFlyBy2;
  INDEX en_ctBulletFlyBys = 0;              // which of the two plays next
  INDEX en_iLastSoundSrc = 0;
  FLOAT en_fMovingSoundVolume = 1.0f;
  CEffectRenderable *en_hfxAlive = nullptr;  // owned
  // Evaluates the animation events of the puppet's model for the puppet.
  CPuppetAnimEventHandler en_paehAnimEvents;
  // The looping sounds that animation events started, until they end.
  CScriptObjectContainer en_csoSoundAnimEventsToTerminate;
  CScriptObjectContainer en_csoEffectAnimEventsToTerminate;

  // ---- Attacks ----
  IDENT en_idCurrentAttackID;
  IDENT en_idCurrentBlast;
  INDEX en_ctShootingRoundsToFire = 0;
  INDEX en_iCurrentShootingRound = 0;
  INDEX en_ctExecutedShootingAttacks = 0;
  FLOAT en_fRotateTowardsFoeTime = 0.0f;
  Handle<CEntity> en_henShooter;
  BOOL en_bAttackDamageApplied = FALSE;
  BOOL en_bMeleeHitFoe = FALSE;
  IDENT en_idAutoGeneratedBlast;
  IDENT en_idAutoStartedBlastEffects;
  INDEX en_iLastFiredBarrel = 0;
  UBYTE en_ubLastSeenFireButtonStates = 0;
  Time en_tmFire0Pressed{-100 * TIM_ONESECOND};
  Time en_tmAttackDesired{0};
  Time en_tmAttackStarted{0};

  // ---- Rides, riders, tools and carrying ----
  Handle<CEntity> en_henRide;
  RidingState en_rsRidingState = RS_NOT_RIDING;
  IDENT en_idSeat;
  INDEX en_iWayToSeat = 0;
  CEntityArray en_eaRiders;
  CEntityArray en_eaDefaultRiders;
  Handle<CEntity> en_henCurrentClimbingRide;
  IDENT en_idCurrentSeat;
  INDEX en_iCurrentWayToSeat = 0;
  CCharacterMounts *en_hcpInstanceMounts = nullptr;  // owned
  BOOL en_bMountee = FALSE;
  CStaticStackArray<CAttachedCharacterTool> en_aactAttachedTools;
  CStaticStackArray<CDesiredCharacterTool> en_adctDesiredCharacterTools;
  CStaticStackArray<CDesiredCharacterTool> en_adctStoredToolsBeforeRiding;
  CStaticStackArray<CToolAnimRelation> en_atarToolAnimRelations;
  CStaticStackArray<CMountedTool> en_amtMountedTools;
  Ptr<CCharacterTool> en_pctFirstDesiredTool;
  Handle<CEntity> en_henPickedEntityOfFirstDesiredTool;
  BOOL en_bSetFirstDesiredToolImmediatelly = FALSE;
  Ptr<CCharacterTool> en_pctSecondDesiredTool;
  Handle<CEntity> en_henPickedEntityOfSecondDesiredTool;
  BOOL en_bSetSecondDesiredToolImmediatelly = FALSE;
  Handle<CEntity> en_henToolEntityToPick;
  Handle<CEntity> en_henLastThrownToolEntity;
  Handle<CEntity> en_henCarrying;
  INDEX en_iCarriedPartIndex = -1;
  QuatVect en_qvGrabRel = QuatVect::Identity();
  Handle<CBody> en_hboCarrying;
  Handle<CMechanism> en_hmechCarried;
  Handle<CJoint> en_hjoCarrying;

  // Takes one draw of the shared random generator.
  CPuppetEntity();
  // Frees what the puppet owns.
  ~CPuppetEntity() override;
  CPuppetEntity(const CPuppetEntity &) = delete;
  CPuppetEntity &operator=(const CPuppetEntity &) = delete;

  // Guarded health and armour.
  SLONG GetHealth(void) const { return en_slHealth.Get(); }
  // Sets both health and maximum health.
  void SetHealth(INDEX iHealth);
  SLONG GetMaxHealth(void) const { return en_slHealthMax.Get(); }
  void SetMaxHealth(SLONG sl) { en_slHealthMax.Set(sl); }
  SLONG GetArmor(void) const { return en_slArmor.Get(); }
  void SetArmor(SLONG sl) { en_slArmor.Set(sl); }
  // Enumeration values outside their type and FLOATs that are not finite,
  // as a file may hold them, take their defaults with a warning each.
  void mdPostRead(void) override;

  CDataType *mdGetDataType(void) const override;
  BOOL TestFlag16(void) const { return (en_pnfNetFlags & PNF_ALIVE) != 0; }
  // The colour of the fill of its health bar.
  virtual COLOR GetHealthBarColor(void) const { return 0xFFFF0000UL; }
  // Renders the scene from the puppet's view into the current draw port
  // (the puppet is the viewer entity in first person).
  virtual void RenderView(void);
  // Starts the events of the model renderable's queue passed since the last
  // evaluation; nothing without a model.
  void EvaluateAnimEvents(void);
  // The two states a dead puppet reaches after its death operations: its
  // corpse removed, or hidden. Searches for puppets skip both.
  virtual BOOL IsRemovedAfterDeath(void) const { return FALSE; }
  virtual BOOL IsHiddenAfterDeath(void) const { return FALSE; }
  // A spot leaves the world: the puppet that reserved it releases it
  // (ReleaseHidingSpot), a legged one leaving it when it is on it.
  virtual void OnHidingSpotRemoved(CHidingSpot *phs);
  // Turns a rag-doll corpse into a static one: it leaves the world
  // information's corpses and its bodies come to rest.
  virtual void FinishCorpse(void);
  // Gives the puppet its brain.
  virtual void SetBrain(CEntity *penBrain);
  // The puppet the puppet's brain fights; null while it fights nobody.
  virtual CEntity *GetFoe(void);
  // Whether no puppet counts it as a foe; only a player's cheat does that.
  virtual BOOL IsInvisibleToFoes(void) const { return FALSE; }
  // Whether the player brain operating the puppet is this machine's player.
  virtual BOOL IsLocalPlayer(void) const;
  // Where the puppet looks from: the third-person camera's placement while
  // it uses one, else its eyes (the view origin).
  virtual QuatVect GetViewPlacement(void);
  // Moves the puppet to the placement at rest.
  virtual void Teleport(const QuatVect &qvPlacement);
  // Killing damage (the largest amount) of the type from the direction,
  // dealt at the puppet's placement by the inflictor (the puppet itself
  // when null), through the puppet's damage reception.
  void Kill(const Vector3f &vDirection, EDamageType dmt, CPuppetEntity *penInflictor);
  // Changes the frags; reaching the game's frag limit wins the match for
  // the player whose brain drives the puppet.
  void AddFrags(SLONG slDelta);

  // ---- Damage reception; health, death and the corpse ----

  // The world's and physics' way in: a hit skips the base pre-processing,
  // which OnReceiveDamage runs itself on the scaled amount.
  void ReceiveDamage(CDamage &dmg) override;
  void OnReceiveDamage(CDamage &dmg) override;
  virtual BOOL IsInvulnerable(void);
  virtual BOOL IsProtectedBySeat(void);
  // The surviving damage after the bookkeeping; empty here.
  virtual void OnDamaged(SLONG slDamage);
  // A damage that did not kill, after the wound count: the brain hears of it.
  virtual void OnDamageReceived(const Handle<CEntity> &henSourceBrain, SLONG slDamage);
  virtual BOOL AcceptsDamageFrom(const CDamage &dmg, EDamageType dmt);
  // The difficulty's factor on damage from the source (may be null).
  virtual FLOAT GetReceivedDamageFactor(CPuppetEntity *penSource);
  // TRUE when an attached shield takes the hit; a puppet without tools has none.
  virtual BOOL AbsorbByShield(const CDamage &dmg);
  virtual void OnWound(void);
  virtual IDENT GetWoundAnimation(void);
  // 2 means in water; the base puppet is never in water.
  virtual INDEX GetMedium(void) { return 0; }
  virtual BOOL AcceptsSurfaceDamage(CJorrMaterial *pmat);
  virtual void ApplySurfaceDamage(void);
  virtual SLONG GetKillScore(void);
  virtual void KillWithDirection(FLOAT fX, FLOAT fY, FLOAT fZ, EDamageType dmt, const IDENT &idWeapon, CEntity *penSource);
  virtual FLOAT GetDamageFactor(void) { return 1.0f; }
  // ---- Player damage ----
  // Cold leaves a puppet's health alone; the player freezes to death.
  virtual BOOL TakesColdDamage(void) { return FALSE; }
  // The model's own name of the animation, empty when it has none.
  IDENT GetAnimIfPresent(const IDENT &idAnim);
  BOOL CanBlowUp(void);
  // Script-callable queries of the last damage.
  void ReportDamage(void);
  SLONG GetLastDamage(void);
  Handle<CEntity> GetLastDamager(void);
  FLOAT GetTimeFromLastDamage(void);
  void DropDead(FLOAT fImpactRelX, FLOAT fImpactRelY, FLOAT fImpactRelZ);
  // The kicks and surface damage of one contact of the puppet's hulls;
  // then OnTouchHook, unless the puppet is dead or went away.
  void OnTouch(const SContactNotification &cn) override;
  // The core's part; FALSE for a dead puppet's touch.
  BOOL HandleTouch(const SContactNotification &cn);
  virtual void OnDeadTouch(const SContactNotification &cn) { (void)cn; }
  virtual void OnTouchHook(const SContactNotification &cn) { (void)cn; }
  virtual BOOL IsKickable(void) { return TRUE; }
  virtual void OnKicked(const Vector3f &vImpulse) { (void)vImpulse; }
  virtual FLOAT GetMaxFloorSlopeAngle(void);
  // Owned by the movement code: the puppet's full speed (0 in the base
  // puppet), and a push of its body by an impulse.
  virtual FLOAT GetMaxSpeed(void);
  virtual void ApplyForceImpulse(const Vector3f &vImpulse);
  // Owned by state switching: cancels the thinks and stores the state.
  virtual void SetState(PuppetState ps);

  virtual SLONG GetArmorMax(void);
  virtual void SetArmorMax(SLONG slArmorMax);
  // Health within [0, maximum]; nothing on a network client.
  virtual void ReceiveHealth(SLONG slAmount, BOOL bFillsAboveHalf = FALSE);
  // Healing per second (-1 without parameters), and the health at which it
  // starts and ends, scaled by the current maximum.
  virtual void GetHealingParams(SLONG &slPerSecond, SLONG &slStart, SLONG &slEnd);
  virtual void StepHealing(void);
  // Called by SetAlignment once it read the name.
  virtual void StoreAlignment(EBrainAligment ba);
  INDEX GetNominalHealth(void);
  BOOL IsAlive(void);
  void BeInvulnerable(BOOL bTurnOn);
  void MarkAsMiniBoss(void);
  void AllowRecharging(BOOL bAllow);
  BOOL CanReceiveHealthItem(BOOL bFillsAboveHalf);
  virtual void PlayDeathSound(void);
  virtual BOOL CountsAsKill(void) { return TRUE; }
  virtual void OnDeath(void);
  virtual void StopLiving(void);
  virtual CString GetDestructionPrefix(void);
  virtual void DisposeCorpse(void);
  virtual BOOL CanDisposeCorpse(void) { return TRUE; }
  virtual void FadeOut(void);
  virtual void StartCorpseBurnOutEffect(void);
  void DisappearCorpseIfPosible(void);
  // Owned by creation and boot: the final shut-down.
  virtual void OnLocalShutDown(void);

  // ---- Line of sight ----
  // The puppet looks from its view origin and shoots from its shoot origin;
  // others look and shoot at its look-at and shoot-at points.
  QuatVect GetLOSPlacement(LOSRequestPurpose lrpPurpose) override;
  Vector3f GetLOSTargetPoint(LOSRequestPurpose lrpPurpose) override;

  // ---- Character tools ----
  // Wishes (desired tools, one per limb) and holdings (attached tools, each
  // an attachment of the model named by the tool's identifier); every step
  // reconciles them through the tools' draw, store, pick and throw
  // animations.
  // Wants the tool in its limb (replacing the wish on that limb); the same
  // tool with the same picked entity again changes nothing.
  void SetDesiredTool(CCharacterTool *pctTool, BOOL bImmediatelly, CEntity *penPicked);
  // Drops the first wish of the tool, keeping the order of the others.
  void RemoveDesiredTool(CCharacterTool *pctTool);
  BOOL HasDesiredTool(CCharacterTool *pctTool);
  CDesiredCharacterTool *FindDesiredToolForLimb(const IDENT &idLimb);
  CAttachedCharacterTool *FindAttachedTool(CCharacterTool *pctTool);
  BOOL IsToolAttached(CCharacterTool *pctTool);
  CAttachedCharacterTool *FindAttachedToolForLimb(const IDENT &idLimb);
  // Holds the tool (its model, or the picked entity's) as an attachment of
  // the model; null without a tool or a model instance.
  CAttachedCharacterTool *AttachTool(CCharacterTool *pctTool, CharacterToolAction cta, CEntity *penPicked);
  // Lets go of the tool at once (the last held tool takes its place).
  void DetachTool(CCharacterTool *pctTool);
  void DetachAllTools(void);
  void UpdateToolActions(void);
  void StartDrawingTool(CCharacterTool *pctTool);
  void StartStoringTool(CCharacterTool *pctTool);
  void StartPickingTool(CCharacterTool *pctTool);
  void StartThrowingTool(CCharacterTool *pctTool);
  // Ties the newest animation of the model's queue to the tool.
  void AddToolAnimRelation(CCharacterTool *pctTool);
  CCharacterTool *GetToolOfAnim(ULONG ulAnim);
  void RemoveToolAnimRelation(ULONG ulAnim);
  // Lets the held tool go into the world: the picked entity put back at the
  // hand, or a new entity from the tool's creator.
  virtual void ReleaseTool(CCharacterTool *pctTool);
  // The absolute placement of the tool's hold point.
  virtual QuatVect GetToolPlacement(CCharacterTool *pctTool);
  // Wishes for the mounted tools of the parameters and the instance, taken
  // at once.
  virtual void SetUpMountedTools(void);
  // What the tool animation events do, over the played animation (its
  // identifier) that fired them.
  virtual void OnDrawToolAnimEvent(FLOAT fDrawingPeriod, ULONG ulAnim, CCharacterTool *pctSpecificTool);
  virtual void OnStoreToolAnimEvent(FLOAT fStoringPeriod, ULONG ulAnim);
  virtual void OnAttachToolAnimEvent(FLOAT fLerpPeriod, ULONG ulAnim);
  virtual void OnDetachToolAnimEvent(ULONG ulAnim);
  // Picks the world entity up as the tool (the generic entity tool for
  // none).
  void PickTool(CEntity *penEntity, BOOL bImmediatelly, CCharacterTool *pctTool);
  void DrawTool(CCharacterTool *pctTool, BOOL bImmediatelly);
  // Gives up the tool (at once when immediately); runs on every machine.
  void srvStoreTool(CCharacterTool *pctTool, BOOL bImmediatelly);
  // Throws the tools marked to be thrown when the puppet dies.
  virtual void ThrowToolsOnDeath(void);
  // The script forms.
  void ScriptPickTool(const Handle<CEntity> &henEntity, INDEX iImmediatelly, const Ptr<CCharacterTool> &pctTool);
  void ScriptDrawTool(const Ptr<CCharacterTool> &pctTool);
  void ScriptStoreTool(const Ptr<CCharacterTool> &pctTool);
  void ScriptSrvStoreTool(const Ptr<CCharacterTool> &pctTool, INDEX iImmediatelly);

  // ---- Tool throwing ----
  // Arms the throw of a held tool: its wish goes, and the held entry is
  // told to be thrown by the named description at the target (may be none).
  // Runs on every machine.
  void srvThrowTool(CCharacterTool *pctTool, const IDENT &idDescription, const Handle<CEntity> &henTarget);
  void ThrowTool(CCharacterTool *pctTool);
  // Throws the first held tool whose picked entity still exists.
  void ThrowPickedTool(void);
  // At the target, or at the look target when the target is gone; with
  // neither nothing happens.
  void ThrowToolAtTargetEntity(CCharacterTool *pctTool, const IDENT &idDescription, const Handle<CEntity> &henTarget);
  void ThrowPickedToolAtTargetEntity(const IDENT &idDescription, const Handle<CEntity> &henTarget);
  Handle<CEntity> GetLastThrownTool(void);
  // The first throw description of the parameters of that name; null
  // without parameters or a match.
  const CThrowDescription *FindThrowDescription(const IDENT &idName);
  // The launch that lands the thrown tool on the target from the placement.
  Vector3f GetAimedThrowVelocity(CAttachedCharacterTool &act, CEntity *penTarget, const QuatVect &qvPlacement);
  // The script forms.
  void ScriptThrowTool(const Ptr<CCharacterTool> &pctTool);
  void ScriptSrvThrowTool(const Ptr<CCharacterTool> &pctTool, const IDENT &idDescription,
                          const Handle<CEntity> &henTarget);
  void ScriptThrowToolAtTargetEntity(const Ptr<CCharacterTool> &pctTool, const IDENT &idDescription,
                                     const Handle<CEntity> &henTarget);

  // ---- What animation events do to a puppet ----
  // The base puppet carries no weapons or tools: these do nothing
  // until a puppet kind gives them a body.
  // Blows the puppet up, dying of en_dmtDeathDamageType.
  virtual void Explode(void);
  // How much larger the puppet's material hit effects of that type are.
  FLOAT GetMaterialEffectStretch(const IDENT &idMaterialEffectType) const;
  // Plays the term's sound on the source of the type. A looping sound is
  // remembered with the serial until TerminateSoundEvent, and answers TRUE;
  // anything else (no source, no sound, a one-shot sound) FALSE.
  BOOL StartSoundEvent(CJorrSoundAnimEvent *pjsae, PuppetSoundSourceType psst, ULONG ulEventSerial);
  // Stops the looping sound of that serial; nothing when there is none.
  void TerminateSoundEvent(ULONG ulEventSerial);

  // ---- Stretches taken from the parameters ----
  // How much larger the puppet's effects are: the body's stretch times the
  // instance's; 1.0 without parameters.
  virtual FLOAT GetEffectStretch(void) const;
  // ---- Movement: desired tempo and look, goal points, steering, the drive's ratios ----
  // A direction whose length is the wanted fraction of full speed.
  // 0 until the speed multipliers are reset.
  // What a client's puppet still has to remove of its error against the server.

  // The placement's angles.
  virtual Vector3f GetLookDirEul(void);
  virtual void SetLookTarget(CEntity *penTarget);
  // Maximum speeds along the local axes; zero: no per-axis shaping.
  virtual Vector3f GetMaxLocalSpeeds(void);
  // 3e38 stops at once.
  virtual FLOAT GetMaxDeceleration(void);
  virtual FLOAT GetMaxAcceleration(void);
  // Whether the tempo keeps its vertical part.
  virtual BOOL MovesIn3D(void);
  // Whether the puppet may turn in place on a goal point.
  virtual BOOL RotatesOnGoalPoint(void);
  // Horizontal unit forward of the placement; zero when it is vertical.
  virtual Vector3f GetFrontDir(void);
  // Heads for the point and runs on through it; with look-ahead the puppet
  // looks where it runs, else at its look target or along its way.
  virtual void LookAtPoint(const Vector3f &vPoint);
  // Whether the horizontal front lies within 20 degrees of the direction's
  // horizontal part; a vertical direction is faced from anywhere.
  virtual BOOL IsFacingDirection(const Vector3f &vDirection);
  // The signed horizontal angle (radians, positive to the left) from the
  // front to the look target; 0 without a target or a front.
  virtual FLOAT GetAngleToLookTarget(void);
  // The maximal running speed with the puppet's multipliers; 0 when that is
  // no finite number.
  virtual FLOAT GetMaxRunSpeed(void);
  virtual Vector3f GetDesiredLookDirEul(void);
  virtual Vector3f GetGunFrontDir(void);
  virtual void SetDesiredTempo(const Vector3f &vTempo);
  virtual void SetDesiredLookDirEul(const Vector3f &vAngles);
  virtual void SetDesiredTempoAndLookDir(const Vector3f &vTempo, const Vector3f &vAngles);
  virtual void StopMoving(void);
  // Turns the move type, goal point, look target and forced look into the
  // desired tempo and look of this step.
  virtual void CalculateDesiredTempoAndLookDir(void);
  // Keeps goal points out of the turning circles of a puppet that cannot strafe.
  virtual void SteerTowardsGoalPoint(void);
  // Learns the radius the body really turns on at maximum steering.
  virtual void AdjustSteeringRadius(void);
  // Writes the desired look from a unit direction, with the added pitch.
  void SetDesiredLookDirFromDirection(const Vector3f &vDirection);
  // The stored desired pitch wrapped with the added pitch.
  void WrapDesiredPitch(void);

  virtual BOOL IsThrustAllowed(const Vector3f &vTempo);
  virtual void MeltClientPositionError(void);
  // Kinds adjust the corrected angles before they are applied.
  virtual void AdjustHeadingCorrection(Vector3f &vAngles);
  // The kind's drive; the base only reports that the kind has none.
  virtual void LerpToDesiredVelocityAndLook(void);
  // The desired tempo and look as drive commands in the puppet's frame.
  virtual void CalculateMovingAndRotatingRatios(Vector3f &vMoving, Vector3f &vRotating);
  virtual void FollowPlacementEntity(void);

  // Full speed before multipliers; the base puppet has none.
  virtual FLOAT GetBaseSpeed(void);
  virtual FLOAT GetMaterialSpeedMultiplier(CJorrMaterial *pmaMaterial);
  FLOAT GetSpeedMultiplier(void);
  // The full speed the kind has now: its maximal speed times the speed
  // multiplier; 0 when that is no number.
  virtual FLOAT GetCurrentMaxSpeed(void);
  virtual FLOAT GetDesiredSpeed(void);
  virtual FLOAT GetDesiredSpeedRatio(void);

  // TRUE when the puppet already stands on the point (with the check).
  virtual BOOL SetGoalPoint(const Vector3f &vPoint, BOOL bCheck);
  virtual void OnGoalPointReached(void);
  // ---- Patrolling ----
  // Goal-point variants the AI's behaviours pick from; each sets the arrival
  // flags after the checked set (see GoalPoints.cpp).
  virtual BOOL SetGoalPointPassThrough(const Vector3f &vPoint);
  virtual void SetGoalPointPassThroughNow(const Vector3f &vPoint);
  virtual BOOL SetGoalPointAndStop(const Vector3f &vPoint);
  virtual BOOL SetGoalPointAndRotate(const Vector3f &vPoint, const Vector3f &vRotationEul);
  virtual BOOL SetGoalPointChecked(const Vector3f &vPoint);
  // The nearest path marker; a puppet standing on one starts towards the
  // one after it. Each follows one link at most, so broken or looping
  // chains cost nothing.
  virtual CPathMarkerEntity *FindClosestPathMarker(void);
  virtual CPathMarkerEntity *FindPatrolStartMarker(void);
  // The patrol switch, relayed from the authority to the other machines.
  virtual void DoStartPatroling(void);
  virtual void DoStopPatroling(void);
  // The names the brain's patrolling state uses.
  void StartPatrolling(void) { DoStartPatroling(); }
  void StopPatrolling(void) { DoStopPatroling(); }
  // Script functions of patrols; a shut-down puppet ignores them.
  CString PatrolMarkers(const Handle<CPathMarkerEntity> &henStartMarker, BOOL bRotateOnLastMarker);
  void ContinuePatrolingMarkers(void);
  void StopPatrolingMarkers(void);
  void SetPatrolingSpeedMultiplier(FLOAT fSpeedMultiplier);
  void SetPatrolingRotateSpeedMultiplier(FLOAT fRotateSpeedMultiplier);
  Handle<CPathMarkerEntity> GetLastReachedMarker(void);
  void SetCurrentPath(const Handle<CPathMarkerEntity> &henPathMarker);
  // The same for a marker the brain already holds; null clears it.
  void SetCurrentPathMarker(CPathMarkerEntity *penMarker);
  // Walking pace on enemy markers that do not ask to run; puppet kinds with
  // moving parameters slow down here, the plain puppet keeps its pace.
  virtual void SetWalkingPace(void) {}
  // ---- end of Patrolling ----
  // ==== Creation, boot, reset, shut-down and deletion; mechanism, model
  // and brain set-up ====
  // Not owned: the spot tells the puppet when it leaves the world.
  // Owned; made at creation for every puppet that is no spawner's template.
  CPuppetAnimEventHandler *en_hpaehAnimEventHandler = nullptr;

  // Creation from the placed properties (none: a client making the puppet
  // from network data), the update of the placed links, and the boot.
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnBoot(void) override;
  void OnShutDown(void) override;
  void OnDelete(void) override;
  void OnMechanismDeleted(CMechanism *pmech) override;
  CModelRenderable *GetModelRenderable(void) override { return en_pre; }
  // The model stays out of the puppet's own first-person view.
  BOOL IsRenderableVisible(CRenderable *pre) override;
  CMechanism *GetMechanism(void) override { return en_pmch; }
  // The parameters of the obsolete identifier; null when missing or of the
  // wrong class.
  virtual Ptr<CPuppetParams> LoadParamsByName(const IDENT &idPuppet);
  // The class of parameters a puppet kind asks for; none in this class.
  virtual IDENT GetOwnParamsClassName(void) const { return IDENT(); }
  virtual void StartAliveEffects(void);
  virtual void ShowParamAttachments(void);
  virtual SLONG GetMaxHealthFromParams(void);
  virtual void RegisterWithWorldInfo(void);
  virtual void UnregisterFromWorldInfo(void);
  virtual void ResetSpeedMultipliers(void);
  virtual void ResetState(void);
  virtual void ResetTouchState(void);
  // The wall contact as every step leaves it: no wall, far below.
  void ResetWallContact(void);
  // The reserved hiding spot is given back (legged puppets also leave it).
  virtual void ReleaseHidingSpot(void);
  virtual void StartAfterBoot(void);
  virtual void StartSteppingUnlessTemplate(void);
  virtual Handle<CEntity> LinkBrain(CEntity *penBrain);
  // The puppet and the brain name each other (a brain moving between
  // puppets); nothing else changes.
  void AttachBrain(CEntity *penBrain) { LinkBrain(penBrain); }
  // Moves the puppet (its ride while riding); with the effect the spawn
  // effect shows where it arrives.
  BOOL Teleport(const QuatVect &qvPlacement, BOOL bWithEffect) override;
  virtual BOOL TeleportMechanism(const QuatVect &qvPlacement, BOOL bResetVelocity);
  // A spawner's template or a multi-spawner's: never comes alive.
  BOOL IsTemplate(void) { return en_henSpawner.Get() != nullptr || en_bMultiSpawnerTemplate; }
  // The global ranges of the puppet's sounds for its alignment, with the
  // parameters' own ranges over them.
  void GetPuppetSoundRanges(FLOAT &fFallOff, FLOAT &fHotSpot, BOOL bMoving) const;
  // The mouth, alive and four general sources, on the model renderable.
  void CreateSoundSources(void);
  // The auxiliary entity that fires the puppet's projectiles.
  virtual void CreateShooter(void);
  // What the game's difficulty multiplies an evil puppet's health by; 1
  // without game information.
  FLOAT GetEnemyHealthFactor(void) const;

  // Model and mechanism.
  virtual CString GetDefaultEditorModel(void);
  virtual Ptr<CModelConfiguration> GetModel(void);
  virtual void SetCollisionCategory(const IDENT &idCategory);
  virtual IDENT GetCollisionCategoryName(void);
  virtual IDENT GetDefaultMechanismName(void) { return IDENT("Default"); }
  virtual BOOL ReSetMechanism(void);
  virtual void SetupModel(const QuatVect &qvPlacement);
  virtual BOOL SetCurrentMechanism(const IDENT &idMechanism, const IDENT &idCategory, ULONG ulFlags);
  virtual void DeleteCurrentMechanism(BOOL bCheck);
  virtual BOOL ReSetMechanismUpright(void);
  virtual void ReleaseMechanismAndModel(void);
  // Brain.
  virtual BOOL CreateBrain(void);
  virtual IDENT GetBrainPropertiesClassName(void);
  virtual void DeleteBrain(BOOL bUnused);
  virtual void RestoreDefaultBrain(void);

  // What later features do at creation, boot and shut-down; a puppet
  // without them (no riders, tools, carried object, patrol or moving
  // sounds) does what these bodies do.
  virtual void PlayAliveAnimation(void);
  virtual void ScheduleNextIdleSound(void);
  virtual void MarkNonIdle(void);
  virtual void StartPatrolingFromMarker(CEntity *penMarker);
  virtual void StartMovingSound(const IDENT &idSound) { (void)idSound; }
  virtual void StopAllSounds(void);
  // Whether the puppet leaves the active corpses when it is deleted.
  virtual BOOL RemovesCorpseOnDelete(void) { return FALSE; }
  // Run at the end of creation / at boot without a spawner; puppet kinds
  // start their first animation here.
  virtual void OnCreateFinished(void) {}
  virtual void OnBootWithoutSpawner(void) {}
  // What the puppet asks of the spawners it belongs to: the rising
  // animation of the spawner that spawned it, its registration with its
  // death spawner, and telling the spawner whose template it is.
  virtual IDENT GetSpawneeAnimationOfSpawner(void);
  virtual void RegisterWithDeathSpawner(void);
  virtual void TellSpawnerItsTemplate(CEntityProperties *pep);
  // The path marker of that entity ID to patrol from at boot; none when the
  // entity is missing or no path marker.
  virtual CEntity *FindPathMarker(ULONG ulEntityID);
  // Whether the entity is a tactic entity of the AI (CTacticEntity).
  virtual BOOL IsTacticEntity(CEntity *pen);
  // After a teleport: the brain and the hostile puppets' foe managers hear
  // of it; brains keep no foes yet, an operating brain resets its client.
  virtual void OnTeleported(void);
  // Script-callable: the spawnee's rising animation is over.
  void SpaweeAnimationFinished(void);
  // The model effect term of the name (a term of the model's particle
  // scheme) and its spawning on the model renderable.
  virtual BOOL ModelHasEffect(const IDENT &idEffect);
  virtual void SpawnModelEffect(const IDENT &idEffect, const QuatVect &qvRelative, FLOAT fStretch, FLOAT fPower,
                                BOOL bAlive);
  // ---- State switching, generic animation and the step ----

  // The one way the state changes: pending thinks go, the old state's
  // leaving action runs, then the new state is stored.
  // Also what scheduled thinks call to end a state.
  virtual void SetDefaultState(void);
  virtual BOOL IsIdle(void);
  virtual void SetIdleState(void);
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
  // Lets go of the reserved hiding spot, when the puppet still holds it.
  virtual void ReleaseReservedHidingSpot(void);
  // Gives up the spot held so far and holds this one.
  virtual void ReserveHidingSpot(CHidingSpot *phs);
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
  virtual void ApplyContentDamage(void);
  virtual void BeginSpawnSource(void);
  virtual void CreateMiniBossHealthBar(void);
  // Pieces of the step whose puppets without the feature do nothing.
  virtual void UpdateDifficultyFade(void);
  virtual BOOL HasFallingDamage(void);
  virtual void CheckFallingDamage(void);
  virtual void StepRiders(void);
  virtual BOOL IsOperatedBy(CEntity *penOperator);
  virtual BOOL UsesThirdPersonView(void);
  virtual QuatVect GetThirdPersonViewPlacement(void);
  virtual void ApplyOperatorControl(void);
  virtual void HandleOperatorFireButtons(void);
  virtual void StepCarriedObject(void);
  virtual void UpdateFlocking(void);
  virtual void ApplyFeelers(void);
  // ---- Feelers and flocking ----
  // How high the puppet can jump up; the feelers start no lower than 0.5 m.
  virtual FLOAT GetJumpHeight(void);
  // Weight of one neighbour at the distance (past the 0.5 m core) against
  // the distance the two want between them: negative repels.
  virtual FLOAT GetFlockingAttractionFactor(FLOAT fDesiredDistance, FLOAT fDistance);
  // ---- end of feelers and flocking ----
  virtual void StartSpawnEffect(void);
  virtual void UpdateDebugDisplay(void);
  // ---- Debug display (Debug/PuppetDebugDisplay.cpp) ----
  // What the brain says of the marker (else of the auto-patrol marker, else
  // of the current one); empty while being deleted or without a brain.
  virtual CString GetPathDescription(CEntity *penMarker, INDEX iIndex);
  // The model's animation queue, outdated states pruned first: one line per
  // played animation with its events, flags and strength.
  CString DumpAnimQueue(void);
  // ---- end of debug display ----
  virtual FLOAT GetMovingSoundRatio(void);
  virtual void StartNotMovingSound(void);
  virtual void StartMovingSound(void);
  virtual void NotifyRidersRideMoves(BOOL bMoves);
  virtual void StepTools(void);
  virtual void StepBurnOut(void);
  virtual void StepFastLight(void);
  virtual void StartIdleBehavior(FLOAT fSeconds);
  // Removes the joint that rights an auto-fixing ride.
  void DeleteCorrectionJoint(void);
  virtual FLOAT GetDesiredHeading(void);
  virtual BOOL AcceptsContentDamage(CMaterialAttributes *pma);
  // Ends a running local move (also when PS_LOCAL_MOVE is left): the
  // speed multipliers back, the puppet stopped, the kept action freed;
  // nothing once the move has ended.
  virtual void EndLocalMove(void);
  virtual void EndShootingState(void);
  virtual void EndMeleeState(void);
  virtual BOOL SetupMechanism(const IDENT &idMechanism, const IDENT &idCollisionCategory, ULONG ulMechanismFlags);

  // ---- Animation, sound and animation-event control ----

  // Operations of neighbouring groups these call; each answers here what a
  // puppet without that feature does.
  virtual void ClearLookTarget(void);

  // Animation-event operations.
  virtual void ShowAttachmentByEvent(const IDENT &idAttachment);
  virtual void HideAttachmentByEvent(const IDENT &idAttachment);
  // The hit effect of the term for the material under the puppet, at the
  // attachment (the placement for none).
  virtual void OnMaterialEffectAnimEvent(const IDENT &idEffectTerm, const IDENT &idAttachment);
  // TRUE when the sound or effect is to end with its event (key).
  virtual BOOL OnSoundAnimEvent(CJorrSoundAnimEvent *pjsae, ULONG ulKey);
  virtual BOOL OnEffectAnimEvent(CJorrEffectAnimEvent *pjeae, ULONG ulKey);
  virtual BOOL OnShakeAnimEvent(CJorrShakeEffectAnimEvent *pjseae);
  virtual void TerminateSoundAnimEvent(ULONG ulKey);
  virtual void TerminateEffectAnimEvent(ULONG ulKey);

  // ---- Bones moving parts; scripts stopping the puppet ----
  // TRUE when the animated bones carry the mechanism's parts with them.
  virtual BOOL DoBonesMoveParts(void);
  // Scripts' StopMoving: nothing while the entity is being deleted.
  void ScriptStopMoving(void);

  // Sounds.
  // en_pss1, en_pss2, en_pss3, en_pss0 in turn.
  virtual CSoundSource *GetNextSoundSource(void);
  void GetSoundRanges(FLOAT &fHotSpot, FLOAT &fFallOff) const;
  void PlaySound(const Ptr<CBaseSound> &pbsSound, FLOAT fVolume, FLOAT fPitch, FLOAT fPitchRandom);
  // The term from the sound scheme of the puppet's model on its mouth;
  // false when nothing played.
  BOOL PlaySchemeSound(const IDENT &idName);
  // Plays the event's term from the sound scheme of the puppet's model on
  // the source; the variation played, or null.
  virtual CWeightedSound *PlayEventSound(CSoundSource *pss, CJorrSoundAnimEvent *pjsae);

  // Animation. Channels: "All" and "" 4, "Body" 5, "Head" 6, "Face" 7.
  virtual INDEX GetAnimLayerChannel(const IDENT &idLayer);
  // Plays on channel 4 of a new cloned state; the length less the cut-back.
  virtual FLOAT PlayAnimation(const IDENT &idAnimation, FLOAT fFadeIn, FLOAT fCutBack, ULONG ulFlags);
  void PlayAnim(const IDENT &idAnimName);
  void PlayAnimLoop(const IDENT &idAnimName);
  // Seconds the caller waits for the animation; 0 when it does not wait.
  FLOAT PlayAnimWait(const IDENT &idAnimName, FLOAT fFadeInTime, FLOAT fCutBackTime);
  FLOAT PlayAnimNet(const IDENT &idAnimName);
  void PlayAnimNetRemote(const IDENT &idAnimName);
  void StopAnim(void);
  void StopAnimNet(void);
  void StopAnimNetRemote(void);
  void AddAnim(const IDENT &idAnimation, const IDENT &idLayer, BOOL bRemoveOnEnd, BOOL bLooping,
               FLOAT fSpeedMultiplier, FLOAT fStrength, BOOL bReverse);
  void RemoveAnim(const IDENT &idAnimation);
  void RemoveLayer(const IDENT &idLayer);
  void NewClonedState(FLOAT fFadeInTime);
  void NewClearState(FLOAT fFadeInTime);
  void RandomizeAnimations(FLOAT fOffset, FLOAT fMinSpeed, FLOAT fMaxSpeed, FLOAT fMinStrength, FLOAT fMaxStrength);
  void Appear(BOOL bDisableEffect);
  void Disappear(BOOL bDisableEffect);
  void SelfDelete(void);
  void ChangeState(const IDENT &idNewState);
  // Whether the puppet lives and is not being deleted: what the script
  // functions that only act on a living puppet ask.
  BOOL IsLivingForScripts(void) const;

  // ---- Instance copies, the fast light and what a reset or shut-down empties ----

  // The instance's own mounts and moment handler, deep copies of the
  // properties' ones (the properties keep theirs).
  void CopyInstanceMounts(CPuppetProperties *ppp);
  void CopyMomentHandler(CPuppetProperties *ppp);
  // Frees the copies and the local move.
  void FreeInstanceRecords(void);
  void FreeLocalMove(void);
  // The puppet's own copy of the local move's action in en_pbaLocalMove
  // (none when the copy is no local move), the one before freed.
  void KeepLocalMove(CBALocalMove *pbaLocalMove);
  // Flashes the puppet's light (its own, its shooter's blasts, its weapons'
  // shots): made at the puppet's position moved by the offset, both scaled
  // by the puppet's stretch, and following it; a light already there takes
  // the new parameters and restarts.
  void StartFastLight(CFastLightParams *pflp, const Vector3f &vOffset);
  void RemoveFastLight(void);
  void FreeFastLightComponent(void);
  // Takes the two burn-out materials out of the material mixer.
  void RemoveBurnOutMaterials(void);
  // Empties the attached, desired and stored tool lists, the two desired-tool
  // references and the tool-animation relations.
  void ClearToolLists(void);
  // Empties the first and second desired tools a client is sent.
  void ClearSentDesiredTools(void);
  // ---- Death, explosion and the corpse's end ----
  // Gifts of items; the base puppet keeps no inventory, the player does.
  // TRUE on a network client, where the server decides what is picked.
  virtual BOOL ReceiveWeapon(WeaponIndex wi);
  virtual BOOL ReceiveAmmo(AmmoIndex ai, INDEX ctAmount);
  virtual void ReceivePowerUp(CEntity *penItem, PowerUpIndex pui, FLOAT fWastedTime);
  // Drops the item its parameters give for the shoot-outs it made before
  // dying; a puppet without thrown items drops nothing.
  virtual void ThrowItemAtDeath(void) {}
  // The explosion's "Explode" sound and effect of the model's schemes at
  // the puppet's placement, outliving the puppet.
  void SpawnExplosionSoundAndEffect(void);
  // The range damage of the explosion around the puppet (not on a client).
  void InflictExplosionDamage(void);
  // The scorch under a corpse that lies on a floor, at rest.
  void SpawnBurnOutDecal(void);
  // ---- A puppet read from a file ----
  // The file keeps no renderable: at boot it sets its model up again where
  // it was placed, and hangs the sound sources the file kept under it.
  void RestoreModelAfterRead(void);
  // ---- Rendered notice and placement ----
  // The renderer drew the model renderable (flagged by the corpse's
  // disposal): the disappearance check waits for an unseen moment.
  void OnRendered(CRenderable *pre) override;
  // Where the puppet is: its mechanism's placement, else its model
  // renderable's; placing it teleports the mechanism.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  void SetPlacement(const QuatVect &qvPlacement) override;

  // ---- AI control ----
  // Script functions through which levels and behaviours drive the brain
  // and its foe manager; each does nothing without a brain unless it logs.
  void EnableAI(void);
  void DisableAI(void);
  // Requests the step answers with the script events "AIEnabled" and "Idle".
  void NotifyAIEnabled(void);
  void NotifyIdle(void);
  CString GetCharacterClass(void);
  // Scripts' GetFoe: the foe's puppet, or the null handle.
  Handle<CPuppetEntity> ScriptGetFoe(void);
  void ForceFoe(const Handle<CPuppetEntity> &henFoeToForce);
  void HuntFoe(const Handle<CPuppetEntity> &henFoeToHunt);
  void LoseFoe(void);
  void DisablePlayerFoes(BOOL bTrue);
  void DisableNonPlayerFoes(BOOL bTrue);
  // By the display name, ignoring case; an unknown name is logged.
  void SetThreatSensitivity(const CString &strEnumUserName);
  Vector3f ScriptGetThreatSoundOrigin(void);
  void SetTacticEntity(const Handle<CEntity> &henTacticEntity);
  // The authority sends the call on as SetPlacementEntityRemote; a client
  // takes it only from the server.
  void SetPlacementEntity(const Handle<CEntity> &henPlacement);
  void SetPlacementEntityRemote(const Handle<CEntity> &henPlacement);
  // Run before the placement entity changes; legged puppets react.
  virtual void OnPlacementEntitySet(CEntity *penPlacement) { (void)penPlacement; }
  void ExecuteAIMoment(const IDENT &idAIMoment);
  // Scripts' SetLookTarget: a handle that does not resolve clears it.
  void ScriptSetLookTarget(const Handle<CEntity> &henEntity);
  BOOL IsAimable(void) const override;
  // An evil, living, vulnerable puppet whose body allows auto aim.
  BOOL IsAutoAimable(void) const override;
  // Network: the drive and steer ratios and the look, as the brain's mover
  // or a client's turning control gives them.
  void SetDriveSteerRatioAndLookDir(const Vector3f &vDriveSteer, const Vector3f &vLookDirEul);
  // ---- Spawn source ----
  // A spawner releases its spawnees out of the puppet: the puppet turns to
  // the spawner's launch direction, plays the prepare and the looping spawn
  // animation (whose events release at their attachments) or releases at
  // the spawner's attachment without one, until no request is left. Each
  // step is a think; a spawner that is gone ends the sequence.
  virtual void SpawnSourceStopped(void);
  virtual void OnLookDirMatched(void);
  // Releases at the no-animation attachment (only while a request is left).
  virtual void ManuallyReleaseSpawnee(void);
  // Another loop or release while requests are left, else back to PS_DEFAULT.
  virtual void OnSpawnSourceAnimationFinished(void);
  void OnSpawnSourcePrepareAnimationFinished(void);
  // Lets one spawnee go at the attachment (an animation event's call).
  virtual void ReleaseSpawnee(const IDENT &idAttachment);
  // Seconds the puppet needs to turn to its desired look; as soon as
  // possible for one that does not turn.
  virtual FLOAT GetTimeToReachDesiredLookDir(void);
  // Radians per second; the plain puppet turns at once (0).
  virtual FLOAT GetMaxRotationSpeed(void);
  // ---- end of spawn source ----
  // Whether the puppet sees its foe's puppet with the test of that purpose;
  // a sighting is recorded with the foe manager.
  virtual BOOL SeesFoe(LOSRequestPurpose lrpTestType);
  // ==== Shooting process, fire buttons and aim ====
  // The shoot anim event fires the blast of the current attack (the forced
  // attack, when one is given, starts a one-round attack of its own).
  virtual void OnShootAnimEvent(const IDENT &idBlast, const IDENT &idForcedAttack);
  // FALSE on a seat that forbids shooting, else whether the puppet is not
  // already shooting.
  virtual BOOL CanShoot(void);
  virtual BOOL CanShootFromSeat(void);
  // Starts the named shooting process for at least that many rounds.
  virtual void Shoot(const IDENT &idAttack, INDEX ctRounds);
  // The steps of the shooting process, each run by a scheduled think.
  virtual void Shooting_ApproachFoe(void);
  virtual void Shooting_WaitBeforePrepare(void);
  virtual void Shooting_Prepare(void);
  virtual void Shooting_PrepareEnded(void);
  virtual void Shooting_Aim(void);
  virtual void Shooting_AimingEnded(void);
  virtual void Shooting_CountBlast(void);
  virtual void Shooting_AutoGenerateBlast(void);
  virtual void Shooting_Reload(void);
  virtual void Shooting_ReloadEnded(void);
  virtual void Shooting_Finish(void);
  virtual PlayerFire FireButtonToPlayerFire(INDEX iButton);
  // Only in PS_DEFAULT or PS_IDLE: starts the attack bound to the button;
  // held, it goes on for as long as the attack is asked for.
  virtual void FireButtonPressed(INDEX iButton, BOOL bHold);
  virtual void FireButtonReleased(INDEX iButton);
  void Shooting_FireOneRound(void);
  // Also where a client takes over the server's shooting state.
  void StartShootingProcess(void);
  // Script-callable: the brain shoots or strikes and the script waits on the
  // answered latent function; the empty text without a brain.
  CString AttackShoot(const IDENT &idAttack, INDEX ctRounds, INDEX iKeep);
  CString AttackMelee(const IDENT &idAttack);
  // The script's press: always held.
  void ScriptFireButtonPressed(INDEX iButton);
  // A puppet without melee or leap attacks does nothing for these.
  virtual void Melee(const IDENT &idAttack);
  virtual void Leap(const IDENT &idAttack);
  // The process of the current attack; null when the parameters lack it.
  const CShootingProcess *FindCurrentShootingProcess(void);
  // The barrel attachment of the blast being fired; empty for none.
  virtual IDENT GetCurrentBlastAttachment(void);
  // Where the puppet aims at that distance: the shoot-at point of the
  // puppet its operator's aim assistance picked, or of its look target, or
  // straight ahead of its view.
  virtual Vector3f GetAimPoint(FLOAT fDistance);
  // The view (0) or shoot (1) origin; the shoot origin follows the current
  // blast's barrel.
  virtual QuatVect GetOriginPlacement(INDEX iKind);
  // The look-at (0) or shoot-at (1) point of the puppet.
  virtual Vector3f GetTargetPoint(INDEX iKind);
  // ---- Entity operations ----
  // The health indicator: white when dead, else red below a quarter of the
  // maximum health, yellow below three quarters, green above.
  virtual COLOR GetHealthColor(void) const;
  // The push a damage of that type and amount gives the body; 0 for the
  // types that never push.
  static FLOAT GetDamageImpulseStrength(EDamageType dmt, SLONG slAmount);
  // A damage pushes the body by that strength; a push that really moves it
  // frees it from the floor and from fall protection.
  void PreprocessDamage(CDamage &dmg) override;
  // After a damage pushed the body; nothing in this class.
  virtual void OnDamageImpulse(const Vector3f &vImpulse) { (void)vImpulse; }
  // How long a removed puppet's entity lingers: longer while alive or just
  // dead, so that its death is still shown.
  virtual FLOAT GetRemovalDelay(void) const;
  // How far the puppet is shown; a freshly dead one is shown from afar.
  virtual FLOAT GetVisibilityDistance(void) const;
  // A client has the puppet as far as it would be shown.
  FLOAT GetRelevantDistance(void) const override { return GetVisibilityDistance(); }
  // Adds the kills this puppet is worth to the level statistics. A
  // spawner's template stands for everything its spawner makes.
  virtual void CountKill(CLevelStats &ls, INDEX ctKills, BOOL bForced);
  // ---- Entity operations: queries ----
  // The model renderable's box; a unit box around the origin without one.
  void GetBoundingBox(Box3f &boxBounds) const override;
  // The cached box of the mechanism, else the bounding box.
  void GetMechanismBoundingBox(Box3f &boxBounds) const override;
  // The model renderable for the empty name, else the mechanism part of the
  // name, else the model renderable.
  CAspect *GetAspect(const IDENT &idName) override;
  // The model renderable and every part of the mechanism.
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // Threats are heard at the eyes.
  void GetThreatSoundOrigin(Vector3f &vOrigin) const override;
  // Only asked of puppets with parameters; 1.0 without.
  FLOAT GetDamageImpulseMultiplier(void) const override;
  // Every push makes peers take the velocity afresh; only the authority
  // moves the part of a mechanism.
  void ApplyDamageImpulse(CBody *pbd, const Vector3f &vPosition, const Vector3f &vImpulse) override;
  void RefindCameras(void) override;
  // Used and shown with a message while usage is enabled.
  ULONG GetManipulationFlags(void) const override;
  void EnableUsage(void) override;
  void DisableUsage(void) override;
  // Only a spawner can use the puppet as its spawn source.
  void SetSpawnSource(CEntity *penSpawner) override;
  void RequestSpawnSource(CEntity *penSpawner) override;
  // The body's velocities; zero without a body. Setting the linear one
  // marks the puppet as launched.
  void GetLinearVelocity(Vector3f &vVelocity) override;
  void GetAngularVelocity(Vector3f &vVelocity) override;
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override;
  void SetAngularVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override;
  BOOL ForcesPiercingProjectileToExplode(void) const override;
  // What is left of health and armour, scaled by the body's multiplier.
  FLOAT GetPiercingProjectileResilience(void) const override;
  // The puppet, its brain, the brain's foe manager and behaviour.
  void GatherRelatedEntities(CRelatedEntities &re) override;
  BOOL IsDestroyed(void) const override;
  // A kill from outside the puppet's own damage comes as a piercing one.
  void KillFromDirection(FLOAT fX, FLOAT fY, FLOAT fZ, const IDENT &idWeapon, CEntity *penSource) override;
  // A piercing projectile went through: killed from its direction with its
  // weapon, blamed on who fired it.
  using CBaseEntity::BeDestroyedByPeircingProjectile;
  void BeDestroyedByPeircingProjectile(const Vector3f &vDirection, const IDENT &idWeapon,
                                       CEntity *penInflictor) override;
  // ---- end of entity operations: queries ----
  // ---- Projectiles and ammunition (PuppetProjectiles.cpp) ----
  // Each takes a counted reference to the projectile parameters and
  // releases it. Only the simulation's owner spawns: a client does nothing.
  // The weapon spawns cast a "bullet" ray from the view to the placement's
  // position; an entity on the way pulls the position back half a metre
  // towards the puppet and is hit at once (behind cover: only when the hull
  // hit is "solid").
  virtual void SpawnWeaponProjectileBehindCover(Ptr<class CEntityParams> pgppParams, const QuatVect &qvPlacement,
                                                FLOAT fFireingPower, FLOAT fLaunchVelocity, const IDENT &idWeapon);
  virtual void SpawnWeaponProjectile(Ptr<class CEntityParams> pgppParams, const QuatVect &qvPlacement,
                                     const IDENT &idWeapon);
  // The record of a projectile fired by this puppet, owned by the caller;
  // null without parameters. Nothing is hit at once.
  virtual class CGenericProjectileProperties *CreateProjectileProperties(Ptr<class CEntityParams> pgppParams,
                                                                          const QuatVect &qvPlacement,
                                                                          FLOAT fFireingPower, FLOAT fLaunchVelocity,
                                                                          const IDENT &idWeapon);
  virtual void SpawnProjectile(Ptr<class CEntityParams> pgppParams, const QuatVect &qvPlacement, FLOAT fFireingPower,
                               FLOAT fLaunchVelocity, CEntity *penImmediatellyHit, const IDENT &idWeapon);
  // The script form: the entity to hit given by reference.
  void ScriptSpawnProjectile(Ptr<class CEntityParams> pgppParams, const QuatVect &qvPlacement, FLOAT fFireingPower,
                             FLOAT fLaunchVelocity, const Handle<CEntity> &henImmediatellyHit, const IDENT &idWeapon);
  // Rounds left to the processes of the two fire buttons; negative is
  // unlimited. Not clamped.
  INDEX GetPrimaryAmmo(void) { return en_ctAmmoPrimary; }
  void SetPrimaryAmmo(INDEX ct) { en_ctAmmoPrimary = ct; }
  INDEX GetSecondaryAmmo(void) { return en_ctAmmoSecondary; }
  void SetSecondaryAmmo(INDEX ct) { en_ctAmmoSecondary = ct; }
  // The script forms of the gifts: the answer is dropped.
  void ScriptReceiveWeapon(WeaponIndex wi) { (void)ReceiveWeapon(wi); }
  void ScriptReceiveAmmo(AmmoIndex ai, INDEX ctAmount) { (void)ReceiveAmmo(ai, ctAmount); }
  // ---- Operator aim and drive (PuppetOperatorControl.cpp) ----
  // The vector turned by the angles' rotation (only by the heading unless
  // the puppet moves in 3D).
  virtual Vector3f RotateByAngles(const Vector3f &vAngles, const Vector3f &v);
  virtual FLOAT GetOperatorSpeedMultiplier(void) { return 1.0f; }
  // Per-axis factor of the operator's tempo.
  virtual Vector3f GetSpeedFactor(void) { return Vector3f(1, 1, 1); }
  // Where the puppet aims from: its aim attachment's bone, else its shoot origin.
  virtual QuatVect GetAimOrigin(void);
  virtual void ApplyOperatorMove(const Vector3f &vLookAngles, const Vector3f &vDriveSteer, const Vector3f &vTempo);
  // The puppet, the riders seated on it and the puppets it rides, each once.
  void CollectRideGroup(CStaticStackArray<Handle<CEntity>> &ahen, IDENT idSeat);
  // ---- Operator control ----
  // Fire-button edges of the operator; a held button keeps the attack
  // wished for, or presses again when the puppet is not shooting.
  virtual void OnFireButtonHeld(INDEX iButton);
  virtual void OnFireButtonDown(INDEX iButton);
  virtual void OnFireButtonUp(INDEX iButton);
  // A carried object takes fire button 0: pressed, the throw is prepared
  // (the "ObjectThrowPrepare" sound and animation); released, it is thrown.
  // A puppet that cannot carry has nothing to throw.
  virtual void OnObjectThrowPrepare(void);
  virtual void ThrowCarriedObject(FLOAT fPowerRatio);
  // Whether the strengthened ("On proteins") values hold; never for a
  // puppet without power-ups.
  virtual BOOL IsOnProteins(void) { return FALSE; }
  // The object-manipulation values of the next throw; null without
  // parameters.
  const CObjectManipulationParams *GetObjectManipulationParams(void);
  // 0..1 by how long fire button 0 has been held.
  FLOAT GetThrowPowerRatio(void);
  // The look target's direction in the puppet's own frame; zero without one.
  virtual Vector3f GetLookTargetDirLocalEul(void);
  virtual Vector3f GetModelAngles(void);
  virtual QuatVect GetPlacementCopy(void);
  // The weapon's aim curve at x and its two aim flags.
  virtual FLOAT GetWeaponAimParams(FLOAT fX, BOOL &bFirst, BOOL &bSecond);
  // A client asks the server to drive; every machine keeps the look.
  virtual void SendDriveSteerAndLook(const Vector3f &vDriveSteer, const Vector3f &vLookAngles);
  virtual void OnFoeAcquired(void);
  // The brain handled an AI moment / a generic behaviour of its ended;
  // kinds that react to their brain's decisions override them.
  virtual void OnActionTaken(void) {}
  virtual void OnGenericBehaviorEnded(void) {}

  // ---- Grabbing ----
  // A grabbed object keeps its own body; a manipulator joint pulls its grab
  // point towards a hold point in front of the eyes until it is thrown or
  // let go.
  // Starts carrying the entity owning the hull (the joint comes with the
  // next step); nothing while something is carried or for the floor.
  virtual void GrabObject(CHull *phu, const QuatVect &qvGrab);
  // After the joint is made; nothing here.
  virtual void OnObjectTaken(void);
  // The "ObjectGrab" sound and animation.
  virtual void OnObjectGrab(void);
  // Lets the object go without throwing it; also safe with nothing carried.
  virtual void ReleaseCarriedObject(void);
  // At the end of a release of a taken object; nothing here.
  virtual void OnObjectReleased(void);
  // The "ObjectThrow" sound and animation.
  virtual void OnObjectThrow(void);
  // Whether the carried object still collides with the carrier.
  virtual BOOL KeepsCarriedCollision(void);
  // The carried object's step: takes it, steers the hold point, throws
  // when the charge is full, lets go when it is gone.
  void UpdateCarriedObject(void);
  // Makes the joint that carries the grabbed object.
  void TakeObject(void);
  // Script: throws the carried object with the charge (0..1).
  void ThrowObject(FLOAT fCharge);
  // Script: the carried object; null with none.
  Handle<CEntity> GetThrownObject(void);
  // ---- Hand weapons and tools the player answers (PuppetWeaponHooks.cpp) ----
  // A puppet without hands for weapons does nothing for these.
  // A hand weapon tells its owner that it is gone.
  virtual void OnWeaponRemoved(CBaseWeaponEntity *penWeapon);
  // After a tool change: the hands take the weapons they are meant to hold.
  virtual void CheckWeapons(void);
  // The held weapon ran out of ammunition: another one is chosen.
  virtual void SwitchWeaponOnOutOfAmmo(void);
  // Whether fire is held for that hand weapon.
  virtual BOOL IsFireButtonOfWeaponHandPressed(CBaseWeaponEntity *penWeapon);
  // Whether the puppet has the weapon and the ammunition for one shot.
  virtual BOOL CanFireWeapon(INDEX iWeapon);
  // Takes the ammunition of one shot of the weapon; FALSE when there is not
  // enough (nothing is taken then).
  virtual BOOL UseAmmoForOneShot(INDEX iWeapon);
  // A hand weapon ended its recoil or reload: the hand may change weapons.
  virtual void OnWeaponReady(CBaseWeaponEntity *penWeapon);
  // A hand weapon cannot fire any more: another one is chosen.
  virtual void CantBeUsed(CBaseWeaponEntity *penWeapon);
  // Whether the operator holds the action bit down (and it is not blocked);
  // FALSE without an operator.
  virtual BOOL IsActionBitSet(INDEX iBit);
  // ---- Seats and mounting ----
  // Created as a ride's default rider, or never placed (no entity ID).
  virtual BOOL IsMountee(void);
  virtual Vector3f GetOriginalPosition(void);
  // The seats come from the parameters, in order; seat 0 is the default.
  virtual BOOL HasSeats(void);
  virtual INDEX GetSeatCount(void);
  // Null for an index outside the seats.
  virtual const CPuppetSeatData *GetSeat(INDEX iSeat);
  // -1 for an unknown name.
  virtual INDEX FindSeatIndex(const IDENT &idSeat);
  // Null, with an error naming the seat and the ride, for an unknown name.
  virtual const CPuppetSeatData *GetSeatData(const IDENT &idSeat);
  // Called for each ride in front of a viewer: a free seat near the middle
  // of the view whose score beats fBestScore raises it and writes the seat
  // out. henRide is set to this ride in any case.
  virtual BOOL FindSeatToUse(const QuatVect &qvViewer, Handle<CEntity> &henRide, IDENT &idSeat, FLOAT &fBestScore);
  // The empty identifier for an unknown seat or way.
  virtual IDENT GetSeatAttachment(const IDENT &idSeat);
  virtual IDENT GetWayToSeatAttachment(const IDENT &idSeat, INDEX iWay);
  // Where a rider starts climbing that way: upright (no banking).
  virtual QuatVect GetWayToSeatPlacement(const IDENT &idSeat, INDEX iWay);
  // The seat's attachment on the model, its rotation orthonormalised.
  virtual Matrix34f GetSeatMatrix(const IDENT &idSeat);
  // Hooks of rides whose seat is a body of its own (the rolling ball): the
  // rider arriving on the seat hands it its rotation, the rider leaving it
  // hands over its look, and a rider coming to climb in from a placement
  // has the seat turned towards it. Plain puppets ignore them.
  virtual void AlignSeatToRider(const IDENT &idSeat) { (void)idSeat; }
  virtual void TakeLookFromRider(const IDENT &idSeat) { (void)idSeat; }
  virtual void TurnSeatTowards(const QuatVect &qvFrom) { (void)qvFrom; }
  // Creates the mounted characters on their seats; a ride without seats
  // mounts none of them.
  virtual void MountGenericRiders(const CCharacterMounts &cms);
  // The parameters' mounts and then the instance's; not for a template.
  virtual void MountDefaultRiders(void);
  virtual void DeleteDefaultRiders(void);
  // Script-callable: this puppet sits on the ride's seat at once (empty: the
  // default seat).
  void MountRide(const IDENT &idSeat, const Handle<CPuppetEntity> &henRidePuppet);
  // Script-callable: the registered rider on the seat, else the default
  // rider made for it, else null.
  Handle<CPuppetEntity> GetRiderOnSeat(const IDENT &idSeatName);
  // The rider's mechanism hangs from the ride's part (by its root joint, or
  // its root hull when the root has no joint).
  virtual void AttachMechanismToRidePart(CPuppetEntity *penRide, const IDENT &idRidePart);
  // The seat's sitting animation while seated, faded in unless at once.
  virtual void StartSittingAnimation(BOOL bAtOnce);
  // A ride offers to be entered, or fixed while tipped over.
  void GetUsageMessage(CString &strMessage) const override;

  // ---- Riding ----
  // The rider's side: registration on a ride's seat, the tools kept while
  // riding, the start and end of riding found by the riders' step, falling
  // out. The ride's side: its riders leaving, its on/off and all-riders-in
  // states, and the uprighting of a ride that tipped over.
  // The mechanism a rider takes in the seat: the seat's own, else the
  // rider's default; empty without a seat.
  virtual IDENT GetRiderMechanism(const CPuppetSeatData *psd);
  virtual IDENT GetDefaultRiderMechanism(void) { return IDENT("Default"); }
  // Leaves the ride at once; only a living rider returns to PS_DEFAULT.
  virtual void FallOutFromTheRide(void);
  // Whether pitch and banking are within the game's fall-out angles.
  virtual BOOL IsWithinFallOutAngles(void);
  // A balance joint turns the body upright for ten seconds; the fixer's
  // side decides which way it rolls back.
  virtual void StartAutoFixing(CEntity *penFixer);
  virtual void StopAutoFixing(void);
  // Each rider's brain is ordered out of the ride.
  virtual void ExitAllRiders(void);
  // Each rider falls out at once.
  virtual void FallOutAllRiders(void);
  // The tools the rider wants are kept aside while it rides; tools picked
  // from the world are not kept.
  virtual void StoreToolsBeforeRiding(void);
  virtual void RestoreToolsAfterRiding(void);
  // The rider joins the ride's riders at its next riders' step.
  virtual void RegisterOnRide(CPuppetEntity *penRide, const IDENT &idSeat, INDEX iWayToSeat);
  virtual void UnregisterFromRide(void);
  // The ride's operator sat down / left.
  virtual void TurnedOn(void);
  virtual void TurnedOff(void);
  // The ride under the rider stopped moving; a plain rider sits on as it is.
  virtual void OnRideStoppedMoving(void) {}
  virtual void StartedRiding(void);
  virtual void StoppedRiding(void);
  virtual void SetRiding(void);
  virtual void ExitRide(void);
  // Entering or leaving a ride ended without a seat: no ride, no seat, no
  // way, not riding.
  virtual void CancelEnteringRide(void);
  // A brain's rider asks for a seat: the ride accepts a seat it has that
  // may be possessed (flags 2 and 4 forbid it) and that no one else holds.
  virtual BOOL AcceptsRidePossession(CPuppetEntity *penRider, const IDENT &idSeat);
  // The ride hears that it refused the rider; plain puppets do nothing.
  virtual void RefuseRidePossession(CPuppetEntity *penRider) { (void)penRider; }
  // The rider is on its way to the seat (registered, approaching), and
  // later sits there (riding, on the ride's list of riders).
  virtual void StartEnteringRide(CPuppetEntity *penRide, const IDENT &idSeat, INDEX iWay);
  virtual void OnSeatedInRide(void);
  // Network functions: the authority sends them on to every machine.
  virtual void PlayEnteringIntoRideSequence(const Handle<CPuppetEntity> &henCurrentClimbingRidePuppet,
                                            const Handle<CPuppetEntity> &henRidePuppet, const IDENT &idSeat,
                                            INDEX iWayToSeat);
  virtual void PlayExitingFromRideSequence(const Handle<CPuppetEntity> &henCurrentClimbingRidePuppet,
                                           const Handle<CPuppetEntity> &henRidePuppet, const IDENT &idSeat,
                                           INDEX iWayToSeat);
  // Riders when their ride dies: those on seats that die with the ride are
  // killed, the others are ordered out.
  virtual void ReleaseRidersAtDeath(void);
  // Every rider is ordered out of the exploding ride.
  virtual void MakeRidersLeaveRide(void);
  // Riders sit again on their seats of the ride's new mechanism.
  virtual void ReattachRiders(void);
  // Script functions.
  Handle<CPuppetEntity> GetRide(void);
  INDEX GetCountOfRidersInRide(void);
  void ExitAllRidersFromRide(void);
  void FallOutAllRidersFromRide(void);
  // The callback that ends the uprighting.
  void FinishedRideFixing(void);
  // ---- Eyes and field of view (PuppetViewOrigin.cpp) ----
  // The eyes relative to the placement: the parameters' view origin (the
  // sitting one while riding), scaled by the effect stretch; the placement
  // itself without parameters.
  virtual QuatVect GetViewOriginRel(void);
  // Degrees: the console's override when positive, else the global
  // players' field of view (80 without global parameters).
  virtual FLOAT GetFOV(void);
  // ---- Melee and destruction ----
  // The index of the destruction variant of the model that fits how the
  // puppet died, or -1 when none fits.
  INDEX ChooseDestructionVariant(void);
  // ---- Melee attacks ----
  // Puppets take blows and blasts.
  BOOL IsDamageable(void) const override { return TRUE; }
  // The attack named by en_idSynced: its animation on the action channel,
  // PS_DEFAULT after it. Also where a client takes over the server's melee.
  void StartMeleeAttack(void);
  // The run-over attack of the name of the puppet's parameters: PS_RUN_OVER_FOE
  // with the attack as current and synchronised one. A name the parameters
  // lack is logged, ends the puppet's action and returns it to PS_DEFAULT.
  virtual void StartRunOverFoeAttack(const IDENT &idAttack);
  // The melee damage event of the animation: the named blast of the current
  // melee (or run-over) attack deals its blow to everything around the
  // attachment but the puppet itself, each object once.
  virtual void OnMeleeDamageAnimEvent(const IDENT &idBlast);
  // The puppet as the source of damage it deals: its handle, character,
  // class, alignment and damage factor.
  void FillDamageSource(CDamage &dmg);
  // ---- Senses and scripted states ----
  // Stop-blindness and stop-deafness events restore a sense; any other
  // event is answered with its identifier.
  INDEX HandleEvent(const CEntityEvent &ee) override;
  // Stores the sensitivity and lets an active foe manager re-evaluate; the
  // current value changes nothing.
  void ChangeThreatSensitivity(EThreatSensitivity ts);
  // The senses and tactics an enemy marker sets on reaching it.
  void ApplyMarkerSenses(void);
  // Sleeping and waking: the orders set the state; EnterSleep and WakeUp
  // only play it, as a client re-entering the state does.
  void OrderToSleep(void);
  void EnterSleep(void);
  void EnterWakingUp(void);
  void WakeUp(void);
  // Lets go of every held tool and drops every wish for one.
  void ClearHeldTools(void);
  // The ride under this rider started moving: the seat's riding animation
  // loops on the rider's channel 1.
  virtual void RideStartedMoving(void);
  // ---- Senses, round two ----
  // Short sequences of first-episode monsters, each blended in from the
  // current pose on channel 3: the second weapons grab, then the default
  // state; the vanishing with its sound, then the summoner's next death
  // step; the idle before vanishing, then (with authority) the vanishing
  // after 3 to 4 s.
  void PlayGrabWeapons2(void);
  void PlayVanishing(void);
  void PlayIdleBeforeVanish(void);
  // ---- Received state ----
  // A network client, after the synchronised members were read: follows the
  // server's explosion, revival, death, mechanism, velocity and state, keeps
  // the placement error for smoothing and rebuilds the desired tools. The
  // argument is not used by the puppet.
  void ApplyReceivedState(INDEX iUnused) override;
  // A client entering the state the server reports.
  virtual void ReenterServerState(void);
  // The same change as the script function BeInvulnerable.
  void SetInvulnerable(BOOL bInvulnerable);
  FLOAT GetLastDesiredTempoY(void) const { return en_vLastDesiredTempoAbs.y; }
  // The brain's foe manager, or null.
  CFoeManagerEntity *GetFoeManager(void);
  // The brain of the foe manager's current foe, or null.
  CBrainEntity *GetFoeBrain(void);
  // ---- Entity operations: network and lifecycle ----
  // Before the puppet is sent: the state a client re-enters, the end of the
  // teleport effect, the mechanism's motion and the first two desired tools.
  void PrepareNetSync(void) override;
  // A template stays where its spawner keeps it: static; the rest dynamic.
  ENetBehavior GetNetBehavior(void) const override;
  // A living puppet dipping into a content keeps how deep it is (a share of
  // its mechanism's height) and, for a fluid, its material and density.
  void OnContentContact(INDEX iTouchKind, CEntity *penContent, FLOAT fValue, FLOAT fDepth) override;
  // After a content contact was taken in; nothing in this class.
  virtual void OnContentContactTaken(INDEX iTouchKind, CEntity *penContent, FLOAT fValue, FLOAT fDepth) {
    (void)iTouchKind;
    (void)penContent;
    (void)fValue;
    (void)fDepth;
  }
  virtual BOOL IsDead(void) const;
  // Who the puppet is: the hit description of every damage it deals
  // (the character class is empty without parameters).
  virtual CDamageInflictor GetIdentity(void);
  // Whether the entity rides on the puppet (is among en_eaRiders).
  BOOL IsRider(const CEntity *pen) const;
  // Whether a hit by the inflictor with the damage type shows its material
  // effect on the puppet; all do unless a kind says otherwise.
  virtual BOOL AllowsHitEffect(const CDamageInflictor &di, EDamageType dmt);
  // One of the global fly-by sounds at the point, on the puppet's two
  // fly-by sources by turns so that one does not cut the last one off.
  void PlayBulletFlyBy(const Vector3f &vPoint, FLOAT fDistance);
  // Breaks the puppet into the debris of its destruction variant: the
  // server chooses the variant and the velocity, a client takes both from
  // the synchronised members.
  void OnDestroy(INDEX iReason) override;
  // A teleport changes what every puppet of another alignment may fight:
  // their foe managers choose again.
  void ReEvaluateFoesOfOthers(void);
  // ---- Pushes and movement functions ----
  // Script pushes: an impulse of fForceImpulse along the heading and pitch
  // (degrees) in the puppet's frame (positive pitch up), or in the world
  // with the pitch negated (positive pitch down). Values that are not
  // finite push nothing.
  void PushRel(FLOAT fHeading, FLOAT fPitch, FLOAT fForceImpulse);
  void PushAbs(FLOAT fHeading, FLOAT fPitch, FLOAT fForceImpulse);
  // The script's leap: the puppet kind's leap.
  void ScriptLeap(const IDENT &idLeap);
  // The script's teleport onto the entity's placement; a target that does
  // not resolve is logged and leaves the puppet where it is.
  void ScriptTeleport(const Handle<CEntity> &henEntity, BOOL bSpawnEffect);
  // Moving abilities by their shown names ("Flying", letter case ignored);
  // an unknown name is an error and changes nothing.
  void EnableMovingAbility(const CString &strAbility);
  void DisableMovingAbility(const CString &strAbility);
  // The alignment by its shown name; an unknown name is ignored.
  void SetAlignment(const CString &strAligment);
  // Values that are not finite are ignored.
  void SetMaxAltitude(FLOAT fMaxAltitude);
  // The script entries of the local move's phases.
  void BeforeLocalMove(void);
  void DuringLocalMove(void);
  void AfterLocalMove(void);
  void AfterLocalMoveFinished(void);
  // The local move's phases, each a think the one before schedules: the
  // wait before the move, the move itself (a goal point the move's time
  // away), the wait after it and its finish, which leaves PS_LOCAL_MOVE
  // and tells the brain.
  virtual void BeginLocalMoveWait(void);
  virtual void DoLocalMove(void);
  virtual void EndLocalMoveWait(void);
  virtual void FinishLocalMove(void);
  // The height the puppet may drop down, read with GetJumpHeight by the
  // moving types; -1 for none (legged kinds answer theirs).
  virtual FLOAT GetFallHeight(void);
  // ---- Views and cameras ----
  // The pitch of the angles kept within the ride camera's range.
  virtual void ClampPitchToRideCamera(Vector3f &vAngles);
  // In third person the pitch kept within the range of the camera in use
  // (the ride's while riding); FALSE in first person, nothing changed.
  virtual BOOL ClampPitchToViewCamera(Vector3f &vAngles);
  // Where a camera shaped by the control (none: 1 m up, 10 m back) stands
  // for the look angles, backing off what is behind the puppet.
  virtual Vector3f GetThirdPersonCameraPos(CCameraControl *pcc, FLOAT fHeading, FLOAT fPitch, FLOAT fBank);
  virtual Vector3f GetRideCameraPos(FLOAT fHeading, FLOAT fPitch, FLOAT fBank);
  // A climbing rider places its camera while it gets in and out.
  virtual QuatVect GetEnterRideCameraPlacement(void);
  virtual QuatVect GetExitRideCameraPlacement(void);
  // The player's view zoom; 1 for other puppets.
  virtual FLOAT GetFOVMultiplier(void);
  // The perspective of the view for the current draw port.
  void GetProjection(Matrix44f &mProjection);
  // Called between the preparation and the render of the scene.
  virtual void BeforeRenderScene(void);
  virtual BOOL ShowsCrosshair(void);
  // Opacity of the beacon and objective distances; 0 hides them.
  virtual FLOAT GetBeaconOverlayOpacity(void);
  // The whole view: the scene, the overlays and the crosshair, and the sound
  // listener at the view.
  virtual void RenderViewWithOverlays(void);
  // ---- Queries and hooks the puppet kinds override ----
  // Whether a ride may be entered as it stands: within its fall-out angles.
  virtual BOOL IsUprightForRiding(void) { return IsWithinFallOutAngles(); }
  // The current puppet action is over: the brain hears of it.
  virtual void NotifyActionFinished(void);
  // The speed the desired tempo asks for (m/s).
  virtual FLOAT GetMovingSpeedFactor(void) { return GetDesiredSpeed(); }
  // Whether threat sounds are checked for the puppet.
  virtual BOOL ChecksThreatSounds(void) { return !en_bDisableThreatSoundCheck; }
  // Put before the names of the puppet's animations; none here.
  virtual CString GetAnimationPrefix(void);
  // Starts the local move of the action (PS_LOCAL_MOVE) and answers whether
  // it started. The puppet keeps a copy of the action; the caller keeps
  // its own.
  virtual BOOL StartLocalMove(CBALocalMove *pbaLocalMove);
  // Run once PS_LOCAL_MOVE is entered; nothing in this class.
  virtual void BeginLocalMove(void) {}
  // Stops the animations that move the body; nothing in this class.
  virtual void StopMotionAnimations(void) {}
  // Refreshes the camera's aim ray; nothing in this class.
  virtual void UpdateCameraAim(void) {}
  // The angles of the way the puppet moves: its placement's.
  virtual Vector3f GetFrontEul(void);
  // The middle of the puppet relative to its placement: the eyes here.
  virtual QuatVect GetCentrePlacement(void) { return GetViewOriginRel(); }
  // Places the puppet (the look too with bAlsoLook) and stops it.
  virtual void SetOrientation(const QuatVect &qvPlacement, BOOL bAlsoLook);
  // Turns the desired look to the heading (radians).
  virtual void SetHeading(FLOAT fHeading);
  // Whether the desired tempo is worked out from the moving front.
  virtual BOOL SlowsDownWhenTurning(void) { return FALSE; }
  // The model whose sound scheme the puppet's sounds use.
  virtual CModelConfiguration *GetSoundScheme(void);
  // The centre of the allowed moving range: where the puppet was placed.
  virtual Vector3f GetHomePoint(void) { return en_qvOriginalPlacement.v; }
};
