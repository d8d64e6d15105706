#pragma once
// How a chosen moving animation plays: its channels, its speed and how long
// a pose transition keeps the selection away.

#include "Engine/Base/Types.h"
#include <algorithm>
#include <cmath>

constexpr INDEX LGD_CHANNEL_ALL = 1;   // the whole body
constexpr INDEX LGD_CHANNEL_BODY = 2;  // the upper body
constexpr ULONG LGD_ANIM_LOOP = 1;
constexpr ULONG LGD_ANIM_BACKWARDS = 4;

// The animation's nominal velocity matched to the speed and the puppet's
// size: (speed / nominal) / stretch; 1 unless all three are positive.
inline FLOAT lgdMovingAnimSpeedFactor(FLOAT fSpeed, FLOAT fNominalVelocity, FLOAT fStretch) {
  if (!(fSpeed > 0.0f) || !(fNominalVelocity > 0.0f) || !(fStretch > 0.0f)) return 1.0f;
  const FLOAT fFactor = (fSpeed / fNominalVelocity) / fStretch;
  return std::isfinite(fFactor) && fFactor > 0.0f ? fFactor : 1.0f;
}

// Seconds a transition of that length keeps the selection away: it ends
// a little before the animation, so the next one fades in over its end.
inline FLOAT lgdPoseChangeSeconds(FLOAT fAnimLength) {
  return std::max(fAnimLength - 0.2f, 0.1f);
}
