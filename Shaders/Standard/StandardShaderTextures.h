#pragma once
// The standard shader's texture slots: UV transforms of its mapped textures
// and the binding of a texture with its UV map, or of the slot's neutral
// default when the texture is not used.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/TextureTypes.h"

class CTexture;
class CStandardShaderArgs;

// Formats whose alpha channel carries data (height, coverage).
BOOL shaIsAlphaFormat(TexFormat tf);

// Two rows of four FLOATs per mapping, rotated about the texture's centre.
void shaMakeStandardBaseMapping(const CStandardShaderArgs &sa, FLOAT afMapping[8]);
void shaMakeStandardNormalMapping(const CStandardShaderArgs &sa, FLOAT afMapping[8]);
void shaMakeStandardGlossMapping(const CStandardShaderArgs &sa, FLOAT afMapping[8]);
void shaMakeStandardMaskMapping(const CStandardShaderArgs &sa, FLOAT afMapping[8]);

// A texture is used when it is set and has a UV map. A used texture is bound
// to the sampler and its UV map's stream to the vertex input (-1: none);
// otherwise the role's default texture is bound with bilinear filtering and
// repeat wrapping. Returns whether the texture is used.
BOOL shaBindStandardTexture(INDEX iSampler, CTexture *ptx, const IDENT &idUVMap, BOOL bSRGB, GfxTextureRole gtr,
                            INDEX iInput);
// Binds the role's default texture to the sampler.
void shaBindStandardDefault(INDEX iSampler, GfxTextureRole gtr);

// A map's stretch over the normal map's, by which the programs scale a
// parallax offset found in the normal map's UV space; 1 where the normal
// stretch is near 0.
FLOAT shaStretchRatio(FLOAT fStretch, FLOAT fNormalStretch);
