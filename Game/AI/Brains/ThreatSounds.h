#pragma once
// Threat sounds: what a puppet or a weapon makes that puppets looking for a
// foe may hear, and then take the source as their foe or go to look.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"

class CEntity;

enum ThreatSoundType : INDEX {
  TST_DEATH_SCREAM = 0,
  TST_FOE_ASSIGNED = 1,  // a monster that just got its foe
  TST_PLAYER_WEAPON = 2,
  TST_PROJECTILE_EXPLOSION = 3,
  TST_ALARM = 4,
};
#define TST_LAST TST_ALARM

// The display text of the type ("Killed", "Foe assigned", ...), or
// "<invalid>".
const char *aiThreatSoundName(ThreatSoundType tst);

// The sound of the type from the emitter's position, made by the source (a
// brain, or none): every brain that looks for a foe within the range (metres,
// inclusive) hears it through its foe manager.
void aiEmitThreatSound(ThreatSoundType tst, const Handle<CEntity> &henSource, const Handle<CEntity> &henEmitter,
                       FLOAT fRange);
