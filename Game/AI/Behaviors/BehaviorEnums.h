#pragma once
// Enumerations shared by the character behaviours, the decisions and the
// moving types.

#include "Engine/Base/Types.h"

// The medium a puppet is in; a behaviour keeps areas for each.
enum DipContent : INDEX {
  DC_LAND = 0,
  DC_AIR = 1,
  DC_WATER = 2,
};
