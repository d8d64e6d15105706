#pragma once
// A prop whose properties come from outside bytes, for the fuzz entry point
// and the test that runs its seeds. The bytes are a metadata file of
// CPropProperties; a prop without a model of its own stands on a two-phase
// chain whose second phase leads back to the first, so that a cascade runs
// into the bound. The prop placed in the puppets' fuzz world is set up,
// booted, hit by bursts of kicks and bullets, replicated, destroyed with
// cascading, and goes. Whatever the bytes, the prop's stretch, shadows and
// manipulation bits are usable, a destruction leaves damage accepted again,
// and the prop goes with everything it made.

#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Game/Tests/Support/PropDestructionChain.h"
#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr INDEX PROP_FUZZ_RATE = 20;

// Runs the bytes; FALSE when they hold no prop properties.
inline BOOL propFuzzDestruction(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CPropProperties *ppp = filFuzzReadObject<CPropProperties>(pubData, ctBytes);
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (ppp == nullptr) return FALSE;
  SPropChain pch = tstNewPropChain(100);
  pch.pch_pdcSecond->dc_pmcModel = pch.pch_pmcIntact;
  if (ppp->ep_pmcModel.Get() == nullptr) ppp->ep_pmcModel = pch.pch_pmcIntact;

  CPropEntity *pen = new (mdTypeOf<CPropEntity>()) CPropEntity;
  wldAddEntity(pen);
  pen->OnCreate(ppp);
  pen->OnUpdateProperties(ppp);
  pen->OnBoot();
  const Handle<CPropEntity> hen(pen);
  FUZZ_CHECK(std::isfinite(pen->en_fStretch) && pen->en_fStretch >= 0.00001f);
  FUZZ_CHECK(pen->en_estShadows >= EST_STATIC && pen->en_estShadows <= EST_NONE);
  FUZZ_CHECK((pen->en_ulCurrentObjectManipulationFlags & ~PROP_OMF_MASK_DEFINED) == 0);
  FUZZ_CHECK(std::isfinite(pen->GetNetworkPriority()));

  // Bursts of kicks and bullets, the last two apart by more than a burst.
  const EDamageType admt[] = {DMT_BULLET, DMT_KICKING, DMT_EXPLOSION};
  for (INDEX iBurst = 0; iBurst < 3 && hen.Get() != nullptr; iBurst++) {
    for (INDEX iHit = 0; iHit < 2 && hen.Get() != nullptr; iHit++) {
      CDamage dmg;
      dmg.dmg_slAmount = 30 + 20 * iHit;
      dmg.dmg_eType = admt[iBurst];
      hen.Get()->ReceiveDamage(dmg);
    }
    prjFuzzSteps(iBurst + 1, PROP_FUZZ_RATE, 0, [] {});
  }
  if (CPropEntity *penLive = hen.Get()) {
    penLive->PrepareNetSync();
    penLive->ApplyReceivedState(0);
    penLive->Destroy(TRUE);
    FUZZ_CHECK(hen.Get() == nullptr || (penLive->en_pfFlags & PRF_IGNORE_DAMAGE) == 0);
  }
  if (CPropEntity *penLive = hen.Get()) {
    penLive->IsDestroyed();
    penLive->GetHealth();
    FUZZ_CHECK(std::isfinite(penLive->GetNetworkPriority()));
  }
  prjFuzzSteps(PROP_FUZZ_RATE, PROP_FUZZ_RATE, 0, [] {});
  if (CPropEntity *penLive = hen.Get()) penLive->Delete();
  FUZZ_CHECK(hen.Get() == nullptr);
  obDeleteObject(ppp);
  // The chain loops: its links go first.
  pch.pch_pdcFirst->dc_pmcModel = nullptr;
  pch.pch_pdcSecond->dc_pmcModel = nullptr;
  return TRUE;
}

// A seed: the properties of a prop that makes collision effects, sleeps at
// the start and is stretched, with the values and manipulation bits given.
inline std::string propFuzzSeed(FLOAT fStretch, EntityShadowType est, BOOL bActiveOnStart,
                                ULONG ulManipulation = OMF_CAN_BE_TAKEN | OMF_CAN_BE_USED) {
  pupFuzzDeclareTypes();
  CPropProperties *ppp = new (mdTypeOf<CPropProperties>()) CPropProperties;
  ppp->ep_fStretch = fStretch;
  ppp->ep_vStretch = Vector3f(0, 0, 0);
  ppp->ep_estShadows = est;
  ppp->ep_bActiveOnStart = bActiveOnStart;
  ppp->ep_bSpawnEffects = TRUE;
  ppp->ep_ulDefaultObjectManipulationFlags = ulManipulation;
  const std::string str = filFuzzObjectBytes(mdTypeOf<CPropProperties>(), ppp);
  obDeleteObject(ppp);
  FUZZ_CHECK(!str.empty());
  return str;
}
inline std::string propFuzzCrateSeed(void) { return propFuzzSeed(1.5f, EST_DYNAMIC, FALSE); }
inline std::string propFuzzBarrelSeed(void) { return propFuzzSeed(0.75f, EST_NONE, TRUE); }
