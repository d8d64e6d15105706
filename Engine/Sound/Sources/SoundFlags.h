#pragma once
// The play flags of a sound (SndFlags): how a channel plays what it is
// given. Stored in files by value, so the bits never move.

#include "Engine/Base/Types.h"

enum SndFlags : ULONG {
  SCF_LOOPING = 0x01,      // repeats until stopped
  SCF_3D = 0x02,           // placed and attenuated relative to the listeners
  SCF_VOLUMETRIC = 0x04,   // spread around the listener near the hot spot
  SCF_MUSIC = 0x08,        // counted as music
  SCF_LOCAL = 0x10,        // heard only by the owner's listener
  SCF_VOICEOVER = 0x20,    // voice-over: never ducked, ducks the others
  SCF_MOVIE = 0x40,        // the sound of a movie
  SCF_VOICECOMM = 0x80,    // received voice chat
};
