#pragma once
// Any bytes as a multi-spawner's properties with their template provider,
// read by the metadata reader, then every spawn index from 0 to 100 picked
// for several counts at every difficulty of the game's information. Each
// pick answers none or one of the provider's copies; the side of the
// spawn slots and the flag clearing run too. Nothing is made in the world.
// Shared by the fuzz entry point and the tests.

#include "Game/Items/Fuzz/ItemFuzzing.h"
#include "Game/LevelLogic/Spawning/MultiSpawnerEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

inline constexpr INDEX MSP_FUZZ_LAST_INDEX = 100;

// Whether the picked properties are one of the provider's copies.
inline BOOL mspFuzzIsCopy(CMultiSpawnerProperties *pmsp, CEntityProperties *pep) {
  CSpawnTemplateProvider *pstp = pmsp->ep_hstpTemplateProvider.Get();
  for (INDEX i = 0; pstp != nullptr && i < pstp->stp_cwstTemplates.Count(); i++) {
    CWeightedSpawnTemplate *pwst = pstp->stp_cwstTemplates[i];
    if (pwst != nullptr && pwst->wst_pepTemplateCopy == pep) return TRUE;
  }
  return FALSE;
}

// Runs the bytes; FALSE when they hold no multi-spawner properties.
inline BOOL mspFuzzMultiSpawner(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CMultiSpawnerProperties *pmsp = filFuzzReadObject<CMultiSpawnerProperties>(pubData, ctBytes);
  if (pmsp == nullptr) return FALSE;
  // Links from outside bytes name nothing of this world.
  if (CSpawnTemplateProvider *pstp = pmsp->ep_hstpTemplateProvider.Get()) {
    for (INDEX i = 0; i < pstp->stp_cwstTemplates.Count(); i++) {
      if (CWeightedSpawnTemplate *pwst = pstp->stp_cwstTemplates[i]) pwst->wst_hepTemplate = nullptr;
    }
  }
  Handle<CGameInfoEntity> hgieBefore;
  CGameInfoEntity *pgie = itmFuzzInstallGameInfo(pfw, hgieBefore);
  const INDEX actCounts[] = {0, 1, 3, 100, std::numeric_limits<INDEX>::max()};
  for (INDEX iDifficulty = GD_NONE; iDifficulty <= GD_FRANTIC + 1; iDifficulty++) {
    pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = (EGameDifficulty)iDifficulty;
    for (INDEX ct : actCounts) {
      for (INDEX i = 0; i <= MSP_FUZZ_LAST_INDEX; i++) {
        CEntityProperties *pep = pmsp->PickSpawnTemplate(i, ct).Get();
        FUZZ_CHECK(pep == nullptr || mspFuzzIsCopy(pmsp, pep));
      }
    }
    const INDEX iType = pmsp->GetSpawneeCountLimitType();
    FUZZ_CHECK(iType >= SCLT_INVALID && iType <= SCLT_MISC);
  }
  pmsp->ClearMultiSpawnerTemplateFlag();
  pfw.pfw_pwie->en_henGameInfoEntity = hgieBefore;
  pgie->Delete();
  obDeleteObject(pmsp);
  return TRUE;
}

// The seed: a character template twice as often as an item template, the
// second only on hard difficulties, in random order.
inline std::string mspFuzzMultiSpawnerSeed(void) {
  pupFuzzDeclareTypes();
  CMultiSpawnerProperties *pmsp = new (mdTypeOf<CMultiSpawnerProperties>()) CMultiSpawnerProperties;
  pmsp->ep_fRndBase = 0.25f;
  pmsp->ep_hspSpawner = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  CSpawnTemplateProvider *pstp = new (mdTypeOf<CSpawnTemplateProvider>()) CSpawnTemplateProvider;
  pmsp->ep_hstpTemplateProvider = pstp;
  for (INDEX i = 0; i < 2; i++) {
    CWeightedSpawnTemplate *pwst = new (mdTypeOf<CWeightedSpawnTemplate>()) CWeightedSpawnTemplate;
    CPuppetProperties *ppp = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
    ppp->ep_bMultiSpawnerTemplate = TRUE;
    pwst->wst_pepTemplateCopy = ppp;
    pwst->wst_ctSpawnCount = i == 0 ? 2 : 1;
    pwst->wst_ulDifficultyFlags = i == 0 ? MSP_DIFFICULTY_FLAGS : 0x30UL;
    pstp->stp_cwstTemplates.Push(pwst);
  }
  const std::string str = filFuzzObjectBytes(mdTypeOf<CMultiSpawnerProperties>(), pmsp);
  obDeleteObject(pmsp);
  return str;
}
