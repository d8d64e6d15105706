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

  CDataType *mdGetDataType(void) const override = 0;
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
