/*
 * Defines the two ratios, both starting at full resolution, and declares them for reflection as
 * console variables, the second with an alias.
 */
#include "Engine/Rendering/RenderingRatios.h"
#include "Engine/Reflection/Declare/Declare.h"

FLOAT ren_fRenderingSizeRatio = 1.0f;
FLOAT ren_fRenderingPixelRatio = 1.0f;

static constexpr SDeclRecord _adrRatios[] = {
  MD_GLOBAL(ren_fRenderingSizeRatio, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_GLOBAL(ren_fRenderingPixelRatio, "FLOAT").Alias("Pixel ratio").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Rendering/RenderingRatios", _adrRatios);
