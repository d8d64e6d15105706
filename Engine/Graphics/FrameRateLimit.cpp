#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Platform/Threads/PlatformSleep.h"
#include "Platform/PlatformTime.h"

INDEX gfx_iMaxFPSActive = 10000;
INDEX gfx_iMaxFPSInactive = 20;
static FLOAT gfx_fMinimumFrameTime = 0.0f;

static constexpr ULONG ulSavedCvar = MDGF_CONSOLEVAR | MDGF_SAVED | MDGF_CONSOLEMARK;
static constexpr SDeclRecord _adrFrameRateLimit[] = {
  MD_GLOBAL(gfx_iMaxFPSActive, "INDEX").Alias("maxfps").Flags(ulSavedCvar),
  MD_GLOBAL(gfx_iMaxFPSInactive, "INDEX").Alias("maxfpsinactive").Flags(ulSavedCvar),
};
MD_DECLARE_BLOCK("Engine", "Graphics/FrameRateLimit", _adrFrameRateLimit);

void gfxUpdateFrameRateLimit(INDEX iCap) {
  if (gfx_iMaxFPSActive < GFX_MINIMUM_FPS) gfx_iMaxFPSActive = GFX_MINIMUM_FPS;
  if (gfx_iMaxFPSInactive < GFX_MINIMUM_FPS) gfx_iMaxFPSInactive = GFX_MINIMUM_FPS;
  // A run without a window (a dedicated server, no display) has no window
  // that is active: it keeps the pace of one in the background, so that it
  // sleeps between its frames instead of running them back to back with
  // nothing to show.
  const BOOL bWindowless = wnd_bWindowlessMode || !wndIsDisplayAvailable();
  const BOOL bActive = !bWindowless && (wnd_pWindowSystem == nullptr || wnd_pWindowSystem->IsApplicationActive());
  INDEX iRate = bActive ? gfx_iMaxFPSActive : gfx_iMaxFPSInactive;
  if (iCap != 0 && iCap < iRate) iRate = iCap;
  // A negative cap from a caller must not make a negative frame time.
  if (iRate < 1) iRate = 1;
  gfx_fMinimumFrameTime = 1.0f / (FLOAT)iRate;
}

FLOAT gfxGetMinimumFrameTime(void) { return gfx_fMinimumFrameTime; }

void gfxWaitForFrameRateLimit(void) {
  static UQUAD uqLast = 0;
  if (uqLast != 0) {
    const UQUAD uqMinimum = (UQUAD)((DOUBLE)gfxGetMinimumFrameTime() * 1e9);
    pltSleepUntilNanoseconds(uqLast + uqMinimum);
  }
  uqLast = pltGetMonotonicNanoseconds();
}
