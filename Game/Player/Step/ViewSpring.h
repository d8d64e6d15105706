#pragma once
// One step of the damped spring that brings the player's eyes and weapon
// back to rest after the body moved up or down.
#include "Engine/Base/Types.h"

// Advances the offset and its speed towards 0 over the time step, with the
// damping ratio (below 1) and the natural frequency. Without a frequency the
// spring does not move: both stay as they are.
void plrStepViewSpring(FLOAT &fOffset, FLOAT &fSpeed, FLOAT fDampingRatio, FLOAT fFrequency, FLOAT fStep);
