#pragma once
// A model whose animation "Hum" carries a sound event for the scheme term
// "Hum" at frame 2 (0.2 s) and whose "Still" carries none, both ten frames
// at ten a second; and the model's sound scheme with that term.

#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Sound/Schemes/SoundScheme.h"

inline void semAddHumAnimations(CModelConfiguration *pmc) {
  CAnimSet *pas = mdlNewAnimSet();
  CAnimation *pan = atsAddAnimation(pas, "Hum", 0, 9, 10.0f);
  pan->an_paehHolder = new (mdTypeOf<CAnimEventHolder>()) CAnimEventHolder;
  CJorrSoundAnimEvent *pjsae = new (mdTypeOf<CJorrSoundAnimEvent>()) CJorrSoundAnimEvent;
  pjsae->ae_fFrame = 2.0f;
  pjsae->ssae_idSound = IDENT("Hum");
  pan->an_paehHolder->aeh_caeEvents.Add(pjsae);
  atsAddAnimation(pas, "Still", 0, 9, 10.0f);
  pas->mdPostRead();
  pmc->mc_pahAnimHost->AddAnimSet(pas);
}

// The term's one variation, playing the sound with the flags.
inline CWeightedSound &semSetHumScheme(CModelConfiguration *pmc, CBaseSound *pbs, ULONG ulFlags) {
  CJorrCustomModelData *pcmd = mdlNewCustomModelData();
  pmc->mc_pcmdScheme = pcmd;
  pcmd->jcmd_pssSoundScheme = sndNewSoundScheme();
  CSoundInScheme &sis = pcmd->jcmd_pssSoundScheme->ss_apsisSounds.Push();
  sis.sis_idName = IDENT("Hum");
  CWeightedSound &ws = sis.sis_awsWeightedSounds.Push();
  ws.ws_pbsSound = pbs;
  ws.ws_ulSoundFlags = ulFlags;
  return ws;
}
