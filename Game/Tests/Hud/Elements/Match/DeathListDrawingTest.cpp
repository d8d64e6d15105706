// What a player sees of the list of deaths: the messages down from the
// record's point in white, each fading out after its stay.

#include "Game/Tests/Hud/Elements/Texts/TextElementsSupport.h"
#include "Game/Hud/Elements/Match/PlayerDeathHudElement.h"
#include <gtest/gtest.h>

namespace {

class DeathListDrawing : public HudTextElementsFixture {
protected:
  CPlayerDeathHudElementParams *dl_ppdhep = nullptr;
  CPlayerDeathHudElement *dl_ppdhe = nullptr;

  void SetUp(void) override {
    HudTextElementsFixture::SetUp();
    dl_ppdhe = NewElement<CPlayerDeathHudElement>(dl_ppdhep);
    dl_ppdhep->pdhep_fiMessage = Common().cshep_fiFont;
    dl_ppdhep->hep_vPosition = Vector2f(20.0f, 50.0f);
  }
  void Draw(void) {
    ForgetDrawn();
    dl_ppdhe->Render(nullptr, nullptr);
  }
};

TEST_F(DeathListDrawing, AMessageStaysThreeSecondsThenFadesOverTheFadeOutTimeAndGoes) {
  At(100.0);
  dl_ppdhe->AddDeath("Ann killed Bob.");
  const struct {
    DOUBLE dAt;
    INDEX ctDraws;
    COLOR colText;
  } aCases[] = {
    {101.0, 1, 0xFFFFFFFFUL},   // staying
    {103.0, 1, 0xFFFFFFFFUL},   // the last moment of the stay
    {103.5, 1, 0x7FFFFFFFUL},   // half faded: trunc(0.5 x 255)
    {103.9, 1, 0x19FFFFFFUL},
    {104.01, 0, 0},             // gone
  };
  for (const auto &c : aCases) {
    At(c.dAt);
    Draw();
    const std::vector<SHudDraw> ahd = GlyphDraws();
    ASSERT_EQ((INDEX)ahd.size(), c.ctDraws) << c.dAt;
    if (c.ctDraws == 0) continue;
    EXPECT_EQ(ahd[0].hd_col, c.colText) << c.dAt;
    // Drawn at the record's point in draw-port pixels.
    EXPECT_NEAR(ahd[0].hd_box.x0, 20.0f, 1.0f) << c.dAt;
    EXPECT_NEAR(ahd[0].hd_box.y0, 50.0f, 2.0f) << c.dAt;
  }
  EXPECT_EQ(dl_ppdhe->pdhe_apdPlayersDeaths.Count(), 0);
}

TEST_F(DeathListDrawing, LaterDeathsGoBelowTheEarlierOnes) {
  At(100.0);
  dl_ppdhe->AddDeath("First");
  At(101.0);
  dl_ppdhe->AddDeath("Second");
  Draw();
  const std::vector<SHudDraw> ahd = GlyphDraws();
  ASSERT_EQ(ahd.size(), 2u);
  Vector2f vSize(0, 0);
  const FLOAT fLine = txtMeasureText(vSize, "First", &dl_ppdhep->pdhep_fiMessage).y;
  ASSERT_GT(fLine, 0.0f);
  EXPECT_NEAR(ahd[1].hd_box.y0 - ahd[0].hd_box.y0, fLine, 0.5f);
  EXPECT_EQ(ahd[0].hd_ctQuads, 5);
  EXPECT_EQ(ahd[1].hd_ctQuads, 6);
}

TEST_F(DeathListDrawing, NoFadeTimeOrNoFontDrawsNothing) {
  At(100.0);
  dl_ppdhe->AddDeath("Ann killed Bob.");
  dl_ppdhep->pdhep_fFadeOutTime = 0.0f;
  Draw();
  EXPECT_TRUE(GlyphDraws().empty());
  // A time that is no number from a record counts as none: the message goes
  // once its stay is over.
  dl_ppdhep->pdhep_fFadeOutTime = std::numeric_limits<FLOAT>::quiet_NaN();
  At(103.1);
  Draw();
  EXPECT_TRUE(GlyphDraws().empty());
  EXPECT_EQ(dl_ppdhe->pdhe_apdPlayersDeaths.Count(), 0);
  dl_ppdhep->pdhep_fFadeOutTime = 1.0f;
  dl_ppdhep->pdhep_fiMessage.SetFont(nullptr);
  dl_ppdhe->AddDeath("Bob killed Ann.");
  Draw();
  EXPECT_TRUE(GlyphDraws().empty());
  EXPECT_EQ(dl_ppdhe->pdhe_apdPlayersDeaths.Count(), 1);
}

}  // namespace
