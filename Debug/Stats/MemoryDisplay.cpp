/*
 * Measures the memory figures, turns them into four lines of text and draws them right-aligned in
 * a box. Drawing clamps the mode, leaves early when it is off or there is no font or draw port,
 * and only then measures, so the lowest free value covers just the frames that got that far. That
 * value and the blink phase are kept in file statics between frames.
 */
#include "Debug/Stats/MemoryDisplay.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/EngineHeap.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Platform/PlatformSystemInfo.h"
#include <algorithm>
#include <malloc.h>

INDEX prf_iShowMemory = 0;

static constexpr SDeclRecord _adrMemoryDisplay[] = {
  MD_GLOBAL(prf_iShowMemory, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Debug/MemoryDisplay", _adrMemoryDisplay);

#define MEM_BOX_COLOR 0x4000003FUL
#define MEM_TEXT_COLOR 0xFFFFFFFFUL
#define MEM_LOW_COLOR 0xFFFFFF3FUL
// 2.5 * 1048576 is 2621440 bytes.
#define MEM_LOW_BYTES (UQUAD)(2.5 * 1048576.0)

// Starts huge so that the first measurement replaces it.
static UQUAD dbg_uqLowestFree = UINT64_MAX >> 1;
static BOOL dbg_bMemoryBlinkOn = FALSE;
static Time dbg_tmMemoryBlink = {0};

SMemoryDisplayValues dbgMeasureMemory(INDEX iMode) {
  SMemoryDisplayValues mdv;
  SPlatformMemoryInfo mi;
  if (pltGetMemoryInfo(mi, nullptr)) mdv.mdv_uqFree = mi.mi_uqFreeBytes;
  dbg_uqLowestFree = std::min(dbg_uqLowestFree, mdv.mdv_uqFree);
  mdv.mdv_uqPeak = dbg_uqLowestFree;
  if (iMode == 1) {
    const SHeapInfo hi = memGetHeapInfo();
    mdv.mdv_uqAlloc = hi.hi_uqArena + hi.hi_uqMappedBytes;
  } else {
    // Each mode other than 1 lands here; the drawing has already left for mode 0.
    mdv.mdv_uqAlloc = memGetHeapByteTotal();
  }
  // What the C heap holds outside the engine's heap.
  const struct mallinfo2 mi2 = mallinfo2();
  // Blocks in use in the C heap's arenas plus the blocks it mapped separately; the two do not
  // overlap.
  mdv.mdv_uqExtern = (UQUAD)mi2.uordblks + (UQUAD)mi2.hblkhd;
  return mdv;
}

static CString MegabytesText(const char *strTemplate, UQUAD uq) {
  // The division is done in double, before the value is narrowed to FLOAT; 1572864 bytes give
  // 1.50.
  return CString::PrintF(strTemplate, fmtOption((FLOAT)((DOUBLE)uq / 1048576.0), ".2f"));
}

void dbgFormatMemoryLines(const SMemoryDisplayValues &mdv, CString astrLines[4]) {
  astrLines[0] = MegabytesText("Free: %1 MB", mdv.mdv_uqFree);
  astrLines[1] = MegabytesText("Peak: %1 MB", mdv.mdv_uqPeak);
  astrLines[2] = MegabytesText("Alloc: %1 MB", mdv.mdv_uqAlloc);
  astrLines[3] = MegabytesText("Extrn: %1 MB", mdv.mdv_uqExtern);
}

void dbgDrawMemoryDisplay(PIX pixRight, PIX pixTop) {
  prf_iShowMemory = std::clamp<INDEX>(prf_iShowMemory, 0, 2);
  if (prf_iShowMemory == 0) return;
  CFontInstance *pfi = gfxGetDefaultFont();
  if (CODEGUARD_CHECK(pfi == nullptr || pfi->GetFont() == nullptr)) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pgd->gd_pdpCurrent == nullptr) return;
  const SMemoryDisplayValues mdv = dbgMeasureMemory(prf_iShowMemory);
  const Time tmNow = timGetRealTime();
  // The phase flips at most once a call and runs on even when nothing is low, so a line that
  // becomes low may start in either colour.
  if (timToSeconds(tmNow - dbg_tmMemoryBlink) > 0.35f) {
    dbg_bMemoryBlinkOn = !dbg_bMemoryBlinkOn;
    dbg_tmMemoryBlink = tmNow;
  }
  CString astr[4];
  dbgFormatMemoryLines(mdv, astr);
  FLOAT afHeight[4];
  FLOAT fWidest = 0, fHeights = 0;
  for (INDEX i = 0; i < 4; i++) {
    fWidest = std::max(fWidest, fntGetTextWidth(astr[i], pfi));
    afHeight[i] = fntGetTextHeight(astr[i], pfi);
    fHeights += afHeight[i];
  }
  // The 10 is a margin of 5 on each side of the widest line; the text starts at fLeft + 5.
  const FLOAT fLeft = (FLOAT)pixRight - fWidest - 10;
  gfuDrawFilledRectangle(Box2f(fLeft, (FLOAT)pixTop, (FLOAT)pixRight, (FLOAT)pixTop + fHeights + 12), MEM_BOX_COLOR);
  // Only the free and lowest free lines can blink. The lowest never rises again, so once it is
  // under the limit its line blinks from then on.
  const BOOL abLow[4] = {mdv.mdv_uqFree < MEM_LOW_BYTES, mdv.mdv_uqPeak < MEM_LOW_BYTES, FALSE, FALSE};
  FLOAT fY = (FLOAT)pixTop + 3;
  for (INDEX i = 0; i < 4; i++) {
    const COLOR col = dbg_bMemoryBlinkOn && abLow[i] ? MEM_LOW_COLOR : MEM_TEXT_COLOR;
    gfxDrawText3D(astr[i], Vector3f(fLeft + 5, fY, 0), col);
    fY += afHeight[i] + 2;
  }
}
