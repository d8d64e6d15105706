// The spinner turns in whole steps of its angular step (12 a turn at one
// turn a second) from its rotation start; its widget draws it as high as
// the box at the texture's aspect, aligned, and a hidden one starts again
// at angle 0 when shown.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Game/Tests/Menus/Widgets/WidgetReflectionSupport.h"
#include <cmath>
#include <set>

using namespace wds;

namespace {

class InfiniteProgressBar : public WidgetDrawingFixture {
protected:
  CWidget *ipb_pwidRoot = nullptr;
  Ptr<CStaticTexture> ipb_ptx;

  void SetUp() override {
    WidgetDrawingFixture::SetUp();
    ipb_pwidRoot = NewWidget<CHolderWidget>(nullptr, wts::WTS_FULL, "Root");
    ipb_ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ipb_ptx->Initialize(64, 32, TXF_RGBA8, 0);
    ipb_ptx->tx_iGfxTexture = wdf_qd.CreateTexture(64, 32, 1, FALSE, GFX_RGBA8);
  }
  void TearDown() override {
    delete ipb_pwidRoot;
    ipb_ptx = nullptr;
    WidgetDrawingFixture::TearDown();
  }
  CInfiniteProgressBarWidget *NewSpinner(const Box2f &box) {
    CInfiniteProgressBarWidget *ppb = NewWidget<CInfiniteProgressBarWidget>(ipb_pwidRoot, box, "Spinner");
    ppb->wid_ipb.ipb_ptexTexture = ipb_ptx.Get();
    ppb->wid_wcsColorScheme.SetAll(0xC0FFA020UL);
    return ppb;
  }
  // The angle of the last quad drawn, from its first edge.
  FLOAT DrawnAngle(void) const {
    const std::vector<Vector3f> &av = wdf_qd.qd_avPos;
    if (av.size() < 4) return -1.0f;
    FLOAT a = std::atan2(av[3].y - av[0].y, av[3].x - av[0].x);
    return a < -1e-4f ? a + 2.0f * MTH_PI : a;
  }
};

TEST_F(InfiniteProgressBar, ANewSpinnerTurnsOnceASecondInTwelveStepsFromNow) {
  const CInfiniteProgressBar ipb;
  EXPECT_EQ(ipb.ipb_tmRotationStartTime, wts::Now());
  EXPECT_FLOAT_EQ(ipb.ipb_fRotationFrequency, 1.0f);
  EXPECT_FLOAT_EQ(ipb.ipb_fRotationStep, 0.5235988f);
  EXPECT_EQ(ipb.ipb_ptexTexture.Get(), nullptr);

  Ptr<CMenuPalette> pmpWas = menGetMenuPalette();
  Ptr<CMenuPalette> pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
  pmp->mp_wcsImages.SetAll(0xFF654321UL);
  pmp->mp_ptxInfiniteProgressBar = ipb_ptx.Get();
  menSetMenuPalette(pmp.Get());
  CInfiniteProgressBarWidget *ppb = new CInfiniteProgressBarWidget;
  menSetMenuPalette(pmpWas.Get());
  EXPECT_FALSE(ppb->IsFocusable());
  EXPECT_EQ(ppb->wid_wcsColorScheme.wcs_colDefaultBase, 0xFF654321UL);
  EXPECT_EQ(ppb->wid_ipb.ipb_ptexTexture.Get(), ipb_ptx.Get());
  EXPECT_EQ(ppb->wid_btBlendType, GFU_BT_TRANSLUCENT);
  EXPECT_EQ(ppb->wid_taAlignH, GFU_TEXTALIGN_CENTER);
  EXPECT_EQ(ppb->wid_taAlignV, GFU_TEXTALIGN_MIDDLE);
  delete ppb;
}

TEST_F(InfiniteProgressBar, TheSpinnerShowsTwelveDistinctAnglesASecond) {
  const Time tmStart = wts::Now();
  CInfiniteProgressBar ipb;
  std::set<INDEX> setiSteps;
  for (INDEX iMs = 0; iMs < 1000; iMs++) {
    const FLOAT a = ipb.GetAngle(Time{tmStart.value + (SQUAD)iMs * TIM_ONESECOND / 1000});
    const FLOAT fSteps = a / ipb.ipb_fRotationStep;
    ASSERT_NEAR(fSteps, std::round(fSteps), 1e-3f) << iMs;
    setiSteps.insert((INDEX)std::round(fSteps));
  }
  EXPECT_EQ(setiSteps.size(), 12u);
  EXPECT_EQ(*setiSteps.begin(), 0);
  EXPECT_EQ(*setiSteps.rbegin(), 11);
  // Before its start it turns back: a hair before is the last step. Twice
  // as fast, a quarter second is half a turn.
  EXPECT_NEAR(ipb.GetAngle(Time{tmStart.value - TIM_ONESECOND / 100}), 11.0f * ipb.ipb_fRotationStep, 1e-4f);
  ipb.ipb_fRotationFrequency = 2.0f;
  EXPECT_NEAR(ipb.GetAngle(Time{tmStart.value + TIM_ONESECOND / 4}), MTH_PI, 1e-4f);
  // A step that is not positive stays at 0.
  ipb.ipb_fRotationStep = 0.0f;
  EXPECT_EQ(ipb.GetAngle(Time{tmStart.value + TIM_ONESECOND / 4}), 0.0f);
}

TEST_F(InfiniteProgressBar, TheSymbolIsAsHighAsTheBoxAtTheTexturesAspectAndAligned) {
  const struct {
    ETextAlignHorizontal tah;
    ETextAlignVertical tav;
    Box2f boxExpected;
  } acases[] = {
    {GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE, {10, 0, 90, 40}},
    {GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP, {0, 0, 80, 40}},
    {GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_BOTTOM, {20, 0, 100, 40}},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << c.tah << "/" << c.tav);
    EXPECT_EQ(CInfiniteProgressBarWidget::GetSymbolBox(Vector2f(100, 40), Vector2f(64, 32), c.tah, c.tav),
              c.boxExpected);
  }
  EXPECT_TRUE(CInfiniteProgressBarWidget::GetSymbolBox(Vector2f(100, 40), Vector2f(0, 32), GFU_TEXTALIGN_CENTER,
                                                       GFU_TEXTALIGN_MIDDLE)
                .IsEmpty());

  // Drawn at angle 0 in the widget's colour and blending, which goes back
  // to translucent afterwards.
  CInfiniteProgressBarWidget *ppb = NewSpinner(Box2f(50, 60, 150, 100));
  ppb->wid_btBlendType = GFU_BT_ADD;
  Draw(ipb_pwidRoot);
  const std::vector<SDrawnQuad> adq = QuadsOf(ipb_ptx.Get());
  ASSERT_EQ(adq.size(), 1u);
  EXPECT_EQ(adq[0].OnCanvas(), Box2f(60, 60, 140, 100));
  EXPECT_EQ(adq[0].dq_col, 0xC0FFA020UL);
  wdf_qd.SetBlendType(GFU_BT_ADD);
  EXPECT_EQ(adq[0].dq_gbSrc, wdf_qd.gd_gbBlendSrc);
  EXPECT_EQ(adq[0].dq_gbDst, wdf_qd.gd_gbBlendDst);
  ppb->Hide();
  Draw(ipb_pwidRoot);
  EXPECT_TRUE(QuadsOf(ipb_ptx.Get()).empty());
}

TEST_F(InfiniteProgressBar, AHiddenAndShownSpinnerStartsAgainAtAngleZero) {
  const Time tmStart = wts::Now();
  CInfiniteProgressBarWidget *ppb = NewSpinner(Box2f(0, 0, 40, 40));
  wts::SetSecondsAfter(tmStart, 0.5);
  Draw(ipb_pwidRoot);
  EXPECT_NEAR(DrawnAngle(), MTH_PI, 1e-4f);
  // Hidden at 0.5 s, shown again at 0.7 s.
  ppb->Hide();
  Draw(ipb_pwidRoot);
  wts::SetSecondsAfter(tmStart, 0.7);
  ppb->Show();
  Draw(ipb_pwidRoot);
  EXPECT_NEAR(DrawnAngle(), 2.0f * ppb->wid_ipb.ipb_fRotationStep, 1e-4f);
  // Its layout while hidden restarts it: shown at that moment it is at 0.
  ppb->Hide();
  wts::SetSecondsAfter(tmStart, 0.9);
  LayOut(ipb_pwidRoot);
  ppb->Show();
  Draw(ipb_pwidRoot);
  EXPECT_NEAR(DrawnAngle(), 0.0f, 1e-4f);
  // A hidden one drawn directly restarts too and draws nothing.
  wts::SetSecondsAfter(tmStart, 1.2);
  ppb->Hide();
  wdf_qd.qd_adq.clear();
  CDrawPort dp;
  wdf_pcv->cv_pdpDrawPort->GetSubDrawPort(dp, ppb->wid_boxAbsolute);
  ppb->Render(&dp);
  EXPECT_TRUE(wdf_qd.qd_adq.empty());
  EXPECT_EQ(ppb->wid_ipb.ipb_tmRotationStartTime, wts::Now());
}

TEST_F(InfiniteProgressBar, TheSpinnerAndItsWidgetAreReflectedInOrder) {
  EXPECT_EQ(wrs::ReflectedMembers(mdTypeOf<CInfiniteProgressBar>()),
            (std::vector<std::string>{"ipb_ptexTexture Ptr<CTexture>", "ipb_tmRotationStartTime Time",
                                      "ipb_fRotationFrequency FLOAT", "ipb_fRotationStep FLOAT"}));
  EXPECT_EQ(wrs::ReflectedMembers(mdTypeOf<CInfiniteProgressBarWidget>()),
            (std::vector<std::string>{"wid_ipb CInfiniteProgressBar", "wid_btBlendType GfuBlendType",
                                      "wid_taAlignH ETextAlignHorizontal", "wid_taAlignV ETextAlignVertical"}));
  CInfiniteProgressBarWidget *ppb = new CInfiniteProgressBarWidget;
  EXPECT_EQ(ppb->mdGetDataType(), mdTypeOf<CInfiniteProgressBarWidget>());
  delete ppb;
}

}  // namespace
