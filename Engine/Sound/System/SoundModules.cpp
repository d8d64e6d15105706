#include "Engine/Sound/System/SoundModules.h"

// The module declares no types and registers no file types yet. ("SfxXAD"
// lives with its back end, Engine/Sound/Backend/.)
void CodecAudio_Vorbis_Startup_t(CExceptionContext &, CResourceFile *) {}
