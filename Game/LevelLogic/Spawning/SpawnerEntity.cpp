// Interim bodies: the spawner's operations are being written.
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/LevelLogic/Spawning/Launchers.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Math/Random.h"

CSpawnerProperties::CSpawnerProperties() : ep_fRndBase(0.0f) {}
CSpawnerProperties::~CSpawnerProperties() {}
void CSpawnerProperties::mdPostRead(void) { SBaseProperties::mdPostRead(); }
CDataType *CSpawnerProperties::mdGetDataType(void) const { return mdTypeOf<CSpawnerProperties>(); }
CDataType *CSpawnerEntity::mdGetDataType(void) const { return mdTypeOf<CSpawnerEntity>(); }
CSpawnerEntity::~CSpawnerEntity() {}
void CSpawnerEntity::mdPostRead(void) { SBaseEntity::mdPostRead(); }
const CSpawnEffectConfiguration &CSpawnerEntity::GetSpawnEffectConfig(void) const {
  static const CSpawnEffectConfiguration *psfcDefault =
    new (mdTypeOf<CSpawnEffectConfiguration>()) CSpawnEffectConfiguration;
  return en_sfcSpawnEffectConfig != nullptr ? *en_sfcSpawnEffectConfig.Get() : *psfcDefault;
}
void CSpawnerEntity::OnCreate(CEntityProperties *pep) { SBaseEntity::OnCreate(pep); }
void CSpawnerEntity::OnUpdateProperties(CEntityProperties *pep) { SBaseEntity::OnUpdateProperties(pep); }
void CSpawnerEntity::OnDelete(void) { SBaseEntity::OnDelete(); }
void CSpawnerEntity::GetPlacement(QuatVect &qvPlacement) const {
  CEntity *penOwner = en_henOwner.Get();
  qvPlacement = penOwner != nullptr ? penOwner->GetPlacement() : QuatVect::Identity();
}
void CSpawnerEntity::OrderForIteration(void) { SBaseEntity::OrderForIteration(); }
void CSpawnerEntity::OnShutDown(void) {}
void CSpawnerEntity::OnBoot(void) {}
INDEX CSpawnerEntity::HandleEvent(const CEntityEvent &) { return 0; }
CString CSpawnerEntity::GetSpawneeName(void) { return "<unknown>"; }
void CSpawnerEntity::SetSpawnerExploiter(const Handle<CEntity> &henExploiter) { en_henSpawnerExploiter = henExploiter; }
void CSpawnerEntity::SetState(SpawnerState ssNew) { en_ssState = ssNew; }
void CSpawnerEntity::ResumeIfInactive(void) {}
void CSpawnerEntity::ResetCounters(void) {}
void CSpawnerEntity::OnOneSpawned(void) {}
void CSpawnerEntity::UpdateLauncherPreview(void) {}
void CSpawnerEntity::UpdateFormationPreview(void) {}
void CSpawnerEntity::SetSpawnProperties(CEntityProperties *, const Handle<CEntity> &henOwner) { en_henOwner = henOwner; }
void CSpawnerEntity::OnSpawneeKilled(CEntity *) {}
void CSpawnerEntity::OnSpawneePicked(CEntity *, CEntity *) {}
void CSpawnerEntity::OnSpawnFailed(void) {}
void CSpawnerEntity::OnSpawnSourceDied(void) {}
void CSpawnerEntity::WaitFreeSpawnSlot(void) {}
void CSpawnerEntity::ContinueSpawning(void) {}
void CSpawnerEntity::SpawnEntityProcedure(void) {}
void CSpawnerEntity::OnGroupProgress(void) {}
Handle<CEntity> CSpawnerEntity::CommonEntryPoint(void) { return Handle<CEntity>(); }
void CSpawnerEntity::SimpleSpawnerEntryPoint(void) {}
void CSpawnerEntity::StartSpawning(void) {}
void CSpawnerEntity::DelaySingleAndSpawn(void) {}
void CSpawnerEntity::WaitSpawneeDeathDelay(void) {}
void CSpawnerEntity::OnSpawneeGone(CEntity *) {}
void CSpawnerEntity::MaintainGroupSpawnerEntryPoint(void) {}
void CSpawnerEntity::WaitAllSpawneesToDie(void) {}
void CSpawnerEntity::RespawnByGroupSpawnerEntryPoint(void) {}
void CSpawnerEntity::RespawnerEntryPoint(void) {}
void CSpawnerEntity::TriggeredSpawnerEntryPoint(void) {}
void CSpawnerEntity::TeleporterSpawnerEntryPoint(void) {}
FLOAT CSpawnerEntity::GetNextSpawnDelay(void) const { return 0.0f; }
void CSpawnerEntity::ScheduleNextSpawn(FLOAT) {}
void CSpawnerEntity::SpawnSimple(void) {}
void CSpawnerEntity::SpawnGroup(void) {}
void CSpawnerEntity::SpawnMaintainGroup(void) {}
void CSpawnerEntity::RespawnByGroup(void) {}
void CSpawnerEntity::Respawner(void) {}
void CSpawnerEntity::SpawnTriggered(void) {}
Handle<CEntity> CSpawnerEntity::SpawnOne(void) { return Handle<CEntity>(); }
void CSpawnerEntity::PauseSpawning(void) { en_bSpawningPaused = TRUE; }
void CSpawnerEntity::UnpauseSpawning(void) { en_bSpawningPaused = FALSE; }
void CSpawnerEntity::SetSpawnSource(CEntity *penSource) { en_henSpawnSource = penSource; }
INDEX CSpawnerEntity::GetSpawnedCount(void) { return en_ctSpawned; }
INDEX CSpawnerEntity::GetKilledSpawneesCount(void) { return en_ctKilledSpawnees; }
INDEX CSpawnerEntity::GetRemainToSpawnCount(void) { return en_ctTotal - en_ctSpawned; }
CEntity *CSpawnerEntity::GetLastSpawned(void) { return en_henLastSpawned.Get(); }
void CSpawnerEntity::SpawnAtPlacement(const QuatVect &) {}
void CSpawnerEntity::RegisterDeathSource(CEntity *pen) {
  if (pen == nullptr) return;
  for (INDEX i = 0; i < en_ahenDeathSources.Count(); i++) {
    if (en_ahenDeathSources[i].Get() == pen) return;
  }
  en_ahenDeathSources.Push() = pen;
}

namespace {
constexpr SDeclEnumEntry _adeeSpawneeCountLimitType[] = {
  {SCLT_INVALID, "SCLT_INVALID", nullptr},
  {SCLT_NONE, "SCLT_NONE", "None"},
  {SCLT_GOOD, "SCLT_GOOD", "Good"},
  {SCLT_EVIL, "SCLT_EVIL", "Evil"},
  {SCLT_MISC, "SCLT_MISC", "Misc"},
};
constexpr SDeclMember _admSpawnerEntity[] = {
  MD_MEMBER(CSpawnerEntity, en_scltSpawneeCountLimitType, "ESpawneeCountLimitType"),
  MD_MEMBER(CSpawnerEntity, en_ctTotal, "INDEX"),
  MD_MEMBER(CSpawnerEntity, en_ctSpawned, "INDEX"),
  MD_MEMBER(CSpawnerEntity, en_henOwner, mdByIndex(0)),
  MD_MEMBER(CSpawnerEntity, en_vSpawnVelocity, "Vector3f"),
  MD_MEMBER(CSpawnerEntity, en_bDeathSpawner, "BOOL"),
  MD_MEMBER(CSpawnerEntity, en_bDoubleInBrovik, "BOOL"),
};
constexpr SDeclRecord _adrSpawner[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdEnum<ESpawneeCountLimitType>("ESpawneeCountLimitType", _adeeSpawneeCountLimitType),
  mdStruct<CSpawnerProperties>("CSpawnerProperties").Base("SBaseProperties").Display("Spawner"),
  mdStruct<CSpawnerEntity>("CSpawnerEntity").Base("SBaseEntity").Display("Spawner").Members(_admSpawnerEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Spawning/SpawnerEntity", _adrSpawner);
