#pragma once
// The static model: a placed model of a level with no body of its own
// (scenery, machinery, breakable or usable objects). It shows its model
// through a model component, collides through a mechanism of its model (or
// one made from its mesh), hangs on a part of a parent entity through its
// parenting component and plays animations through its animation component
// on command from scripts and macros. The server replicates its model, its
// visibility and its last animation command; clients replay the command and
// keep the animation time in step.
//
//   StaticModelEntity.cpp          life cycle, visibility, usage, events
//   StaticModelSetup.cpp           initialisation, property update, collision
//   StaticModelProperties.cpp      the placed settings and their editor answers
//   StaticModelCommands.cpp        script and macro animation commands, waits
//   StaticModelReplication.cpp     server and client sides of the network update
//   StaticModelAnimEvents.cpp      sounds, effects and shakes of animation events
//   StaticModelDamage.cpp          damage bursts against the phase's health
//   StaticModelDestruction.cpp     destruction phases, their chain and the network call
//   StaticModelDeclarations.cpp    reflection
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Model/Addons/ModelAddonDataList.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Macro/Runtime/MacroWaitLink.h"

class CAnimationComponent;
class CDamage;
class CDestructionConfig;
class CModelDestructionCustomData;
class CJorrEffectAnimEvent;
class CJorrShakeEffectAnimEvent;
class CJorrSoundAnimEvent;
class CMechanism;
class CModelConfiguration;
class CModelRenderable;
class CParentingComponent;
class CProbeLightSource;
class CProbeResource;
class CSoundSource;
class CStaticModelAnimEventsData;
class CVariantList;
class CWeightedSound;
class PlayedAnimImp;

// Bits of a static model's replicated flags (en_mfFlags).
#define MF_CAN_BE_USED                           0x1UL
#define MF_REPORT_DAMAGE                         0x2UL
#define MF_IGNORE_DAMAGE                         0x4UL
#define MF_IGNORE_KICKING_DAMAGE                 0x8UL
#define MF_IGNORE_NON_KICKING_DAMAGE             0x10UL
#define MF_DISABLE_KICKED_DESTRUCTION_CASCADING  0x20UL
#define MF_CAN_BE_ANALYZED                       0x40UL
#define MF_CAN_BE_ANALYZED_WITH_BLACKLIGHT       0x80UL
#define MF_DISABLE_ANIM_EVENTS                   0x100UL
#define MF_BLOWUP_BY_DAMAGER                     0x200UL
#define MF_PROPERTIES_DISABLE_DESTRUCTION        0x10000UL
// The bits a model can carry; others read from files or peers are dropped.
#define MF_MASK_DEFINED                          0x103FFUL
// What the boot reset clears: everything but the properties' own bit.
#define MF_MASK_RESET                            0xFFFFUL

// Play flags of the last command (en_ulAnimFlags).
#define SMAF_LOOPING        0x1UL
#define SMAF_REMOVE_ON_END  0x2UL

// The fade of the states the play and stop commands open.
#define SM_COMMAND_FADE_TIME 0.2f

class CStaticModelProperties : public SBaseProperties {
public:
  Ptr<CModelConfiguration> ep_pmcModel;
  Vector3f ep_vStretch = Vector3f(1, 1, 1);
  CShaderModifierList ep_smlModifiers;
  BOOL ep_bCastShadow = TRUE;
  BOOL ep_bIgnoreDistantLights = FALSE;
  BOOL ep_bExportToGI = FALSE;
  CollisionType ep_cltCollisionType = CT_NORMAL_COLLISION;
  BOOL ep_bOcclusionCulling = TRUE;
  IDENT ep_idMechanism = IDENT("Default");
  FLOAT ep_fCullDistance = -1.0f;  // -1: none
  FLOAT ep_fFadeLength = -1.0f;    // -1: none
  IDENT ep_idParentPart;
  IDENT ep_idAutoStartAnim;        // looped from boot
  FLOAT ep_fSndFallOff = 10.0f;
  FLOAT ep_fSndHotSpot = 5.0f;
  BOOL ep_bMoveHulls = FALSE;      // hulls follow the animated bones
  Handle<CEntityProperties> ep_hepDeathSpawner;
  Handle<CEntity> ep_henDeathSpawner;  // the resolved spawner, written back by the entity
  BOOL ep_bDisableDestruction = FALSE;
  BOOL ep_bIgnoredByNavigation = FALSE;
  BOOL ep_bControlByMacro = FALSE;  // its animation commands are synced to clients
  BOOL ep_bIsImportant = FALSE;
  Handle<CEntityProperties> ep_hepRenderingGroup;
  PIX ep_pixCachedTextureSize = 64;
  CString ep_strCustomVisSectors;
  Ptr<CProbeResource> ep_pprProbeLight;
  BOOL ep_bActive = TRUE;           // visible at boot
  Handle<CEntityProperties> ep_hepDestructionTarget;

  CStaticModelProperties() = default;
  ~CStaticModelProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Values that files or peers may have broken: a collision type, flags or
  // distances out of range take their defaults.
  void mdPostRead(void) override;

  // ---- editor answers (StaticModelProperties.cpp)
  // Drops the shader modifiers not meant for the platform.
  void OnPlatformMask(ULONG ulPlatformMask) override;
  // The model's box stretched per axis; ±0.55 without a model.
  Box3f GetEditorBox(void) override;
  // The stretch takes the size; a cull distance scales with it.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  BOOL IsImportant(void) override;
  // The model renderable of the properties' entity, or null.
  CModelRenderable *GetEntityModelRenderable(void) override;
  BOOL IsModelHolder_EDT(void);
  // The one context command: switching to the mesh editor.
  BOOL GetContextCommands_EDT(INDEX iCommand, CString &strLabel, CString &strCommand, CVariantList &vlArguments);
  BOOL GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments);
  // The two above in the form scripts call (null arguments: FALSE).
  BOOL ScriptGetContextCommands(INDEX iCommand, CString *pstrLabel, CString *pstrCommand, CVariantList *pvlArguments);
  BOOL ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments);
};

// The last animation command of a static model, for its clients.
enum StaticModelAnimAction : SLONG {
  SMAA_NONE = 0,
  SMAA_PLAY_ANIM = 1,
  SMAA_STOP_ANIM = 2,
  SMAA_STOP_ALL_ANIMS = 3,
  SMAA_NEW_CLEAR_STATE = 4,
  SMAA_NEW_CLONED_STATE = 5,
  SMAA_REMOVE_ANIM = 6,
};

class CStaticModelEntity : public SBaseEntity {
public:
  Handle<CModelRenderable> en_hmrModel;
  Handle<CMechanism> en_hmech;  // saved, never set here
  BOOL en_bCastShadow = TRUE;
  BOOL en_bIgnoreDistantLights = FALSE;
  BOOL en_bExportToGI = FALSE;
  CollisionType en_cltCollisionType = CT_NO_COLLISION;  // copy of the property
  IDENT en_idMechanism;                                // copy of the property
  CMacroWaitLink en_mlidMacroLatentID;  // the macro waiting for a latent command
  FLOAT en_fSleepTime = 0.0f;           // delay of the pending latent wake-up
  IDENT en_idAnimToStop;                // stopped when the latent wait ends
  Ptr<CModelConfiguration> en_pmcOrgModel;  // the model the entity started with
  IDENT en_idAutoStartAnim;
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;
  Ptr<CProbeResource> en_pprProbeLight;
  BOOL en_bActive = TRUE;
  Handle<CEntity> en_henDestructionTarget;
  // While the model plays animations with events: their handler and the
  // ring of sound sources; owned.
  Handle<CStaticModelAnimEventsData> en_hsmaedAnimEventsData;
  FLOAT en_fSoundHotSpot = 0.0f;  // clamped range of the entity's sounds
  FLOAT en_fSoundFallOff = 0.0f;
  BOOL en_bMoveHulls = FALSE;
  // Damage bookkeeping of the destruction.
  SLONG en_slAccuDamage = 0;
  Time en_tmLastDamage = {-100 * TIM_ONESECOND};
  Handle<CEntity> en_henLastDamager;
  SLONG en_slLastDamage = 0;
  Handle<CEntity> en_henDeathSpawner;
  CSoundSource *en_pssAlive = nullptr;        // owned; made on first use
  CSoundSource *en_pssDestruction = nullptr;  // owned; made on first use
  QuatVect en_qvOriginalPlacement = QuatVect::Identity();
  // The last animation command.
  StaticModelAnimAction en_smaaAnimAction = SMAA_NONE;
  IDENT en_idAnimName;
  FLOAT en_fAnimFadeInTime = 0.2f;
  FLOAT en_fAnimCutBackTime = 0.0f;
  ULONG en_ulAnimFlags = 0;  // SMAF_...
  FLOAT en_fAnimSpeedMultiplier = 1.0f;
  FLOAT en_fAnimStrength = 1.0f;
  BOOL en_bAnimWait = FALSE;
  FLOAT en_fAnimLoopsCount = -1.0f;  // -1: unlimited
  FLOAT en_fAnimFadeInNewState = 0.2f;
  FLOAT en_fClientOffsetError = 0.0f;  // client: own minus server animation time
  BOOL en_bControlByMacro = FALSE;
  CString en_strUsageMessage;
  // Replicated.
  Ptr<CModelConfiguration> en_pmcCurrentModel;
  BOOL en_bHidden = FALSE;
  ULONG en_mfFlags = 0;  // MF_...
  BOOL en_bAnimPlayedByMacro = FALSE;
  StaticModelAnimAction en_smaaNetAnimAction = SMAA_NONE;
  IDENT en_idNetAnimName;
  FLOAT en_fNetAnimFadeInTime = 0.2f;
  FLOAT en_fNetAnimCutBackTime = 0.0f;
  FLOAT en_fNetAnimFadeInNewState = 0.2f;
  ULONG en_ulNetAnimFlags = 0;
  FLOAT en_fNetAnimSpeedMultiplier = 1.0f;
  FLOAT en_fNetAnimStrength = 1.0f;
  BOOL en_bNetAnimWait = FALSE;
  FLOAT en_fNetAnimLoopsCount = -1.0f;
  FLOAT en_fNetCurrentAnimOffset = 0.0f;
  // What the model's addons made for its renderable.
  CModelAddonDataList en_cbmadAddonData;
  // Components, made at initialisation in this order and deleted in the
  // reverse one.
  CParentingComponent *en_pecoParenting = nullptr;  // owned
  CAnimationComponent *en_pecoAnimation = nullptr;  // owned; plays on the model component's renderable
  CModelComponent *en_pecoModel = nullptr;          // owned
  // Holds en_pprProbeLight for the model renderable; owned, out of the
  // light domain (it lights this model only).
  CProbeLightSource *en_pplsProbeLight = nullptr;
  // Saved for a restore, which makes the components again: the placement
  // and stretch the model had.
  QuatVect en_qvSavedPlacement = QuatVect::Identity();
  Vector3f en_vSavedStretch = Vector3f(1, 1, 1);

  CStaticModelEntity();
  CStaticModelEntity(const CStaticModelEntity &) = delete;
  CStaticModelEntity &operator=(const CStaticModelEntity &) = delete;
  ~CStaticModelEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saving (StaticModelSetup.cpp): the components are not saved; what
  // builds them again is taken before writing, repaired after reading, and
  // the restore builds them.
  void mdPreWrite(void);
  void mdPostRead(void) override;
  void OnAfterRestore(void) override;
  // Builds the components that are not written again from what is.
  void RebuildComponents(void);

  // ---- life cycle (StaticModelSetup.cpp, StaticModelEntity.cpp)
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  void OnStep(void) override;
  // A break-on-touch model breaks (not on a client).
  void OnTouch(const SContactNotification &cn) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  BOOL PlaceAt(const QuatVect &qvPlacement, BOOL bFlag) override;
  // The parent first.
  void OrderForIteration(void) override;
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  BOOL IsReplicationParent(void) const override;
  void GetBoundingBox(Box3f &boxBounds) const override;
  CAspect *GetAspect(const IDENT &idName) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  CModelRenderable *GetModelRenderable(void) override;
  CMechanism *GetMechanism(void) override;
  INDEX HandleEvent(const CEntityEvent &ee) override;
  // TRUE when the current model's first destruction configuration carries
  // the model's destruction data.
  virtual BOOL HasDestruction(void);

  // ---- damage (StaticModelDamage.cpp)
  // Hits add up in short bursts against the health of the current phase;
  // a burst past it breaks the model.
  void OnReceiveDamage(CDamage &dmg) override;
  // Blows and blasts around reach every static model: without destruction
  // data it still keeps its last damage and reports it.
  BOOL IsDamageable(void) const override;
  // The current phase's health; -1 when it has none or destruction is
  // disabled by the properties.
  virtual SLONG GetHealth(void) const;
  void ReportDamage(void);
  SLONG GetLastDamage(void);
  Handle<CEntity> GetLastDamager(void);
  void DisableKickingDamage(BOOL bTrue);
  void DisableNonKickingDamage(BOOL bTrue);
  void BlowupByDamager(BOOL bTrue);
  void DisableKickedDestructionCascading(BOOL bTrue);

  // ---- destruction (StaticModelDestruction.cpp)
  // Breaks the model by one phase, or through every following one when
  // cascading; the server first sends the call to its clients, a client
  // runs it only when the server's call arrives.
  void Destroy(BOOL bCascadeDestruction);
  void DestroyOnePhase(BOOL bCascadeDestruction);
  // Destroy with cascading, unless kicks are ignored or only the damager
  // may break the model.
  void DestroySelf(void) override;
  void OnDestroy(INDEX iCascade) override;
  // A piercing hit breaks the model through every phase; the second form
  // is the one projectiles call.
  void BeDestroyedByPeircingProjectile(CEntity *penProjectile, const Vector3f &vHitPoint, const Vector3f &vDirection,
                                       FLOAT fSpeed, INDEX iReason) override;
  void BeDestroyedByPeircingProjectile(const Vector3f &vDirection, const IDENT &idWeapon,
                                       CEntity *penInflictor) override;
  BOOL IsDestroyed(void) const override;
  // Phases of the chain from the initial model; -1 without one or on a loop.
  INDEX GetCountOfDestructionPhases(void);
  INDEX GetCurrentDestructionPhase(void);
  void ContributeToGameTotalStats(CGameStats &gs, INDEX iMultiplier, BOOL bThroughDeathSpawner) override;
  // One phase of the current model's first destruction configuration: its
  // effects, the next model (or none), its animations; with cascading the
  // following phases at once.
  virtual void RunDestructionPhase(BOOL bCascade, BOOL bFirstLoop);
  // One phase of it; TRUE when it changed the model.
  BOOL RunOnePhase(BOOL bFirstLoop);
  // The next model in place of the current one: the mechanisms the old one
  // ignored are ignored by the new one.
  void ChangeModelKeepingIgnores(CModelConfiguration *pmcNext);

  // ---- destruction data (StaticModelDestruction.cpp)
  // The first destruction configuration of the model; null without one.
  static CDestructionConfig *GetFirstDestructionConfig(CModelConfiguration *pmc);
  // The model's destruction data of that configuration; null when it has
  // none or of another class.
  static CModelDestructionCustomData *GetDestructionCustomData(CModelConfiguration *pmc);
  // The model the model component shows now; null without one.
  CModelConfiguration *GetCurrentModel(void) const;

  // ---- visibility and usage (StaticModelEntity.cpp)
  void Appear(void) override;
  void Disappear(void) override;
  BOOL IsDisappeared(void);
  // The manipulation flags its model flags give; the usage flags are them.
  ULONG GetManipulationFlags(void) const override;
  ULONG GetUsageFlags(void) const override;
  void GetUsageMessage(CString &strMessage) const override;
  void EnableUsage(void) override;
  void DisableUsage(void) override;
  void OnAfterBeingAnalyzed(void) override;
  void SetUsageMessage(const CString &strMessage);
  void EnableAnalyzing(void);
  void EnableAnalyzingWithBlacklight(void);
  void DisableAnalyzing(void);
  void DisableAnimationEvents(void);
  void SetStretch(FLOAT fStretch);
  BOOL CreateAddons_EDT(void);
  BOOL DestroyAddons_EDT(void);

  // ---- own operations, in their order
  // Client: moves the commanded animation's time toward the server's; TRUE
  // while an error is left to correct in later steps.
  virtual BOOL CorrectClientAnimation(void);
  // A new mechanism of the model, hung on the parent and given the layer
  // of the collision type (StaticModelSetup.cpp).
  virtual void SetupCollision(CModelConfiguration *pmc);
  // Detaches the mechanism from the parent, then clears and deletes it.
  virtual void ReleaseMechanism(void);
  // Damage bookkeeping, command and animations back to their start.
  virtual void Reset(void);
  // Animation events (StaticModelAnimEvents.cpp); each answers whether the
  // sound or effect was kept to end with its animation.
  virtual BOOL PlaySoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulKey);
  virtual BOOL PlayEffectEvent(CJorrEffectAnimEvent *pjeae, ULONG ulKey);
  virtual BOOL PlayShakeEvent(CJorrShakeEffectAnimEvent *pjseae);
  virtual void TerminateSoundEvent(ULONG ulKey);
  virtual void TerminateEffectEvent(ULONG ulKey);
  // Latent waits (StaticModelCommands.cpp).
  virtual void BeginLatentWait(FLOAT fSeconds);
  virtual void EndLatentWait(void);

  // ---- script and macro commands (StaticModelCommands.cpp)
  void PlayAnim(const IDENT &idAnimName);
  void PlayAnimStay(const IDENT &idAnimName);
  void PlayAnimLoop(const IDENT &idAnimName);
  CString PlayAnimNLoops(const IDENT &idAnimName, FLOAT fLoopCount);
  CString PlayAnimWait(const IDENT &idAnimName, FLOAT fFadeInTime, FLOAT fCutBackTime);
  void AddAnim(const IDENT &idAnimation, BOOL bRemoveOnEnd, BOOL bLooping, FLOAT fSpeedMultiplier, FLOAT fStrength);
  void StopAnim(const IDENT &idAnimName);
  void StopAllAnims(void);
  void RemoveAnim(const IDENT &idAnimation);
  void NewClearState(FLOAT fFadeInTime);
  void NewClonedState(FLOAT fFadeInTime);
  void RandomizeAnimations(FLOAT fOffset, FLOAT fMinSpeed, FLOAT fMaxSpeed, FLOAT fMinStrength, FLOAT fMaxStrength);
  // The think target of latent waits.
  void EndLatentAnim(void);
  void SetOrvantaModel(CModelConfiguration *pmc, const IDENT &idModelAnimation);
  // Plays the command now in en_idAnimName and the other command members;
  // TRUE when it began a latent wait.
  BOOL ExecutePlayCommand(void);
  // Every command member back to its start; en_bAnimPlayedByMacro FALSE.
  void ResetCommand(void);
  // Logs that the command will not reach clients without "Control by
  // macro"; the command goes on all the same.
  void CheckMacroControl(const char *strFunction) const;

  // ---- replication (StaticModelReplication.cpp)
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;
  // Seconds since the newest animation of the name started in the top
  // layer of the queue; 0 without one.
  FLOAT GetAnimOffset(const IDENT &idAnimation) const;
  // Replays the copied command by its action.
  void ReplayCommand(void);

  // ---- animation events (StaticModelAnimEvents.cpp)
  // Makes the event state unless events are disabled, and starts stepping.
  void EnsureAnimEventsData(void);
  void DeleteAnimEventsData(void);
  CStaticModelAnimEventsData *GetAnimEventsData(void) const;
  // Whether the animations now playing carry any events.
  BOOL PlayingAnimsHaveEvents(void) const;
  // The handler evaluates the events passed since the last step; TRUE while
  // the playing animations still carry events (the state is deleted when
  // not).
  BOOL StepAnimEvents(void);
  // Plays the event's term from the sound scheme of the entity's model on
  // the source; gives the variation played, or null.
  virtual CWeightedSound *PlayEventSound(CSoundSource *pss, CJorrSoundAnimEvent *pjsae);

  // ---- helpers (StaticModelSetup.cpp)
  // The layer name of a collision type ("solid" for CT_NORMAL_COLLISION ...);
  // empty for CT_NO_COLLISION and unknown values.
  static IDENT GetCollisionLayerName(CollisionType clt);
  // The collision set-up of a model component: a new mechanism of the
  // component's model (or made from its mesh), hung on the owner's parent,
  // given the layer idCollisionType (stored to restore) and placed at the
  // component's placement. Nothing for CT_NO_COLLISION or without a model.
  // The component calls it again when it changes its model.
  static void SetupCollision(CModelComponent *pmc, const IDENT &idCollisionType);
  // Detaches the component's mechanism from the owner's parent, then clears
  // and deletes it.
  static void RemoveMechanism(CModelComponent *pmc);
  // The component shows another model: a static model owner records it (so
  // that a saved game keeps it), and a shown one gets its collision again.
  static void OnModelChanged(CModelComponent *pmc);
  // The alive or destruction source, made on first use.
  CSoundSource *ObtainSoundSource(CSoundSource *&pss);
  // The rendering group of the properties takes the model renderable.
  void HandOverToRenderingGroup(CStaticModelProperties *psmp);
  // The three components, from the properties or (without them) from the
  // entity's saved copies.
  void CreateComponents(CStaticModelProperties *psmp);
  // The renderable's shadow, distant-light and GI flags and its probe light
  // from the entity's copies.
  void ApplyRenderableSettings(void);
  // The renderable hangs on the parent's part at the absolute placement and
  // the collision is set up again; nothing without parent, part aspect or
  // renderable.
  void AttachToParentPart(const QuatVect &qvAbsolute);
  // The renderable's probe light takes en_pprProbeLight (none: none).
  void ApplyProbeLight(void);
  // Reports light-map textures that are no power of two, and drops the
  // custom probe light of properties whose model has a light-map oven.
  void CheckLightMaps(CStaticModelProperties *psmp);
  // Hides the model with its addons cleared.
  void HideModel(void);
  // Shows the model, restores the collision and re-creates the addons.
  void ShowModel(void);
};
