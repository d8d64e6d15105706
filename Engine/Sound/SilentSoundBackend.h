#pragma once
// The sound system's back ends as start-up chooses them, and the silent one:
// it accepts everything and plays nothing. Without an output device (no
// display, CI) it is the only one there is.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/MemoryObjects.h"

class CExceptionContext;

// Back ends by number (sfx_iAPI): 0 silent, 1 to 3 the output back ends.
#define SFX_API_SILENT 0
#define SFX_API_COUNT  4

// Voices are the back end's playing slots; channels hold them by number.
class CSoundBackend : public CMemoryObject {
public:
  virtual ~CSoundBackend() = default;
  virtual INDEX GetAPI(void) const = 0;
  // Starts a sound of the duration (seconds at its pitch) on the voice
  // (-1: a free one); the voice used, or -1 when none could be had.
  virtual INDEX StartVoice(INDEX iVoice, FLOAT fDuration, BOOL bLooping) = 0;
  // Whether the voice still plays: a looping one until released, another
  // until its duration has passed.
  virtual BOOL IsVoicePlaying(INDEX iVoice) const = 0;
  // Gives the voice back; nothing for a voice that is not in use.
  virtual void ReleaseVoice(INDEX iVoice) = 0;
};

// Plays nothing, but keeps time like an output would, so that what plays
// is known: a voice plays from its start on the current time line.
class CSilentSoundBackend : public CSoundBackend {
public:
  INDEX GetAPI(void) const override { return SFX_API_SILENT; }
  INDEX StartVoice(INDEX iVoice, FLOAT fDuration, BOOL bLooping) override;
  BOOL IsVoicePlaying(INDEX iVoice) const override;
  void ReleaseVoice(INDEX iVoice) override;

private:
  struct SVoice {
    BOOL v_bUsed;
    BOOL v_bLooping;
    Time v_tmEnd;
  };
  CStaticStackArray<SVoice> ssb_avVoices;
};

// The running back end; null while sound is stopped.
extern CSoundBackend *sfx_pBackend;

// Starts the sound system on a back end, stopping the running one first.
// Every API runs on the silent back end, the only one the program has; an
// API out of range leaves "Unknown sound API %1." in the context.
void sfxStartup_t(CExceptionContext &ec, INDEX iAPI);
// Stops the sound system; nothing when it is not running.
void sfxShutdown(void);
