/*
 * Sets up the plain spawner from its placed properties and keeps the list of puppets whose deaths
 * concern it. OnCreate remembers the properties through a handle, which lets ReReadProperties run
 * the update again later without being passed them. The tables at the end declare the spawner, its
 * spawn effect settings and its count-limit sides to the reflection.
 */
#include "Game/LevelLogic/SpawnerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CSpawnerProperties::mdGetDataType(void) const { return mdTypeOf<CSpawnerProperties>(); }
CDataType *CSpawnerEntity::mdGetDataType(void) const { return mdTypeOf<CSpawnerEntity>(); }

void CSpawnerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (pep != nullptr) en_qvPlacement = pep->GetAbsolutePlacement();
  // Stored even when null; ReReadProperties then finds nothing and does nothing.
  en_hepPlaced = pep;
}

void CSpawnerEntity::ReReadProperties(void) {
  if (CEntityProperties *pep = en_hepPlaced.Get()) OnUpdateProperties(pep);
}

// Compares the entities the handles lead to, one by one, so registering the same puppet twice
// leaves one entry. A handle that gives null cannot match, since a null pen has already been
// turned away.
void CSpawnerEntity::RegisterDeathSource(CEntity *pen) {
  if (pen == nullptr) return;
  for (INDEX i = 0; i < en_ahenDeathSources.Count(); i++) {
    if (en_ahenDeathSources[i].Get() == pen) return;
  }
  en_ahenDeathSources.Push() = pen;
}

namespace {
constexpr SDeclEnumEntry _adeeSpawneeCountLimitType[] = {
  {SCLT_INVALID, "SCLT_INVALID", "Invalid"},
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
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_idNoAnimAttachment, "IDENT").Display("No animation attachment"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_idSpawneeAnimation, "IDENT").Display("Spawnee animation"),
};
// The placement, the placed properties and the death sources are not listed here: OnCreate sets
// the first two and RegisterDeathSource fills the third. A member given by mdByIndex(0) takes the
// handle type numbered 0 in the records below.
constexpr SDeclMember _admSpawnerEntity[] = {
  MD_MEMBER(CSpawnerEntity, en_scltSpawneeCountLimitType, "ESpawneeCountLimitType"),
  MD_MEMBER(CSpawnerEntity, en_ctTotal, "INDEX"),
  MD_MEMBER(CSpawnerEntity, en_ctSpawned, "INDEX"),
  MD_MEMBER(CSpawnerEntity, en_henOwner, mdByIndex(0)),
  MD_MEMBER(CSpawnerEntity, en_vSpawnVelocity, "Vector3f"),
  MD_MEMBER(CSpawnerEntity, en_sfcSpawnEffectConfig, "CSpawnEffectConfiguration"),
  MD_MEMBER(CSpawnerEntity, en_bDeathSpawner, "BOOL"),
  MD_MEMBER(CSpawnerEntity, en_bDoubleInBrovik, "BOOL"),
  MD_MEMBER(CSpawnerEntity, en_henTemplate, mdByIndex(0)),
};
constexpr SDeclRecord _adrSpawner[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdEnum<ESpawneeCountLimitType>("ESpawneeCountLimitType", _adeeSpawneeCountLimitType),
  mdStruct<CSpawnEffectConfiguration>("CSpawnEffectConfiguration").Members(_admSpawnEffectConfiguration),
  mdStruct<CSpawnerProperties>("CSpawnerProperties").Base("SBaseProperties").Display("Spawner"),
  mdStruct<CSpawnerEntity>("CSpawnerEntity").Base("SBaseEntity").Display("Spawner").Members(_admSpawnerEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/SpawnerEntity", _adrSpawner);
