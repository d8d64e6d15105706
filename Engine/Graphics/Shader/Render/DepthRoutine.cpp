/*
 * Draws the current geometry of the draw state as depth, for regular depth passes and for shadow
 * passes. shaRenderDepth picks a vertex program by instancing and a pixel program by alpha
 * testing, pass kind and canvas format, fills the vertex and pixel constants, draws once and puts
 * a fixed set of device states back. Combined surfaces take the same path after
 * shaPrepareCombinedSurface has described them in the draw state. The shadow depth rows are shared
 * state that outlives a draw, so they have to be set before the shadow draws that need them and
 * cleared afterwards.
 */
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include <algorithm>

BOOL shb_bUseAlphaTesting = FALSE;
FLOAT sha_fShadowDarkness = 1.0f;

static constexpr SDeclHint _adhVersion3[] = {{"version", "3"}};
// Both globals are console variables, but only the shadow darkness carries the saved flag and the
// version hint.
static constexpr SDeclRecord _adrDepthRoutine[] = {
  MD_GLOBAL(shb_bUseAlphaTesting, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_GLOBAL(sha_fShadowDarkness, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED).Hints(_adhVersion3),
};
MD_DECLARE_BLOCK("Engine", "Graphics/DepthRoutine", _adrDepthRoutine);

// Vertex registers of the routine.
#define DEPTH_REG_OBJECT_TO_CLIP 0
// Takes two registers, 10 and 11. Registers 4 to 9 are not written by this routine and go up as
// zeros.
#define DEPTH_REG_UV_TRANSFORM 10
#define DEPTH_REG_CLIP_PLANE 12
#define DEPTH_REG_INSTANCING 13
// Takes 14 and 15, the last two registers below DEPTH_REG_COUNT.
#define DEPTH_REG_DEPTH_ROWS 14
#define DEPTH_REG_COUNT 16
// Lies above DEPTH_REG_COUNT, so the upload of registers 0 to 15 at the end of shaRenderDepth
// cannot overwrite bones uploaded earlier.
#define DEPTH_REG_BONES 40

namespace {
BOOL _bShadowDepthRows = FALSE;
Vector4f _avShadowDepthRows[2];
}  // namespace

// The rows are kept in absolute space and turned into object space at each draw, so one call
// serves every object of a pass.
void shaSetShadowDepthRows(const Vector4f &vNumerator, const Vector4f &vDenominator) {
  _avShadowDepthRows[0] = vNumerator;
  _avShadowDepthRows[1] = vDenominator;
  _bShadowDepthRows = TRUE;
}

void shaClearShadowDepthRows(void) { _bShadowDepthRows = FALSE; }

namespace {
// The values index dss_aiPixelPrograms, and SetAlphaState tells regular from shadow programs by
// comparing with DPP_SHADOW. Regular entries must therefore stay ahead of shadow entries.
enum EDepthPixelProgram {
  DPP_REGULAR, DPP_REGULAR_DISCARD, DPP_REGULAR_ALPHATEST, DPP_SHADOW, DPP_SHADOW_DISCARD, DPP_SHADOW_ALPHATEST,
};

GfxColorFormat CurrentCanvasFormat(void) {
  // Without a current canvas the format is GFX_FORMAT_NONE, which is not in the alpha test list,
  // so alpha-tested passes then discard in the program.
  const CCanvas *pcv = gfx_pGfxDevice->gd_pcvCurrent;
  return pcv != nullptr ? pcv->GetFormat() : GFX_FORMAT_NONE;
}

// Hardware alpha testing (with coverage in regular passes) works on the
// fixed-point colour formats; float and compressed targets discard in the
// program instead.
BOOL FormatSupportsAlphaTest(GfxColorFormat gcf) {
  return gcf == GFX_RGB8 || gcf == GFX_RGBA8 || gcf == GFX_RGBA10 || gcf == GFX_RGB5 || gcf == GFX_RGBA4 ||
         gcf == GFX_RGBA16;
}

// Shadow targets of these formats never alpha test in hardware.
BOOL ShadowFormatExcluded(GfxColorFormat gcf) {
  // The cases are raw enumerator values, so renumbering GfxColorFormat changes which formats are
  // excluded here.
  switch ((INDEX)gcf) {
    case 2: case 3: case 5: case 6: case 7: case 8: case 9: case 10: case 14: case 19: case 21: case 22:
      return TRUE;
    default:
      return FALSE;
  }
}

// The pixel program of a pass: alpha tested in hardware where the format
// allows, else discarding in the program.
EDepthPixelProgram ChoosePixelProgram(BOOL bAlphaTested, BOOL bShadow) {
  if (!bAlphaTested) return bShadow ? DPP_SHADOW : DPP_REGULAR;
  const GfxColorFormat gcf = CurrentCanvasFormat();
  if (!bShadow) return FormatSupportsAlphaTest(gcf) ? DPP_REGULAR_ALPHATEST : DPP_REGULAR_DISCARD;
  // A shadow pass needs the setting and both format checks; a regular pass ignores the setting.
  const BOOL bHardware = shb_bUseAlphaTesting && !ShadowFormatExcluded(gcf) && FormatSupportsAlphaTest(gcf);
  return bHardware ? DPP_SHADOW_ALPHATEST : DPP_SHADOW_DISCARD;
}

// The alpha state that goes with the program (coverage in regular passes).
void SetAlphaState(CGfxDevice *pgd, EDepthPixelProgram eProgram, BOOL bAlphaTested) {
  // Coverage follows the pass and not the hardware test: an alpha-tested regular pass that
  // discards in the program still calls DisableAlphaTest with TRUE.
  const BOOL bCoverage = bAlphaTested && eProgram < DPP_SHADOW;
  if (eProgram == DPP_REGULAR_ALPHATEST || eProgram == DPP_SHADOW_ALPHATEST) {
    pgd->EnableAlphaTest(bCoverage);
  } else {
    pgd->DisableAlphaTest(bCoverage);
  }
}

// An absolute-space row as a row of the object's space.
Vector4f ObjectRow(const Vector4f &v, const Matrix34f &m) {
  // Multiplies the row by the matrix from the left, so that dot(result, object point) equals
  // dot(v, absolute point). With v = (0, 0, 1, 5) and a pure move of 10 along z, the result is (0,
  // 0, 1, 15); the object's origin gives 15 either way.
  return Vector4f(v.x * m.m00 + v.y * m.m10 + v.z * m.m20, v.x * m.m01 + v.y * m.m11 + v.z * m.m21,
                  v.x * m.m02 + v.y * m.m12 + v.z * m.m22, v.x * m.m03 + v.y * m.m13 + v.z * m.m23 + v.w);
}

// The rows whose quotient is the stored depth: the view depth (clip w)
// in regular passes, the shadow buffer's depth in shadow passes.
void SetDepthRows(Vector4f *pvRegisters, CGfxDevice *pgd, BOOL bShadow) {
  const Matrix44f &m = pgd->GetObjectToClipMatrix();
  const Vector4f vZ(m.m20, m.m21, m.m22, m.m23), vW(m.m30, m.m31, m.m32, m.m33);
  Vector4f &vNumerator = pvRegisters[DEPTH_REG_DEPTH_ROWS], &vDenominator = pvRegisters[DEPTH_REG_DEPTH_ROWS + 1];
  if (!bShadow) {
    vNumerator = vZ;
    vDenominator = vW;
  } else if (_bShadowDepthRows) {
    // Relies on gd_mObject being the placement of the object now drawn.
    vNumerator = ObjectRow(_avShadowDepthRows[0], pgd->gd_mObject);
    vDenominator = ObjectRow(_avShadowDepthRows[1], pgd->gd_mObject);
  } else {
    // The quotient is (z / w + 1) / 2, which takes clip depth from -1 .. 1 to 0 .. 1. For z = 1
    // and w = 2 it is 1.5 / 2 = 0.75.
    vNumerator = (vZ + vW) * 0.5f;
    vDenominator = vW;
  }
}

void SetUVTransform(Vector4f *pvRegisters, const FLOAT *pfUVTransform) {
  if (pfUVTransform != nullptr) {
    pvRegisters[DEPTH_REG_UV_TRANSFORM] = Vector4f(pfUVTransform[0], pfUVTransform[1], pfUVTransform[2], pfUVTransform[3]);
    pvRegisters[DEPTH_REG_UV_TRANSFORM + 1] =
      Vector4f(pfUVTransform[4], pfUVTransform[5], pfUVTransform[6], pfUVTransform[7]);
  } else {
    pvRegisters[DEPTH_REG_UV_TRANSFORM] = Vector4f(1, 0, 0, 0);
    pvRegisters[DEPTH_REG_UV_TRANSFORM + 1] = Vector4f(0, 1, 0, 0);
  }
}
}  // namespace

INDEX shaRenderDepth(CTexture *ptxAlpha, const IDENT &idUVMap, const FLOAT *pfUVTransform, BOOL bKeepPrograms,
                     const FLOAT *afDepthRange, BOOL bShadow) {
  static const IDENT idScope("Depth shader");
  CProfileScope ps(idScope);
  CGfxDevice *pgd = gfx_pGfxDevice;
  const BOOL bInstanced = shaGetInstanceCount() > 0;
  // A texture without a UV map name draws as opaque, as does everything while gfx_bNoAlphaTesting
  // is set.
  const BOOL bAlphaTested = ptxAlpha != nullptr && !idUVMap.IsEmpty() && !gfx_bNoAlphaTesting;
  const EDepthPixelProgram eProgram = ChoosePixelProgram(bAlphaTested, bShadow);
  const INDEX iVertexProgram = ren_dssDepthShader.dss_aiVertexPrograms[bInstanced ? 1 : 0];
  // The GL device cannot draw without the programs; checked before any
  // state changes so that a failed depth pass leaves none behind.
  if (!shaCanDrawWithPrograms(bKeepPrograms ? pgd->gd_iVertexProgram : iVertexProgram,
                              ren_dssDepthShader.dss_aiPixelPrograms[eProgram])) {
    return 0;
  }

  Vector4f avRegisters[DEPTH_REG_COUNT] = {};
  if (!bKeepPrograms) {
    // Drops inputs left by earlier draws before binding those this pass needs.
    pgd->ResetStreams(0xFFFF);
    shaBindStream(0, SHA_POSITION);
    FLOAT fVertexCount = 0.0f;
    if (bInstanced) {
      pgd->SetInstancing(32, shaGetInstanceCount());
      shaBindInstanceBuffer(5, GFX_FLOAT4x3, 0, gfxUsageSize(GFX_FLOAT4x3));
      // Stays 0 for plain draws; instanced draws pass the vertex count of the position stream to
      // the program.
      fVertexCount = (FLOAT)shaGetVertexCount();
    }
    pgd->SetProgram(GFX_VERTEX_PROG, iVertexProgram);
    const Matrix44f &m = pgd->GetObjectToClipMatrix();
    avRegisters[0] = Vector4f(m.m00, m.m01, m.m02, m.m03);
    avRegisters[1] = Vector4f(m.m10, m.m11, m.m12, m.m13);
    avRegisters[2] = Vector4f(m.m20, m.m21, m.m22, m.m23);
    avRegisters[3] = Vector4f(m.m30, m.m31, m.m32, m.m33);
    const Vector4f &vPlane = pgd->gd_avClipPlanes[0];
    avRegisters[DEPTH_REG_CLIP_PLANE] = Vector4f(-vPlane.x, -vPlane.y, -vPlane.z, -vPlane.w);
    avRegisters[DEPTH_REG_INSTANCING] = Vector4f(fVertexCount, 0, 0, 0);
    SetDepthRows(avRegisters, pgd, bShadow);
    // Starts from the identity; the alpha-tested branch below replaces it with the caller's
    // transform.
    SetUVTransform(avRegisters, nullptr);
    const BOOL bSkinned = shaHasBonePalette();
    if (bSkinned) {
      shaBindStream(3, SHA_INDICES);
      shaBindStream(4, SHA_WEIGHTS);
      shaUploadBonePalette(DEPTH_REG_BONES);
    }
    // Set for unskinned geometry too, otherwise the flag of an earlier skinned draw would remain.
    pgd->SetVertexProgramConstantsB(0, 1, &bSkinned);
  }

  FLOAT fAlphaRef = 0.0f;
  SetAlphaState(pgd, eProgram, bAlphaTested);
  if (bAlphaTested) {
    FLOAT fDeviceRef = 0.0f;
    pgd->GetDeviceInfo(GFX_ALPHA_REF, &fDeviceRef);
    fAlphaRef = fDeviceRef + 0.001953125f;
    shaSetTexture(0, ptxAlpha, FALSE, gfx_aiDefaultTextures[GFX_TEX_DEFAULT]);
    // An unknown map name gives channel -1, which disables input 1, and the draw still goes ahead.
    shaBindStream(1, shaFindMapChannel(idUVMap));
    if (!bKeepPrograms) SetUVTransform(avRegisters, pfUVTransform);
  }
  pgd->SetProgram(GFX_PIXEL_PROG, ren_dssDepthShader.dss_aiPixelPrograms[eProgram]);

  FLOAT fScale0 = 0.0f, fScale1 = 1.0f;
  // Regular passes take their scale from the device's depth limits and ignore afDepthRange.
  if (!bShadow) {
    const FLOAT d0 = pgd->gd_fDepthMin, d1 = pgd->gd_fDepthMax;
    const FLOAT z = (d1 - d0) / 32752.0f;
    fScale0 = d0 * z;
    fScale1 = z;
  } else {
    // Shadow passes draw both faces; back-face culling is set again after the draw.
    pgd->SetCullFace(GFX_NONE);
    // The stored depth is 0 .. 1 already; the range picks the cascade's part.
    const FLOAT r0 = afDepthRange != nullptr ? afDepthRange[0] : 0.0f;
    const FLOAT r1 = afDepthRange != nullptr ? afDepthRange[1] : 1.0f;
    if (r0 < r1) {
      // Offset and scale map r0 to 0 and r1 to 1. For the range 0.25 .. 0.5, s is 4, the offset -1
      // and the scale 4, so depth 0.25 gives 0 and 0.5 gives 1.
      const FLOAT s = 1.0f / (r1 - r0);
      fScale0 = -r0 * s;
      fScale1 = s;
    } else {
      // An empty range (r0 = r1 included) keeps depth unscaled.
      fScale0 = 0.0f;
      fScale1 = 1.0f;
    }
  }
  // Must follow the alpha block, which may still change the UV rows. With kept programs the
  // caller's constants stay in place.
  if (!bKeepPrograms) pgd->SetVertexProgramConstantsF(0, DEPTH_REG_COUNT, &avRegisters[0].x);
  // Writes the clamped value back, so an out-of-range setting is corrected for good by the next
  // depth draw.
  sha_fShadowDarkness = std::clamp(sha_fShadowDarkness, 0.0f, 100.0f);
  const FLOAT afPixel[4] = {fAlphaRef, fScale0, fScale1, sha_fShadowDarkness};
  pgd->SetPixelProgramConstantsF(0, 1, afPixel);

  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
  pgd->DisableAlphaBlend();
  shaDrawPrimitives();
  // These are fixed values, not the caller's earlier ones. A caller that needs other culling or
  // another alpha function must set it again.
  pgd->ResetInstancing();
  pgd->SetCullFace(GFX_BACK);
  pgd->SetAlphaFunction(GFX_GREATER, 0.5f);
  // Also returned when the draw state held no primitives; it only says that the programs were
  // there.
  return 1;
}

void shaPrepareCombinedSurface(const SCombinedSurfaceStreams &css, INDEX ctInstances) {
  // Must come first, because the reset zeroes the primitive and vertex counts that the next calls
  // fill in.
  shaResetStreams();
  shaSetPrimitives(GFX_TRIANGLES, css.css_ctTriangles, ctInstances);
  shaSetStream(SHA_POSITION, css.css_iVertexBuffer, GFX_FLOAT3, css.css_ulPositionOffset, css.css_ctPositionBytes,
               css.css_iPositionStride, IDENT());
  shaSetStream(SHA_INDEX, css.css_iIndexBuffer, css.css_gutIndices, css.css_ulIndexOffset, css.css_ctIndexBytes,
               css.css_gutIndices == GFX_UWORD ? 2 : 4, IDENT());
}

INDEX shaRenderCombinedSurface(const SCombinedSurfaceStreams &css, const FLOAT *afDepthRange, BOOL bShadow) {
  static const IDENT idScope("RenderCombinedSurfaces");
  CProfileScope ps(idScope);
  // The explicit 0 matters: resetting the streams keeps an old instance count, which would select
  // the instanced vertex program.
  shaPrepareCombinedSurface(css, 0);
  return shaRenderDepth(nullptr, IDENT(), nullptr, FALSE, afDepthRange, bShadow);
}
