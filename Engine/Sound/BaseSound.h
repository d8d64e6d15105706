#pragma once
// The sound resource base and the feeders through which the sound output
// reads sounds that are written while they play. Only what movies need is
// here: a movie sound is a CBaseSound, and the output reads its ring through
// CMovieSoundFeeder records (from their read offsets, up to the sound's end
// mark, at its pitch).

#include "Engine/Base/Types.h"
#include "Engine/Files/Resources/Resource.h"

class CMovieSound;

class CBaseSound : public CResource {
public:
  FLOAT bs_fDuration = 0.0f;  // seconds at pitch 1
  INDEX bs_ctPlayed = 0;      // how many times sources started it
  // The sound's buffer in the sound system (0: none): made the first time a
  // channel plays the sound and released with it. The sound holds no
  // samples, so its buffer is silence of its duration.
  INDEX bs_iBuffer = 0;

  ~CBaseSound() override;
  CDataType *mdGetDataType(void) const override = 0;
  // The buffer, made when there is none; 0 when the sound system refused it.
  INDEX ObtainBuffer(void);
};

// What one sound source is fed from.
class CSoundFeeder : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
};

class CMovieSoundFeeder : public CSoundFeeder {
public:
  CMovieSound *msf_pms = nullptr;   // the sound whose ring is read; not owned
  SLONG msf_slReadOffset = 0;       // absolute position of the next byte read
  INDEX msf_iSoundSource = -1;      // the sound source it feeds
  SLONG msf_slPacketSize = 0;       // bytes handed to the source at a time

  CDataType *mdGetDataType(void) const override;
};
