#pragma once
// Binding a texture to a sampler for a shader pass, with the view's texture
// debug modes, and the output scale of HDR rendering.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/GfxEnums.h"

class CTexture;

// Normal maps are replaced by the substitute (setting).
extern BOOL tex_bNoNormalMaps;

// Binds the texture (nothing for null) with its wrapping and filtering. In
// the debug modes of the view, or without normal maps, a texture may be
// replaced by the substitute handle (0: none given); in the light-map size
// mode a light map shows its size as a colour.
void shaSetTexture(INDEX iSampler, CTexture *ptx, BOOL bSRGB, INDEX iSubstitute);
// The same without anisotropic filtering (textures drawn at about their
// texel size, where it changes nothing).
void shaSetFlatTexture(INDEX iSampler, CTexture *ptx, BOOL bSRGB);
// shaSetFlatTexture for drawing that shows no texel smaller than a pixel:
// the texture is read from its top level alone, without mip filtering.
// Wherever a texel covers a pixel or more the magnification filter serves
// the pixel, so the picture is the same; a software rasterizer pays about
// half as much a pixel. It stays mipmapped where that could change a
// pixel: a filter that minifies unlike it magnifies, a positive LOD bias,
// a sampler kept off the top level.
void shaSetTopLevelTexture(INDEX iSampler, CTexture *ptx, BOOL bSRGB);
// The factor shaders scale their output by: the frame's HDR output scale on
// a high-precision canvas, 1.0 otherwise and for the blend types that
// multiply the frame (shade, multiply, inverse multiply).
FLOAT shaGetHDROutputScale(GfuBlendType gbt);
