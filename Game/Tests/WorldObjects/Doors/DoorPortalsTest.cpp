// A door in a doorway closes the doorway's portal while it is closed: when
// it is made, booted or reaches the closed state; it reopens it as soon as
// it moves and when it is deleted; a visibility refresh reopens and, but
// for mode 2, closes again; a door small against the doorway or told not to
// affect portals leaves it open.
#include "Game/Tests/WorldObjects/Doors/DoorTestSupport.h"
#include "Game/Tests/Support/DoorwayVisibility.h"
#include "Engine/Rendering/Domains/VisibilityPortals.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {

// A doorway 2 m wide and 3 m high centred at (0, 1.5, 0) in the plane x = 0.
const Vector3f DPT_CENTRE(0, 1.5f, 0);

class DoorPortals : public DoorFixture {
protected:
  SDoorwayVisibility dpt_dv;

  void SetUp(void) override {
    DoorFixture::SetUp();
    dpt_dv = tstBuildDoorwayVisibility(DPT_CENTRE, 2.0f, 3.0f, ecf_pwo);
    ASSERT_GE(dpt_dv.dv_aiSector[0], 0);
  }
  // A door filling the doorway (times the stretch).
  CDoorProperties *NewDoorwayProperties(FLOAT fStretch = 1.0f) {
    Ptr<CModelConfiguration> pmc = dtsDoorModel(DTS_MECHANISM);
    pmc->SetBoundingBox(Box3f(-0.1f, -1.5f, -1.0f, 0.1f, 1.5f, 1.0f));
    CDoorProperties *pdp = NewProperties(pmc);
    pdp->ep_qvPlacement = QuatVect(Quaternion::Identity(), DPT_CENTRE);
    pdp->ep_vStretch = Vector3f(fStretch, fStretch, fStretch);
    return pdp;
  }
  BOOL IsClosed(void) const {
    return renIsPortalClosed(dpt_dv.dv_avplPortal[0]) && renIsPortalClosed(dpt_dv.dv_avplPortal[1]);
  }
  BOOL IsOpen(void) const {
    return !renIsPortalClosed(dpt_dv.dv_avplPortal[0]) && !renIsPortalClosed(dpt_dv.dv_avplPortal[1]);
  }
};

}  // namespace

TEST_F(DoorPortals, ItClosesTheDoorwayOnlyWhileClosed) {
  CDoorEntity *pen = Place(NewDoorwayProperties());
  EXPECT_TRUE(IsClosed());
  EXPECT_EQ(pen->en_avplClosedPortals.Count(), 1);
  EXPECT_EQ(pen->en_ulVisibilityAge, renGetVisibilityAge());
  Touch(pen);
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(pen->en_avplClosedPortals.Count(), 0);
  ASSERT_TRUE(RunPending(pen));
  ASSERT_TRUE(RunPending(pen));
  ASSERT_EQ(pen->en_dsState, DS_OPEN);
  EXPECT_TRUE(IsOpen());
  ASSERT_TRUE(RunPending(pen));
  ASSERT_EQ(pen->en_dsState, DS_CLOSING);
  EXPECT_TRUE(IsOpen());
  ASSERT_TRUE(RunPending(pen));
  ASSERT_TRUE(RunPending(pen));
  ASSERT_EQ(pen->en_dsState, DS_CLOSED);
  EXPECT_TRUE(IsClosed());
  // Boot closes it again from whatever state.
  pen->Open();
  EXPECT_TRUE(IsOpen());
  pen->OnBoot();
  EXPECT_TRUE(IsClosed());
  // Gone, the door leaves the doorway open.
  pen->Delete();
  EXPECT_TRUE(IsOpen());
}

TEST_F(DoorPortals, ARefreshReopensAndClosesAgainButForModeTwo) {
  CDoorEntity *pen = Place(NewDoorwayProperties());
  ASSERT_TRUE(IsClosed());
  pen->UpdateVisibilitySectors(2);
  EXPECT_TRUE(IsOpen());
  pen->UpdateVisibilitySectors(0);
  EXPECT_TRUE(IsClosed());
  // The renderable leaving the sectors only reopens; entering them closes.
  pen->OnRenderableNotify(pen->en_pre, ERN_UNLINKED);
  EXPECT_TRUE(IsOpen());
  pen->OnRenderableNotify(pen->en_pre, ERN_LINKED);
  EXPECT_TRUE(IsClosed());
  // Linked again while open (its box changed), the door leaves the doorway
  // open; a refresh asked for by the world closes it even then.
  pen->Open();
  ASSERT_TRUE(IsOpen());
  pen->OnRenderableNotify(pen->en_pre, ERN_LINKED);
  EXPECT_TRUE(IsOpen());
  pen->UpdateVisibilitySectors(0);
  EXPECT_TRUE(IsClosed());
  pen->Delete();
  EXPECT_TRUE(IsOpen());
}

TEST_F(DoorPortals, ASmallDoorOrOneThatMustNotAffectPortalsLeavesTheDoorwayOpen) {
  CDoorEntity *pen = Place(NewDoorwayProperties(0.2f));
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(pen->en_avplClosedPortals.Count(), 0);
  pen->Delete();
  CDoorProperties *pdp = NewDoorwayProperties();
  pdp->ep_bAffectVisPortals = FALSE;
  pen = Place(pdp);
  EXPECT_TRUE(IsOpen());
  pen->UpdateVisibilitySectors(0);
  EXPECT_TRUE(IsOpen());
  pen->Delete();
}

TEST_F(DoorPortals, TwoDoorsInOneDoorwayReopenOnlyWhatEachClosed) {
  CDoorEntity *penA = Place(NewDoorwayProperties());
  CDoorEntity *penB = Place(NewDoorwayProperties());
  ASSERT_TRUE(IsClosed());
  EXPECT_EQ(penB->en_avplClosedPortals.Count(), 0);
  penB->OpenDoor();
  EXPECT_TRUE(IsClosed());
  penA->OpenDoor();
  EXPECT_TRUE(IsOpen());
  penA->Delete();
  penB->Delete();
}

TEST_F(DoorPortals, AfterARebuildOfTheDomainItClosesTheNewDoorwayAndForgetsTheOld) {
  CDoorEntity *pen = Place(NewDoorwayProperties());
  const ULONG ulOldAge = pen->en_ulVisibilityAge;
  // Built again, the domain links the door anew: the old list names
  // nothing of it and is dropped, the new doorway is closed.
  dpt_dv = tstBuildDoorwayVisibility(DPT_CENTRE, 2.0f, 3.0f, ecf_pwo);
  EXPECT_NE(renGetVisibilityAge(), ulOldAge);
  EXPECT_EQ(pen->en_ulVisibilityAge, renGetVisibilityAge());
  EXPECT_EQ(pen->en_avplClosedPortals.Count(), 1);
  EXPECT_TRUE(IsClosed());
  pen->OpenDoor();
  EXPECT_TRUE(IsOpen());
  pen->Delete();
}
