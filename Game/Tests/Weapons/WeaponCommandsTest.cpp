// The first-person weapon's commands: the weapon command late in the view
// and its depth twin first in the depth list, both drawing through the
// weapon renderer at the owner's first-person view placement.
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

// Owners: one that gives a view placement and one that gives none.
class CWctPlainOwner : public CEntity {
public:
  CDataType *mdGetDataType(void) const override { return nullptr; }
};
class CWctViewerOwner : public CEntity, public IFirstPersonViewer {
public:
  QuatVect vo_qvView = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
  CDataType *mdGetDataType(void) const override { return nullptr; }
  QuatVect GetFirstPersonViewPlacement(void) const override { return vo_qvView; }
};

template<class T> T *NewOwner(void) { return new (memAllocate(sizeof(T), nullptr)) T; }
template<class T> void DeleteOwner(T *pen) {
  pen->~T();
  memFree(pen);
}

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

  // An owner that gives its view: the weapon is drawn there, the depth
  // twin with the depth-only flag.
  CWctViewerOwner *penViewer = NewOwner<CWctViewerOwner>();
  wc_wpn.wpn_henOwner = static_cast<CEntity *>(penViewer);
  pwrc->Execute();
  pwdc->Execute();
  ASSERT_EQ(wc_wpn.w_adDraws.size(), 2u);
  EXPECT_EQ(wc_wpn.w_adDraws[0].d_mPlacement, penViewer->vo_qvView.ToMatrix());
  EXPECT_FALSE(wc_wpn.w_adDraws[0].d_bDepthOnly);
  EXPECT_TRUE(wc_wpn.w_adDraws[1].d_bDepthOnly);

  // Any other owner: the identity placement. A deleted owner: nothing.
  CWctPlainOwner *penPlain = NewOwner<CWctPlainOwner>();
  wc_wpn.wpn_henOwner = static_cast<CEntity *>(penPlain);
  pwrc->Execute();
  ASSERT_EQ(wc_wpn.w_adDraws.size(), 3u);
  EXPECT_EQ(wc_wpn.w_adDraws[2].d_mPlacement, Matrix34f::Identity());
  DeleteOwner(penPlain);
  pwrc->Execute();
  EXPECT_EQ(wc_wpn.w_adDraws.size(), 3u);
  DeleteOwner(penViewer);
}
