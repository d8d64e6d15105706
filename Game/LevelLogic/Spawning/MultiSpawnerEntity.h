#pragma once
// CMultiSpawnerEntity: a spawner whose spawnees come from a list of
// weighted templates instead of one template entity. An embedded spawner
// does the timing and the spawning; the multi-spawner's properties are that
// spawner's spawn properties and answer which template each spawn index
// uses, among the templates valid at the game's difficulty. Links to a
// multi-spawner reach its embedded spawner. Simulation thread only.
//
//   Handle<CEntityProperties> hep = pmsp->PickSpawnTemplate(iSpawnee, ctTotal);

#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CEditorPrimitiveRenderable;
class CGameStats;
class CSpawnerEntity;
class CSpawnerProperties;

// Flag bits of the difficulties a template is used at (the game
// difficulty's flag, GetDifficultyFlag); other bits mean nothing.
#define MSP_DIFFICULTY_FLAGS 0x7EUL
// Spawn flag that keeps a multi-spawner in cooperative games without extra
// multiplayer enemies.
#define MSP_EXTRA_MP_ENEMIES_FLAG 0x10000UL

// One template of a multi-spawner and how many spawns of each cycle use it.
class CWeightedSpawnTemplate : public CObject {
public:
  Handle<CEntityProperties> wst_hepTemplate;      // placed in the level
  CEntityProperties *wst_pepTemplateCopy = nullptr;  // owned; what is spawned from
  INDEX wst_ctSpawnCount = 1;
  ULONG wst_ulDifficultyFlags = MSP_DIFFICULTY_FLAGS;  // EGameDifficultyFlags

  ~CWeightedSpawnTemplate() override;
  CDataType *mdGetDataType(void) const override;
  // Negative counts count as none; unknown difficulty bits are dropped.
  void mdPostRead(void);
  // Frees the copy.
  void DeleteCopy(void);
};

class CSpawnTemplateProvider : public CObject {
public:
  CDynamicContainer<CWeightedSpawnTemplate, true> stp_cwstTemplates;  // owned, with their copies

  ~CSpawnTemplateProvider() override;
  CDataType *mdGetDataType(void) const override;
  // Deletes every record with its copy.
  void Clear(void);
};

class CMultiSpawnerProperties : public SBaseProperties {
public:
  Handle<CSpawnerProperties> ep_hspSpawner;  // owned; the embedded spawner's
  Handle<CSpawnTemplateProvider> ep_hstpTemplateProvider;  // owned
  BOOL ep_bRandomizeTemplateOrder = TRUE;
  FLOAT ep_fRndBase = 0.0f;

  ~CMultiSpawnerProperties() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;

  // ---- Templates (MultiSpawnerProperties.cpp) ----
  // The copy whose share of the cycle of ctCount spawns holds the index;
  // none without a template valid at the current difficulty.
  Handle<CEntityProperties> PickSpawnTemplate(INDEX iSpawnee, INDEX ctCount) override;
  // The first template valid at the current difficulty; none without one.
  CWeightedSpawnTemplate *GetFirstValidTemplate(void);
  // The count-limit type of the first valid template; SCLT_NONE without one.
  INDEX GetSpawneeCountLimitType(void) override;
  // A spawner's copy holds no embedded spawner and no links to the level.
  void PrepareAsSpawnTemplate(void) override;
  void ClearMultiSpawnerTemplateFlag(void) override;
  // The embedded spawner stands for the multi-spawner.
  CEntity *GetEntity(void) override;
  // The templates' entities take their properties again, templates whose
  // count-limit type differs from the first one's are dropped, and every
  // copy is made anew.
  void RefreshTemplateCopies(void);
};

class CMultiSpawnerEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hprMarker;  // not reflected
  Handle<CSpawnerEntity> en_henSpawner;

  CDataType *mdGetDataType(void) const override;

  // ---- Entity operations (MultiSpawnerEntity.cpp) ----
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // The marker's placement; the identity without it.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  // Cooperative games without extra multiplayer enemies keep only the
  // multi-spawners marked for them.
  void CheckSpawnFlags(void) override;
  // The enemies the embedded spawner will produce.
  void ContributeToGameTotalStats(CGameStats &gs, INDEX iMultiplier, BOOL bThroughDeathSpawner) override;

private:
  void CreateMarker(const QuatVect &qvPlacement);
};

// The difficulty bit templates are filtered by: the running game's, every
// bit when no project runs.
ULONG mspCurrentDifficultyFlag(void);
