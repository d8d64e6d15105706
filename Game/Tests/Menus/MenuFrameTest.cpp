// The menus' frame drawing on a recording device: the clears of the screens
// that cover or show the ones below, the cleared picture without screens,
// the profile line over everything, and the clock the widgets evaluate at.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/MenuFrame.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/GfxEnums.h"
#include <gtest/gtest.h>

using namespace wds;

namespace {

// A screen that notes the evaluation time it is drawn at.
class CClockScreen : public CMenuScreen {
public:
  std::vector<Time> cs_atmDrawn;
  void Render(CDrawPort *pdp) override {
    cs_atmDrawn.push_back(tim_tmCurrentTime);
    CMenuScreen::Render(pdp);
  }
};

class MenuFrame : public WidgetDrawingFixture {
protected:
  BOOL mf_bShowProfileWas = FALSE;
  Time mf_tmCurrentWas, mf_tmNowWas;
  void SetUp() override {
    WidgetDrawingFixture::SetUp();
    mf_bShowProfileWas = men_bShowActiveProfile;
    mf_tmCurrentWas = tim_tmCurrentTime;
    mf_tmNowWas = wts::wts_tmNow;
    gfxSetDefaultFont(&wdf_fi);
  }
  void TearDown() override {
    men_bShowActiveProfile = mf_bShowProfileWas;
    timSetCurrentTime(mf_tmCurrentWas);
    wts::wts_tmNow = mf_tmNowWas;
    WidgetDrawingFixture::TearDown();
  }
  // One frame of the menus on the canvas, after forgetting what was drawn.
  void RenderFrame(void) {
    wdf_qd.qd_adq.clear();
    wdf_qd.qd_aulClears.clear();
    menRenderScreens(wdf_pcv->cv_pdpDrawPort);
  }
  void Pop(void) { menGetScreenStack().mss_pmsTop = menGetScreenStack().mss_pmsTop->ms_pmsBelow; }
};

TEST_F(MenuFrame, AnOpaqueScreenStartsOnAClearPictureAndASeeThroughOneOverTheOneBelow) {
  RenderFrame();
  EXPECT_EQ(wdf_qd.qd_aulClears, std::vector<ULONG>{GFX_ALL_BUFFERS});
  CClockScreen cs;
  cs.SetOpaque(FALSE);
  MakeTop(&cs);
  RenderFrame();
  // The one below is drawn first.
  EXPECT_EQ(wdf_qd.qd_aulClears, (std::vector<ULONG>{GFX_ALL_BUFFERS, GFX_DEPTH_STENCIL}));
  EXPECT_EQ(cs.cs_atmDrawn.size(), 1u);
  EXPECT_EQ(GFX_ALL_BUFFERS, 7u);
  EXPECT_EQ(GFX_DEPTH_STENCIL, 6u);
  // Without screens the picture is cleared all the same.
  Pop();
  Pop();
  ASSERT_EQ(menGetActiveScreen(), nullptr);
  RenderFrame();
  EXPECT_EQ(wdf_qd.qd_aulClears, std::vector<ULONG>{GFX_ALL_BUFFERS});
  EXPECT_TRUE(wdf_qd.qd_adq.empty());
}

TEST_F(MenuFrame, TheActiveProfileLineIsDrawnAtFiftyAHundredOverTheScreensOrNone) {
  RenderFrame();
  EXPECT_TRUE(Glyphs().empty());
  men_bShowActiveProfile = TRUE;
  for (BOOL bScreens : {TRUE, FALSE}) {
    if (!bScreens) Pop();
    RenderFrame();
    const std::vector<SDrawnQuad> adq = Glyphs();
    // "Unknown profile": a glyph for each character (the test font draws
    // the space too), the first at (50, 100); glyphs sit half a pixel up and
    // left, on the pixels' centres.
    ASSERT_EQ(Printed(), "AAAAAAAAAAAAAAA") << bScreens;
    EXPECT_EQ(adq[0].OnCanvas().x0 + 0.5f, 50.0f) << bScreens;
    EXPECT_EQ(adq[0].OnCanvas().y0 + 0.5f, 100.0f) << bScreens;
    EXPECT_GT(adq.back().OnCanvas().x0, adq[0].OnCanvas().x0 + 100.0f) << bScreens;
    // Over the clears.
    EXPECT_FALSE(wdf_qd.qd_aulClears.empty());
  }
}

TEST_F(MenuFrame, ScreensAreDrawnAtTheMenusClockAndTheEvaluationTimeIsPutBack) {
  CClockScreen cs;
  MakeTop(&cs);
  timSetCurrentTime(Time{12345});
  wts::wts_tmNow = Time{wts::wts_tmNow.value + TIM_ONESECOND};
  RenderFrame();
  ASSERT_EQ(cs.cs_atmDrawn.size(), 1u);
  EXPECT_EQ(cs.cs_atmDrawn[0].value, wts::wts_tmNow.value);
  EXPECT_EQ(tim_tmCurrentTime.value, 12345);
  Pop();
}

}  // namespace
