// The assistant-count gauge: the number of unread messages of the player's
// holder (the project's outside the single-player game), shown by the
// record's rendering choice, with the icon blinking slowly.
#include "Game/Tests/Hud/Elements/Messages/MessagesWorldSupport.h"
#include "Game/Hud/Core/HudCvars.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include <gtest/gtest.h>

namespace {

class OrvantaCountGauge : public MessagesWorldFixture {
protected:
  INDEX ocg_bShowInfoWas = hud_bShowInfo;

  void SetUp(void) override {
    MessagesWorldFixture::SetUp();
    hud_bShowInfo = TRUE;
  }
  void TearDown(void) override {
    hud_bShowInfo = ocg_bShowInfoWas;
    MessagesWorldFixture::TearDown();
  }
  CHudElementParams *Record(void) const { return mwf_pose->he_hhepParams.Get(); }
};

}  // namespace

TEST_F(OrvantaCountGauge, ItCountsTheUnreadMessagesAndShowsByItsRecord) {
  ASSERT_NE(Record(), nullptr);
  // Each row: the messages held (read, unread), the record's choice, what
  // shows.
  const struct {
    INDEX ctRead, ctUnread;
    RenderHudElement rhe;
    BOOL bVisible;
    const char *strText;
  } aCase[] = {
    {0, 0, RHE_AUTO, FALSE, ""},   {0, 0, RHE_ALWAYS_WHEN_NEEDED, FALSE, ""},
    {1, 2, RHE_AUTO, TRUE, "2"},   {2, 0, RHE_AUTO, FALSE, "0"},
    {2, 0, RHE_ALWAYS, TRUE, "0"}, {2, 0, RHE_IF_HUD_IS_RENDERED, TRUE, "0"},
  };
  for (const auto &c : aCase) {
    SCOPED_TRACE(testing::Message() << c.ctRead << " read, " << c.ctUnread << " unread, render " << c.rhe);
    Messages().Reset();
    mwf_pose->hshe_strText = "";
    mwf_pose->hshe_ibmIconBlinkingMode = IBM_NONE;
    for (INDEX i = 0; i < c.ctRead; i++) Hold(NewMessage(NMC_STRATEGY), TRUE);
    for (INDEX i = 0; i < c.ctUnread; i++) Hold(NewMessage(NMC_ENEMY), FALSE);
    Record()->hep_rheRender = c.rhe;
    mwf_pose->Step();
    EXPECT_EQ(mwf_pose->he_bIsVisible, c.bVisible);
    EXPECT_STREQ(mwf_pose->hshe_strText.ConstData(), c.strText);
    // Only a holder with messages makes the icon blink.
    EXPECT_EQ(mwf_pose->hshe_ibmIconBlinkingMode, c.ctRead + c.ctUnread > 0 ? IBM_SLOW : IBM_NONE);
  }
}

TEST_F(OrvantaCountGauge, OutsideTheSinglePlayerGameTheProjectsMessagesCount) {
  Hold(NewMessage(), FALSE);
  SetGameType(GT_COOPERATIVE);
  OrvantaMessagePath nmp;
  mwf_pgame->pi_nmhOrvantaMessages.Reset();
  for (INDEX i = 0; i < 3; i++) {
    ASSERT_TRUE(mwf_pgame->pi_nmhOrvantaMessages.AddMessage(NewMessage().Get(), nmp, FALSE));
  }
  mwf_pose->Step();
  EXPECT_STREQ(mwf_pose->hshe_strText.ConstData(), "3");
  SetGameType(GT_SINGLEPLAYER);
  mwf_pose->Step();
  EXPECT_STREQ(mwf_pose->hshe_strText.ConstData(), "1");
}

TEST_F(OrvantaCountGauge, TheIconBlinksSlowly) {
  Hold(NewMessage(), FALSE);
  mwf_pose->Step();
  ASSERT_EQ(mwf_pose->hshe_ibmIconBlinkingMode, IBM_SLOW);
  // The icon's drawing toggles it once 0.4 s have passed since the last
  // toggle: over two seconds of frames of a tenth it changes every fifth.
  const BOOL bFirst = mwf_pose->hshe_bIconVisible;
  INDEX ctToggles = 0;
  BOOL bWas = bFirst;
  for (INDEX iFrame = 1; iFrame <= 20; iFrame++) {
    Pass(0.1);
    mwf_pose->Step();
    mwf_pose->RenderIcon(nullptr, Box2f::Empty());
    if (mwf_pose->hshe_bIconVisible != bWas) {
      ctToggles++;
      EXPECT_EQ(iFrame % 5, 0) << iFrame;
    }
    bWas = mwf_pose->hshe_bIconVisible;
  }
  EXPECT_EQ(ctToggles, 4);
}
