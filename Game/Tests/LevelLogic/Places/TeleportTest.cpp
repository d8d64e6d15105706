// The plain teleport and its pad: the pad keeps the placement it was made
// at, and an activator goes there, also when the pad moved since; without a
// pad the teleport does nothing.
#include "Game/Tests/LevelLogic/Places/TeleportTestSupport.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

using Teleport = TeleportFixture;

// The editor primitive below the marker (the pad's cone).
const CEditorPrimitiveRenderable *ChildPrimitive(const CEditorPrimitiveRenderable *pre) {
  // Looks at direct children only and returns the first that is an editor primitive; aspects of
  // other kinds are passed over. Null when there is none.
  for (const CAspect *pas = pre->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    if (const CEditorPrimitiveRenderable *preChild = dynamic_cast<const CEditorPrimitiveRenderable *>(pas)) {
      return preChild;
    }
  }
  return nullptr;
}

}  // namespace

// The pad is turned by 0.6 and away from the origin, so a cone set in world axes, or at an offset
// that was not turned with the pad, would miss the expected place.
TEST_F(Teleport, APadKeepsThePlacementItWasMadeAtWithAConeAheadPointingAhead) {
  const QuatVect qvPad = tlpPlacement(0.6f, Vector3f(50, 2, -3));
  CTeleportPadEntity *ppad = NewPad(qvPad);
  tlpExpectNear(ppad->en_qvPlacement, qvPad);
  const CEditorPrimitiveRenderable *pre = ppad->en_hre.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(1, 1, 1));
  EXPECT_EQ(pre->re_colColor, 0xFFFF0000UL);
  tlpExpectNear(ppad->GetPlacement().v, qvPad.v);
  const CEditorPrimitiveRenderable *preCone = ChildPrimitive(pre);
  ASSERT_NE(preCone, nullptr);
  EXPECT_EQ(preCone->re_pdPrimitive.pd_prtType, PRT_CONE);
  EXPECT_EQ(preCone->re_pdPrimitive.GetSize(), Vector3f(2, 2, 2));
  EXPECT_EQ(preCone->re_colColor, 0x7F00FF00UL);
  // One unit ahead (-z of the pad), its tip (+y of the cone) that way too.
  const Vector3f vAhead = qvPad.q.Rotate(Vector3f(0, 0, -1));
  tlpExpectNear(preCone->GetAbsolutePlacement().v, qvPad.v + vAhead);
  tlpExpectNear(preCone->GetAbsolutePlacement().q.Rotate(Vector3f(0, 1, 0)), vAhead);

  // The editor's boxes of the placed records.
  EXPECT_EQ(NewPadProperties(qvPad)->GetEditorBox(), Box3f(-2, -2, -2, 2, 2, 2));
  EXPECT_EQ(NewTeleportProperties(qvPad, nullptr)->GetEditorBox(), Box3f(-1, -1, -1, 1, 1, 1));
}

// The pad is placed before the teleport, as the teleport finds its destination through the live
// entity of the pad's properties while it is being made.
TEST_F(Teleport, AnActivatorGoesToThePadsStoredPlacementEvenAfterThePadMoved) {
  const QuatVect qvPad = tlpPlacement(-1.3f, Vector3f(50, 2, -3));
  CTeleportPadProperties *ppp = NewPadProperties(qvPad);
  CTeleportPadEntity *ppad = NewPlaced<CTeleportPadEntity>(ppp);
  CTeleportEntity *pen = NewTeleport(NewTeleportProperties(tlpPlacement(0.0f, Vector3f(1, 0, 1)), ppp));
  EXPECT_EQ(pen->en_henDestination.Get(), ppad);
  tlpExpectNear(pen->GetPlacement().v, Vector3f(1, 0, 1));
  // A copy taken before the pad moves, so both teleports are compared with the placement from its
  // making and not with whatever the pad holds later.
  const QuatVect qvStored = ppad->en_qvPlacement;

  CTlpMover *penMover = NewMover(QuatVect::Identity());
  pen->ActivateBy(penMover);
  ASSERT_EQ(penMover->tm_aqvTeleports.size(), 1u);
  // Compared exactly: the stored placement is handed to the activator as it is, not worked out
  // anew.
  EXPECT_EQ(penMover->tm_aqvTeleports[0], qvStored);
  EXPECT_EQ(penMover->tm_abFlags[0], FALSE);

  ppad->SetPlacement(tlpPlacement(0.0f, Vector3f(-40, 0, 0)));
  tlpExpectNear(ppad->GetPlacement().v, Vector3f(-40, 0, 0));
  pen->ActivateBy(penMover);
  ASSERT_EQ(penMover->tm_aqvTeleports.size(), 2u);
  // The pad now stands at (-40, 0, 0), yet the second teleport still goes to the stored place near
  // (50, 2, -3).
  EXPECT_EQ(penMover->tm_aqvTeleports[1], qvStored);

  // No activator: nothing.
  pen->ActivateBy(nullptr);
  EXPECT_EQ(penMover->tm_aqvTeleports.size(), 2u);
}

TEST_F(Teleport, WithoutAPadAsDestinationActivatingDoesNothing) {
  CTlpMover *penMover = NewMover(QuatVect::Identity());
  // No destination; a destination whose entity is not a pad; a pad that
  // was deleted.
  CTeleportEntity *penNone = NewTeleport(NewTeleportProperties(QuatVect::Identity(), nullptr));
  CTeleportPadProperties *pppOther = NewPadProperties(QuatVect::Identity());
  // The mover poses as the live entity of pad properties just while the teleport is made. It is an
  // entity but no pad, so the destination stays null. The pointer is cleared afterwards, as the
  // mover is not theirs.
  pppOther->ep_penEntity = penMover;
  CTeleportEntity *penNotPad = NewTeleport(NewTeleportProperties(QuatVect::Identity(), pppOther));
  pppOther->ep_penEntity = nullptr;
  CTeleportPadProperties *pppGone = NewPadProperties(tlpPlacement(0.0f, Vector3f(9, 9, 9)));
  CTeleportPadEntity *ppadGone = NewPlaced<CTeleportPadEntity>(pppGone);
  CTeleportEntity *penPadGone = NewTeleport(NewTeleportProperties(QuatVect::Identity(), pppGone));
  // Deleted after the teleport took it as its destination, so here the handle itself has to turn
  // null. The properties' own pointer is cleared by hand on the next line.
  ppadGone->Delete();
  pppGone->ep_penEntity = nullptr;
  // The mover notes each teleport it gets, so one list that stays empty covers all three cases.
  for (CTeleportEntity *pen : {penNone, penNotPad, penPadGone}) {
    EXPECT_EQ(pen->en_henDestination.Get(), nullptr);
    pen->ActivateBy(penMover);
  }
  EXPECT_TRUE(penMover->tm_aqvTeleports.empty());
}

TEST_F(Teleport, AnActivatedPlayerArrivesAtThePad) {
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  Ticks(10);
  // The pad takes the height at which the player stands after ten ticks, so that arriving should
  // not start a fall that the later check would see.
  const Vector3f vPad(50, ppup->GetPlacement().v.y, 0);
  CTeleportPadProperties *ppp = NewPadProperties(tlpPlacement(0.5f, vPad));
  NewPlaced<CTeleportPadEntity>(ppp);
  CTeleportEntity *pen = NewTeleport(NewTeleportProperties(QuatVect::Identity(), ppp));
  pen->ActivateBy(ppup);
  tlpExpectNear(ppup->GetPlacement().v, vPad, 0.01f);
  Ticks(5);
  // Looser than the check right after the teleport, as five ticks of player movement have run
  // since; it still shows that the player was not sent back.
  tlpExpectNear(ppup->GetPlacement().v, vPad, 0.1f);
}

TEST_F(Teleport, DeletingTheMarkersLeavesOtherEntitiesAspectsWhereTheyAre) {
  CTeleportPadEntity *ppad = NewPad(tlpPlacement(0.0f, Vector3f(3, 0, 0)));
  CTeleportEntity *pen = NewTeleport(NewTeleportProperties(tlpPlacement(0.0f, Vector3f(-3, 0, 0)), nullptr));
  // A teleport box of another entity hangs on each marker.
  CVQ1TeleportEntity *apenHung[2] = {NewVQ1Teleport(NewVQ1TeleportProperties(tlpPlacement(0.0f, Vector3f(3, 5, 0)))),
                                     NewVQ1Teleport(NewVQ1TeleportProperties(tlpPlacement(0.0f, Vector3f(-3, 5, 0))))};
  // Makes the aspects of other entities children of the two markers, the state in which deleting a
  // marker with everything below it would take them along.
  apenHung[0]->en_pre->SetParent(ppad->en_hre.Get());
  apenHung[1]->en_pre->SetParent(pen->en_hre.Get());
  // Copied before the deletes, as the entities' own members must not be read afterwards. The
  // handles turn null once the markers are gone.
  const Handle<CEditorPrimitiveRenderable> ahre[2] = {ppad->en_hre, pen->en_hre};
  ppad->Delete();
  pen->Delete();
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_EQ(ahre[i].Get(), nullptr);
    ASSERT_NE(apenHung[i]->en_pre.Get(), nullptr);
    EXPECT_EQ(apenHung[i]->en_pre->as_pasParent, nullptr);
    // The boxes have to keep their absolute places when they come loose. The first hangs at (3, 5,
    // 0) on a marker at (3, 0, 0): had its offset from the marker been left as its placement, it
    // would read (0, 5, 0).
    tlpExpectNear(apenHung[i]->GetPlacement().v, Vector3f(i == 0 ? 3.0f : -3.0f, 5, 0));
  }
  // Without their markers, the identity with a line saying so.
  CTeleportPadEntity *ppadBare = NewPad(QuatVect::Identity());
  CTeleportEntity *penBare = NewTeleport(NewTeleportProperties(QuatVect::Identity(), nullptr));
  // Takes away the marker alone while the entity lives on, leaving GetPlacement nothing to read
  // the placement from.
  lgcDeleteMarker(ppadBare->en_hre);
  lgcDeleteMarker(penBare->en_hre);
  // Made before the GetPlacement calls, as it has to be listening when they write their lines.
  CLogLines ll(LL_INFO);
  EXPECT_EQ(ppadBare->GetPlacement(), QuatVect::Identity());
  EXPECT_EQ(penBare->GetPlacement(), QuatVect::Identity());
  EXPECT_TRUE(ll.Has("Teleport pad entity returns invalid placement\n"));
  EXPECT_TRUE(ll.Has("Teleport entity returns invalid placement\n"));
}
