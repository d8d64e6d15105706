// Two moving brushes as the wings of one door in a doorway between two
// rooms: each slides on a two-marker loop from its open marker to its
// closed one, which blocks visibility and stops it. The doorway's portals
// close only once both wings rest at their closed markers, and open again
// as soon as one of them moves.

#include "Game/Tests/WorldObjects/MovingBrushes/MovingBrushTestSupport.h"
#include "Game/Tests/Support/DoorwayVisibility.h"
#include "Engine/Rendering/Domains/VisibilityPortals.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {

// A doorway 2 m wide (z -1 to 1) and 3 m high in the plane x = 0.
const Vector3f MBW_CENTRE(0, 1.5f, 0);

class MovingBrushWings : public MovingBrushFixture {
protected:
  SDoorwayVisibility mbw_dv;

  // A wing of half the doorway on a loop from its open marker (a metre
  // aside) to its closed one.
  CVQ1MovingBrushProperties *Wing(FLOAT fSide) {
    auto *pmpOpen = Marker(MBW_CENTRE + Vector3f(0, 0, 1.5f * fSide));
    auto *pmpClosed = Marker(MBW_CENTRE + Vector3f(0, 0, 0.5f * fSide));
    Link({pmpOpen, pmpClosed, pmpOpen});
    pmpClosed->ep_bBlockVisibility = TRUE;
    pmpClosed->ep_bStopMoving = TRUE;
    pmpOpen->ep_bStopMoving = TRUE;
    CVQ1MovingBrushProperties *pbp = Brush(pmpOpen, Box3f(Vector3f(-0.1f, -1.5f, -0.5f), Vector3f(0.1f, 1.5f, 0.5f)));
    pbp->ep_fSpeed = 0.5f;
    return pbp;
  }
  BOOL IsDoorwayClosed(void) {
    return renIsPortalClosed(mbw_dv.dv_avplPortal[0]) && renIsPortalClosed(mbw_dv.dv_avplPortal[1]);
  }
  BOOL IsDoorwayOpen(void) {
    return !renIsPortalClosed(mbw_dv.dv_avplPortal[0]) && !renIsPortalClosed(mbw_dv.dv_avplPortal[1]);
  }
};

}  // namespace

TEST_F(MovingBrushWings, TheDoorwayClosesOnlyWhenBothWingsRestAtTheirBlockingMarkers) {
  CVQ1MovingBrushProperties *pbpLeft = Wing(-1.0f);
  CVQ1MovingBrushProperties *pbpRight = Wing(1.0f);
  pbpLeft->ep_hepOtherDoorWing = pbpRight;
  Realize(pbpLeft);
  CVQ1MovingBrushEntity *penLeft = dynamic_cast<CVQ1MovingBrushEntity *>(pbpLeft->ep_penEntity);
  CVQ1MovingBrushEntity *penRight = dynamic_cast<CVQ1MovingBrushEntity *>(pbpRight->ep_penEntity);
  ASSERT_NE(penLeft, nullptr);
  ASSERT_NE(penRight, nullptr);
  // Naming one wing pairs both.
  EXPECT_EQ(pbpRight->ep_hepOtherDoorWing.Get(), pbpLeft);
  EXPECT_EQ(penLeft->en_henOtherDoorWing.Get(), penRight);
  EXPECT_EQ(penRight->en_henOtherDoorWing.Get(), penLeft);
  EXPECT_TRUE(penRight->en_bHasOtherDoorWing);
  mbw_dv = tstBuildDoorwayVisibility(MBW_CENTRE, 2.0f, 3.0f, ecf_pwo);
  ASSERT_GE(mbw_dv.dv_aiSector[0], 0);
  ASSERT_TRUE(IsDoorwayOpen());

  // The left wing closes alone: nothing yet.
  penLeft->HandleEvent(EStart());
  StepSeconds(1.0f);
  EXPECT_FALSE(penLeft->en_bMoving);
  EXPECT_NEAR(PositionOf(penLeft).z, -0.5f, 1e-3f);
  EXPECT_TRUE(IsDoorwayOpen());
  // The right one follows: both rest at their blocking markers.
  penRight->HandleEvent(EStart());
  StepSeconds(0.25f);
  EXPECT_TRUE(IsDoorwayOpen());
  StepSeconds(0.75f);
  EXPECT_FALSE(penRight->en_bMoving);
  EXPECT_NEAR(PositionOf(penRight).z, 0.5f, 1e-3f);
  EXPECT_TRUE(IsDoorwayClosed());
  EXPECT_TRUE(penLeft->en_bBlockingVisibility || penRight->en_bBlockingVisibility);

  // One wing opening opens the doorway at once, and it stays open until
  // both are shut again.
  penLeft->HandleEvent(EStart());
  EXPECT_TRUE(IsDoorwayOpen());
  StepSeconds(1.0f);
  EXPECT_NEAR(PositionOf(penLeft).z, -1.5f, 1e-3f);
  EXPECT_TRUE(IsDoorwayOpen());
  penLeft->HandleEvent(EStart());
  StepSeconds(1.0f);
  EXPECT_TRUE(IsDoorwayClosed());
  // Taken out of the sectors the wing opens the doorway; linked again,
  // resting shut with the other, it closes it.
  penRight->OnRenderableNotify(penRight->GetModelRenderable(), ERN_UNLINKED);
  EXPECT_TRUE(IsDoorwayOpen());
  penRight->OnRenderableNotify(penRight->GetModelRenderable(), ERN_LINKED);
  EXPECT_TRUE(IsDoorwayClosed());

  // A hidden wing holds nothing closed, nor lets the other one.
  penRight->Hide();
  EXPECT_TRUE(IsDoorwayOpen());
  penLeft->UpdateVisibilitySectors(1, TRUE);
  EXPECT_TRUE(IsDoorwayOpen());
  penRight->Show();
  EXPECT_FALSE(penRight->en_bHidden);
  EXPECT_NE(penRight->GetBody(), nullptr);
  // Deleted wings leave the doorway open.
  penLeft->Delete();
  penRight->Delete();
  ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
  EXPECT_TRUE(IsDoorwayOpen());
}
