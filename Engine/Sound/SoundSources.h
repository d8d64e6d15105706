#pragma once
// The table of sound sources as other subsystems ask it. The sound output
// that plays sources is not in this program yet: no source exists, so a
// source has played nothing. A test (or a later output) installs where the
// played times come from.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"

// How long the source has played what it was given; 0 for no source.
Time sndGetSourcePlayedTime(INDEX iSource);

// Replaces where played times come from (null: no sources again). Main
// thread only.
typedef Time (*FSourcePlayedTime)(INDEX iSource);
void sndSetSourcePlayedTimeSource(FSourcePlayedTime pfSource);
