#pragma once
// The sound system's console variables: the volumes the player sets (saved
// system options, mirrored by the player profile's system options), the
// limits of the scheduler, the stream ring size and the back ends' settings.
// Readers clamp what they read and store the clamped value back.

#include "Engine/Base/Types.h"

extern FLOAT sfx_fMasterVolume;            // 0..1
extern FLOAT sfx_fAttenuationByVoiceOver;  // other channels while a voice-over plays; 0.1..1
extern FLOAT snd_fEffectsVolume;
extern FLOAT snd_fMusicVolume;
extern FLOAT snd_fMovieVolume;
extern FLOAT snd_fVoiceCommVolume;         // received voice chat
extern INDEX sfx_iMaxActiveSounds;         // voices with a device voice; 10..50
extern INDEX sfx_iMaxActiveSameSounds;     // summed loudness of one buffer; 2..sfx_iMaxActiveSounds
extern SLONG sfx_iStreamingBufferSize;     // kilobytes of a stream ring; 16..256
extern FLOAT sfx_fDopplerEffectBias;
extern BOOL sfx_bAllowEAX;                 // reverb environments allowed
extern FLOAT xad_fStereoSeparation;
extern BOOL xad_bReuseVoices;
// Declared for a back end the program does not have; nothing reads them.
extern INDEX dsd_iDefaultAdapter;
extern INDEX dsd_iSoftwareProcessing;
extern BOOL dsd_bAllowEmulation;

// The value clamped to lo..hi; lo for a value that is not a number.
FLOAT sfxClampSetting(FLOAT f, FLOAT fLo, FLOAT fHi);
// The scheduler's limits, clamped and stored back.
INDEX sfxClampMaxActiveSounds(void);
INDEX sfxClampMaxActiveSameSounds(void);
