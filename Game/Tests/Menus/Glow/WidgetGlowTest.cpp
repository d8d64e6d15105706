// The glow of the top screen's widgets: which widgets glow and where, their
// order, and what the menu frame draws of their halos on a recording device.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Framework/Glow/GlowPass.h"
#include "Game/Menus/Framework/Glow/WidgetGlow.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/MenuFrame.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <limits>
#include <string>
#include <vector>

using namespace wts;

namespace {

// Notes its colour when drawn, with the glow pass flag as it was.
class CGlowColourWidget : public CRecordingWidget {
public:
  std::vector<COLOR> *gcw_pacol = nullptr;
  void Render(CDrawPort *pdp) override {
    CRecordingWidget::Render(pdp);
    if (gcw_pacol != nullptr) gcw_pacol->push_back(GetCurrentColor());
  }
};

class WidgetGlow : public WidgetFixture {
protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    men_fScaleOverride = 1.0f;
    men_fPulseFrequency = 1.0f;
  }
  CWidget *Root(void) {
    wf_pms->CreateRootWidget();
    return wf_pms->ms_pwidRoot;
  }
  // A widget that glows for a mark (not for a pulse).
  CRecordingWidget *Marked(CWidget *pwidParent, const Box2f &box, const char *strName) {
    CRecordingWidget *pwid = NewWidget(pwidParent, box, strName);
    pwid->SetFocusable(FALSE);
    pwid->wid_iGlowCounter = 1;
    return pwid;
  }
  static std::string Names(const std::vector<SWidgetGlowEntry> &awge) {
    std::string str;
    for (const SWidgetGlowEntry &wge : awge) str += std::string(str.empty() ? "" : " ") + wge.wge_pwid->wid_idIdentifier.GetName();
    return str;
  }
};

TEST_F(WidgetGlow, CollectsGlowingWidgetsWithTheirScreenAndClippedBoxes) {
  CWidget *pwidRoot = Root();
  // A glowing holder covers the focused button inside it.
  CWidget *pwidHolder = Marked(pwidRoot, Box2f(20, 20, 300, 200), "Holder");
  CRecordingWidget *pwidButton = NewWidget(pwidHolder, Box2f(10, 10, 100, 40), "Button");
  pwidButton->SetFocusable(TRUE);
  // Skipped with what they hold: a hidden widget and one without area.
  Marked(pwidRoot, Box2f(320, 20, 400, 60), "Hidden")->Hide();
  CWidget *pwidHiddenParent = NewWidget(pwidRoot, Box2f(320, 60, 400, 100), "HiddenParent");
  pwidHiddenParent->Hide();
  Marked(pwidHiddenParent, Box2f(0, 0, 40, 20), "UnderHidden");
  CWidget *pwidFlat = NewWidget(pwidRoot, Box2f(420, 20, 420, 100), "Flat");
  Marked(pwidFlat, Box2f(0, 0, 40, 20), "UnderFlat");
  // A widget that is not glowable passes its glow on to its children,
  // scrolled up by 20: the first cut at its top, the last below its view.
  CWidget *pwidList = NewWidget(pwidRoot, Box2f(320, 220, 620, 460), "List");
  pwidList->SetGlowable(FALSE);
  pwidList->wid_iGlowCounter = 1;
  pwidList->wid_vPhysicalOffset = Vector2f(0, -20);
  Marked(pwidList, Box2f(10, 0, 110, 40), "Cut");
  Marked(pwidList, Box2f(10, 60, 110, 90), "Row");
  Marked(pwidList, Box2f(10, 270, 110, 300), "Below");
  LayOut(pwidRoot);

  std::vector<SWidgetGlowEntry> awge;
  menPrepareGlowRects(pwidRoot, 640, 480, awge);
  ASSERT_EQ(Names(awge), "Holder Cut Row");
  EXPECT_EQ(awge[0].wge_boxScreen, Box2l(20, 20, 300, 200));
  EXPECT_EQ(awge[0].wge_boxClipped, Box2l(20, 20, 300, 200));
  EXPECT_EQ(awge[0].wge_ulLease, MEN_GLOW_NO_LEASE);
  EXPECT_EQ(awge[1].wge_boxScreen, Box2l(330, 200, 430, 240));
  EXPECT_EQ(awge[1].wge_boxClipped, Box2l(330, 220, 430, 240));
  EXPECT_EQ(awge[2].wge_boxScreen, Box2l(330, 260, 430, 290));
  EXPECT_EQ(awge[2].wge_boxClipped, Box2l(330, 260, 430, 290));

  // The button glows once its holder does not.
  pwidHolder->wid_iGlowCounter = 0;
  pwidButton->wid_iGlowCounter = 1;
  menPrepareGlowRects(pwidRoot, 640, 480, awge);
  EXPECT_EQ(Names(awge), "Cut Row Button");  // the button is clickable, with no pulse
  // Parts outside the draw port are clipped to it.
  menPrepareGlowRects(pwidRoot, 400, 230, awge);
  ASSERT_EQ(Names(awge), "Cut Button");
  EXPECT_EQ(awge[0].wge_boxClipped, Box2l(330, 220, 400, 230));
  menPrepareGlowRects(nullptr, 640, 480, awge);
  EXPECT_TRUE(awge.empty());
}

TEST_F(WidgetGlow, OrdersByPulseWithUnclickableWidgetsAsFull) {
  CWidget *pwidRoot = Root();
  auto Pulsing = [&](const char *strName, FLOAT fY, DOUBLE dSecondsFocused, BOOL bFocused) {
    CRecordingWidget *pwid = NewWidget(pwidRoot, Box2f(10, fY, 100, fY + 20), strName);
    pwid->SetFocusable(TRUE);
    pwid->wid_iGlowCounter = 1;
    if (bFocused) pwid->wid_wsStates |= WS_FOCUSED;
    SetSecondsAfter(Now(), -dSecondsFocused);
    pwid->wid_tmFocusStateTimestamp = Now();
    SetSecondsAfter(Now(), dSecondsFocused);
  };
  Marked(pwidRoot, Box2f(10, 0, 100, 20), "Unclickable");  // counts as 1
  Pulsing("Rising", 30, 0.25, TRUE);                      // 0.5
  Pulsing("Full", 60, 0.5, TRUE);                         // 1
  Pulsing("Resting", 90, 3.0, FALSE);                     // 0, glowing for its counter
  CRecordingWidget *pwidHiddenFocus = NewWidget(pwidRoot, Box2f(10, 120, 100, 140), "Grayed");
  pwidHiddenFocus->SetFocusable(TRUE);
  pwidHiddenFocus->Gray();
  pwidHiddenFocus->wid_iGlowCounter = 1;
  pwidHiddenFocus->wid_tmFocusStateTimestamp = Now();
  LayOut(pwidRoot);
  std::vector<SWidgetGlowEntry> awge;
  menPrepareGlowRects(pwidRoot, 640, 480, awge);
  EXPECT_EQ(Names(awge), "Unclickable Full Rising Resting Grayed");
}

// Keeps the quads drawn onto the draw port of the screen with their float
// colours, texture and blending, and the colour mask.
class CGlowDevice : public CRecordingDevice {
public:
  struct SQuad {
    Box2f q_box;
    Color4f q_col;
    INDEX q_iTexture;
    BOOL q_bBlend;
    GfxBlend q_gbSrc, q_gbDst;
    CDrawPort *q_pdp;
  };
  std::vector<SQuad> gd_aq;
  std::vector<Vector3f> gd_avPos;
  std::vector<Color4f> gd_acol;
  BOOL gd_abMask[4] = {TRUE, TRUE, TRUE, TRUE};

  void SetColorMask(BOOL bR, BOOL bG, BOOL bB, BOOL bA) override {
    gd_abMask[0] = bR, gd_abMask[1] = bG, gd_abMask[2] = bB, gd_abMask[3] = bA;
  }
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    if (iStream == GFU_SSI_POS && gut == GFX_FLOAT3) {
      gd_avPos.assign((const Vector3f *)pv, (const Vector3f *)pv + slSize / (SLONG)sizeof(Vector3f));
    }
    if (iStream == GFU_SSI_COL && gut == GFX_FLOAT4) {
      gd_acol.assign((const Color4f *)pv, (const Color4f *)pv + slSize / (SLONG)sizeof(Color4f));
    } else if (iStream == GFU_SSI_COL) {
      gd_acol.clear();
    }
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
    if (gp != GFX_QUADS || gd_avPos.size() < 4) return;
    SQuad q;
    q.q_box = Box2f::Empty();
    for (size_t i = 0; i < 4; i++) {
      q.q_box.x0 = std::min(q.q_box.x0, gd_avPos[i].x), q.q_box.y0 = std::min(q.q_box.y0, gd_avPos[i].y);
      q.q_box.x1 = std::max(q.q_box.x1, gd_avPos[i].x), q.q_box.y1 = std::max(q.q_box.y1, gd_avPos[i].y);
    }
    q.q_col = gd_acol.empty() ? Color4f(-1, -1, -1, -1) : gd_acol[0];
    q.q_iTexture = rd_arsSamplers[0].rs_iTexture;
    q.q_bBlend = gd_bAlphaBlend, q.q_gbSrc = gd_gbBlendSrc, q.q_gbDst = gd_gbBlendDst;
    q.q_pdp = gd_pdpCurrent;
    gd_aq.push_back(q);
  }
};

class WidgetGlowDrawing : public WidgetGlow {
protected:
  CGlowDevice wgd_dev;
  GfxTestCanvas wgd_pcv;
  CGfxDevice *wgd_pgdWas = nullptr;
  GfxAPI wgd_gaWas = GFX_API_NULL;
  ULONG wgd_ulCapabilitiesWas = 0;
  PIX wgd_pixRadiusWas = 0;
  FLOAT wgd_fStrengthWas = 0;
  INDEX wgd_ctMaxWas = 0;
  GfxBlend wgd_gbAddSrc = GFX_ONE, wgd_gbAddDst = GFX_ZERO;
  std::vector<COLOR> wgd_acolDrawn;

  void SetUp() override {
    WidgetGlow::SetUp();
    wgd_pgdWas = gfx_pGfxDevice, wgd_gaWas = gfx_gaCurrentAPI, wgd_ulCapabilitiesWas = gfx_ulCapabilities;
    wgd_pixRadiusWas = men_pixWidgetGlowRadius, wgd_fStrengthWas = men_fWidgetGlowStrength;
    wgd_ctMaxWas = men_ctGlowRectsMax;
    wgd_pcv = gfxTestMakeCurrentWithCanvas(wgd_dev);
    texStartTextureCanvasPool();
    wgd_dev.SetBlendType(GFU_BT_ADDALPHA);
    wgd_gbAddSrc = wgd_dev.gd_gbBlendSrc, wgd_gbAddDst = wgd_dev.gd_gbBlendDst;
  }
  void TearDown() override {
    texStopTextureCanvasPool();
    gfxClearDrawPortStack();
    wgd_dev.gd_pdpCurrent = nullptr;
    wgd_pcv.reset();
    GfxTestForgetTables();
    gfx_pGfxDevice = wgd_pgdWas, gfx_gaCurrentAPI = wgd_gaWas, gfx_ulCapabilities = wgd_ulCapabilitiesWas;
    men_pixWidgetGlowRadius = wgd_pixRadiusWas, men_fWidgetGlowStrength = wgd_fStrengthWas;
    men_ctGlowRectsMax = wgd_ctMaxWas;
    WidgetGlow::TearDown();
  }
  // Three buttons in a row, the middle one focused, in a glowing holder
  // when asked.
  CGlowColourWidget *Buttons(BOOL bInHolder) {
    CWidget *pwidRoot = Root();
    CWidget *pwidParent = bInHolder ? Marked(pwidRoot, Box2f(0, 0, 640, 200), "Holder") : pwidRoot;
    CGlowColourWidget *pwidFocused = nullptr;
    for (INDEX i = 0; i < 3; i++) {
      CGlowColourWidget *pwid = NewWidget<CGlowColourWidget>(pwidParent, Box2f(40 + 200 * i, 50, 200 + 200 * i, 90));
      pwid->wid_idIdentifier = IDENT(i == 1 ? "Focused" : "Button");
      pwid->SetFocusable(TRUE);
      pwid->gcw_pacol = &wgd_acolDrawn;
      pwid->wid_wcsColorScheme.wcs_colDefaultGlow = 0xFFFFE080UL;
      if (i == 1) pwidFocused = pwid;
    }
    wf_pms->SetFocusedWidget(pwidFocused, FALSE);
    return pwidFocused;
  }
  // The menu frame's drawing of the stack into the canvas.
  void DrawFrame(void) {
    wgd_dev.gd_aq.clear();
    wgd_acolDrawn.clear();
    // Without a menu state the frame lays nothing out.
    LayOut(wf_pms->ms_pwidRoot);
    menRenderScreens(wgd_pcv->cv_pdpDrawPort);
  }
  // The halos: quads added onto the screen's canvas.
  std::vector<CGlowDevice::SQuad> Halos(void) const {
    std::vector<CGlowDevice::SQuad> aq;
    for (const CGlowDevice::SQuad &q : wgd_dev.gd_aq) {
      if (q.q_pdp == wgd_pcv->cv_pdpDrawPort && q.q_bBlend && q.q_gbSrc == wgd_gbAddSrc && q.q_gbDst == wgd_gbAddDst) {
        aq.push_back(q);
      }
    }
    return aq;
  }
};

TEST_F(WidgetGlowDrawing, TheFocusedButtonGetsOneHaloOfItsGlowColoursAroundIt) {
  men_pixWidgetGlowRadius = 6;
  men_fWidgetGlowStrength = 0.08f;
  men_ctGlowRectsMax = 5;
  Buttons(FALSE);
  DrawFrame();
  const std::vector<CGlowDevice::SQuad> aq = Halos();
  ASSERT_EQ(aq.size(), 1u);
  // The button's box grown by 3 x 6 pixels on every side.
  EXPECT_EQ(aq[0].q_box, Box2f(240 - 18, 50 - 18, 400 + 18, 90 + 18));
  const FLOAT fK = 6.0f * 2.5066283f * 0.08f;
  EXPECT_NEAR(aq[0].q_col.r, fK, 1e-4f);
  EXPECT_NEAR(aq[0].q_col.b, fK, 1e-4f);
  EXPECT_EQ(aq[0].q_col.a, 1.0f);
  EXPECT_NE(aq[0].q_iTexture, 0);
  // Drawn once for the screen and once into the halo, there from black
  // towards its glow colour; the others once, not in the glow colours.
  ASSERT_EQ(wgd_acolDrawn.size(), 4u);
  EXPECT_EQ(wgd_acolDrawn[3], 0xFFFFE080UL);
  EXPECT_NE(wgd_acolDrawn[1], 0xFFFFE080UL);
  EXPECT_FALSE(men_bWidgetGlowPass);
  EXPECT_TRUE(wgd_dev.gd_abMask[0] && wgd_dev.gd_abMask[3]);
}

TEST_F(WidgetGlowDrawing, NoHaloWithoutRoomOrForAButtonInAGlowingHolder) {
  struct SCase {
    const char *c_strName;
    INDEX c_ctMax;
    BOOL c_bInHolder;
    size_t c_ctHalos;
    Box2f c_boxFirst;
  } acs[] = {
    {"most 0", 0, FALSE, 0, Box2f()},
    {"most -3", -3, FALSE, 0, Box2f()},
    {"in a holder", 5, TRUE, 1, Box2f(-18, -18, 658, 218)},
  };
  men_pixWidgetGlowRadius = 6;
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.c_strName);
    men_ctGlowRectsMax = cs.c_ctMax;
    Buttons(cs.c_bInHolder);
    DrawFrame();
    const std::vector<CGlowDevice::SQuad> aq = Halos();
    ASSERT_EQ(aq.size(), cs.c_ctHalos);
    if (cs.c_ctHalos > 0) EXPECT_EQ(aq[0].q_box, cs.c_boxFirst);
  }
}

TEST_F(WidgetGlowDrawing, StrengthIsClampedToTenAndNoNumberIsNoGlow) {
  men_pixWidgetGlowRadius = 6;
  men_ctGlowRectsMax = 5;
  Buttons(FALSE);
  auto HaloColour = [&](FLOAT fStrength) {
    men_fWidgetGlowStrength = fStrength;
    DrawFrame();
    const std::vector<CGlowDevice::SQuad> aq = Halos();
    return aq.size() == 1 ? aq[0].q_col.r : -1.0f;
  };
  const FLOAT fTen = HaloColour(10.0f);
  EXPECT_NEAR(fTen, 6.0f * 2.5066283f * 10.0f, 1e-3f);
  EXPECT_EQ(HaloColour(20.0f), fTen);
  EXPECT_EQ(HaloColour(-1.0f), 0.0f);
  EXPECT_EQ(HaloColour(std::numeric_limits<FLOAT>::quiet_NaN()), 0.0f);
}

TEST_F(WidgetGlowDrawing, TheGlowPassLeasesNothingForAnEmptyOrOversizedBox) {
  men_pixWidgetGlowRadius = 6;
  CGlowColourWidget *pwid = Buttons(FALSE);
  LayOut(wf_pms->ms_pwidRoot);
  SWidgetGlowEntry wge;
  wge.wge_pwid = pwid;
  wge.wge_boxScreen = Box2l(240, 50, 400, 90);
  wge.wge_boxClipped = Box2l(240, 50, 240, 90);
  wge.wge_ulLease = 7;
  menRenderWidgetGlow(wge, wgd_pcv->cv_pdpDrawPort);
  EXPECT_EQ(wge.wge_ulLease, MEN_GLOW_NO_LEASE);
  wge.wge_boxClipped = Box2l(0, 0, DRAWPORT_MAX_SIZE, 10);
  menRenderWidgetGlow(wge, wgd_pcv->cv_pdpDrawPort);
  EXPECT_EQ(wge.wge_ulLease, MEN_GLOW_NO_LEASE);
  // A huge radius read from a file gives no canvas either, and no halo.
  men_pixWidgetGlowRadius = 0x7FFFFFFF;
  wge.wge_boxClipped = Box2l(240, 50, 400, 90);
  menRenderWidgetGlow(wge, wgd_pcv->cv_pdpDrawPort);
  EXPECT_EQ(wge.wge_ulLease, MEN_GLOW_NO_LEASE);
  EXPECT_TRUE(wgd_dev.gd_aq.empty());
  // A radius below 0 blurs nothing: the halo is the box itself.
  men_pixWidgetGlowRadius = -4;
  menRenderWidgetGlow(wge, wgd_pcv->cv_pdpDrawPort);
  EXPECT_NE(wge.wge_ulLease, MEN_GLOW_NO_LEASE);
  EXPECT_EQ(wge.wge_boxGlow, Box2l(240, 50, 400, 90));
}

}  // namespace
