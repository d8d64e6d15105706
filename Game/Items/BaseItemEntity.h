#pragma once
// Pick-up items: what every kind shares (model, flare and particles, the
// mechanism it rests on, the per-player visibility and pick mask, the pick
// flow, respawning and replication), their placed properties and their
// per-class parameters. A kind overrides only what it gives and shows.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityParams.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/Weapons/AmmoTypes.h"

class CAspect;
class CBody;
class CEffect;
class CEffectRenderable;
class CEditorPrimitiveRenderable;
class CFlareRenderable;
class CMechanism;
class CModelConfiguration;
class CPlayerPuppetEntity;
class CPuppetEntity;
class CSpawnerEntity;
class CSpawnerProperties;

// ItemFlags (en_ulNetFlags).
enum ItemFlags : ULONG {
  ITF_NO_GRAVITY = 1,
  ITF_SPAWN_EFFECT = 2,
};
#define ITF_ALL_FLAGS (ITF_NO_GRAVITY | ITF_SPAWN_EFFECT)

// The model an item without a usable model file shows.
#define ITEM_DEFAULT_MODEL "VEDOContent/BrovikEditor/Models/Default/Box.mdl"
// Every player's bit of the visibility mask.
#define ITEM_VISIBLE_ALL 0xFFFFFFFFUL

class CBaseItemParams : public CEntityParams {
public:
  FLOAT bip_fRespawnTime = 60.0f;  // seconds, in deathmatch

  CDataType *mdGetDataType(void) const override;
  // A respawn time that is not finite takes the default.
  void mdScriptPostRead(void) override;
};

// The parameters resource of the file (a replaced one followed); may be
// null.
Ptr<CBaseItemParams> resObtainItemParams(const CString &strFile);

class CBaseItemProperties : public SBaseProperties {
public:
  CSpawnerProperties *ep_hspSpawner = nullptr;  // owned
  BOOL ep_bMultiSpawnerTemplate = FALSE;
  BOOL ep_bOnlyFirstPlayerPicks = FALSE;
  BOOL ep_bNoGravity = FALSE;
  BOOL ep_bIsSpawned = FALSE;
  Handle<CEntityProperties> ep_hepTarget;
  Handle<CEntity> ep_henTarget;
  FLOAT ep_fCustomRespawnTime = 0.0f;
  BOOL ep_bRespawn = FALSE;
  Handle<CSpawnerEntity> ep_henSpawnerWhoSpawnedMe;
  BOOL ep_bSpawnEffect = FALSE;

  CBaseItemProperties() = default;
  CBaseItemProperties(const CBaseItemProperties &) = delete;
  CBaseItemProperties &operator=(const CBaseItemProperties &) = delete;
  ~CBaseItemProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Unusable respawn times read from a world take their default.
  void mdPostRead(void) override;

  // An event meant for an item that is a spawner's template reaches the
  // spawner.
  CEntity *GetTargetEntity(void) override;
  CModelRenderable *GetEntityModelRenderable(void) override;
  void PrepareAsSpawnTemplate(void) override;
  void ClearMultiSpawnerTemplateFlag(void) override;
  BOOL IsMultiSpawnerTemplate(void) override;
  void MarkAsSpawned(BOOL bSpawnEffect) override;
  INDEX GetSpawneeCountLimitType(void) override;
  void SetSpawnerWhoSpawnedMe(CEntity *penSpawner) override;
};

// An item a player picks up by touching it.
class CBaseItemEntity : public SBaseEntity {
public:
  BOOL en_bOnlyFirstPlayerPicks = FALSE;
  CFlareRenderable *en_pfrFlare = nullptr;       // owned; run time
  CEffectRenderable *en_pfxParticles = nullptr;  // owned; run time
  Handle<CSpawnerEntity> en_henSpawner;          // run time
  BOOL en_bMultiSpawnerTemplate = FALSE;
  Handle<CPuppetEntity> en_henPicker;
  BOOL en_bDynamicallyCreated = FALSE;
  ULONG en_ulVisible = ITEM_VISIBLE_ALL;  // replicated; bit n: player n
  QuatVect en_qvOriginalPlacement = QuatVect::Identity();  // replicated
  Handle<CSpawnerEntity> en_henSpawnerWhoSpawnedMe;        // replicated
  ULONG en_ulNetFlags = 0;                                 // replicated; ItemFlags
  ULONG en_ulLastNetFlags = 0;                             // ItemFlags
  Vector3f en_vNetDesiredVelAbs = Vector3f(0, 0, 0);       // replicated
  QuatVect en_qvNetPlacement = QuatVect::Identity();       // replicated
  Ptr<CModelConfiguration> en_pmcBody;                     // replicated
  CString en_strBodyPath = ITEM_DEFAULT_MODEL;
  BOOL en_bPickedAsTool = FALSE;
  Ptr<CBaseItemParams> en_pbipItemParams;
  Handle<CEntity> en_henTarget;
  FLOAT en_fCustomRespawnTime = 0.0f;
  BOOL en_bRespawn = FALSE;
  Time en_tmSpawnEffectCreated = Time{0};

  // Run time, owned: the model (the markers hang off it) and the mechanism
  // with its root body.
  CModelRenderable *en_pmrModel = nullptr;
  CMechanism *en_pmchMechanism = nullptr;
  CBody *en_pboRoot = nullptr;

  CBaseItemEntity() = default;
  CBaseItemEntity(const CBaseItemEntity &) = delete;
  CBaseItemEntity &operator=(const CBaseItemEntity &) = delete;
  ~CBaseItemEntity() override;
  CDataType *mdGetDataType(void) const override;

  // ---- Life (BaseItemEntity.cpp) ----
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnWorldStarted(void) override;
  void OnShutDown(void) override;
  void OnBoot(void) override;
  // A contact of the item's mechanism (the physics asks the owner of the
  // hull): a player's touch.
  void OnTouch(const SContactNotification &cn) override;
  // The renderer asks for the item's ASF_VIS_CONDITIONAL renderables.
  BOOL IsRenderableVisible(CRenderable *pre) override;

  // ---- Placement and shape ----
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  Vector3f GetCenterPoint(void) const;
  // Sight aims at the middle of the model's box, wherever the item lies.
  Vector3f GetLOSTargetPoint(LOSRequestPurpose lrpPurpose) override;
  CBody *GetRootAspect(void) const { return en_pboRoot; }
  CModelRenderable *GetModelRenderable(void) override;
  CMechanism *GetMechanism(void) override;
  BOOL Teleport(const QuatVect &qvPlacement, BOOL bSpawnEffect) override;
  // TRUE while every player may see it.
  BOOL HasVisibleModel(void) override;
  void OnPickedAsTool(void) override;
  void OnReleasedAsTool(void) override;
  // The first child of the model's configuration: its model instance, and
  // its placement in absolute space / relative to the model (null and the
  // identity without one).
  CModelInstance *GetFirstChildModelInstance(void);
  Matrix34f GetFirstChildAbsoluteMatrix(void);
  Matrix34f GetFirstChildRelativeMatrix(void);
  // A holder places the item by its first model child.
  Matrix34f GetModelOffsetMatrix(void) override;
  BOOL PlaceAt(const QuatVect &qvPlacement, BOOL bFlag) override;
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override;
  void SetAngularVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override;

  // ---- Network (ItemNetSync.cpp) ----
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;

  // ---- What kinds override ----
  virtual IDENT GetMechanismName(void);
  virtual void SetupDefaultMechanism(void);
  virtual BOOL CastsShadows(void);
  virtual IDENT GetIdleAnimation(void);
  virtual CEffect *GetItemParticles(void);
  virtual void StartAliveAnimation(void);
  // Hidden: nobody sees or picks it (ItemPicking.cpp).
  virtual void Hide(void);
  // FALSE when the running game does not allow the item's class.
  virtual BOOL Unhide(void);
  virtual BOOL OnlyFirstPlayerPicks(void);
  virtual SLONG GetScoreValue(void);
  virtual SLONG GetPickedQuantity(void);
  virtual BOOL SkipsPickRecord(void);
  virtual BOOL CanBePickedBy(CPlayerPuppetEntity *ppup);
  // Whether a touch by the player would take the item now: a living player
  // to whose slot it shows, not a spawner's template, and the kind's rule
  // (in deathmatch any item, unless the player picks only what it needs).
  BOOL IsPickableBy(CPlayerPuppetEntity *ppup);
  // The pick itself; kinds that override it call it.
  virtual void OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll);
  virtual CString GetItemName(void);

  // ---- Script-callable ----
  void ScriptUnhide(void);
  // The networked entry of a pick: the authority forwards it to the
  // clients and picks; a client picks only when the server says so.
  void OnItemPicked(CPlayerPuppetEntity *ppup, INDEX iTakenForAll);
  Handle<CPuppetEntity> GetPicker(void);

  // ---- Non-virtual ----
  BOOL IsTemplate(void) const;
  // Whether the model has the hull GetMechanismName names.
  BOOL HasMechanismHull(void);
  BOOL IsAllowedInGame(void);
  // TRUE for -1 (no particular player), else the player's bit.
  BOOL IsVisibleToPlayer(INDEX iPlayer) const;
  // The renderable's placement of the original placement.
  void PutModelAtOriginalPlacement(void);
  // The mechanism goes; the model stays where it is.
  void DeleteMechanism(void);
  // The model with its mechanism, flare and particles (a template's with
  // its editor markers) at the original placement; FALSE when the item
  // stays without a mechanism.
  BOOL CreateParts(CBaseItemProperties *pbip);
  // An item read from a world file or a saved game holds none of its run
  // time parts: they are made again (once) at the start or the boot; a
  // taken or hidden item stays hidden. Kinds that shape the model add to it.
  virtual void RestoreParts(void);
  // The picker takes the item without a touch (an automatic action): it
  // leaves the view. A null picker takes nothing.
  virtual void PickedBy(CEntity *penPicker, BOOL bAsTouched);

  // The item's model file, when it is a content path (no "..", no leading
  // "/" or "$", no ":" or "\\"), after its marker.
  static BOOL IsContentModelPath(const CString &strPath);
};

// The class's name as its ".ep" file is named: without the leading "C" and
// the trailing "Entity" (CHealthItemLEntity gives HealthItemL).
CString itmGetClassParamsName(const CDataType *pdt);
// The entity-parameters file registered for the entity's class; empty when
// none is.
CString GetClassParamsFile(CEntity *pen);

class CAmmoItemProperties : public CBaseItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

// An item of one ammunition type (Game/Items/Kinds/AmmoItemKinds.cpp); the
// amount is scaled by the game's ammunition multiplier.
class CAmmoItemEntity : public CBaseItemEntity {
public:
  AmmoIndex ai_aiAmmoIndex = AI_NONE;
  INDEX ai_ctAmount = 0;  // rounds it gives before scaling

  CDataType *mdGetDataType(void) const override;
  IDENT GetIdleAnimation(void) override;
  CEffect *GetItemParticles(void) override;
  BOOL OnlyFirstPlayerPicks(void) override;
  SLONG GetScoreValue(void) override { return 5; }
  // The amount times the multiplier, truncated.
  SLONG GetPickedQuantity(void) override;
  // While the player has less than the type's maximum.
  BOOL CanBePickedBy(CPlayerPuppetEntity *ppup) override;
  void OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) override;
};
