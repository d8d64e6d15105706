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
#include "Game/Puppet/Damage/DamageTypes.h"
#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/World/Events/EntityEvents.h"

class CBaseSound;
class CHidingSpot;
class CCharacterTool;
class CSoundSource;
class CWeightedSound;
class CMaterialAttributes;
class CBody;
class CHull;
class CJorrMaterial;
struct SDamage;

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

  // ---- Damage reception; health, death and the corpse ----
  ULONG en_plfLocalFlags = 0;                          // PuppetLocalFlags
  PuppetState en_psState = PS_DEFAULT;
  ULONG en_ulPuppetExecutionAbilities = 0xFFFFFFFFUL;  // PuppetExecutionAbilities
  ULONG en_maMoveAbilities = 0;                        // MoveAbilities
  CSyncedSLONG en_slHealthMax;
  CSyncedSLONG en_slHealth;
  CSyncedSLONG en_slArmor;
  SLONG en_slArmorMax = 200;
  // The remainder of the two-thirds armour split, kept in [0, 2].
  SLONG en_slDamageDistributionError = 0;
  Time en_tmLastDamage{(SQUAD)-1 << 32};
  SLONG en_slLastDamage = 0;
  SLONG en_slDamageUntilWound = 0;
  SLONG en_slAccuDamage = 0;
  Vector3f en_vAccuDamageDir = Vector3f(0, 0, 0);
  CStaticStackArray<Vector3f> en_avAccuDamagePos;
  SLONG en_slAccuHeal = 0;
  BOOL en_bHealing = FALSE;
  Time en_tmLastHeal{0};
  Vector3f en_vLastDamageDirectionAbs = Vector3f(0, 0, 0);
  QuatVect en_qvDeathPlacement = QuatVect::Identity();
  Handle<CEntity> en_henKiller;
  Handle<CEntity> en_henLastDamager;
  Handle<CEntity> en_henDeathTarget;
  EventEType en_eetDeathType = EET_TRIGGER;
  Handle<CEntity> en_henOperator;
  Handle<CEntity> en_henRide;
  IDENT en_idSeat;
  Time en_tmBorn{0};
  Time en_tmDeath{0};
  Time en_tmBurnOut{0};
  Handle<CEntity> en_henSpawnerWhoSpawnedMe;
  CMaterialAttributes *en_pmaMaterialTheirs = nullptr;
  BOOL en_bTouchedAnything = FALSE;
  Time en_tmLastDamageAppliedByMaterial{(SQUAD)-100 << 32};
  Vector3f en_vFloorNormal = Vector3f(0, 1, 0);
  BOOL en_bRenderedSinceLastCheck = FALSE;
  Time en_tmLastPuppetKicked{0};
  Time en_tmLastNonPuppetKicked{0};
  Handle<CBody> en_hboFloor;
  FLOAT en_fMaxDotTouchNormalAndRelVelocity = 0.0f;
  Handle<CHull> en_hhuStrongestTouch;
  Vector3f en_vStrongestTouchNormal = Vector3f(0, 0, 0);
  Handle<CEntity> en_henTouchedWall;
  Vector3f en_vWallContact = Vector3f(0, -3e38f, 0);
  BOOL en_bRealWallContact = TRUE;
  CMaterialAttributes *en_pmaWall = nullptr;
  UBYTE en_ctClientVelocitySyncTrigger = 0;
  Vector3f en_vDesiredTempoAbs = Vector3f(0, 0, 0);

  // The world's and physics' way in: a hit skips the base pre-processing,
  // which OnReceiveDamage runs itself on the scaled amount.
  void ReceiveDamage(SDamage &dmg) override;
  void OnReceiveDamage(SDamage &dmg) override;
  virtual BOOL IsInvulnerable(void);
  virtual BOOL IsProtectedBySeat(void);
  // The surviving damage after the bookkeeping; empty here.
  virtual void OnDamaged(SLONG slDamage);
  virtual BOOL AcceptsDamageFrom(const SDamage &dmg, EDamageType dmt);
  // The difficulty's factor on damage from the source (may be null).
  virtual FLOAT GetReceivedDamageFactor(CPuppetEntity *penSource);
  // TRUE when an attached shield takes the hit; a puppet without tools has none.
  virtual BOOL AbsorbByShield(const SDamage &dmg);
  virtual void OnWound(void);
  virtual IDENT GetWoundAnimation(void);
  // 2 means in water; the base puppet is never in water.
  virtual INDEX GetMedium(void) { return 0; }
  virtual BOOL AcceptsSurfaceDamage(CJorrMaterial *pmat);
  virtual void ApplySurfaceDamage(void);
  virtual SLONG GetKillScore(void);
  virtual void KillWithDirection(FLOAT fX, FLOAT fY, FLOAT fZ, EDamageType dmt, const IDENT &idWeapon, CEntity *penSource);
  virtual FLOAT GetDamageFactor(void) { return 1.0f; }
  // The model's own name of the animation, empty when it has none.
  IDENT GetAnimIfPresent(const IDENT &idAnim);
  BOOL CanBlowUp(void);
  // Script-callable queries of the last damage.
  void ReportDamage(void);
  SLONG GetLastDamage(void);
  Handle<CEntity> GetLastDamager(void);
  FLOAT GetTimeFromLastDamage(void);
  void DropDead(FLOAT fImpactRelX, FLOAT fImpactRelY, FLOAT fImpactRelZ);
  // The kicks and surface damage of one contact of the puppet's hulls.
  void OnTouch(const SContactNotification &cn) override;
  virtual void OnDeadTouch(const SContactNotification &cn) { (void)cn; }
  virtual void OnTouchHook(const SContactNotification &cn) { (void)cn; }
  virtual BOOL IsKickable(void) { return TRUE; }
  virtual void OnKicked(const Vector3f &vImpulse) { (void)vImpulse; }
  virtual FLOAT GetMaxFloorSlopeAngle(void);
  // Owned by the movement code: the puppet's full speed (0 in the base
  // puppet), and a push of its body by an impulse.
  virtual FLOAT GetMaxSpeed(void) { return 0.0f; }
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
  void SetHealth(INDEX iHealth);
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
};

// The script side of puppets: showing and hiding a whole puppet (its model
// renderable). A puppet without a model renderable is left as it is.
class SPuppet {
public:
  static void Appear(CPuppetEntity *penPuppet);
  static void Disappear(CPuppetEntity *penPuppet);
};
