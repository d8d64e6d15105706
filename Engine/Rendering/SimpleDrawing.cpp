/*
 * Draws small shapes immediately from vertices in memory. A drawing call binds the simple shader
 * for its layout, gives a constant colour when the layout has no colour stream, hands its arrays
 * to the device and draws. The current layout and colour are also kept in globals, which are
 * updated even without a device, while the shape calls then draw nothing. Blending, canvas and
 * texture must be set before the shader is bound, because binding reads them. Draw-port scopes
 * pair each push with one pop.
 */
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Rendering/Canvas.h"
#include <algorithm>
#include <cmath>

// An entry of 0 means that program was not made; gfuSetSimpleShader then falls back on the simple
// pixel program.
INDEX gfu_aiSimpleVertexPrograms[GFU_PRG_COUNT] = {};
INDEX gfu_aiSimplePixelPrograms[GFU_PRG_COUNT] = {};
GfuSimpleShader gfu_gssCurrentLayout = GFU_SHD_POS;
COLOR gfu_colCurrent = 0xFFFFFFFFUL;
static INDEX gfu_ctStippleUploads = 0;

// These registers are a contract with the shader source: a number changed here must change there
// too.
#define GFU_VREG_GAMMA_EXP 4
#define GFU_VREG_CONST_COLOR 5
#define GFU_PREG_UNPACK_RGBE 0

// Blending that multiplies the frame keeps the frame's own scale.
static BOOL IsMultiplicativeBlend(const CGfxDevice *pgd) {
  // With blending off the factors have no effect, so whatever they still hold must not count.
  if (!pgd->gd_bAlphaBlend) return FALSE;
  return pgd->gd_gbBlendSrc == GFX_DST_COLOR || pgd->gd_gbBlendSrc == GFX_INV_DST_COLOR ||
         pgd->gd_gbBlendDst == GFX_SRC_COLOR || pgd->gd_gbBlendDst == GFX_INV_SRC_COLOR;
}

// Reads the blend factors, the canvas precision and the format of the texture on sampler 0 at the
// moment of the call. If one of them changes afterwards, the shader has to be set again before
// drawing.
void gfuSetSimpleShader(GfuSimpleShader gss) {
  // The software device's pixel routine picks its inputs by the layout.
  if (CODEGUARD_CHECK(gss < GFU_SIMPSHAD_MIN || gss > GFU_SIMPSHAD_MAX)) gss = GFU_SHD_POS;
  CGfxDevice *pgd = gfx_pGfxDevice;
  gfu_gssCurrentLayout = gss;
  if (pgd == nullptr) return;
  pgd->SetProgram(GFX_VERTEX_PROG, gfu_aiSimpleVertexPrograms[GFU_PRG_SIMPLE]);
  pgd->SetMatrixConstants(GFX_MODELVIEWPROJ, 0);
  // Gamma is applied only when the device asks for it and the canvas is high precision; an
  // exponent of 1 leaves the colours as they are.
  const FLOAT fGamma = pgd->gd_bApplyOutputGamma && pgd->IsHighPrecisionCanvas() ? 2.2f : 1.0f;
  FLOAT fExposure = pgd->GetHDRExposureScale();
  // Under multiplying blends the drawn colour is a factor on the frame. A white texel should leave
  // the frame unchanged, but an output scale of 2 would double it.
  if (!IsMultiplicativeBlend(pgd)) fExposure *= shaGetHDROutputScale(GFU_BT_OPAQUE);
  const FLOAT afGammaExp[4] = {fGamma, fExposure, 0.0f, 0.0f};
  pgd->SetVertexProgramConstantsF(GFU_VREG_GAMMA_EXP, 1, afGammaExp);
  const BOOL bColorArray = gss == GFU_SHD_POS_COL || gss == GFU_SHD_POS_TEX_COL;
  pgd->SetVertexProgramConstantsB(0, 1, &bColorArray);
  // The first value tells the pixel program whether to decode: -1 for ordinary texels, 1 for RGBE.
  FLOAT afUnpack[4] = {-1.0f, 0.0f, 0.0f, 0.0f};
  // The lightest pixel program that gives the layout's pixels: the white
  // default texture multiplies by one, and only an RGBE texture needs the
  // decoding one.
  GfuSimpleProgram gspPixel = GFU_PRG_FLAT;
  if (gss == GFU_SHD_POS_TEX || gss == GFU_SHD_POS_TEX_COL) {
    const GfxColorFormat gcf = gfxGetTextureFormat(pgd->gd_aiBoundTextures[0]);
    const BOOL bRGBE = gcf == GFX_RGBE8 || gcf == GFX_RGBE16;
    if (bRGBE) afUnpack[0] = 1.0f;
    gspPixel = bRGBE ? GFU_PRG_RGBE : GFU_PRG_TEXTURED;
  } else {
    // This replaces the caller's texture on sampler 0, so a textured draw that follows an
    // untextured one must bind its texture again.
    pgd->SetTexture(0, 0, FALSE);
    pgd->SetTextureFiltering(0, GFX_BILINEAR_BILINEAR_NONE, 1, 0.0f);
    pgd->SetTextureWrapping(0, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
  }
  // A device that made only the simple pair draws every layout with it.
  if (gfu_aiSimplePixelPrograms[gspPixel] == 0) gspPixel = GFU_PRG_SIMPLE;
  pgd->SetProgram(GFX_PIXEL_PROG, gfu_aiSimplePixelPrograms[gspPixel]);
  pgd->SetPixelProgramConstantsF(GFU_PREG_UNPACK_RGBE, 1, afUnpack);
}

ULONG gfuUntexturedSimpleStateKey(void) {
  // Drawn once, at the first call, and the same from then on, so commands that ask for the key at
  // different times still compare as equal.
  static const ULONG _ulKey = memNewObjectSerial();
  return _ulKey;
}

void gfuSetSimpleColor(COLOR col) {
  gfu_colCurrent = col;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  // The packed colour holds alpha in the top byte, then red, green and blue, while the constant
  // wants red first. 0x80FF0000 becomes red 1, green 0, blue 0 and alpha 128 / 255, about 0.502.
  const FLOAT af[4] = {((col >> 16) & 0xFF) / 255.0f, ((col >> 8) & 0xFF) / 255.0f, (col & 0xFF) / 255.0f,
                       ((col >> 24) & 0xFF) / 255.0f};
  pgd->SetVertexProgramConstantsF(GFU_VREG_CONST_COLOR, 1, af);
}

// Keeps two forms of the colour: a packed one limited to 0..1 for the global, and the unlimited
// floats for the device, so over-bright values survive there.
void gfuSetSimpleColor4f(const FLOAT (&afColor)[4]) {
  COLOR col = 0;
  for (INDEX i = 0; i < 4; i++) {
    // The comparison with 0 comes first so that NaN fails it and becomes 0 before the conversion
    // to an integer.
    const FLOAT f = afColor[i] >= 0.0f ? (afColor[i] <= 1.0f ? afColor[i] : 1.0f) : 0.0f;
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Red, green and blue shift by 16,
    // 8 and 0, alpha by 24.
    col |= (COLOR)(f * 255.0f + 0.5f) << (i == 3 ? 24 : 16 - 8 * i);
  }
  gfu_colCurrent = col;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd != nullptr) pgd->SetVertexProgramConstantsF(GFU_VREG_CONST_COLOR, 1, afColor);
}

void gfuSetLineStipple(ULONG ulPattern) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pgd->gd_iLineStippleTexture == 0) return;
  // The second test catches a stipple texture that was made anew: its pattern value may match
  // while its texels were never written.
  if (ulPattern != pgd->gd_ulLineStipplePattern || pgd->gd_iLineStippleWritten != pgd->gd_iLineStippleTexture) {
    // Luminance-alpha texels, the first texel from the top bit.
    UWORD auwTexels[32];
    // Bit 31 goes to texel 0, so the pattern 0x80000000 sets the first texel alone.
    for (INDEX i = 0; i < 32; i++) auwTexels[i] = (ulPattern >> (31 - i)) & 1 ? 0xFFFF : 0x0000;
    pgd->UploadTexture(pgd->gd_iLineStippleTexture, auwTexels, GFX_LA8, 0, 0, 0, 0);
    pgd->gd_ulLineStipplePattern = ulPattern;
    pgd->gd_iLineStippleWritten = pgd->gd_iLineStippleTexture;
    gfu_ctStippleUploads++;
  }
  pgd->SetTexture(0, pgd->gd_iLineStippleTexture, FALSE);
  // Lines longer than 32 pixels have coordinates beyond 1, so the texture must repeat; point
  // sampling below keeps the dashes from blurring at their ends.
  pgd->SetTextureWrapping(0, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
  pgd->SetTextureFiltering(0, GFX_NEAREST_NEAREST_NONE, 1, 0.0f);
}

INDEX gfuGetStippleUploadCount(void) { return gfu_ctStippleUploads; }

void gfuDrawSimpleQuad(const Box3f &box, COLOR col00, COLOR col10, COLOR col01, COLOR col11) {
  const Vector3f av[4] = {Vector3f(box.x0, box.y0, box.z0), Vector3f(box.x0, box.y1, box.z0),
                          Vector3f(box.x1, box.y1, box.z1), Vector3f(box.x1, box.y0, box.z1)};
  // The corners run around the quad, so the colours are reordered to match: the parameters come as
  // 00, 10, 01, 11 but are used as 00, 01, 11, 10.
  const COLOR acol[4] = {col00, col01, col11, col10};
  gfuDrawSimpleQuad(av, acol);
}

void gfuDrawSimpleQuad(const Vector3f (&av)[4], const COLOR (&acol)[4]) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->ResetStreams(0xFFFF);
  gfuSetSimpleShader(GFU_SHD_POS_COL);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_COL, acol, GFX_COLOR, sizeof(acol), sizeof(COLOR));
  pgd->DrawPrimitives(GFX_QUADS, 1, 0);
}

void gfuDrawFilledRectangle(const Box2f &box, COLOR col) {
  gfuDrawSimpleQuad(Box3f(box.x0, box.y0, 0, box.x1, box.y1, 0), col, col, col, col);
}

// Solid lines draw with positions only; stippled ones read the stipple
// texture, bound before the shader looks at sampler 0's format.
static void SetLineShader(CGfxDevice *pgd, COLOR col, ULONG ulPattern) {
  pgd->ResetStreams(0xFFFF);
  if (ulPattern != GFU_STIPPLE_SOLID) {
    gfuSetLineStipple(ulPattern);
    gfuSetSimpleShader(GFU_SHD_POS_TEX);
  } else {
    gfuSetSimpleShader(GFU_SHD_POS);
  }
  gfuSetSimpleColor(col);
}

void gfuDrawLine(const Vector3f &v0, const Vector3f &v1, COLOR col, ULONG ulPattern) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const Vector3f av[2] = {v0, v1};
  SetLineShader(pgd, col, ulPattern);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
  // The device reads streams from memory when it draws, so the coordinates
  // live until then.
  Vector2f avTex[2];
  if (ulPattern != GFU_STIPPLE_SOLID) {
    // One texel of the 32-texel pattern per pixel along the longer axis.
    const FLOAT fL = std::max(fabsf(v1.x - v0.x), fabsf(v1.y - v0.y)) / 32.0f;
    avTex[0] = Vector2f(0, 0);
    avTex[1] = Vector2f(fL, 0);
    pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT2, sizeof(avTex), sizeof(Vector2f));
  }
  pgd->DrawPrimitives(GFX_LINES, 1, 0);
}

void gfuDrawLineList(const Vector3f *av, const COLOR *acol, INDEX ctVertices) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || av == nullptr || acol == nullptr || ctVertices < 2) return;
  pgd->ResetStreams(0xFFFF);
  gfuSetSimpleShader(GFU_SHD_POS_COL);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, (SLONG)(ctVertices * sizeof(Vector3f)), sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_COL, acol, GFX_COLOR, (SLONG)(ctVertices * sizeof(COLOR)), sizeof(COLOR));
  // An odd last position is dropped: 5 positions give 5 / 2 = 2 lines.
  pgd->DrawPrimitives(GFX_LINES, ctVertices / 2, 0);
}

void gfuSetGizmoRenderStates(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->EnableDepthWrite();
  pgd->EnableDepthTest();
  pgd->DisableAlphaBlend();
  pgd->DisableAlphaTest(FALSE);
}

void gfuDrawTriangle(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, COLOR col, BOOL bDoubleSided) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const Vector3f av[3] = {v0, v1, v2};  // read when the device draws
  pgd->ResetStreams(0xFFFF);
  gfuSetSimpleShader(GFU_SHD_POS);
  gfuSetSimpleColor(col);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
  // Taken from the device so that the caller's own culling mode comes back after a double-sided
  // draw, whichever it was.
  const GfxPolyFace gpfOld = pgd->gd_gpfCullFace;
  if (bDoubleSided) pgd->SetCullFace(GFX_NONE);
  pgd->DrawPrimitives(GFX_TRIANGLES, 1, 0);
  if (bDoubleSided) pgd->SetCullFace(gpfOld);
}

Vector3f gfuGetViewerPosition(void) {
  const CGfxDevice *pgd = gfx_pGfxDevice;
  return pgd != nullptr ? pgd->gd_vViewPosition : Vector3f(0, 0, 0);
}

Vector3f gfuGetViewerUpAxis(void) {
  const CGfxDevice *pgd = gfx_pGfxDevice;
  // Without a device the world's Y axis stands in, so callers still get a unit vector.
  if (pgd == nullptr) return Vector3f(0, 1, 0);
  // The view placement takes world to view axes: the view's Y axis in the
  // world is the rotation's second row.
  const Matrix34f &m = pgd->gd_mView;
  return Normalize(Vector3f(m.m10, m.m11, m.m12));
}

void gfxDrawRectangle(const Box3f &box, COLOR col, ULONG ulPattern) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  // The fifth position repeats the first, which closes the strip: five positions make four
  // segments.
  const Vector3f av[5] = {Vector3f(box.x0, box.y0, box.z0), Vector3f(box.x1, box.y0, box.z0),
                          Vector3f(box.x1, box.y1, box.z1), Vector3f(box.x0, box.y1, box.z1),
                          Vector3f(box.x0, box.y0, box.z0)};
  SetLineShader(pgd, col, ulPattern);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
  Vector2f avTex[5];  // read when the device draws
  if (ulPattern != GFU_STIPPLE_SOLID) {
    // One coordinate, taken from the longer side in whole pixels, serves all four sides. A box of
    // 64 by 32 gets 2 for each side.
    const FLOAT fL = (FLOAT)std::max(truncf(box.x1 - box.x0), truncf(box.y1 - box.y0)) / 32.0f;
    // Going 0, fL, 0, fL, 0 makes each side span the full range, with every second side running
    // through the pattern backwards.
    for (INDEX i = 0; i < 5; i++) avTex[i] = Vector2f((i & 1) ? fL : 0.0f, 0);
    pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT2, sizeof(avTex), sizeof(Vector2f));
  }
  pgd->DrawPrimitives(GFX_LINESTRIP, 4, 0);
}

void gfxDrawThickLine(const Vector3f &v, COLOR col, FLOAT fSize) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  // Written as a negated comparison so that a NaN size is refused as well.
  if (pgd == nullptr || !(fSize > 0.0001f)) return;
  pgd->ResetStreams(0xFFFF);
  gfuSetSimpleShader(GFU_SHD_POS);
  gfuSetSimpleColor(col);
  pgd->SetPointSize(fSize);
  pgd->SetStreamFromMemory(GFU_SSI_POS, &v, GFX_FLOAT3, sizeof(Vector3f), sizeof(Vector3f));
  pgd->DrawPrimitives(GFX_POINTS, 1, 0);
}

void gfuDrawRectangleShape(const SGfuShape &sh, COLOR col, INDEX) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const FLOAT fX = sh.sh_vSize.x * 0.5f, fY = sh.sh_vSize.y * 0.5f;
  const Vector3f av[4] = {Vector3f(-fX, -fY, 0), Vector3f(-fX, fY, 0), Vector3f(fX, fY, 0), Vector3f(fX, -fY, 0)};
  // Two triangles that share the diagonal from corner 0 to corner 2.
  static const UWORD auwIndices[6] = {0, 1, 2, 0, 2, 3};
  gfuSetSimpleShader(GFU_SHD_POS);
  gfuSetSimpleColor(col);
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
  pgd->SetIndicesFromMemory(auwIndices, 6, GFX_UWORD);
  pgd->DrawIndexedPrimitives(GFX_TRIANGLES, 2, 4, 0);
}

// Pops with the hint kept at the push; a scope that was never begun leaves the device's stack
// alone.
CDrawPortScope::~CDrawPortScope() {
  if (dps_bPushed) gfxPopViewTransform((INDEX)dps_ulHint);
}

void gfxBeginDrawingToDrawPort(CDrawPortScope &dps, CDrawPort *pdp, ULONG ulFlags) {
  // A scope begun twice still pops once per push.
  if (dps.dps_bPushed) gfxPopViewTransform((INDEX)dps.dps_ulHint);
  gfxPushDrawPort(pdp, (INDEX)(ulFlags & GFX_DRAW_PUSHHINT));
  dps.dps_bPushed = TRUE;
  // Kept in the scope because the pop happens later, in the destructor. Flags of 5 mean a push
  // hint of 0, a pop hint of 4 and the 2D projection.
  dps.dps_ulHint = ulFlags & GFX_DRAW_POPHINT;
  // Has to follow the push, so that the reset applies to the new draw port and not to the one
  // below it.
  if (ulFlags & GFX_DRAW_2D) gfxResetViewTransform();
}

void gfxBeginDrawing640x480(CDrawPortScope &dps, CDrawPort *pdp) {
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  Matrix44f mProjection;
  mthMakeOrthographicMatrix(mProjection, 0.0f, 640.0f, 0.0f, 480.0f, 0.0f, -1.0f);
  // Set last, since it replaces the 2D projection that the begin call has just set. On a port of
  // 1280 by 960, x = 320 lands on pixel 640.
  pgd->SetProjection(mProjection);
}

// The shaft is drawn before any test, so it stays when the head is left out. The head is two lines
// from B, sized in pixels by converting them to world units at B's depth.
void gfuDrawArrow(const Vector3f &vA, const Vector3f &vB, FLOAT fHeadWidth, FLOAT fHeadLength, COLOR col) {
  gfuDrawLine(vA, vB, col, GFU_STIPPLE_SOLID);
  const CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const Vector3f vAB = vB - vA;
  const FLOAT fLength = Length(vAB);
  if (!(fLength >= 0.00001f)) return;
  // B in the view: views look down -z, so its depth is -z.
  const Vector3f vBView = pgd->gd_mView.TransformPoint(vB);
  const FLOAT fDepth = -vBView.z;
  // In front of the near plane B is not visible, and its clip w could be near 0 or negative, which
  // would give a meaningless pixel size.
  if (fDepth < mthGetNearPlaneDistance(pgd->gd_mProjection)) return;
  // One pixel at B's depth: clip w over the half height's projection scale.
  const Matrix44f &mP = pgd->gd_mProjection;
  // The projection's last row gives clip w, which works for perspective views, where w grows with
  // depth, and for orthographic ones, where it is constant.
  const FLOAT fW = mP.m30 * vBView.x + mP.m31 * vBView.y + mP.m32 * vBView.z + mP.m33;
  const PIX pixHeight = pgd->gd_pdpCurrent != nullptr ? pgd->gd_pdpCurrent->GetVisibleHeight() : 0;
  if (pixHeight <= 0 || !(std::fabs(mP.m11) > 0.0f)) return;
  // Clip space spans 2 over the port's height. With w = 10, a scale of 1 and 1000 pixels, one
  // pixel is 2 * 10 / 1000 = 0.02 units, so a head length of 12 pixels becomes 0.24.
  const FLOAT fPixel = 2.0f * std::fabs(fW) / (std::fabs(mP.m11) * (FLOAT)pixHeight);
  if (!std::isfinite(fPixel)) return;
  // The head lies in the plane that faces the viewer.
  const Vector3f vDir = vAB / fLength;
  // The cross product is perpendicular to both the shaft and the line to the viewer, which spreads
  // the head across the view.
  Vector3f vSide = Cross(vDir, pgd->gd_vViewPosition - vB);
  FLOAT fSide = Length(vSide);
  // Seen end-on, the shaft points at the viewer and the product vanishes; the view's up axis then
  // gives the side direction. If the shaft is parallel to that too, there is no head.
  if (!(fSide > 0.00001f)) {
    vSide = Cross(vDir, gfuGetViewerUpAxis());
    fSide = Length(vSide);
    if (!(fSide > 0.00001f)) return;
  }
  vSide = vSide / fSide;
  const Vector3f vBack = vB - vDir * (fHeadLength * fPixel);
  gfuDrawLine(vB, vBack + vSide * (fHeadWidth * fPixel), col, GFU_STIPPLE_SOLID);
  gfuDrawLine(vB, vBack - vSide * (fHeadWidth * fPixel), col, GFU_STIPPLE_SOLID);
}
