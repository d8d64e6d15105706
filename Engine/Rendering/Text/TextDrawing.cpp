/*
 * Draws UTF-8 text with the default font instance as textured, coloured quads. gfxDrawText3D
 * places glyph after glyph through a CGlyphLayout and gives the quads to AddQuad, which gathers
 * them in static arrays; FlushBatch sends these to the device when they are full and at the end of
 * the text. The box routines measure the lines, place them and draw each as a text of its own,
 * while the label routine first projects a point to draw-port pixels. Since all calls share the
 * batch, one text must be finished before the next begins.
 */
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/GlyphLayout.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Debug/Config/DebugConfig.h"
#include <cmath>

// The quad batch: four corners per quad, shared by every text call.
static Vector3f txt_avPositions[TXT_BATCH_QUADS * 4];
static Vector2f txt_avTexCoords[TXT_BATCH_QUADS * 4];
static COLOR txt_acolColors[TXT_BATCH_QUADS * 4];
// Quads waiting in the arrays; below TXT_BATCH_QUADS whenever AddQuad starts, so there is room for
// one more.
static INDEX txt_ctQuads = 0;
// Goes up for a text with a default font even if nothing is drawn, as for an empty string or
// without a device.
static INDEX txt_ctTextCalls = 0;
// The font of the batch, whether all its glyphs show whole texels, and
// whether a batch of the text read the font's top level alone.
static const CFontInstance *txt_pfiBatch = nullptr;
// True is the neutral start: AddQuad ands each glyph in, so a single glyph with smaller texels
// makes it false for the batch.
static BOOL txt_bBatchWholeTexels = TRUE;
// Stays true over the later batches of the same text and tells gfxDrawText3D to put the filtering
// back at the end.
static BOOL txt_bTopLevelRead = FALSE;

INDEX gfxGetTextDrawCount(void) { return txt_ctTextCalls; }

// Chooses the filtering here, not per glyph, because it holds for a whole draw call and is known
// only once the batch's glyphs are in. An empty batch leaves the sampler and the flags alone.
static void FlushBatch(CGfxDevice *pgd) {
  if (txt_ctQuads == 0) return;
  if (txt_pfiBatch != nullptr) txt_pfiBatch->SetFontFiltering(0, txt_bBatchWholeTexels);
  // Noted before the next line resets the batch flag, which would otherwise lose the answer.
  txt_bTopLevelRead = txt_bTopLevelRead || txt_bBatchWholeTexels;
  txt_bBatchWholeTexels = TRUE;
  const INDEX ctVertices = txt_ctQuads * 4;
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(GFU_SSI_POS, txt_avPositions, GFX_FLOAT3, ctVertices * (SLONG)sizeof(Vector3f),
                           sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_TEX, txt_avTexCoords, GFX_FLOAT2, ctVertices * (SLONG)sizeof(Vector2f),
                           sizeof(Vector2f));
  pgd->SetStreamFromMemory(GFU_SSI_COL, txt_acolColors, GFX_COLOR, ctVertices * (SLONG)sizeof(COLOR),
                           sizeof(COLOR));
  pgd->DrawPrimitives(GFX_QUADS, txt_ctQuads, 0);
  txt_ctQuads = 0;
}

// Appends one quad (corners in drawing order), drawing the batch when full.
static void AddQuad(CGfxDevice *pgd, const Vector3f (&av)[4], const Vector2f (&avTex)[4], COLOR col,
                    BOOL bWholeTexels) {
  // Done before the possible flush below, so the quad that fills the batch still counts for that
  // batch's filtering.
  txt_bBatchWholeTexels = txt_bBatchWholeTexels && bWholeTexels;
  const INDEX iFirst = txt_ctQuads * 4;
  for (INDEX i = 0; i < 4; i++) {
    txt_avPositions[iFirst + i] = av[i];
    txt_avTexCoords[iFirst + i] = avTex[i];
    txt_acolColors[iFirst + i] = col;
  }
  if (++txt_ctQuads == TXT_BATCH_QUADS) FlushBatch(pgd);
}

// The screen pixels a unit of the text's x and y covers, where its glyphs'
// rectangles stay rectangles on the screen; 0 and 0 where they may not (a
// perspective, a skewing transform), so that no glyph counts as showing
// whole texels.
static void TextPixelScale(FLOAT &fX, FLOAT &fY) {
  fX = fY = 0.0f;
  Vector2f vX, vY;
  if (!gfxGetPixelAxes(vX, vY)) return;
  const FLOAT fX2 = vX.x * vX.x + vX.y * vX.y, fY2 = vY.x * vY.x + vY.y * vY.y, fDot = vX.x * vY.x + vX.y * vY.y;
  // Compares squares to avoid roots: the axes pass when the cosine between them is at most 0.0001.
  // The negated test also turns away NaN, leaving both scales 0.
  if (!(fDot * fDot <= 1e-8f * fX2 * fY2)) return;
  fX = std::sqrt(fX2);
  fY = std::sqrt(fY2);
}

// The shadow's alpha follows the text's: ((shadow alpha + 1) x text alpha) / 256.
static COLOR ShadowColor(COLOR colShadow, COLOR colText) {
  // The added 1 lets an opaque shadow take the text's alpha exactly: 255 and 128 give 256 x 128 /
  // 256 = 128. The result cannot pass 255, so it fits the top byte.
  const ULONG ulAlpha = (((colShadow >> 24) + 1) * (colText >> 24)) >> 8;
  return (colShadow & 0x00FFFFFFUL) | (ulAlpha << 24);
}

// The position is the top left of the first line, with y growing downwards, and z is the same for
// all glyphs. The early returns come before any device state is changed, so they have nothing to
// restore.
void gfxDrawText3D(const char *strText, const Vector3f &vPos, COLOR col) {
  if (strText != nullptr && gfxGetDefaultFont() != nullptr) txt_ctTextCalls++;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pgd->gd_pdpCurrent == nullptr || strText == nullptr || strText[0] == 0) return;
  const CFontInstance *pfi = gfxGetDefaultFont();
  if (pfi == nullptr) return;
  const CFont *pfnt = pfi->GetFont();
  if (pfnt == nullptr || pfnt->fnt_ptexFont.Get() == nullptr) return;

  // Text is always blended, also while blending is suppressed.
  const BOOL bSuppressed = gfx_bNoAlphaBlending;
  // Read before blending is switched on below, so that the end of the routine can tell whether to
  // switch it off again.
  const BOOL bBlending = pgd->gd_bAlphaBlend;
  if (bSuppressed) {
    gfx_bNoAlphaBlending = FALSE;
    pgd->EnableAlphaBlend();
  }

  CGlyphLayout gl(pfi);
  const BOOL bShadow = pfi->fi_fShadowDistance > 0.0f;
  const COLOR colShadow = ShadowColor(pfi->fi_colShadow, col);
  PIX pixTexW = 1, pixTexH = 1;
  pfi->BindFontTexture(pixTexW, pixTexH, 0);
  txt_pfiBatch = pfi;
  txt_bBatchWholeTexels = TRUE;
  txt_bTopLevelRead = FALSE;
  FLOAT fPixelsX, fPixelsY;
  TextPixelScale(fPixelsX, fPixelsY);
  const FLOAT fTexW = (FLOAT)std::max<PIX>(pixTexW, 1), fTexH = (FLOAT)std::max<PIX>(pixTexH, 1);
  // Half a texel in texture coordinates, later scaled per glyph to match the half unit its quad
  // grows by.
  const FLOAT fHalfU = 0.5f / fTexW, fHalfV = 0.5f / fTexH;
  gfuSetSimpleShader(GFU_SHD_POS_TEX_COL);

  // The baseline as a share of the cell height; small capitals shrink towards it. With 0 they
  // shrink towards the top of the glyph.
  const FLOAT fBaseLine =
    pfnt->fnt_pixScrCellHeight > 0 ? (FLOAT)pfnt->fnt_pixScrCellBaseLine / (FLOAT)pfnt->fnt_pixScrCellHeight : 0.0f;
  // fExtra carries the right bearing of the previous glyph to the next one; a line starts with
  // none.
  FLOAT fPen = vPos.x, fLineY = vPos.y, fExtra = 0.0f;
  txt_ctQuads = 0;
  for (INDEX iPos = 0;;) {
    // The loop header has no step: this call moves iPos on, and a 0 ends the text.
    const ULONG ulChar = strDecodeUTF8Char(strText, iPos);
    if (ulChar == 0) break;
    if (ulChar == '\n') {
      fPen = vPos.x;
      fLineY += gl.gl_fLineAdvance;
      fExtra = 0.0f;
      continue;
    }
    FLOAT fNarrow = 0.0f;
    const INDEX iCode = gl.ApplySmallCaps(txtGlyphCode(ulChar), fNarrow);
    // The result needs no test: the layout is bound to a non-null instance, so gl_pfc is set when
    // it is read below.
    gl.PlaceGlyph(iCode, fExtra, fPen);
    const CFontCharacter &fc = *gl.gl_pfc;
    const FLOAT w = gl.gl_fDrawnWidth, h = gl.gl_fDrawnHeight;
    // A glyph drawn 0 wide or high makes no quad (its texture step would
    // divide by 0), nor one without an image; both still advance the pen.
    if (w != 0.0f && h != 0.0f && fc.fc_sbTexIndex >= 0) {
      const FLOAT fTop = fLineY + (FLOAT)gl.gl_slOffsetY;
      const FLOAT fBottom = fTop + h;
      // Shrinks the glyph about its baseline. With h 20, baseline share 0.75 and fNarrow 0.25 the
      // top drops 3.75 and the bottom rises 1.25: 15 high, with the baseline still 15 below fTop.
      const FLOAT fTopSC = fTop + fNarrow * h * fBaseLine;
      const FLOAT fBottomSC = fBottom - fNarrow * (h - h * fBaseLine);
      // The drawn width includes the tracking, which is space and not image, so it is taken off
      // here. At scaleX 2, 10 texels and tracking 3 make w 26, and the image ends 20 to the right
      // of its left edge.
      const FLOAT fRight = gl.gl_fGlyphX + w - gl.gl_fScaledTracking - fNarrow * w;
      const FLOAT x0 = gl.gl_fGlyphX - 0.5f, x1 = fRight + 0.5f;
      const FLOAT y0 = fTopSC - 0.5f, y1 = fBottomSC + 0.5f;
      const FLOAT fTexelW = (FLOAT)fc.fc_slTexCharSizeX, fTexelH = (FLOAT)fc.fc_slTexCharSizeY;
      // Widens the texture area in step with the quad's extra half unit per side, so the image is
      // not stretched. A glyph of 10 texels drawn 20 wide gets a quarter texel on each side.
      const FLOAT du = fTexelW / w * fHalfU, dv = fTexelH / h * fHalfV;
      const FLOAT ua = (FLOAT)fc.fc_slTexOffsetX / fTexW - du, va = (FLOAT)fc.fc_slTexOffsetY / fTexH - dv;
      const FLOAT ub = ((FLOAT)fc.fc_slTexOffsetX + fTexelW) / fTexW + du;
      const FLOAT vb = ((FLOAT)fc.fc_slTexOffsetY + fTexelH) / fTexH + dv;
      const FLOAT fSlant = gl.gl_fItalicSlant, fBold = gl.gl_fBoldExtra;
      // Corners run top left, bottom left, bottom right, top right, in step with avTex. The slant
      // moves only the top pair and bold only the right pair.
      const Vector3f av[4] = {Vector3f(x0 + fSlant, y0, vPos.z), Vector3f(x0, y1, vPos.z),
                              Vector3f(x1 + fBold, y1, vPos.z), Vector3f(x1 + fBold + fSlant, y0, vPos.z)};
      const Vector2f avTex[4] = {Vector2f(ua, va), Vector2f(ua, vb), Vector2f(ub, vb), Vector2f(ub, va)};
      // A texel of the glyph a pixel or more wide and high on the screen
      // (its quad before the bold widening, which only magnifies more); a
      // slanted glyph is not a rectangle.
      const BOOL bWholeTexels = fSlant == 0.0f && std::fabs(ub - ua) * fTexW <= std::fabs(x1 - x0) * fPixelsX &&
                                std::fabs(vb - va) * fTexH <= std::fabs(y1 - y0) * fPixelsY;
      // The shadow goes into the batch first so that its glyph is blended over it.
      if (bShadow) {
        const Vector3f vShadow(gl.gl_fShadowX, gl.gl_fShadowY, 0.0f);
        const Vector3f avShadow[4] = {av[0] + vShadow, av[1] + vShadow, av[2] + vShadow, av[3] + vShadow};
        AddQuad(pgd, avShadow, avTex, colShadow, bWholeTexels);
      }
      AddQuad(pgd, av, avTex, col, bWholeTexels);
    }
    // Only proportional layout uses this at the next PlaceGlyph; fixed width ignores it.
    fExtra = gl.gl_fRightBearing;
    fPen += gl.gl_fAdvance - fNarrow * w;
  }
  // Sends the last, partly filled batch; it has to run before txt_pfiBatch is cleared, or the
  // batch would get no filtering of its own.
  FlushBatch(pgd);
  txt_pfiBatch = nullptr;
  // The sampler filters as the font's binding left it: what is drawn next
  // may read it as it finds it.
  if (txt_bTopLevelRead) pfi->SetFontFiltering(0, FALSE);

  if (bSuppressed) {
    gfx_bNoAlphaBlending = TRUE;
    if (!bBlending) pgd->DisableAlphaBlend();
  }
}

// Draws at z 0 in the instance's default colour, which is why gfuDrawText3DLabel swaps that colour
// around its call.
void gfxPrintText3D(const char *strText, FLOAT fX, FLOAT fY) {
  const CFontInstance *pfi = gfxGetDefaultFont();
  if (CODEGUARD_CHECK(pfi == nullptr)) return;
  gfxDrawText3D(strText, Vector3f(fX, fY, 0.0f), pfi->fi_colDefault);
}

// Adds one entry per line and keeps those already in the array. An empty text gives one empty
// line, and a newline at the end gives a last empty one. Text larger than the box gets negative
// offsets and sticks out: over the left or top edge when aligned right or bottom, over both sides
// when centred.
void txtLayoutTextInBox(CStaticStackArray<STextLinePlace> &atlp, const char *strText, const Vector2f &vPos,
                        const Vector2f &vSize, ETextAlignHorizontal tah, ETextAlignVertical tav) {
  if (strText == nullptr || gfxGetDefaultFont() == nullptr) return;
  Vector2f vText(0, 0), vLetter(0, 0);
  txtMeasureText(vText, strText, nullptr);
  txtMeasureText(vLetter, "A", nullptr);
  FLOAT fOffsetY = 0.0f;
  // With a box 100 high and text 40 high, bottom gives 60 and middle 30; top keeps 0.
  if (tav == GFU_TEXTALIGN_BOTTOM) fOffsetY = vSize.y - vText.y;
  if (tav == GFU_TEXTALIGN_MIDDLE) fOffsetY = (vSize.y - vText.y) / 2.0f;
  INDEX iLine = 0;
  for (const char *pchLine = strText;; iLine++) {
    const char *pchEnd = pchLine;
    while (*pchEnd != 0 && *pchEnd != '\n') pchEnd++;
    STextLinePlace &tlp = atlp.Push();
    tlp.tlp_strLine.Assign(pchLine, (INDEX)(pchEnd - pchLine));
    Vector2f vLine(0, 0);
    txtMeasureText(vLine, tlp.tlp_strLine.ConstData(), nullptr);
    FLOAT fOffsetX = 0.0f;
    if (tah == GFU_TEXTALIGN_RIGHT) fOffsetX = vSize.x - vLine.x;
    if (tah == GFU_TEXTALIGN_CENTER) fOffsetX = (vSize.x - vLine.x) / 2.0f;
    // Lines are stepped by the measured height of "A", since each is drawn on its own and never
    // meets the newline handling of gfxDrawText3D.
    tlp.tlp_vPos = Vector2f(vPos.x + fOffsetX, vPos.y + fOffsetY + (FLOAT)iLine * vLetter.y);
    if (*pchEnd == 0) break;
    pchLine = pchEnd + 1;
  }
}

// Each line is a separate gfxDrawText3D call, so a text of three lines adds 3 to the draw count.
void txtPrintTextInBox(const Vector2f &vPos, const Vector2f &vSize, ETextAlignHorizontal tah,
                       ETextAlignVertical tav, COLOR col, const char *strText) {
  if (CODEGUARD_CHECK(gfxGetDefaultFont() == nullptr || strText == nullptr)) return;
  CStaticStackArray<STextLinePlace> atlp;
  txtLayoutTextInBox(atlp, strText, vPos, vSize, tah, tav);
  for (INDEX i = 0; i < atlp.Count(); i++) {
    gfxDrawText3D(atlp[i].tlp_strLine.ConstData(), Vector3f(atlp[i].tlp_vPos.x, atlp[i].tlp_vPos.y, 0.0f), col);
  }
}

// Draws nothing unless the debug setting is on. The blending, depth and alpha-test states are
// saved before they are changed and put back at the end, also when the point turns out not to be
// visible.
void gfuDrawText3DLabel(const Vector3f &vPoint, const CString &strText, COLOR colText, COLOR colBackground) {
  const CDebugConfig *pdc = dbgGetDebugConfig();
  if (pdc == nullptr || !pdc->dc_bPutVariableNameTo3DView || strText.IsEmpty()) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  CFontInstance *pfi = gfxGetDefaultFont();
  if (pgd == nullptr || pfi == nullptr) return;

  const BOOL bBlend = pgd->gd_bAlphaBlend, bDepthWrite = pgd->gd_bDepthWrite;
  const BOOL bDepthTest = pgd->gd_bDepthTest, bAlphaTest = pgd->gd_bAlphaTest;
  const GfxBlend gbSrc = pgd->gd_gbBlendSrc, gbDst = pgd->gd_gbBlendDst;
  pgd->DisableDepthWrite();
  pgd->DisableDepthTest();
  pgd->DisableAlphaTest(FALSE);
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);

  // The view's own projection: the device's adjusted one may be turned over
  // for the canvas it renders into, which the draw port's pixels are not.
  const Matrix44f mToClip = pgd->gd_mProjection * Matrix44f(pgd->gd_mView * pgd->gd_mObject);
  const Vector4f vClip = mToClip * Vector4f(vPoint.x, vPoint.y, vPoint.z, 1.0f);
  if (vClip.z > -vClip.w && pgd->gd_pdpCurrent != nullptr) {
    const CDrawPort *pdp = pgd->gd_pdpCurrent;
    gfxPushDrawPort(nullptr, 0);
    gfxResetViewTransform();
    Vector2f vText(0, 0);
    txtMeasureText(vText, strText.ConstData(), nullptr);
    const FLOAT fW = (FLOAT)pdp->GetFullWidth(), fH = (FLOAT)pdp->GetFullHeight();
    // Maps clip space to pixels and centres the text: x / w of 0 on a port 800 wide with text 60
    // wide gives 400 - 30 = 370. Rounding down keeps the text on whole pixels.
    const FLOAT sx = std::floor((vClip.x / vClip.w * 0.5f + 0.5f) * fW - vText.x / 2.0f);
    // Clip y grows upwards and pixel y downwards, hence the 1 minus: y / w of 0.5 on a height of
    // 600 gives 150, less half the text height.
    const FLOAT sy = std::floor((1.0f - (vClip.y / vClip.w * 0.5f + 0.5f)) * fH - vText.y / 2.0f);
    // Leaves a margin of 4 pixels around the text and cuts the size to whole pixels: text 60.5
    // wide gets a background 68 wide.
    const Box3f boxBack(sx - 4.0f, sy - 4.0f, 0.0f, sx - 4.0f + std::trunc(vText.x + 8.0f),
                        sy - 4.0f + std::trunc(vText.y + 8.0f), 0.0f);
    gfuDrawSimpleQuad(boxBack, colBackground, colBackground, colBackground, colBackground);
    // The instance is shared by other text, so its own colour must be back before this routine
    // ends.
    const COLOR colDefault = pfi->fi_colDefault;
    pfi->fi_colDefault = colText;
    gfxPrintText3D(strText.ConstData(), sx, sy);
    pfi->fi_colDefault = colDefault;
    gfxPopViewTransform(0);
  }

  if (bBlend) pgd->EnableAlphaBlend(); else pgd->DisableAlphaBlend();
  pgd->SetBlendFunction(gbSrc, gbDst);
  if (bDepthWrite) pgd->EnableDepthWrite(); else pgd->DisableDepthWrite();
  if (bDepthTest) pgd->EnableDepthTest(); else pgd->DisableDepthTest();
  if (bAlphaTest) pgd->EnableAlphaTest(FALSE); else pgd->DisableAlphaTest(FALSE);
}

// ---- reflection

static constexpr SDeclEnumEntry _adeeTextAlignHorizontal[] = {
  {GFU_TEXTALIGN_LEFT, "GFU_TEXTALIGN_LEFT", "Left"},
  {GFU_TEXTALIGN_RIGHT, "GFU_TEXTALIGN_RIGHT", "Right"},
  {GFU_TEXTALIGN_CENTER, "GFU_TEXTALIGN_CENTER", "Center"},
};
static constexpr SDeclEnumEntry _adeeTextAlignVertical[] = {
  {GFU_TEXTALIGN_TOP, "GFU_TEXTALIGN_TOP", "Top"},
  {GFU_TEXTALIGN_BOTTOM, "GFU_TEXTALIGN_BOTTOM", "Bottom"},
  {GFU_TEXTALIGN_MIDDLE, "GFU_TEXTALIGN_MIDDLE", "Middle"},
};
// Gathers both enum tables for the one block declared below; an enum left out of this list would
// not be part of that block.
static constexpr SDeclRecord _adrTextDrawing[] = {
  mdEnum<ETextAlignHorizontal>("ETextAlignHorizontal", _adeeTextAlignHorizontal),
  mdEnum<ETextAlignVertical>("ETextAlignVertical", _adeeTextAlignVertical),
};
MD_DECLARE_BLOCK("Engine", "Rendering/TextDrawing", _adrTextDrawing);
