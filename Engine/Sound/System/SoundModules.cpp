#include "Engine/Sound/System/SoundModules.h"

// Neither module declares types or registers file types, and the program
// holds no device back end behind "SfxXAD": its "sfxStartupAPI" installs no
// operations, so the sound system stays on the silent ones it had.
void SfxXAD_Startup_t(CExceptionContext &, CResourceFile *) {}
void sfxStartupAPI(void) {}
void CodecAudio_Vorbis_Startup_t(CExceptionContext &, CResourceFile *) {}
