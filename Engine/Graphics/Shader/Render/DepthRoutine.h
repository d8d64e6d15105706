#pragma once
// The shared depth routine: draws the geometry of the draw state into the
// depth or shadow buffer, alpha tested with a texture when one is given.
// Every shader's RenderDepth and the depth pass of combined surfaces use it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CTexture;

// The depth programs are the depth shader service's (ren_dssDepthShader):
// vertex programs plain and instanced; pixel programs regular, regular with
// discard, regular with alpha test, shadow, shadow with discard and shadow
// with alpha test.

// Shadow passes alpha test in hardware where the format allows (setting).
extern BOOL shb_bUseAlphaTesting;
// How dark shadows are, 0 to 100 (setting).
extern FLOAT sha_fShadowDarkness;

// The depth a shadow pass stores, before its depth range scales it:
// dot(p, numerator) / dot(p, denominator) of the absolute position p, so
// casters and receivers compare the same value. The shadow buffers set the
// rows of each pass; cleared, a shadow pass stores the clip depth mapped to
// 0 .. 1.
void shaSetShadowDepthRows(const Vector4f &vNumerator, const Vector4f &vDenominator);
void shaClearShadowDepthRows(void);

// Draws the current geometry's depth. pfUVTransform: two rows of four
// FLOATs for the alpha texture's UV map, or null for the identity.
// bKeepPrograms: the caller has set programs and constants for this
// geometry already. Returns 1; 0 when the GL device lacks the programs.
INDEX shaRenderDepth(CTexture *ptxAlpha, const IDENT &idUVMap, const FLOAT *pfUVTransform, BOOL bKeepPrograms,
                     const FLOAT *afDepthRange, BOOL bShadow);

// A render mesh LOD's surfaces merged into one for depth and shadow
// drawing: its index stream and the mesh's positions.
struct SCombinedSurfaceStreams {
  INDEX css_ctTriangles = 0;
  INDEX css_iIndexBuffer = 0;
  GfxUsageType css_gutIndices = GFX_UWORD;
  ULONG css_ulIndexOffset = 0;
  INDEX css_ctIndexBytes = 0;
  INDEX css_iVertexBuffer = 0;
  ULONG css_ulPositionOffset = 0;
  INDEX css_ctPositionBytes = 0;
  INDEX css_iPositionStride = 12;
};

// Describes the combined surface in the draw state (triangles, the index
// and position streams) with the instance count, without drawing.
void shaPrepareCombinedSurface(const SCombinedSurfaceStreams &css, INDEX ctInstances);
// Its depth pass: described without instances and drawn by the depth
// routine with no alpha texture.
INDEX shaRenderCombinedSurface(const SCombinedSurfaceStreams &css, const FLOAT *afDepthRange, BOOL bShadow);
