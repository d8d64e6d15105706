// Full-screen movies of the running game: their start and stop on the
// instance's movie player and the drawing of the player's picture.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Instance/JorrMoviePlayer.h"
#include "Game/Instance/RenderFrame.h"
#include "Game/Hud/DebugOverlays.h"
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
#include <cmath>

// The movie sound's play flags.
#define PRJ_MOVIE_SOUND_FLAGS 0x40UL

// Puts one movie at a time on the instance's movie player, stops it, and draws its current picture
// centred in a 640 by 480 space. Starting creates a texture and a sound, gives both to a new movie
// channel, and plays the same sound through a separate sound channel. Drawing takes the frame
// number and size from that texture, so the player object is all that the two sides share.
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
  // Ends the override of the current time set above; without this, code after the start would keep
  // running on the movie's clock.
  timResetCurrentTime();
}

void CProjectInstance::StopMovie(void) {
  if (pi_pjmpMovies != nullptr) pi_pjmpMovies->Stop();
}

void menDrawMovieFrame(CJorrMoviePlayer *pjmp, CDrawPort *pdp) {
  if (CODEGUARD_CHECK(pjmp == nullptr)) return;
  CMovieTexture *ptx = pjmp->jmp_ptxTexture.Get();
  if (!pjmp->IsPlaying() || ptx == nullptr) return;
  const INDEX iFrame = ptx->GetMovieFrame();
  const BOOL bNew = iFrame != pjmp->jmp_iLastFrame;
  pjmp->jmp_iLastFrame = iFrame;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pdp == nullptr) return;
  // With JMPF_NEW_FRAMES_ONLY set, an unchanged frame number leaves the draw port as it is;
  // without the flag the picture is drawn on each call.
  if (bNew || !(pjmp->jmp_ulFlags & JMPF_NEW_FRAMES_ONLY)) {
    CDrawingScope ds;
    gfxBeginDrawing640x480(ds, pdp);
    pgd->SetBlendType(GFU_BT_OPAQUE);
    const PIX pixW = ptx->GetWidth(), pixH = ptx->GetHeight();
    // A side of 0 would divide by zero: black, as without a movie.
    if (iFrame == -1 || pixW <= 0 || pixH <= 0) {
      gfuDrawFilledRectangle(Box2f(Vector2f(0.0f, 0.0f), Vector2f(640.0f, 480.0f)), 0xFF000000UL);
    } else {
      // The smaller ratio fits the whole picture without distortion: 1280 by 720 gives min(0.5,
      // 0.667) = 0.5, so it covers 640 by 360 and fMarginY is 120.
      const FLOAT fScale = std::min(640.0f / pixW, 480.0f / pixH);
      const FLOAT fMarginX = 640.0f - fScale * pixW, fMarginY = 480.0f - fScale * pixH;
      // Half of each margin, cut to a whole unit: 120 gives fY0 = 60 and fY1 = 420. A margin below
      // 2 gives 0, and the quad then stretches over that full side.
      const FLOAT fX0 = std::trunc(fMarginX * 0.5f), fY0 = std::trunc(fMarginY * 0.5f);
      // Margins of a rounding error are no bars.
      const FLOAT fX1 = 640.0f - fX0, fY1 = 480.0f - fY0;
      const Vector3f av[4] = {Vector3f(fX0, fY0, 0.0f), Vector3f(fX0, fY1, 0.0f), Vector3f(fX1, fY1, 0.0f),
                              Vector3f(fX1, fY0, 0.0f)};
      const COLOR acol[4] = {0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL};
      gfxDrawQuad(ptx, av, Box3f(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 0.0f)), acol);
      // The scale fills at least one side, so bars are needed either left and right or above and
      // below, not both. They paint over whatever the quad leaves uncovered.
      if (fX0 > 0.0f) {
        gfuDrawFilledRectangle(Box2f(Vector2f(0.0f, 0.0f), Vector2f(fX0, 480.0f)), 0xFF000000UL);
        gfuDrawFilledRectangle(Box2f(Vector2f(fX1, 0.0f), Vector2f(640.0f, 480.0f)), 0xFF000000UL);
      } else if (fY0 > 0.0f) {
        gfuDrawFilledRectangle(Box2f(Vector2f(0.0f, 0.0f), Vector2f(640.0f, fY0)), 0xFF000000UL);
        gfuDrawFilledRectangle(Box2f(Vector2f(0.0f, fY1), Vector2f(640.0f, 480.0f)), 0xFF000000UL);
      }
    }
  }
  CProjectInstance *ppi = prjGetProjectInstance();
  // Reached even when an unchanged frame was not redrawn, but not after the early returns above.
  if (ppi != nullptr && ppi->pi_bMovieStatistics) {
    hudDrawDebugOverlays(pdp, prjGetGameFont(GF_LARGE), prjGetGameFont(GF_SMALL));
  }
}
