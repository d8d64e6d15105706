/*
 * Starts a one-shot at volume zero and derives its fades and its end time from the length the
 * channel reports.
 */
#include "Game/Environment/StaticSoundPlayback.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include <algorithm>
#include "Engine/World/Simulation/SimulationTime.h"

BOOL CStaticSoundPlayback::PlayFadingOneShot(const Time &tmNow) {
  CBaseSound *pbs = en_pbs.Get();
  // On FALSE no field has been changed yet.
  if (en_pssSound == nullptr || pbs == nullptr) return FALSE;
  en_tmStarted = tmNow;
  en_pssSound->SetVolume(0.0f);
  en_pssSound->SetPitch(en_fPitch, en_fPitchRnd);
  en_pssSound->Play(pbs, en_ulSoundFlags & ~(ULONG)SCF_LOOPING);
  en_fSoundLength = en_pssSound->ss_pscChannel->GetDuration();
  // A 3 s fade on a 2 s sound becomes 2 s, overwriting the length asked for.
  en_fFadeInLength = std::min(en_fFadeInLength, en_fSoundLength);
  en_fFadeOutLength = std::min(en_fFadeOutLength, en_fSoundLength);
  en_tmEndOfSound = tmNow + simSecondsToTime(en_fSoundLength);
  return TRUE;
}
