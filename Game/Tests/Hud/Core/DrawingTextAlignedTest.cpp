// A text anchored to a point by its ends or centre, drawn with the default
// font; without a default font or without text only the guard reports.
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Hud/Core/DrawingTextAligned.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Text/TextLayout.h"

namespace {

class HudTextAligned : public HudDrawingFixture {
protected:
  CFontInstance ta_fi;

  void SetUp(void) override {
    HudDrawingFixture::SetUp();
    ta_fi = Common().cshep_fiFont;
    gfxSetDefaultFont(&ta_fi);
  }
  void TearDown(void) override {
    gfxSetDefaultFont(hdf_pfiWas);
    HudDrawingFixture::TearDown();
  }
  // The box around every quad drawn.
  Box2f Drawn(void) const {
    Box2f box = Box2f::Empty();
    for (const SHudDraw &hd : hdf_hqd.hqd_ahd) {
      box.x0 = std::min(box.x0, hd.hd_box.x0);
      box.y0 = std::min(box.y0, hd.hd_box.y0);
      box.x1 = std::max(box.x1, hd.hd_box.x1);
      box.y1 = std::max(box.y1, hd.hd_box.y1);
    }
    return box;
  }
};

}  // namespace

TEST_F(HudTextAligned, EachAnchorPutsItsPartOfTheTextOnThePoint) {
  Vector2f vSize(0, 0);
  txtMeasureText(vSize, "Credits", &ta_fi);
  ASSERT_GT(vSize.x, 0.0f);
  const struct {
    INDEX iHorizontal, iVertical;
    FLOAT fLeft, fTop;  // where the text's box starts, from the point
  } aCases[] = {
    {0, 0, 0.0f, 0.0f},
    {1, 0, -vSize.x, 0.0f},
    {2, 0, -vSize.x / 2, 0.0f},
    {0, 1, 0.0f, -vSize.y},
    {2, 2, -vSize.x / 2, -vSize.y / 2},
    {7, -3, 0.0f, 0.0f},  // any other value starts it at the point
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.iHorizontal << " " << c.iVertical);
    ForgetDrawn();
    hudPrintTextAligned("Credits", Vector2f(300, 200), c.iHorizontal, c.iVertical);
    const Box2f box = Drawn();
    // Glyphs sit inside their cells: within a pixel of the text's box.
    EXPECT_NEAR(box.x0, 300.0f + c.fLeft, 1.5f);
    EXPECT_NEAR(box.y0, 200.0f + c.fTop, 1.5f);
    EXPECT_LE(box.x1, 300.0f + c.fLeft + vSize.x + 0.5f);
  }
}

TEST_F(HudTextAligned, WithoutADefaultFontOrWithoutTextTheGuardTripsAndNothingIsDrawn) {
  CFontInstance fiNoFont;
  const struct {
    const char *strCase;
    CFontInstance *pfi;
    const char *strText;
  } aCases[] = {{"no default font", nullptr, "Line"}, {"a default without a font", &fiNoFont, "Line"},
                {"no text", &ta_fi, ""}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    gfxSetDefaultFont(c.pfi);
    dbgRearmCodeGuardSites();
    const INDEX ctGuards = dbgGetCodeGuardReportCount();
    hudPrintTextAligned(c.strText, Vector2f(10, 10), 0, 0);
    hudPrintTextAligned(c.strText, Vector2f(10, 10), 0, 0);
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
    EXPECT_TRUE(hdf_hqd.hqd_ahd.empty());
  }
  gfxSetDefaultFont(&ta_fi);
}
