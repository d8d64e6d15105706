#pragma once
// Names of the texture filtering modes, by mode number, for the graphics
// information text.

#include "Engine/Base/Text/String.h"

#define GFX_FILTERING_MODES 12
extern const CString gfx_astrFilteringModeNames[GFX_FILTERING_MODES];
