/*
 * Queues movies as states and runs each one to its end or to a skip. Start loads the subtitles and
 * hands the movie to the project's player; each Step then advances the player's channels, sounds
 * and subtitles, and returns FALSE when the state is over. A skip press only sets the fade flag
 * and its start time, from which Step lowers the volume and Render darkens the picture. Activate
 * and Suspend form a pair around the global movie volume, which the fade changes.
 */
#include "Game/States/PlayMovieState.h"
#include "Debug/Stats/MovieFrameRate.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/States/MovieSubtitleTrack.h"
#include "Game/States/StateQueue.h"
#include "Game/Instance/DemoContext.h"
#include "Game/Instance/JorrMoviePlayer.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Movies/BaseMovie.h"
#include "Engine/Graphics/Movies/MovieChannel.h"
#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Sound/Resources/MovieSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/System/SoundSettings.h"
#include <algorithm>

CPlayMovieState::~CPlayMovieState() {
  delete pms_pmstSubtitles;
  pms_pmstSubtitles = nullptr;
}

FLOAT CPlayMovieState::GetMovieTime(void) const {
  CProjectInstance *ppi = GetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr || ppi->pi_pjmpMovies == nullptr)) return 0.0f;
  return ppi->pi_pjmpMovies->GetMovieTime();
}

FLOAT CPlayMovieState::GetFadeRatio(void) const {
  if (!pms_bFadingOut) return 0.0f;
  const FLOAT fSeconds = timToSeconds(timGetRealTime() - pms_tmFadeStart);
  // A fade time of zero counts as finished at once, which also avoids the division. With a fade
  // time of 0.5 seconds, 0.125 seconds in gives 0.25.
  return pms_fFadeTime > 0.0f ? std::clamp(fSeconds / pms_fFadeTime, 0.0f, 1.0f) : 1.0f;
}

BOOL CPlayMovieState::Start(void) {
  CBaseMovie *pbm = pms_pbmMovie.Get();
  if (pbm == nullptr) return FALSE;
  CProjectInstance *ppi = GetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return FALSE;
  // A second start replaces the track of the first. Load may give null, and the movie then runs
  // without subtitles.
  delete pms_pmstSubtitles;
  pms_pmstSubtitles = CMovieSubtitleTrack::Load(obGetOwningFileName(pbm), pms_bCreditsSubtitles);
  ppi->StartMovie(pbm, pms_bStreaming);
  dbgStartMovieFrameRateStats();
  return TRUE;
}

void CPlayMovieState::End(void) {
  CProjectInstance *ppi = GetProjectInstance();
  // Comes before the check, so the statistics stop even without a project instance.
  dbgStopMovieFrameRateStats();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  ppi->StopMovie();
}

void CPlayMovieState::Activate(void) {
  // Step scales this saved value during a fade and Suspend puts it back, so a later Activate reads
  // the full volume again and not a faded one.
  pms_fSavedMovieVolume = snd_fMovieVolume;
  CProjectInstance *ppi = GetProjectInstance();
  if (ppi != nullptr && ppi->pi_pdcDemo != nullptr) ppi->pi_pdcDemo->PauseIdleTimer();
}

void CPlayMovieState::Suspend(void) {
  snd_fMovieVolume = pms_fSavedMovieVolume;
  CProjectInstance *ppi = GetProjectInstance();
  if (ppi != nullptr && ppi->pi_pdcDemo != nullptr) ppi->pi_pdcDemo->ResumeIdleTimer();
}

BOOL CPlayMovieState::Step(void) {
  CProjectInstance *ppi = GetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return FALSE;
  if (pms_bFadingOut) {
    if (timToSeconds(timGetRealTime() - pms_tmFadeStart) > pms_fFadeTime) {
      ppi->StopMovie();
      return FALSE;
    }
    // Scaled from the saved volume, not from the current one, or the cuts would multiply frame
    // after frame. Halfway through the fade the volume is half the saved one.
    snd_fMovieVolume = pms_fSavedMovieVolume * (1.0f - GetFadeRatio());
  }
  CJorrMoviePlayer *pjmp = ppi->pi_pjmpMovies;
  if (CODEGUARD_CHECK(pjmp == nullptr || !pjmp->IsPlaying())) return FALSE;

  // From here to timResetCurrentTime the engine's current time is the movie's. A return added in
  // between would leave the rest of the frame on movie time.
  prjUpdateMovieClock();
  const Time tmNow = timGetRealTime();
  pjmp->jmp_pmslMovies->Update(tmNow);
  if (pjmp->jmp_pscSound != nullptr && pjmp->jmp_pmsSound.Get() != nullptr) {
    pjmp->jmp_pscSound->SetPitch(pjmp->jmp_pmsSound->mvs_fPitch, 0.0f);
  }
  pjmp->jmp_oslSounds.Update(tmNow);
  // Runs even while ShowsSubtitles is false, so hidden subtitles still play their sounds and fire
  // their events.
  if (pms_pmstSubtitles != nullptr) pms_pmstSubtitles->Update(GetMovieTime());
  timResetCurrentTime();

  // A movie that could not be opened would play nothing for ever: it ends
  // at once, and the next state runs.
  CMovieChannel *pmc = pjmp->jmp_pmcChannel;
  if (pmc == nullptr || !pmc->IsPlaying() || !pmc->IsOpen()) {
    ppi->StopMovie();
    // Deleting the track stops its sounds. The pointer must be cleared, because the destructor
    // deletes it again.
    delete pms_pmstSubtitles;
    pms_pmstSubtitles = nullptr;
    return FALSE;
  }
  if (pjmp->GetMovieTime() > PMS_SKIP_DELAY) {
    CInputBindings *pib = pjmp->GetSkipBindings(pms_iSkipSource);
    if (pib != nullptr) {
      pib->UpdateCommandValues();
      // The press is consumed before the fade flag is tested, so another press during the fade is
      // used up without starting the fade over.
      if (pib->ConsumeCommandPress("ibcStopMoviePlayback") && !pms_bFadingOut) {
        pms_bFadingOut = 1;
        pms_tmFadeStart = timGetRealTime();
      }
    }
  }
  return TRUE;
}

BOOL CPlayMovieState::ShowsSubtitles(void) const { return prj_bSubtitles || pms_bCreditsSubtitles; }

void CPlayMovieState::Render(CDrawPort *pdp) {
  if (pms_iFrameRateCap > 0) gfxUpdateFrameRateLimit(pms_iFrameRateCap);
  CProjectInstance *ppi = GetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  menDrawMovieFrame(ppi->pi_pjmpMovies, pdp);
  if (pms_pmstSubtitles != nullptr && ShowsSubtitles()) pms_pmstSubtitles->Render(pdp);
  dbgUpdateMovieFrameRateStats(pdp);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (!pms_bFadingOut || pgd == nullptr || pdp == nullptr) return;
  // The black fill is drawn last, over picture and subtitles, with the fade as its alpha: a ratio
  // of 0.5 gives 127, so the colour is 0x7F000000.
  const INDEX iAlpha = (INDEX)(GetFadeRatio() * 255.0f);
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  pgd->SetBlendType(GFU_BT_BLEND);
  gfxFillDrawPort((COLOR)((ULONG)iAlpha << 24));
}

void prjUpdateMovieClock(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr || ppi->pi_pjmpMovies == nullptr)) return;
  // For a movie started at real time 100, the current time becomes 3 when the real time is 103.
  timSetCurrentTime(timGetRealTime() - ppi->pi_pjmpMovies->jmp_tmStarted);
}

void prjPlayMovie(const char *strMovieFile, BOOL bAppend, BOOL bStreaming, FLOAT fFirstMovieDelay,
                  INDEX iFrameRateCap, INDEX iSkipSource, BOOL bCreditsSubtitles) {
  CJorrStateQueue *pjsq = prjGetStateQueue();
  if (CODEGUARD_CHECK(pjsq == nullptr)) return;
  // Level content names its movies: only content paths are opened.
  if (strMovieFile == nullptr || !prjIsSafeContentPath(strMovieFile) || !filFileExists(strMovieFile)) {
    conError("Can't play movie '%1' because file doesn't exist.\n", strMovieFile != nullptr ? strMovieFile : "");
    return;
  }
  CPlayMovieState *ppms = new CPlayMovieState;
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CBaseMovie>(), 0, TRUE, TRUE, 3, strMovieFile, "");
  // With no resource, or one of another type, this is null and Start returns FALSE.
  ppms->pms_pbmMovie = dynamic_cast<CBaseMovie *>(pres.Get());
  ppms->pms_bStreaming = bStreaming ? 1 : 0;
  ppms->pms_fFirstMovieDelay = fFirstMovieDelay;
  ppms->pms_iFrameRateCap = iFrameRateCap;
  ppms->pms_iSkipSource = iSkipSource;
  ppms->pms_bCreditsSubtitles = bCreditsSubtitles ? 1 : 0;
  if (bAppend) pjsq->Append(ppms);
  else pjsq->Push(ppms);
}

INDEX prjPlayLevelMovies(const CString &strWorld, ELevelMovieList lml, FLOAT fFirstMovieDelay) {
  CStaticStackArray<CString> astrMovies;
  {
    // The names are copied under the lock and queued after its scope ends, so the level list is
    // not held while prjPlayMovie obtains resources.
    CLevelListReadLock llrl;
    if (!llrl.IsReady()) return 0;
    const CStaticStackArray<SLevelInfo> &ali = gdmGetLevelList();
    for (INDEX i = 0; i < ali.Count(); i++) {
      // World names compare without regard to case, and the first matching entry is the one used.
      if (strCompareNoCase(ali[i].li_strWorldFileName, strWorld) != 0) continue;
      const SLevelInfo &li = ali[i];
      // Any value other than the episode and outro ones selects the intro list.
      const CStaticStackArray<CString> &astrList =
        lml == LML_EPISODE ? li.li_astrEpisodeMovies : (lml == LML_OUTRO ? li.li_astrOutroMovies : li.li_astrIntroMovies);
      for (INDEX iMovie = 0; iMovie < astrList.Count(); iMovie++) astrMovies.Push() = astrList[iMovie];
      break;
    }
  }
  for (INDEX i = 0; i < astrMovies.Count(); i++) {
    // Appending keeps the movies in list order. The cap of -1 makes Render set no frame-rate
    // limit.
    prjPlayMovie(astrMovies[i], TRUE, TRUE, i == 0 ? fFirstMovieDelay : -1.0f, -1, 0, FALSE);
  }
  return astrMovies.Count();
}

CDataType *CPlayMovieState::mdGetDataType(void) const { return mdTypeOf<CPlayMovieState>(); }

static constexpr SDeclRecord _adrPlayMovieState[] = {
  mdStruct<CPlayMovieState>("CPlayMovieState").Base("CJorrState"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/States/PlayMovieState", _adrPlayMovieState);
