#pragma once
// Particle schemes for the fuzz entry point and the tests that run it: a
// scheme becomes the particle scheme of a model configuration's custom data,
// and every term it names (along its base chain too) is looked up for every
// skin, as animation events and hits look them up.

#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include <vector>

// A scheme of two terms over a base that has one of them and one more; the
// variations of every skin, of weights 0 and 3.
inline CParticleScheme *pfxFuzzSeedScheme(void) {
  CParticleScheme *ppsBase = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
  CParticleScheme *pps = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
  pps->ps_ppsBase = ppsBase;
  Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
  const char *astrTerms[][2] = {{"Bullet", "Splash"}, {"Bullet", "Dust"}};
  for (INDEX iScheme = 0; iScheme < 2; iScheme++) {
    CParticleScheme &ps = iScheme == 0 ? *pps : *ppsBase;
    for (const char *strTerm : astrTerms[iScheme]) {
      CPFXInScheme &pfxis = ps.ps_apfxisPFX.Push();
      pfxis.pfxis_idName = IDENT(strTerm);
      for (INDEX iSkin : {-1, 0, 1}) {
        CWeightedPFXInScheme &w = pfxis.pfxis_awpfxisWeightedPFX.Push();
        w.wpfxis_iWeight = iSkin == 0 ? 0 : 3;
        w.wpfxis_iSkin = iSkin;
        w.wpfxis_pefEffect = pef;
        w.wpfxis_idAttachment = IDENT("Muzzle");
      }
    }
  }
  return pps;
}

// Looks up each term of the scheme and of its first bases, and one term it
// does not have, for the skins -3 to 2. Every answer must be an eligible
// variation of a term of that name. Returns the answers that gave one.
inline INDEX pfxFuzzLookUpSchemeTerms(CParticleScheme *pps) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  CJorrCustomModelData *pcmd = mdlNewCustomModelData();
  pmc->mc_pcmdScheme = pcmd;
  pcmd->jcmd_ppsParticleScheme = pps;
  // The names, from a walk that a loop of bases cannot hold up.
  std::vector<IDENT> aidTerms = {IDENT("Fuzz.NoSuchTerm")};
  CParticleScheme *ppsWalk = pps;
  for (INDEX iScheme = 0; iScheme < 8 && ppsWalk != nullptr; iScheme++) {
    for (INDEX i = 0; i < ppsWalk->ps_apfxisPFX.Count() && aidTerms.size() < 64; i++) {
      aidTerms.push_back(ppsWalk->ps_apfxisPFX[i].pfxis_idName);
    }
    ppsWalk = ppsWalk->ps_ppsBase.Get();
  }
  const INDEX iSavedSkin = prj_iBloodAndGoreSkin;
  INDEX ctFound = 0;
  for (INDEX iSkin = -3; iSkin <= 2; iSkin++) {
    prj_iBloodAndGoreSkin = iSkin;
    for (const IDENT &idTerm : aidTerms) {
      const CWeightedPFXInScheme *pwpfxis = pfxGetSchemeEffect(pmc.Get(), idTerm);
      if (pwpfxis == nullptr) continue;
      ctFound++;
      FUZZ_CHECK(pwpfxis->wpfxis_iWeight > 0);
      FUZZ_CHECK(pwpfxis->wpfxis_iSkin == -1 || (pwpfxis->wpfxis_iSkin == iSkin && iSkin >= -1));
    }
  }
  prj_iBloodAndGoreSkin = iSavedSkin;
  // The configuration and its data go; the scheme stays with the caller.
  pcmd->jcmd_ppsParticleScheme = nullptr;
  return ctFound;
}

// A chain of bases that loops back holds its own schemes: cut every link so
// they go with the last outside reference.
inline void pfxFuzzCutSchemeChain(Ptr<CParticleScheme> pps) {
  while (pps.Get() != nullptr) {
    Ptr<CParticleScheme> ppsBase = pps->ps_ppsBase;
    pps->ps_ppsBase = nullptr;
    pps = ppsBase;
  }
}
