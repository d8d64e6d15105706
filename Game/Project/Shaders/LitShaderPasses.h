#pragma once
// Steps the project's lit shaders (architecture, multi-layer) share around
// their passes: drawing a surface into its light map, the additive light
// passes after the first pass, and the unlit stand-in on a device without
// programs.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Graphics/Shader/Shader.h"

class CTexture;

// Render flags of a bake: the surface is drawn into its light map, and the
// target keeps shared-exponent texels.
#define PRJ_RENDER_BAKING 0x1UL
#define PRJ_RENDER_MAPPED_TEXTURES 0x10UL
#define PRJ_RENDER_LIGHT_MAPS 0x20UL
#define PRJ_RENDER_BAKE_RGBE 0x10000UL
#define PRJ_RENDER_BAKE_GAMMA 0x20000UL
#define PRJ_RENDER_ANY_LIGHTS 0x700UL

// Bakes whose texture and light-map bits (4-6) equal 0x40 draw nothing.
BOOL prjIsEmptyBake(ULONG ulRenderFlags);
// Additive passes onto a bake are sound only where texels add linearly: a
// target of shared-exponent texels takes no light passes.
BOOL prjBakeTakesLightPasses(ULONG ulRenderFlags);

// Starts drawing the surface onto its place in the unit square of its
// "Shadow" UV map: that map to input 0, the positions to iPositionInput,
// the orthographic projection of the unit square (the saved one in
// mSaved), no culling. Without the map it reports "Cannot bake (%1)
// because "Shadow" UV-map doesn't exist" under the prefix, with the
// arguments being drawn, and returns FALSE.
BOOL prjBeginShadowBake(const char *strPrefix, const CShaderArgs &sa, INDEX iPositionInput, Matrix44f &mSaved);

// The additive passes of the lights left after the first pass, each with
// the pixel program aiPixelPrograms[iBaseIndex + light code]: depth writes
// off, depth compare equal, (one, one) blending. afPixel holds the pixel
// registers from c0 (ctRegisters of them, the light at c29, its shadow at
// c33) and abBools the three pixel booleans. Returns the draws.
INDEX prjDrawLightPasses(const INDEX *aiPixelPrograms, INDEX iBaseIndex, INDEX iVertexProgram, FLOAT *afPixel,
                         INDEX ctRegisters, const BOOL abBools[3], ULONG ulRenderFlags);

// Without programs (the software device): the surface drawn opaque and
// unlit in its texture, or white without one.
INDEX prjDrawWithoutPrograms(CTexture *ptx, const IDENT &idUVMap);

// Binds the shade texture like shaBindStandardTexture, but without one a
// neutral grey stands in: the programs read 0.5 grey as "no change" (the
// device's white default would brighten the surface).
BOOL prjBindShadeTexture(INDEX iSampler, CTexture *ptx, const IDENT &idUVMap, BOOL bSRGB, INDEX iInput);

// Appends the instance's light-map mapping (the texture's, or (1, 1, 0, 0)
// without one) after its placement rows.
void prjAppendLightMapping(CTexture *ptxLight, CShaderInstanceStack &asInstances);
