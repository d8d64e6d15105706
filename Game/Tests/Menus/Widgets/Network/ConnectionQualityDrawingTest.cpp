// The ping's four bars: how many a ping lights, where they stand in a box,
// the colour of the unlit ones, what is drawn without the parameters or
// their texture, boxes that are no numbers, a replaced resource followed,
// the widget that draws its ping, and the row's width.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Widgets/Network/ConnectionQualityDrawing.h"
#include "Game/Menus/Widgets/Network/ConnectionQualityWidget.h"
#include "Network/Params/ConnectionQualityParams.h"
#include "Engine/Base/Tests/LogLines.h"
#include <cmath>
#include <limits>

using namespace wds;

namespace {

// A resource replaced by its successor, as a reload leaves it.
class CReplacedQualityParams : public CConnectionQualityParams {
public:
  Ptr<CConnectionQualityParams> rqp_pcqpSuccessor;
  CSmartObject *Resolve(void) override { return rqp_pcqpSuccessor.Get(); }
};

// A bar texture replaced by its successor.
class CReplacedBarTexture : public CStaticTexture {
public:
  Ptr<CStaticTexture> rbt_ptxSuccessor;
  CSmartObject *Resolve(void) override { return rbt_ptxSuccessor.Get(); }
};

const COLOR colLit = 0xFF8040C0UL;

class ConnectionQualityDrawing : public WidgetDrawingFixture {
protected:
  Ptr<CConnectionQualityParams> cqd_pcqpWas;
  Ptr<CConnectionQualityParams> cqd_pcqp;
  Ptr<CStaticTexture> cqd_ptxBar;
  CWidget *cqd_pwidRoot = nullptr;

  void SetUp() override {
    WidgetDrawingFixture::SetUp();
    cqd_pcqpWas = netGetConnectionQualityParams();
    cqd_ptxBar = NewTexture();
    cqd_pcqp = NewParams(cqd_ptxBar.Get());
    netSetConnectionQualityParams(cqd_pcqp.Get());
    cqd_pwidRoot = NewWidget<CHolderWidget>(nullptr, wts::WTS_FULL, "Root");
  }
  void TearDown() override {
    delete cqd_pwidRoot;
    netSetConnectionQualityParams(cqd_pcqpWas.Get());
    cqd_pcqpWas = nullptr;
    cqd_pcqp = nullptr;
    cqd_ptxBar = nullptr;
    WidgetDrawingFixture::TearDown();
  }
  CStaticTexture *NewTexture(void) {
    CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(8, 32, TXF_RGBA8, 0);
    ptx->tx_iGfxTexture = wdf_qd.CreateTexture(8, 32, 1, FALSE, GFX_RGBA8);
    return ptx;
  }
  static CConnectionQualityParams *NewParams(CStaticTexture *ptx) {
    CConnectionQualityParams *pcqp = new (mdTypeOf<CConnectionQualityParams>()) CConnectionQualityParams;
    pcqp->cqp_ptxStarFull = ptx;
    return pcqp;
  }
  // The quads the routine draws into the whole canvas.
  std::vector<SDrawnQuad> DrawBars(INDEX iPing, const Box2f &box, COLOR col = colLit) {
    wdf_qd.qd_adq.clear();
    {
      CDrawPortScope dps;
      gfxBeginDrawingToDrawPort(dps, wdf_pcv->cv_pdpDrawPort, GFX_DRAW_2D);
      menDrawConnectionQuality(iPing, box.x0, box.y0, box.x1, box.y1, col);
    }
    return wdf_qd.qd_adq;
  }
  static INDEX LitCount(const std::vector<SDrawnQuad> &adq) {
    INDEX ct = 0;
    for (const SDrawnQuad &dq : adq) ct += dq.dq_col == colLit ? 1 : 0;
    return ct;
  }
};

TEST_F(ConnectionQualityDrawing, BetterPingsLightMoreBarsAndTheStepsBelongToTheWorseSide) {
  const struct {
    INDEX iPing, ctLit;
  } acases[] = {{-1, 0}, {-500, 0}, {0, 4}, {99, 4}, {100, 3}, {199, 3}, {200, 2}, {299, 2}, {300, 1}, {100000, 1}};
  for (const auto &c : acases) {
    SCOPED_TRACE(c.iPing);
    EXPECT_EQ(menGetConnectionQualityLitBars(c.iPing), c.ctLit);
    const std::vector<SDrawnQuad> adq = DrawBars(c.iPing, Box2f(0, 0, 200, 100));
    ASSERT_EQ(adq.size(), 4u);
    EXPECT_EQ(LitCount(adq), c.ctLit);
    // Lit from the left.
    for (INDEX i = 0; i < 4; i++) EXPECT_EQ(adq[i].dq_col == colLit, i < c.ctLit) << i;
  }
}

TEST_F(ConnectionQualityDrawing, TheDefaultBarsRiseFromACommonBottomInTheMiddleOfTheBox) {
  const std::vector<SDrawnQuad> adq = DrawBars(50, Box2f(0, 0, 200, 100));
  ASSERT_EQ(adq.size(), 4u);
  // Tallest 60, bars 12 wide with gaps of 15, the row 93 wide, the first
  // bar half a bar left of the centred row.
  const FLOAT afHeights[4] = {42, 48, 54, 60};
  for (INDEX i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    const Box2f &box = adq[i].dq_box;
    EXPECT_FLOAT_EQ(box.x0, 47.5f + 27.0f * (FLOAT)i);
    EXPECT_FLOAT_EQ(box.x1, 59.5f + 27.0f * (FLOAT)i);
    EXPECT_FLOAT_EQ(box.y1, 80.0f);
    EXPECT_FLOAT_EQ(box.y1 - box.y0, afHeights[i]);
    // The bar texture once over each bar.
    EXPECT_EQ(adq[i].dq_iTexture, cqd_ptxBar->tx_iGfxTexture);
    EXPECT_EQ(adq[i].dq_vTex0, Vector2f(0, 0));
    EXPECT_TRUE(adq[i].dq_bBlend);
  }
  EXPECT_FLOAT_EQ(hudGetConnectionQualityWidth(100.0f), 93.0f);
  // Placed by the box's own corner.
  const std::vector<SDrawnQuad> adqMoved = DrawBars(50, Box2f(100, 20, 300, 120));
  ASSERT_EQ(adqMoved.size(), 4u);
  EXPECT_FLOAT_EQ(adqMoved[0].dq_box.x0, 147.5f);
  EXPECT_FLOAT_EQ(adqMoved[3].dq_box.y1, 100.0f);
}

TEST_F(ConnectionQualityDrawing, UnlitBarsKeepTheColourWithTheAlphaScaledAndTruncated) {
  const struct {
    FLOAT fRatio;
    COLOR col, colUnlit;
  } acases[] = {
    {0.4f, 0xFF8040C0UL, 0x668040C0UL},  // 255 x 0.4 = 102
    {0.4f, 0x808040C0UL, 0x338040C0UL},  // 128 x 0.4 = 51.2
    {0.0f, 0xFF8040C0UL, 0x008040C0UL},
    {1.0f, 0xFF8040C0UL, 0xFF8040C0UL},
    {2.0f, 0x808040C0UL, 0xFF8040C0UL},  // kept within a byte
    {-1.0f, 0xFF8040C0UL, 0x008040C0UL},
    {std::numeric_limits<FLOAT>::quiet_NaN(), 0xFF8040C0UL, 0x008040C0UL},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.fRatio);
    cqd_pcqp->cqp_fEmptyTransparencyRatio = c.fRatio;
    EXPECT_EQ(menGetConnectionQualityUnlitColor(*cqd_pcqp, c.col), c.colUnlit);
  }
  cqd_pcqp->cqp_fEmptyTransparencyRatio = 0.0f;
  const std::vector<SDrawnQuad> adq = DrawBars(250, Box2f(0, 0, 200, 100));
  ASSERT_EQ(adq.size(), 4u);
  EXPECT_EQ(adq[0].dq_col, colLit);
  EXPECT_EQ(adq[1].dq_col, colLit);
  EXPECT_EQ(adq[2].dq_col, 0x008040C0UL);
  EXPECT_EQ(adq[3].dq_col, 0x008040C0UL);
}

TEST_F(ConnectionQualityDrawing, WithoutTheParametersOrTheirBarNothingIsDrawnOrReported) {
  CLogLines ll;
  netSetConnectionQualityParams(nullptr);
  EXPECT_TRUE(DrawBars(50, Box2f(0, 0, 200, 100)).empty());
  EXPECT_EQ(hudGetConnectionQualityWidth(100.0f), 0.0f);
  // The empty bar is no stand-in for the full one.
  Ptr<CConnectionQualityParams> pcqpBare = NewParams(nullptr);
  pcqpBare->cqp_ptxStarEmpty = cqd_ptxBar;
  netSetConnectionQualityParams(pcqpBare.Get());
  EXPECT_TRUE(DrawBars(50, Box2f(0, 0, 200, 100)).empty());
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(ConnectionQualityDrawing, BoxesAndRatiosThatAreNoNumbersDrawNoBrokenBars) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  const struct {
    Box2f box;
    BOOL bDrawn;
  } acases[] = {
    {Box2f(fNaN, 0, 200, 100), FALSE},
    {Box2f(0, 0, 200, fInf), FALSE},
    {Box2f(0, 100, 200, 0), FALSE},  // upside down
    {Box2f(0, 50, 200, 50), FALSE},  // no height
    {Box2f(200, 0, 0, 100), TRUE},   // a negative width only moves the centre
    {Box2f(-3e38f, -3e38f, 3e38f, 3e38f), FALSE},  // the size overflows
    {Box2f(0, 0, 1e30f, 1e30f), TRUE},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << c.box.x0 << " " << c.box.y0 << " " << c.box.x1 << " " << c.box.y1);
    const std::vector<SDrawnQuad> adq = DrawBars(50, c.box);
    EXPECT_EQ(adq.size(), c.bDrawn ? 4u : 0u);
    for (const SDrawnQuad &dq : adq) {
      EXPECT_TRUE(std::isfinite(dq.dq_box.x0) && std::isfinite(dq.dq_box.y0) && std::isfinite(dq.dq_box.x1) &&
                  std::isfinite(dq.dq_box.y1));
    }
  }
  // A ratio that is no number counts as 0: bars of no width, or all of the
  // tallest height.
  cqd_pcqp->cqp_fStarWidthRatio = fNaN;
  std::vector<SDrawnQuad> adq = DrawBars(50, Box2f(0, 0, 200, 100));
  ASSERT_EQ(adq.size(), 4u);
  for (const SDrawnQuad &dq : adq) EXPECT_EQ(dq.dq_box.x1 - dq.dq_box.x0, 0.0f);
  cqd_pcqp->cqp_fStarWidthRatio = 0.2f;
  cqd_pcqp->cqp_fSmallestHeightRatio = fInf;
  adq = DrawBars(50, Box2f(0, 0, 200, 100));
  ASSERT_EQ(adq.size(), 4u);
  EXPECT_FLOAT_EQ(adq[0].dq_box.y1 - adq[0].dq_box.y0, 15.0f);
  EXPECT_FLOAT_EQ(adq[3].dq_box.y1 - adq[3].dq_box.y0, 60.0f);
  cqd_pcqp->cqp_fStarSizeRatio = 3e38f;
  EXPECT_TRUE(DrawBars(50, Box2f(0, 0, 200, 100)).empty());
  EXPECT_EQ(hudGetConnectionQualityWidth(100.0f), 0.0f);
}

TEST_F(ConnectionQualityDrawing, AReplacedResourceAndAReplacedBarAreFollowed) {
  Ptr<CStaticTexture> ptxNew = NewTexture();
  Ptr<CConnectionQualityParams> pcqpNew = NewParams(ptxNew.Get());
  pcqpNew->cqp_fStarSizeRatio = 0.3f;
  CReplacedQualityParams *prqp = new (mdTypeOf<CConnectionQualityParams>()) CReplacedQualityParams;
  prqp->rqp_pcqpSuccessor = pcqpNew;
  netSetConnectionQualityParams(prqp);
  prqp->so_ulFlags |= SOF_REPLACED;
  const std::vector<SDrawnQuad> adq = DrawBars(50, Box2f(0, 0, 200, 100));
  EXPECT_EQ(netGetConnectionQualityParams(), pcqpNew.Get());
  ASSERT_EQ(adq.size(), 4u);
  EXPECT_EQ(adq[0].dq_iTexture, ptxNew->tx_iGfxTexture);
  EXPECT_FLOAT_EQ(adq[3].dq_box.y1 - adq[3].dq_box.y0, 30.0f);
  // The bar reloaded on its own.
  Ptr<CStaticTexture> ptxNewer = NewTexture();
  CReplacedBarTexture *prbt = new (mdTypeOf<CStaticTexture>()) CReplacedBarTexture;
  prbt->Initialize(8, 32, TXF_RGBA8, 0);
  prbt->rbt_ptxSuccessor = ptxNewer;
  pcqpNew->cqp_ptxStarFull = prbt;
  prbt->so_ulFlags |= SOF_REPLACED;
  const std::vector<SDrawnQuad> adqNewer = DrawBars(50, Box2f(0, 0, 200, 100));
  ASSERT_EQ(adqNewer.size(), 4u);
  for (const SDrawnQuad &dq : adqNewer) EXPECT_EQ(dq.dq_iTexture, ptxNewer->tx_iGfxTexture);
  EXPECT_EQ(pcqpNew->cqp_ptxStarFull.ptr_pso, ptxNewer.Get());
}

TEST_F(ConnectionQualityDrawing, TheWidgetDrawsItsPingOverItsBoxInItsColour) {
  CConnectionQualityWidget *pcqw = NewWidget<CConnectionQualityWidget>(cqd_pwidRoot, Box2f(100, 50, 300, 150));
  EXPECT_EQ(pcqw->wid_iPing, -1);
  EXPECT_FALSE(pcqw->IsFocusable());
  EXPECT_EQ(pcqw->mdGetDataType(), mdTypeOf<CConnectionQualityWidget>());
  pcqw->wid_wcsColorScheme.SetAll(colLit);
  Draw(cqd_pwidRoot);
  // A new widget knows no ping: four unlit bars.
  std::vector<SDrawnQuad> adq = QuadsOf(cqd_ptxBar.Get());
  ASSERT_EQ(adq.size(), 4u);
  EXPECT_EQ(LitCount(adq), 0);
  EXPECT_EQ(adq[0].dq_col, 0x668040C0UL);
  // In the widget's own draw port: the box's corner at the port's.
  EXPECT_FLOAT_EQ(adq[0].OnCanvas().x0, 147.5f);
  EXPECT_FLOAT_EQ(adq[3].OnCanvas().y1, 130.0f);
  pcqw->wid_iPing = 120;
  Draw(cqd_pwidRoot);
  adq = QuadsOf(cqd_ptxBar.Get());
  ASSERT_EQ(adq.size(), 4u);
  EXPECT_EQ(LitCount(adq), 3);
}

}  // namespace
