#pragma once
// The programs of "ProcRender/PostProcessingEffects.psh" that the image
// passes share: the Gaussian blur by sample count, the depth-aware blur, the
// distance cue, light streaks, the sum of two textures, the two downsampling
// programs and the screen-quad vertex program every full-screen pass draws
// with. They are declared (compiled on first use) by the post-processing
// shader's initialisation and released by its stop; every handle is 0 while
// none exist, and each pass then takes its own fallback.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/String.h"

#define REN_EFFECTS_SOURCE "ProcRender/PostProcessingEffects.psh"
// "GaussianBlurPS" with "BLUR_SAMPLES=n" for n = 1..25, then the one that
// also has ";MORE_SAMPLES=1" and reads its sample count from the constants.
#define REN_MAX_BLUR_SAMPLES 25
#define REN_GAUSSIAN_BLUR_PROGRAMS (REN_MAX_BLUR_SAMPLES + 1)

struct SEffectPrograms {
  // [n - 1] for n samples; [REN_MAX_BLUR_SAMPLES] is the MORE_SAMPLES one.
  INDEX ep_aiGaussianBlurPS[REN_GAUSSIAN_BLUR_PROGRAMS] = {};
  INDEX ep_iDepthBlurPS = 0;
  INDEX ep_iDistanceCuePS = 0;
  INDEX ep_iLightStreaksPS = 0;
  INDEX ep_iAddTexturesPS = 0;
  INDEX ep_iDownsample2x2PS = 0;
  INDEX ep_iDownsample4x4PS = 0;
  // "ScreenQuadVS" (see renDrawScreenQuad).
  INDEX ep_iScreenQuadVS = 0;
};
extern SEffectPrograms ren_epEffectPrograms;

// Declares every program of the table from the effects source's text
// (read by the caller, who decides what a missing text means). Nothing on
// a device that makes no programs. Programs declared before are released
// first.
void renDeclareEffectPrograms(const CString &strEffectsText);
// Reads the effects source and declares the programs; FALSE (nothing
// declared, the failure logged) when the text cannot be read.
BOOL renDeclareEffectProgramsFromSource(void);
// Deletes every handle of the table and sets it to 0.
void renReleaseEffectPrograms(void);
// The Gaussian blur program for n samples: n in 1..25 its own variant,
// beyond 25 the MORE_SAMPLES one; 0 for n < 1 or while none exist.
INDEX renGetGaussianBlurProgram(INDEX ctSamples);

// The full-screen pass's quad over the current draw port, drawn with the
// screen-quad vertex program (the unit quad (u, v) in 0..1, v downwards):
//   texture coordinates = (u, v) * vTexCoord.xy + vTexCoord.zw
//   target position     = (u, v) * vPosition.xy + vPosition.zw, in units of
//                         the draw port (1, 1, 0, 0 covers it)
// On the GL device pixel and texel centres coincide, so a full-screen copy
// needs no half-texel offsets. The caller sets the pixel program, textures
// and states; the device's culling and clip planes are switched off for the
// draw and restored. FALSE (nothing drawn) without the vertex program.
BOOL renDrawScreenQuad(const Vector4f &vTexCoord, const Vector4f &vPosition = Vector4f(1, 1, 0, 0));
// The same unit quad (stream 0, (u, v) in 0..1, v downwards) through another
// full-screen vertex program whose constants the caller has set; culling and
// clip planes as above. FALSE (nothing drawn) without the program.
BOOL renDrawUnitQuad(INDEX iVertexProgram);
