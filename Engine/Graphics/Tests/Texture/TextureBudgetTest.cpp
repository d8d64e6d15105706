/*
 * Checks that the upload budget and the proxy switch are reset together, and that CViewProxyScope
 * allows proxies by the time since a view was last drawn, measured on a clock the test sets by
 * hand.
 */
#include "Engine/Graphics/Texture/TextureBudget.h"
#include <gtest/gtest.h>

namespace {
Time tbt_tmNow = {0};
Time TextureBudgetTestClock(void) { return tbt_tmNow; }
Time TbtSeconds(DOUBLE d) { return Time{(SQUAD)(d * (DOUBLE)TIM_ONESECOND)}; }
}  // namespace

TEST(TextureBudget, RefilledAndProxiesOffEveryFrame) {
  tex_fAllowedUploadBurstMB = 1.0f;
  // An overspent budget is not carried over: the reset gives 1, not 1 - 3.5.
  tex_fUploadBudgetMB = -3.5f;
  renViewContinuity = TRUE;
  gfxResetTextureBudget();
  EXPECT_EQ(tex_fUploadBudgetMB, 1.0f);
  EXPECT_FALSE(renViewContinuity);
}

TEST(TextureBudget, OnlyAViewShownContinuouslyMayUseProxies) {
  timSetRealTimeSource(TextureBudgetTestClock);
  tbt_tmNow = TbtSeconds(1000.0);
  renViewContinuity = FALSE;
  Time tmView = {0};
  {
    // Never drawn before: full textures.
    CViewProxyScope vps(tmView);
    EXPECT_FALSE(renViewContinuity);
  }
  EXPECT_EQ(tmView, tbt_tmNow);
  struct SCase { DOUBLE dPause; BOOL bAllowed; };
  for (const SCase &cs : {SCase{0.05, TRUE}, SCase{0.0999, TRUE}, SCase{0.1, FALSE}, SCase{2.0, FALSE}}) {
    tbt_tmNow = tmView + TbtSeconds(cs.dPause);
    // Starting from the opposite value shows both that the scope sets the switch and that it
    // restores it.
    renViewContinuity = !cs.bAllowed;
    {
      CViewProxyScope vps(tmView);
      EXPECT_EQ(renViewContinuity, cs.bAllowed) << cs.dPause;
      // Time moves on inside the scope, so the start and the end of drawing can be told apart.
      tbt_tmNow = tbt_tmNow + TbtSeconds(0.01);
    }
    // Restored, and the view's time is when its drawing ended.
    EXPECT_EQ(renViewContinuity, !cs.bAllowed);
    EXPECT_EQ(tmView, tbt_tmNow);
  }
  timSetRealTimeSource(nullptr);
}
