// The first-person weapon's commands: the weapon command late in the view
// and its depth twin first in the depth list, both drawing through the
// weapon renderer at the owner's first-person view placement; without an owner nothing is drawn.
#include "Game/Weapons/BaseWeaponEntity.h"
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
  void RenderFirstPerson(const Matrix34f &mPlacement, BOOL bDepthOnly) override {
    w_adDraws.push_back(SDraw{mPlacement, bDepthOnly});
  }
};

class WeaponCommands : public ::testing::Test {
protected:
  CViewRenCmd *wc_pvrc = nullptr;
  CDrawPort wc_dp;
  CWctWeapon wc_wpn;

  void SetUp(void) override {
    renClampFrameSettings();
    Matrix44f mProjection;
    mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
    wc_pvrc = renNewRenCmd<CViewRenCmd>();
    wc_pvrc->Activate();
    wc_pvrc->Setup(Matrix34f::Identity(), mProjection, wc_dp, 0.0f, 1.0f, 0x1234);
    wc_pvrc->Apply();
  }
  void TearDown(void) override {
    renSetCurrentView(nullptr);
    renFreeFrameCommands();
  }
};

}  // namespace

TEST_F(WeaponCommands, TheWeaponDrawsLateAndItsDepthFirstAtTheOwnersView) {
  EXPECT_EQ(renGetWeaponRenderer(), &wpnRenderFirstPerson);
  wc_wpn.CreateRenderCommands();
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
