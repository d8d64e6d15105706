#pragma once
// Threat sounds: what a character makes that others may hear and examine.
// Until hearing is built, an emitted sound is only counted.

#include "Engine/Base/Types.h"

class CEntity;

enum ThreatSoundType : INDEX {
  TST_NONE = 0,
  TST_DEATH_SCREAM = 1,
  TST_FOE_ASSIGNED = 2,  // a monster that just got its foe
};

// The emitter's sound of the type, heard within the radius (metres).
void aiEmitThreatSound(ThreatSoundType tst, CEntity *penEmitter, CEntity *penSource, FLOAT fRadius);
// How many threat sounds were emitted, and of which type the last one was.
INDEX aiGetEmittedThreatSoundCount(void);
ThreatSoundType aiGetLastThreatSoundType(void);
FLOAT aiGetLastThreatSoundRadius(void);
void aiResetThreatSoundCount(void);
