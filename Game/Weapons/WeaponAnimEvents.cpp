// What a weapon does with the animation events of its model: sounds on its
// ring of sources, effects placed where the weapon is seen, and the events
// it keeps by key until they are terminated.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Engine/Effects/Particles/AnimEventEffect.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundAnimEvents.h"
#include "Engine/Sound/Sources/SoundSource.h"

BOOL CBaseWeaponEntity::PlaySoundAnimEvent(CJorrSoundAnimEvent *pjsae, ULONG ulKey) {
  CModelInstance *pmi = en_hmiWeapon.Get();
  if (pjsae == nullptr || pmi == nullptr) return FALSE;
  CSoundSource *pss = NextRingSource();
  if (pss == nullptr) return FALSE;
  CWeightedSound *pws = sndPlayModelEventSound(Handle<CSoundSource>(pss), pmi, pjsae);
  // A one-shot sound ends by itself; only a looping one waits for its event.
  if (pws == nullptr || !sndIsLoopingEventSound(pws)) return FALSE;
  CSoundAnimEventToTerminate::Add(Handle<CSoundSource>(pss), en_csoSoundAnimEventsToTerminate, ulKey);
  return TRUE;
}

void CBaseWeaponEntity::TerminateSoundAnimEvent(ULONG ulKey) {
  sndTerminateAnimEventSound(en_csoSoundAnimEventsToTerminate, ulKey);
}

BOOL CBaseWeaponEntity::PlayEffectAnimEvent(CJorrEffectAnimEvent *pjeae, ULONG) {
  CModelInstance *pmi = en_hmiWeapon.Get();
  if (pjeae == nullptr || pmi == nullptr) return FALSE;
  // The effect goes with the model renderable of the weapon, when it has one.
  pfxSpawnAnimEventEffect(pmi, pjeae, Handle<CModelRenderable>(GetModelRenderable()));
  return FALSE;
}

void CBaseWeaponEntity::TerminateEffectAnimEvent(ULONG) {}
