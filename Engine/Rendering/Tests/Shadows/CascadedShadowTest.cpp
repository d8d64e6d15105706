// Cascades of distant lights: when a light gets near cascades, their radii,
// texel snapping, depth mapping, cascade areas and the projection crop.
#include "Engine/Rendering/Tests/Shadows/ShadowKindsFixture.h"
#include "Engine/Rendering/Shadows/CascadedShadowBufferCmd.h"
#include "Engine/Rendering/Shadows/CascadeArea.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Rendering/RenderingConstants.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Rendering/Shadows/ShadowCasterCmds.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <cmath>
#include <vector>

namespace {

// A box caster that keeps the near depth of each shadow depth draw.
class CCstCaster : public CRenderable {
public:
  std::vector<FLOAT> cc_afNearDepths;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCstCaster>(); }
  Box3f GetBoundingBox(void) const override { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }
  FLOAT TestRay(void) override { return 0.0f; }
  CRenCmd *CreateShadowCommand(CShadowBufferCmd *psbc, const FLOAT *pfDepthRange) override {
    return CreateObjShdCmd(psbc, pfDepthRange, TRUE);
  }
  void RenderDepth(FLOAT, FLOAT, const FLOAT *pfDepthRange, BOOL bShadow) override {
    if (bShadow) cc_afNearDepths.push_back(pfDepthRange[0]);
  }
};

constexpr SDeclRecord _adrCascadedShadowTest[] = {
  mdStruct<CCstCaster>("CCstCaster").Base("CRenderable"),
};

// The light stands at the origin looking along -z (its identity
// placement), so light space is world space; its box reaches 200 m deep.
const Box3f _boxWide(-50, -50, -200, 50, 50, 0);

class CascadedShadow : public ShadowKindsTest {
protected:
  CDistantLightSource *cs_pdl = nullptr;
  void SetUp(void) override {
    ShadowKindsTest::SetUp();
    // The texel sizes below are those of the default buffer, whatever size
    // an earlier frame left (the base restores the frame's settings).
    ren_sfFrame.sf_iShadowBufferSize = 1536;
  }
  CDistantShadowBufferCmd *PrepareFor(const Box3f &box, const Vector3f &vViewer) {
    cs_pdl = NewLight<CDistantLightSource>(box);
    MakeRootView(vViewer);
    CDistantShadowBufferCmd *pdsbc = NewShadowCmd<CDistantShadowBufferCmd>(cs_pdl);
    pdsbc->Prepare(0);
    return pdsbc;
  }
};

TEST_F(CascadedShadow, DefaultsGiveRadii64And16And4ThenHalf) {
  CDistantShadowBufferCmd *pdsbc = PrepareFor(_boxWide, Vector3f(0, 0, -100));
  ASSERT_TRUE(pdsbc->IsCascaded());
  const FLOAT *afRadii = pdsbc->sbc_spParams.sp_afCascadeRadii;
  EXPECT_FLOAT_EQ(afRadii[0], 64.0f);
  EXPECT_FLOAT_EQ(afRadii[1], 16.0f);
  EXPECT_FLOAT_EQ(afRadii[2], 4.0f);
  EXPECT_FLOAT_EQ(afRadii[3], 0.5f);
}

TEST_F(CascadedShadow, SmallBoxesAndFarViewersAreNotCascaded) {
  // N x S x 0.5 = 8 with the defaults; squared distance limit 16 x 256.
  struct SCase {
    Box3f box;
    Vector3f vViewer;
    BOOL bCascaded;
  };
  const SCase acs[] = {
    {Box3f(-3.5f, -3.5f, -200, 3.5f, 3.5f, 0), Vector3f(0, 0, -100), FALSE},
    {Box3f(-4, -4, -200, 4, 4, 0), Vector3f(0, 0, -100), TRUE},
    {_boxWide, Vector3f(350, 0, -100), FALSE},     // 300 m from the box
    {_boxWide, Vector3f(50 + 64.1f, 0, -100), FALSE},
    {_boxWide, Vector3f(50 + 63.9f, 0, -100), TRUE},
  };
  for (const SCase &cs : acs) {
    CDistantShadowBufferCmd *pdsbc = PrepareFor(cs.box, cs.vViewer);
    EXPECT_EQ(pdsbc->IsCascaded(), cs.bCascaded) << cs.vViewer.x << " " << cs.box.x1;
    EXPECT_EQ(pdsbc->sbc_spParams.sp_afCascadeRadii[0], cs.bCascaded ? 64.0f : 0.0f);
    // The far cascade is always there: the light box's extent.
    const Matrix44f &mFar = pdsbc->sbc_spParams.sp_amProjections[0];
    EXPECT_FLOAT_EQ(mFar.m00, 2.0f / (cs.box.x1 - cs.box.x0));
  }
}

TEST_F(CascadedShadow, NearCascadesSnapToTheirTexels) {
  // Cascade 3 (radius 4) on a quadrant of 1536 / 4 texels.
  const FLOAT fTexel = 8.0f / 384.0f;
  const Matrix34f mStill = PrepareFor(_boxWide, Vector3f(0, 0, -100))->sbc_spParams.sp_amViews[3];
  const Matrix34f mSmall = PrepareFor(_boxWide, Vector3f(0.4f * fTexel, -0.4f * fTexel, -100))->sbc_spParams.sp_amViews[3];
  const Matrix34f mLarge = PrepareFor(_boxWide, Vector3f(0.6f * fTexel, 0, -100))->sbc_spParams.sp_amViews[3];
  EXPECT_EQ(mSmall, mStill);
  // Past half a texel the cascade moves by one whole texel.
  EXPECT_NEAR(mLarge.m03 - mStill.m03, -fTexel, 1e-6f);
  EXPECT_EQ(mLarge.m13, mStill.m13);

  // A tilted sun over a wide box: the viewer moves across the light and
  // along it, by less than half a texel of cascade 3 across.
  const Box3f boxSun(-500, -500, -1000, 500, 500, 0);
  const Quaternion qSun = mthAxisAngleToQuaternion(0.6f, 0.0f, 0.8f, 0.7f);
  const Matrix33f mSun = mthQuaternionToMatrix(qSun);
  const Vector3f vSunPos(0, 0, 0), vViewer = mSun * Vector3f(0, 0, -300);
  Matrix34f amViews[3];
  const Vector3f avMoves[3] = {Vector3f(0, 0, 0), mSun * Vector3f(0.3f * fTexel, -0.2f * fTexel, 0),
                               mSun * Vector3f(0.1f * fTexel, 0, -7.0f)};
  for (INDEX i = 0; i < 3; i++) {
    CDistantShadowBufferCmd *pdsbc = PrepareFor(boxSun, vViewer + avMoves[i]);
    cs_pdl->SetAbsolutePlacement(QuatVect(qSun, vSunPos));
    pdsbc->Prepare(0);
    ASSERT_TRUE(pdsbc->IsCascaded());
    amViews[i] = pdsbc->sbc_spParams.sp_amViews[3];
  }
  for (INDEX i = 1; i < 3; i++) {
    for (INDEX iElement = 0; iElement < 12; iElement++) {
      EXPECT_NEAR((&amViews[i].m00)[iElement], (&amViews[0].m00)[iElement], 1e-3f) << i << " " << iElement;
    }
  }
}

TEST_F(CascadedShadow, DepthIsLinearOverTheLightBox) {
  CDistantShadowBufferCmd *pdsbc = PrepareFor(_boxWide, Vector3f(0, 0, -100));
  const CShadowParams &sp = pdsbc->sbc_spParams;
  for (INDEX i = 0; i < SHB_CASCADES; i++) {
    const Matrix44f &mVP = sp.sp_amViewProjections[i];
    EXPECT_NEAR((mVP * Vector4f(3, 2, -200, 1)).z, 1.0f, 1e-5f) << i;
    EXPECT_NEAR((mVP * Vector4f(3, 2, -50, 1)).z, 0.25f, 1e-5f) << i;
  }
  // Cascade 0 spans the whole depth; cascade 3 the viewer's 100 m +- 4.
  EXPECT_FLOAT_EQ(sp.sp_afCascadeNear[0], 0.0f);
  EXPECT_FLOAT_EQ(sp.sp_afCascadeFar[0], 1.0f);
  EXPECT_FLOAT_EQ(sp.sp_afCascadeNear[3], 96.0f / 200.0f);
  EXPECT_FLOAT_EQ(sp.sp_afCascadeFar[3], 104.0f / 200.0f);
}

TEST_F(CascadedShadow, AreaReachesTheLightAndStaysInsideTheSquare) {
  CDistantShadowBufferCmd *pdsbc = PrepareFor(_boxWide, Vector3f(0, 0, -100));
  for (INDEX i = 1; i < SHB_CASCADES; i++) {
    const OBox3f &obox = pdsbc->sbc_spParams.sp_aoboxCascadeAreas[i];
    const FLOAT fR = pdsbc->sbc_spParams.sp_afCascadeRadii[i - 1];
    const Vector3f vC = obox.Center();
    EXPECT_NEAR(vC.z + obox.vr.z, 0.0f, 1e-3f) << i;
    // The view looks along -x from the middle: nothing with x above its
    // near plane is seen, while the whole square's depth ahead is.
    EXPECT_LE(vC.x + obox.vr.x, 0.2f) << i;
    EXPECT_NEAR(vC.x - obox.vr.x, -fR, 1e-3f) << i;
    EXPECT_GE(vC.y - obox.vr.y, -fR - 1e-3f) << i;
    EXPECT_LE(vC.y + obox.vr.y, fR + 1e-3f) << i;
  }
}

TEST_F(CascadedShadow, AreaOfACascadeTheViewDoesNotSeeIsEmpty) {
  // The view looks along -x from x = 500, far beyond the near cascade of
  // radius 4 around the origin, and sees only to x = 490.
  Matrix44f mViewProj;
  mthFrustumMatrix(mViewProj, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 10.0f);
  const Matrix34f mViewPlacement(Matrix33f(0, 0, -1, 0, 1, 0, 1, 0, 0), Vector3f(0, 0, -500));
  Matrix44f mProj;
  mthMakeOrthographicMatrix(mProj, -4, 4, 4, -4, 0, 200);
  const OBox3f obox = renComputeCascadeArea(mViewPlacement, mViewProj, Matrix34f::Identity(), mProj, nullptr,
                                            nullptr);
  EXPECT_EQ(obox.vr, Vector3f(0, 0, 0));
}

TEST_F(CascadedShadow, LightBoxWithoutVolumeMakesNoCanvas) {
  LeaseDirectly();
  const Box3f aboxes[] = {
    Box3f(-50, -50, 0, 50, 50, 10),       // nothing below the light
    Box3f(-50, -50, -20, 50, 50, -20),    // flat
    Box3f(-50, -50, -10, 50, 50, -20),    // inverted
    Box3f(5, -50, -20, 5, 50, 0),         // no width across the light
  };
  for (const Box3f &box : aboxes) {
    EXPECT_FALSE(renDistantShadowHasVolume(box));
    CDistantShadowBufferCmd *pdsbc = PrepareFor(box, Vector3f(0, 0, 5));
    EXPECT_FALSE(pdsbc->IsCascaded());
    for (INDEX i = 0; i < 16; i++) EXPECT_TRUE(std::isfinite((&pdsbc->sbc_spParams.sp_amProjections[0].m00)[i]));
    pdsbc->Execute();
    EXPECT_EQ(pdsbc->sbc_ulShadowCanvas, 0u);
  }
  // With depth the same light leases its canvas.
  CDistantShadowBufferCmd *pdsbc = PrepareFor(_boxWide, Vector3f(0, 0, -100));
  pdsbc->Execute();
  EXPECT_NE(LeasedCanvas(*pdsbc), nullptr);
}

TEST_F(CascadedShadow, TheLastRequestOfAFrameDecidesTheCascades) {
  CDistantLightSource *pdl = NewLight<CDistantLightSource>(_boxWide);
  MakeRootView(Vector3f(0, 0, -100));
  pdl->RequestShadowBuffer(1);
  CShadowBufferCmd *psbc = pdl->ls_psbcShadowBuffer;
  ASSERT_NE(psbc, nullptr);
  const Matrix34f mFirst = psbc->sbc_spParams.sp_amViews[3];
  // A second view of the frame (the viewer has moved meanwhile) prepares
  // the same command again; a repeated request of a view does not.
  MakeRootView(Vector3f(20, 0, -100));
  pdl->RequestShadowBuffer(1);
  EXPECT_EQ(psbc->sbc_spParams.sp_amViews[3], mFirst);
  pdl->RequestShadowBuffer(2);
  EXPECT_EQ(pdl->ls_psbcShadowBuffer, psbc);
  EXPECT_NEAR(psbc->sbc_spParams.sp_amViews[3].m03, -20.0f, 1e-3f);
}

TEST_F(CascadedShadow, CropSnapsTheReceiversOutwardsToTexels) {
  CDistantShadowBufferCmd *pdsbc = PrepareFor(_boxWide, Vector3f(0, 0, -100));
  const Matrix44f mBefore = pdsbc->sbc_spParams.sp_amProjections[0];
  Matrix44f mProj = mBefore;
  Box3f boxOut;
  // Nothing to receive: the projection stays.
  EXPECT_FALSE(pdsbc->CropProjection(mProj, boxOut, 1024));
  EXPECT_EQ(mProj, mBefore);

  // Half extents 50 and size 1024: a step of 50 x 4 / 1024 = 0.1953125 m,
  // that is 0.00390625 in normalised space.
  pdsbc->dsbc_boxReceivers = Box3f(-0.3f, 0.101f, -2, 0.25f, 0.2f, 0.5f);
  ASSERT_TRUE(pdsbc->CropProjection(mProj, boxOut, 1024));
  const FLOAT fStep = 0.00390625f;
  EXPECT_NEAR(boxOut.x0, std::floor(-0.3f / fStep) * fStep, 1e-5f);
  EXPECT_NEAR(boxOut.x1, 0.25f, 1e-5f);
  EXPECT_NEAR(boxOut.y0, std::floor(0.101f / fStep) * fStep, 1e-5f);
  EXPECT_NEAR(boxOut.y1, std::ceil(0.2f / fStep) * fStep, 1e-5f);
  EXPECT_EQ(boxOut.z0, -1.0f);
  EXPECT_EQ(boxOut.z1, 0.5f);
  // The cropped box fills clip space; depth is untouched.
  const Vector4f vCorner = mProj * Vector4f(boxOut.x1 * 50.0f, boxOut.y1 * 50.0f, -100, 1);
  EXPECT_NEAR(vCorner.x, 1.0f, 1e-4f);
  EXPECT_NEAR(vCorner.y, 1.0f, 1e-4f);
  EXPECT_NEAR(vCorner.z, (mBefore * Vector4f(0, 0, -100, 1)).z, 1e-5f);
}

// Switches cascade debugging on for one test and everything back after.
class CCascadeDebugging {
public:
  CCascadeDebugging() {
    if (dbgGetDebugConfig() == nullptr) svcStartDebugConfig();
    // A stop of the configuration by an earlier test took the categories.
    dbgRegisterDebugCategory(dbg_idLightFrustum);
    dbgRegisterDebugCategory(dbg_idLightFrustumArea);
    dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
    dbgSetCategoryActive(dbg_idLightFrustum, TRUE);
    dbgSetCategoryActive(dbg_idLightFrustumArea, TRUE);
  }
  ~CCascadeDebugging() {
    dbgSetCategoryActive(dbg_idLightFrustum, FALSE);
    dbgSetCategoryActive(dbg_idLightFrustumArea, FALSE);
    dbgGetDebugConfig()->dc_bDebuggingAllowed = FALSE;
    dbgRemoveAllDebugObjects();
  }
};

TEST_F(CascadedShadow, DebuggingDrawsTheClippedVolumesAndAreasOncePerPrepare) {
  CCascadeDebugging cd;
  CDistantShadowBufferCmd *pdsbc = PrepareFor(_boxWide, Vector3f(0, 0, -100));
  const INDEX ctObjects = dbgGetDebugObjectCount();
  pdsbc->Prepare(1);
  EXPECT_EQ(dbgGetDebugObjectCount(), ctObjects);
  static const COLOR _acol[] = {0xFFFF0000UL, 0xFFFFFF00UL, 0xFF00FF00UL};
  for (INDEX i = 1; i < SHB_CASCADES; i++) {
    const CString strArea = CString::PrintF("FrustumArea-%1", i);
    const CDebugViewBoundingBox *pdvb = dynamic_cast<const CDebugViewBoundingBox *>(
      dbgFindDebugObject(CMetaHandle(), dbg_idLightFrustumArea, strArea.ConstData()));
    ASSERT_NE(pdvb, nullptr) << i;
    EXPECT_EQ(pdvb->dvb_colLine, _acol[i - 1]);
    // The area's box reaches up to the light's plane at z = 0.
    EXPECT_NEAR(pdvb->dvb_vPosition.z + pdvb->dvb_box.z1, 0.0f, 1e-3f);
    // Face 2 is the cascade box's side at -x, which the view looks at.
    const CString strEdge = CString::PrintF("LightBoxClip[%1]-20", i);
    const CDebugViewLine *pdvl = dynamic_cast<const CDebugViewLine *>(
      dbgFindDebugObject(CMetaHandle(), dbg_idLightFrustum, strEdge.ConstData()));
    ASSERT_NE(pdvl, nullptr) << i;
    EXPECT_EQ(pdvl->dvl_col, 0xFF00FF00UL);
  }
  // Face 1 of the frustum is its near plane, inside the cascade.
  EXPECT_NE(dbgFindDebugObject(CMetaHandle(), dbg_idLightFrustum, "ViewFrustumClip[1]-10"), nullptr);
}

// A world of casters for the cascades to draw.
class CascadedCasters : public CascadedShadow {
protected:
  CWorld *cc_pwo = nullptr;
  std::vector<CCstCaster *> cc_apre;

  void SetUp(void) override {
    CascadedShadow::SetUp();
    rttDeclareCore("Engine");
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    cc_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(cc_pwo, FALSE);
    LeaseDirectly();
  }
  void TearDown(void) override {
    renFreeFrameCommands();
    for (CCstCaster *pre : cc_apre) pre->DeleteSubtree();
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    CascadedShadow::TearDown();
  }
  CCstCaster *NewCaster(const Vector3f &vPosition) {
    CCstCaster *pre = new (mdTypeOf<CCstCaster>()) CCstCaster;
    pre->as_ulFlags |= ASF_OWNERLESS;
    pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    pre->Activate();
    cc_apre.push_back(pre);
    return pre;
  }
};

TEST_F(CascadedCasters, CastersTheViewCannotSeeDrawOnlyIntoTheFarCascade) {
  // The viewer at (0, 0, -100) looks along -x: one caster ahead of it,
  // one behind it, both inside the smallest cascade's square.
  for (BOOL bAreaCulling : {TRUE, FALSE}) {
    SCOPED_TRACE(testing::Message() << "area culling " << bAreaCulling);
    shb_bCascadeAreaCulling = bAreaCulling;
    renFreeFrameCommands();
    CCstCaster *preAhead = NewCaster(Vector3f(-3, 0, -100));
    CCstCaster *preBehind = NewCaster(Vector3f(3, 0, -100));
    CDistantShadowBufferCmd *pdsbc = PrepareFor(_boxWide, Vector3f(0, 0, -100));
    ASSERT_TRUE(pdsbc->IsCascaded());
    pdsbc->Execute();
    ASSERT_NE(LeasedCanvas(*pdsbc), nullptr);
    // The far cascade and the three near ones, each with its own depths:
    // the light box's 200 m, then the viewer's 100 m +- 64, 16 and 4.
    const std::vector<FLOAT> afAll = {0.0f, 36.0f / 200.0f, 84.0f / 200.0f, 96.0f / 200.0f};
    EXPECT_EQ(preAhead->cc_afNearDepths, afAll);
    EXPECT_EQ(preBehind->cc_afNearDepths, bAreaCulling ? std::vector<FLOAT>{0.0f} : afAll);
    preAhead->DeleteSubtree();
    preBehind->DeleteSubtree();
    cc_apre.clear();
  }
}

}  // namespace

MD_DECLARE_BLOCK("CascadedShadowTest", "CascadedShadowTest", _adrCascadedShadowTest);
