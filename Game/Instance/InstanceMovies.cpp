// Full-screen movies of the running game: their start and stop on the
// instance's movie player and the drawing of the player's picture.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Instance/JorrMoviePlayer.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Movies/BaseMovie.h"
#include "Engine/Graphics/Movies/MovieChannel.h"
#include "Engine/Graphics/Movies/MovieTexture.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Sound/Resources/MovieSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include <algorithm>

// The movie sound's play flags.
#define PRJ_MOVIE_SOUND_FLAGS 0x40UL

void CProjectInstance::StartMovie(CBaseMovie *pbmMovie, BOOL bStreaming) {
  CJorrMoviePlayer *pjmp = pi_pjmpMovies;
  if (CODEGUARD_CHECK(pjmp == nullptr)) return;
  if (CODEGUARD_CHECK(pbmMovie == nullptr)) return;
  if (CODEGUARD_CHECK(pjmp->IsPlaying())) return;

  pjmp->jmp_ptxTexture = new (mdTypeOf<CMovieTexture>()) CMovieTexture;
  pjmp->jmp_pmsSound = new (mdTypeOf<CMovieSound>()) CMovieSound;
  pjmp->jmp_pbmMovie = pbmMovie;
  pjmp->jmp_ulFlags |= JMPF_PLAYING;
  pjmp->jmp_tmStarted = timGetRealTime();
  // The channel's first update runs on the movie's own clock.
  timSetCurrentTime(timGetRealTime() - pjmp->jmp_tmStarted);

  pjmp->jmp_pmcChannel = CMovieChannel::New();
  pjmp->jmp_pmcChannel->Setup(pjmp->jmp_pmslMovies, pbmMovie, pjmp->jmp_ptxTexture.Get(), pjmp->jmp_pmsSound.Get(),
                              bStreaming);
  pjmp->jmp_pmcChannel->Play();

  pjmp->jmp_pscSound = new (mdTypeOf<CSoundChannel>()) CSoundChannel;
  pjmp->jmp_pscSound->sc_hsslList = Handle<CSoundSyncList>(pjmp->jmp_oslSounds.osl_psslList);
  pjmp->jmp_pscSound->Play(pjmp->jmp_pmsSound.Get(), PRJ_MOVIE_SOUND_FLAGS);
  timResetCurrentTime();
}

void CProjectInstance::StopMovie(void) {
  if (pi_pjmpMovies != nullptr) pi_pjmpMovies->Stop();
}

void CProjectInstance::DrawFullScreenMovie(CDrawPort *pdp) {
  CJorrMoviePlayer *pjmp = pi_pjmpMovies;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pjmp == nullptr || pjmp->jmp_pmcChannel == nullptr || pgd == nullptr || pdp == nullptr) return;
  CDrawingScope ds;
  gfxBeginDrawing640x480(ds, pdp);
  pgd->SetBlendType(GFU_BT_OPAQUE);
  CMovieTexture *ptx = pjmp->jmp_ptxTexture.Get();
  const PIX pixW = ptx != nullptr ? ptx->GetWidth() : 0;
  const PIX pixH = ptx != nullptr ? ptx->GetHeight() : 0;
  if (pixW <= 0 || pixH <= 0 || ptx->GetGfxTexture() == 0) {
    gfuDrawFilledRectangle(Box2f(Vector2f(0.0f, 0.0f), Vector2f(640.0f, 480.0f)), 0xFF000000UL);
    return;
  }
  const FLOAT fScale = std::min(640.0f / pixW, 480.0f / pixH);
  const FLOAT fHalfW = pixW * fScale * 0.5f, fHalfH = pixH * fScale * 0.5f;
  const Vector3f av[4] = {
    Vector3f(320.0f - fHalfW, 240.0f - fHalfH, 0.0f), Vector3f(320.0f - fHalfW, 240.0f + fHalfH, 0.0f),
    Vector3f(320.0f + fHalfW, 240.0f + fHalfH, 0.0f), Vector3f(320.0f + fHalfW, 240.0f - fHalfH, 0.0f)};
  const COLOR acol[4] = {0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL};
  gfxDrawQuad(ptx, av, Box3f(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 0.0f)), acol);
}
