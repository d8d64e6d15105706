// The first-person weapon's commands: the weapon command late in the view
// and its depth twin first in the depth list, both drawing through the
// weapon renderer before the eye of the view they were made in; without a
// puppet owner nothing is drawn.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Tests/Weapons/Support/TestWeaponWorld.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Rendering/RenCmds/Commands/DepthRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/RenCmds/Objects/WeaponRenCmd.h"
#include "Engine/World/Entities/Entity.h"
#include <gtest/gtest.h>
#include <array>
#include <new>
#include <vector>

namespace {

std::array<FLOAT, 12> WctCells(const Matrix34f &m) {
  return {m.m00, m.m01, m.m02, m.m03, m.m10, m.m11, m.m12, m.m13, m.m20, m.m21, m.m22, m.m23};
}

// A weapon that records its first-person draws.
class CWctWeapon : public CBaseWeaponEntity {
public:
  struct SDraw {
    Matrix34f d_mPlacement;
    BOOL d_bDepthOnly;
  };
  std::vector<SDraw> w_adDraws;
  void StartReload(void) override {}
  void RenderWeapon(const Matrix34f &mEye, BOOL bDepthOnly) override {
    w_adDraws.push_back(SDraw{mEye, bDepthOnly});
  }
};

// A current view to queue the commands in.
class CWctView {
public:
  CViewRenCmd *wv_pvrc = nullptr;
  CDrawPort wv_dp;

  // mPlacement: world to view.
  void Open(const Matrix34f &mPlacement = Matrix34f::Identity()) {
    renClampFrameSettings();
    Matrix44f mProjection;
    mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
    wv_pvrc = renNewRenCmd<CViewRenCmd>();
    wv_pvrc->Activate();
    wv_pvrc->Setup(mPlacement, mProjection, wv_dp, 0.0f, 1.0f, 0x1234);
    wv_pvrc->Apply();
  }
  void Close(void) {
    renSetCurrentView(nullptr);
    renFreeFrameCommands();
  }
};

class WeaponCommands : public ::testing::Test {
protected:
  CWctView wc_view;
  CViewRenCmd *wc_pvrc = nullptr;
  CWctWeapon wc_wpn;

  void SetUp(void) override {
    wc_view.Open();
    wc_pvrc = wc_view.wv_pvrc;
  }
  void TearDown(void) override { wc_view.Close(); }
};

// The weapon in a world with a player to hold it.
class WeaponCommandsOfAnOwner : public TestWeaponWorld {
protected:
  CWctView wco_view;
  CWctWeapon wco_wpn;

  // The view looks from (1, 2, 3), turned a quarter about the vertical.
  static Matrix34f ViewEye(void) { return Matrix34f(0, 0, 1, 1, 0, 1, 0, 2, -1, 0, 0, 3); }

  void SetUp(void) override {
    TestWeaponWorld::SetUp();
    wco_view.Open(mthInvertRigidMatrix(ViewEye()));
    wco_wpn.RefreshParams();
  }
  void TearDown(void) override {
    wco_wpn.en_henOwner = Handle<CEntity>();
    wco_view.Close();
    TestWeaponWorld::TearDown();
  }
};

}  // namespace

TEST_F(WeaponCommands, TheWeaponDrawsLateAndItsDepthFirstAtTheOwnersView) {
  EXPECT_EQ(renGetWeaponRenderer(), &wpnRenderFirstPerson);
  wc_wpn.AddRenderCommands();
  CRenCmdList &lrcMain = wc_pvrc->GetMainList();
  CRenCmdList &lrcDepth = wc_pvrc->GetSecondList();
  ASSERT_EQ(lrcMain.Count(), 1);
  ASSERT_EQ(lrcDepth.Count(), 1);
  CWeaponRenCmd *pwrc = dynamic_cast<CWeaponRenCmd *>(lrcMain[0]);
  CWeaponDepthRenCmd *pwdc = dynamic_cast<CWeaponDepthRenCmd *>(lrcDepth[0]);
  ASSERT_NE(pwrc, nullptr);
  ASSERT_NE(pwdc, nullptr);
  EXPECT_EQ(pwrc->rc_ulSortKey, 0x88000UL);
  EXPECT_EQ(pwrc->rc_fDistance, 0.0f);
  EXPECT_EQ(pwdc->rc_ulSortKey, 0x30000UL);
  EXPECT_EQ(pwdc->rc_fDistance, -10.0f);
  EXPECT_EQ(pwdc->drc_prcLinked, pwrc);

  // Without an owner nothing is drawn.
  pwrc->Execute();
  pwdc->Execute();
  EXPECT_TRUE(wc_wpn.w_adDraws.empty());
}

TEST_F(WeaponCommandsOfAnOwner, APuppetsWeaponDrawsForItsOwnersEyeAndAnyOtherNot) {
  wco_wpn.AddRenderCommands();
  CWeaponRenCmd *pwrc = dynamic_cast<CWeaponRenCmd *>(wco_view.wv_pvrc->GetMainList()[0]);
  CWeaponDepthRenCmd *pwdc = dynamic_cast<CWeaponDepthRenCmd *>(wco_view.wv_pvrc->GetSecondList()[0]);
  ASSERT_NE(pwrc, nullptr);
  ASSERT_NE(pwdc, nullptr);

  // The player's weapon: drawn before the eye of the view the commands were
  // made in, not one worked out again from the player; the depth twin
  // depth only. The view being drawn when they run is not theirs.
  tww_ppl->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(7, 8, 9)));
  wco_wpn.en_henOwner = Handle<CEntity>(tww_ppl);
  renSetCurrentView(nullptr);
  pwrc->Execute();
  pwdc->Execute();
  ASSERT_EQ(wco_wpn.w_adDraws.size(), 2u);
  const Matrix34f mEye = ViewEye();
  for (INDEX i = 0; i < 2; i++) {
    const Matrix34f &m = wco_wpn.w_adDraws[(size_t)i].d_mPlacement;
    const std::array<FLOAT, 12> afGot = WctCells(m), afWanted = WctCells(mEye);
    for (size_t j = 0; j < 12; j++) EXPECT_NEAR(afGot[j], afWanted[j], 1e-6f) << i << " " << j;
  }
  EXPECT_FALSE(wco_wpn.w_adDraws[0].d_bDepthOnly);
  EXPECT_TRUE(wco_wpn.w_adDraws[1].d_bDepthOnly);

  // An owner that is no puppet, and none: nothing.
  for (CEntity *penOwner : {(CEntity *)gi_pgie, (CEntity *)nullptr}) {
    wco_wpn.en_henOwner = Handle<CEntity>(penOwner);
    pwrc->Execute();
    pwdc->Execute();
    EXPECT_EQ(wco_wpn.w_adDraws.size(), 2u);
  }
}
