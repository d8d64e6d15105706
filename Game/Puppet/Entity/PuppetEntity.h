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
#include "Engine/Base/Math/Vector.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "ScriptLua/Interface/ScriptObjectContainer.h"
#include "Game/Puppet/DamageTypes.h"
#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"

class CBaseSound;
class CHidingSpot;
class CCharacterTool;
class CSoundSource;
class CWeightedSound;
class CEffectRenderable;
class CMaterialAttributes;
class CJorrEffectAnimEvent;
class CJorrShakeEffectAnimEvent;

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
  // How much larger the puppet's material hit effects of that type are.
  FLOAT GetMaterialEffectStretch(const IDENT &idMaterialEffectType) const;

  // ---- Animation, sound and animation-event control ----
  Handle<CSoundSource> en_pssMoving;  // exists only with PLF_USES_MOVING_SOUNDS
  Handle<CSoundSource> en_pssAlive;
  Handle<CSoundSource> en_pss0;
  Handle<CSoundSource> en_pss1;
  Handle<CSoundSource> en_pss2;
  Handle<CSoundSource> en_pss3;
  INDEX en_iLastSoundSrc = 0;          // round-robin position over en_pss0..3
  FLOAT en_fMovingSoundVolume = 1.0f;  // set from the moving sound when it starts
  Handle<CEffectRenderable> en_hfxAlive;
  CScriptObjectContainer en_csoEffectAnimEventsToTerminate;
  FLOAT en_fAnimLerpTime = 0.2f;
  Time en_tmNextIdleSound{0};
  Handle<CEntity> en_henSpawner;       // the spawner whose template this puppet is
  BOOL en_bMultiSpawnerTemplate = FALSE;
  ULONG en_plfLocalFlags = 0;          // PuppetLocalFlags
  CMaterialAttributes *en_pmaMaterialTheirs = nullptr;  // the touched material; not owned
  EMoveType en_mtMoveType = MT_NONE;
  Vector3f en_vDesiredTempoAbs = Vector3f(0, 0, 0);
  PuppetState en_psState = PS_DEFAULT;

  // Operations of neighbouring groups these call; each answers here what a
  // puppet without that feature does.
  virtual FLOAT GetMaxSpeed(void);
  virtual BOOL MovesIn3D(void);
  virtual BOOL IsBeingDeleted(void) const;
  virtual void SetState(PuppetState ps);
  virtual void StartSteppingUnlessTemplate(void);
  virtual void RegisterWithWorldInfo(void);
  virtual void UnregisterFromWorldInfo(void);
  virtual void ReSetMechanismUpright(void);
  virtual void StartAliveEffects(void);
  virtual void DeleteCurrentMechanism(BOOL bKeepBodies);
  virtual void ReleaseCarriedObject(void);
  virtual void ClearLookTarget(void);
  virtual void DoGenericAnimation(const IDENT &idAnim);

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

  // Sounds.
  // en_pss1, en_pss2, en_pss3, en_pss0 in turn.
  virtual CSoundSource *GetNextSoundSource(void);
  virtual FLOAT GetDesiredSpeed(void);
  virtual FLOAT GetDesiredSpeedRatio(void);
  virtual void StartMovingSound(void);
  virtual void StartNotMovingSound(void);
  virtual void StopAllSounds(void);
  void GetSoundRanges(FLOAT &fHotSpot, FLOAT &fFallOff) const;
  void ScheduleNextIdleSound(void);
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
  void OnLocalShutDown(void);
  void ChangeState(const IDENT &idNewState);
  // Whether the puppet lives and is not being deleted: what the script
  // functions that only act on a living puppet ask.
  BOOL IsLivingForScripts(void) const;
};
