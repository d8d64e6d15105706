// The debug-object passes: the panel's size and place, its lines, and the
// display filter across all three passes.
#include "Engine/Rendering/Passes/DebugObjectPasses.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Objects with a panel line each; odd ones fail the display filter.
class CListedObjects : public IDebugObjectSource {
public:
  // One entry per object: Count() is the size of this list, so filling it is what makes objects
  // exist for the passes.
  std::vector<CString> lo_astrLines;
  // Mutable because the interface's drawing methods are const, yet these lists must record each
  // call in order.
  mutable std::vector<Vector2f> lo_avPanelPlaces;
  mutable std::vector<INDEX> lo_aiOpaque, lo_aiTranslucent;
  BOOL IsDebuggingAllowed(void) const override { return TRUE; }
  INDEX Count(void) const override { return (INDEX)lo_astrLines.size(); }
  // Even indices pass, so of five objects 0, 2 and 4 are shown.
  BOOL IsShown(INDEX i) const override { return (i & 1) == 0; }
  CString GetPanelLine(INDEX i) const override { return lo_astrLines[(size_t)i]; }
  Vector2f DrawPanelLine(INDEX, FLOAT fX, FLOAT fY) const override {
    lo_avPanelPlaces.push_back(Vector2f(fX, fY));
    // The height has a fraction on purpose: the second panel line is expected at 8 + 16 = 24, not
    // at 24.5, which shows that the height is cut to whole pixels.
    return Vector2f(10.0f, 16.5f);
  }
  void DrawOpaque(INDEX i) const override { lo_aiOpaque.push_back(i); }
  void DrawTranslucent(INDEX i) const override { lo_aiTranslucent.push_back(i); }
  CFontInstance *GetDebugFont(void) const override { return nullptr; }
};

// Puts a recording device and a list of objects in place of the global ones. The globals are saved
// first and put back in TearDown, so other tests in the same process find them as they were.
class DebugObjectPasses : public testing::Test {
protected:
  CGfxDevice *dop_pgdPrevious = nullptr;
  const IDebugObjectSource *dop_pdosPrevious = nullptr;
  GfxAPI dop_gaPrevious = GFX_API_NULL;
  CRecordingDevice dop_dev;
  CTextureCanvas *dop_pcv = nullptr;
  CListedObjects dop_lo;
  void SetUp() override {
    dop_pgdPrevious = gfx_pGfxDevice;
    dop_gaPrevious = gfx_gaCurrentAPI;
    dop_pdosPrevious = renGetDebugObjectSource();
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    dop_dev.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &dop_dev;
    // The width of 200 is the draw-port width that the panel test hands to renGetDebugPanelRect
    // for its expected place.
    dop_pcv = dop_dev.CreateTextureCanvas(200, 100, FALSE, GFX_RGBA8, GFX_D24S8, 0);
    ASSERT_NE(dop_pcv, nullptr);
    dop_dev.SetDrawPort(dop_pcv->cv_pdpDrawPort, 0);
    renSetDebugObjectSource(&dop_lo);
  }
  void TearDown() override {
    // The registered source is a member of this fixture, so it has to be replaced before the
    // fixture is destroyed.
    renSetDebugObjectSource(dop_pdosPrevious);
    // The current draw port belongs to the canvas deleted next, so the device lets go of it first.
    dop_dev.SetDrawPort(nullptr, 0);
    if (dop_pcv != nullptr) dop_dev.DeleteCanvas(dop_pcv);
    GfxTestForgetTables();
    gfx_pGfxDevice = dop_pgdPrevious;
    gfx_gaCurrentAPI = dop_gaPrevious;
    gfx_ulCapabilities = 0;
  }
};

}  // namespace

TEST(DebugObjectPanelRect, WidthRoundsPastMultiplesOf32AndSitsFlushRight) {
  // The expected widths fit (trunc(width) / 32 + 1) * 32 + 8. A width of 31.5 gives 32 + 8 = 40,
  // while exactly 32 already moves on to 64 + 8 = 72; a width of 0 still gets one full step.
  struct SCase { FLOAT fWidth; PIX pixPanelWidth; } acase[] = {
    {10.0f, 40}, {0.0f, 40}, {31.5f, 40}, {32.0f, 72}, {64.0f, 104}, {100.0f, 136},
  };
  for (const SCase &c : acase) {
    const SDebugPanelRect dpr = renGetDebugPanelRect(c.fWidth, 33.0f, 640.0f);
    EXPECT_EQ(dpr.dpr_pixRight - dpr.dpr_pixLeft, c.pixPanelWidth) << c.fWidth;
    EXPECT_EQ(dpr.dpr_pixRight, 640) << c.fWidth;
    EXPECT_EQ(dpr.dpr_pixTop, 4);
    EXPECT_EQ(dpr.dpr_pixBottom, 45);  // trunc(33 + 8) + 4
  }
}

TEST_F(DebugObjectPasses, PanelLinesStartEightFromTheTopAndFourInside) {
  dop_lo.lo_astrLines = {"First\n", "Hidden\n", "Second\n"};
  // Equal depths before and after show that the panel pops every draw port it pushes.
  const INDEX ctDepth = gfxGetDrawPortStackDepth();
  renDrawDebugObjectPanel();
  EXPECT_EQ(gfxGetDrawPortStackDepth(), ctDepth);
  EXPECT_EQ(dop_dev.gd_pdpCurrent, dop_pcv->cv_pdpDrawPort);
  // The hidden object is not listed; the text measured is of the two shown.
  Vector2f vText(0, 0);
  // GetDebugFont returns null here, and the expected rectangle is measured with the default font.
  txtMeasureText(vText, "First\nSecond\n", gfxGetDefaultFont());
  const SDebugPanelRect dpr = renGetDebugPanelRect(vText.x, vText.y, 200.0f);
  ASSERT_EQ(dop_lo.lo_avPanelPlaces.size(), 2u);
  EXPECT_EQ(dop_lo.lo_avPanelPlaces[0], Vector2f((FLOAT)(dpr.dpr_pixLeft + 4), 8.0f));
  // The next line below the whole pixels of the first one's height.
  EXPECT_EQ(dop_lo.lo_avPanelPlaces[1], Vector2f((FLOAT)(dpr.dpr_pixLeft + 4), 24.0f));
  // The panel's quad was drawn translucent over the scene.
  EXPECT_FALSE(dop_dev.rd_ardDraws.empty());
  EXPECT_FALSE(dop_dev.gd_bDepthTest);
  EXPECT_FALSE(dop_dev.gd_bDepthWrite);
}

TEST_F(DebugObjectPasses, AnEmptyPanelDrawsNothingAndChangesNoState) {
  // The one line with text has an odd index and is hidden, and both shown lines are empty, so the
  // text left to measure is empty.
  dop_lo.lo_astrLines = {"", "Hidden\n", ""};
  // Drawing a panel leaves both of these off, as the test above checks, so they are switched on
  // here to make any change visible.
  dop_dev.EnableDepthTest();
  dop_dev.EnableDepthWrite();
  renDrawDebugObjectPanel();
  EXPECT_TRUE(dop_dev.rd_ardDraws.empty());
  EXPECT_TRUE(dop_lo.lo_avPanelPlaces.empty());
  EXPECT_TRUE(dop_dev.gd_bDepthTest);
  EXPECT_TRUE(dop_dev.gd_bDepthWrite);
}

TEST_F(DebugObjectPasses, ObjectsFailingTheFilterAreSkippedByTheWorldPasses) {
  dop_lo.lo_astrLines = {"a", "b", "c", "d", "e"};
  renDrawDebugObjectsOpaque();
  // These states must be checked between the two passes, because the translucent pass turns depth
  // writing and alpha testing off again.
  EXPECT_TRUE(dop_dev.gd_bDepthWrite);
  EXPECT_TRUE(dop_dev.gd_bAlphaTest);
  renDrawDebugObjectsTranslucent();
  EXPECT_FALSE(dop_dev.gd_bDepthWrite);
  EXPECT_FALSE(dop_dev.gd_bAlphaTest);
  EXPECT_TRUE(dop_dev.gd_bDepthTest);
  EXPECT_EQ(dop_lo.lo_aiOpaque, (std::vector<INDEX>{0, 2, 4}));
  EXPECT_EQ(dop_lo.lo_aiTranslucent, (std::vector<INDEX>{0, 2, 4}));
}
