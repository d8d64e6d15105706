#pragma once
// A spawn effect configuration (a "*.sfc" file) from outside bytes, for the
// fuzz entry point and the test that runs its seeds: the configuration is
// read as a metadata file; whatever the bytes, its numbers come out finite,
// the spawner's questions get answers, and written again and read back it
// keeps its values.

#include "Game/LevelLogic/Spawning/SpawnEffectConfiguration.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/World/Properties/EntityParams.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

// The program's types, declared once.
inline void sfcFuzzDeclareTypes(void) {
  static const bool bDeclared = [] {
    mdDeclareBuiltinTypes();
    for (const char *strModule : {"Core", "Engine", "Input", "BrovikVimo_Project"}) mdDeclareModuleBlocks(strModule);
    return true;
  }();
  (void)bDeclared;
}

// The configuration's numbers, in declaration order.
inline void sfcFuzzNumbers(const CSpawnEffectConfiguration &sfc, FLOAT (&af)[5]) {
  af[0] = sfc.sfxc_fSpawnSourceStopChance;
  af[1] = sfc.sfxc_fEffectPower;
  af[2] = sfc.sfx_fSpawnDelay;
  af[3] = sfc.sfxc_fProjectileLifeAfterTouch;
  af[4] = sfc.sfxc_fProjectileStretch;
}

// Runs the bytes; FALSE when they hold no spawn effect configuration.
inline BOOL sfcFuzzSpawnEffectConfiguration(const uint8_t *pubData, size_t ctBytes) {
  Ptr<CSpawnEffectConfiguration> psfc(filFuzzReadObject<CSpawnEffectConfiguration>(pubData, ctBytes));
  if (psfc.Get() == nullptr) return FALSE;
  FLOAT af[5];
  sfcFuzzNumbers(*psfc, af);
  for (FLOAT f : af) FUZZ_CHECK(std::isfinite(f));
  const BOOL bDelayed = psfc->HasDelayedSpawn();
  FUZZ_CHECK(bDelayed == (psfc->sfxc_pefEffect.Get() != nullptr || psfc->sfxc_pbsSound.Get() != nullptr));
  // The same configuration once more through the writer and the reader.
  const std::string strAgain = filFuzzObjectBytes(mdTypeOf<CSpawnEffectConfiguration>(), psfc.Get());
  if (strAgain.empty()) return TRUE;
  Ptr<CSpawnEffectConfiguration> psfcAgain(filFuzzReadObject<CSpawnEffectConfiguration>(
    reinterpret_cast<const uint8_t *>(strAgain.data()), strAgain.size()));
  FUZZ_CHECK(psfcAgain.Get() != nullptr);
  FLOAT afAgain[5];
  sfcFuzzNumbers(*psfcAgain, afAgain);
  for (INDEX i = 0; i < 5; i++) FUZZ_CHECK(afAgain[i] == af[i]);
  FUZZ_CHECK(psfcAgain->sfxc_idNoAnimAttachment == psfc->sfxc_idNoAnimAttachment);
  FUZZ_CHECK(psfcAgain->sfxc_idSpawneeAnimation == psfc->sfxc_idSpawneeAnimation);
  return TRUE;
}

// The seed: a configuration with every number and name set, and the older
// projectile name still to convert.
inline std::string sfcFuzzSpawnEffectConfigurationSeed(void) {
  Ptr<CSpawnEffectConfiguration> psfc(new (mdTypeOf<CSpawnEffectConfiguration>()) CSpawnEffectConfiguration);
  psfc->sfxc_fSpawnSourceStopChance = 0.25f;
  psfc->sfxc_bShouldMatchThrowDir = TRUE;
  psfc->sfxc_idSpawnSourcePrepareAnimation = IDENT("PrepareSpawn");
  psfc->sfxc_idSpawnSourceAnimation = IDENT("Spawn");
  psfc->sfxc_idNoAnimAttachment = IDENT("Mouth");
  psfc->sfxc_fEffectPower = 0.75f;
  psfc->sfx_fSpawnDelay = 1.5f;
  psfc->sfxc_idProjectileObsolete = IDENT("Content/Projectiles/Egg.ep");
  psfc->sfxc_fProjectileLifeAfterTouch = 2.5f;
  psfc->sfxc_fProjectileStretch = 1.25f;
  psfc->sfxc_idSpawneeAnimation = IDENT("Hatch");
  return filFuzzObjectBytes(mdTypeOf<CSpawnEffectConfiguration>(), psfc.Get());
}
