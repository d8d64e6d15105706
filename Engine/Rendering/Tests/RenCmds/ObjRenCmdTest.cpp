// Object commands culled in a view: distances scaled by the LOD bias, the
// always-render flag, the object key, and when occlusion tests are made.
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Commands/OcclusionTestRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Tests/Support/BoxRenderable.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/GfxDevice.h"
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// A view at the origin looking down -z with a 90-degree horizontal field
// of view (cotangent 1), and box renderables to cull in it. Puts the
// settings and the frame back.
class ObjRenCmdCulling : public ::testing::Test {
protected:
  FLOAT orcc_fLODBias = ren_fLODBias;
  FLOAT orcc_fSizeTreshold = ren_fCullBiasSizeTreshold;
  INDEX orcc_iDebugViewMode = renDebugViewMode;
  ULONG orcc_ulCapabilities = gfx_ulCapabilities;
  CViewRenCmd *orcc_pvrc = nullptr;
  CDrawPort orcc_dp;
  std::vector<CBoxRenderable *> orcc_apbr;

  void SetUp(void) override {
    renClampFrameSettings();
    Matrix44f mProjection;
    mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
    orcc_pvrc = renNewRenCmd<CViewRenCmd>();
    orcc_pvrc->Activate();
    orcc_pvrc->Setup(Matrix34f::Identity(), mProjection, orcc_dp, 0.0f, 1.0f, 0x1234);
    orcc_pvrc->Apply();
    orcc_pvrc->vrc_fFOVTan = orcc_pvrc->vrc_fFOVCotan = 1.0f;  // exact, for the limits
  }
  void TearDown(void) override {
    renSetCurrentView(nullptr);
    renFreeFrameCommands();
    for (CBoxRenderable *pbr : orcc_apbr) pbr->DeleteSubtree();
    ren_fLODBias = orcc_fLODBias;
    ren_fCullBiasSizeTreshold = orcc_fSizeTreshold;
    renDebugViewMode = orcc_iDebugViewMode;
    gfx_ulCapabilities = orcc_ulCapabilities;
    renClampFrameSettings();
  }
  // A box of the half size at the position.
  CBoxRenderable *Box(const Vector3f &vPosition, FLOAT fHalf = 0.5f) {
    CBoxRenderable *pbr = tstCreateBoxRenderable(Box3f(Vector3f(-fHalf, -fHalf, -fHalf), Vector3f(fHalf, fHalf, fHalf)),
                                                 0xFFFFFFFFUL);
    pbr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    orcc_apbr.push_back(pbr);
    return pbr;
  }
  // A command of the renderable culled in the view; null when rejected.
  CObjRenCmd *Cull(CRenderable *pre, FLOAT fCull, FLOAT fNear, BOOL bToBox = FALSE) {
    CObjRenCmd *porc = renNewRenCmd<CObjRenCmd>();
    porc->Activate();
    return porc->CullObject(pre, fCull, fNear, bToBox) ? porc : nullptr;
  }
};

TEST_F(ObjRenCmdCulling, LODBiasHalvesTheCullDistanceOfSmallObjectsOnly) {
  ren_fLODBias = 4.0f;
  ren_fCullBiasSizeTreshold = 10.0f;
  renClampFrameSettings();
  // At 60 of a cull distance of 100: beyond the halved distance.
  EXPECT_EQ(Cull(Box(Vector3f(0, 0, -60)), 100.0f, 0.0f), nullptr);
  CObjRenCmd *porcNear = Cull(Box(Vector3f(0, 0, -40)), 100.0f, 0.0f);
  ASSERT_NE(porcNear, nullptr);
  EXPECT_FLOAT_EQ(porcNear->GetLODBiasScale(), 4.0f);
  EXPECT_FLOAT_EQ(porcNear->GetLODSizeScale(), 2.0f);
  EXPECT_FLOAT_EQ(porcNear->GetLODDistance(), 40.0f);
  // 22 cubed is above 10 cubed: the full distance, the bias scale stays.
  CObjRenCmd *porcLarge = Cull(Box(Vector3f(0, 0, -60), 11.0f), 100.0f, 0.0f);
  ASSERT_NE(porcLarge, nullptr);
  EXPECT_FLOAT_EQ(porcLarge->GetLODBiasScale(), 4.0f);
  EXPECT_FLOAT_EQ(porcLarge->GetLODSizeScale(), 1.0f);
}

TEST_F(ObjRenCmdCulling, ExactlyAtTheCullDistanceIsRejectedAndAtTheNearDistanceAccepted) {
  EXPECT_EQ(Cull(Box(Vector3f(0, 0, -10)), 10.0f, 0.0f), nullptr);
  EXPECT_NE(Cull(Box(Vector3f(0, 0, -9.99f)), 10.0f, 0.0f), nullptr);
  EXPECT_NE(Cull(Box(Vector3f(0, 0, -2)), 10.0f, 2.0f), nullptr);
  EXPECT_EQ(Cull(Box(Vector3f(0, 0, -1.99f)), 10.0f, 2.0f), nullptr);
  // Measured to the box: the near face at 9.5 is inside the cull distance.
  EXPECT_NE(Cull(Box(Vector3f(0, 0, -10)), 10.0f, 0.0f, TRUE), nullptr);
}

TEST_F(ObjRenCmdCulling, PlanesRejectBehindTheCameraAndMarkCrossing) {
  EXPECT_EQ(Cull(Box(Vector3f(0, 0, 10)), 100.0f, 0.0f), nullptr);
  CObjRenCmd *porcInside = Cull(Box(Vector3f(0, 0, -10)), 100.0f, 0.0f);
  ASSERT_NE(porcInside, nullptr);
  EXPECT_EQ(porcInside->orc_ulCullingFlags, 0UL);
  CObjRenCmd *porcEdge = Cull(Box(Vector3f(10, 0, -10)), 100.0f, 0.0f);
  ASSERT_NE(porcEdge, nullptr);
  EXPECT_EQ(porcEdge->orc_ulCullingFlags, ORCF_CROSSES_CLIP_PLANE);
  // Off: outside is accepted with the flags clear.
  const BOOL bFrustum = ren_bFrustumCulling;
  ren_bFrustumCulling = FALSE;
  CObjRenCmd *porcBehind = Cull(Box(Vector3f(0, 0, 10)), 100.0f, 0.0f);
  ren_bFrustumCulling = bFrustum;
  ASSERT_NE(porcBehind, nullptr);
  EXPECT_EQ(porcBehind->orc_ulCullingFlags, 0UL);
}

// A renderable wholly outside a plane makes no command at all; one the
// planes would keep, or that their test does not apply to, goes through the
// command's own culling.
TEST_F(ObjRenCmdCulling, WhatLiesOutsideAPlaneMakesNoCommandUnlessThePlanesDoNotApply) {
  CBoxRenderable *pbrBehind = Box(Vector3f(0, 0, 10));
  CBoxRenderable *pbrEdge = Box(Vector3f(10, 0, -10));
  const INDEX ctBefore = ren_rfFrame.rf_lrcAll.Count();
  EXPECT_TRUE(CObjRenCmd::IsOutsideCullingPlanes(pbrBehind));
  EXPECT_FALSE(CObjRenCmd::IsOutsideCullingPlanes(pbrEdge));
  EXPECT_EQ(pbrBehind->CollectRenderCommands(), nullptr);
  EXPECT_EQ(ren_rfFrame.rf_lrcAll.Count(), ctBefore);
  EXPECT_NE(pbrEdge->CollectRenderCommands(), nullptr);
  // Frustum culling off, the no-culling mark, edit mode: the planes do not
  // drop it.
  const BOOL bFrustum = ren_bFrustumCulling;
  ren_bFrustumCulling = FALSE;
  EXPECT_FALSE(CObjRenCmd::IsOutsideCullingPlanes(pbrBehind));
  ren_bFrustumCulling = bFrustum;
  for (const ULONG ulFlag : {(ULONG)ASF_VIS_NOCULLING, (ULONG)ASF_IN_EDIT_MODE}) {
    pbrBehind->as_ulFlags |= ulFlag;
    EXPECT_FALSE(CObjRenCmd::IsOutsideCullingPlanes(pbrBehind)) << ulFlag;
    pbrBehind->as_ulFlags &= ~ulFlag;
  }
  // Without a view nothing is decided here.
  CViewRenCmd *pvrc = renSetCurrentView(nullptr);
  EXPECT_FALSE(CObjRenCmd::IsOutsideCullingPlanes(pbrBehind));
  renSetCurrentView(pvrc);
}

TEST_F(ObjRenCmdCulling, AlwaysRenderBehindTheCameraIsAcceptedAtLODDistanceZero) {
  CBoxRenderable *pbr = Box(Vector3f(0, 0, 50));
  pbr->as_ulFlags |= ASF_IN_EDIT_MODE;
  CObjRenCmd *porc = Cull(pbr, 10.0f, 0.0f);
  ASSERT_NE(porc, nullptr);
  EXPECT_EQ(porc->GetLODDistance(), 0.0f);
  EXPECT_EQ(porc->rc_fDistance, 0.0f);
  EXPECT_EQ(porc->GetLODBiasScale(), 1.0f);
  EXPECT_EQ(porc->GetFogIndex(), -1);
}

TEST_F(ObjRenCmdCulling, CameraInsideALargeBoxSortsItFirst) {
  CObjRenCmd *porc = Cull(Box(Vector3f(0, 0, -1), 5.0f), 100.0f, 0.0f);
  ASSERT_NE(porc, nullptr);
  EXPECT_FLOAT_EQ(porc->orc_fSortFactor, 0.001f);
  EXPECT_FLOAT_EQ(porc->rc_fDistance, 0.001f * porc->GetLODDistance());
}

TEST_F(ObjRenCmdCulling, ObjectKeyIsCRC32OfSerialThenViewIdentity) {
  CBoxRenderable *pbr = Box(Vector3f(0, 0, -10));
  CObjRenCmd *porc = Cull(pbr, 100.0f, 0.0f);
  ASSERT_NE(porc, nullptr);
  const ULONG ulSerial = pbr->re_ulSerial, ulView = orcc_pvrc->vrc_ulIdentity;
  const unsigned char aub[8] = {(unsigned char)(ulSerial >> 24), (unsigned char)(ulSerial >> 16),
                                (unsigned char)(ulSerial >> 8),  (unsigned char)ulSerial,
                                (unsigned char)(ulView >> 24),   (unsigned char)(ulView >> 16),
                                (unsigned char)(ulView >> 8),    (unsigned char)ulView};
  EXPECT_EQ(porc->GetObjectKey(), (ULONG)crc32(0L, aub, 8));
  EXPECT_EQ(COcclusionTestRenCmd::GetQueryKey(porc), orcc_dp.CalculateCRC() ^ porc->GetObjectKey());
}

TEST_F(ObjRenCmdCulling, NoOcclusionTestInsideTheBoundingSphereOrInWireframe) {
  gfx_ulCapabilities |= GFXF_OCCLUSIONQUERY;
  // The camera within the box's bounding sphere (but outside the box).
  CObjRenCmd *porcClose = Cull(Box(Vector3f(0, 0, -0.7f)), 100.0f, 0.0f);
  ASSERT_NE(porcClose, nullptr);
  COcclusionTestRenCmd *potc = COcclusionTestRenCmd::AddTo(porcClose);
  ASSERT_NE(potc, nullptr);
  SOcclusionDecision od;
  potc->GetDecision(od);
  EXPECT_FALSE(potc->otc_bWorthTesting);
  EXPECT_FALSE(potc->otc_bAnswerFetched);
  EXPECT_TRUE(od.od_bDraw);
  EXPECT_FALSE(od.od_bWrapDraw);
  EXPECT_FALSE(od.od_bHullQuery);
  // A far box is tested; in wireframe, in overdraw and without the flag none is made.
  CObjRenCmd *porcFar = Cull(Box(Vector3f(0, 0, -20)), 100.0f, 0.0f);
  ASSERT_NE(porcFar, nullptr);
  COcclusionTestRenCmd *potcFar = COcclusionTestRenCmd::AddTo(porcFar);
  ASSERT_NE(potcFar, nullptr);
  EXPECT_TRUE(potcFar->IsWorthTesting());
  EXPECT_EQ(porcFar->orc_potOcclusionTest, potcFar);
  EXPECT_EQ(potcFar->otc_porcObject, porcFar);
  for (INDEX iMode : {(INDEX)RSM_WIREFRAME, (INDEX)RSM_OVERDRAW, (INDEX)RSM_NONE}) {
    renDebugViewMode = iMode;
    CObjRenCmd *porc = Cull(Box(Vector3f(0, 0, -20)), 100.0f, 0.0f);
    ASSERT_NE(porc, nullptr);
    EXPECT_EQ(COcclusionTestRenCmd::AddTo(porc), nullptr) << iMode;
  }
  renDebugViewMode = RSM_NORMAL;
  CBoxRenderable *pbrNoTests = Box(Vector3f(0, 0, -20));
  pbrNoTests->as_ulFlags &= ~ASF_OCCLUSION_CULLING;
  EXPECT_EQ(COcclusionTestRenCmd::AddTo(Cull(pbrNoTests, 100.0f, 0.0f)), nullptr);
}

}  // namespace
