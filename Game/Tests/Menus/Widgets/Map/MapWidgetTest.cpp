// The map widget: its visible layers stretched over the widget, each layer's
// pictures, then lines, then labels; lines three pixels wide and labels at
// their size on screen whatever the map's resolution; labels wrapped to
// their boxes; the font as it was afterwards.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Widgets/Map/MapWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cmath>
#include <string>
#include <vector>

using namespace wds;

namespace {

// The map is 200 x 100 pixels at (100, 100) on the canvas.
const Box2f _boxMap(100, 100, 300, 200);

class MapWidget : public WidgetDrawingFixture {
protected:
  CWidget *mw_pwidRoot = nullptr;
  Ptr<CMenuPalette> mw_pmpWas;
  Ptr<CStaticTexture> mw_ptxLine, mw_ptxA, mw_ptxB;

  void SetUp() override {
    WidgetDrawingFixture::SetUp();
    mw_pmpWas = menGetMenuPalette();
    mw_ptxLine = NewTexture();
    mw_ptxA = NewTexture();
    mw_ptxB = NewTexture();
    Ptr<CMenuPalette> pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
    pmp->mp_ptxLine = mw_ptxLine.Get();
    menSetMenuPalette(pmp.Get());
    mw_pwidRoot = NewWidget<CHolderWidget>(nullptr, wts::WTS_FULL, "Root");
  }
  void TearDown() override {
    delete mw_pwidRoot;
    menSetMenuPalette(mw_pmpWas.Get());
    mw_pmpWas = nullptr;
    mw_ptxLine = mw_ptxA = mw_ptxB = nullptr;
    WidgetDrawingFixture::TearDown();
  }
  Ptr<CStaticTexture> NewTexture(void) {
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(8, 8, TXF_RGBA8, 0);
    ptx->tx_iGfxTexture = wdf_qd.CreateTexture(8, 8, 1, FALSE, GFX_RGBA8);
    return ptx;
  }
  // A map of the resolution in the test's font at size 10, in colours of
  // its own for each kind of drawing.
  CMapWidget *NewMap(const Vector2l &vResolution) {
    CMapWidget *pmw = NewWidget<CMapWidget>(mw_pwidRoot, _boxMap, "Map");
    pmw->wid_mwMapResolution = vResolution;
    pmw->wid_idFontTemplate = IDENT(WDS_FONT);
    pmw->wid_fFontSize = 10.0f;
    pmw->wid_colImageColor = 0xFF0000FF;
    pmw->wid_colLineColor = 0xFF00FF00;
    pmw->wid_colFontColor = 0xFFFF0000;
    return pmw;
  }
  // What the map drew, in order: "I" a picture, "L" a line, "A" a glyph.
  std::string Kinds(void) const {
    std::string str;
    for (const SDrawnQuad &dq : wdf_qd.qd_adq) {
      if (dq.dq_iTexture == wdf_ptxFont->tx_iGfxTexture) str += 'A';
      else if (dq.dq_iTexture == mw_ptxLine->tx_iGfxTexture) str += 'L';
      else str += 'I';
    }
    return str;
  }
};

TEST_F(MapWidget, ANewMapTakesThePalettesLineTextureAndWhiteColours) {
  CMapWidget *pmw = NewWidget<CMapWidget>(mw_pwidRoot, _boxMap, "Map");
  EXPECT_EQ(pmw->wid_ptexLine.Get(), mw_ptxLine.Get());
  EXPECT_EQ(pmw->wid_mwMapResolution, Vector2l(0, 0));
  EXPECT_EQ(pmw->wid_colFontColor, 0xFFFFFFFFu);
  EXPECT_EQ(pmw->wid_colImageColor, 0xFFFFFFFFu);
  EXPECT_EQ(pmw->wid_colLineColor, 0xFFFFFFFFu);
  EXPECT_EQ(pmw->wid_fFontSize, 0.0f);
  EXPECT_EQ(pmw->wid_vOffset, Vector2f(0, 0));
  EXPECT_FALSE(pmw->IsFocusable());
}

TEST_F(MapWidget, LayerOperationsRefuseLayersOutOfRange) {
  CMapWidget *pmw = NewMap(Vector2l(100, 50));
  pmw->AddLayers(0);
  EXPECT_EQ(pmw->GetLayerCount(), 0);
  pmw->AddLayers(4);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pmw->SetLayerName(4, "nope");
  pmw->SetLayerName(-1, "nope");
  pmw->AddImage(mw_ptxA.Get(), Box2f(0, 0, 1, 1), 4);
  pmw->AddLine(Vector2f(0, 0), Vector2f(1, 1), 4);
  pmw->AddLabel("x", Box2f(0, 0, 1, 1), GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP, 7);
  pmw->SetLayerVisible(4, TRUE);
  EXPECT_GT(dbgGetCodeGuardReportCount(), ctReports);
  // Reading or clearing a layer out of range trips the guard once a site.
  for (INDEX iLayer : {-1, 4}) {
    dbgRearmCodeGuardSites();
    const INDEX ctBefore = dbgGetCodeGuardReportCount();
    EXPECT_FALSE(pmw->IsLayerVisible(iLayer));
    pmw->ClearLayer(iLayer);
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 2) << iLayer;
  }
  for (INDEX i = 0; i < 4; i++) {
    const CMapWidgetLayer &mwl = pmw->wid_amwlLayers[i];
    EXPECT_STREQ(mwl.mwl_strName, "");
    EXPECT_EQ(mwl.mwl_amwiImages.Count(), 0);
    EXPECT_EQ(mwl.mwl_amwlLines.Count(), 0);
    EXPECT_EQ(mwl.mwl_amwlLabels.Count(), 0);
    EXPECT_FALSE(mwl.mwl_bVisible);
  }
  // The layer keeps its own reference to the picture's texture.
  const SLONG ctReferences = mw_ptxA->so_ctReferences;
  pmw->AddImage(mw_ptxA.Get(), Box2f(0, 0, 1, 1), 1);
  EXPECT_EQ(mw_ptxA->so_ctReferences, ctReferences + 1);
  pmw->wid_amwlLayers.PopAll();
  EXPECT_EQ(mw_ptxA->so_ctReferences, ctReferences);
}

// A cleared layer is an empty, hidden one in its place; a picture's texel
// box picks the part of its texture that it shows.
TEST_F(MapWidget, ACutPictureShowsItsTexelsAndAClearedLayerNothing) {
  CMapWidget *pmw = NewMap(Vector2l(200, 100));
  pmw->AddLayers(2);
  pmw->SetLayerName(1, "Labels");
  pmw->AddImage(mw_ptxA.Get(), Box2f(10, 10, 50, 50), 0, Box2f(2, 4, 6, 8));
  pmw->AddImage(mw_ptxB.Get(), Box2f(10, 10, 50, 50), 1);
  pmw->AddLine(Vector2f(10, 60), Vector2f(150, 60), 1);
  pmw->AddLabel("AAA", Box2f(60, 10, 190, 40), GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP, 1);
  pmw->SetLayerVisible(0, TRUE);
  pmw->SetLayerVisible(1, TRUE);
  EXPECT_TRUE(pmw->IsLayerVisible(1));
  Draw(mw_pwidRoot);
  EXPECT_EQ(Kinds(), "IILAAA");
  const std::vector<SDrawnQuad> adqCut = QuadsOf(mw_ptxA.Get()), adqWhole = QuadsOf(mw_ptxB.Get());
  ASSERT_EQ(adqCut.size(), 1u);
  ASSERT_EQ(adqWhole.size(), 1u);
  EXPECT_EQ(adqCut[0].dq_vTex0, Vector2f(0.25f, 0.5f));
  EXPECT_EQ(adqWhole[0].dq_vTex0, Vector2f(0, 0));

  pmw->ClearLayer(1);
  ASSERT_EQ(pmw->GetLayerCount(), 2);
  const CMapWidgetLayer &mwl = pmw->wid_amwlLayers[1];
  EXPECT_STREQ(mwl.mwl_strName, "");
  EXPECT_EQ(mwl.mwl_amwiImages.Count() + mwl.mwl_amwlLines.Count() + mwl.mwl_amwlLabels.Count(), 0);
  EXPECT_FALSE(pmw->IsLayerVisible(1));
  Draw(mw_pwidRoot);
  EXPECT_EQ(Kinds(), "I");
  INDEX iWidth = 0, iHeight = 0;
  pmw->GetPictureSize(iWidth, iHeight);
  EXPECT_EQ(Vector2l(iWidth, iHeight), Vector2l(200, 100));
}

// Two layers of a picture, a line and a label each: only the visible one
// draws, its picture first, then its line, then its label; with both
// hidden the map draws nothing at all.
TEST_F(MapWidget, AHiddenLayerDrawsNoneOfItsPicturesLinesOrLabels) {
  CMapWidget *pmw = NewMap(Vector2l(200, 100));
  pmw->AddLayers(2);
  const Ptr<CStaticTexture> aptx[2] = {mw_ptxA, mw_ptxB};
  for (INDEX i = 0; i < 2; i++) {
    pmw->AddImage(aptx[i].Get(), Box2f(10, 10, 50, 50), i);
    pmw->AddLine(Vector2f(10, 60), Vector2f(150, 60), i);
    pmw->AddLabel(i == 0 ? "AAA" : "AAAAA", Box2f(60, 10, 190, 40), GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP, i);
  }
  for (INDEX iShown = 0; iShown < 2; iShown++) {
    pmw->SetLayerVisible(iShown, TRUE);
    pmw->SetLayerVisible(1 - iShown, FALSE);
    Draw(mw_pwidRoot);
    EXPECT_EQ(Kinds(), iShown == 0 ? "ILAAA" : "ILAAAAA");
    const std::vector<SDrawnQuad> adqShown = QuadsOf(aptx[iShown].Get());
    ASSERT_EQ(adqShown.size(), 1u) << iShown;
    EXPECT_EQ(adqShown[0].dq_col, 0xFF0000FFu);
    EXPECT_TRUE(QuadsOf(aptx[1 - iShown].Get()).empty()) << iShown;
  }
  pmw->SetLayerVisible(1, FALSE);
  Draw(mw_pwidRoot);
  EXPECT_TRUE(wdf_qd.qd_adq.empty());
}

// The same map at two resolutions (and one shifted): pictures and label
// boxes take half the pixels at twice the resolution, lines stay three
// pixels wide and glyphs ten pixels apart (twenty at a menu scale of 2).
TEST_F(MapWidget, DoublingTheResolutionHalvesTheMapButNotLineWidthsOrGlyphs) {
  struct SCase {
    Vector2l c_vResolution;
    Vector2f c_vOffset;
    FLOAT c_fMenuScale;
    FLOAT c_fPixelsPerUnit;
  };
  const SCase acCases[] = {
    {Vector2l(100, 50), Vector2f(0, 0), 1.0f, 2.0f},
    {Vector2l(200, 100), Vector2f(0, 0), 1.0f, 1.0f},
    {Vector2l(200, 100), Vector2f(5, -4), 1.0f, 1.0f},
    // The menu scale doubles the widget itself: its map too, not the lines.
    {Vector2l(200, 100), Vector2f(0, 0), 2.0f, 2.0f},
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(testing::Message() << c.c_vResolution.x << " " << c.c_vOffset.x << " " << c.c_fMenuScale);
    men_fScaleOverride = c.c_fMenuScale;
    CMapWidget *pmw = NewMap(c.c_vResolution);
    pmw->wid_vOffset = c.c_vOffset;
    pmw->AddLayers(1);
    pmw->SetLayerVisible(0, TRUE);
    pmw->AddImage(mw_ptxA.Get(), Box2f(10, 10, 30, 20), 0);
    pmw->AddLine(Vector2f(10, 25), Vector2f(50, 25), 0);
    pmw->AddLabel("AA", Box2f(20, 30, 80, 45), GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP, 0);
    Draw(mw_pwidRoot);
    pmw->Hide();
    const FLOAT g = c.c_fPixelsPerUnit;
    const Box2l &boxPixels = pmw->wid_boxAbsolute;
    EXPECT_EQ((FLOAT)(boxPixels.y1 - boxPixels.y0) / (FLOAT)c.c_vResolution.y, g);
    auto X = [&](FLOAT fUnits) { return (FLOAT)boxPixels.x0 + (fUnits + c.c_vOffset.x) * g; };
    auto Y = [&](FLOAT fUnits) { return (FLOAT)boxPixels.y0 + (fUnits + c.c_vOffset.y) * g; };

    const std::vector<SDrawnQuad> adqImage = QuadsOf(mw_ptxA.Get());
    ASSERT_EQ(adqImage.size(), 1u);
    const Box2f &boxImage = adqImage[0].dq_boxProjected;
    EXPECT_NEAR(boxImage.x0, X(10), 1e-3f);
    EXPECT_NEAR(boxImage.y0, Y(10), 1e-3f);
    EXPECT_NEAR(boxImage.x1, X(30), 1e-3f);
    EXPECT_NEAR(boxImage.y1, Y(20), 1e-3f);

    const std::vector<SDrawnQuad> adqLine = QuadsOf(mw_ptxLine.Get());
    ASSERT_EQ(adqLine.size(), 1u);
    const Box2f &boxLine = adqLine[0].dq_boxProjected;
    EXPECT_NEAR(boxLine.x0, X(10), 1e-3f);
    EXPECT_NEAR(boxLine.x1, X(50), 1e-3f);
    EXPECT_NEAR(boxLine.y1 - boxLine.y0, 3.0f, 1e-3f);
    EXPECT_NEAR((boxLine.y0 + boxLine.y1) * 0.5f, Y(25), 1e-3f);
    EXPECT_EQ(adqLine[0].dq_col, 0xFF00FF00u);
    // The line texture's fixed texel span: one column along, the middle rows across.
    EXPECT_FLOAT_EQ(adqLine[0].dq_vTex0.x, 0.625f);
    EXPECT_FLOAT_EQ(adqLine[0].dq_vTex0.y, 0.375f);

    const std::vector<SDrawnQuad> adqGlyphs = Glyphs();
    ASSERT_EQ(adqGlyphs.size(), 2u);
    EXPECT_EQ(adqGlyphs[0].dq_col, 0xFFFF0000u);
    const Box2f &boxFirst = adqGlyphs[0].dq_boxProjected, &boxSecond = adqGlyphs[1].dq_boxProjected;
    EXPECT_NEAR(boxSecond.x0 - boxFirst.x0, 10.0f * c.c_fMenuScale, 1e-3f);
    // A glyph's quad reaches half a unit past its cell on every side.
    EXPECT_NEAR(boxFirst.x0 + 0.5f * g, X(20), 1e-3f);
    EXPECT_NEAR(boxFirst.y0 + 0.5f * g, Y(30), 1e-3f);
    EXPECT_NEAR(boxFirst.y1 - boxFirst.y0 - g, 10.0f * c.c_fMenuScale, 1e-3f);
  }
}

// "AAAA AAAA" is 90 pixels wide at size 10, its box 50: two rows of four,
// the second a line lower, both starting at the box's left.
TEST_F(MapWidget, ALabelWiderThanItsBoxWrapsInsideIt) {
  CMapWidget *pmw = NewMap(Vector2l(200, 100));
  pmw->AddLayers(1);
  pmw->SetLayerVisible(0, TRUE);
  pmw->AddLabel("AAAA AAAA", Box2f(20, 10, 70, 60), GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP, 0);
  Draw(mw_pwidRoot);
  std::vector<FLOAT> afRows;
  for (const SDrawnQuad &dq : Glyphs()) {
    const Box2f &box = dq.dq_boxProjected;
    EXPECT_GE(box.x0 + 0.5f, 120.0f);
    EXPECT_LE(box.x1 - 0.5f, 170.0f);
    if (afRows.empty() || afRows.back() != box.y0) afRows.push_back(box.y0);
  }
  EXPECT_EQ(Printed(), "AAAAAAAA");
  ASSERT_EQ(afRows.size(), 2u);
  EXPECT_NEAR(afRows[0] + 0.5f, 110.0f, 1e-3f);
  EXPECT_NEAR(afRows[1] - afRows[0], 10.0f, 1e-3f);
}

// The font's size and the default font are as before the map drew; a map
// without area and one whose font has no font draw no map.
TEST_F(MapWidget, DrawingLeavesTheFontAsItWasAndAMapWithoutAreaDrawsNothing) {
  CMapWidget *pmw = NewMap(Vector2l(200, 100));
  pmw->AddLayers(1);
  pmw->SetLayerVisible(0, TRUE);
  pmw->AddLine(Vector2f(10, 25), Vector2f(50, 25), 0);
  pmw->AddLabel("AA", Box2f(20, 30, 80, 45), GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP, 0);
  wdf_fi.SetSize(FNT_ABSOLUTE, 7.0f);
  const FLOAT fScaleWas = wdf_fi.fi_fScale;
  CFontInstance fiOther;
  gfxSetDefaultFont(&fiOther);
  Draw(mw_pwidRoot);
  EXPECT_EQ(Kinds(), "LAA");
  EXPECT_EQ(wdf_fi.fi_fScale, fScaleWas);
  EXPECT_EQ(gfxGetDefaultFont(), &fiOther);
  gfxSetDefaultFont(nullptr);

  for (const Vector2l &v : {Vector2l(0, 100), Vector2l(200, 0), Vector2l(-5, 100)}) {
    pmw->wid_mwMapResolution = v;
    Draw(mw_pwidRoot);
    EXPECT_TRUE(wdf_qd.qd_adq.empty()) << v.x << " " << v.y;
  }
  // A font template whose instance has no font: the line, no labels.
  pmw->wid_mwMapResolution = Vector2l(200, 100);
  CFontInstance fiEmpty;
  menRegisterFontInstance("MapWidgetTestNoFont", &fiEmpty);
  pmw->wid_idFontTemplate = IDENT("MapWidgetTestNoFont");
  Draw(mw_pwidRoot);
  menRegisterFontInstance("MapWidgetTestNoFont", nullptr);
  EXPECT_EQ(Kinds(), "L");
}

}  // namespace
