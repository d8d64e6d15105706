/*
 * Answers how long a numbered source has played, asking the installed function if there is one,
 * else the voice.
 */
#include "Engine/Sound/Sources/SoundSources.h"
#include "Engine/Sound/System/SoundVoices.h"

static FSourcePlayedTime snd_pfPlayedTime = nullptr;

Time sndGetSourcePlayedTime(INDEX iSource) {
  if (snd_pfPlayedTime != nullptr) return snd_pfPlayedTime(iSource);
  return sfxGetVoicePlayedTime(iSource);
}

void sndSetSourcePlayedTimeSource(FSourcePlayedTime pfSource) { snd_pfPlayedTime = pfSource; }
