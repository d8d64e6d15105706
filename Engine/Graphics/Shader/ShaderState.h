#pragma once
// What a surface's shader will do, without drawing it: opaque, alpha tested
// or blended, double sided, unlit, how many bones a draw may take, whether it
// instances, and which texture (with its UV map and transform) carries one
// kind of content. Mesh processing, the renderer's bone split, the texture
// metrics view and the error fallback ask for it.
//
//   SShaderState ss;
//   shaGetCombinedShaderState(&sll, &ss);  // all layers of a surface
//   if (ss.bOpaque && ss.fAlphaThreshold >= 0) ...

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Graphics/GfxEnums.h"

class CTexture;
class CShader;
class CShaderArgs;
class CShaderLayerList;
class CShaderCommonParams;
class CShaderArgValTexture;
class CShaderArgValUVMap;
class CShaderArgValFLOAT;

// Which texture a state reports.
enum TextureMetricsModes : INDEX {
  TMM_NONE = 0,
  TMM_DIFFUSE = 1,
  TMM_NORMALMAP = 2,
  TMM_DETAILMAP = 3,
  TMM_HEIGHTMAP = 4,
  TMM_LIGHTMAP = 5,
  TMM_BLENDMASK = 6,
  TMM_GLOSSMASK = 7,
  TMM_SHADE = 8,
  TMM_DIFFUSE2 = 9,
  TMM_DIFFUSE3 = 10,
  TMM_DIFFUSE4 = 11,
  TMM_DIFFUSE5 = 12,
  TMM_NORMALMAP2 = 13,
  TMM_NORMALMAP3 = 14,
  TMM_NORMALMAP4 = 15,
  TMM_MAX = 16,
};

struct SShaderState {
  INDEX iMaxBones = 0;                       // bone matrices per draw; 0 = no skinning
  BOOL bOpaque = TRUE;                       // hides what lies behind it
  BOOL bDoubleSided = FALSE;
  BOOL bFullBright = FALSE;                  // no dynamic lighting
  BOOL bInstancing = FALSE;                  // SetupStreams and SetupDepthStreams work
  BOOL bOccluding = TRUE;                    // solid geometry
  FLOAT fAlphaThreshold = -1.0f;             // below 0: no alpha test
  GfuBlendType eBlendType = GFU_BT_OPAQUE;
  GfxComp eDepthCompare = GFX_LESS_EQUAL;
  CTexture *ptexTexture = nullptr;           // of the kind asked for; not referenced
  IDENT idUVMap;
  FLOAT fStretchU = 1.0f, fStretchV = 1.0f;
  FLOAT fOffsetU = 0.0f, fOffsetV = 0.0f;

  // No texture, the empty UV map, stretch 1 and offset 0.
  void ClearTexture(void);
  // The texture, UV map, stretch and offset of another state.
  void TakeTexture(const SShaderState &ssOther);
};

// Asks the shader with the effective arguments (the modifiers in force
// applied). The caller sets up the state first; a null shader leaves it
// alone.
void shaGetShaderState(CShader *psh, CShaderArgs *psa, SShaderState *pss, INDEX iKind);

// Merges the states of all layers of a surface's list into a state the
// caller constructed. Returns 0 for a null list (state untouched), 1 for a
// list without layers, else the smallest bone limit.
INDEX shaGetCombinedShaderState(CShaderLayerList *psll, SShaderState *pss);

// What the shaders whose arguments derive from the common parameters
// report alike: blending, sides, lighting, alpha
// test and depth compare; the rest stays as the caller had it.
void shaFillCommonShaderState(const CShaderCommonParams &scp, SShaderState *pss);

// Reports a texture member with its UV map, stretch and offset (the texture
// resolved when replaced); a member on the empty UV map reports no texture.
void shaReportStateTexture(SShaderState *pss, const CShaderArgValTexture &savTexture, const CShaderArgValUVMap &savUVMap,
                           const CShaderArgValFLOAT &savStretchU, const CShaderArgValFLOAT &savStretchV,
                           const CShaderArgValFLOAT &savOffsetU, const CShaderArgValFLOAT &savOffsetV);

// The bone matrices (three registers each) a skinning vertex program fits
// in the device's vertex constant registers beside ctReserved others; never
// below 0.
INDEX shaBoneLimitBeside(INDEX ctReserved);
