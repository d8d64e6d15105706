#pragma once
// The full-screen movie player of the running game: the movie plays on a
// movie sync list of its own and its sound on a sound sync list of its own,
// both made with the player, so that neither the world's pause nor its
// lists touch them. The player runs its lists on its own clock.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Sound/Sources/OwnSoundList.h"

class CMovieSyncList;

// Bits of jmp_ulFlags.
#define JMPF_PLAYING 0x1UL  // a movie is playing

class CJorrMoviePlayer {
public:
  ULONG jmp_ulFlags = 0;
  Time jmp_tmStarted{0};                         // real time the running movie started; the clock
  CMovieSyncList *jmp_pmslMovies = nullptr;      // owned
  COwnSoundList jmp_oslSounds;                   // the movie sound's channel joins it while playing

  // Both lists, empty; the clock at 0.
  CJorrMoviePlayer();
  ~CJorrMoviePlayer();
  CJorrMoviePlayer(const CJorrMoviePlayer &) = delete;
  CJorrMoviePlayer &operator=(const CJorrMoviePlayer &) = delete;

  BOOL IsPlaying(void) const { return (jmp_ulFlags & JMPF_PLAYING) != 0; }
};
