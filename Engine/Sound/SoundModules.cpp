#include "Engine/Sound/SoundModules.h"

// Neither module has declarations, a back end or file types of its own yet.
void SfxXAD_Startup_t(CExceptionContext &, CResourceFile *) {}
void sfxStartupAPI(void) {}
void CodecAudio_Vorbis_Startup_t(CExceptionContext &, CResourceFile *) {}
