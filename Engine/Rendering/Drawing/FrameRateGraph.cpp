/*
 * Keeps a ring of samples in one static state and redraws it whole on each call. A draw call first
 * lets TakeSample store the current value, then scans the ring for maximum, average and minimum,
 * and scales the curve around that average. Setting prf_bShowFPSGraph to 0 discards the state at
 * the next draw call, so the graph starts afresh when shown again.
 */
#include "Engine/Rendering/Drawing/FrameRateGraph.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Startup/RenderingStatistics.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Drawing/DebugDrawing.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>
#include <vector>

struct SFrameRateGraph {
  std::vector<FLOAT> frg_afSamples;
  // Slot of the newest sample; the slot after it, wrapping round, holds the oldest.
  INDEX frg_iPosition = 0;
  BOOL frg_bHasLastTime = FALSE;
  Time frg_tmLastSample = {0};
  // The last measured value, held between refreshes and written to the current slot on every call.
  FLOAT frg_fValue = 0.0f;
  INDEX frg_ctSamplesTaken = 0;
};
static SFrameRateGraph _frg;

static void ResetGraph(void) { _frg = SFrameRateGraph(); }

INDEX gfuGetFrameRateGraphSampleCount(void) { return _frg.frg_ctSamplesTaken; }

static void TakeSample(const CCanvas &cv, INDEX ctSamples) {
  const Time tmNow = timGetRealTime();
  // The first call only starts the clock, so the first measurement comes one refresh interval
  // later.
  if (!_frg.frg_bHasLastTime) {
    _frg.frg_bHasLastTime = TRUE;
    _frg.frg_tmLastSample = tmNow;
  } else if (timToSeconds(tmNow - _frg.frg_tmLastSample) >= prf_tmRefreshInterval) {
    const FLOAT fRate = cv.GetFloatInfo();
    // Frame time is 1000 / rate, so 50 frames per second becomes 20 ms; a rate of 0 stays 0
    // instead of dividing by it.
    _frg.frg_fValue = prf_bShowFPSGraph >= 2 ? (fRate > 0 ? 1000.0f / fRate : 0.0f) : fRate;
    _frg.frg_iPosition++;
    _frg.frg_tmLastSample = tmNow;
    _frg.frg_ctSamplesTaken++;
  }
  // A new width clears the ring but not frg_ctSamplesTaken, so the graph stays visible and fills
  // up again.
  if ((INDEX)_frg.frg_afSamples.size() != ctSamples) {
    _frg.frg_afSamples.assign((size_t)ctSamples, 0.0f);
  }
  // Must follow the resize: it wraps a full turn and also pulls back a position that a narrower
  // ring no longer has.
  if (_frg.frg_iPosition >= ctSamples || _frg.frg_iPosition < 0) _frg.frg_iPosition = 0;
  _frg.frg_afSamples[(size_t)_frg.frg_iPosition] = _frg.frg_fValue;
}

// The rate colours have alpha 0, so the alpha can simply be ORed into the top byte; it must fit in
// 8 bits.
static COLOR GraphColor(FLOAT fValue, ULONG ulAlpha) { return gfuColorForFrameRate(fValue) | (ulAlpha << 24); }

void gfuDrawFrameRateGraph(PIX pixX0, PIX pixY0, PIX pixX1, PIX pixY1) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pgd->gd_pdpCurrent == nullptr || pgd->gd_pcvCurrent == nullptr) return;
  if (prf_bShowFPSGraph == 0) {
    ResetGraph();
    return;
  }
  // The samples are the columns inside the outline; a rectangle that leaves
  // none draws nothing.
  const PIX pixWidth = pixX1 - pixX0, pixHeight = pixY1 - pixY0;
  // Leaves at least one sample, which the remainders by ctSamples below depend on.
  if (pixWidth < 3 || pixHeight < 3) return;
  const INDEX ctSamples = pixWidth - 2;
  TakeSample(*pgd->gd_pcvCurrent, ctSamples);
  // Comes after TakeSample, as the count could otherwise never reach 3.
  if (_frg.frg_ctSamplesTaken < 3) return;

  FLOAT fMax = 0, fMin = 3e38f, fSum = 0;
  INDEX ctPositive = 0;
  for (INDEX i = 0; i < ctSamples; i++) {
    // Adding ctSamples keeps the index from going negative: position 0 with i = 1 of 100 gives
    // slot 99.
    const FLOAT f = _frg.frg_afSamples[(size_t)((_frg.frg_iPosition - i + ctSamples) % ctSamples)];
    fMax = std::max(fMax, f);
    // Slots not yet filled hold 0 and must not pull down the minimum or the average.
    if (f > 0) {
      fMin = std::min(fMin, f);
      fSum += f;
      ctPositive++;
    }
  }
  // With no positive sample this brings the starting 3e38 down to 0.
  fMin = std::min(fMin, fMax);
  const FLOAT fAverage = ctPositive > 0 ? fSum / ctPositive : 0.0f;

  pgd->DisableAlphaTest(FALSE);
  pgd->DisableDepthTest();
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  const FLOAT fX0 = (FLOAT)pixX0, fY0 = (FLOAT)pixY0, fX1 = (FLOAT)pixX1, fY1 = (FLOAT)pixY1;
  gfuDrawSimpleQuad(Box3f(fX0, fY0, 0, fX1, fY1, 0), 0x40000000UL, 0x40000000UL, 0x40000000UL, 0x40000000UL);
  gfxDrawRectangle(Box3f(fX0 + 0.5f, fY0 + 0.5f, 0, fX1 - 0.5f, fY1 - 0.5f, 0), 0xFFFFFF00UL, GFU_STIPPLE_SOLID);

  // The samples oldest first, left to right.
  std::vector<Vector3f> av((size_t)ctSamples);
  std::vector<COLOR> acol((size_t)ctSamples);
  const FLOAT fRange = (FLOAT)(pixHeight - 2);
  for (INDEX i = 0; i < ctSamples; i++) {
    const FLOAT f = _frg.frg_afSamples[(size_t)((_frg.frg_iPosition + 1 + i) % ctSamples)];
    // Half the average lies at the bottom and one and a half times it at the top. With an average
    // of 60 and a range of 98, a sample of 60 rises 49 and one of 90 rises 98.
    const FLOAT fRise = fAverage > 0 ? std::clamp((f - fAverage * 0.5f) * fRange / fAverage, 0.0f, fRange) : 0.0f;
    av[(size_t)i] = Vector3f(fX0 + i + 1, fY0 + pixHeight - fRise, 0);
    // Alpha 0 hides the columns that have no sample yet.
    acol[(size_t)i] = f > 0 ? GraphColor(f, 0xC0) : GraphColor(f, 0);
  }
  // A strip needs two points to make a segment.
  if (ctSamples >= 2) {
    pgd->ResetStreams(0xFFFF);
    gfuSetSimpleShader(GFU_SHD_POS_COL);
    pgd->SetStreamFromMemory(GFU_SSI_POS, av.data(), GFX_FLOAT3, (SLONG)(av.size() * sizeof(Vector3f)),
                             sizeof(Vector3f));
    pgd->SetStreamFromMemory(GFU_SSI_COL, acol.data(), GFX_COLOR, (SLONG)(acol.size() * sizeof(COLOR)),
                             sizeof(COLOR));
    pgd->DrawPrimitives(GFX_LINESTRIP, ctSamples - 1, 0);
  }

  // Maximum at the top, average in the middle, minimum at the bottom.
  const FLOAT afValues[3] = {fMax, fAverage, fMin};
  for (INDEX i = 0; i < 3; i++) {
    const CString str = CString::PrintF("%1", afValues[i]);
    Vector2f vText(0, 0);
    const FLOAT fTextHeight = txtMeasureText(vText, str.ConstData(), nullptr).y;
    const FLOAT fY = i == 0 ? fY0 : (i == 1 ? (fY0 + fY1 - fTextHeight) * 0.5f : fY1 - fTextHeight);
    gfxDrawText3D(str.ConstData(), Vector3f(fX0 + 2, fY, 0), GraphColor(afValues[i], 0xFF));
  }
}
