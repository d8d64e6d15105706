#pragma once
// Counting a program test's frames from the world's start rather than from
// the program's: how long the level takes to load differs between runs and
// machines, what the game shows a number of fixed steps after the start
// does not. Run with PRG_FIXED_STEPS each frame advances the game by the
// same time, and the random numbers are the same in every run.

#include "Engine/Base/Math/Numeric/Random.h"
#include "Game/Rules/WorldInfoEntity.h"

namespace prg {

// Each frame is a tenth of a second of game time.
inline constexpr const char *PRG_FIXED_STEPS = " +maxfps 0 +sim_fFixedRate 10";
inline constexpr FLOAT PRG_FRAME_SECONDS = 0.1f;

// Called first in the test's frame callback: the frame's number since the
// world started (0 for its first frame), -1 while it loads.
// The frame counter starts at -1; the random numbers are seeded afresh on
// every frame before the world's first.
inline INDEX WorldFrame(INDEX &iFrame) {
  if (wldGetWorldInfo() == nullptr) {
    if (iFrame < 0) mthSetRandomSeed(1220703125u, 0x12345678u);
    return -1;
  }
  return ++iFrame;
}

}  // namespace prg
