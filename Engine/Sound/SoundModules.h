#pragma once
// Entry points of the sound modules "SfxXAD" (the sound back end) and
// "CodecAudio_Vorbis" (the audio codec), as the static module registry knows
// them.

class CExceptionContext;
class CResourceFile;

// Declares the module "SfxXAD".
void SfxXAD_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
// Fills the sound back end's table of operations.
void sfxStartupAPI(void);
// Declares the module "CodecAudio_Vorbis", adds its beacon and registers its
// sound file types.
void CodecAudio_Vorbis_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
