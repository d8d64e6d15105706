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
class CDrawPort;

// Bits of jmp_ulFlags.
#define JMPF_PLAYING 0x1UL          // a movie is playing
#define JMPF_NEW_FRAMES_ONLY 0x2UL  // a picture is drawn only when a new one came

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
  INDEX jmp_iLastFrame = -1;                     // the texture's picture number at the last drawing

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

// The player's picture scaled into a 640 x 480 screen with its aspect kept
// and black bars beside or above and below it; black all over while the
// texture has no movie. With JMPF_NEW_FRAMES_ONLY nothing is drawn until a
// new picture came. Then the frame-rate overlay when the running game's
// movie statistics are on. Nothing without a playing movie.
void menDrawMovieFrame(CJorrMoviePlayer *pjmp, CDrawPort *pdp);

// A player with its skip bindings of "ibcStopMoviePlayback".
CJorrMoviePlayer *prjCreateMoviePlayer(void);
// Null is ignored.
void prjDeleteMoviePlayer(CJorrMoviePlayer *pjmp);
