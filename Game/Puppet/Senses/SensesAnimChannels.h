#pragma once
// The channels of a puppet's model that sleeping, waking, riding and the
// scripted states play on.

#include "Engine/Base/Types.h"

inline constexpr INDEX SENSES_CHANNEL_RIDING = 1;
inline constexpr INDEX SENSES_CHANNEL_ACTION = 3;
