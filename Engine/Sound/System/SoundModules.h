#pragma once
// Entry points of the sound modules "SfxXAD" (the sound back end) and
// "CodecAudio_Vorbis" (the audio codec), as the static module registry knows
// them.

class CExceptionContext;
class CResourceFile;

// Declares the module "SfxXAD".
void SfxXAD_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
// Installs the module's back-end operations in the sound system
// (sfxStartupAPI_Select calls it after loading "Bin/SfxXAD.module").
void sfxStartupAPI(void);
// Declares the module "CodecAudio_Vorbis", adds its beacon and registers its
// sound file types.
void CodecAudio_Vorbis_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
