// Instance groups in a view: runs of one non-zero instancing key become one
// group command drawn by its first member's renderable; key 0 and runs of
// one are submitted as they are.
#include "Engine/Rendering/RenCmds/Objects/InstanceGroupRenCmd.h"
#include "Engine/Rendering/RenCmds/Objects/InstanceRuns.h"
#include "Engine/Rendering/RenCmds/Commands/DepthRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Tests/Support/BoxRenderable.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/GfxDevice.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A view at the origin looking down -z, and boxes in front of it.
class InstanceGroups : public ::testing::Test {
protected:
  CViewRenCmd *ig_pvrc = nullptr;
  CDrawPort ig_dp;
  std::vector<CBoxRenderable *> ig_apbr;
  const ULONG ig_ulCapabilitiesPrevious = gfx_ulCapabilities;

  void SetUp(void) override {
    // No occlusion tests: the main list holds just the submitted commands.
    gfx_ulCapabilities &= ~GFXF_OCCLUSIONQUERY;
    renClampFrameSettings();
    Matrix44f mProjection;
    mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
    ig_pvrc = renNewRenCmd<CViewRenCmd>();
    ig_pvrc->Activate();
    ig_pvrc->Setup(Matrix34f::Identity(), mProjection, ig_dp, 0.0f, 1.0f, 0x1234);
    ig_pvrc->Apply();
  }
  void TearDown(void) override {
    renSetCurrentView(nullptr);
    renFreeFrameCommands();
    for (CBoxRenderable *pbr : ig_apbr) pbr->DeleteSubtree();
    gfx_ulCapabilities = ig_ulCapabilitiesPrevious;
  }
  // The boxes' commands, one box per key, the n-th box n + 1 metres away.
  CStaticStackArray<CRenCmd *> Collect(const std::vector<ULONG> &aulKeys) {
    CStaticStackArray<CRenCmd *> aprc;
    for (ULONG ulKey : aulKeys) {
      CBoxRenderable *pbr = tstCreateBoxRenderable(Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f), 0xFFFFFFFFUL);
      pbr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -1.0f - (FLOAT)ig_apbr.size())));
      pbr->br_ulInstancingKey = ulKey;
      ig_apbr.push_back(pbr);
      CObjRenCmd *porc = pbr->CollectVisibleRenderCommands(*ig_pvrc);
      EXPECT_NE(porc, nullptr);
      if (porc != nullptr) aprc.Push() = porc;
    }
    return aprc;
  }
};

}  // namespace

TEST_F(InstanceGroups, RunsOfOneKeyBecomeOneGroupAndTheRestStayAlone) {
  CStaticStackArray<CRenCmd *> aprc = Collect({5, 0, 5, 7, 0, 5});
  std::vector<CRenCmd *> aprcCollected(&aprc[0], &aprc[0] + aprc.Count());
  INDEX ctGroups = -1, ctInstanced = -1;
  renSubmitInInstanceRuns(aprc, renMakeInstanceGroup, nullptr, ctGroups, ctInstanced);
  EXPECT_EQ(ctGroups, 1);
  EXPECT_EQ(ctInstanced, 3);

  CRenCmdList &lrcMain = ig_pvrc->GetMainList();
  ASSERT_EQ(lrcMain.Count(), 4);
  // Key 0 keeps its two commands apart; the run of one (key 7) is the
  // collected command itself.
  EXPECT_EQ(lrcMain[0], aprcCollected[1]);
  EXPECT_EQ(lrcMain[1], aprcCollected[4]);
  EXPECT_EQ(lrcMain[3], aprcCollected[3]);
  CInstanceGroupRenCmd *pigc = dynamic_cast<CInstanceGroupRenCmd *>(lrcMain[2]);
  ASSERT_NE(pigc, nullptr);
  ASSERT_EQ(pigc->igc_crcMembers.Count(), 3);
  // The nearest member (first in execution order) is the prototype.
  EXPECT_EQ(pigc->igc_preProto, ig_apbr[0]);
  EXPECT_EQ(pigc->igc_crcMembers[0], aprcCollected[0]);
  EXPECT_EQ(pigc->rc_ulSortKey, RCK_OPAQUE);
  EXPECT_EQ(pigc->orc_potOcclusionTest, nullptr);
  ASSERT_NE(pigc->orc_podDepth, nullptr);
  EXPECT_EQ(pigc->orc_podDepth->odc_porcObject, pigc);
  // The box holds the members at 1, 3 and 6 metres.
  EXPECT_FLOAT_EQ(pigc->igc_boxInstances.z0, -6.25f);
  EXPECT_FLOAT_EQ(pigc->igc_boxInstances.z1, -0.75f);
  const CObjRenCmd *porcFirst = static_cast<const CObjRenCmd *>(aprcCollected[0]);
  EXPECT_FLOAT_EQ(pigc->igc_fLODDistance, porcFirst->GetLODDistance() * porcFirst->GetLODBiasScale());

  pigc->Execute();
  EXPECT_EQ(ig_apbr[0]->br_ctInstancedDraws, 1);
  EXPECT_EQ(ig_apbr[0]->br_ctInstancesDrawn, 3);
  EXPECT_EQ(ig_apbr[2]->br_ctInstancedDraws + ig_apbr[5]->br_ctInstancedDraws, 0);
}

TEST_F(InstanceGroups, AdjacentCommandsOfKeyZeroAreNeverGrouped) {
  CStaticStackArray<CRenCmd *> aprc = Collect({0, 0, 0, 9});
  INDEX ctGroups = -1, ctInstanced = -1;
  renSubmitInInstanceRuns(aprc, renMakeInstanceGroup, nullptr, ctGroups, ctInstanced);
  EXPECT_EQ(ctGroups, 0);
  EXPECT_EQ(ctInstanced, 0);
  EXPECT_EQ(ig_pvrc->GetMainList().Count(), 4);
}
