// The door's sounds: the motion and the closing knock from its model's
// sound scheme, and the sounds its animation events start and end.

#include "Game/WorldObjects/Doors/DoorEntity.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundAnimEvents.h"
#include "Engine/Sound/Sources/SoundSource.h"

BOOL CDoorEntity::PlayMovingSound(const IDENT &idTerm, ULONG ulFlags) {
  CSoundSource *pss = en_hssMoving.Get();
  CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
  const CWeightedSound *pws = pmc != nullptr ? sndGetSchemeSound(pmc, idTerm) : nullptr;
  CBaseSound *pbs = pws != nullptr ? pws->ws_pbsSound.Get() : nullptr;
  if (pss == nullptr || pbs == nullptr) return FALSE;
  // The door's own flags: the scheme's variation gives the sound, its
  // volume and pitch.
  pss->ss_pscChannel->SetVolume(sndClampSchemeValue(pws->ws_fVolume, 0.0f, 1.0f));
  pss->ss_pscChannel->SetPitch(pws->ws_fPitch, pws->ws_fPitchRandom);
  pss->Play(pbs, ulFlags);
  return TRUE;
}

void CDoorEntity::StopMovingSound(void) {
  if (CSoundSource *pss = en_hssMoving.Get()) pss->ss_pscChannel->Stop();
}

BOOL CDoorEntity::PlaySoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulKey) {
  CSoundSource *pss = en_hssAnimEvents.Get();
  CModelInstance *pmi = en_pre != nullptr ? en_pre->GetModelInstance() : nullptr;
  if (pss == nullptr || pmi == nullptr || pjsae == nullptr) return FALSE;
  // A sound the scheme marks to loop waits for its terminating event.
  if (!sndIsLoopingEventSound(sndPlayModelEventSound(pss, pmi, pjsae))) return FALSE;
  CSoundAnimEventToTerminate::Add(en_hssAnimEvents, en_csoSoundAnimEventsToTerminate, ulKey);
  return TRUE;
}

void CDoorEntity::TerminateSoundEvent(ULONG ulKey) {
  sndTerminateAnimEventSound(en_csoSoundAnimEventsToTerminate, ulKey);
}
