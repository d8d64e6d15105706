#pragma once
// What the knock-out files share: the animation channels of a knock-out
// and the corpse's bits of en_plfLocalFlags.

#include "Engine/Base/Types.h"

constexpr INDEX LKO_CHANNEL = 1;
constexpr INDEX LKO_BODY_CHANNEL = 2;

constexpr ULONG LKO_BLOOD_POOL_MADE = 0x200UL;
constexpr ULONG LKO_FALL_EFFECT_MADE = 0x400UL;
constexpr ULONG LKO_RAGDOLL_ON = 0x4000UL;
constexpr ULONG LKO_EFFECTOR_LANDED = 0x8000UL;
