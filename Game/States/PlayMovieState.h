#pragma once
// A full-screen movie on the running game's movie player, with its
// subtitles. The viewer may skip it after its first second: the picture and
// the movie sound then fade out over half a second. The movie volume is the
// state's while it is active, and the demo idle time stands meanwhile.

#include "Game/States/JorrState.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"

class CBaseMovie;
class CMovieSubtitleTrack;

// The movie must play this long before a skip counts (seconds).
#define PMS_SKIP_DELAY 1.0f

class CPlayMovieState : public CJorrState {
public:
  INDEX pms_iFrameRateCap = -1;      // applied while above 0
  INDEX pms_bFadingOut = 0;
  Time pms_tmFadeStart{0};
  FLOAT pms_fFadeTime = 0.5f;        // seconds
  FLOAT pms_fSavedMovieVolume = 0.0f;
  INDEX pms_bStreaming = 1;
  INDEX pms_iSkipSource = 0;         // 1: the per-pad skip bindings
  Ptr<CBaseMovie> pms_pbmMovie;
  CMovieSubtitleTrack *pms_pmstSubtitles = nullptr;  // owned; null without subtitles
  INDEX pms_bCreditsSubtitles = 0;
  FLOAT pms_fFirstMovieDelay = -1.0f;  // the caller's; kept as given

  CPlayMovieState() = default;
  CPlayMovieState(const CPlayMovieState &) = delete;
  CPlayMovieState &operator=(const CPlayMovieState &) = delete;
  ~CPlayMovieState() override;
  CDataType *mdGetDataType(void) const override;
  // Without a movie the state is discarded.
  BOOL Start(void) override;
  void End(void) override;
  void Activate(void) override;
  void Suspend(void) override;
  BOOL Step(void) override;
  void Render(CDrawPort *pdp) override;
  // The player's subtitle option hides a movie's spoken lines; credits
  // always show.
  BOOL ShowsSubtitles(void) const;
  BOOL AllowsNotifications(void) override { return FALSE; }
  INDEX GetReleaseLevel(void) override { return JSRL_TRIVIAL; }

  // Seconds since the player's movie started; 0 without a running game.
  FLOAT GetMovieTime(void) const;
  // How far the skip's fade has gone: 0 at its start, 1 at its end.
  FLOAT GetFadeRatio(void) const;
};

// The engine's current time becomes the running movie's time, so that its
// channels update at the movie's own time.
void prjUpdateMovieClock(void);
// The movie lists of a level.
enum ELevelMovieList : INDEX {
  LML_EPISODE = 0,
  LML_OUTRO = 1,
  LML_INTRO = 2,
};
// Appends the level's movies of that list (the world's entry in the level
// list), the first with the given delay and the later ones with -1; gives
// how many were queued.
INDEX prjPlayLevelMovies(const CString &strWorld, ELevelMovieList lml, FLOAT fFirstMovieDelay);
// Queues a movie file behind what waits (bAppend) or to run now over the
// current state. A missing file is logged and nothing is queued; a movie
// that cannot be read ends its state at once. Names that are not content
// paths count as missing.
void prjPlayMovie(const char *strMovieFile, BOOL bAppend, BOOL bStreaming, FLOAT fFirstMovieDelay,
                  INDEX iFrameRateCap, INDEX iSkipSource, BOOL bCreditsSubtitles);
