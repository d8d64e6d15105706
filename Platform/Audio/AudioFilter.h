#pragma once
// The mixer's state-variable low-pass filter. Its frequency is the
// filter's own measure from 0 (nothing passes) to 1 (open: the signal goes
// through untouched); between them it is 2 sin(pi fc / rate) for the
// cut-off fc. The reciprocal of Q sets the resonance (0.75 is gently
// damped).

#include "Engine/Base/Types.h"
#include "Platform/Audio/AudioFormat.h"

struct SAudioFilterParams {
  FLOAT fp_fFrequency = 1.0f;
  FLOAT fp_fOneOverQ = 0.75f;
};

// The parameters brought into range: frequency 0..1 (0 for one that is not
// a number), reciprocal Q 1/1000..1 (where every frequency
// below 1 stays stable).
SAudioFilterParams pltClampFilterParams(const SAudioFilterParams &fp);

// The filter's memory, one pair of states per channel.
class CAudioLowPass {
public:
  // Filters the channel's samples in place.
  void Process(INDEX iChannel, FLOAT *pf, INDEX ctFrames, const SAudioFilterParams &fp);
  void Reset(void);

private:
  FLOAT lp_afLow[AUD_MAX_CHANNELS] = {};
  FLOAT lp_afBand[AUD_MAX_CHANNELS] = {};
};
