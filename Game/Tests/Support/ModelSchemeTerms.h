#pragma once
// Terms of a model's sound and particle schemes, for tests of entities that
// play their model's "Hit", "Explode" and like terms.

#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Sound/Schemes/SoundScheme.h"

// The model's schemes (made on first use) get the term: a sound variation
// playing the sound (when one is given) and an effect variation (when one
// is given). The sound's variation, for its volume, pitch and flags; null
// without a sound.
inline CWeightedSound *tstAddSchemeTerm(CModelConfiguration *pmc, const char *strTerm, CBaseSound *pbs,
                                        CEffect *pef) {
  CJorrCustomModelData *pcmd = dynamic_cast<CJorrCustomModelData *>(pmc->mc_pcmdScheme.Get());
  if (pcmd == nullptr) {
    pcmd = mdlNewCustomModelData();
    pmc->mc_pcmdScheme = pcmd;
  }
  CWeightedSound *pws = nullptr;
  if (pbs != nullptr) {
    if (pcmd->jcmd_pssSoundScheme.Get() == nullptr) pcmd->jcmd_pssSoundScheme = sndNewSoundScheme();
    CSoundInScheme &sis = pcmd->jcmd_pssSoundScheme->ss_apsisSounds.Push();
    sis.sis_idName = IDENT(strTerm);
    pws = &sis.sis_awsWeightedSounds.Push();
    pws->ws_pbsSound = pbs;
  }
  if (pef != nullptr) {
    if (pcmd->jcmd_ppsParticleScheme.Get() == nullptr) {
      pcmd->jcmd_ppsParticleScheme = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
    }
    CPFXInScheme &pfxis = pcmd->jcmd_ppsParticleScheme->ps_apfxisPFX.Push();
    pfxis.pfxis_idName = IDENT(strTerm);
    pfxis.pfxis_awpfxisWeightedPFX.Push().wpfxis_pefEffect = pef;
  }
  return pws;
}
