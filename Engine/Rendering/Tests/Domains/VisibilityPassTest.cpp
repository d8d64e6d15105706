// The visibility pass of a view over rooms joined by portals: which sectors
// and renderables a camera sees, closed and fake portals, facing, coherent
// lines, the scan buffer's limits and the view's collection through it.
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Domains/VisibilityPass.h"
#include "Engine/Rendering/Domains/VisibilityPortals.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Shadows/ShadowSettings.h"
#include "Engine/Rendering/Shadows/ShadowBufferCmd.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/Tests/Support/BoxRenderable.h"
#include "Engine/Rendering/Tests/Support/VisibilityRooms.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// Three rooms in a row down -z (A: z 0..-10, B: -10..-20, C: -20..-30, all
// x 0..10, y 0..4) with doorways in the middle of the walls between them,
// and room D beside A (x 10..20) through a doorway near A's front, out of
// the sight of a camera there that looks down -z. The world is current;
// settings are put back after.
class VisibilityPass : public ::testing::Test {
protected:
  CWorld *vpt_pwo = nullptr;
  CVisibilityDomain *vpt_pvd = nullptr;
  CVisibilityRooms *vpt_pvr = nullptr;
  INDEX vpt_iA = -1, vpt_iB = -1, vpt_iC = -1, vpt_iD = -1;
  INDEX vpt_iDoorAB = -1, vpt_iDoorBC = -1, vpt_iDoorAD = -1;
  std::vector<CBoxRenderable *> vpt_apbr;
  BOOL vpt_bCoherent = vis_bDetectCoherentLines;
  FLOAT vpt_fMultiplier = vis_fScannerSizeMultiplier;
  BOOL vpt_bTiling = vis_bDisableTiling;
  BOOL vpt_bScanner = vis_bDisableScanner;
  INDEX vpt_iLevel = ren_iVisibilityLevel;
  BOOL vpt_bVisibilityMesh = ren_bVisibilityMesh;

  void SetUp(void) override {
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    vpt_pwo = new (mdTypeOf<CWorld>()) CWorld;
    vpt_pwo->wo_prdRendering->SetGrid(8, 1024.0f);
    wldSetCurrentWorld(vpt_pwo, FALSE);
    vpt_pvd = vpt_pwo->wo_pvdVisibility;
    vpt_pvr = new CVisibilityRooms(*vpt_pvd);
    vpt_iA = vpt_pvr->AddRoom("A", Box3f(0, 0, -10, 10, 4, 0));
    vpt_iB = vpt_pvr->AddRoom("B", Box3f(0, 0, -20, 10, 4, -10));
    vpt_iC = vpt_pvr->AddRoom("C", Box3f(0, 0, -30, 10, 4, -20));
    vpt_iD = vpt_pvr->AddRoom("D", Box3f(10, 0, -10, 20, 4, 0));
    vpt_iDoorAB = vpt_pvr->AddPortal(vpt_iA, vpt_iB, Box3f(4, 0, -10, 6, 3, -10));
    vpt_iDoorBC = vpt_pvr->AddPortal(vpt_iB, vpt_iC, Box3f(4, 0, -20, 6, 3, -20));
    vpt_iDoorAD = vpt_pvr->AddPortal(vpt_iA, vpt_iD, Box3f(10, 0, -1.8f, 10, 3, -1.2f));
  }
  void TearDown(void) override {
    renSetCurrentView(nullptr);
    renFreeFrameCommands();
    renFreeVisibleObjects();
    for (CBoxRenderable *pbr : vpt_apbr) pbr->DeleteSubtree();
    delete vpt_pvr;
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    vis_bDetectCoherentLines = vpt_bCoherent;
    vis_fScannerSizeMultiplier = vpt_fMultiplier;
    vis_bDisableTiling = vpt_bTiling;
    vis_bDisableScanner = vpt_bScanner;
    ren_iVisibilityLevel = vpt_iLevel;
    ren_bVisibilityMesh = vpt_bVisibilityMesh;
  }
  void Build(void) { vpt_pvr->Build(); }

  // A box renderable shown in the world (classified into its rooms).
  CBoxRenderable *Box(const Vector3f &vPosition, FLOAT fHalf = 0.5f) {
    CBoxRenderable *pbr = tstCreateBoxRenderable(Box3f(Vector3f(-fHalf, -fHalf, -fHalf), Vector3f(fHalf, fHalf, fHalf)),
                                                 0xFFFFFFFFUL);
    pbr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    pbr->Activate();
    vpt_apbr.push_back(pbr);
    return pbr;
  }

  static Matrix44f Projection(void) {
    Matrix44f m;
    mthPerspectiveFromHorizontalFOV(m, MTH_PI / 2, 16.0f / 9.0f, 0.1f, 500.0f);
    return m;
  }
  // The world-to-view placement of a camera at the point turned by the
  // heading (degrees about +y; 0 looks down -z).
  static Matrix34f Camera(const Vector3f &vPosition, FLOAT fHeading = 0.0f) {
    const Matrix33f mRot = mthQuaternionToMatrix(mthAxisAngleToQuaternion(0, 1, 0, fHeading * MTH_PI / 180.0f));
    return mthInvertRigidMatrix(Matrix34f(mRot, vPosition));
  }

  struct SResult {
    std::vector<INDEX> aiNodes;
    std::vector<CRenderable *> apre;
    std::vector<INDEX> aiInside;
    SVisibilityPassCounts vpc;
  };
  SResult Pass(const Matrix34f &mView, BOOL bMirrored = FALSE, PIX pixW = 640, PIX pixH = 360) {
    SResult r;
    if (!vpt_pvd->BeginViewPass(pixW, pixH, mView, Projection(), bMirrored, TRUE, nullptr)) return r;
    CDynamicContainer<CRenderable> cre;
    CStaticStackArray<INDEX> aiInside, aiNodes;
    vpt_pvd->CollectVisible(cre, aiInside, aiNodes);
    for (INDEX i = 0; i < aiNodes.Count(); i++) r.aiNodes.push_back(aiNodes[i]);
    for (INDEX i = 0; i < cre.Count(); i++) r.apre.push_back(cre[i]);
    for (INDEX i = 0; i < aiInside.Count(); i++) r.aiInside.push_back(aiInside[i]);
    r.vpc = visGetLastPassCounts();
    return r;
  }
  static BOOL Has(const std::vector<INDEX> &ai, INDEX i) { return std::find(ai.begin(), ai.end(), i) != ai.end(); }
};

TEST_F(VisibilityPass, TheCameraSeesThroughOpenDoorwaysOnly) {
  Build();
  CBoxRenderable *pbrA = Box(Vector3f(5, 1, -5));
  CBoxRenderable *pbrC = Box(Vector3f(5, 1, -25));
  CBoxRenderable *pbrD = Box(Vector3f(11, 1, -9));
  const SResult r = Pass(Camera(Vector3f(5, 1.5f, -1)));
  EXPECT_EQ(r.aiNodes, (std::vector<INDEX>{vpt_iA, vpt_iB, vpt_iC}));
  EXPECT_EQ(r.vpc.vpc_ctSectors, 3);
  EXPECT_EQ(r.apre.size(), 2u);
  EXPECT_TRUE(std::count(r.apre.begin(), r.apre.end(), pbrA) == 1 && std::count(r.apre.begin(), r.apre.end(), pbrC) == 1);
  EXPECT_EQ(std::count(r.apre.begin(), r.apre.end(), pbrD), 0);
  EXPECT_EQ(r.vpc.vpc_pixWidth, 160);
  EXPECT_EQ(r.vpc.vpc_pixHeight, 90);
  // Turned towards D's doorway it sees D instead of what lies down the row.
  const SResult rD = Pass(Camera(Vector3f(5, 1.5f, -1.5f), -90.0f));
  EXPECT_TRUE(Has(rD.aiNodes, vpt_iD));
  EXPECT_FALSE(Has(rD.aiNodes, vpt_iC));
  // Outside every room there is no start node.
  EXPECT_FALSE(vpt_pvd->BeginViewPass(640, 360, Camera(Vector3f(50, 1, 50)), Projection(), FALSE, TRUE, nullptr));
}

// A parallel view starts in the sectors under the rectangle it shows, not at
// its eye: from beside the rooms, 15 m to the side of D, it starts in D only.
TEST_F(VisibilityPass, AParallelViewStartsWhereItsRectangleLies) {
  Build();
  const Matrix34f mView = Camera(Vector3f(30, 1.5f, -5));
  EXPECT_FALSE(vpt_pvd->BeginViewPass(640, 360, mView, Projection(), FALSE, TRUE, nullptr));
  Matrix44f mParallel;
  mthMakeOrthographicMatrix(mParallel, -15, 15, 2, -2, 0, 100);
  ASSERT_TRUE(vpt_pvd->BeginViewPass(640, 360, mView, mParallel, FALSE, TRUE, nullptr));
  CDynamicContainer<CRenderable> cre;
  CStaticStackArray<INDEX> aiInside, aiNodes;
  vpt_pvd->CollectVisible(cre, aiInside, aiNodes);
  ASSERT_GT(aiNodes.Count(), 0);
  EXPECT_EQ(aiNodes[0], vpt_iD);
}

TEST_F(VisibilityPass, ASectorSeenThroughTwoDoorwaysIsAddedOnce) {
  // A second doorway from A into B beside the first.
  vpt_pvr->AddPortal(vpt_iA, vpt_iB, Box3f(1, 0, -10, 2.5f, 3, -10));
  Build();
  CBoxRenderable *pbrB = Box(Vector3f(3, 1, -15));
  const SResult r = Pass(Camera(Vector3f(5, 1.5f, -1)));
  EXPECT_EQ(std::count(r.aiNodes.begin(), r.aiNodes.end(), vpt_iB), 1);
  EXPECT_EQ(std::count(r.apre.begin(), r.apre.end(), pbrB), 1);
}

TEST_F(VisibilityPass, ClosedAndFarFakePortalsHideLikeWalls) {
  Build();
  CVisibilityPolygon &vpoAB = vpt_pvd->vd_avpPolygons[vpt_pvr->GetPortalPolygon(vpt_iDoorAB, 0)];
  vpoAB.vp_ulFlags |= VPF_CLOSED;
  EXPECT_EQ(Pass(Camera(Vector3f(5, 1.5f, -1))).aiNodes, (std::vector<INDEX>{vpt_iA}));
  // A fake portal of distance 4 under a 90-degree field of view (tangent 1):
  // closed from 4 on, open nearer.
  vpoAB.vp_ulFlags = (vpoAB.vp_ulFlags & ~VPF_CLOSED) | VPF_FAKE_PORTAL;
  CVisPolyExtraData &ed = vpoAB.GetExtraData();
  ed.vped_vVisPolyPosition = Vector3f(5, 1.5f, -10);
  ed.vped_fFakePortalDistance = 4.0f;
  EXPECT_EQ(Pass(Camera(Vector3f(5, 1.5f, -6.5f))).aiNodes, (std::vector<INDEX>{vpt_iA, vpt_iB, vpt_iC}));
  EXPECT_EQ(Pass(Camera(Vector3f(5, 1.5f, -5.5f))).aiNodes, (std::vector<INDEX>{vpt_iA}));
  EXPECT_EQ(Pass(Camera(Vector3f(5, 1.5f, -1))).aiNodes, (std::vector<INDEX>{vpt_iA}));
}

TEST_F(VisibilityPass, APortalClosedThroughItsFarSideHidesFromTheNearSide) {
  Build();
  // B's side of the doorway, as a door registered only in B would close it.
  const INDEX iSideB = vpt_pvr->GetPortalPolygon(vpt_iDoorAB, 1);
  const VisPolyLocator vpl = {vpt_iB, iSideB - (INDEX)vpt_pvd->vd_avnNodes[vpt_iB].vn_ulPolygonOffset};
  renClosePortal(vpl);
  EXPECT_EQ(Pass(Camera(Vector3f(5, 1.5f, -1))).aiNodes, (std::vector<INDEX>{vpt_iA}));
  renOpenPortal(vpl);
  EXPECT_EQ(Pass(Camera(Vector3f(5, 1.5f, -1))).aiNodes, (std::vector<INDEX>{vpt_iA, vpt_iB, vpt_iC}));
}

TEST_F(VisibilityPass, PolygonsFacingAwayTakeNoPartAndMirroredViewsTurnTheTest) {
  Build();
  const Matrix34f mView = Camera(Vector3f(5, 1.5f, -1));
  const SResult r = Pass(mView);
  EXPECT_GT(r.vpc.vpc_ctPolygons, 0);
  // In a mirrored view the same polygons face away: nothing is scanned in
  // and no doorway leads on.
  const SResult rMirrored = Pass(mView, TRUE);
  EXPECT_EQ(rMirrored.vpc.vpc_ctPolygons, 0);
  EXPECT_EQ(rMirrored.aiNodes, (std::vector<INDEX>{vpt_iA}));
  // Turned round in the mirrored view, the doorways face away too.
  EXPECT_EQ(Pass(Camera(Vector3f(5, 1.5f, -1), 180.0f), TRUE).aiNodes, (std::vector<INDEX>{vpt_iA}));
}

TEST_F(VisibilityPass, WithoutCoherentLinesTheResultIsTheSame) {
  Build();
  for (const Vector3f &v : {Vector3f(5, 1, -5), Vector3f(2, 1, -15), Vector3f(8, 2, -27), Vector3f(15, 1, -5)}) Box(v);
  for (const FLOAT fHeading : {0.0f, -30.0f, -90.0f, 20.0f}) {
    const Matrix34f mView = Camera(Vector3f(5, 1.5f, -2), fHeading);
    vis_bDetectCoherentLines = TRUE;
    const SResult rCoherent = Pass(mView);
    vis_bDetectCoherentLines = FALSE;
    const SResult rAll = Pass(mView);
    EXPECT_EQ(rCoherent.aiNodes, rAll.aiNodes) << fHeading;
    EXPECT_EQ(rCoherent.apre, rAll.apre) << fHeading;
    EXPECT_EQ(rAll.vpc.vpc_ctScannedLines, rAll.vpc.vpc_pixHeight + rAll.vpc.vpc_ctSectors - 1) << fHeading;
    EXPECT_LT(rCoherent.vpc.vpc_ctScannedLines, rAll.vpc.vpc_ctScannedLines) << fHeading;
  }
}

TEST_F(VisibilityPass, ARenderableInTwoVisibleSectorsIsOutputOnce) {
  Build();
  // Across the doorway between A and B: linked to both.
  CBoxRenderable *pbr = Box(Vector3f(5, 1, -10), 0.75f);
  INDEX ctLinks = 0;
  for (INDEX i = pbr->re_iFirstNodeLink; i != -1; i = vpt_pvd->vd_avlLinks[i].vl_iNextNodeLink) ctLinks++;
  EXPECT_EQ(ctLinks, 2);
  const SResult r = Pass(Camera(Vector3f(5, 1.5f, -1)));
  EXPECT_EQ(std::count(r.apre.begin(), r.apre.end(), pbr), 1);
  EXPECT_EQ(r.vpc.vpc_ctRenderables, 1);
  // The per-pass marks are cleared again.
  EXPECT_EQ(pbr->as_ulFlags & (ASF_VIS_COLLECTED | ASF_VIS_NOCULLING), 0UL);
}

TEST_F(VisibilityPass, TilesWhollyInsideTheViewMarkTheirRenderables) {
  Build();
  // Small boxes in A's middle, in view; one behind the camera.
  std::vector<CBoxRenderable *> apbr;
  for (INDEX i = 0; i < 30; i++) apbr.push_back(Box(Vector3f(3.0f + (i % 5), 1, -6.0f - (FLOAT)(i / 5) * 0.5f), 0.1f));
  CBoxRenderable *pbrBehind = Box(Vector3f(5, 1, -0.3f), 0.1f);
  for (const INDEX iLevel : {2, 1, 0}) {
    ren_iVisibilityLevel = iLevel;
    const SResult r = Pass(Camera(Vector3f(5, 1.5f, -1)));
    for (CBoxRenderable *pbr : apbr) EXPECT_EQ(std::count(r.apre.begin(), r.apre.end(), pbr), 1) << iLevel;
    // Tiles cull what lies behind the camera; without tiles every
    // renderable of the sector comes.
    EXPECT_EQ(std::count(r.apre.begin(), r.apre.end(), pbrBehind), iLevel == 0 ? 1 : 0) << iLevel;
    const INDEX ctInside = (INDEX)std::count(r.aiInside.begin(), r.aiInside.end(), 1);
    if (iLevel == 2) {
      EXPECT_GT(ctInside, 0);
    } else {
      EXPECT_EQ(ctInside, 0);
    }
  }
  // With tiling off every renderable of a visible sector comes.
  vis_bDisableTiling = TRUE;
  ren_iVisibilityLevel = 2;
  const SResult r = Pass(Camera(Vector3f(5, 1.5f, -1)));
  EXPECT_EQ(std::count(r.apre.begin(), r.apre.end(), pbrBehind), 1);
}

TEST_F(VisibilityPass, TheScanBufferIsLimitedTo8192OnEachSide) {
  Build();
  vis_fScannerSizeMultiplier = 12.0f;
  SResult r = Pass(Camera(Vector3f(5, 1.5f, -1)), FALSE, 1920, 1080);
  EXPECT_EQ(vis_fScannerSizeMultiplier, 10.0f);
  EXPECT_EQ(r.vpc.vpc_pixWidth, VIS_MAX_SCAN_SIZE);
  EXPECT_EQ(r.vpc.vpc_pixHeight, VIS_MAX_SCAN_SIZE);
  EXPECT_EQ(r.aiNodes, (std::vector<INDEX>{vpt_iA, vpt_iB, vpt_iC}));
  vis_fScannerSizeMultiplier = 4.0f;
  r = Pass(Camera(Vector3f(5, 1.5f, -1)), FALSE, 1920, 1080);
  EXPECT_EQ(r.vpc.vpc_pixWidth, 7680);
  EXPECT_EQ(r.vpc.vpc_pixHeight, 4320);
  EXPECT_EQ(r.aiNodes, (std::vector<INDEX>{vpt_iA, vpt_iB, vpt_iC}));
  // Switched off, the pass does not run.
  vis_bDisableScanner = TRUE;
  EXPECT_FALSE(vpt_pvd->BeginViewPass(640, 360, Camera(Vector3f(5, 1.5f, -1)), Projection(), FALSE, TRUE, nullptr));
}

TEST_F(VisibilityPass, AMirrorViewSeesNothingOutsideItsMirrorsSpans) {
  // A mirror on A's back wall left of the doorway: its spans are recorded.
  const INDEX iMirror = vpt_pvr->AddMirror(vpt_iA, Box3f(1, 0.5f, -10, 3, 2.5f, -10), VPF_MIRROR);
  Build();
  const Matrix34f mView = Camera(Vector3f(5, 1.5f, -1));
  EXPECT_EQ(Pass(mView).aiNodes, (std::vector<INDEX>{vpt_iA, vpt_iB, vpt_iC}));
  ASSERT_EQ(vpt_pvd->GetVisibleMirrors().Count(), 1);
  EXPECT_EQ(vpt_pvd->GetVisibleMirrors()[0], vpt_pvr->GetMirrorPolygon(iMirror));
  SViewRecord vr;
  vpt_pvd->StoreMirrorSpans(vr);
  EXPECT_EQ(vr.vr_aulWords[0], 160UL);
  ASSERT_GT(vr.vr_aulItems.Count(), 0);
  // The mirror covers x 1..3 at 9 units: spans left of the buffer's middle.
  for (INDEX i = 0; i < vr.vr_aulItems.Count(); i += VIEW_RECORD_SPAN_WORDS) {
    EXPECT_LT(vr.vr_aulItems[i], vr.vr_aulItems[i + 1]);
    EXPECT_GT(vr.vr_aulItems[i], 40UL);
    EXPECT_LT(vr.vr_aulItems[i + 1], 66UL);
  }
  // Masked by those spans, a view turned aside sees only what the mirror's
  // region shows: D's doorway lies outside it.
  const Matrix34f mAside = Camera(Vector3f(5, 1.5f, -5), -90.0f);
  ASSERT_TRUE(vpt_pvd->BeginViewPass(640, 360, mAside, Projection(), FALSE, TRUE, nullptr));
  vpt_pvd->AddMirrorSpanMask(vr);
  CDynamicContainer<CRenderable> cre;
  CStaticStackArray<INDEX> aiInside, aiNodes;
  vpt_pvd->CollectVisible(cre, aiInside, aiNodes);
  ASSERT_EQ(aiNodes.Count(), 1);
  EXPECT_EQ(aiNodes[0], vpt_iA);
  // Without the masks it sees D.
  vis_bDisableMirrorSpanMasks = TRUE;
  ASSERT_TRUE(vpt_pvd->BeginViewPass(640, 360, mAside, Projection(), FALSE, TRUE, nullptr));
  vpt_pvd->AddMirrorSpanMask(vr);
  aiNodes.PopAll();
  vpt_pvd->CollectVisible(cre, aiInside, aiNodes);
  vis_bDisableMirrorSpanMasks = FALSE;
  EXPECT_EQ(aiNodes.Count(), 2);
}

// A box that moves at a set velocity.
class CMovingBox : public CBoxRenderable {
public:
  Vector3f mb_vVelocity = Vector3f(0, 0, 0);
  Vector3f GetLinearVelocity(void) const override { return mb_vVelocity; }
};

TEST_F(VisibilityPass, AMovingRenderablesCachingBoxGrowsAroundAndAhead) {
  CMovingBox *pbr = new (mdTypeOf<CBoxRenderable>()) CMovingBox;
  pbr->br_box = Box3f(-1, -1, -1, 1, 1, 1);
  vpt_apbr.push_back(pbr);
  EXPECT_EQ(visGetCachingBox(pbr), Box3f(-1, -1, -1, 1, 1, 1));
  pbr->mb_vVelocity = Vector3f(4, 0, 0);
  // Diagonal 2 sqrt(3), 35 % of it around; 0.75 s at 4 units/s ahead in x.
  const FLOAT fAround = 2.0f * std::sqrt(3.0f) * 0.35f;
  const Box3f box = visGetCachingBox(pbr);
  EXPECT_FLOAT_EQ(box.x0, -1 - fAround);
  EXPECT_FLOAT_EQ(box.y1, 1 + fAround);
  EXPECT_FLOAT_EQ(box.x1, std::max(1 + fAround, 1 + 3.0f));
}

}  // namespace

namespace {

// A view of the current world collected as the frame collects its views.
class VisibilityPassView : public VisibilityPass {
protected:
  CRenderingDomain *vpv_prd = ren_sfFrame.sf_prdDomain;
  void TearDown(void) override {
    ren_sfFrame.sf_prdDomain = vpv_prd;
    prfRequestProfiling(FALSE);
    prfUpdateProfilingSwitch();
    prfSetCurrentNode(nullptr);
    VisibilityPass::TearDown();
  }
  CViewRenCmd *Collect(const Matrix34f &mView) {
    ren_sfFrame.sf_prdDomain = vpt_pwo->wo_prdRendering;
    CDrawPort dp;
    dp.dp_slFullRight = dp.dp_slVisRight = 640;
    dp.dp_slFullBottom = dp.dp_slVisBottom = 360;
    renSetCurrentView(nullptr);
    CViewRenCmd *pvrc = renNewRenCmd<CViewRenCmd>();
    pvrc->Activate();
    pvrc->Setup(mView, Projection(), dp, 0.0f, 1.0f, 0x77);
    pvrc->Collect();
    return pvrc;
  }
  static INDEX CountCollected(CViewRenCmd *pvrc, const CRenderable *pre) {
    INDEX ct = 0;
    CRenCmdList &lrc = pvrc->GetMainList();
    for (INDEX i = 0; i < lrc.Count(); i++) ct += lrc[i]->rc_pvObject == pre;
    return ct;
  }
};

TEST_F(VisibilityPassView, AViewCollectsWhatItSeesAndCountsIt) {
  Build();
  CBoxRenderable *pbrA = Box(Vector3f(5, 1, -5));
  CBoxRenderable *pbrB = Box(Vector3f(5, 1, -12));
  CBoxRenderable *pbrD = Box(Vector3f(11, 1, -9));
  prfRequestProfiling(TRUE);
  prfUpdateProfilingSwitch();
  CProfileTimer *pptBase = prfGetChildNode(prfGetRootNode(), IDENT("Test.VisibilityPassView"));
  prfSetCurrentNode(pptBase);
  CViewRenCmd *pvrc = Collect(Camera(Vector3f(5, 1.5f, -1)));
  EXPECT_EQ(pvrc->vrc_iVisible, 1);
  EXPECT_EQ(CountCollected(pvrc, pbrA), 1);
  EXPECT_EQ(CountCollected(pvrc, pbrB), 1);
  EXPECT_EQ(CountCollected(pvrc, pbrD), 0);
  EXPECT_EQ(pvrc->vrc_ctVisibleA, 3);
  EXPECT_EQ(renGetVisibleSectors()[pvrc->vrc_iFirstVisibleA].vs_iNode, vpt_iA);
  const CProfileTimer *pptCollect = pptBase->FindChild(IDENT("Collect render commands"));
  ASSERT_NE(pptCollect, nullptr);
  const CProfileTimer *pptCollector = pptCollect->FindChild(IDENT("Visibility collector"));
  ASSERT_NE(pptCollector, nullptr);
  const CProfileTimer *pptSectors = pptCollector->FindChild(IDENT("Collected sectors"));
  const CProfileTimer *pptRenderables = pptCollector->FindChild(IDENT("Collected renderables"));
  ASSERT_NE(pptSectors, nullptr);
  ASSERT_NE(pptRenderables, nullptr);
  EXPECT_EQ(pptSectors->pt_fSampleSum, 3.0f);
  EXPECT_EQ(pptRenderables->pt_fSampleSum, 2.0f);
  // Without the visibility mesh every root renderable is a candidate.
  ren_bVisibilityMesh = FALSE;
  pvrc = Collect(Camera(Vector3f(5, 1.5f, -1)));
  EXPECT_EQ(pvrc->vrc_iVisible, 0);
  EXPECT_EQ(CountCollected(pvrc, pbrD), 1);
}

TEST_F(VisibilityPassView, AWorldWithoutADomainReportsTheCodeGuardOnce) {
  Build();
  Box(Vector3f(5, 1, -5));
  CVisibilityDomain *pvd = vpt_pwo->wo_pvdVisibility;
  vpt_pwo->wo_pvdVisibility = nullptr;
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CViewRenCmd *pvrc = Collect(Camera(Vector3f(5, 1.5f, -1)));
  Collect(Camera(Vector3f(5, 1.5f, -1)));
  vpt_pwo->wo_pvdVisibility = pvd;
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(pvrc->vrc_iVisible, 0);
}

}  // namespace

namespace {

// A shadow buffer whose pass matrices the test sets itself.
class CTestShadowBufferCmd : public CShadowBufferCmd {
public:
  void Prepare(INDEX) override {}
};

TEST_F(VisibilityPass, ShadowCastersComeFromTheLightsPassOrItsInitialSectors) {
  Build();
  CBoxRenderable *pbrA = Box(Vector3f(5, 1, -5));
  CBoxRenderable *pbrC = Box(Vector3f(5, 1, -25));
  CBoxRenderable *pbrD = Box(Vector3f(11, 1, -9));
  const Vector3f vViewer = ren_sfFrame.sf_vViewerPosition;
  const BOOL bShadowMesh = shb_bVisibilityMesh;
  ren_sfFrame.sf_vViewerPosition = Vector3f(5, 1.5f, -1);
  CTestShadowBufferCmd *psbc = renNewRenCmd<CTestShadowBufferCmd>();
  psbc->sbc_spParams.sp_amViews[0] = Camera(Vector3f(5, 1.5f, -1));
  psbc->sbc_spParams.sp_amProjections[0] = Projection();
  auto Candidates = [&](void) {
    SShadowPass sp;
    psbc->CollectShadowRenderables(sp, 256, 0, FALSE);
    std::vector<CRenderable *> apre;
    for (INDEX i = 0; i < sp.sp_splOwn.spl_creCandidates.Count(); i++) apre.push_back(sp.sp_splOwn.spl_creCandidates[i]);
    EXPECT_EQ(sp.sp_splOwn.spl_aiIndices.Count(), (INDEX)apre.size());
    return apre;
  };
  std::vector<CRenderable *> apre = Candidates();
  EXPECT_EQ(apre.size(), 2u);
  EXPECT_EQ(std::count(apre.begin(), apre.end(), pbrA) + std::count(apre.begin(), apre.end(), pbrC), 2);
  // A light naming its initial sectors starts there: D, seen from outside,
  // leads nowhere else.
  CSpotLightSource *psls = new (mdTypeOf<CSpotLightSource>()) CSpotLightSource;
  psls->ls_pvslInitial = memNewObject<CVisSectorList>();
  psls->ls_pvslInitial->vsl_strSectorList = "D";
  psbc->sbc_plsLight = psls;
  apre = Candidates();
  EXPECT_EQ(apre, (std::vector<CRenderable *>{pbrD}));
  // Without the visibility mesh every renderable casts.
  shb_bVisibilityMesh = FALSE;
  EXPECT_EQ(Candidates().size(), 3u);
  shb_bVisibilityMesh = bShadowMesh;
  psbc->sbc_plsLight = nullptr;
  psls->DeleteSubtree();
  ren_sfFrame.sf_vViewerPosition = vViewer;
}

}  // namespace
