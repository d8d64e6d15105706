/*
 * Keeps the one current recording pointer; the setter neither copies nor frees it.
 */
#include "Engine/Effects/Particles/ParticleRecording.h"

static SParticleRecording *_pprRecording = nullptr;

SParticleRecording *prtGetRecording(void) { return _pprRecording; }
void prtSetRecording(SParticleRecording *ppr) { _pprRecording = ppr; }
