#include "Game/AI/Brains/ThreatSounds.h"

namespace {
INDEX _ctEmitted = 0;
ThreatSoundType _tstLast = TST_NONE;
FLOAT _fLastRadius = 0.0f;
}  // namespace

void aiEmitThreatSound(ThreatSoundType tst, CEntity *, CEntity *, FLOAT fRadius) {
  _ctEmitted++;
  _tstLast = tst;
  _fLastRadius = fRadius;
}

INDEX aiGetEmittedThreatSoundCount(void) { return _ctEmitted; }
ThreatSoundType aiGetLastThreatSoundType(void) { return _tstLast; }
FLOAT aiGetLastThreatSoundRadius(void) { return _fLastRadius; }

void aiResetThreatSoundCount(void) {
  _ctEmitted = 0;
  _tstLast = TST_NONE;
  _fLastRadius = 0.0f;
}
