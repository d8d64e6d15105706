#pragma once
// When declared GPU programs get compiled: the precompile pass at game start
// and after a reload, and the per-frame warm-up draw of programs the pass
// compiled from the pretouch list.

#include "Engine/Base/Types.h"

// Compiles the pending programs (through the pretouch gate), with a progress
// bar when asked and more than two are pending; the number attempted.
// sha_bPrecacheShaders is clamped to 0..2 and stored back; at 0 nothing at
// all happens.
INDEX shaPrecacheShaders(BOOL bShowProgress);
// Declared programs not yet compiled.
INDEX shaCountProgramsToPrecache(void);
// Compiles each of them at once; how many.
INDEX shaCompilePendingPrograms(void);
// A precaching pass runs.
BOOL shaIsPrecaching(void);
// Draws one tiny triangle with each program the gated pass compiled and that
// is not warmed up yet, gfx_ctShadersToPretouchPerFrame of them per call.
void shaPretouchShaders(void);

// Game start: reads the pretouch list (while a device runs), starts the
// shader services afresh and runs the precompile pass (progress bar when
// sha_bNoProgressBar is 0).
void shaStartShadersForGame(void);

// Runs the steps of a progress bar (the device's runner; tests count it).
typedef void (*FShaderProgressStep)(INDEX iStep);
typedef void (*FShaderProgressRunner)(INDEX ctSteps, FShaderProgressStep pfStep);
void shaSetProgressRunner(FShaderProgressRunner pfRunner);
