/*
 * Fills and empties two parallel handle tables, with one vertex and one pixel program per blur
 * variation, all made from a single source text that is read once.
 */
#include "Engine/Graphics/Shader/Utility/BlurPrograms.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"

INDEX sha_aiBlurVertexPrograms[SHA_BLUR_VARIATIONS] = {};
INDEX sha_aiBlurPixelPrograms[SHA_BLUR_VARIATIONS] = {};

// The macros of each variation, in the order of its index.
static const char *const _astrBlurMacros[SHA_BLUR_VARIATIONS] = {
  "STRETCHING=0;POINT_SAMPLING=0;",
  "STRETCHING=0;POINT_SAMPLING=1;",
  "STRETCHING=1;POINT_SAMPLING=0;",
  "STRETCHING=1;POINT_SAMPLING=1;",
};

void svcStartBlurShader(void) {
  CString strText;
  // Either early return leaves the handles untouched, so they are still 0 after a first start.
  if (!shaDeviceMakesPrograms() || !shaReadProgramSource("Engine/Graphics/Shader/BlurShaders.sh", strText)) return;
  // The macro table must follow shaGetBlurVariation: stretched and bilinear gives 2 + 0, hence
  // entry 2.
  for (INDEX i = 0; i < SHA_BLUR_VARIATIONS; i++) {
    shaCreateProgramPairFromText(strText, "BlurVS", "BlurPS", _astrBlurMacros[i], sha_aiBlurVertexPrograms[i],
                                 sha_aiBlurPixelPrograms[i]);
  }
}

void svcStopBlurShader(void) {
  shaReleaseVertexAndPixelPrograms(SHA_BLUR_VARIATIONS, sha_aiBlurVertexPrograms, SHA_BLUR_VARIATIONS,
                                   sha_aiBlurPixelPrograms);
}
