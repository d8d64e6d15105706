/*
 * Plays the sounds attached to movie subtitles as the movie time reaches them. PlaySubtitleSounds
 * is given the current time, picks the active items and starts their unplayed sounds on a pool of
 * channels that grows on demand and is emptied by StopSounds.
 */
#include "Engine/Sound/Resources/Subtitles/MovieSubtitles.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Base/Memory/MemoryObjects.h"

// Subtitle sounds are plain, non-positional voices of the movie.
#define MSS_PLAY_FLAGS 0x40UL

void CJorrMovieSubtitles::PlaySound(CBaseSound *pbs, CSoundSyncList *pssl) {
  CSoundChannel *pscIdle = nullptr;
  for (INDEX i = 0; i < jms_apscChannels.Count(); i++) {
    // The search runs to the end, so the last idle channel is taken.
    if (!jms_apscChannels[i]->IsPlaying()) pscIdle = jms_apscChannels[i];
  }
  if (pscIdle == nullptr) {
    pscIdle = new (mdTypeOf<CSoundChannel>()) CSoundChannel;
    // The sync list is set when a channel is made; a reused channel keeps the one it has.
    pscIdle->sc_hsslList = Handle<CSoundSyncList>(pssl);
    jms_apscChannels.Push(pscIdle);
  }
  pscIdle->Play(pbs, MSS_PLAY_FLAGS);
}

void CJorrMovieSubtitles::StopSounds(void) {
  for (INDEX i = 0; i < jms_apscChannels.Count(); i++) jms_apscChannels[i]->Stop();
  jms_apscChannels.DeleteAll();
}

void CJorrMovieSubtitles::PlaySubtitleSounds(CSoundSyncList *pssl, FLOAT fMovieTime) {
  CStaticStackArray<CSubtitleItem *> apsi;
  GetActiveItems(apsi, fMovieTime);
  for (INDEX iItem = 0; iItem < apsi.Count(); iItem++) {
    CStaticStackArray<CSubtitleSound> &ass = apsi[iItem]->si_assSounds;
    for (INDEX iSound = 0; iSound < ass.Count(); iSound++) {
      CSubtitleSound &ss = ass[iSound];
      if (ss.ss_iValue) continue;
      // Marked before the sound is looked up, so a missing sound is not tried again on the next
      // call.
      ss.ss_iValue = 1;
      // Reading the pointer moves it on to a reloaded sound; a file that did
      // not load has nothing to play.
      CBaseSound *pbs = ss.ss_pbsSound.Get();
      if (pbs != nullptr) PlaySound(pbs, pssl);
    }
  }
}
