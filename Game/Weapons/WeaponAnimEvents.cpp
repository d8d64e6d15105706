// What a weapon does with the animation events of its model: sounds on its
// ring of sources, effects placed where the weapon is seen, and the events
// it keeps by key until they are terminated.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/AnimEvents/WeaponEffectPlacementProvider.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Puppet/Animation/PuppetAnimEventEffects.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Model/AnimEvents/Kinds/EffectAnimEvent.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundAnimEvents.h"
#include "Engine/Sound/Sources/SoundSource.h"

// TRUE means that a looping sound now waits under ulKey for TerminateSoundAnimEvent. FALSE does
// not mean silence: a one-shot sound that has started returns it too, because nothing is left to
// terminate.
BOOL CBaseWeaponEntity::PlaySoundAnimEvent(CJorrSoundAnimEvent *pjsae, ULONG ulKey) {
  CModelInstance *pmi = en_hmiWeapon.Get();
  if (pjsae == nullptr || pmi == nullptr) return FALSE;
  CSoundSource *pss = NextRingSource();
  if (pss == nullptr) return FALSE;
  CWeightedSound *pws = sndPlayModelEventSound(pss, pmi, pjsae);
  // A one-shot sound ends by itself; only a looping one waits for its event.
  if (pws == nullptr || !sndIsLoopingEventSound(pws)) return FALSE;
  // The record keeps a handle to the source together with the key, which is how the sound is found
  // again when its event ends.
  CSoundAnimEventToTerminate::Add(Handle<CSoundSource>(pss), en_csoSoundAnimEventsToTerminate, ulKey);
  return TRUE;
}

void CBaseWeaponEntity::TerminateSoundAnimEvent(ULONG ulKey) {
  sndTerminateAnimEventSound(en_csoSoundAnimEventsToTerminate, ulKey);
}

// Returns TRUE, like PlaySoundAnimEvent, only when something was stored under ulKey; an effect
// that is not looping plays and still gives FALSE.
BOOL CBaseWeaponEntity::PlayEffectAnimEvent(CJorrEffectAnimEvent *pjeae, ULONG ulKey) {
  CModelInstance *pmi = en_hmiWeapon.Get();
  if (pjeae == nullptr || pmi == nullptr) return FALSE;
  // The event carries only an identifier; the effect itself comes from the scheme of the model's
  // configuration, so the same event can show different effects on different models.
  CWeightedPFXInScheme *pwpfxis = pfxGetSchemeEffect(pmi->GetConfiguration(), pjeae->seae_idEffect);
  CEffect *pef = pwpfxis != nullptr ? pwpfxis->wpfxis_pefEffect.Get() : nullptr;
  if (pef == nullptr) return FALSE;
  CPuppetEntity *penOwner = GetOwnerPuppet();
  CModelRenderable *pmrOwner = penOwner != nullptr ? penOwner->GetModelRenderable() : nullptr;
  CWeaponEffectPlacementProvider *pwepp = en_hweppEffectPlacementProvider.Get();
  // Where the effect starts; the provider places it from then on.
  QuatVect qvStart = QuatVect::Identity();
  // Without a provider, or when it has no placement for the attachment, the effect starts at the
  // weapon's own placement.
  if (pwepp == nullptr || !pwepp->GetEffectPlacement(pjeae->seae_idLocationAttachment, qvStart)) GetPlacement(qvStart);
  Handle<CParticleEffectEntity> hpfxen;
  // The parent is the owner's renderable, not the weapon's. An event that is not attached, or a
  // weapon without an owner puppet, passes a null handle.
  pfxSpawnParticleEffect(hpfxen, pef, 1.0f, pjeae->seae_idLocationAttachment,
                         pjeae->seae_bAttachedToParent ? Handle<CModelRenderable>(pmrOwner) : Handle<CModelRenderable>(),
                         qvStart);
  CParticleEffectEntity *penEffect = hpfxen.Get();
  if (penEffect == nullptr) return FALSE;
  // The attachment and the provider are set together, since the provider needs the attachment to
  // know which place to give.
  if (CEffectRenderable *per = penEffect->en_pre; per != nullptr && pwepp != nullptr) {
    per->er_idAttachment = pjeae->seae_idLocationAttachment;
    per->er_hfxppPlacementProvider = Handle<CEffectPlacementProvider>(pwepp);
  }
  // A looping effect never ends by itself: it ends with its key.
  if (pef->ef_fxltLifeType != FXLT_LOOPING) return FALSE;
  CEffectAnimEventToTerminate::Add(hpfxen, en_csoEffectAnimEventsToTerminate, ulKey);
  return TRUE;
}

void CBaseWeaponEntity::TerminateEffectAnimEvent(ULONG ulKey) {
  Handle<CParticleEffectEntity> hpfxen;
  // An unknown key leaves nothing to do. A known one may still name an effect that has already
  // gone, hence the second test on the handle.
  if (!CEffectAnimEventToTerminate::Take(en_csoEffectAnimEventsToTerminate, ulKey, hpfxen)) return;
  if (CParticleEffectEntity *penEffect = hpfxen.Get()) penEffect->ChangeEffectState(PES_TERMINATING);
}

// Ends the kept effects whatever their keys. The container holds plain script objects, so each
// entry's type is checked before the cast.
void CBaseWeaponEntity::TerminateAllEffectAnimEvents(void) {
  CDataType *pdtRecord = mdTypeOf<CEffectAnimEventToTerminate>();
  for (INDEX i = 0; i < en_csoEffectAnimEventsToTerminate.Count(); i++) {
    CScriptObject *pso = en_csoEffectAnimEventsToTerminate[i];
    if (pso == nullptr || !mdIsDerivedFrom(pso->mdGetDataType(), pdtRecord)) continue;
    CParticleEffectEntity *penEffect = static_cast<CEffectAnimEventToTerminate *>(pso)->eaett_hpfxen.Get();
    if (penEffect != nullptr) penEffect->ChangeEffectState(PES_TERMINATING);
  }
  // Deleted only after the loop, which still reads the handles in the records. The effects are not
  // deleted here, only told to terminate.
  en_csoEffectAnimEventsToTerminate.DeleteAll();
}
