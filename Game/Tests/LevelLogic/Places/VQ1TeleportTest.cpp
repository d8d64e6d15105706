// The first-episode teleport: its box and hull, its corner placement, which
// touches send the toucher to the target, and players and other puppets
// walking into it in a world that steps its physics.
#include "Game/Tests/LevelLogic/Places/TeleportTestSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Events/EntityEventSender.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

using VQ1Teleport = TeleportFixture;

}  // namespace

// Builds teleport entities from property objects, sends movers or puppets into them and compares
// where these end up. The properties are filled in before NewVQ1Teleport, which makes the box and
// its hull from them. Most touch tests call Touch directly with a CTlpMover, which lists the
// teleports it receives in tm_aqvTeleports, so a count of that list tells whether a touch had an
// effect. The last two tests instead move a puppet in small steps and let Ticks find the contact.
// The size repair test also uses the shared record of reported values, which it clears before and
// after.
TEST_F(VQ1Teleport, TheBoxAndHullAreNeverLowerThanWideWhileThePropertiesBoxKeepsItsHeight) {
  struct SCase {
    FLOAT fWidth, fHeight;
    Vector3f vBox;
  };
  // The height of the built box is raised to the width when it is lower: width 2 and height 1 give
  // 2 x 2 x 2, while height 3 stays 3. A width of 0 is not replaced here, so height 1.5 gives a
  // box with no extent along x and z.
  const SCase acases[] = {
    {2.0f, 1.0f, Vector3f(2, 2, 2)},
    {2.0f, 3.0f, Vector3f(2, 3, 2)},
    {4.0f, 0.0f, Vector3f(4, 4, 4)},
    {0.0f, 1.5f, Vector3f(0, 1.5f, 0)},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "width " << c.fWidth << " height " << c.fHeight);
    CVQ1TeleportProperties *ptp = NewVQ1TeleportProperties(QuatVect::Identity());
    ptp->ep_fWidth = c.fWidth;
    ptp->ep_fHeight = c.fHeight;
    CVQ1TeleportEntity *pen = NewVQ1Teleport(ptp);
    const CEditorPrimitiveRenderable *pre = pen->en_pre.Get();
    const CPrimitiveHull *phu = pen->en_phu.Get();
    ASSERT_NE(pre, nullptr);
    ASSERT_NE(phu, nullptr);
    EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_BOX);
    EXPECT_EQ(pre->re_pdPrimitive.GetSize(), c.vBox);
    EXPECT_EQ(pre->re_colColor, 0x80003F00UL);
    EXPECT_EQ(phu->hu_pdPrimitive, CPrimitiveDesc(PRT_BOX, c.vBox.x, c.vBox.y, c.vBox.z));
    // The hull has no body of its own. It hangs on the box with an identity offset, which is why
    // moving the box is enough to move both.
    EXPECT_EQ(phu->GetBody(), nullptr);
    EXPECT_EQ(phu->as_pasParent, pre);
    EXPECT_EQ(phu->GetRelativePlacement(), QuatVect::Identity());
    // The editor box starts at the corner and uses the height as given: for width 2 and height 1
    // it is 2 x 1 x 2, although the built box is 2 x 2 x 2.
    EXPECT_EQ(ptp->GetEditorBox(), Box3f(0, 0, 0, c.fWidth, c.fHeight, c.fWidth));
    // The unnamed aspect and "Body" both answer the box, so either can be asked for.
    EXPECT_EQ(pen->GetAspect(IDENT()), pre);
    EXPECT_EQ(pen->GetAspect(IDENT("Body")), pre);
  }
}

TEST_F(VQ1Teleport, ThePlacementIsTheCornerFromWhichTheBoxExtendsAlongPositiveAxes) {
  // The corner is turned as well as moved, so an offset wrongly taken along the world's axes would
  // show up in the centre below.
  const QuatVect qvCorner = tlpPlacement(0.7f, Vector3f(3, 1, -2));
  CVQ1TeleportProperties *ptp = NewVQ1TeleportProperties(qvCorner);
  ptp->ep_fWidth = 2.0f;
  // Lower than the width on purpose: the box becomes 2 high, so its centre lies 1 above the corner
  // and not 0.5.
  ptp->ep_fHeight = 1.0f;
  CVQ1TeleportEntity *pen = NewVQ1Teleport(ptp);
  tlpExpectNear(pen->GetPlacement(), qvCorner);
  // The box (2 x 2 x 2) is centred one unit along each of the corner's axes.
  const QuatVect qvCentre = qvCorner * QuatVect(Quaternion::Identity(), Vector3f(1, 1, 1));
  tlpExpectNear(pen->en_pre->GetAbsolutePlacement(), qvCentre);
  tlpExpectNear(pen->en_phu->GetAbsolutePlacement(), qvCentre);

  // Moved and turned: the corner comes back, and the hull follows the box.
  const QuatVect qvMoved = tlpPlacement(-2.1f, Vector3f(-7, 4, 9));
  // SetPlacement takes the corner, not the centre of the box. GetPlacement has to take the
  // half-size offset off again, or the corner would drift by one unit along each axis at every
  // round trip.
  pen->SetPlacement(qvMoved);
  tlpExpectNear(pen->GetPlacement(), qvMoved);
  tlpExpectNear(pen->en_phu->GetAbsolutePlacement(), qvMoved * QuatVect(Quaternion::Identity(), Vector3f(1, 1, 1)));
}

TEST_F(VQ1Teleport, PlayersOnlyDetectsAsAPlayerDetectorAndOtherwiseAsADetector) {
  for (BOOL bPlayersOnly : {TRUE, FALSE}) {
    CVQ1TeleportProperties *ptp = NewVQ1TeleportProperties(QuatVect::Identity());
    ptp->ep_bPlayersOnly = bPlayersOnly;
    CVQ1TeleportEntity *pen = NewVQ1Teleport(ptp);
    ASSERT_NE(pen->en_phu.Get(), nullptr);
    // The hull's category decides what it detects, and it is chosen when the entity is made. That
    // is why each value of the flag gets a teleport of its own.
    EXPECT_EQ(pen->en_phu->hu_caCategory.ca_idCategory, IDENT(bPlayersOnly ? "playerdetector" : "detector"));
  }
}

TEST_F(VQ1Teleport, AToucherGoesToTheTargetsWholePlacementUnlessItIsAlreadyNearIt) {
  const QuatVect qvTarget = tlpPlacement(1.2f, Vector3f(30, 2, 10));
  CTlpMover *penTarget = NewMover(qvTarget);
  CVQ1TeleportEntity *pen = NewVQ1Teleport(NewVQ1TeleportProperties(QuatVect::Identity(), penTarget));
  EXPECT_EQ(pen->en_henTarget.Get(), penTarget);

  CTlpMover *penMover = NewMover(tlpPlacement(0.0f, Vector3f(1, 1, 1)));
  Touch(pen, penMover);
  // An assertion that ends the test, since the next lines read element 0.
  ASSERT_EQ(penMover->tm_aqvTeleports.size(), 1u);
  // Compared exactly and not with a tolerance: the target's placement is handed on unchanged, its
  // turn included.
  EXPECT_EQ(penMover->tm_aqvTeleports[0], qvTarget);
  EXPECT_EQ(penMover->tm_abFlags[0], TRUE);

  // Arrived: within 1.0 of the target, nothing more; just outside, again.
  for (FLOAT fOffset : {0.0f, 0.5f, 0.99f}) {
    // The placement is written straight into the mover, which adds nothing to its list of
    // teleports, so the count below comes from touches alone.
    penMover->tm_qvPlacement = QuatVect(Quaternion::Identity(), qvTarget.v + Vector3f(0, 0, fOffset));
    Touch(pen, penMover);
  }
  EXPECT_EQ(penMover->tm_aqvTeleports.size(), 1u);
  // This offset is along y while those above are along z: height counts in the distance to the
  // target too. At 1.01 the mover is just outside the limit of 1.0 and is sent again.
  penMover->tm_qvPlacement = QuatVect(Quaternion::Identity(), qvTarget.v + Vector3f(0, 1.01f, 0));
  Touch(pen, penMover);
  EXPECT_EQ(penMover->tm_aqvTeleports.size(), 2u);

  // Its own hull, a hull of no entity and a teleport without target send
  // nobody.
  Touch(pen, pen);
  Touch(pen, nullptr);
  CVQ1TeleportEntity *penAimless = NewVQ1Teleport(NewVQ1TeleportProperties(QuatVect::Identity()));
  // The mover still stands where it was put, so only the missing target keeps it from being sent,
  // and the count stays at 2.
  Touch(penAimless, penMover);
  EXPECT_EQ(penMover->tm_aqvTeleports.size(), 2u);
}

TEST_F(VQ1Teleport, ForceStopZeroesTheVelocityAndOtherwiseTheTeleportLeavesIt) {
  for (BOOL bForceStop : {FALSE, TRUE}) {
    // Twenty units away, well outside the distance at which a toucher counts as already arrived.
    CTlpMover *penTarget = NewMover(tlpPlacement(0.0f, Vector3f(20, 0, 0)));
    CVQ1TeleportProperties *ptp = NewVQ1TeleportProperties(QuatVect::Identity(), penTarget);
    ptp->ep_bForceStop = bForceStop;
    CVQ1TeleportEntity *pen = NewVQ1Teleport(ptp);
    CTlpMover *penMover = NewMover(QuatVect::Identity());
    // No component is zero, so a stop that missed one axis would be seen.
    penMover->tm_vVelocity = Vector3f(5, -3, 1);
    Touch(pen, penMover);
    ASSERT_EQ(penMover->tm_aqvTeleports.size(), 1u);
    EXPECT_EQ(penMover->tm_vVelocity, bForceStop ? Vector3f(0, 0, 0) : Vector3f(5, -3, 1));
  }
}

TEST_F(VQ1Teleport, ADeactivatedTeleportIgnoresTouchesUntilActivated) {
  // Reaches the inactive state in both ways: made active and then deactivated by event, or made
  // inactive from the start.
  for (BOOL bActiveAtStart : {TRUE, FALSE}) {
    SCOPED_TRACE(testing::Message() << "active at start " << bActiveAtStart);
    CTlpMover *penTarget = NewMover(tlpPlacement(0.0f, Vector3f(20, 0, 0)));
    CVQ1TeleportProperties *ptp = NewVQ1TeleportProperties(QuatVect::Identity(), penTarget);
    ptp->ep_bActive = bActiveAtStart;
    CVQ1TeleportEntity *pen = NewVQ1Teleport(ptp);
    EXPECT_EQ(pen->en_bActive, bActiveAtStart);
    if (bActiveAtStart) SendEntityEvent(nullptr, pen, EET_DEACTIVATE, nullptr);
    CTlpMover *penMover = NewMover(QuatVect::Identity());
    Touch(pen, penMover);
    // Other events change nothing.
    SendEntityEvent(nullptr, pen, EET_TRIGGER, penMover);
    SendEntityEvent(nullptr, pen, EET_START, penMover);
    // The second touch comes after the trigger and start events, to show that neither of them has
    // activated the teleport. The empty list below covers both touches.
    Touch(pen, penMover);
    EXPECT_TRUE(penMover->tm_aqvTeleports.empty());
    SendEntityEvent(nullptr, pen, EET_ACTIVATE, nullptr);
    Touch(pen, penMover);
    // Exactly one: the touches made while inactive are not stored up and carried out on
    // activation.
    EXPECT_EQ(penMover->tm_aqvTeleports.size(), 1u);
  }
}

TEST_F(VQ1Teleport, TheBoxHangsOnTheParentAndItsDeletionLeavesOtherEntitiesBoxesWhereTheyAre) {
  CVQ1TeleportProperties *ptpParent = NewVQ1TeleportProperties(tlpPlacement(0.0f, Vector3f(0, 0, 0)));
  CVQ1TeleportEntity *penParent = NewVQ1Teleport(ptpParent);
  CVQ1TeleportProperties *ptpChild = NewVQ1TeleportProperties(tlpPlacement(0.0f, Vector3f(5, 0, 0)));
  // The link is made between the properties, before the child entity exists. The parent entity is
  // already there, so its box is available for the child's box to hang on.
  ptpChild->SetParent(ptpParent);
  CVQ1TeleportEntity *penChild = NewVQ1Teleport(ptpChild);
  ASSERT_EQ(penChild->en_pre->as_pasParent, penParent->en_pre.Get());
  // The parent moves: the child's box and hull go with it.
  penParent->SetPlacement(tlpPlacement(0.0f, Vector3f(0, 0, 10)));
  tlpExpectNear(penChild->GetPlacement().v, Vector3f(5, 0, 10));
  // The sizes are the defaults, 2 wide and 3 high, so the hull's centre lies (1, 1.5, 1) from the
  // corner: (5, 0, 10) becomes (6, 1.5, 11).
  tlpExpectNear(penChild->en_phu->GetAbsolutePlacement().v, Vector3f(6, 1.5f, 11));

  // Handles are copied out before the deletion, so the checks after it need not read penParent.
  // They answer null once their objects are gone.
  const Handle<CEditorPrimitiveRenderable> hreParent = penParent->en_pre;
  const Handle<CPrimitiveHull> hhuParent = penParent->en_phu;
  penParent->Delete();
  EXPECT_EQ(hreParent.Get(), nullptr);
  EXPECT_EQ(hhuParent.Get(), nullptr);
  ASSERT_NE(penChild->en_pre.Get(), nullptr);
  EXPECT_EQ(penChild->en_pre->as_pasParent, nullptr);
  // The child keeps its place in the world when it loses its parent. Keeping only its offset would
  // have put it back at (5, 0, 0).
  tlpExpectNear(penChild->GetPlacement().v, Vector3f(5, 0, 10));
  ASSERT_NE(penChild->en_phu.Get(), nullptr);
  tlpExpectNear(penChild->en_phu->GetAbsolutePlacement().v, Vector3f(6, 1.5f, 11));

  // Without its box: the identity, with a line saying so.
  CLogLines ll(LL_INFO);
  // Deleting the box takes the hull with it, as the hull is attached to the box.
  lgcDeleteMarker(penChild->en_pre);
  EXPECT_EQ(penChild->en_phu.Get(), nullptr);
  EXPECT_EQ(penChild->GetPlacement(), QuatVect::Identity());
  EXPECT_TRUE(ll.Has("VQ1 teleport entity returns invalid placement\n"));
}

TEST_F(VQ1Teleport, SizesThatCannotBeUsedTakeTheirDefaultsAndAreReportedOnce) {
  // Each member is reported once until this record is cleared. Without the call, a report made by
  // an earlier test could keep the expected lines from appearing.
  gmForgetValueRepairReports();
  CLogLines ll(LL_WARNING);
  struct SCase {
    FLOAT fWidth, fHeight, fWidthAfter, fHeightAfter;
  };
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // Zero is a usable size and stays, whereas negative and non-finite sizes take the defaults 2 and
  // 3. The height 0.25 under width 5 stays as well, because only the built box is raised, not the
  // property.
  const SCase acases[] = {
    {fNaN, -fInf, 2.0f, 3.0f},
    {-0.5f, -1.0f, 2.0f, 3.0f},
    {0.0f, 0.0f, 0.0f, 0.0f},
    {5.0f, 0.25f, 5.0f, 0.25f},
  };
  for (const SCase &c : acases) {
    CVQ1TeleportProperties *ptp = NewVQ1TeleportProperties(QuatVect::Identity());
    ptp->ep_fWidth = c.fWidth;
    ptp->ep_fHeight = c.fHeight;
    ptp->mdPostRead();
    EXPECT_EQ(ptp->ep_fWidth, c.fWidthAfter);
    EXPECT_EQ(ptp->ep_fHeight, c.fHeightAfter);
  }
  // Two rows hold bad values, yet each member has one line. The whole list is compared, so an
  // extra warning or another order fails too.
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{
                          "Member ep_fWidth of CVQ1TeleportProperties holds a value that cannot be used; it takes its "
                          "default.\n",
                          "Member ep_fHeight of CVQ1TeleportProperties holds a value that cannot be used; it takes its "
                          "default.\n"}));
  gmForgetValueRepairReports();
}

TEST_F(VQ1Teleport, APlayerWalkingInArrivesAtTheTargetOnceAndAgainOnlyAfterActivation) {
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  Ticks(10);
  // Read after ten ticks and then used for the target and for each step, so that the arrival
  // distance is not upset by a difference in height.
  const FLOAT fY = ppup->GetPlacement().v.y;
  const QuatVect qvTarget = tlpPlacement(1.0f, Vector3f(30, fY, 10));
  CTlpMover *penTarget = NewMover(qvTarget);
  CVQ1TeleportEntity *pen = NewVQ1Teleport(NewVQ1TeleportProperties(tlpPlacement(0.0f, Vector3f(4, 0, -1)), penTarget));
  // Walks along x at z = 0 towards the box (x 4 to 6) until it is sent.
  auto WalkIn = [&](void) {
    for (INDEX i = 0; i <= 40; i++) {
      ppup->Teleport(QuatVect(ppup->GetPlacement().q, Vector3f(0.25f * (FLOAT)i, fY, 0)), FALSE);
      Ticks(1);
      if (Length(ppup->GetPlacement().v - qvTarget.v) < 0.5f) return i;
    }
    // The cast matters: a lambda without a declared return type needs the same type in all its
    // return statements, and i is an INDEX.
    return (INDEX)-1;
  };
  const INDEX iArrived = WalkIn();
  ASSERT_GE(iArrived, 0);
  // Sent at the first touch: the hull reached x = 4 (the player is 0.5 or
  // more wide), not before.
  EXPECT_LE(0.25f * (FLOAT)iArrived, 4.0f);
  EXPECT_GE(0.25f * (FLOAT)iArrived, 3.0f);
  // It stays there: the target lies outside the box.
  Ticks(5);
  EXPECT_LT(Length(ppup->GetPlacement().v - qvTarget.v), 0.5f);

  // Deactivated, it lets the player stand inside; activated, it sends it
  // on the next touch.
  SendEntityEvent(nullptr, pen, EET_DEACTIVATE, nullptr);
  // The player passes through the whole box, and all 41 steps end without an arrival.
  EXPECT_EQ(WalkIn(), -1);
  const Vector3f vInside(5, fY, 0);
  ppup->Teleport(QuatVect(ppup->GetPlacement().q, vInside), FALSE);
  Ticks(3);
  EXPECT_LT(Length(ppup->GetPlacement().v - vInside), 0.5f);
  SendEntityEvent(nullptr, pen, EET_ACTIVATE, nullptr);
  // The player is not moved after the activation: standing inside is enough to be sent within
  // these ticks.
  Ticks(2);
  EXPECT_LT(Length(ppup->GetPlacement().v - qvTarget.v), 0.5f);
}

TEST_F(VQ1Teleport, OnlyAPlayersOnlyTeleportLetsOtherPuppetsPass) {
  for (BOOL bPlayersOnly : {TRUE, FALSE}) {
    SCOPED_TRACE(testing::Message() << "players only " << bPlayersOnly);
    // The two rounds use targets 10 apart in z, so arriving at one cannot count as arriving at the
    // other. The players-only teleport of the first round stays in the world at the same place
    // during the second.
    const Vector3f vTarget(-20, 0, 20 + (bPlayersOnly ? 0.0f : 10.0f));
    CTlpMover *penTarget = NewMover(tlpPlacement(0.0f, vTarget));
    CVQ1TeleportProperties *ptp = NewVQ1TeleportProperties(tlpPlacement(0.0f, Vector3f(-1, 0, -11)), penTarget);
    ptp->ep_bPlayersOnly = bPlayersOnly;
    NewVQ1Teleport(ptp);
    CPwtWalkerPuppet *penWalker = NewWalker(NewWalkerProperties(Vector3f(0, 0, -6)));
    Ticks(5);
    const FLOAT fY = penWalker->GetPlacement().v.y;
    // Into the box (z -11 to -9) and through it.
    BOOL bArrived = FALSE;
    // Steps of 0.25 from z = -6 to z = -12, one unit past the far side of the box. The loop stops
    // at arrival, as a further step would pull the walker back from the target.
    for (INDEX i = 0; i <= 24 && !bArrived; i++) {
      penWalker->Teleport(QuatVect(penWalker->GetPlacement().q, Vector3f(0, fY, -6.0f - 0.25f * (FLOAT)i)), FALSE);
      Ticks(1);
      const Vector3f vAt = penWalker->GetPlacement().v;
      // Only x and z are compared: the target is at y = 0, while the walker stands at its own
      // height fY.
      bArrived = std::fabs(vAt.x - vTarget.x) < 0.5f && std::fabs(vAt.z - vTarget.z) < 0.5f;
    }
    EXPECT_EQ(bArrived, !bPlayersOnly);
  }
}
