/*
 * Defines the volume globals with their starting values and declares them to reflection as saved
 * console variables.
 */
#include "Engine/Sound/SoundVolumes.h"
#include "Engine/Reflection/Declare/Declare.h"

FLOAT sfx_fMasterVolume = 0.9f;
FLOAT snd_fEffectsVolume = 0.8f;
FLOAT snd_fMusicVolume = 0.6f;

// These flags and the hints below are shared by the three records, so a change here alters each
// volume.
static constexpr ULONG ulSaved = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
static constexpr SDeclHint _adhVolume[] = {{"systemoption", ""}, {"version", "3"}};
static constexpr SDeclRecord _adrSoundVolumes[] = {
  MD_GLOBAL(sfx_fMasterVolume, "FLOAT").Flags(ulSaved).Hints(_adhVolume),
  MD_GLOBAL(snd_fEffectsVolume, "FLOAT").Flags(ulSaved).Hints(_adhVolume),
  MD_GLOBAL(snd_fMusicVolume, "FLOAT").Flags(ulSaved).Hints(_adhVolume),
};
MD_DECLARE_BLOCK("Engine", "Sound/SoundVolumes", _adrSoundVolumes);
