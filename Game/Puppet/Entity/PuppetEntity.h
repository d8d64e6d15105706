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
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "ScriptLua/Interface/ScriptObjectContainer.h"
#include "Game/Puppet/DamageTypes.h"
#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"
#include "Game/Puppet/Movement/AreaVelocityAdjuster.h"
#include "Game/AI/CharacterBehavior.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"

class CBaseSound;
class CHidingSpot;
class CJorrMaterial;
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
  // Every step of a stepping puppet: the animation events its model passed.
  void OnStep(void) override;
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
  // ---- Movement: desired tempo and look, goal points, steering, the drive's ratios ----
  EMoveType en_mtMoveType = MT_NONE;
  ULONG en_maMoveAbilities = 0;                 // MoveAbilities
  // A direction whose length is the wanted fraction of full speed.
  Vector3f en_vDesiredTempoAbs = Vector3f(0, 0, 0);
  Vector3f en_vDesiredLookDirEul = Vector3f(0, 0, 0);  // heading, pitch, bank
  FLOAT en_fPitchAddedToDesiredLookDirEul = 0.0f;
  BOOL en_bUserForcedDesiredLookDir = FALSE;
  BOOL en_bForceDesiredLookDir = FALSE;
  Vector3f en_vForcedDesiredLookDirEul = Vector3f(0, 0, 0);
  Handle<CEntity> en_henLookTarget;
  BOOL en_bLookAhead = FALSE;
  BOOL en_bLookAheadAllowed = TRUE;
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
  BOOL en_bAllowMovingForward = FALSE;
  Time en_tmForcingBackward{0};
  Time en_tmForcingForward{0};
  Time en_tmSlowingDown{0};
  FLOAT en_fMinSteerR = 0.0f;                   // metres; 0 until learned
  Time en_tmMaxSteeringStarted{0};
  Time en_tmMinSteerRLastLerped{0};
  Time en_tmLastSteeringRadiusAdjust{0};
  BOOL en_bSlowingDownToReachGP = FALSE;
  BOOL en_bMovingForward = FALSE;
  // 0 until the speed multipliers are reset.
  FLOAT en_fSpeedMultiplier = 0.0f;
  FLOAT en_fMoverMultiplier = 0.0f;
  FLOAT en_fThrustAddingAngleOverride = 0.0f;   // degrees; negative: none
  CAreaVelocityAdjuster en_ava;
  Ptr<CCharacterBehavior> en_pcbCharacterBehavior;
  BOOL en_bTouchedAnything = FALSE;
  Ptr<CMaterialAttributes> en_pmaMaterialTheirs;
  Handle<CEntity> en_henPlacementEntity;        // followed instead of moving
  Handle<CEntity> en_henRide;
  RidingState en_rsRidingState = RS_NOT_RIDING;
  IDENT en_idCurrentMechanism;
  IDENT en_idLastSetMechanism;
  // What a client's puppet still has to remove of its error against the server.
  Vector3f en_vClientPositionError = Vector3f(0, 0, 0);
  FLOAT en_fPositionErrorMeltingFactor = 1.0f;
  FLOAT en_fClientHeadingError = 0.0f;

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
  void FollowPlacementEntity(void);

  // Full speed before multipliers; the base puppet has none.
  virtual FLOAT GetBaseSpeed(void);
  virtual FLOAT GetMaterialSpeedMultiplier(CJorrMaterial *pmaMaterial);
  virtual FLOAT GetMaxSpeed(void);
  FLOAT GetSpeedMultiplier(void);
  virtual FLOAT GetDesiredSpeed(void);
  virtual FLOAT GetDesiredSpeedRatio(void);

  // TRUE when the puppet already stands on the point (with the check).
  virtual BOOL SetGoalPoint(const Vector3f &vPoint, BOOL bCheck);
  virtual void OnGoalPointReached(void);
};

// The script side of puppets: showing and hiding a whole puppet (its model
// renderable). A puppet without a model renderable is left as it is.
class SPuppet {
public:
  static void Appear(CPuppetEntity *penPuppet);
  static void Disappear(CPuppetEntity *penPuppet);
};
