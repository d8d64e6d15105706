#pragma once
// The sample level's event animator, built in code: a cold fast light right
// of the crate whose colour follows a shared simple animator, and the event
// animator that the level's script starts on it.

#include "Engine/Base/Types.h"

class CEventAnimatorEntity;
class CWorld;

// The name of the animator's one animation: 8 s of pulses, fading out over
// its last 2 s.
#define SMP_PULSE_ANIMATION "Pulse"

// The fast light and the event animator, from the entity ID on (two IDs);
// gives the event animator.
CEventAnimatorEntity *smpAddAnimators(CWorld *pwo, ULONG ulFirstID);
