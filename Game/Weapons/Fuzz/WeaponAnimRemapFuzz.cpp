// A model configuration's animation remap set from any bytes (or a remap
// set alone), then the weapon's five animation queries through it. Weights
// of any sign and size, entries without variants and parent chains that
// loop all answer within the walk's depth, and the answer is the name itself
// or one of the variants of the sets reached.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/Resources/Configurations/AnimationRemap.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const char *const _astrWeaponAnims[] = {"Fire", "Idle", "Activate", "Boring", "Reload"};

CModelConfiguration *SeedConfiguration(void) {
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  CAnimationRemapSet *parsParent = new (mdTypeOf<CAnimationRemapSet>()) CAnimationRemapSet;
  CAnimationRemapEntry &areReload = parsParent->ars_aareEntries.Push();
  areReload.are_idName = IDENT("Reload");
  areReload.are_aarvVariants.Push().arv_idAnimation = IDENT("ReloadSlow");
  CAnimationRemapSet *pars = new (mdTypeOf<CAnimationRemapSet>()) CAnimationRemapSet;
  pars->ars_parsParent = parsParent;
  CAnimationRemapEntry &areFire = pars->ars_aareEntries.Push();
  areFire.are_idName = IDENT("Fire");
  const char *astrFire[] = {"FireA", "FireB", "FireC"};
  for (INDEX i = 0; i < 3; i++) {
    CAnimationRemapVariant &arv = areFire.are_aarvVariants.Push();
    arv.arv_idAnimation = IDENT(astrFire[i]);
    arv.arv_iWeight = i + 1;
  }
  pmc->mc_parsAnimRemapSet = pars;
  return pmc;
}

// The sets the walk reaches, each once and at most its depth.
std::vector<CAnimationRemapSet *> ReachedSets(CAnimationRemapSet *pars) {
  std::vector<CAnimationRemapSet *> apars;
  for (; pars != nullptr && (INDEX)apars.size() < MDL_MAX_REMAP_DEPTH; pars = pars->ars_parsParent.Get()) {
    for (CAnimationRemapSet *parsSeen : apars) {
      if (parsSeen == pars) return apars;
    }
    apars.push_back(pars);
  }
  return apars;
}

BOOL IsVariantOf(const std::vector<CAnimationRemapSet *> &apars, const IDENT &id) {
  for (CAnimationRemapSet *pars : apars) {
    for (INDEX i = 0; i < pars->ars_aareEntries.Count(); i++) {
      const CAnimationRemapEntry &are = pars->ars_aareEntries[i];
      for (INDEX j = 0; j < are.are_aarvVariants.Count(); j++) {
        if (are.are_aarvVariants[j].arv_idAnimation == id) return TRUE;
      }
    }
  }
  return FALSE;
}

void Query(CAnimationRemapSet *pars, const CModelConfiguration *pmc) {
  const std::vector<CAnimationRemapSet *> apars = ReachedSets(pars);
  for (const char *strName : _astrWeaponAnims) {
    const IDENT idName(strName);
    const IDENT idAnim = pmc != nullptr ? mdlRemapAnimName(pmc, idName) : mdlRemapAnimNameInSet(pars, idName);
    FUZZ_CHECK(idAnim == idName || IsVariantOf(apars, idAnim));
  }
  // A chain that loops holds itself through its counted parents: cut it so
  // that the sets are freed. Each set is held while the chain is cut, else
  // cutting one link would free the sets after it before they are reached.
  std::vector<Ptr<CAnimationRemapSet>> apHeld(apars.begin(), apars.end());
  for (CAnimationRemapSet *parsReached : apars) parsReached->ars_parsParent = nullptr;
  apHeld.clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  Ptr<CModelConfiguration> pmc = SeedConfiguration();
  fuzzWriteSeed("WeaponAnimRemapFuzz", "weighted-and-parent",
                mdlFuzzWrittenBytes(mdTypeOf<CModelConfiguration>(), pmc.Get()));
  Ptr<CAnimationRemapSet> pars = pmc->mc_parsAnimRemapSet;
  fuzzWriteSeed("WeaponAnimRemapFuzz", "set-alone", mdlFuzzWrittenBytes(mdTypeOf<CAnimationRemapSet>(), pars.Get()));
  pars->ars_parsParent = nullptr;
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  mthSetRandomSeed(0x5EED1234u, 0x0BADF00Du);
  Ptr<CModelConfiguration> pmc = texFuzzReadObject<CModelConfiguration>(pubData, ctBytes);
  if (pmc.Get() != nullptr) {
    Query(pmc->mc_parsAnimRemapSet.Get(), pmc.Get());
    return 0;
  }
  Ptr<CAnimationRemapSet> pars = texFuzzReadObject<CAnimationRemapSet>(pubData, ctBytes);
  if (pars.Get() != nullptr) Query(pars.Get(), nullptr);
  return 0;
}
