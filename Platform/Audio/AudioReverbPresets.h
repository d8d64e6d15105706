#pragma once
// The reverb's environment presets: twenty I3DL2 environments (levels in
// millibels, times in seconds, diffusion and density in percent) and how
// one becomes the reverb's parameters.
//
// Their order is the sound system's environment numbering: padded cell,
// generic, living room, stone room, auditorium, hallway, arena, stone
// corridor, quarry, mountains, plain, cave, sewer pipe, hangar, forest,
// concert hall, underwater, bathroom, city, parking lot.

#include "Engine/Base/Types.h"
#include "Platform/Audio/AudioReverb.h"

struct SAudioI3DL2Preset {
  const char *ip_strName;
  SLONG ip_slRoom;             // mB, level of all reflected sound
  SLONG ip_slRoomHF;           // mB, its level at the HF reference
  FLOAT ip_fRoomRolloffFactor; // not used: the sound system attenuates
  FLOAT ip_fDecayTime;
  FLOAT ip_fDecayHFRatio;
  SLONG ip_slReflections;      // mB, early reflections relative to the room
  FLOAT ip_fReflectionsDelay;
  SLONG ip_slReverb;           // mB, late reverb relative to the room
  FLOAT ip_fReverbDelay;       // from the first reflection
  FLOAT ip_fDiffusion;
  FLOAT ip_fDensity;
  FLOAT ip_fHFReference;
};

#define AUD_I3DL2_PRESET_COUNT 20

// The preset of the number; null outside 0..19.
const SAudioI3DL2Preset *pltGetI3DL2Preset(INDEX iPreset);
// The reverb's parameters for the preset.
SAudioReverbParams pltReverbParamsFromI3DL2(const SAudioI3DL2Preset &ip);
