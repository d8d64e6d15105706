#pragma once
// Particle effects on the test weapons' model: a scheme of terms to
// effects, and looping effects to put in it.

#include "Game/Weapons/Params/WeaponParams.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <utility>
#include <vector>

inline Ptr<CEffect> twkNewEffect(EffectLifeType fxlt) {
  Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
  pef->ef_fxltLifeType = fxlt;
  return pef;
}

// Gives the model of the parameters (which must have one) a particle scheme
// of the terms and effects, keeping its other schemes.
inline void twkSetParticleScheme(CBaseWeaponParams *pbwp, const std::vector<std::pair<const char *, CEffect *>> &aEffects) {
  CModelConfiguration *pmc = pbwp->bwp_pmcModel.Get();
  CJorrCustomModelData *pcmd = static_cast<CJorrCustomModelData *>(pmc->mc_pcmdScheme.Get());
  if (pcmd == nullptr) {
    pcmd = mdlNewCustomModelData();
    pmc->mc_pcmdScheme = pcmd;
  }
  CParticleScheme *pps = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
  for (const auto &[strTerm, pef] : aEffects) {
    CPFXInScheme &pfxis = pps->ps_apfxisPFX.Push();
    pfxis.pfxis_idName = IDENT(strTerm);
    pfxis.pfxis_awpfxisWeightedPFX.Push().wpfxis_pefEffect = pef;
  }
  pcmd->jcmd_ppsParticleScheme = pps;
}
