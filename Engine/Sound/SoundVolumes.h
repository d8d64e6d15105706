#pragma once
// The volumes the player sets (saved system options, mirrored by the player
// profile's system options): the whole mix, ordinary sounds and music.

#include "Engine/Base/Types.h"

extern FLOAT sfx_fMasterVolume;
extern FLOAT snd_fEffectsVolume;
extern FLOAT snd_fMusicVolume;
