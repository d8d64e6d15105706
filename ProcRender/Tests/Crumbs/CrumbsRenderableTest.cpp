// The crumbs renderable: it joins only the root view, gets a depth command
// as the depth-prepass setting says, clamps the per-frame settings before
// anything else, flushes every crumb cache when the lighting of crumbs
// changes, and warns when there is nothing to bake.
#include "ProcRender/Crumbs/CrumbsRenderable.h"
#include "ProcRender/Crumbs/CrumbConfig.h"
#include "ProcRender/Crumbs/CrumbInstance.h"
#include "ProcRender/Crumbs/CrumbSettings.h"
#include "ProcRender/Crumbs/CrumbTiles.h"
#include "ProcRender/Crumbs/CrumbsLayout.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Tests/FreshGfxTables.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>

namespace {

// Puts one activated crumbs renderable into an empty world, seen by a root view on a recording
// device. Its instance starts without configuration, layout or target, which some tests rely on;
// the others call FillInstance().
class CrumbsRenderable : public testing::Test {
protected:
  // Read before SetUp() puts the recording device in its place, so TearDown() can restore it.
  CGfxDevice *crt_pgdPrevious = gfx_pGfxDevice;
  CRecordingDevice crt_rd;
  CWorld *crt_pwo = nullptr;
  CViewRenCmd *crt_pvrcRoot = nullptr;
  CDrawPort crt_dp;
  CCrumbsRenderable *crt_pcr = nullptr;
  CModelRenderable *crt_pmrTarget = nullptr;
  // Copied at construction. Drawing and collecting write clamped values back into these globals,
  // so a test can change a setting it never assigns itself.
  const FLOAT crt_fDistanceBias = crm_fDistanceBias, crt_fDensityBias = crm_fDensityBias;
  const INDEX crt_iDepthPrepass = crm_iRenderDepthPrepass, crt_iThreshold = crm_iCachingThreshold;
  const BOOL crt_bReceive = crm_bReceiveShadows, crt_bPrebaked = crm_bPrebakedDynamicLights;
  const BOOL crt_bRenPrebaked = ren_bPrebakedDynamicLights;
  const BOOL crt_bCast = crm_bCastShadows;

  void SetUp(void) override {
    rttDeclareCore("Engine");
    // SetUp() runs for every test but the module stays declared for the process, hence the check.
    if (modFindModule("ProcRender") == nullptr) mdDeclareModule("ProcRender");
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    crt_rd.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &crt_rd;
    // Installed before the world is made, so whatever asks for a script interface gets none.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    crt_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(crt_pwo, FALSE);
    Matrix44f mProjection;
    // A half-width of 0.1 at a near distance of 0.1 opens the view 45 degrees to each side; the
    // renderable placed at z = -5 below sits on its axis.
    mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
    crt_pvrcRoot = renNewRenCmd<CViewRenCmd>();
    crt_pvrcRoot->Activate();
    crt_pvrcRoot->Setup(Matrix34f::Identity(), mProjection, crt_dp, 0.0f, 1.0f, 0x1234);
    crt_pvrcRoot->Apply();
    ren_sfFrame.sf_pvrcRootView = crt_pvrcRoot;
    crt_pcr = new (mdTypeOf<CCrumbsRenderable>()) CCrumbsRenderable;
    crt_pcr->as_ulFlags |= ASF_OWNERLESS;
    crt_pcr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -5)));
    crt_pcr->Activate();
  }
  void TearDown(void) override {
    // The renderables are deleted while their world and the device are still in place.
    crt_pcr->DeleteSubtree();
    if (crt_pmrTarget != nullptr) crt_pmrTarget->DeleteSubtree();
    // Both pointers to the root view are cleared before the frame's commands are freed, so neither
    // is left pointing at a freed command.
    ren_sfFrame.sf_pvrcRootView = nullptr;
    renSetCurrentView(nullptr);
    renFreeFrameCommands();
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    GfxTestForgetTables();
    // crt_rd is destroyed with the fixture after TearDown(), so the global must stop pointing at
    // it here.
    gfx_pGfxDevice = crt_pgdPrevious;
    crm_fDistanceBias = crt_fDistanceBias;
    crm_fDensityBias = crt_fDensityBias;
    crm_iRenderDepthPrepass = crt_iDepthPrepass;
    crm_iCachingThreshold = crt_iThreshold;
    crm_bReceiveShadows = crt_bReceive;
    crm_bPrebakedDynamicLights = crt_bPrebaked;
    ren_bPrebakedDynamicLights = crt_bRenPrebaked;
    crm_bCastShadows = crt_bCast;
  }
  // Gives the instance a configuration, a layout of 2 x 2 tiles and a
  // target, and a cache of its own.
  void FillInstance(void) {
    CCrumbInstance &ci = *crt_pcr->cr_pci;
    ci.ci_pccConfig = new (mdTypeOf<CCrumbConfig>()) CCrumbConfig;
    CCrumbsLayout *pcl = new (mdTypeOf<CCrumbsLayout>()) CCrumbsLayout;
    pcl->cl_ctTilesX = pcl->cl_ctTilesZ = 2;
    ci.ci_pcpLayout = pcl;
    // Call FillInstance() at most once per test: TearDown() deletes only the one target held in
    // crt_pmrTarget.
    crt_pmrTarget = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    crt_pmrTarget->as_ulFlags |= ASF_OWNERLESS;
    ci.ci_hmrTarget = crt_pmrTarget;
    // ASSERT_NE returns without a value on failure, so this method has to stay void.
    ASSERT_NE(crmCreateCache(&ci), nullptr);
  }
};

}  // namespace

TEST_F(CrumbsRenderable, OnlyTheRootViewCollectsItAndNotAMirror) {
  CObjRenCmd *porc = crt_pcr->CollectRenderCommands();
  ASSERT_NE(porc, nullptr);
  EXPECT_EQ(porc->rc_ulSortKey, 0x64000UL);
  EXPECT_EQ(crt_pcr->re_mlMirrorLevel, ML_EFFECTS);
  // A nested view (a mirror's) gets nothing.
  CViewRenCmd *pvrcMirror = renNewRenCmd<CViewRenCmd>();
  // The nested view has the same placement and projection as the root, so being another view is
  // what must make the renderable refuse it.
  Matrix44f mProjection;
  mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
  pvrcMirror->Setup(Matrix34f::Identity(), mProjection, crt_dp, 0.0f, 1.0f, 0x5678);
  // The previous view is kept and put back, since the mirror was current only for this check.
  CViewRenCmd *pvrcWas = renSetCurrentView(pvrcMirror);
  EXPECT_EQ(crt_pcr->CollectRenderCommands(), nullptr);
  renSetCurrentView(pvrcWas);
}

TEST_F(CrumbsRenderable, TheDepthCommandFollowsTheDepthPrepassSetting) {
  // At 1 a depth command needs received shadows and no prebaked lighting; at 0 there is none, and
  // at 2 there is one regardless of both. c_iStored is the setting after collecting, clamped to 0
  // to 2: 7 is stored as 2 and gives a command, -3 is stored as 0 and gives none.
  struct SCase {
    INDEX c_iPrepass;
    BOOL c_bReceive, c_bPrebaked;
    BOOL c_bDepth;
    INDEX c_iStored;
  } acCases[] = {
    {1, TRUE, FALSE, TRUE, 1}, {1, TRUE, TRUE, FALSE, 1}, {1, FALSE, FALSE, FALSE, 1},
    {0, TRUE, FALSE, FALSE, 0}, {2, FALSE, TRUE, TRUE, 2},  {7, FALSE, FALSE, TRUE, 2}, {-3, TRUE, FALSE, FALSE, 0},
  };
  for (const SCase &c : acCases) {
    // Set again for each case, because collecting overwrites it with the clamped value.
    crm_iRenderDepthPrepass = c.c_iPrepass;
    crm_bReceiveShadows = c.c_bReceive;
    crm_bPrebakedDynamicLights = c.c_bPrebaked;
    CObjRenCmd *porc = crt_pcr->CollectRenderCommands();
    ASSERT_NE(porc, nullptr);
    EXPECT_EQ(porc->orc_podDepth != nullptr, c.c_bDepth) << c.c_iPrepass << c.c_bReceive << c.c_bPrebaked;
    EXPECT_EQ(crm_iRenderDepthPrepass, c.c_iStored);
  }
}

TEST_F(CrumbsRenderable, ShadowsOnlyWhenCastingUnderSceneLights) {
  crm_bCastShadows = FALSE;
  EXPECT_EQ(crt_pcr->CreateShadowCommand(nullptr, nullptr), nullptr);
  // Casting is turned on here so that prebaked lighting is what is left to refuse the command.
  crm_bCastShadows = TRUE;
  crm_bPrebakedDynamicLights = TRUE;
  EXPECT_EQ(crt_pcr->CreateShadowCommand(nullptr, nullptr), nullptr);
}

TEST_F(CrumbsRenderable, DrawingClampsTheFrameSettingsEvenWithNothingToDraw) {
  // Both biases are held to 0.2 to 5 and the threshold to 3 to 2000, in the globals themselves.
  // The first case cuts a distance of 10 to 5, the second raises a threshold of 1 to 3, and the
  // third leaves a distance of 1.5 alone while cutting 5000 to 2000.
  struct SCase {
    FLOAT c_fDistance, c_fDensity;
    INDEX c_iThreshold;
    FLOAT c_fDistanceUsed, c_fDensityUsed;
    INDEX c_iThresholdUsed;
  } acCases[] = {
    {10.0f, 1.0f, 256, 5.0f, 1.0f, 256}, {0.0f, 0.1f, 1, 0.2f, 0.2f, 3}, {1.5f, 9.0f, 5000, 1.5f, 5.0f, 2000},
  };
  for (const SCase &c : acCases) {
    crm_fDistanceBias = c.c_fDistance;
    crm_fDensityBias = c.c_fDensity;
    crm_iCachingThreshold = c.c_iThreshold;
    crmRenderCrumbs(crt_pcr->cr_pci);  // no configuration: nothing drawn
    EXPECT_FLOAT_EQ(crm_fDistanceBias, c.c_fDistanceUsed);
    EXPECT_FLOAT_EQ(crm_fDensityBias, c.c_fDensityUsed);
    EXPECT_EQ(crm_iCachingThreshold, c.c_iThresholdUsed);
  }
}

TEST_F(CrumbsRenderable, ChangingTheLightingOfCrumbsFlushesEveryCache) {
  crm_bPrebakedDynamicLights = FALSE;
  ren_bPrebakedDynamicLights = FALSE;
  // The first draw of a run flushes whatever state it finds.
  crmRenderCrumbs(crt_pcr->cr_pci);
  // Filled only after the first draw, so the flush of that draw cannot take this cache. The next
  // draw, with the lighting unchanged, must keep it.
  FillInstance();
  CCrumbsCache *pcc = crt_pcr->cr_pci->ci_pccCache;
  crmRenderCrumbs(crt_pcr->cr_pci);
  EXPECT_EQ(crt_pcr->cr_pci->ci_pccCache, pcc);
  // Either switch gives prebaked lighting: moving it from one to the other
  // changes nothing.
  ren_bPrebakedDynamicLights = TRUE;
  // Holds the layout while the instance's own pointer is cleared, so it can be put back for the
  // second cache.
  Ptr<CCrumbsLayout> pcl = crt_pcr->cr_pci->ci_pcpLayout;
  // With a layout still set, the draw could make a new cache right after the flush and the null
  // check below would not see the flush.
  crt_pcr->cr_pci->ci_pcpLayout = nullptr;  // nothing to rebuild after a flush
  crmRenderCrumbs(crt_pcr->cr_pci);
  EXPECT_EQ(crt_pcr->cr_pci->ci_pccCache, nullptr);
  crt_pcr->cr_pci->ci_pcpLayout = pcl;
  // Made under prebaked lighting, which the last draw has already noted. Swapping the two switches
  // leaves the combined state true, so this same cache must survive the next draw.
  pcc = crmCreateCache(crt_pcr->cr_pci);
  crt_pcr->cr_pci->ci_pcpLayout = nullptr;
  crm_bPrebakedDynamicLights = TRUE;
  ren_bPrebakedDynamicLights = FALSE;
  crmRenderCrumbs(crt_pcr->cr_pci);
  EXPECT_EQ(crt_pcr->cr_pci->ci_pccCache, pcc);
}

// The first call finds no layout, the second a layout without a baker. Comparing the whole list
// also checks the order and that no other warning was logged.
TEST_F(CrumbsRenderable, BakingWarnsWithoutALayoutOrABaker) {
  CLogLines ll(LL_WARNING);
  crt_pcr->UpdatePlacementModifiers();
  crt_pcr->cr_pci->ci_pcpLayout = new (mdTypeOf<CCrumbsLayout>()) CCrumbsLayout;
  crt_pcr->UpdatePlacementModifiers();
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"No crumbs layout to bake to\n", "No crumb map baker in crumbs layout\n"}));
}

TEST_F(CrumbsRenderable, TheBoxIsTheTargetsOrAUnitBox) {
  // The instance has no target yet, so the box reaches 1 to each side of the origin.
  EXPECT_EQ(crt_pcr->GetBoundingBox(), Box3f(-1, -1, -1, 1, 1, 1));
  FillInstance();
  EXPECT_EQ(crt_pcr->GetBoundingBox(), crt_pmrTarget->GetBoundingBox());
}
