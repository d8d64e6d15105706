#pragma once
// What the mixer's voices and outputs share: the limits of the mixer, the
// speakers of an output by its channel count, and the matrices that send a
// voice's channels to another voice's.
//
// A matrix holds one row per source channel and one column per destination
// channel: the gain of source channel s into destination channel d is
// m[s * ctDestination + d].

#include "Engine/Base/Types.h"

#define AUD_MAX_CHANNELS 6
#define AUD_MAX_SENDS 4
#define AUD_DEFAULT_RATE 44100
#define AUD_MIN_RATE 1000
#define AUD_MAX_RATE 192000
// How far a source voice may be sped up; slower is limited by the minimum.
#define AUD_MAX_FREQUENCY_RATIO 2.0f
#define AUD_MIN_FREQUENCY_RATIO (1.0f / 1024.0f)
// The largest gain a volume or matrix holds.
#define AUD_MAX_GAIN 16777216.0f
// Frames the mixer renders at a time.
#define AUD_CHUNK_FRAMES 256

enum AudioSpeaker : INDEX {
  AUS_FRONT_LEFT = 0,
  AUS_FRONT_RIGHT = 1,
  AUS_FRONT_CENTER = 2,
  AUS_LOW_FREQUENCY = 3,
  AUS_BACK_LEFT = 4,
  AUS_BACK_RIGHT = 5,
};

// The speakers of an output of 1 to 6 channels, in the order of its
// channels (SDL's order: 1 centre; 2 front pair; 3 adds low frequency; 4
// front and back pairs; 5 adds low frequency between them; 6 front pair,
// centre, low frequency, back pair); null for another count.
const AudioSpeaker *pltGetSpeakerLayout(INDEX ctChannels);

// The matrix a new send starts with: each source channel to the speakers of
// its name (a mono source to both front speakers, or the one speaker of a
// mono output; a stereo source to a mono output at half each).
void pltDefaultAudioMatrix(INDEX ctSource, INDEX ctDestination, FLOAT *pfMatrix);

// A matrix given by speaker (columns front left, front right, centre, low
// frequency, back left, back right) laid onto an output of ctDestination
// channels; a mono output takes the mean of the two front columns.
void pltLayAudioMatrix(const FLOAT (*pafBySpeaker)[AUD_MAX_CHANNELS], INDEX ctSource, INDEX ctDestination,
                       FLOAT *pfMatrix);
