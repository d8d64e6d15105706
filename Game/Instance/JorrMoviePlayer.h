#pragma once
// The full-screen movie player of the running game: the movie plays on a
// movie sync list of its own and its sound on a sound sync list of its own,
// both made with the player, so that neither the world's pause nor its
// lists touch them. The player runs its lists on its own clock.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Sound/Sources/OwnSoundList.h"

class CBaseMovie;
class CInputBindings;
class CMovieChannel;
class CMovieSound;
class CMovieSyncList;
class CMovieTexture;
class CSoundChannel;
struct CMovieSubtitleDisplay;

// Bits of jmp_ulFlags.
#define JMPF_PLAYING 0x1UL  // a movie is playing

class CJorrMoviePlayer {
public:
  ULONG jmp_ulFlags = 0;
  Time jmp_tmStarted{0};                         // real time the running movie started; the clock
  Ptr<CBaseMovie> jmp_pbmMovie;
  Ptr<CMovieTexture> jmp_ptxTexture;
  Ptr<CMovieSound> jmp_pmsSound;
  CMovieChannel *jmp_pmcChannel = nullptr;       // owned while playing
  CSoundChannel *jmp_pscSound = nullptr;         // owned while playing; bound to jmp_oslSounds
  CMovieSyncList *jmp_pmslMovies = nullptr;      // owned
  COwnSoundList jmp_oslSounds;                   // the movie sound's channel joins it while playing
  // The skip command: the keys with the combined pad, and the keys with
  // each pad on its own.
  CInputBindings *jmp_pibSkipRouter = nullptr;   // owned
  CInputBindings *jmp_pibSkipPads = nullptr;     // owned
  // The subtitle drawing's record of the running movie, owned; made by the
  // movie state when subtitles are on, freed by the stop.
  CMovieSubtitleDisplay *jmp_pmsdSubtitles = nullptr;

  // Both lists, empty; the clock at 0; no skip bindings.
  CJorrMoviePlayer();
  ~CJorrMoviePlayer();
  CJorrMoviePlayer(const CJorrMoviePlayer &) = delete;
  CJorrMoviePlayer &operator=(const CJorrMoviePlayer &) = delete;

  BOOL IsPlaying(void) const { return (jmp_ulFlags & JMPF_PLAYING) != 0; }
  // Seconds of real time since the running movie started.
  FLOAT GetMovieTime(void) const;
  // The skip bindings of a skip source: 1 the per-pad set, else the other.
  CInputBindings *GetSkipBindings(INDEX iSkipSource) const;
  // Stops and lets go of the channels and the movie, texture and sound;
  // nothing while idle.
  void Stop(void);
};

// A player with its skip bindings of "ibcStopMoviePlayback".
CJorrMoviePlayer *prjCreateMoviePlayer(void);
// Null is ignored.
void prjDeleteMoviePlayer(CJorrMoviePlayer *pjmp);
