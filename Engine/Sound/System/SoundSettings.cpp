/*
 * Holds the sound settings with their defaults, declares them to the reflection system as console
 * variables, and brings values back into range. The limit clamps write their result into the
 * variable, so a bad console entry is replaced at the next clamp and not just ignored.
 */
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

FLOAT sfx_fMasterVolume = 0.9f;
FLOAT sfx_fAttenuationByVoiceOver = 0.5f;
FLOAT snd_fEffectsVolume = 0.8f;
FLOAT snd_fMusicVolume = 0.6f;
FLOAT snd_fMovieVolume = 0.7f;
FLOAT snd_fVoiceCommVolume = 1.0f;
INDEX sfx_iMaxActiveSounds = 25;
INDEX sfx_iMaxActiveSameSounds = 5;
SLONG sfx_iStreamingBufferSize = 64;
FLOAT sfx_fDopplerEffectBias = 1.0f;
BOOL sfx_bAllowEAX = TRUE;
FLOAT xad_fStereoSeparation = 0.8f;
BOOL xad_bReuseVoices = TRUE;
INDEX dsd_iDefaultAdapter = 0;
INDEX dsd_iSoftwareProcessing = 0;
BOOL dsd_bAllowEmulation = TRUE;

FLOAT sfxClampSetting(FLOAT f, FLOAT fLo, FLOAT fHi) {
  // Comparisons with NaN are false, so the negated test sends NaN to fLo; a plain f < fLo would
  // let it through.
  if (!(f >= fLo)) return fLo;
  return f > fHi ? fHi : f;
}

INDEX sfxClampMaxActiveSounds(void) {
  // An entry of 200 becomes 50 and one of 3 becomes 10.
  sfx_iMaxActiveSounds = std::clamp<INDEX>(sfx_iMaxActiveSounds, 10, 50);
  return sfx_iMaxActiveSounds;
}

INDEX sfxClampMaxActiveSameSounds(void) {
  // The other limit is clamped first because it is the upper bound here: with 10 sounds allowed,
  // 30 becomes 10. Its minimum of 10 also keeps the bound above 2, as std::clamp needs.
  sfx_iMaxActiveSameSounds = std::clamp<INDEX>(sfx_iMaxActiveSameSounds, 2, sfxClampMaxActiveSounds());
  return sfx_iMaxActiveSameSounds;
}

static constexpr ULONG ulSoundCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr ULONG ulSoundSaved = ulSoundCvar | MDGF_SAVED;
static constexpr SDeclHint _adhSoundOption[] = {{"systemoption", ""}, {"version", "3"}};
static constexpr SDeclHint _adhSoundVersion[] = {{"version", "3"}};
// The first five volumes carry the saved flag; the voice chat volume and everything after it do
// not.
static constexpr SDeclRecord _adrSoundSettings[] = {
  MD_GLOBAL(sfx_fMasterVolume, "FLOAT").Flags(ulSoundSaved).Hints(_adhSoundOption),
  MD_GLOBAL(sfx_fAttenuationByVoiceOver, "FLOAT").Flags(ulSoundSaved).Hints(_adhSoundVersion),
  MD_GLOBAL(snd_fEffectsVolume, "FLOAT").Flags(ulSoundSaved).Hints(_adhSoundOption),
  MD_GLOBAL(snd_fMusicVolume, "FLOAT").Flags(ulSoundSaved).Hints(_adhSoundOption),
  MD_GLOBAL(snd_fMovieVolume, "FLOAT").Flags(ulSoundSaved).Hints(_adhSoundVersion),
  MD_GLOBAL(snd_fVoiceCommVolume, "FLOAT").Flags(ulSoundCvar),
  MD_GLOBAL(sfx_iMaxActiveSounds, "INDEX").Flags(ulSoundCvar),
  MD_GLOBAL(sfx_iMaxActiveSameSounds, "INDEX").Flags(ulSoundCvar),
  MD_GLOBAL(sfx_iStreamingBufferSize, "SLONG").Flags(ulSoundCvar),
  MD_GLOBAL(sfx_fDopplerEffectBias, "FLOAT").Flags(ulSoundCvar),
  MD_GLOBAL(sfx_bAllowEAX, "BOOL").Flags(ulSoundCvar),
  MD_GLOBAL(xad_fStereoSeparation, "FLOAT").Flags(ulSoundCvar),
  MD_GLOBAL(xad_bReuseVoices, "BOOL").Flags(ulSoundCvar),
  MD_GLOBAL(dsd_iDefaultAdapter, "INDEX").Flags(ulSoundCvar),
  MD_GLOBAL(dsd_iSoftwareProcessing, "INDEX").Flags(ulSoundCvar),
  MD_GLOBAL(dsd_bAllowEmulation, "BOOL").Flags(ulSoundCvar),
};
MD_DECLARE_BLOCK("Engine", "Sound/SoundSettings", _adrSoundSettings);
