// The end of a frame: frame-rate limit, finish policy, present, counters,
// texture-filter settings and the occlusion-query sweep.

#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Platform/Threads/PlatformSleep.h"
#include "Platform/PlatformTime.h"
#include <algorithm>
#include <cmath>

FLOAT prf_tmRefreshInterval = 1.0f;
INDEX gfx_iWaitVSyncs = 1;
// Clamped to 0..3 at each present. 2 waits for the device after presenting and 3 before it, both
// only while gfx_iWaitVSyncs is 0 or less; 0 and 1 add no wait here.
INDEX gfx_iFinish = 0;
// Read as decimal digits, hundreds, tens and units, with 0, 1 and 2 as short forms;
// texNormalizeFilterSettings turns it into gfx_iCurrentTexFilter.
INDEX tex_iFiltering = 22;
INDEX tex_iAnisotropy = 4;
FLOAT tex_fLODBias = 0.0f;
INDEX gfx_iCurrentTexFilter = GFX_BILINEAR_BILINEAR_LINEAR;
BOOL gfx_bScreenShotRequested = FALSE;

FLOAT gfx_fBrightness = 0.0f;
FLOAT gfx_fContrast = 1.0f;
FLOAT gfx_fGammaCorrection = 1.0f;
FLOAT gfx_fSaturation = 0.0f;
// The part of the screen's width and height that menus and the HUD keep to.
FLOAT gfx_fSafeAreaX = 1.0f, gfx_fSafeAreaY = 1.0f;
FLOAT gfx_fRedBias = 1.0f, gfx_fGreenBias = 1.0f, gfx_fBlueBias = 1.0f;
INDEX gfx_iOutputLevels = 256;

static constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr ULONG ulSaved = ulCvar | MDGF_SAVED;
static constexpr SDeclHint _adhSystemOption[] = {{"systemoption", ""}};
static constexpr SDeclHint _adhVersion2[] = {{"version", "2"}};
static constexpr SDeclRecord _adrSwapBuffers[] = {
  MD_GLOBAL(prf_tmRefreshInterval, "FLOAT").Flags(ulSaved),
  MD_GLOBAL(gfx_iWaitVSyncs, "INDEX").Flags(ulSaved),
  MD_GLOBAL(gfx_iFinish, "INDEX").Flags(ulSaved),
  MD_GLOBAL(tex_iFiltering, "INDEX").Flags(ulSaved),
  MD_GLOBAL(tex_iAnisotropy, "INDEX").Flags(ulSaved).Hints(_adhVersion2),
  MD_GLOBAL(tex_fLODBias, "FLOAT").Flags(ulSaved),
  MD_GLOBAL(gfx_fBrightness, "FLOAT").Flags(ulSaved).Hints(_adhSystemOption),
  MD_GLOBAL(gfx_fContrast, "FLOAT").Flags(ulSaved).Hints(_adhSystemOption),
  MD_GLOBAL(gfx_fGammaCorrection, "FLOAT").Flags(ulSaved).Hints(_adhSystemOption),
  MD_GLOBAL(gfx_fSaturation, "FLOAT").Flags(ulSaved).Hints(_adhSystemOption),
  MD_GLOBAL(gfx_fSafeAreaX, "FLOAT").Flags(ulSaved).Hints(_adhSystemOption),
  MD_GLOBAL(gfx_fSafeAreaY, "FLOAT").Flags(ulSaved).Hints(_adhSystemOption),
  MD_GLOBAL(gfx_fRedBias, "FLOAT").Flags(ulSaved),
  MD_GLOBAL(gfx_fGreenBias, "FLOAT").Flags(ulSaved),
  MD_GLOBAL(gfx_fBlueBias, "FLOAT").Flags(ulSaved),
  MD_GLOBAL(gfx_iOutputLevels, "INDEX").Flags(ulSaved),
  MD_FUNCTION(0, gfuTakeScreenShot, "void"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/SwapBuffers", _adrSwapBuffers);

// Only leaves a request behind; no picture is taken during the call.
void gfuTakeScreenShot(void) { gfx_bScreenShotRequested = TRUE; }

// The variables are saved and typed by users: a value that is no number, or
// one that would squeeze the contents to nothing or past the screen, reads
// as the nearest sensible fraction (NaN and infinities as the whole screen).
static FLOAT SaneSafeArea(FLOAT fArea) {
  // Tested ahead of the clamp, which would hand a NaN straight back because its comparisons are
  // all false.
  if (!std::isfinite(fArea)) return 1.0f;
  return std::clamp(fArea, GFX_MIN_SAFE_AREA, 1.0f);
}
// The variable itself keeps what the user typed; only the value handed out is corrected.
FLOAT gfxGetSafeAreaX(void) { return SaneSafeArea(gfx_fSafeAreaX); }
FLOAT gfxGetSafeAreaY(void) { return SaneSafeArea(gfx_fSafeAreaY); }

// Runs after each present, so a changed setting takes effect between frames.
void texNormalizeFilterSettings(void) {
  const INDEX iValue = tex_iFiltering;
  INDEX h, t, o;
  if (iValue >= 0 && iValue <= 2) {
    // 0, 1 and 2 stand for 11, 21 and 22.
    static const INDEX aiShort[3] = {11, 21, 22};
    h = 0;
    t = aiShort[iValue] / 10;
    o = aiShort[iValue] % 10;
  } else {
    // Each digit is limited by itself and the result written back: 35 becomes 22, 999 becomes 222
    // and a negative value 10. The result is never below 10, so the next pass cannot mistake it
    // for a short form.
    const INDEX iAbs = iValue < 0 ? 0 : iValue;
    h = std::clamp<INDEX>(iAbs / 100, 0, 2);
    t = std::clamp<INDEX>(iAbs / 10 % 10, 1, 2);
    o = std::clamp<INDEX>(iAbs % 10, 0, 2);
    tex_iFiltering = 100 * h + 10 * t + o;
  }
  static const INDEX aiTable[12] = {0, 4, 8, 2, 6, 10, 1, 5, 9, 3, 7, 11};
  // Without a hundreds digit the tens digit takes its place. For 22 that gives o = 2, t = 2 and m
  // = 1, so index 2 + 3 + 6 = 11, the table's last entry.
  const INDEX m = h >= 1 ? h - 1 : t - 1;
  gfx_iCurrentTexFilter = aiTable[o + 3 * (t - 1) + 6 * m];
  // The sampler state holds anisotropy in one byte, hence 255. The outer maximum keeps the upper
  // bound from falling below the lower one when the device reports 0.
  tex_iAnisotropy = std::clamp<INDEX>(tex_iAnisotropy, 1, std::max<INDEX>(1, std::min<INDEX>(gfx_iMaxTextureAnisotropy, 255)));
  tex_fLODBias = std::clamp(tex_fLODBias, -gfx_fMaxTextureLODBias, gfx_fMaxTextureLODBias);
}

static ULONG FloatBits(FLOAT f) {
  ULONG ul;
  // Copies the bits unchanged, where a cast would convert the value and drop its fraction.
  memcpy(&ul, &f, sizeof(ul));
  return ul;
}

// Limits the colour settings and sends the device a new ramp only when their combined key has
// changed since the last one sent.
static void UpdateGammaRamp(CGfxDevice *pgd) {
  static ULONG ulLastKey = 0;
  gfx_fBrightness = std::clamp(gfx_fBrightness, -0.9f, 0.9f);
  gfx_fContrast = std::clamp(gfx_fContrast, 0.1f, 10.0f);
  // The lower bound keeps the exponent 1 / gamma finite.
  gfx_fGammaCorrection = std::clamp(gfx_fGammaCorrection, 0.1f, 10.0f);
  gfx_fRedBias = std::clamp(gfx_fRedBias, 0.0f, 10.0f);
  gfx_fGreenBias = std::clamp(gfx_fGreenBias, 0.0f, 10.0f);
  gfx_fBlueBias = std::clamp(gfx_fBlueBias, 0.0f, 10.0f);
  // At least 2 levels, since the ramp divides by the level count less one.
  gfx_iOutputLevels = std::clamp<INDEX>(gfx_iOutputLevels, 2, 256);
  if (!(gfx_ulCapabilities & GFXF_GAMMARAMP)) return;
  // Built from the limited values, so two settings beyond the same limit do not cause another
  // upload.
  const ULONG ulKey = (FloatBits(gfx_fBrightness) + FloatBits(gfx_fContrast)) ^ (FloatBits(gfx_fGammaCorrection) -
                      FloatBits(gfx_fRedBias)) ^ (FloatBits(gfx_fGreenBias) + FloatBits(gfx_fBlueBias) * 3) ^
                      (ULONG)gfx_iOutputLevels * 0x9E3779B9UL;
  if (ulKey == ulLastKey) return;
  ulLastKey = ulKey;
  // Three runs of 256 entries, red, green, then blue: green's entry 10 is at 266.
  UWORD auwRamp[3 * 256];
  const FLOAT afBias[3] = {gfx_fRedBias, gfx_fGreenBias, gfx_fBlueBias};
  const FLOAT fLevels = (FLOAT)(gfx_iOutputLevels - 1);
  for (INDEX c = 0; c < 3; c++) {
    for (INDEX i = 0; i < 256; i++) {
      FLOAT f = powf(i / 255.0f, 1.0f / gfx_fGammaCorrection);
      // Contrast turns about 0.5, so mid grey moves only with brightness.
      f = (f - 0.5f) * gfx_fContrast + 0.5f + gfx_fBrightness;
      f = std::clamp(f * afBias[c], 0.0f, 1.0f);
      // Rounds to the nearest output level; with 2 levels every entry ends as 0 or 1. At the
      // default settings entry 128 stays 128/255 and is stored as 32896.
      f = floorf(f * fLevels + 0.5f) / fLevels;
      auwRamp[c * 256 + i] = (UWORD)(f * 65535.0f + 0.5f);
    }
  }
  pgd->SetGammaRamp(auwRamp);
}

static const IDENT &RenderingScope(void) {
  static const IDENT id = IDENT::FromString("Rendering");
  return id;
}
static const IDENT &SwapBuffersScope(void) {
  static const IDENT id = IDENT::FromString("Swap buffers");
  return id;
}

void CGfxDevice::SwapBuffers(CWindowCanvas *pwc, BOOL bNoFrameLimit) {
  // Read once, so that the scopes opened here are closed even if profiling is switched during the
  // call.
  const BOOL bProfiling = prfIsProfilingActive();
  CProfileTimer *pptPrevious = bProfiling ? prfBeginRootScope(RenderingScope()) : nullptr;
  if (gfx_ulCapabilities & GFXF_FULLSCREEN) {
    UpdateGammaRamp(this);
    // A full-screen device presents through its own canvas, whatever the caller passed.
    pwc = gd_pwcFullScreen;
  } else if (pwc == nullptr) {
    // The cast gives null when the current canvas is not a window's; nothing is then presented and
    // no frame is counted.
    pwc = dynamic_cast<CWindowCanvas *>(gd_pcvCurrent);
  }
  if (pwc == nullptr) {
    if (bProfiling) prfEndRootScope(pptPrevious);
    return;
  }
  if (bProfiling) prfBeginScope(SwapBuffersScope());
  if (!bNoFrameLimit) {
    const UQUAD uqNow = pltGetMonotonicNanoseconds();
    const UQUAD uqMinimum = (UQUAD)((DOUBLE)gfxGetMinimumFrameTime() * 1e9);
    // The first present is not delayed, and the order test keeps the unsigned difference from
    // wrapping. With the last present at 100 ms, a minimum of 20 ms and the time now 105 ms, it
    // sleeps until 120 ms.
    if (gd_uqLastPresent != 0 && uqNow > gd_uqLastPresent && uqNow - gd_uqLastPresent < uqMinimum) {
      pltSleepUntilNanoseconds(gd_uqLastPresent + uqMinimum);
    }
    // Read again after the sleep, so the next interval counts from the actual wake-up and a late
    // one is not made up by a shorter frame.
    gd_uqLastPresent = pltGetMonotonicNanoseconds();
  }
  gfx_iFinish = std::clamp<INDEX>(gfx_iFinish, 0, 3);
  if (gfx_iFinish == 3 && gfx_iWaitVSyncs <= 0) Finish(FALSE);
  EndFrame(pwc, bNoFrameLimit);
  if (gfx_iFinish == 2 && gfx_iWaitVSyncs <= 0) Finish(FALSE);
  pwc->MeasureFrameRate();
  gd_ulDrawPortCRC = 0;
  pwc->wc_ctFramesPresented++;
  gfx_ulFrameCounter++;
  texNormalizeFilterSettings();
  gfxSweepOcclusionQueries();
  if (bProfiling) {
    // The inner scope closes before the root scope that encloses it.
    prfEndScope();
    prfEndRootScope(pptPrevious);
  }
}
