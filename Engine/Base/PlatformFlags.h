#pragma once
// The platforms content is prepared for: a flag set, reflected as the
// built-in "EPlatform" type. Entities name the platforms they exist on,
// textures their per-platform mip settings, shaders their target.

#include "Engine/Base/Types.h"

enum EPlatform : ULONG {
  PLA_PC = 1,
  PLA_XBOX = 2,
  PLA_XENON = 4,
  PLA_CELL = 8,
};
