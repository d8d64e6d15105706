// The first-person weapon's commands: the weapon command late in the view
// and its depth twin first in the depth list, both drawing through the
// weapon renderer at the weapon's world placement before its puppet
// owner's eye; without a puppet owner nothing is drawn.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Tests/Weapons/Support/TestWeaponWorld.h"
#include "Engine/Base/Math/Projection.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Rendering/RenCmds/DepthRenCmd.h"
#include "Engine/Rendering/RenCmds/SceneFrame.h"
#include "Engine/Rendering/RenCmds/ViewRenCmd.h"
#include "Engine/Rendering/RenCmds/WeaponRenCmd.h"
#include "Engine/World/Entities/Entity.h"
#include <gtest/gtest.h>
#include <new>
#include <vector>

namespace {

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

  void Open(void) {
    renClampFrameSettings();
    Matrix44f mProjection;
    mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
    wv_pvrc = renNewRenCmd<CViewRenCmd>();
    wv_pvrc->Activate();
    wv_pvrc->Setup(Matrix34f::Identity(), mProjection, wv_dp, 0.0f, 1.0f, 0x1234);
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

  void SetUp(void) override {
    TestWeaponWorld::SetUp();
    wco_view.Open();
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

  // The player's weapon: drawn before its eye, the depth twin depth only.
  tww_ppl->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  tww_ppl->en_fWeaponOffsetY = 1.0f;
  wco_wpn.en_henOwner = Handle<CEntity>(tww_ppl);
  pwrc->Execute();
  pwdc->Execute();
  ASSERT_EQ(wco_wpn.w_adDraws.size(), 2u);
  const Matrix34f mEye = tww_ppl->GetOriginPlacement(0).ToMatrix();
  EXPECT_EQ(wco_wpn.w_adDraws[0].d_mPlacement, mEye);
  EXPECT_FALSE(wco_wpn.w_adDraws[0].d_bDepthOnly);
  EXPECT_EQ(wco_wpn.w_adDraws[1].d_mPlacement, mEye);
  EXPECT_TRUE(wco_wpn.w_adDraws[1].d_bDepthOnly);

  // An owner that is no puppet, and none: nothing.
  for (CEntity *penOwner : {(CEntity *)gi_pgie, (CEntity *)nullptr}) {
    wco_wpn.en_henOwner = Handle<CEntity>(penOwner);
    pwrc->Execute();
    pwdc->Execute();
    EXPECT_EQ(wco_wpn.w_adDraws.size(), 2u);
  }
}
