// Interim bodies: the spawner's operations are being written.
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/LevelLogic/Spawning/Launchers.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Math/Random.h"

CSpawnerProperties::CSpawnerProperties() : ep_fRndBase(0.0f) {}
CSpawnerProperties::~CSpawnerProperties() {}
void CSpawnerProperties::mdPostRead(void) { SBaseProperties::mdPostRead(); }
CDataType *CSpawnerProperties::mdGetDataType(void) const { return mdTypeOf<CSpawnerProperties>(); }
CDataType *CSpawnerEntity::mdGetDataType(void) const { return mdTypeOf<CSpawnerEntity>(); }
CDataType *CSpawnEffectConfiguration::mdGetDataType(void) const { return mdTypeOf<CSpawnEffectConfiguration>(); }
CSpawnerEntity::~CSpawnerEntity() {}
BOOL CSpawnEffectConfiguration::HasDelayedSpawn(void) const {
  return sfxc_pefEffect.Get() != nullptr || sfxc_pbsSound.Get() != nullptr;
}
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
void CSpawnerEntity::SpawnOneSpawnee(const QuatVect &, INDEX, const Vector3f &, BOOL) {}
void CSpawnerEntity::LaunchSpawnee(CEntity *, const Vector3f &, const Vector3f &) {}
void CSpawnerEntity::UpdateLauncherPreview(void) {}
void CSpawnerEntity::UpdateFormationPreview(void) {}
void CSpawnerEntity::SetSpawnProperties(CEntityProperties *, const Handle<CEntity> &henOwner) { en_henOwner = henOwner; }
void CSpawnerEntity::OnSpawneeKilled(CEntity *) {}
void CSpawnerEntity::OnSpawneePicked(CEntity *, CEntity *) {}
void CSpawnerEntity::SpawnAtOrigin(void) {}
void CSpawnerEntity::DeliverSpawnee(const QuatVect &, const Vector3f &, INDEX) {}
void CSpawnerEntity::OnSpawnFailed(void) {}
void CSpawnerEntity::OnSpawnSourceReady(const QuatVect &) {}
void CSpawnerEntity::OnSpawnSourceDied(void) {}
void CSpawnerEntity::SpawnSourceAndSpawnEffect(void) {}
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
void CSpawnerEntity::BeginSpawnSourceAndSpawnEffect(void) {}
void CSpawnerEntity::PrepareManualSpawnOrigin(void) {}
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
CString DescribeEntity(CEntity *) { return "<Invalid entity>"; }
CEntityProperties *obDuplicateProperties(CEntityProperties *) { return nullptr; }
BOOL FindFloorBelow(const QuatVect &, CEntity *, QuatVect &) { return FALSE; }

CLauncher::~CLauncher() {}
CMarkersLauncher::~CMarkersLauncher() {}
CDataType *CLauncher::mdGetDataType(void) const { return mdTypeOf<CLauncher>(); }
CDataType *CRelativeRandomConeLauncher::mdGetDataType(void) const { return mdTypeOf<CRelativeRandomConeLauncher>(); }
CDataType *CMarkersLauncher::mdGetDataType(void) const { return mdTypeOf<CMarkersLauncher>(); }
void CLauncher::UpdatePreview(CAspect *, CEntity *, const QuatVect &, FLOAT, FLOAT, INDEX) {}
void CLauncher::ResolveMarkers(void) {}
void CLauncher::ClearMarkers(void) {}
Vector3f CLauncher::GetLaunchVelocity(const Handle<CEntity> &, const QuatVect &, FLOAT, FLOAT, INDEX, INDEX) {
  return Vector3f(0, 0, 0);
}
Vector3f CRelativeRandomConeLauncher::GetLaunchVelocity(const Handle<CEntity> &, const QuatVect &, FLOAT, FLOAT, INDEX,
                                                        INDEX) {
  return Vector3f(0, 0, 0);
}
void CMarkersLauncher::UpdatePreview(CAspect *, CEntity *, const QuatVect &, FLOAT, FLOAT, INDEX) {}
void CMarkersLauncher::ResolveMarkers(void) {}
void CMarkersLauncher::ClearMarkers(void) {}
Vector3f CMarkersLauncher::GetLaunchVelocity(const Handle<CEntity> &, const QuatVect &, FLOAT, FLOAT, INDEX, INDEX) {
  return Vector3f(0, 0, 0);
}

namespace {
constexpr SDeclEnumEntry _adeeSpawneeCountLimitType[] = {
  {SCLT_INVALID, "SCLT_INVALID", nullptr},
  {SCLT_NONE, "SCLT_NONE", "None"},
  {SCLT_GOOD, "SCLT_GOOD", "Good"},
  {SCLT_EVIL, "SCLT_EVIL", "Evil"},
  {SCLT_MISC, "SCLT_MISC", "Misc"},
};
constexpr SDeclMember _admSpawnEffectConfiguration[] = {
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_fSpawnSourceStopChance, "FLOAT").Display("Spawn source stop chance"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_bShouldMatchThrowDir, "BOOL").Display("Match throw direction"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_idSpawnSourcePrepareAnimation, "IDENT")
    .Display("Spawn source prepare animation"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_idSpawnSourceAnimation, "IDENT").Display("Spawn source animation"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_idNoAnimAttachment, "IDENT")
    .Display("Spawn source: Spawn attachemnt (if no animation)"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_idSpawneeAnimation, "IDENT").Display("Spawnee animation"),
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
  mdStruct<CSpawnEffectConfiguration>("CSpawnEffectConfiguration").Base("CResource")
    .Members(_admSpawnEffectConfiguration),
  mdStruct<CSpawnerProperties>("CSpawnerProperties").Base("SBaseProperties").Display("Spawner"),
  mdStruct<CSpawnerEntity>("CSpawnerEntity").Base("SBaseEntity").Display("Spawner").Members(_admSpawnerEntity),
  mdStruct<CLauncher>("CLauncher"),
  mdStruct<CRelativeRandomConeLauncher>("CRelativeRandomConeLauncher").Base("CLauncher"),
  mdStruct<CMarkersLauncher>("CMarkersLauncher").Base("CLauncher"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Spawning/SpawnerEntity", _adrSpawner);
