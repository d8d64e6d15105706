#include "Engine/Rendering/RenCmds/UnderneathLightMap.h"

// Light maps lie under renderables of the world; until those exist there is
// never a texel to read.
BOOL renGetUnderneathLightMapTexel(Vector4f &vTexel) {
  vTexel = Vector4f(0, 0, 0, 0);
  return FALSE;
}
