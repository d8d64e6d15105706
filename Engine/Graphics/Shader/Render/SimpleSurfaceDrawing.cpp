/*
 * Draws the surface with a built-in simple shader, tinted by one constant colour.
 */
#include "Engine/Graphics/Shader/Render/SimpleSurfaceDrawing.h"
#include "Engine/Graphics/Shader/Common/SurfaceStates.h"
#include "Engine/Rendering/SimpleDrawing.h"

static ULONG ColorChannel(FLOAT f) {
  const FLOAT fClamped = f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
  // Adding 0.5 rounds to nearest: 0.5 gives 128. NaN fails the first comparison and becomes 0.
  return (ULONG)(fClamped * 255.0f + 0.5f);
}

INDEX shaDrawSurfaceWithSimpleShader(BOOL bColorArray, const FLOAT afColor[4]) {
  gfuSetSimpleShader(bColorArray ? GFU_SHD_POS_TEX_COL : GFU_SHD_POS_TEX);
  // Packs RGBA floats as 0xAARRGGBB: {1, 0.5, 0, 1} becomes 0xFFFF8000.
  gfuSetSimpleColor((ColorChannel(afColor[3]) << 24) | (ColorChannel(afColor[0]) << 16) |
                    (ColorChannel(afColor[1]) << 8) | ColorChannel(afColor[2]));
  return shaDrawSurface();
}
