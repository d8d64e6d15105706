#pragma once
// The mixer's 3D panner: where an emitter sits around a listener gives the
// matrix that sends its channels to the output's speakers, and how the two
// move along the line between them gives the Doppler factor.
//
// Coordinates are left-handed as the listener hears them: with front +z and
// top +y, +x is to the right. An azimuth is measured clockwise from the
// front (pi/2 is right, 3 pi/2 is left). Panning is constant-power between
// the two speakers around the emitter's azimuth (the low-frequency speaker
// takes nothing); an emitter above or below the listener spreads evenly
// over the speakers, one at the listener spreads fully. Every channel of
// an emitter sits at its position.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Platform/Audio/AudioFormat.h"

struct SAudioListener {
  Vector3f al_vFront = Vector3f(0, 0, 1);
  Vector3f al_vTop = Vector3f(0, 1, 0);
  Vector3f al_vPosition = Vector3f(0, 0, 0);
  Vector3f al_vVelocity = Vector3f(0, 0, 0);
};

struct SAudioEmitter {
  Vector3f ae_vPosition = Vector3f(0, 0, 0);
  Vector3f ae_vVelocity = Vector3f(0, 0, 0);
  INDEX ae_ctChannels = 1;
};

// The highest Doppler factor the panner gives.
#define AUD_MAX_DOPPLER 2.0f

class CAudioPanner {
public:
  // A panner for the output's channels (1 to 6) and the speed of sound in
  // units a second.
  CAudioPanner(INDEX ctOutputChannels, FLOAT fSpeedOfSound);
  INDEX GetOutputChannelCount(void) const { return ap_ctOutput; }

  // The matrix (the emitter's channels by the output's) and the Doppler
  // factor (c - s vl) / (c - s ve) with the listener's and the emitter's
  // speeds along the line from emitter to listener and s the scaler, within
  // 0..AUD_MAX_DOPPLER (1 where it has no direction). Positions and
  // velocities that are not numbers count as 0.
  void Calculate(const SAudioListener &al, const SAudioEmitter &ae, FLOAT fDopplerScaler, FLOAT *pfMatrix,
                 FLOAT &fDoppler) const;

private:
  INDEX ap_ctOutput;
  FLOAT ap_fSpeedOfSound;
  // The speakers that take panned sound, by azimuth: their channels and
  // azimuths.
  INDEX ap_ctRing = 0;
  INDEX ap_aiRingChannels[AUD_MAX_CHANNELS] = {};
  FLOAT ap_afRingAzimuths[AUD_MAX_CHANNELS] = {};

  // The gains of the output's channels for a direction in the listener's
  // frame (right, up, front).
  void PanDirection(FLOAT fRight, FLOAT fUp, FLOAT fFront, FLOAT *pfGains) const;
};

// The azimuth of a speaker in an output of the channel count.
FLOAT pltSpeakerAzimuth(AudioSpeaker as, INDEX ctOutputChannels);
