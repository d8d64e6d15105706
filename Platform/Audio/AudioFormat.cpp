/*
 * Builds gain matrices between channel counts from fixed tables of speaker order. Both matrix
 * functions ask pltGetSpeakerLayout which speaker a destination column feeds, then fill the
 * caller's buffer, which must hold ctSource * ctDestination gains. Nothing is kept between calls.
 */
#include "Platform/Audio/AudioFormat.h"

static const AudioSpeaker aud_aasLayout1[] = {AUS_FRONT_CENTER};
static const AudioSpeaker aud_aasLayout2[] = {AUS_FRONT_LEFT, AUS_FRONT_RIGHT};
static const AudioSpeaker aud_aasLayout3[] = {AUS_FRONT_LEFT, AUS_FRONT_RIGHT, AUS_LOW_FREQUENCY};
static const AudioSpeaker aud_aasLayout4[] = {AUS_FRONT_LEFT, AUS_FRONT_RIGHT, AUS_BACK_LEFT, AUS_BACK_RIGHT};
static const AudioSpeaker aud_aasLayout5[] = {AUS_FRONT_LEFT, AUS_FRONT_RIGHT, AUS_LOW_FREQUENCY, AUS_BACK_LEFT,
                                              AUS_BACK_RIGHT};
static const AudioSpeaker aud_aasLayout6[] = {AUS_FRONT_LEFT,    AUS_FRONT_RIGHT, AUS_FRONT_CENTER,
                                              AUS_LOW_FREQUENCY, AUS_BACK_LEFT,   AUS_BACK_RIGHT};

const AudioSpeaker *pltGetSpeakerLayout(INDEX ctChannels) {
  switch (ctChannels) {
    case 1: return aud_aasLayout1;
    case 2: return aud_aasLayout2;
    case 3: return aud_aasLayout3;
    case 4: return aud_aasLayout4;
    case 5: return aud_aasLayout5;
    case 6: return aud_aasLayout6;
    default: return nullptr;
  }
}

void pltDefaultAudioMatrix(INDEX ctSource, INDEX ctDestination, FLOAT *pfMatrix) {
  // Cleared first, because the branches below write only the gains that are not 0.
  for (INDEX i = 0; i < ctSource * ctDestination; i++) pfMatrix[i] = 0.0f;
  // Equal counts map channel to channel before the layout is looked up, so this also works for
  // counts that have no layout.
  if (ctSource == ctDestination) {
    for (INDEX i = 0; i < ctSource; i++) pfMatrix[i * ctDestination + i] = 1.0f;
    return;
  }
  const AudioSpeaker *pasOut = pltGetSpeakerLayout(ctDestination);
  if (pasOut == nullptr) return;
  if (ctDestination == 1) {
    // Mono has a single column, so row s is element s: 4 source channels give 0.25 each.
    for (INDEX s = 0; s < ctSource; s++) pfMatrix[s] = 1.0f / (FLOAT)ctSource;
    return;
  }
  for (INDEX d = 0; d < ctDestination; d++) {
    if (ctSource == 1) {
      if (pasOut[d] == AUS_FRONT_LEFT || pasOut[d] == AUS_FRONT_RIGHT) pfMatrix[d] = 1.0f;
    } else if (ctSource == 2) {
      if (pasOut[d] == AUS_FRONT_LEFT) pfMatrix[0 * ctDestination + d] = 1.0f;
      if (pasOut[d] == AUS_FRONT_RIGHT) pfMatrix[1 * ctDestination + d] = 1.0f;
    }
  }
}

void pltLayAudioMatrix(const FLOAT (*pafBySpeaker)[AUD_MAX_CHANNELS], INDEX ctSource, INDEX ctDestination,
                       FLOAT *pfMatrix) {
  const AudioSpeaker *pasOut = pltGetSpeakerLayout(ctDestination);
  for (INDEX s = 0; s < ctSource; s++) {
    for (INDEX d = 0; d < ctDestination; d++) {
      FLOAT f = 0.0f;
      if (ctDestination == 1) {
        f = 0.5f * (pafBySpeaker[s][AUS_FRONT_LEFT] + pafBySpeaker[s][AUS_FRONT_RIGHT]);
      } else if (pasOut != nullptr) {
        // The columns read here go by speaker, not by output channel: with 4 outputs, d = 2 is
        // AUS_BACK_LEFT and takes column 4. Without a layout the gain stays 0.
        f = pafBySpeaker[s][pasOut[d]];
      }
      pfMatrix[s * ctDestination + d] = f;
    }
  }
}
