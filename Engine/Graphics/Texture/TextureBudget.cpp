/*
 * Keeps the frame's upload budget and the proxy switch as globals that the reset refills and
 * clears together. A view scope saves the switch, sets it from the time since that view was last
 * drawn, and puts the saved value back on destruction, so nested scopes unwind in order.
 */
#include "Engine/Graphics/Texture/TextureBudget.h"
#include "Engine/Reflection/Declare/Declare.h"

FLOAT tex_fAllowedUploadBurstMB = 1.0f;
FLOAT tex_fUploadBudgetMB = 1.0f;
BOOL renViewContinuity = FALSE;

static constexpr SDeclRecord _adrTextureBudget[] = {
  MD_GLOBAL(tex_fAllowedUploadBurstMB, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
};
MD_DECLARE_BLOCK("Engine", "Graphics/TextureBudget", _adrTextureBudget);

void gfxResetTextureBudget(void) {
  tex_fUploadBudgetMB = tex_fAllowedUploadBurstMB;
  renViewContinuity = FALSE;
}

// A view never drawn has time 0, long before the real-time clock's start.
static constexpr FLOAT VIEW_CONTINUITY_SECONDS = 0.1f;

CViewProxyScope::CViewProxyScope(Time &tmLastRendered)
  : vps_tmLastRendered(tmLastRendered), vps_bWasAllowed(renViewContinuity) {
  const Time tmNow = timGetRealTime();
  renViewContinuity = timToSeconds(tmNow - vps_tmLastRendered) < VIEW_CONTINUITY_SECONDS;
}

CViewProxyScope::~CViewProxyScope() {
  renViewContinuity = vps_bWasAllowed;
  // Stamped at the end, so the time spent drawing does not count towards the gap.
  vps_tmLastRendered = timGetRealTime();
}
