// The rendering group in a world: the settings it hands its group
// renderable as placed, the editor ball below the group, the debug drawing
// of the group's box, distances it cannot use, and its deletion.

#include "Game/Environment/RenderingGroups/RenderingGroupEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Properties/EntityClass.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// Places rendering groups in a test world and follows their start distance, stop distance and
// batching from the properties into the group renderable. Tests take properties from
// NewProperties, change them, make the entity with Place and delete it when done. The group
// renderable is central: the editor ball hangs from it, the entity's placement comes from it, and
// the debug box is drawn through it. One test therefore removes it to see what the entity does
// without it.
class RenderingGroup : public EntityCommandsFixture {
protected:
  CEntityClass *rg_pecGroup = nullptr;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    rg_pecGroup = RegisterClass("CRenderingGroupEntity", "CRenderingGroupProperties", 0xB);
  }
  void TearDown(void) override {
    gmForgetValueRepairReports();
    EntityCommandsFixture::TearDown();
  }
  // The placement (4, 1, -6) has a different value on each axis, so swapped or dropped coordinates
  // show up in the checks.
  CRenderingGroupProperties *NewProperties(void) {
    CRenderingGroupProperties *prgp = static_cast<CRenderingGroupProperties *>(rg_pecGroup->CreateProperties());
    prgp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(4, 1, -6));
    return prgp;
  }
  // Creation goes through the base class's version by name. Null comes back if the entity is of
  // another type, and callers assert on it because the expectation here does not end the test.
  static CRenderingGroupEntity *Place(CRenderingGroupProperties *prgp) {
    prgp->CEntityProperties::CreateEntity();
    CRenderingGroupEntity *pen = dynamic_cast<CRenderingGroupEntity *>(prgp->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    return pen;
  }
};

}  // namespace

TEST_F(RenderingGroup, AGroupPlacedWithTheDefaultsHandsOverFiftyAHundredAndBatching) {
  CRenderingGroupProperties *prgp = NewProperties();
  EXPECT_TRUE(prgp->ep_bBatchModels);
  EXPECT_EQ(prgp->ep_fStartDistance, 50.0f);
  EXPECT_EQ(prgp->ep_fStopDistance, 100.0f);
  EXPECT_EQ(prgp->GetEditorBox(), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
  prgp->ep_strName = "Columns";
  CRenderingGroupEntity *pen = Place(prgp);
  ASSERT_NE(pen, nullptr);
  CModelGroupRenderable *pmgr = pen->en_pmgrModelGroup;
  ASSERT_NE(pmgr, nullptr);
  EXPECT_EQ(pmgr->mgr_fStartDistance, 50.0f);
  EXPECT_EQ(pmgr->mgr_fStopDistance, 100.0f);
  EXPECT_TRUE(pmgr->mgr_bModelBatching);
  EXPECT_EQ(pmgr->GetOwner(), pen);
  // The flag is one bit among others, so it is masked out before the comparison.
  EXPECT_NE(pmgr->as_ulFlags & ASF_INITIALIZED, 0u);
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(4, 1, -6));
  EXPECT_EQ(pen->en_strName, CString("Columns"));
  // The editor's red ball hangs on the group.
  CEditorPrimitiveRenderable *pre = pen->en_hrePreview.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->as_pasParent, pmgr);
  EXPECT_EQ(pre->GetOwner(), pen);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_SPHERE);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(1, 1, 1));
  EXPECT_EQ(pre->re_colColor, RGE_PREVIEW_COLOR);
  // The ball hangs from the group and still stands exactly at the group's place, so it has no
  // offset of its own.
  EXPECT_EQ(pre->GetAbsolutePlacement().v, Vector3f(4, 1, -6));
  CDynamicContainer<CAspect> cas;
  // Both renderables must be reported, the ball as well as the group it hangs from.
  pen->CollectAspects(cas);
  EXPECT_TRUE(cas.Contains(pmgr));
  EXPECT_TRUE(cas.Contains(pre));
  pen->Delete();
}

TEST_F(RenderingGroup, DistancesAndBatchingAreHandedOverAsPlacedWithoutOrderingOrClamping) {
  struct SCase {
    FLOAT fStart, fStop;
    BOOL bBatch;
  };
  // In turn: start beyond stop, a negative start, both equal, and a negative stop. The values are
  // passed on without arithmetic, so exact comparison of floats holds.
  const SCase acs[] = {
    {100.0f, 50.0f, FALSE},
    {-5.0f, 1e6f, TRUE},
    {30.0f, 30.0f, FALSE},
    {0.0f, -1.0f, TRUE},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(testing::Message() << cs.fStart << " to " << cs.fStop << " batching " << cs.bBatch);
    CRenderingGroupProperties *prgp = NewProperties();
    prgp->ep_fStartDistance = cs.fStart;
    prgp->ep_fStopDistance = cs.fStop;
    prgp->ep_bBatchModels = cs.bBatch;
    CRenderingGroupEntity *pen = Place(prgp);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(pen->en_pmgrModelGroup, nullptr);
    EXPECT_EQ(pen->en_pmgrModelGroup->mgr_fStartDistance, cs.fStart);
    EXPECT_EQ(pen->en_pmgrModelGroup->mgr_fStopDistance, cs.fStop);
    EXPECT_EQ(pen->en_pmgrModelGroup->mgr_bModelBatching, cs.bBatch);
    pen->Delete();
  }
}

TEST_F(RenderingGroup, TheBoxIsDrawnSeeThroughAndWithoutAGroupTheGuardTripsOnce) {
  CCurrentDevice cd;
  CRenderingGroupEntity *pen = Place(NewProperties());
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_pmgrModelGroup, nullptr);
  // The box is set by hand since no models are in the group. Its centre is (1, 2, 3); added to the
  // placement (4, 1, -6) that gives the (5, 3, -3) expected below.
  pen->en_pmgrModelGroup->mgr_box = Box3f(0, 0, 0, 2, 4, 6);
  pen->RenderDebugTranslucent3D();
  EXPECT_TRUE(cd->gd_bAlphaBlend);
  EXPECT_EQ(cd->gd_gbBlendSrc, GFX_SRC_ALPHA);
  EXPECT_FALSE(cd->rd_ardDraws.empty());
  // The box's centre, through the group's placement.
  EXPECT_EQ(cd->gd_mObject.Translation(), Vector3f(5, 3, -3));
  pen->Delete();

  // A group whose renderable is gone draws nothing and says so once.
  CRenderingGroupEntity *penBare = Place(NewProperties());
  ASSERT_NE(penBare, nullptr);
  penBare->DeleteGroup();
  // Without its renderable the entity has no placement to give and answers with identity.
  EXPECT_EQ(penBare->GetPlacement(), QuatVect::Identity());
  // A guard site reports once and then stays silent until rearmed. Without this, a trip earlier in
  // the run could swallow the report expected here.
  dbgRearmCodeGuardSites();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  // The device still holds the draws of the first group, so the count is compared with this one
  // and not with 0.
  const size_t ctDraws = cd->rd_ardDraws.size();
  penBare->RenderDebugTranslucent3D();
  penBare->RenderDebugTranslucent3D();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  EXPECT_EQ(cd->rd_ardDraws.size(), ctDraws);
  penBare->Delete();
}

TEST_F(RenderingGroup, DistancesReadThatAreNoNumbersTakeTheirDefaults) {
  struct SCase {
    FLOAT fStart, fStop;
    FLOAT fStartRead, fStopRead;
  };
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // Each distance is repaired on its own: an infinite start beside a stop of 7 becomes 50 and
  // leaves the 7 alone.
  const SCase acs[] = {
    {fNaN, -fInf, 50.0f, 100.0f},
    {fInf, 7.0f, 50.0f, 7.0f},
    // Finite ones stay, in whatever order.
    {80.0f, 20.0f, 80.0f, 20.0f},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(testing::Message() << cs.fStart << " to " << cs.fStop);
    CRenderingGroupProperties *prgp = NewProperties();
    prgp->ep_fStartDistance = cs.fStart;
    prgp->ep_fStopDistance = cs.fStop;
    // The repair belongs to reading. Placing does not order or clamp, so this call has to come
    // before Place.
    prgp->mdPostRead();
    EXPECT_EQ(prgp->ep_fStartDistance, cs.fStartRead);
    EXPECT_EQ(prgp->ep_fStopDistance, cs.fStopRead);
    CRenderingGroupEntity *pen = Place(prgp);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(pen->en_pmgrModelGroup, nullptr);
    EXPECT_EQ(pen->en_pmgrModelGroup->mgr_fStartDistance, cs.fStartRead);
    EXPECT_EQ(pen->en_pmgrModelGroup->mgr_fStopDistance, cs.fStopRead);
    pen->Delete();
  }
}
