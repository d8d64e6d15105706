#pragma once
// Sound sources as other subsystems ask them by number: a source is a voice
// of the sound system, named by its index (the movie player's channel gives
// its movie feeder's voice). A test can install where the played times come
// from instead.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"

// How long the source has played what it was given: a stream for the bytes
// its device has taken, a static sound on its list's clock; 0 for a number
// that names no playing voice.
Time sndGetSourcePlayedTime(INDEX iSource);

// Replaces where played times come from (null: the sound system's voices
// again). Main thread only.
typedef Time (*FSourcePlayedTime)(INDEX iSource);
void sndSetSourcePlayedTimeSource(FSourcePlayedTime pfSource);
