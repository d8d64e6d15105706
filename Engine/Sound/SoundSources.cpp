/*
 * Forwards played-time queries to the installed function, and answers zero while none is
 * installed.
 */
#include "Engine/Sound/SoundSources.h"

static FSourcePlayedTime snd_pfPlayedTime = nullptr;

Time sndGetSourcePlayedTime(INDEX iSource) {
  if (snd_pfPlayedTime == nullptr) return Time{0};
  return snd_pfPlayedTime(iSource);
}

void sndSetSourcePlayedTimeSource(FSourcePlayedTime pfSource) { snd_pfPlayedTime = pfSource; }
