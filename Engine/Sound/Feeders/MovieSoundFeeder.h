#pragma once
// The feeder of a movie's sound: blocks read from the movie sound's ring at
// the feeder's own position, as the movie decoder writes them. A feeder that
// falls behind the ring skips what was lost; one that catches up waits.

#include "Engine/Sound/Feeders/SoundFeeder.h"
#include "Engine/Base/Memory/Ptr.h"

class CMovieSound;

class CMovieSoundFeeder : public CSoundFeeder {
public:
  Ptr<CMovieSound> msf_pmsSound;
  SLONG msf_slPosition = 0;     // absolute position of the next byte to submit
  SFXHANDLE msf_iVoice = -1;
  SLONG msf_slBlockSize = 0;

  // Leaves the sound's feeders.
  ~CMovieSoundFeeder() override;
  CDataType *mdGetDataType(void) const override;
  SFXHANDLE Start(SFXHANDLE iVoice, ULONG ulSndFlags) override;
  BOOL Feed(BOOL bMusic) override;
};
