/*
 * Builds, stops and destroys a movie player together with the lists and channels it owns. Creation
 * makes the lists first and then adds the two sets of skip bindings; stopping frees only what
 * belongs to the running movie, so the player can be used again.
 */
#include "Game/Instance/JorrMoviePlayer.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Movies/BaseMovie.h"
#include "Engine/Graphics/Movies/MovieChannel.h"
#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Graphics/Movies/MovieTexture.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Sound/Resources/MovieSound.h"
#include "Engine/Sound/Sources/SoundSource.h"

CJorrMoviePlayer::CJorrMoviePlayer() {
  jmp_pmslMovies = new (mdTypeOf<CMovieSyncList>()) CMovieSyncList;
  jmp_oslSounds.Create(0);
}

// Stop has to come first: the sound channel is bound to jmp_oslSounds while playing, so it must be
// gone before that list is destroyed.
CJorrMoviePlayer::~CJorrMoviePlayer() {
  Stop();
  delete jmp_pibSkipRouter;
  delete jmp_pibSkipPads;
  jmp_pibSkipRouter = jmp_pibSkipPads = nullptr;
  jmp_oslSounds.Destroy();
  obDeleteObject(jmp_pmslMovies);
  jmp_pmslMovies = nullptr;
}

FLOAT CJorrMoviePlayer::GetMovieTime(void) const { return timToSeconds(timGetRealTime() - jmp_tmStarted); }

CInputBindings *CJorrMoviePlayer::GetSkipBindings(INDEX iSkipSource) const {
  return iSkipSource == 1 ? jmp_pibSkipPads : jmp_pibSkipRouter;
}

// Both channels are stopped and deleted before the movie, texture and sound are let go. Clearing
// the flags drops JMPF_NEW_FRAMES_ONLY as well, so it does not carry over to the next movie.
void CJorrMoviePlayer::Stop(void) {
  if (!IsPlaying()) return;
  if (jmp_pmcChannel != nullptr) jmp_pmcChannel->Stop();
  if (jmp_pscSound != nullptr) jmp_pscSound->Stop();
  CMovieChannel::Delete(jmp_pmcChannel);
  jmp_pmcChannel = nullptr;
  obDeleteObject(jmp_pscSound);
  jmp_pscSound = nullptr;
  jmp_ptxTexture = nullptr;
  jmp_pmsSound = nullptr;
  jmp_pbmMovie = nullptr;
  jmp_ulFlags = 0;
  jmp_iLastFrame = -1;
}

CJorrMoviePlayer *prjCreateMoviePlayer(void) {
  CJorrMoviePlayer *pjmp = new CJorrMoviePlayer;
  pjmp->jmp_pibSkipRouter = new CInputBindings;
  inpSetupStopMovieBindings(*pjmp->jmp_pibSkipRouter, TRUE);
  pjmp->jmp_pibSkipPads = new CInputBindings;
  inpSetupStopMovieBindings(*pjmp->jmp_pibSkipPads, FALSE);
  return pjmp;
}

void prjDeleteMoviePlayer(CJorrMoviePlayer *pjmp) { delete pjmp; }
