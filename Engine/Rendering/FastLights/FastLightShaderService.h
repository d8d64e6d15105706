#pragma once
// Start of the service "FastLightShader" (its stop is
// renStopFastLightShaderService): on the GL device with pixel programs of
// version 30 or more, the programs of "Engine/Rendering/RenCmds/FastLightShader.sh"
// into ren_flsFastLightShader. An unreadable source is logged ("%1\n") and
// leaves every program unmade, so the fast-light pass draws nothing.

#include "Engine/Base/Types.h"

// The macros of the nine "FastLightPS" variants.
#define FLS_VARIANTS 9
extern const char *const ren_astrFastLightVariantMacros[FLS_VARIANTS];

void renStartFastLightShaderService(void);
