/*
 * Repairs, queries and registers the resource that describes how spawnees arrive. After a read,
 * mdPostRead puts usable numbers in place of broken ones; HasDelayedSpawn then answers from the
 * effect and sound pointers alone. The start and stop functions add and remove the file type in
 * the resource browser, and the records at the end declare the fields for reflection.
 */
#include "Game/LevelLogic/Spawning/SpawnEffectConfiguration.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Properties/EntityParams.h"

// Expands to the whole argument list for both the register and the unregister call, so the two
// cannot drift apart.
#define SFC_FILETYPE_NAMES                                                                                   \
  "CSpawnEffectConfiguration", "Spawn effect configuration", "*.sfc", "CSpawnEffectConfiguration", \
    "Spawn effect configuration"

CDataType *CSpawnEffectConfiguration::mdGetDataType(void) const { return mdTypeOf<CSpawnEffectConfiguration>(); }

// Either pointer is enough. The delay time plays no part: with sfx_fSpawnDelay at 2 but no effect
// and no sound, the answer is FALSE.
BOOL CSpawnEffectConfiguration::HasDelayedSpawn(void) const {
  return sfxc_pefEffect.Get() != nullptr || sfxc_pbsSound.Get() != nullptr;
}

void CSpawnEffectConfiguration::mdPostRead(void) {
  const char *strClass = "CSpawnEffectConfiguration";
  // The fallbacks in these calls repeat the member initialisers in the header: 0 for the chance
  // and the delay, 1 for power and stretch, -1 for the life after touch. Change both places
  // together, or a repaired resource will differ from a fresh one.
  sfxc_fSpawnSourceStopChance = gmSafeFloat(sfxc_fSpawnSourceStopChance, 0.0f, strClass, "sfxc_fSpawnSourceStopChance");
  sfxc_fEffectPower = gmSafeFloat(sfxc_fEffectPower, 1.0f, strClass, "sfxc_fEffectPower");
  sfx_fSpawnDelay = gmSafeFloat(sfx_fSpawnDelay, 0.0f, strClass, "sfx_fSpawnDelay");
  sfxc_fProjectileLifeAfterTouch =
    gmSafeFloat(sfxc_fProjectileLifeAfterTouch, -1.0f, strClass, "sfxc_fProjectileLifeAfterTouch");
  sfxc_fProjectileStretch = gmSafeFloat(sfxc_fProjectileStretch, 1.0f, strClass, "sfxc_fProjectileStretch");
}

void svcStartSpawnEffectConfig(void) {
  // Without browse information there is nowhere to register, and the call does nothing. The stop
  // function makes the same test.
  if (resGetBrowseInfo() != nullptr) resRegisterFileType(SFC_FILETYPE_NAMES);
}

void svcStopSpawnEffectConfig(void) {
  if (resGetBrowseInfo() != nullptr) resUnregisterFileType(SFC_FILETYPE_NAMES);
}

namespace {
// The names are those of the fields themselves, including the one with the sfx_ prefix. The
// obsolete projectile name carries its former name as an alias and, unlike the other members, has
// no display text.
constexpr SDeclMember _admSpawnEffectConfiguration[] = {
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_fSpawnSourceStopChance, "FLOAT")
    .Display("Spawn source: Stop to spawn chance"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_bShouldMatchThrowDir, "BOOL")
    .Display("Spawn source: Should match launcher dir"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_idSpawnSourcePrepareAnimation, "IDENT")
    .Display("Spawn source: Prepare to spawn animation term"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_idSpawnSourceAnimation, "IDENT")
    .Display("Spawn source: Spawn animation term"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_idNoAnimAttachment, "IDENT")
    .Display("Spawn source: Spawn attachemnt (if no animation)"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_pefEffect, mdByIndex(0)).Display("Effect"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_fEffectPower, "FLOAT").Display("Effect power"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_pbsSound, mdByIndex(1)).Display("Sound"),
  MD_MEMBER(CSpawnEffectConfiguration, sfx_fSpawnDelay, "FLOAT").Display("Spawn delay"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_idProjectileObsolete, "IDENT").Alias("sfxc_idProjectile"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_pgppProjectileParams, mdByIndex(2)).Display("Projectile"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_fProjectileLifeAfterTouch, "FLOAT")
    .Display("Projectile life time after touch"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_fProjectileStretch, "FLOAT").Display("Projectile stretch"),
  MD_MEMBER(CSpawnEffectConfiguration, sfxc_idSpawneeAnimation, "IDENT").Display("Spawnee animation term"),
};
// Numbers 0, 1 and 2 are what the member list quotes through mdByIndex for the effect, the sound
// and the projectile parameters; reordering them means changing both lists.
constexpr SDeclRecord _adrSpawnEffectConfiguration[] = {
  mdSmartPointerType(0, "Ptr<CEffect>", "CEffect"),
  mdSmartPointerType(1, "Ptr<CBaseSound>", "CBaseSound"),
  mdSmartPointerType(2, "Ptr<CEntityParams>", "CEntityParams"),
  mdStruct<CSpawnEffectConfiguration>("CSpawnEffectConfiguration").Base("CResource")
    .Members(_admSpawnEffectConfiguration),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Spawning/SpawnEffectConfiguration", _adrSpawnEffectConfiguration);
