#include "Game/LevelLogic/Spawning/SpawnEffectConfiguration.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CSpawnEffectConfiguration::mdGetDataType(void) const { return mdTypeOf<CSpawnEffectConfiguration>(); }

BOOL CSpawnEffectConfiguration::HasDelayedSpawn(void) const {
  return sfxc_pefEffect.Get() != nullptr || sfxc_pbsSound.Get() != nullptr;
}

namespace {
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
constexpr SDeclRecord _adrSpawnEffectConfiguration[] = {
  mdStruct<CSpawnEffectConfiguration>("CSpawnEffectConfiguration").Base("CResource")
    .Members(_admSpawnEffectConfiguration),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Spawning/SpawnEffectConfiguration", _adrSpawnEffectConfiguration);
