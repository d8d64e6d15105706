#pragma once
// The prop: a loose physical object of a level (a crate, a barrel, a stone)
// that falls, rolls and floats on a mechanism of its model, can be pushed,
// kicked, taken and thrown by characters, damaged and broken through its
// model's destruction chain. A prop can be the template of a spawner, which
// then makes copies of it; the copies remember their spawner. The server
// replicates placement, velocity, activity, model and visibility; clients
// follow.
//
//   PropEntity.h           the classes
//   PropProperties.cpp     the placed settings, their repairs and editor answers
//   PropLifecycle.cpp      initialisation, reset, mechanism, boot, shut-down, deletion
//   PropReplication.cpp    network priority and both sides of the network update
//   PropCollisions.cpp     dust on touch, splashes in fluids, taken and thrown
//   PropDamage.cpp         damage bursts, destruction and its phases
//   PropDeclarations.cpp   reflection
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
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "ScriptLua/Interface/ScriptInterface.h"

class CBody;
struct CDamage;
class CEffect;
class CHull;
class CJorrAnimEventHandler;
class CMechanism;
class CModelConfiguration;
class CModelRenderable;
class CSoundSource;
class CVariantList;

// Whether and how a prop's renderable casts shadows.
enum EntityShadowType : INDEX {
  EST_STATIC = 0,
  EST_DYNAMIC = 1,
  EST_NONE = 2,
};

// Bits of a prop's replicated run-time flags (en_pfFlags).
#define PRF_REPORT_DAMAGE    0x1UL
#define PRF_IGNORE_DAMAGE    0x2UL
#define PRF_CARRIED          0x4UL
#define PRF_EVALUATES_EVENTS 0x8UL
#define PRF_MASK_DEFINED     0xFUL

// The manipulation bits a prop can carry; others read from files are dropped.
#define PROP_OMF_MASK_DEFINED 0x3FUL

// The effects a prop loads at initialisation, in the game's content folder.
#define PROP_SPLASH_EFFECT "Content/BrovikVimo/Presets/Effects/Props/PropSplash.pfx"
#define PROP_DUST_EFFECT   "Content/BrovikVimo/Presets/Effects/Props/PropDust.pfx"

class CPropProperties : public SBaseProperties {
public:
  CPrimitiveDesc ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f);
  Ptr<CModelConfiguration> ep_pmcModel;
  Vector3f ep_vStretch = Vector3f(1, 1, 1);  // older per-axis stretch, folded into ep_fStretch
  FLOAT ep_fStretch = 1.0f;
  CShaderModifierList ep_smlModifiers;
  IDENT ep_idMechanismName = IDENT("Default");
  Handle<CEntityProperties> ep_henParentMechanism;
  IDENT ep_idParentPart;
  FLOAT ep_fCullDistance = -1.0f;
  FLOAT ep_fFadeLength = -1.0f;
  EntityShadowType ep_estShadows = EST_STATIC;
  BOOL ep_bPhysicsEnabled = TRUE;
  BOOL ep_bSpawnEffects = FALSE;
  FLOAT ep_fMinCollisionSpeedFX = 3.0f;
  FLOAT ep_fMaxCollisionSpeedFX = 8.0f;
  IDENT ep_idLoopingAnimation;
  IDENT ep_idPoseAnimation;
  Handle<CEntityProperties> ep_hspSpawner;  // owned; a spawner with the prop as its template
  BOOL ep_bMultiSpawnerTemplate = FALSE;
  BOOL ep_bActiveOnStart = FALSE;
  BOOL ep_bNoGravity = FALSE;
  BOOL ep_bIsSpawned = FALSE;  // set on copies made by a spawner
  Handle<CEntityProperties> ep_hepDeathSpawner;
  Handle<CEntity> ep_henDeathSpawner;  // the resolved death spawner
  ULONG ep_ulDefaultObjectManipulationFlags = OMF_CAN_BE_TAKEN;
  Handle<CEntity> ep_henSpawnerWhoSpawnedMe;

  CPropProperties() = default;
  ~CPropProperties() override;
  CDataType *mdGetDataType(void) const override;
  // What files and saved games may have broken: an unknown shadow type is
  // static, numbers that are not finite take their defaults (a stretch
  // 1), unknown manipulation bits are dropped.
  void mdPostRead(void) override;

  // ---- editor answers (PropProperties.cpp)
  void OnPlatformMask(ULONG ulPlatformMask) override;
  // The model's box scaled by the stretch; the primitive's without a model.
  Box3f GetEditorBox(void) override;
  // The stretch takes the size's first component; a cull distance scales
  // with the size.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  // The spawner for a spawner's template that is no multi-spawner
  // template; the prop otherwise.
  CEntity *GetEntity(void) override;
  CModelRenderable *GetEntityModelRenderable(void) override;
  BOOL IsModelHolder_EDT(void);
  BOOL GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments);
  BOOL ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments);

  // ---- spawners (PropProperties.cpp)
  // A copy to spawn: no spawner of its own, no death spawner, no parent.
  void PrepareAsSpawnTemplate(void) override;
  void ClearMultiSpawnerTemplateFlag(void) override;
  BOOL IsMultiSpawnerTemplate(void) override;
  void MarkAsSpawned(BOOL bSpawnEffect) override;
  // Kept only for a spawner entity.
  void SetSpawnerWhoSpawnedMe(CEntity *penSpawner) override;
};

class CPropEntity : public SBaseEntity {
public:
  Handle<CModelRenderable> en_hre;  // owned
  CShaderModifierList en_smlModifiers;
  Handle<CMechanism> en_hmcMechanism;  // owned; none while physics is off
  Handle<CEntity> en_henParentProp;    // the prop whose mechanism this one joins
  IDENT en_idParentPart;
  Time en_tmLastFluidTouch{0};
  Time en_tmLastGroundTouch{0};
  IDENT en_idPoseAnimation;
  Handle<CEntity> en_henSpawner;  // owned; the spawner this prop is template of
  Handle<CEntity> en_henSpawnerWhoSpawnedMe;
  BOOL en_bMultiSpawnerTemplate = FALSE;
  BOOL en_bNoGravity = FALSE;
  SLONG en_slAccuDamage = 0;
  Time en_tmLastDamage = {-100 * TIM_ONESECOND};
  BOOL en_bDynamicallyCreated = FALSE;  // made at run time, deleted at shut-down
  Ptr<CEffect> en_pfxSplash;
  Ptr<CEffect> en_pfxDust;  // loaded, unused: the dust comes from the surface
  ULONG en_pfFlags = 0;     // PRF_..., replicated
  ULONG en_ulDefaultObjectManipulationFlags = OMF_CAN_BE_TAKEN;
  ULONG en_ulCurrentObjectManipulationFlags = OMF_CAN_BE_TAKEN;  // replicated
  Handle<CEntity> en_henLastDamager;
  SLONG en_slLastDamage = 0;
  Handle<CEntity> en_henDeathSpawner;
  Handle<CSoundSource> en_hssDestruction;                   // owned
  Handle<CJorrAnimEventHandler> en_hsaehAnimEventHandler;   // owned; made on first need
  // Replicated copies of the properties.
  IDENT en_idMechanismName;
  BOOL en_bSpawnEffects = FALSE;
  FLOAT en_fMinCollisionSpeedFX = 3.0f;
  FLOAT en_fMaxCollisionSpeedFX = 8.0f;
  QuatVect en_qvOriginalPlacement = QuatVect::Identity();
  IDENT en_idLoopingAnimation;
  BOOL en_bActiveOnStart = FALSE;
  FLOAT en_fStretch = 1.0f;
  Ptr<CModelConfiguration> en_pmcDefaultModel;
  FLOAT en_fFadeLength = -1.0f;
  FLOAT en_fCullDistance = -1.0f;
  EntityShadowType en_estShadows = EST_STATIC;
  BOOL en_bPhysicsEnabled = TRUE;
  // Replicated mechanism state, model and visibility.
  QuatVect en_qvNetPlacement = QuatVect::Identity();
  Vector3f en_vNetVelocity = Vector3f(0, 0, 0);
  BOOL en_bNetActive = FALSE;
  Ptr<CModelConfiguration> en_pmcCurrentModel;
  BOOL en_bHidden = FALSE;
  BOOL en_bPickedAsTool = FALSE;  // picked up as a tool: out of the world

  CPropEntity() = default;
  CPropEntity(const CPropEntity &) = delete;
  CPropEntity &operator=(const CPropEntity &) = delete;
  ~CPropEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Received or read values the prop cannot use take safe ones.
  void mdPostRead(void) override;

  // ---- own operations, in their order (PropLifecycle.cpp)
  // "prop".
  virtual IDENT GetCollisionLayerName(void) const;
  // A new mechanism of the current model's en_idMechanismName, built in the
  // pose animation, joined to the parent; none without renderable, model
  // or such a mechanism.
  virtual void CreateMechanism(void);
  // Damage, flags and model back to their start, the renderable shown at
  // the original placement and the mechanism made again (asleep unless
  // active on start).
  virtual void Reset(void);
  // Joins the mechanism to the parent prop's part en_idParentPart.
  virtual void JoinParentMechanism(void);
  // The renderable shows the model; the mechanism is made again.
  virtual void ChangeToModel(CModelConfiguration *pmc);

  // ---- life (PropLifecycle.cpp)
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  void OnShutDown(void) override;
  // Without boot: the renderable's model and the sound source back; the
  // written mechanism kept, a missing one (physics on, shown, not a tool
  // nor a template) made at the renderable's placement.
  void OnAfterRestore(void) override;
  // Bodies follow the animated pose; animation events are evaluated.
  void OnStep(void) override;
  // The mechanism's placement, else the renderable's.
  void SetPlacement(const QuatVect &qvPlacement) override;
  // The renderable's; the identity without one.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  BOOL PlaceAt(const QuatVect &qvPlacement, BOOL bFlag) override;
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  void GetBoundingBox(Box3f &boxBounds) const override;
  // The body of the mechanism's part of that name (the renderable for the
  // empty name).
  CAspect *GetAspect(const IDENT &idName) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  CModelRenderable *GetModelRenderable(void) override;
  CMechanism *GetMechanism(void) override;
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override;
  void SetAngularVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override;
  BOOL IsReplicationParent(void) const override;
  ULONG GetManipulationFlags(void) const override;
  ULONG GetUsageFlags(void) const override;
  // Picked up as a tool: hidden, without mechanism; put back: shown again.
  void Disappear(void) override;
  void Appear(void) override;
  // The modifiers to and from the properties, and onto the renderable.
  void CopyShaderModifiersToProperties(CPropProperties *ppp) const;
  void UpdateShaderModifiers(CPropProperties *ppp);

  // ---- replication (PropReplication.cpp)
  // (1 - d / 200 + 0.01) * 5 for the distance d to the closest player,
  // clamped to [1, 200]; a tenth while asleep, 0 with a body gone.
  FLOAT GetNetworkPriority(void) const override;
  // Server: the live state into the replicated members, placement and
  // velocity only past their thresholds while awake.
  void PrepareNetSync(void) override;
  // Client: the replicated members back into the mechanism (unless
  // carried here), the model and the visibility.
  void ApplyReceivedState(INDEX iArgument) override;
  void AdjustBaseline(CEntity *penBaseline, ULONG ulFlags) override;
  // Script-callable: the baseline takes the network placement and velocity
  // of a carried prop (not on a client).
  void ScriptAdjustBaseline(INDEX iClient, const Handle<CPropEntity> &henBaseline);

  // ---- collisions (PropCollisions.cpp)
  // Dust of the surface material when the prop lands hard enough.
  void OnTouch(const SContactNotification &cn) override;
  // A fluid's content reaches the prop: a splash at its main hull.
  void OnContentContact(INDEX iTouchKind, CEntity *penContent, FLOAT fValue, FLOAT fDepth) override;
  // The splash of the first hull dipping by the depth value into the
  // fluid of the second.
  virtual void OnFluidContact(CHull *phuFirst, CHull *phuSecond, FLOAT fDepthValue);
  void OnTaken(void) override;
  void OnThrown(void) override;

  // ---- damage and destruction (PropDamage.cpp)
  BOOL IsDamageable(void) const override;
  void OnReceiveDamage(CDamage &dmg) override;
  // Always TRUE: a prop may break whenever its model can.
  virtual BOOL HasDestruction(void);
  // The current phase's health; -1 without destruction data.
  virtual SLONG GetHealth(void) const;
  // The server sends the call to its clients first; a client breaks only
  // when the server's call arrives.
  void Destroy(BOOL bCascadeDestruction);
  void DestroyOnePhase(BOOL bCascadeDestruction);
  void OnDestroy(INDEX iCascade) override;
  void BeDestroyedByPeircingProjectile(CEntity *penProjectile, const Vector3f &vHitPoint, const Vector3f &vDirection,
                                       FLOAT fSpeed, INDEX iReason) override;
  void BeDestroyedByPeircingProjectile(const Vector3f &vDirection, const IDENT &idWeapon,
                                       CEntity *penInflictor) override;
  BOOL IsDestroyed(void) const override;
  void ContributeToGameTotalStats(CGameStats &gs, INDEX iMultiplier, BOOL bThroughDeathSpawner) override;
  // One phase of the current model's first destruction configuration, and
  // with cascading the following ones.
  virtual void RunDestructionPhase(BOOL bCascade, BOOL bFirstLoop);
  // One phase; TRUE when it went on to a next model.
  BOOL RunOnePhase(BOOL bFirstLoop);

  // ---- script-callable (PropLifecycle.cpp, PropDamage.cpp)
  void DisablePhysics(void);
  void EnablePhysics(void);
  void WakeUp(void);
  void GoToSleep(void);
  void ReportDamage(void);
  SLONG GetLastDamage(void);
  Handle<CEntity> GetLastDamager(void);

  // ---- helpers
  CModelConfiguration *GetCurrentModel(void) const { return en_pmcCurrentModel.Get(); }
  // The mechanism's first body; null without one.
  CBody *GetFirstBody(void) const;
  // Clears and deletes the mechanism (the renderable's link goes first).
  void DeleteMechanism(void);
  // A read renderable without model takes the current one, the stretch
  // and the modifiers.
  void RestoreRenderableModel(void);
  // A read renderable that is in no domain of the world enters them.
  void EnterRenderingDomain(void);
  // The destruction sound source on the renderable, unless there is one.
  void SetUpDestructionSound(void);
  // Hides the renderable unless hidden already.
  void HideRenderable(void);
};

// Script events of a prop.
class CBeenTakenScriptEvent : public CScriptEvent {
public:
  CDataType *mdGetDataType(void) const override;
};
class CBeenThrownScriptEvent : public CScriptEvent {
public:
  CDataType *mdGetDataType(void) const override;
};

// An entity shadow type outside the known ones is EST_STATIC.
EntityShadowType propSafeShadowType(EntityShadowType est);
