#pragma once
// What the post-processing shader's passes share: leasing a canvas for a
// pass, filling a 1 x 1 float canvas, binding a texture with its sampler
// states and drawing one full-screen pass with a pixel program.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Graphics/GfxEnums.h"

class CCanvas;
class CDrawPort;

// The draw port of a canvas leased under the key (no mipmaps, no depth,
// option word 1); null when the lease failed. pbCreated (may be null)
// tells whether it was made now.
CDrawPort *ppsLeaseDrawPort(ULONG ulKey, PIX pixWidth, PIX pixHeight, GfxColorFormat gcf, FLOAT fLeaseTime,
                            BOOL *pbCreated);
// Writes the value into every texel of a 1 x 1 float texture canvas.
void ppsFillCanvas(CCanvas *pcv, FLOAT fValue);
// Whether a declared program compiles (compiled now when it was not yet; a
// failure is kept).
BOOL ppsProgramReady(INDEX iProgram);
// Binds a device texture at a stage with its wrapping and filtering.
void ppsBindTexture(INDEX iStage, INDEX iTexture, GfxTexWrap gtwU, GfxTexWrap gtwVW, GfxTexFilter gtf);
// One full-screen pass into the target draw port: the pixel program, the
// texture mapping of stage 0's coordinates, one screen quad. The caller has
// bound textures and constants. FALSE when nothing could be drawn.
BOOL ppsDrawPass(CDrawPort *pdpTarget, INDEX iPixelProgram, const Vector4f &vTexMapping);
