#pragma once
// A music cross-fader: two sound sources between which the music fades, the
// active one rising to its desired volume while the other falls. Each
// source is made with the record and deleted with it; the record owns no
// channel of any list until its sources are set up.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Sound/Sources/SoundFlags.h"

class CBaseSound;
class CSoundSource;

class CDynamicMusicSource {
public:
  CSoundSource *dms_pssSource = nullptr;  // owned; made with the record
  FLOAT dms_fDesiredVolume = 0.0f;
  FLOAT dms_fCurrentVolume = 0.0f;
  FLOAT dms_fStartFadeVolume = 0.0f;

  CDynamicMusicSource();
  // Deletes the source.
  ~CDynamicMusicSource();
  // A copy keeps its own source and takes the volumes.
  CDynamicMusicSource(const CDynamicMusicSource &dms);
  CDynamicMusicSource &operator=(const CDynamicMusicSource &dms);
};

class CDynamicMusic {
public:
  Ptr<CBaseSound> dm_pbsMusic;
  FLOAT dm_fVolumeMultiplier = 1.0f;
  FLOAT dm_fFadeInTime = 1.0f;
  INDEX dm_iActiveSource = 0;
  // Destroyed before the music is released, the second source first.
  CDynamicMusicSource dm_admsSources[2];
  ULONG dm_ulFlags = SCF_LOOPING | SCF_MUSIC;
};
