#pragma once
// What the first-episode monsters' sequences share: the vanishing, heard
// and seen the same in the summoner's cycle and in its death.

#include "Engine/Base/Types.h"

class CPuppetEntity;

// The "Teleport" scheme sound on the puppet's next sound source, then
// "Vanishing" once on channel 3 of a new state cloned over the puppet's
// blend time; the animation's length in seconds (0 without a model).
FLOAT pupPlayVanishingAnim(CPuppetEntity *pen);
