/*
 * Holds the global mirror settings, declares them to the reflection system and turns requested
 * sizes into canvas sizes. Both size functions go through one helper that scales, clamps and
 * rounds a side.
 */
#include "Engine/Rendering/Mirrors/MirrorSettings.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

BOOL ren_bMirrors = TRUE;
BOOL ren_bMirrorReflections = TRUE;
FLOAT ren_fMirrorQuality = 0.75f;
INDEX ren_iMirrorLevelBias = 0;

// Writes the clamped value back, so reading a setting of 3 also changes the global to 1.
FLOAT renGetMirrorQuality(void) {
  // A value that is not a number becomes the lowest quality.
  ren_fMirrorQuality = ren_fMirrorQuality >= 0.1f ? std::min(ren_fMirrorQuality, 1.0f) : 0.1f;
  return ren_fMirrorQuality;
}

// Truncated, clamped, rounded down to the step (steps divide both limits).
static PIX ScaledSide(PIX pixSide, FLOAT fScale, PIX pixMin, PIX pixMax, PIX pixStep) {
  const DOUBLE dScaled = (DOUBLE)pixSide * (DOUBLE)fScale;
  // The limits are tested before the cast, as converting an out-of-range value to PIX would be
  // undefined. A side of 1080 at 0.75 gives 810, then 808 with step 8.
  const PIX pix = dScaled >= (DOUBLE)pixMax ? pixMax : dScaled >= (DOUBLE)pixMin ? (PIX)dScaled : pixMin;
  return pix / pixStep * pixStep;
}

void renGetMirrorCanvasSize(PIX pixParentWidth, PIX pixParentHeight, FLOAT fScale, PIX &pixWidth, PIX &pixHeight) {
  pixWidth = 512;
  pixHeight = 256;
  // Only when both sides are missing does the default stay; a single zero side becomes 128.
  if (pixParentWidth <= 0 && pixParentHeight <= 0) return;
  pixWidth = ScaledSide(pixParentWidth, fScale, 128, 2048, 16);
  pixHeight = ScaledSide(pixParentHeight, fScale, 128, 2048, 8);
}

// At quality 0.75 an edge of 256 gives 192, while 100 gives 75 and is rounded down to 64.
PIX renGetEnvMirrorFaceSize(PIX pixEdgeSize) {
  return ScaledSide(pixEdgeSize, renGetMirrorQuality(), 64, 1024, 16);
}

static constexpr ULONG _ulVar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr ULONG _ulSavedVar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
static constexpr SDeclHint _adhRenderOption[] = {{"renderoption", "&Mirrors"}};
static constexpr SDeclHint _adhVersion[] = {{"version", "1"}};
static constexpr SDeclRecord _adrMirrorSettings[] = {
  MD_GLOBAL(ren_bMirrors, "BOOL").Flags(_ulVar).Hints(_adhRenderOption),
  MD_GLOBAL(ren_bMirrorReflections, "BOOL").Flags(_ulSavedVar),
  MD_GLOBAL(ren_fMirrorQuality, "FLOAT").Flags(_ulSavedVar).Hints(_adhVersion),
  MD_GLOBAL(ren_iMirrorLevelBias, "INDEX").Flags(_ulSavedVar),
};
MD_DECLARE_BLOCK("Engine", "Rendering/MirrorSettings", _adrMirrorSettings);
