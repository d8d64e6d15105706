#pragma once
// The sound system's back ends as start-up chooses them, and the silent one:
// it accepts everything and plays nothing. Without an output device (no
// display, CI) it is the only one there is.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/MemoryObjects.h"

class CExceptionContext;

// Back ends by number (sfx_iAPI): 0 silent, 1 to 3 the output back ends.
#define SFX_API_SILENT 0
#define SFX_API_COUNT  4

class CSoundBackend : public CMemoryObject {
public:
  virtual ~CSoundBackend() = default;
  virtual INDEX GetAPI(void) const = 0;
};

class CSilentSoundBackend : public CSoundBackend {
public:
  INDEX GetAPI(void) const override { return SFX_API_SILENT; }
};

// The running back end; null while sound is stopped.
extern CSoundBackend *sfx_pBackend;

// Starts the sound system on a back end, stopping the running one first.
// Every API runs on the silent back end, the only one the program has; an
// API out of range leaves "Unknown sound API %1." in the context.
void sfxStartup_t(CExceptionContext &ec, INDEX iAPI);
// Stops the sound system; nothing when it is not running.
void sfxShutdown(void);
