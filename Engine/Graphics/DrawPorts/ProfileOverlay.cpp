/*
 * Draws the profiler's report as a translucent panel over the scene and charges the cost of doing
 * so to the profiler's overhead. Each call with the overlay on takes the frame into the shared
 * report state, cuts a draw port for the panel out of the current one and fills it. The rows come
 * as one string from the registered writer, which may also move the selection. Selection, scroll
 * offset and shown text stay in the report state between frames.
 */
#include "Engine/Graphics/DrawPorts/ProfileOverlay.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Core/Profiler/ProfileReport.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Platform/PlatformTime.h"
#include <algorithm>
#include <cmath>

#define PRF_HEADER_BACKGROUND 0x80202020UL
#define PRF_TEXT_COLOR 0xFFFFFF00UL
#define PRF_ROW_BACKGROUND 0x80101010UL
// XORed into the row colour after each row: 0x80101010 becomes 0x80303030, and the next XOR brings
// it back.
#define PRF_ROW_TOGGLE 0x00202020UL
#define PRF_SELECTED_BACKGROUND 0x8000007FUL
#define PRF_FRAME_COLOR 0xC0FFFF00UL

FProfileLinesWriter gfx_pProfileLinesWriter = nullptr;

// Gives null also for an instance that has no font, so callers need a single test before falling
// back to fixed sizes.
static const CFontInstance *ProfileOverlayFont(void) {
  const CFontInstance *pfi = gfxGetDefaultFont();
  return pfi != nullptr && pfi->GetFont() != nullptr ? pfi : nullptr;
}

static PIX RowHeight(void) {
  const CFontInstance *pfi = ProfileOverlayFont();
  const FLOAT fHeight = pfi != nullptr ? fntGetTextHeight("A", pfi) : 16.0f;
  // At least 1, because DrawPanel divides the list's height by it.
  return std::max<PIX>((PIX)lroundf(fHeight), 1);
}

// The characters of a digit's width that fit the width in pixels.
static INDEX ProfileOverlayColumns(PIX pixWidth) {
  const CFontInstance *pfi = ProfileOverlayFont();
  const FLOAT fChar = pfi != nullptr ? fntGetTextWidth("0", pfi) : 8.0f;
  // A width of 396 pixels with 8-pixel digits gives 49 columns; the inner limit keeps a zero-width
  // digit from dividing by zero.
  return std::max<INDEX>((INDEX)(pixWidth / std::max(fChar, 1.0f)), 1);
}

// Keeps the selection among the rows and the scroll offset showing it.
static void ClampSelection(SProfileReportState &prs, INDEX ctRows, INDEX ctVisible) {
  prs.prs_iSelectedRow = std::clamp<INDEX>(prs.prs_iSelectedRow, 0, std::max<INDEX>(ctRows - 1, 0));
  if (prs.prs_iSelectedRow < prs.prs_iScrollOffset) prs.prs_iScrollOffset = prs.prs_iSelectedRow;
  // With 10 visible rows, offset 0 and row 14 selected, the offset becomes 5 and rows 5 to 14
  // show.
  if (prs.prs_iSelectedRow >= prs.prs_iScrollOffset + ctVisible) {
    prs.prs_iScrollOffset = prs.prs_iSelectedRow - ctVisible + 1;
  }
  // Pulls the offset back after the list has shrunk: 12 rows with 10 visible allow at most 2.
  prs.prs_iScrollOffset = std::clamp<INDEX>(prs.prs_iScrollOffset, 0, std::max<INDEX>(ctRows - ctVisible, 0));
}

static void DrawPanel(CDrawPort &dpPanel, SProfileReportState &prs) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, &dpPanel, GFX_DRAW_2D);
  pgd->DisableAlphaTest(FALSE);
  pgd->DisableDepthTest();
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  const FLOAT fW = (FLOAT)dpPanel.GetFullWidth(), fH = (FLOAT)dpPanel.GetFullHeight();
  const PIX pixRow = RowHeight();

  // The header: the frame summary.
  const CString strHeader = prfFormatFrameSummary(prs.prs_ctFrames, prf_tmRefreshInterval,
                                                  prs.prs_dSecondsPerFrame, prs.prs_dOverheadPerFrame);
  // With 16-pixel rows the header ends at 40 and the list starts at 41, so the dividing line at
  // 40.5 runs between them.
  const FLOAT fHeaderBottom = (FLOAT)(2 * pixRow + 8);
  gfuDrawFilledRectangle(Box2f(1, 1, fW - 1, fHeaderBottom), PRF_HEADER_BACKGROUND);
  gfxDrawText3D(strHeader, Vector3f(4, 5, 0), PRF_TEXT_COLOR);

  // The profile's lines, the selected one marked.
  const Box2l boxList(4, 2 * pixRow + 9, (SLONG)fW - 4, (SLONG)fH - pixRow - 4);
  INDEX ctLines = 0;
  // Without a writer the text of an earlier frame must not stay; the count of 0 then skips the row
  // loop.
  prs.prs_strShownLines.Clear();
  if (gfx_pProfileLinesWriter != nullptr) {
    prs.prs_strShownLines =
      gfx_pProfileLinesWriter(ProfileOverlayColumns(boxList.x1 - boxList.x0), prs.prs_iSelectedRow, ctLines);
  }
  // A request prints once, and only after the writer has run, so the log gets this frame's lines,
  // including those scrolled out of view.
  if (prs.prs_bPrintRequested) {
    prs.prs_bPrintRequested = FALSE;
    conLog("%1\n", prs.prs_strShownLines);
  }
  const INDEX ctVisible = std::max<INDEX>((boxList.y1 - boxList.y0) / pixRow, 1);
  // Must follow the writer, which may move the selection and is the source of the line count.
  ClampSelection(prs, ctLines, ctVisible);
  COLOR colRow = PRF_ROW_BACKGROUND;
  for (INDEX i = prs.prs_iScrollOffset; i < ctLines && i < prs.prs_iScrollOffset + ctVisible; i++) {
    const FLOAT fTop = (FLOAT)(boxList.y0 + (i - prs.prs_iScrollOffset) * pixRow);
    const COLOR col = i == prs.prs_iSelectedRow ? PRF_SELECTED_BACKGROUND : colRow;
    gfuDrawFilledRectangle(Box2f((FLOAT)boxList.x0, fTop, (FLOAT)boxList.x1, fTop + pixRow), col);
    // The toggle also runs past the selected row, and the colour restarts at the top visible row,
    // so the stripes stand still while the text scrolls.
    colRow ^= PRF_ROW_TOGGLE;
  }
  gfxDrawRectangle(Box3f(boxList.x0 - 0.5f, boxList.y0 - 0.5f, 0, boxList.x1 + 0.5f, boxList.y1 + 0.5f, 0), PRF_FRAME_COLOR, 0xFFFFFFFFUL);
  gfuDrawLine(Vector3f(1, fHeaderBottom + 0.5f, 0), Vector3f(fW - 1, fHeaderBottom + 0.5f, 0), PRF_FRAME_COLOR,
              0xFFFFFFFFUL);

  // The rows' text, scrolled inside the list's own draw port.
  CDrawPort dpList;
  // The whole text is drawn, moved up by the rows scrolled past: 16-pixel rows at offset 5 put its
  // top at -81.
  CDrawPort::GetSubDrawPort(dpPanel, dpList, boxList);
  pgd->SetDrawPort(&dpList, 0);
  gfxResetViewTransform();
  // Two pixels in, so that the first mark stays clear of the frame.
  gfxDrawText3D(prs.prs_strShownLines, Vector3f(2, -(FLOAT)(pixRow * prs.prs_iScrollOffset) - 1, 0), PRF_TEXT_COLOR);
}

void gfxDrawProfileOverlay(const Box2l &boxRect) {
  SProfileReportState &prs = prfReportState;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (!prs.prs_bOverlay || pgd == nullptr || pgd->gd_pdpCurrent == nullptr) return;
  // Read before the frame is taken into the report, so that work counts as overhead too.
  const SQUAD sqStart = (SQUAD)pltReadTimeStampCounter();
  prfTakeReportFrame((DOUBLE)pltGetMonotonicNanoseconds() / 1e9, prf_tmRefreshInterval);
  CDrawPort dpPanel;
  CDrawPort::GetSubDrawPort(*pgd->gd_pdpCurrent, dpPanel, boxRect);
  DrawPanel(dpPanel, prs);
  prs.prs_dOverheadSeconds += prfTicksToSeconds((SQUAD)pltReadTimeStampCounter() - sqStart);
}
