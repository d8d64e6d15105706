// Drawing a held weapon in first person: the projection of its own field of
// view and front clip distance, the view from the eye, the depth range in
// front of the world, the left hand's mirrored stretch, and everything put
// back after the draw.
#include "Game/Tests/Weapons/Support/TestWeaponWorld.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/ModelRendering.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/RenCmds/Objects/WeaponRenCmd.h"
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

std::array<FLOAT, 12> WdCells(const Matrix34f &m) {
  return {m.m00, m.m01, m.m02, m.m03, m.m10, m.m11, m.m12, m.m13, m.m20, m.m21, m.m22, m.m23};
}

void WdExpectNear(const Matrix34f &m, const Matrix34f &mExpected) {
  const std::array<FLOAT, 12> af = WdCells(m), afExpected = WdCells(mExpected);
  for (size_t i = 0; i < 12; i++) EXPECT_NEAR(af[i], afExpected[i], 1e-5f) << "entry " << i;
}

// What the device and the model held when the model was drawn.
struct SWdDraw {
  CModelInstance *d_pmi;
  Matrix34f d_mPlacement;
  Vector3f d_vStretch;
  Matrix44f d_mProjection;
  Matrix34f d_mView;
  FLOAT d_fDepthMin, d_fDepthMax;
  // The shader light records and the object's box the draw was given.
  INDEX d_ctLights;
  Box3f d_boxObject;
};
std::vector<SWdDraw> &WdDraws(void) {
  static std::vector<SWdDraw> ad;
  return ad;
}
void WdRecordModel(CModelInstance *pmi, const Matrix34f &mPlacement, FLOAT) {
  const CGfxDevice *pgd = gfx_pGfxDevice;
  WdDraws().push_back(SWdDraw{pmi, mPlacement, pmi->GetStretch(), pgd->gd_mProjection, pgd->gd_mView,
                              pgd->gd_fDepthMin, pgd->gd_fDepthMax,
                              renGetObjectLightList().oll_aolLights.Count(), shaGetObjectBox()});
}

class WeaponDrawing : public TestWeaponWorld {
protected:
  CCurrentDevice wd_cd;
  std::unique_ptr<CRenderCanvas> wd_pcv;
  Ptr<CBaseWeaponRenderingParams> wd_pbwrp;
  FModelRenderer wd_pfOldRenderer = nullptr;
  // The device's transforms and depth range before a draw.
  Matrix44f wd_mProjection = Matrix44f::Identity();
  Matrix34f wd_mView = Matrix34f::Identity();

  void SetUp(void) override {
    TestWeaponWorld::SetUp();
    wd_pbwrp = new (mdTypeOf<CBaseWeaponRenderingParams>()) CBaseWeaponRenderingParams;
    wd_pbwrp->bwrp_fFOV = 60.0f;
    wd_pbwrp->bwrp_fFOVDoubleWeapon = 75.0f;
    wd_pbwrp->bwrp_fFrontClipDist = 0.05f;
    twkNextRenderingParams() = wd_pbwrp;
    // A viewport twice as wide as high.
    wd_pcv.reset(wd_cd->CreateRenderCanvas(1000, 500, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
    ASSERT_NE(wd_pcv, nullptr);
    wd_cd->SetDrawPort(wd_pcv->cv_pdpDrawPort, 0);
    wd_mProjection.m00 = 3.0f;
    wd_mView.m13 = 4.0f;
    wd_cd->SetProjection(wd_mProjection);
    wd_cd->SetViewPlacement(wd_mView);
    wd_cd->SetDepthRange(0.2f, 0.9f);
    wd_pfOldRenderer = mdlSetModelRenderer(WdRecordModel);
    WdDraws().clear();
  }
  void TearDown(void) override {
    mdlSetModelRenderer(wd_pfOldRenderer);
    WdDraws().clear();
    wd_cd->SetDrawPort(nullptr, 0);
    wd_pcv.reset();
    TestWeaponWorld::TearDown();
  }
  void ExpectDeviceAsBefore(void) {
    EXPECT_EQ(wd_cd->gd_mProjection, wd_mProjection);
    EXPECT_EQ(wd_cd->gd_mView, wd_mView);
    EXPECT_EQ(wd_cd->gd_fDepthMin, 0.2f);
    EXPECT_EQ(wd_cd->gd_fDepthMax, 0.9f);
  }
  // The eye looks from (1, 2, 3), turned a quarter about the vertical.
  static Matrix34f Eye(void) { return Matrix34f(0, 0, 1, 1, 0, 1, 0, 2, -1, 0, 0, 3); }
};

}  // namespace

TEST_F(WeaponDrawing, TheWeaponDrawsWithItsOwnProjectionInFrontOfTheWorldAndTheLeftHandMirrored) {
  Carry({WI_COLT}, 50);
  CTestWeaponEntity *penRight = NewWeapon(WI_COLT, TRUE);
  ASSERT_NE(penRight, nullptr);
  const struct {
    BOOL bRightHand;
    BOOL bBothHands;
    FLOAT fFOV;
  } acs[] = {
    {TRUE, FALSE, 60.0f},
    {FALSE, FALSE, 60.0f},
    {TRUE, TRUE, 75.0f},
    {FALSE, TRUE, 75.0f},
  };
  for (const auto &c : acs) {
    SCOPED_TRACE(testing::Message() << "right " << c.bRightHand << ", both " << c.bBothHands);
    penRight->en_bRightHandWeapon = c.bRightHand;
    tww_ppl->en_henCurrentLeftHandWeapon = c.bBothHands ? Handle<CEntity>(penRight) : Handle<CEntity>();
    CModelInstance *pmi = penRight->en_hmiWeapon.Get();
    ASSERT_NE(pmi, nullptr);
    pmi->SetStretch(Vector3f(2.0f, 3.0f, 4.0f));
    WdDraws().clear();
    penRight->RenderWeapon(Eye(), FALSE);
    ASSERT_EQ(WdDraws().size(), 1u);
    const SWdDraw &d = WdDraws()[0];
    EXPECT_EQ(d.d_pmi, pmi);
    WdExpectNear(d.d_mPlacement, penRight->GetWorldPlacement(Eye()));
    EXPECT_EQ(d.d_vStretch, Vector3f(c.bRightHand ? 2.0f : -2.0f, 3.0f, 4.0f));
    EXPECT_EQ(pmi->GetStretch(), Vector3f(2.0f, 3.0f, 4.0f));
    // h = 2 atan(4/3 tan(f / 2)) taken as the horizontal field of a 16:9
    // screen: the vertical scale is 4 / (3 tan(f / 2)), the horizontal one
    // that over the viewport's aspect 2.
    const FLOAT fTanHalf = std::tan(c.fFOV * std::numbers::pi_v<FLOAT> / 360.0f);
    EXPECT_NEAR(d.d_mProjection.m11, 4.0f / (3.0f * fTanHalf), 1e-4f);
    EXPECT_NEAR(d.d_mProjection.m00, 4.0f / (3.0f * fTanHalf) / 2.0f, 1e-4f);
    EXPECT_NEAR(mthGetNearPlaneDistance(d.d_mProjection), 0.05f, 1e-5f);
    // Far from a near plane of 0.05, single precision keeps about 1%.
    EXPECT_NEAR(mthGetFarPlaneDistance(d.d_mProjection), 10000.0f, 100.0f);
    WdExpectNear(d.d_mView, mthInvertRigidMatrix(Eye()));
    EXPECT_EQ(d.d_fDepthMin, 0.0f);
    EXPECT_EQ(d.d_fDepthMax, 0.1f);
    ExpectDeviceAsBefore();
  }
  tww_ppl->en_henCurrentLeftHandWeapon = Handle<CEntity>();
}

TEST_F(WeaponDrawing, TheDepthPassPutsEverythingBackAndNoOwnerOrNoFrustumDrawsNothing) {
  CTestWeaponEntity *pen = NewWeapon(WI_TOMMY_GUN, FALSE);
  ASSERT_NE(pen, nullptr);
  CModelInstance *pmi = pen->en_hmiWeapon.Get();
  ASSERT_NE(pmi, nullptr);
  pmi->SetStretch(Vector3f(1.5f, 1.0f, 1.0f));
  // The depth pass draws no lit model and leaves the stretch and the device
  // as they were.
  pen->RenderWeapon(Eye(), TRUE);
  EXPECT_TRUE(WdDraws().empty());
  EXPECT_EQ(pmi->GetStretch(), Vector3f(1.5f, 1.0f, 1.0f));
  ExpectDeviceAsBefore();

  // A field of view or front clip distance that gives no frustum (a file
  // may hold one) draws nothing and changes nothing.
  for (const auto &c : {std::array<FLOAT, 2>{0.0f, 0.05f}, std::array<FLOAT, 2>{180.0f, 0.05f},
                        std::array<FLOAT, 2>{60.0f, 0.0f}, std::array<FLOAT, 2>{60.0f, 20000.0f}}) {
    wd_pbwrp->bwrp_fFOV = c[0];
    wd_pbwrp->bwrp_fFrontClipDist = c[1];
    pen->RenderWeapon(Eye(), FALSE);
    EXPECT_TRUE(WdDraws().empty()) << c[0] << " " << c[1];
    ExpectDeviceAsBefore();
  }
  wd_pbwrp->bwrp_fFOV = 60.0f;
  wd_pbwrp->bwrp_fFrontClipDist = 0.05f;

  // Without an owner the weapon is not drawn, by itself or by the renderer.
  pen->en_henOwner = Handle<CEntity>();
  pen->RenderWeapon(Eye(), FALSE);
  renGetWeaponRenderer()(pen, Eye(), FALSE);
  EXPECT_TRUE(WdDraws().empty());
  ExpectDeviceAsBefore();
  pen->en_henOwner = Handle<CEntity>(tww_ppl);
  pen->RenderWeapon(Eye(), FALSE);
  EXPECT_EQ(WdDraws().size(), 1u);
}

TEST_F(WeaponDrawing, TheLitDrawGetsTheLightsOfTheStretchedBoxAndLeavesNoneBehind) {
  CTestWeaponEntity *pen = NewWeapon(WI_TOMMY_GUN, FALSE);
  ASSERT_NE(pen, nullptr);
  CModelInstance *pmi = pen->en_hmiWeapon.Get();
  ASSERT_NE(pmi, nullptr);
  ASSERT_NE(pmi->GetConfiguration(), nullptr);
  const Box3f boxWas = pmi->GetConfiguration()->mc_boxBoundingBox;
  pmi->GetConfiguration()->mc_boxBoundingBox = Box3f(0.0f, -0.1f, -0.2f, 0.5f, 0.1f, 0.2f);
  pmi->SetStretch(Vector3f(2.0f, 1.0f, 1.0f));
  // A light where the weapon is, and one far away.
  const Vector3f vWeapon = pen->GetWorldPlacement(Eye()).Translation();
  std::vector<COmniLightSource *> apol;
  for (const Vector3f &v : {vWeapon, vWeapon + Vector3f(500, 0, 0)}) {
    COmniLightSource *pol = new (mdTypeOf<COmniLightSource>()) COmniLightSource;
    pol->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), v));
    pol->ls_fMaxRange = 5.0f;
    pol->ls_boxInfluence = Box3f(-5, -5, -5, 5, 5, 5);
    pol->ls_vcolDiffuse = Color3f(1, 1, 1);
    pol->ls_bNoShadows = TRUE;
    pol->Activate();
    apol.push_back(pol);
  }
  pen->RenderWeapon(Eye(), FALSE);
  ASSERT_EQ(WdDraws().size(), 1u);
  // The left hand's box: the stretch mirrored in x, minimum below maximum.
  EXPECT_EQ(WdDraws()[0].d_boxObject, Box3f(-1.0f, -0.1f, -0.2f, 0.0f, 0.1f, 0.2f));
  EXPECT_EQ(WdDraws()[0].d_ctLights, 1);
  EXPECT_EQ(renGetObjectLightList().oll_aolLights.Count(), 0);
  for (COmniLightSource *pol : apol) pol->DeleteSubtree();
  pmi->GetConfiguration()->mc_boxBoundingBox = boxWas;
}
