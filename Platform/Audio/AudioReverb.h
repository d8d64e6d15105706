#pragma once
// The mixer's reverb effect: one channel in, one channel out, wet only. A
// few taps of a delay line give the early reflections; a feedback delay
// network of four lines with a Householder mix and per-line damping gives
// the late reverb, after two all-pass diffusers.
//
// Its parameters are set from the main thread, at once or for the engine's
// next commit; the mixer reads the ones applied. A reverb made without an
// engine applies every change at once (tests of the effect alone).

#include "Engine/Base/Types.h"
#include <vector>

class CAudioEngine;

struct SAudioReverbParams {
  FLOAT rp_fReflectionsGain = 0.0f;     // linear gain of the early reflections
  FLOAT rp_fReflectionsDelay = 0.007f;  // seconds to the first reflection, 0..0.3
  FLOAT rp_fLateGain = 0.0f;            // linear gain of the late reverb
  FLOAT rp_fLateDelay = 0.011f;         // seconds from the first reflection to the late reverb, 0..0.1
  FLOAT rp_fDecayTime = 1.0f;           // seconds to fall by 60 dB at low frequencies, 0.1..20
  FLOAT rp_fDecayHFRatio = 0.5f;        // decay time at the reference over the low one, 0.1..2
  FLOAT rp_fRoomHFGain = 1.0f;          // gain of the input at the reference, 0..1
  FLOAT rp_fHFReference = 5000.0f;      // Hz
  FLOAT rp_fDiffusion = 1.0f;           // 0..1
  FLOAT rp_fDensity = 1.0f;             // 0..1

  bool operator==(const SAudioReverbParams &rp) const;
};

class CAudioReverb {
public:
  // A reverb at the rate; with an engine, deferred changes wait for its
  // commit (the engine makes its reverbs, CAudioEngine::CreateReverb).
  CAudioReverb(CAudioEngine *pae, ULONG ulRate);
  CAudioReverb(const CAudioReverb &) = delete;
  CAudioReverb &operator=(const CAudioReverb &) = delete;

  // Out-of-range values are brought into range; values that are not
  // numbers take the defaults'.
  void SetParameters(const SAudioReverbParams &rp, BOOL bDeferred);
  // The parameters last given (applied or waiting).
  const SAudioReverbParams &GetParameters(void) const { return rv_rpPending; }
  // Mixer side: the parameters in use.
  const SAudioReverbParams &GetAppliedParameters(void) const { return rv_rpApplied; }
  ULONG GetRate(void) const { return rv_ulRate; }

  // Mixer side: the channel's samples replaced by the reverb of them.
  void Process(FLOAT *pf, INDEX ctFrames);
  // Mixer side: the waiting parameters come into use (the engine's commit,
  // under its lock).
  void ApplyPending(void);
  // Silences the delay lines.
  void Clear(void);

private:
  struct SReverbLine {
    std::vector<FLOAT> rl_af;  // a power of two long
    UQUAD rl_uqMask = 0;
    void Allocate(INDEX ctMaxDelay);
    FLOAT &At(UQUAD uq) { return rl_af[uq & rl_uqMask]; }
  };

  CAudioEngine *rv_pae;
  ULONG rv_ulRate;
  SAudioReverbParams rv_rpPending, rv_rpApplied;
  BOOL rv_bDirty = FALSE;

  // The lines and where they are written next.
  SReverbLine rv_rlInput;
  SReverbLine rv_arlDiffusers[2];
  SReverbLine rv_arlLate[4];
  UQUAD rv_uqWrite = 0;

  // What the applied parameters give.
  INDEX rv_aiTapDelays[4] = {};
  FLOAT rv_afTapGains[4] = {};
  INDEX rv_iLateDelay = 0;
  INDEX rv_aiDiffuserDelays[2] = {};
  FLOAT rv_fDiffuserGain = 0.0f;
  INDEX rv_aiLateDelays[4] = {};
  FLOAT rv_afLateGains[4] = {};   // damping filters: input gain and pole
  FLOAT rv_afLatePoles[4] = {};
  FLOAT rv_afLateStates[4] = {};
  FLOAT rv_fRoomCoefficient = 1.0f;  // one-pole input filter; 1 passes all
  FLOAT rv_fRoomState = 0.0f;

  void Configure(void);
};

// The pole of a one-pole low-pass y += (1 - p)(x - y) whose gain is the
// ratio at the angular frequency (radians a sample); 0 for a ratio of 1 or
// more.
FLOAT pltOnePolePoleFor(FLOAT fRatio, FLOAT fOmega);
