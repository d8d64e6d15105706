/*
 * Collects draw call totals and shows them as an on-screen text panel. gfxCountDrawCall adds each
 * call to file-level totals; gfxDrawRenderingStatistics, run once per frame, turns them into rates
 * and per-frame averages when the refresh interval has passed, then clears them. The text is built
 * from the last computed values and not from the running totals, so the panel holds still between
 * refreshes.
 */
#include "Engine/Graphics/Startup/RenderingStatistics.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Platform/PlatformTime.h"
#include <algorithm>
#include <cmath>

INDEX prf_bShowFPSGraph = 0;

static constexpr SDeclRecord _adrRenderingStatistics[] = {
  MD_GLOBAL(prf_bShowFPSGraph, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
};
MD_DECLARE_BLOCK("Engine", "Graphics/RenderingStatistics", _adrRenderingStatistics);

#define GFX_SIZE_CLASSES 7

// Running totals since the last refresh; ClearAccumulators empties them together with the frame
// count, so that rates and averages cover the same span.
static DOUBLE gfx_dPrimitives = 0, gfx_dVertices = 0;
static UQUAD gfx_auqBatches[GFX_SIZE_CLASSES] = {}, gfx_auqClassPrimitives[GFX_SIZE_CLASSES] = {};
static INDEX gfx_ctStatFrames = 0;
static UQUAD gfx_uqLastUpdate = 0;
// Results of the last refresh, the rates in millions per second. Only these reach the text.
static DOUBLE gfx_dPrimitiveRate = 0, gfx_dVertexRate = 0;
static DOUBLE gfx_adBatchesPerFrame[GFX_SIZE_CLASSES] = {}, gfx_adPrimitivesPerFrame[GFX_SIZE_CLASSES] = {};

INDEX gfxDrawCallSizeClass(INDEX ctPrimitives, INDEX ctVerticesPerPrimitive) {
  // Multiplied as DOUBLE, so a large call can't overflow INDEX.
  const DOUBLE dSize = (DOUBLE)ctPrimitives * ctVerticesPerPrimitive;
  // A count of zero or less skips log2, which has no finite result there, and lands in the lowest
  // class.
  const INDEX iLog = dSize >= 1 ? (INDEX)floor(log2(dSize)) : 0;
  // 100 triangles give 300 vertices: log2 is 8.2, floored to 8, so class 4, the row "250-499". The
  // row labels are round figures; the real borders are powers of two, here 256 to 511.
  return std::clamp<INDEX>(iLog, 4, 10) - 4;
}

void gfxCountDrawCall(INDEX ctPrimitives, INDEX ctVerticesPerPrimitive, INDEX ctVertices) {
  gfx_dPrimitives += ctPrimitives;
  gfx_dVertices += ctVertices;
  const INDEX iClass = gfxDrawCallSizeClass(ctPrimitives, ctVerticesPerPrimitive);
  gfx_auqBatches[iClass]++;
  // The sum is unsigned: a negative count would wrap to a huge number, so it adds 0.
  gfx_auqClassPrimitives[iClass] += (UQUAD)std::max<INDEX>(ctPrimitives, 0);
}

static void ClearAccumulators(void) {
  gfx_dPrimitives = gfx_dVertices = 0;
  std::fill(gfx_auqBatches, gfx_auqBatches + GFX_SIZE_CLASSES, 0);
  std::fill(gfx_auqClassPrimitives, gfx_auqClassPrimitives + GFX_SIZE_CLASSES, 0);
  gfx_ctStatFrames = 0;
}

static CString Padded(DOUBLE d, INDEX ctWidth) {
  // Adding 0.5 before the truncating cast rounds to nearest: 2.6 becomes 3.
  CString str = CString::FromInt((SLONG)(d + 0.5));
  while (str.Length() < ctWidth) str.InsertChar(0, ' ');
  return str;
}

CString gfxGetRenderingStatisticsText(void) {
  if (!(gfx_dPrimitiveRate > 0 && gfx_dVertexRate > 0)) return CString();
  CString strRows;
  static const char *const astrRows[GFX_SIZE_CLASSES] = {"<30     ", " 30-64  ", " 65-119 ", "120-249 ",
                                                         "250-499 ", "500-999 ", "   >999 "};
  for (INDEX i = 0; i < GFX_SIZE_CLASSES; i++) {
    strRows += astrRows[i];
    strRows += Padded(gfx_adBatchesPerFrame[i], 4);
    strRows += "   ";
    strRows += Padded(gfx_adPrimitivesPerFrame[i], 7);
    strRows += "\n";
  }
  return CString::PrintF("%1 M Triangles/sec\n%2 M Vertices /sec\n\nsize   batches  triangles\n%3",
                         (FLOAT)gfx_dPrimitiveRate, (FLOAT)gfx_dVertexRate, strRows);
}

void gfxDrawRenderingStatistics(FLOAT fX, FLOAT fY) {
  if (!prf_bShowFPSGraph) {
    // Draw calls are counted even while the panel is off, so the totals are dropped on every call
    // here.
    ClearAccumulators();
    gfx_dPrimitiveRate = gfx_dVertexRate = 0;
    return;
  }
  gfx_ctStatFrames++;
  const UQUAD uqNow = pltGetMonotonicNanoseconds();
  // The first call has no earlier time stamp. The huge value gets it past the interval test, and
  // the inner check then skips the division: that call just discards the totals and sets the
  // stamp.
  const DOUBLE dElapsed = gfx_uqLastUpdate != 0 ? (DOUBLE)(uqNow - gfx_uqLastUpdate) / 1e9 : 1e30;
  if (dElapsed > prf_tmRefreshInterval) {
    if (gfx_uqLastUpdate != 0 && dElapsed > 0) {
      // 3,000,000 primitives in 0.5 s give 6.0.
      gfx_dPrimitiveRate = gfx_dPrimitives / dElapsed / 1000000.0;
      gfx_dVertexRate = gfx_dVertices / dElapsed / 1000000.0;
      for (INDEX i = 0; i < GFX_SIZE_CLASSES; i++) {
        // The frame count is at least 1 here, because this call has already counted itself.
        gfx_adBatchesPerFrame[i] = (DOUBLE)gfx_auqBatches[i] / gfx_ctStatFrames;
        gfx_adPrimitivesPerFrame[i] = (DOUBLE)gfx_auqClassPrimitives[i] / gfx_ctStatFrames;
      }
    }
    ClearAccumulators();
    gfx_uqLastUpdate = uqNow;
  }
  const CString strText = gfxGetRenderingStatisticsText();
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (strText.IsEmpty() || pgd == nullptr) return;
  pgd->DisableAlphaTest(FALSE);
  pgd->DisableDepthTest();
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  const CFontInstance *pfi = gfxGetDefaultFont();
  const FLOAT fCharW = pfi != nullptr ? pfi->GetFixedWidth() * pfi->fi_fScale : 8.0f;
  const FLOAT fLineH = pfi != nullptr && pfi->GetFont() != nullptr ? fntGetTextHeight("A", pfi) : 16.0f;
  // The heading line is the widest with 25 characters; the 11 lines are two rates, a blank, the
  // heading and seven size rows. Change both numbers with the text.
  const FLOAT fW = 25 * fCharW, fH = 11 * fLineH;
  const FLOAT fLeft = fX - fW, fTop = fY - fH * 0.5f;
  // Background first, then the two outlines, the text last: depth testing is off, so the later
  // drawing covers the earlier.
  gfuDrawFilledRectangle(Box2f(fLeft - 2, fTop - 2, fLeft + fW + 2, fTop + fH + 2), 0x551F1F1FUL);
  gfxDrawRectangle(Box3f(fLeft - 1.5f, fTop - 1.5f, 0, fLeft + fW + 1.5f, fTop + fH + 1.5f, 0), 0xC07FFF7FUL, 0xFFFFFFFFUL);
  gfxDrawRectangle(Box3f(fLeft - 3, fTop - 3, 0, fLeft + fW + 3, fTop + fH + 3, 0), 0xE61F1F1FUL, 0xFFFFFFFFUL);
  gfxDrawText3D(strText, Vector3f(fLeft, fTop, 0), 0xFF00FF00UL);
}
