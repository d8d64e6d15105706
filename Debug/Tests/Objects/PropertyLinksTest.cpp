// The world's property links drawn as arrows: the states the drawing leaves
// on the device, the depth range it borrows, and the pairs it skips.
#include "Engine/Rendering/Tests/Drawing/DrawingTestDevice.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/PropertyLinks.h"
#include "Engine/Rendering/Passes/DebugObjectPasses.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/WorldIndexTables.h"
#include <utility>
#include <vector>

namespace {

// Keeps every depth range it is given.
class CDepthRangeDevice : public CDrawingTestDevice {
public:
  // Filled in call order, so a test can compare the borrowed range and the one put back as one
  // sequence.
  std::vector<std::pair<FLOAT, FLOAT>> drd_aRanges;
  // Besides recording the call, it stores the range in the device fields, so code that reads
  // gd_fDepthMin and gd_fDepthMax afterwards sees the range last set.
  void SetDepthRange(FLOAT fMin, FLOAT fMax) override {
    drd_aRanges.emplace_back(fMin, fMax);
    gd_fDepthMin = fMin;
    gd_fDepthMax = fMax;
  }
};

class PropertyLinks : public testing::Test {
protected:
  CGfxDevice *pl_pgdPrevious = nullptr;
  CDepthRangeDevice pl_dev;
  // TRUE only when SetUp itself started the debug config. TearDown then stops just what this
  // fixture started, and a config that was already running stays.
  BOOL pl_bStarted = FALSE;
  BOOL pl_bShowWas = FALSE;
  SWorldIndexTables *pl_prt = nullptr;
  // Holds each object made by NewAt until TearDown deletes it, including one whose pair a test has
  // removed.
  std::vector<CBaseProperties *> pl_apbp;

  void SetUp() override {
    pl_pgdPrevious = gfx_pGfxDevice;
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    pl_dev.Initialize(ec, w, h, 0);
    pl_dev.gd_iLineStippleTexture = pl_dev.CreateTexture(32, 1, 1, FALSE, GFX_LA8);
    gfx_pGfxDevice = &pl_dev;
    if (dbgGetDebugConfig() == nullptr) {
      svcStartDebugConfig();
      pl_bStarted = TRUE;
    }
    // Read only after the config is known to exist, since dbgGetDebugConfig can return null before
    // the start above.
    pl_bShowWas = dbgGetDebugConfig()->dc_bShowPropertyLinks;
    pl_prt = SWorldIndexTables::New();
  }
  void TearDown() override {
    // The order matters: the tables go before the objects their pairs were given, and the switch
    // is put back while the config is still there to take it.
    SWorldIndexTables::Delete(pl_prt);
    for (CBaseProperties *pbp : pl_apbp) obDeleteObject(pbp);
    dbgGetDebugConfig()->dc_bShowPropertyLinks = pl_bShowWas;
    if (pl_bStarted) svcStopDebugConfig();
    GfxTestForgetTables();
    gfx_pGfxDevice = pl_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }
  // Makes an object with just its position set; the link's end points come from there. The fixture
  // owns the result, so a test must not delete it.
  CBaseProperties *NewAt(const Vector3f &v) {
    CBaseProperties *pbp = new (mdTypeOf<CBaseProperties>()) CBaseProperties;
    pbp->ep_qvPlacement.v = v;
    pl_apbp.push_back(pbp);
    return pbp;
  }
  // A device state the drawing must change: everything the other way, a
  // moved object and valid derived matrices.
  void DirtyDevice(void) {
    // These four flags are the opposite of what the first test expects after drawing, so a state
    // the drawing forgets to set shows up as a failure.
    pl_dev.gd_bDepthWrite = FALSE;
    pl_dev.gd_bDepthTest = FALSE;
    pl_dev.gd_bAlphaBlend = TRUE;
    pl_dev.gd_bAlphaTest = TRUE;
    pl_dev.SetViewPlacement(Matrix34f::Identity());
    pl_dev.SetProjection(Matrix44f::Identity());
    // The derived matrices cached for a moved object.
    pl_dev.SetObjectPlacement(Matrix34f(1, 0, 0, 7, 0, 1, 0, 8, 0, 0, 1, 9));
    // Called for their side effect: they fill the cached matrices from the placement (7, 8, 9).
    // Their results are dropped.
    pl_dev.GetObjectToViewMatrix();
    pl_dev.GetObjectToClipMatrix();
    // Written straight to the fields, not through SetDepthRange, so drd_aRanges stays empty until
    // the drawing itself changes the range.
    pl_dev.gd_fDepthMin = 0.25f;
    pl_dev.gd_fDepthMax = 0.75f;
  }
  // Gives the first two positions of each line draw as start and end; further vertices of the same
  // draw are ignored. The color is checked on the way, so each test that calls this checks it too.
  std::vector<std::pair<Vector3f, Vector3f>> Lines(void) const {
    std::vector<std::pair<Vector3f, Vector3f>> aLines;
    for (const SDrawingTestDraw &d : pl_dev.dtd_adDraws) {
      if (d.dtd_gp != GFX_LINES || d.dtd_avPositions.size() < 2) continue;
      EXPECT_EQ(d.dtd_colConstant, DBG_PROPERTY_LINK_COLOR);
      aLines.emplace_back(d.dtd_avPositions[0], d.dtd_avPositions[1]);
    }
    return aLines;
  }
};

TEST_F(PropertyLinks, SwitchedOnDrawsEveryFullPairInFrontAndRestoresTheDepthRange) {
  CBaseProperties *pbpA = NewAt(Vector3f(1, 2, 3));
  CBaseProperties *pbpB = NewAt(Vector3f(4, 5, 6));
  CBaseProperties *pbpC = NewAt(Vector3f(-1, 0, 2));
  CBaseProperties *pbpGone = NewAt(Vector3f(9, 9, 9));
  pl_prt->AddPair(pbpA, pbpB);
  pl_prt->AddPair(pbpGone, pbpC);
  pl_prt->AddPair(pbpC, pbpA);
  // A freed pair stays in the array with its entries cleared.
  pl_prt->RemovePairsByFirst(pbpGone);
  dbgGetDebugConfig()->dc_bShowPropertyLinks = TRUE;
  DirtyDevice();

  dbgRenderPropertyLinks(*pl_prt);

  EXPECT_TRUE(pl_dev.gd_bDepthWrite);
  EXPECT_TRUE(pl_dev.gd_bDepthTest);
  EXPECT_FALSE(pl_dev.gd_bAlphaBlend);
  EXPECT_FALSE(pl_dev.gd_bAlphaTest);
  // The end points are world positions, so the object placement must be identity, or each arrow
  // would be shifted by (7, 8, 9).
  EXPECT_EQ(pl_dev.gd_mObject, Matrix34f::Identity());
  EXPECT_EQ(pl_dev.gd_vObjectPosition, Vector3f(0, 0, 0));
  // No stale derived matrix of the moved object survives.
  EXPECT_EQ(pl_dev.GetObjectToViewMatrix(), Matrix34f::Identity());
  EXPECT_EQ(pl_dev.GetObjectToClipMatrix(), Matrix44f::Identity());
  // The range {0, 0} puts the arrows at the nearest depth, so they pass the depth test that stays
  // on. The second entry is the range DirtyDevice left, put back once.
  const std::vector<std::pair<FLOAT, FLOAT>> aRangesWanted = {{0.0f, 0.0f}, {0.25f, 0.75f}};
  EXPECT_EQ(pl_dev.drd_aRanges, aRangesWanted);
  const std::vector<std::pair<Vector3f, Vector3f>> aLines = Lines();
  ASSERT_EQ(aLines.size(), 2u);
  EXPECT_EQ(aLines[0].first, Vector3f(1, 2, 3));
  EXPECT_EQ(aLines[0].second, Vector3f(4, 5, 6));
  // The second line is the third pair, C to A: the cleared pair between them is skipped without
  // ending the walk over the array.
  EXPECT_EQ(aLines[1].first, Vector3f(-1, 0, 2));
  EXPECT_EQ(aLines[1].second, Vector3f(1, 2, 3));
}

TEST_F(PropertyLinks, NothingIsDrawnOrChangedWhileTheSwitchIsOff) {
  pl_prt->AddPair(NewAt(Vector3f(1, 0, 0)), NewAt(Vector3f(0, 1, 0)));
  dbgGetDebugConfig()->dc_bShowPropertyLinks = FALSE;
  DirtyDevice();
  dbgRenderPropertyLinks(*pl_prt);
  EXPECT_TRUE(pl_dev.dtd_adDraws.empty());
  EXPECT_TRUE(pl_dev.drd_aRanges.empty());
  // Still the values from DirtyDevice, which shows that the switch is tested before any state is
  // touched.
  EXPECT_FALSE(pl_dev.gd_bDepthWrite);
  EXPECT_EQ(pl_dev.gd_mObject.Translation(), Vector3f(7, 8, 9));
}

// A source that only counts what the opaque pass asks of it.
class CCountingSource : public IDebugObjectSource {
public:
  // Mutable because DrawOpaqueExtras is const in the interface but has to count here.
  mutable INDEX cs_ctExtras = 0;
  BOOL IsDebuggingAllowed(void) const override { return TRUE; }
  // With no objects to go through, the extras are the only drawing the passes can ask for.
  INDEX Count(void) const override { return 0; }
  BOOL IsShown(INDEX) const override { return FALSE; }
  CString GetPanelLine(INDEX) const override { return CString(); }
  Vector2f DrawPanelLine(INDEX, FLOAT, FLOAT) const override { return Vector2f(0, 0); }
  void DrawOpaque(INDEX) const override {}
  void DrawTranslucent(INDEX) const override {}
  void DrawOpaqueExtras(void) const override { cs_ctExtras++; }
  CFontInstance *GetDebugFont(void) const override { return nullptr; }
};

TEST_F(PropertyLinks, TheOpaqueDebugPassDrawsTheExtrasOnceAndTheTranslucentNot) {
  const IDebugObjectSource *pdosWas = renGetDebugObjectSource();
  CCountingSource cs;
  renSetDebugObjectSource(&cs);
  renDrawDebugObjectsOpaque();
  renDrawDebugObjectsTranslucent();
  // Put back before the expectation and before cs goes out of scope, so the renderer is not left
  // with a pointer to a dead local.
  renSetDebugObjectSource(pdosWas);
  EXPECT_EQ(cs.cs_ctExtras, 1);
}

}  // namespace
