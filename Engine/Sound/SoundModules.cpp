#include "Engine/Sound/SoundModules.h"

// Neither module declares types, brings a back end or registers file types:
// their start-up entries do nothing.
void SfxXAD_Startup_t(CExceptionContext &, CResourceFile *) {}
void sfxStartupAPI(void) {}
void CodecAudio_Vorbis_Startup_t(CExceptionContext &, CResourceFile *) {}
