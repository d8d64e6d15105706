// The frame's filled box: its colour over its whole box, under what it
// holds, and nothing at all without alpha.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Widgets/Frame/EffectWidget.h"

using namespace wds;

namespace {

class EffectWidget : public WidgetDrawingFixture {
protected:
  CWidget *ew_pwidRoot = nullptr;
  void SetUp() override {
    WidgetDrawingFixture::SetUp();
    ew_pwidRoot = NewWidget<CHolderWidget>(nullptr, wts::WTS_FULL, "Root");
  }
  void TearDown() override {
    delete ew_pwidRoot;
    WidgetDrawingFixture::TearDown();
  }
};

TEST_F(EffectWidget, ItFillsItsWholeBoxInItsColourOnlyWithAlpha) {
  CEffectWidget *pew = NewWidget<CEffectWidget>(ew_pwidRoot, Box2f(10, 400, 630, 480), "Band");
  EXPECT_FALSE(pew->IsFocusable());
  pew->wid_ulEffectType = WET_BLEND_EFFECT;
  pew->wid_colEffect = 0x00FFFFFFUL;
  wdf_qd.rd_ardDraws.clear();
  Draw(ew_pwidRoot);
  EXPECT_TRUE(wdf_qd.rd_ardDraws.empty());
  pew->wid_colEffect = 0x80102030UL;
  Draw(ew_pwidRoot);
  ASSERT_EQ(wdf_qd.rd_ardDraws.size(), 1u);
  EXPECT_EQ(wdf_qd.rd_ardDraws[0].rd_gp, GFX_QUADS);
  // In the band's own draw port, blended.
  Box2f boxDrawn = Box2f::Empty();
  for (const Vector3f &v : wdf_qd.qd_avPos) boxDrawn.Include(Vector2f(v.x, v.y));
  EXPECT_EQ(boxDrawn, Box2f(0, 0, 620, 80));
  ASSERT_FALSE(wdf_qd.qd_acol.empty());
  for (COLOR col : wdf_qd.qd_acol) EXPECT_EQ(col, 0x80102030UL);
  EXPECT_TRUE(wdf_qd.gd_bAlphaBlend);
}

// A colour to multiply by makes a multiplying box, which draws even with
// no alpha (black darkens, white keeps).
TEST_F(EffectWidget, AnEffectColourMultipliesTheBoxByIt) {
  CEffectWidget *pew = NewWidget<CEffectWidget>(ew_pwidRoot, Box2f(0, 0, 640, 480), "Fade");
  pew->SetBlur(3.0f);
  pew->SetEffectColor(0x00406080UL);
  EXPECT_EQ(pew->wid_ulEffectType, WET_MULTIPLY_EFFECT);
  EXPECT_EQ(pew->wid_colEffect, 0x00406080UL);
  wdf_qd.rd_ardDraws.clear();
  Draw(ew_pwidRoot);
  ASSERT_EQ(wdf_qd.rd_ardDraws.size(), 1u);
  ASSERT_FALSE(wdf_qd.qd_acol.empty());
  for (COLOR col : wdf_qd.qd_acol) EXPECT_EQ(col, 0x00406080UL);
}

}  // namespace
