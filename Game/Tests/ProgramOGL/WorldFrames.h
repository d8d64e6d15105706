#pragma once
// Counting a program test's frames from the world's start rather than from
// the program's: how long the level takes to load differs between runs and
// machines, what the game shows a number of fixed steps after the start
// does not. Run with PRG_FIXED_STEPS each frame advances the game by the
// same time, and the random numbers are the same in every run.

#include "Engine/Base/Math/Numeric/Random.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"

namespace prg {

// Each frame is a tenth of a second of game time.
inline constexpr const char *PRG_FIXED_STEPS = " +maxfps 0 +sim_fFixedRate 10";
inline constexpr FLOAT PRG_FRAME_SECONDS = 0.1f;

// The generator as the world's start left it. A loading screen covers the
// world, held, until the player goes on: its frames draw from the one
// generator too (its screens, the assistant's world), and the world's first
// step comes in the frame the screen leaves, so every frame under it starts
// from the generator as the start left it.
inline SRandomState prg_rsWorldStarted = {0, 0};
inline bool prg_bWorldStarted = false;

// Called first in the test's frame callback: the frame's number since the
// world started and the player went on from a loading screen (0 for the
// first frame), -1 while it loads and while the loading screen holds it.
// The frame counter starts at -1; the random numbers are seeded afresh on
// every frame before the world is there.
inline INDEX WorldFrame(INDEX &iFrame) {
  if (wldGetWorldInfo() == nullptr) {
    if (iFrame < 0) {
      mthSetRandomSeed(1220703125u, 0x12345678u);
      prg_bWorldStarted = false;
    }
    return -1;
  }
  if (iFrame < 0) {
    if (!prg_bWorldStarted) prg_rsWorldStarted = mth_rsRandom;
    prg_bWorldStarted = true;
    if (LoadingScreenUp()) {
      mthSetRandomSeed(prg_rsWorldStarted.rs_ulA, prg_rsWorldStarted.rs_ulB);
      return -1;
    }
  }
  return ++iFrame;
}

}  // namespace prg
