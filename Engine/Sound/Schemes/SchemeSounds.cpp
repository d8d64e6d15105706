/*
 * Follows the links from a model configuration through its custom model data to a sound scheme,
 * and plays the variation chosen for a term. The functions build on each other, and a missing link
 * comes out as null or FALSE.
 */
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"

CSoundScheme *sndGetModelSoundScheme(CModelConfiguration *pmc) {
  if (pmc == nullptr) return nullptr;
  // Reading the references follows reloaded data and schemes.
  CBaseModelScheme *pbms = pmc->mc_pcmdScheme.Get();
  // The static_cast below holds only for this type, so custom data of other types counts as having
  // no sound scheme.
  if (pbms == nullptr || !mdIsDerivedFrom(pbms->mdGetDataType(), mdTypeOf<CJorrCustomModelData>())) return nullptr;
  return static_cast<CJorrCustomModelData *>(pbms)->jcmd_pssSoundScheme.Get();
}

CWeightedSound *sndGetSchemeSound(CModelConfiguration *pmc, const IDENT &idTerm) {
  CSoundScheme *pss = sndGetModelSoundScheme(pmc);
  return pss != nullptr ? CSoundScheme::GetSound(pss, idTerm) : nullptr;
}

BOOL sndPlaySchemeSound(CModelConfiguration *pmc, const IDENT &idTerm, CSoundSource *pss) {
  CWeightedSound *pws = sndGetSchemeSound(pmc, idTerm);
  return pws != nullptr && pws->Play(pss);
}

CWeightedSound *sndPlayModelEventSound(CSoundSource *pss, CModelInstance *pmi, CJorrSoundAnimEvent *pjsae) {
  if (CODEGUARD_CHECK(pmi == nullptr) || pjsae == nullptr) return nullptr;
  CWeightedSound *pws = sndGetSchemeSound(pmi->GetConfiguration(), pjsae->ssae_idSound);
  // The variation is returned even when Play gives FALSE for want of a sound, which is why
  // sndIsLoopingEventSound tests the sound as well as the flag.
  if (pws != nullptr) pws->Play(pss);
  return pws;
}

BOOL sndIsLoopingEventSound(const CWeightedSound *pws) {
  return pws != nullptr && pws->ws_pbsSound.Get() != nullptr && (pws->ws_ulSoundFlags & SCF_LOOPING) != 0;
}
