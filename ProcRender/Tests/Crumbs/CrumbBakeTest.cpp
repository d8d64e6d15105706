// The crumb-map bake's checks before and around the device's passes: what
// is missing, sizes that cannot be baked, borrowed maps, and the kinds'
// sizes without masks (the pictures themselves are the GL tests').
#include "ProcRender/Tests/Crumbs/CrumbTestFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/GfxDevice.h"

namespace {

// Checks CCrumbMapBaker::Bake by what it leaves behind: the layout's texels, sizes and baking age,
// the baker's corrected settings and the warnings logged. The CrumbBake fixture sets the render
// target limit to 4096 for each test, so that the size checks do not depend on the device, and
// puts the old limit back afterwards. The tests fill a small map or set the baker's sizes first,
// then bake and compare, so a map that was kept can be told from one that was emptied.
class CrumbBake : public CrumbTest {
protected:
  // Read while the fixture is constructed, which comes before SetUp, so it holds the limit from
  // before the change.
  const PIX cb_pixMaxTarget = gfx_pixMaxRenderTargetSize;
  void SetUp() override {
    CrumbTest::SetUp();
    gfx_pixMaxRenderTargetSize = 4096;
  }
  void TearDown() override {
    gfx_pixMaxRenderTargetSize = cb_pixMaxTarget;
    CrumbTest::TearDown();
  }
  CCrumbMapBaker &Baker(void) { return *Layout().cl_cmbMapBaker; }
  void Bake(void) { CCrumbMapBaker::Bake(&Baker(), &Instance()); }
};

}  // namespace

TEST_F(CrumbBake, WhatIsMissingIsNamedAndNothingChanges) {
  ct_ctt.FillMap(4, 4, 0x000F);
  struct {
    INDEX iMissing;
    const char *strWarning;
  } const acases[] = {{0, "No crumb config assigned\n"}, {1, "No crumbs layout to bake to\n"},
                      {2, "No target to bake from\n"}};
  for (const auto &c : acases) {
    CCrumbInstance &ci = Instance();
    // All three are copied before one is cleared and put back after the bake, so each case misses
    // exactly one thing.
    Ptr<CCrumbConfig> pcc = ci.ci_pccConfig;
    Ptr<CCrumbsLayout> pcl = ci.ci_pcpLayout;
    Handle<CModelRenderable> hmr = ci.ci_hmrTarget;
    if (c.iMissing == 0) ci.ci_pccConfig = nullptr;
    if (c.iMissing == 1) ci.ci_pcpLayout = nullptr;
    if (c.iMissing == 2) ci.ci_hmrTarget = nullptr;
    CLogLines ll(LL_WARNING);
    Bake();
    EXPECT_TRUE(ll.Has(c.strWarning)) << c.strWarning;
    ci.ci_pccConfig = pcc;
    ci.ci_pcpLayout = pcl;
    ci.ci_hmrTarget = hmr;
    // The 4 x 4 texels filled at the start are still there: a bake refused for a missing part does
    // not touch the map.
    EXPECT_EQ(Layout().cl_acmdCrumbMap.Count(), 16);
  }
  // A null instance is the code guard's.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CCrumbMapBaker::Bake(&Baker(), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(CrumbBake, SizesThatCannotBeBakedWarnAndLeaveAnEmptyMap) {
  struct {
    SLONG slW, slH, slWAfter, slHAfter;
  } const acases[] = {{0, 256, 0, 256}, {-3, 8, 0, 8}, {8192, 4, 0, 0}};
  for (const auto &c : acases) {
    // Filled anew for each case, because the refused bake before it has emptied the map.
    ct_ctt.FillMap(4, 4, 0x000F);
    const ULONG ulAge = Layout().cl_ulBakingAge;
    Baker().cmb_slWidth = c.slW;
    Baker().cmb_slHeight = c.slH;
    CLogLines ll(LL_WARNING);
    Bake();
    EXPECT_TRUE(ll.Has("Invalid crumb map dimensins set\n")) << c.slW << " x " << c.slH;
    EXPECT_EQ(Layout().cl_acmdCrumbMap.Count(), 0);
    EXPECT_EQ(Layout().cl_slCrumbMapWidth, c.slWAfter);
    EXPECT_EQ(Layout().cl_slCrumbMapHeight, c.slHAfter);
    EXPECT_GE(Baker().cmb_slWidth, 0);
    // The age counts finished bakes only, so a refused one leaves it alone.
    EXPECT_EQ(Layout().cl_ulBakingAge, ulAge);
  }
}

TEST_F(CrumbBake, AnInstanceWithAMapProviderEmptiesItsMapAndBakesNothing) {
  ct_ctt.FillMap(4, 4, 0x000F);
  CCrumbInstance *pciProvider = crmNewInstance();
  Instance().ci_hciCrumbMapDataProvider = pciProvider;
  const ULONG ulAge = Layout().cl_ulBakingAge;
  Bake();
  EXPECT_EQ(Layout().cl_acmdCrumbMap.Count(), 0);
  EXPECT_EQ(Layout().cl_ulBakingAge, ulAge);
  crmDeleteInstance(pciProvider);
}

TEST_F(CrumbBake, WithoutMasksEveryKindThatIsChosenGetsSize15) {
  Baker().cmb_slWidth = 8;
  Baker().cmb_slHeight = 4;
  Baker().cmb_fColorization = 3.0f;
  CCrumbConfig &cc = Config();
  cc.cc_ackKinds[0].ck_fChanceMultiplier = 1.0f;
  cc.cc_ackKinds[1].ck_fChanceMultiplier = 5.0f;
  // A negative chance keeps this kind from being chosen, while 5 for the kind before it counts no
  // more than 1.
  cc.cc_ackKinds[2].ck_fChanceMultiplier = -1.0f;
  cc.cc_ackKinds[3].ck_fChanceMultiplier = 1.0f;
  const ULONG ulAge = Layout().cl_ulBakingAge;
  Bake();
  ASSERT_EQ(Layout().cl_acmdCrumbMap.Count(), 32);
  EXPECT_EQ(Layout().cl_slCrumbMapWidth, 8);
  EXPECT_EQ(Layout().cl_slCrumbMapHeight, 4);
  // Each kind has four bits, kind 0 the lowest: kinds 0, 1 and 3 hold 15 (F) and kind 2 holds 0,
  // which gives F0FF.
  for (const CCrumbMapData &cmd : Layout().cl_acmdCrumbMap) EXPECT_EQ(cmd.cmd_uwTypeSizes, 0xF0FF);
  // The 3 set above was cut to 1 by the bake.
  EXPECT_EQ(Baker().cmb_fColorization, 1.0f);
  EXPECT_EQ(Layout().cl_ulBakingAge, ulAge + 1);
  // Without a distant light the sun is white.
  EXPECT_EQ(Layout().cl_vSunColor, Vector3f(1, 1, 1));
}
