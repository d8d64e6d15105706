#pragma once
// CPuppetProperties: what an editor or a spawner fills for one placed
// puppet; the puppet copies it when it is created.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/Puppet/Entity/PuppetEntityRecords.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"

class CCharacterBehavior;
class CAIMomentHandler;
class CString;
class CVariantList;
class CModelConfiguration;
class CPuppetParams;

class CPuppetProperties : public SBaseProperties {
public:
  IDENT ep_idPuppetObsolete;    // older way of naming the parameters
  Ptr<CPuppetParams> ep_pppPuppetParams;
  IDENT ep_idBehaviorObsolete;  // older way of naming the behaviour
  Ptr<CCharacterBehavior> ep_pcbCharacterBehavior;
  IDENT ep_idDefaultState = IDENT("Default");
  Ptr<CModelConfiguration> ep_pmcInstanceModel;
  Handle<CEntityProperties> ep_hspSpawner;
  BOOL ep_bMultiSpawnerTemplate = FALSE;
  Handle<CEntityProperties> ep_hepAutoPatrolMarker;
  ULONG ep_ulAutoPatrolMarkerEntityID = 0xFFFFFFFFUL;
  BOOL ep_bIsSpawned = FALSE;
  EThreatSensitivity ep_tsDefaultThreatSensitivity = TS_STANDARD;
  CAIMomentHandler *ep_hmhMomentHandler = nullptr;  // owned
  FLOAT ep_fStretch = 1.0f;
  FLOAT ep_fAllowedMovingRange = -1.0f;
  FLOAT ep_fPatrolSpeedMultiplier = 0.35f;
  FLOAT ep_fPatrolRotateSpeedMultiplier = 1.0f;
  FLOAT ep_fPatrolThrustAddingAngle = 180.0f;
  ULONG ep_maPatrolMovingAbilities = 0xFFFFFFFFUL;  // MoveAbilities
  FLOAT ep_fFOVInstanceOverride = -1.0f;
  FLOAT ep_fInstanceSenseRange = -1.0f;
  FLOAT ep_fFlockingRange = -1.0f;
  FLOAT ep_fFlockingCacheTime = -1.0f;
  CCharacterMounts *ep_hcpInstanceMounts = nullptr;  // owned
  BarrierCollision ep_bcBarrierCollision = BC_BLOCKED_BY_BARRIER;
  Handle<CEntityProperties> ep_hepTacticEntity;
  Handle<CEntity> ep_henTacticEntity;
  BOOL ep_bCanAttackOwnAligment = FALSE;
  BOOL ep_bDisableThreatSoundCheck = FALSE;
  BOOL ep_bDisableNavigation = FALSE;
  BOOL ep_bDisableFeelers = FALSE;
  BOOL ep_bDisableDeblocking = FALSE;
  Handle<CEntityProperties> ep_hepDeathSpawner;
  Handle<CEntity> ep_henDeathSpawner;
  CStaticStackArray<CMountedTool> ep_amtMountedTools;
  Handle<CEntityProperties> ep_hepDeathTarget;
  EventEType ep_eetDeathType = EET_TRIGGER;
  Handle<CEntity> ep_henDeathTarget;
  Color3f ep_vAmbientBias = Color3f(0, 0, 0);
  FLOAT ep_fGiveUpTime = 30.0f;
  Handle<CEntity> ep_henSpawnerWhoSpawnedMe;
  BOOL ep_bSpawnEffect = FALSE;
  FLOAT ep_fReflexMin = 0.0f;
  FLOAT ep_fReflexMax = 0.0f;

  CPuppetProperties() = default;
  ~CPuppetProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Values outside their enumeration and FLOATs that are not finite, as a
  // file may hold them, take their defaults with a warning each.
  void mdPostRead(void) override;
  // What a spawner does with a character's properties (PuppetPropertiesSpawning.cpp):
  // a template copy drops its spawner link; a spawned copy is marked and
  // names its spawner; the side of its spawn slots follows the alignment of
  // its character behaviour (good, evil, else misc).
  void PrepareAsSpawnTemplate(void) override;
  void ClearMultiSpawnerTemplateFlag(void) override;
  BOOL IsMultiSpawnerTemplate(void) override;
  void MarkAsSpawned(BOOL bSpawnEffect) override;
  INDEX GetSpawneeCountLimitType(void) override;
  void SetSpawnerWhoSpawnedMe(CEntity *penSpawner) override;
  // The editor's default action on puppet properties: its mesh editor.
  BOOL GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments);
  // The same for callers by name through the reflection, which pass where
  // to write; FALSE, with nothing written, when either is missing.
  BOOL ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments);
};
