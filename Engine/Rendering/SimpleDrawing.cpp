#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Rendering/Canvas.h"

INDEX gfu_aiSimpleVertexPrograms[GFU_PRG_COUNT] = {};
INDEX gfu_aiSimplePixelPrograms[GFU_PRG_COUNT] = {};
GfuSimpleShader gfu_gssCurrentLayout = GFU_SHD_POS;
COLOR gfu_colCurrent = 0xFFFFFFFFUL;
static ULONG gfu_ulStipplePattern = 0;
static INDEX gfu_iStippleTexture = -1;

#define GFU_VREG_GAMMA_EXP 4
#define GFU_VREG_CONST_COLOR 5
#define GFU_PREG_UNPACK_RGBE 0

// Blending that multiplies the frame keeps the frame's own scale.
static BOOL IsMultiplicativeBlend(const CGfxDevice *pgd) {
  if (!pgd->gd_bAlphaBlend) return FALSE;
  return pgd->gd_gbBlendSrc == GFX_DST_COLOR || pgd->gd_gbBlendSrc == GFX_INV_DST_COLOR ||
         pgd->gd_gbBlendDst == GFX_SRC_COLOR || pgd->gd_gbBlendDst == GFX_INV_SRC_COLOR;
}

void gfuSetSimpleShader(GfuSimpleShader gss) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  gfu_gssCurrentLayout = gss;
  if (pgd == nullptr) return;
  pgd->SetProgram(GFX_VERTEX_PROG, gfu_aiSimpleVertexPrograms[GFU_PRG_SIMPLE]);
  pgd->SetProgram(GFX_PIXEL_PROG, gfu_aiSimplePixelPrograms[GFU_PRG_SIMPLE]);
  pgd->SetMatrixConstants(GFX_MODELVIEWPROJ, 0);
  const FLOAT fGamma = pgd->gd_bApplyOutputGamma && pgd->IsHighPrecisionCanvas() ? 2.2f : 1.0f;
  FLOAT fExposure = pgd->GetHDRExposureScale();
  if (!IsMultiplicativeBlend(pgd)) fExposure *= shaGetHDROutputScale(GFU_BT_OPAQUE);
  const FLOAT afGammaExp[4] = {fGamma, fExposure, 0.0f, 0.0f};
  pgd->SetVertexProgramConstantsF(GFU_VREG_GAMMA_EXP, 1, afGammaExp);
  const BOOL bColorArray = gss == GFU_SHD_POS_COL || gss == GFU_SHD_POS_TEX_COL;
  pgd->SetVertexProgramConstantsB(0, 1, &bColorArray);
  FLOAT afUnpack[4] = {-1.0f, 0.0f, 0.0f, 0.0f};
  if (gss == GFU_SHD_POS_TEX || gss == GFU_SHD_POS_TEX_COL) {
    const GfxColorFormat gcf = gfxGetTextureFormat(pgd->gd_aiBoundTextures[0]);
    if (gcf == GFX_RGBE8 || gcf == GFX_RGBE16) afUnpack[0] = 1.0f;
  } else {
    pgd->SetTexture(0, 0, FALSE);
    pgd->SetTextureFiltering(0, GFX_BILINEAR_BILINEAR_NONE, 1, 0.0f);
    pgd->SetTextureWrapping(0, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
  }
  pgd->SetPixelProgramConstantsF(GFU_PREG_UNPACK_RGBE, 1, afUnpack);
}

void gfuSetSimpleColor(COLOR col) {
  gfu_colCurrent = col;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const FLOAT af[4] = {((col >> 16) & 0xFF) / 255.0f, ((col >> 8) & 0xFF) / 255.0f, (col & 0xFF) / 255.0f,
                       ((col >> 24) & 0xFF) / 255.0f};
  pgd->SetVertexProgramConstantsF(GFU_VREG_CONST_COLOR, 1, af);
}

void gfuSetLineStipple(ULONG ulPattern) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pgd->gd_iLineStippleTexture == 0) return;
  if (ulPattern == gfu_ulStipplePattern && gfu_iStippleTexture == pgd->gd_iLineStippleTexture) return;
  gfu_ulStipplePattern = ulPattern;
  gfu_iStippleTexture = pgd->gd_iLineStippleTexture;
  // One luminance-alpha texel per bit: opaque white where the bit is set.
  UWORD auwTexels[32];
  for (INDEX i = 0; i < 32; i++) auwTexels[i] = (ulPattern >> i) & 1 ? 0xFFFF : 0x00FF;
  pgd->UploadTexture(pgd->gd_iLineStippleTexture, auwTexels, GFX_LA8, 0, 0, 0, 0);
}

void gfuDrawSimpleQuad(const SGfuSimpleQuad &sq) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const Vector3f av[4] = {
    Vector3f(sq.sq_vMin.x, sq.sq_vMin.y, sq.sq_vMin.z), Vector3f(sq.sq_vMin.x, sq.sq_vMax.y, sq.sq_vMin.z),
    Vector3f(sq.sq_vMax.x, sq.sq_vMax.y, sq.sq_vMax.z), Vector3f(sq.sq_vMax.x, sq.sq_vMin.y, sq.sq_vMax.z)};
  gfuSetSimpleShader(GFU_SHD_POS_COL);
  gfuSetSimpleColor(0xFFFFFFFFUL);
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_COL, sq.sq_acol, GFX_COLOR, sizeof(sq.sq_acol), sizeof(COLOR));
  pgd->DrawPrimitives(GFX_QUADS, 1, 0);
}

void gfuDrawLine(const Vector3f &v0, const Vector3f &v1, COLOR col, ULONG ulPattern) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const Vector3f av[2] = {v0, v1};
  const BOOL bSolid = ulPattern == 0xFFFFFFFFUL;
  if (!bSolid) {
    // The stipple texture is bound before the shader reads its format.
    gfuSetLineStipple(ulPattern);
    pgd->SetTexture(0, pgd->gd_iLineStippleTexture, FALSE);
    pgd->SetTextureFiltering(0, GFX_NEAREST_NEAREST_NONE, 1, 0.0f);
    pgd->SetTextureWrapping(0, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
  }
  gfuSetSimpleShader(bSolid ? GFU_SHD_POS : GFU_SHD_POS_TEX);
  gfuSetSimpleColor(col);
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
  Vector2f avTex[2];
  if (!bSolid) {
    // One texel of the pattern per pixel of length.
    avTex[0] = Vector2f(0, 0);
    avTex[1] = Vector2f(Length(v1 - v0) / 32.0f, 0);
    pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT2, sizeof(avTex), sizeof(Vector2f));
  }
  pgd->DrawPrimitives(GFX_LINES, 1, 0);
}

void gfuDrawRectangleShape(const SGfuShape &sh, COLOR col, INDEX) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const FLOAT fX = sh.sh_vSize.x * 0.5f, fY = sh.sh_vSize.y * 0.5f;
  const Vector3f av[4] = {Vector3f(-fX, -fY, 0), Vector3f(-fX, fY, 0), Vector3f(fX, fY, 0), Vector3f(fX, -fY, 0)};
  static const UWORD auwIndices[6] = {0, 1, 2, 0, 2, 3};
  gfuSetSimpleShader(GFU_SHD_POS);
  gfuSetSimpleColor(col);
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
  pgd->SetIndicesFromMemory(auwIndices, 6, GFX_UWORD);
  pgd->DrawIndexedPrimitives(GFX_TRIANGLES, 2, 4, 0);
}

void gfxDrawRectangle(const Box2f &box, COLOR col, ULONG ulPattern) {
  if (ulPattern == 0) {
    SGfuSimpleQuad sq;
    sq.sq_vMin = Vector3f(box.x0, box.y0, 0);
    sq.sq_vMax = Vector3f(box.x1, box.y1, 0);
    for (COLOR &c : sq.sq_acol) c = col;
    gfuDrawSimpleQuad(sq);
    return;
  }
  const Vector3f v00(box.x0, box.y0, 0), v10(box.x1, box.y0, 0), v11(box.x1, box.y1, 0), v01(box.x0, box.y1, 0);
  gfuDrawLine(v00, v10, col, ulPattern);
  gfuDrawLine(v10, v11, col, ulPattern);
  gfuDrawLine(v11, v01, col, ulPattern);
  gfuDrawLine(v01, v00, col, ulPattern);
}

CDrawPortScope::~CDrawPortScope() {
  if (dps_bPushed) gfxPopViewTransform((INDEX)dps_ulHint);
}

void gfxBeginDrawingToDrawPort(CDrawPortScope &dps, CDrawPort *pdp, ULONG ulFlags) {
  // A scope begun twice still pops once per push.
  if (dps.dps_bPushed) gfxPopViewTransform((INDEX)dps.dps_ulHint);
  gfxPushDrawPort(pdp, (INDEX)(ulFlags & GFX_DRAW_PUSHHINT));
  dps.dps_bPushed = TRUE;
  dps.dps_ulHint = ulFlags & GFX_DRAW_POPHINT;
  if (ulFlags & GFX_DRAW_2D) gfxResetViewTransform();
}
