// The portal: its set-up, opening and closing, the collision made on the
// first opening, the players it sends to their chapter start, and its
// replication to a client twin.

#include "Game/Tests/WorldObjects/Portals/PortalTestSupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Variant/Variant.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {

using Anims = std::vector<std::string>;

// Drives portals through opening, closing, touch, restore and replication, and reads the outcome
// from their animation queue, mechanism and pending call. Activate builds the collision, starts
// the animation and schedules StopMoving for its end; Deactivate plays the same animation in
// reverse. Touches are simulated by handing OnTouch a contact filled in by hand, so no physics
// contact has to arise. Replication runs between two portals in one world, the second standing for
// the client's.
class PortalEntity : public PortalFixture {
protected:
  // The hulls made by Touch. They belong to the fixture, which deletes them in TearDown, so a test
  // must not delete them itself.
  std::vector<CHull *> pe_aphuHulls;

  // The hulls go before the base class's TearDown, while what it set up still stands.
  void TearDown(void) override {
    for (CHull *phu : pe_aphuHulls) phu->DeleteSubtree();
    pe_aphuHulls.clear();
    PortalFixture::TearDown();
  }
  // A hull of the entity touches the portal.
  void Touch(CPortalEntity *pen, CEntity *penToucher) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, 1.0f, 2.0f, 1.0f));
    // The owner is how a touch is tied to an entity. It may be null, which gives a hull that
    // belongs to no one.
    phu->as_penOwner = penToucher;
    pe_aphuHulls.push_back(phu);
    SContactNotification cn;
    CMechanism *pmch = pen->en_hmcMechanism.Get();
    // Before the first opening there is no mechanism, and the contact then has no hull on the
    // portal's side.
    cn.cn_phuThis = pmch != nullptr ? pmch->mch_aptMechanismParts[0].mp_phuHull : nullptr;
    cn.cn_phuOther = phu;
    pen->OnTouch(cn);
  }
  // Every hull of the mechanism's parts: the bodiless parts' own and those
  // hanging on the parts' bodies.
  static std::vector<CHull *> HullsOf(CMechanism *pmch) {
    std::vector<CHull *> aphu;
    // Drops nulls and hulls already listed. The same hull can be reached both from its part and
    // from the part's body, and it must count once for the number of hulls to mean anything.
    auto Add = [&aphu](CHull *phu) {
      if (phu != nullptr && std::find(aphu.begin(), aphu.end(), phu) == aphu.end()) aphu.push_back(phu);
    };
    for (INDEX i = 0; i < pmch->GetPartCount(); i++) {
      const CMechanismPart &mp = pmch->mch_aptMechanismParts[i];
      Add(mp.mp_phuHull);
      if (mp.mp_pboBody == nullptr) continue;
      // Goes through the body's direct children only. A child that is no hull casts to null, which
      // Add leaves out.
      for (CAspect *pas = mp.mp_pboBody->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
        Add(dynamic_cast<CHull *>(pas));
      }
    }
    return aphu;
  }
  // The player's body: a box mechanism of its own (the puppet owns it).
  static void GiveBody(CPlayerPuppetEntity *ppup) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller has to
    // check HasFatalFailure before it uses the body.
    ASSERT_EQ(ppup->en_pmch, nullptr);
    if (ppup->en_pre == nullptr) {
      CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
      pmr->as_penOwner = ppup;
      pmr->Activate();
      ppup->en_pre = pmr;
    }
    // The mechanism is built from the renderable's model, so the model must be set before
    // CreateFromModel.
    ppup->en_pre->SetModelConfiguration(tstBoxMechanismModel(1.0f).Get());
    CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
    pmch->mch_penOwner = ppup;
    pmch->CreateFromModel(IDENT("Default"), ppup->en_pre);
    ppup->en_pmch = pmch;
  }
  // The touch of the portal's collision by a hull of the mechanism.
  static void TouchWith(CPortalEntity *pen, CHull *phuOther) {
    SContactNotification cn;
    CMechanism *pmch = pen->en_hmcMechanism.Get();
    // Takes the first hull found on a part or its body, so it also works when the first part has
    // no hull of its own.
    cn.cn_phuThis = pmch != nullptr && !HullsOf(pmch).empty() ? HullsOf(pmch)[0] : nullptr;
    cn.cn_phuOther = phuOther;
    pen->OnTouch(cn);
  }
  // One round of replication, in the order it needs: the server fills its net fields, these are
  // copied, and the twin acts on them. Without PrepareNetSync the twin would get the values of the
  // round before.
  static void Sync(CPortalEntity *pen, CPortalEntity *penTwin) {
    pen->PrepareNetSync();
    ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
    penTwin->ApplyReceivedState(0);
  }
};

}  // namespace

TEST_F(PortalEntity, ItStandsWhereItIsPlacedShowingUpWithoutCollision) {
  const QuatVect qv(Quaternion::Identity(), Vector3f(3, 0, -4));
  CPortalProperties *pp = NewPortalProperties(qv);
  // Without a live portal the editor box is the empty one.
  EXPECT_EQ(pp->GetEditorBox(), Box3f(-0.55f, -0.55f, -0.55f, 0.55f, 0.55f, 0.55f));
  EXPECT_EQ(pp->GetEntityModelRenderable(), nullptr);
  CPortalEntity *pen = NewPortal(nullptr, pp);
  ASSERT_NE(pen, nullptr);
  CModelRenderable *pmr = pen->en_hre.Get();
  ASSERT_NE(pmr, nullptr);
  EXPECT_EQ(pmr->re_mlMirrorLevel, ML_EFFECTS);
  EXPECT_EQ(pmr->as_penOwner, pen);
  EXPECT_EQ(pmr->GetAbsolutePlacement().v, qv.v);
  EXPECT_EQ(pmr->GetModelConfiguration(), pf_prfModel->GetDefaultResource().Get());
  EXPECT_EQ(pp->GetEntityModelRenderable(), pmr);
  EXPECT_EQ(pp->GetEditorBox(), Box3f(-2.0f, 0.0f, -0.5f, 2.0f, 3.0f, 0.5f));
  EXPECT_EQ(pen->en_hmcMechanism.Get(), nullptr);
  EXPECT_STREQ(pen->en_idCurrentAnimation.GetName(), "Up");
  EXPECT_EQ(pen->en_ulCurrentAnimFlags, 0u);
  // The number after the slash follows the play flags: 0 for none, 4 for PAF_REVERSE.
  EXPECT_EQ(tstNewestAnimState(QueueOf(pen)), Anims({"Up@0/0"}));
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  // Close to the largest FLOAT, about 3.4e38, so in practice the portal is relevant at any
  // distance.
  EXPECT_GE(pen->GetRelevantDistance(), 3e38f);
  // Shutting down closes it.
  pen->OnShutDown();
  EXPECT_EQ(tstNewestAnimState(QueueOf(pen)), Anims({"Down@0/0"}));
  // The one execution command goes to the collision editor, appended.
  CString strCommand;
  CVariantList vl;
  // An entry already in the list shows that the command adds its argument behind it and does not
  // replace the list.
  vl.vl_avnt.Push() = CVariant::FromString("Before");
  EXPECT_TRUE(pp->GetExecutionCommand_EDT(strCommand, vl));
  EXPECT_STREQ(strCommand.ConstData(), "Command.SwitchToEditor");
  ASSERT_EQ(vl.vl_avnt.Count(), 2);
  EXPECT_STREQ(vl.vl_avnt[1].GetString().ConstData(), "Collision editor");
  EXPECT_FALSE(pp->ScriptGetExecutionCommand(nullptr, &vl));
  pen->Delete();
}

TEST_F(PortalEntity, SinglePlayerGamesLeaveItClosed) {
  SetGameType(GT_SINGLEPLAYER);
  CPortalEntity *pen = NewPortal(NewChapterAt(QuatVect::Identity()));
  // Both calls are made on the same portal, one after the other, and each must leave it as its
  // set-up did: no collision, no new animation, no stepping and no pending call.
  for (void (CPortalEntity::*pfn)(void) : {&CPortalEntity::Activate, &CPortalEntity::Deactivate}) {
    (pen->*pfn)();
    EXPECT_EQ(pen->en_hmcMechanism.Get(), nullptr);
    EXPECT_STREQ(pen->en_idCurrentAnimation.GetName(), "Up");
    EXPECT_EQ(tstNewestAnimState(QueueOf(pen)), Anims({"Up@0/0"}));
    EXPECT_FALSE(pen->IsStepping());
    EXPECT_EQ(Pending(pen), nullptr);
  }
  pen->Delete();
}

TEST_F(PortalEntity, ActivatingTwiceBuildsTheCollisionOnceAndRestartsTheOpening) {
  CPortalEntity *pen = NewPortal(NewChapterAt(QuatVect::Identity()));
  pen->Activate();
  CMechanism *pmch = pen->en_hmcMechanism.Get();
  ASSERT_NE(pmch, nullptr);
  ASSERT_EQ(pmch->GetPartCount(), 3);
  EXPECT_EQ(pmch->mch_penOwner, pen);
  const std::vector<CHull *> aphu = HullsOf(pmch);
  EXPECT_EQ(aphu.size(), 3u);
  for (CHull *phu : aphu) EXPECT_STREQ(phu->hu_caCategory.ca_idCategory.GetName(), "playerdetector");
  EXPECT_EQ(pen->GetMechanism(), pmch);
  EXPECT_TRUE(pen->IsStepping());
  // Time has to move between the two openings; otherwise the start of the first would equal Now()
  // as well and a restart could not be told from it.
  StepTo(Now() + ectDelay(0.5f));
  pen->Activate();
  EXPECT_EQ(pen->en_hmcMechanism.Get(), pmch);
  EXPECT_EQ(tstNewestAnimState(QueueOf(pen)), Anims({"Activate@0/0"}));
  EXPECT_EQ(NewestStart(pen), Now());
  FLOAT fIn = 0.0f;
  EXPECT_EQ(Pending(pen, &fIn), &mdMethodThunk<&CPortalEntity::StopMoving>);
  // The full length is left again. Had the call from the first opening stayed, it would be due
  // half a second sooner, far outside the tolerance.
  EXPECT_NEAR(fIn, pen->en_hre.Get()->GetAnimLength(IDENT("Activate")), 1e-3f);
  pen->Delete();
}

TEST_F(PortalEntity, DeactivatingPlaysTheOpeningBackwardsAndStopsAtItsEnd) {
  CPortalEntity *pen = NewPortal(NewChapterAt(QuatVect::Identity()));
  pen->Activate();
  StepTo(Now() + ectDelay(0.25f));
  pen->Deactivate();
  EXPECT_STREQ(pen->en_idCurrentAnimation.GetName(), "Activate");
  EXPECT_EQ(pen->en_ulCurrentAnimFlags, (ULONG)PAF_REVERSE);
  EXPECT_EQ(tstNewestAnimState(QueueOf(pen)), Anims({"Activate@0/4"}));
  EXPECT_EQ(NewestStart(pen), Now());
  FLOAT fIn = 0.0f;
  const FLOAT fLength = pen->en_hre.Get()->GetAnimLength(IDENT("Activate"));
  // Makes sure that the 0.25 seconds played above end well inside the animation, so the portal is
  // turned round while still opening.
  ASSERT_GT(fLength, 1.0f);
  EXPECT_EQ(Pending(pen, &fIn), &mdMethodThunk<&CPortalEntity::StopMoving>);
  // The reverse run is timed with the whole length, not with the quarter second that had been
  // played.
  EXPECT_NEAR(fIn, fLength, 1e-3f);
  // At the end the kinematic root stops and the stepping ends; the
  // collision stays.
  CBody *pboRoot = pen->en_hmcMechanism.Get()->GetRootAspect();
  ASSERT_NE(pboRoot, nullptr);
  ASSERT_NE(pboRoot->as_ulFlags & ASF_KINEMATIC, 0u);
  Time tmEnd{0};
  // Also fills in tmEnd. Left at zero, it would end the loop below before its first step.
  ASSERT_NE(PendingCall(pen, pen->mdGetDataType(), &tmEnd), nullptr);
  while (Now() + ectDelay(1.0f / 60.0f) < tmEnd) StepTo(Now() + ectDelay(1.0f / 60.0f));
  EXPECT_TRUE(pen->IsStepping());
  // Set by hand just before the end, so that the zeros read afterwards are the work of the stop
  // and not values that were never changed.
  pboRoot->SetLinearVelocity(Vector3f(1, 0, 0));
  pboRoot->SetAngularVelocity(Vector3f(0, 1, 0));
  StepTo(tmEnd);
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_EQ(pboRoot->GetLinearVelocity(), Vector3f(0, 0, 0));
  EXPECT_EQ(pboRoot->GetAngularVelocity(), Vector3f(0, 0, 0));
  EXPECT_NE(pen->en_hmcMechanism.Get(), nullptr);
  pen->Delete();
}

TEST_F(PortalEntity, AModelWithoutTheDefaultMechanismAnimatesWithoutCollision) {
  // Replaces the model before the portal is made, since the portal takes its model at set-up.
  StockModel(FALSE);
  CPortalEntity *pen = NewPortal(NewChapterAt(QuatVect::Identity()));
  pen->Activate();
  EXPECT_EQ(pen->en_hmcMechanism.Get(), nullptr);
  EXPECT_EQ(tstNewestAnimState(QueueOf(pen)), Anims({"Activate@0/0"}));
  EXPECT_TRUE(pen->IsStepping());
  pen->Delete();
}

TEST_F(PortalEntity, ARestoredPortalBuildsItsAspectsAgainAndGoesOnPlaying) {
  const QuatVect qv(Quaternion::Identity(), Vector3f(-2, 1, 7));
  const struct {
    BOOL bActivated;
    const char *strPlaying;
  } acases[] = {{FALSE, "Up@0/0"}, {TRUE, "Activate@0/4"}};
  // A portal never opened comes back with its first animation and no mechanism. One opened and
  // then closed comes back with the reversed opening and its collision, because closing does not
  // remove it.
  for (const auto &c : acases) {
    CPortalEntity *pen = NewPortal(nullptr, NewPortalProperties(qv));
    if (c.bActivated) {
      pen->Activate();
      pen->Deactivate();
    }
    // A saved game holds no aspects.
    pen->DeleteAspects();
    pen->OnAfterRestore();
    CModelRenderable *pmr = pen->en_hre.Get();
    ASSERT_NE(pmr, nullptr);
    EXPECT_EQ(pmr->GetAbsolutePlacement().v, qv.v);
    EXPECT_EQ(pmr->re_mlMirrorLevel, ML_EFFECTS);
    EXPECT_EQ(tstNewestAnimState(QueueOf(pen)), Anims({c.strPlaying}));
    EXPECT_EQ(pen->en_hmcMechanism.Get() != nullptr, c.bActivated);
    // Restoring again keeps them.
    pen->OnAfterRestore();
    // The same pointer means that the second restore found the renderable and made no other.
    EXPECT_EQ(pen->en_hre.Get(), pmr);
    pen->Delete();
  }
}

TEST_F(PortalEntity, ATouchingPlayerStandsAtItsStartOnThePortalsChapter) {
  CWitChapter *penChapter = NewChapterAt(QuatVect(Quaternion::Identity(), Vector3f(10, 1, 5)));
  CPortalEntity *pen = NewPortal(penChapter);
  // Differs from the first portal only in having no chapter, which leaves it nowhere to send a
  // player.
  CPortalEntity *penAlone = NewPortal(nullptr);
  pen->Activate();
  penAlone->Activate();
  CPlayerPuppetEntity *ppup = NewPlayer(3, "Jorr", Vector3f(0, 0, 0));
  GiveBody(ppup);
  if (HasFatalFailure()) return;
  // Placed again now that it has a body, so that the position compared below starts from a known
  // point.
  Place(ppup, Vector3f(0, 0, 0));
  const std::vector<CHull *> aphuPlayer = HullsOf(ppup->en_pmch);
  ASSERT_FALSE(aphuPlayer.empty());
  ASSERT_EQ(aphuPlayer[0]->as_penOwner, ppup);
  CWitEntity *penOther = NewEntity("Other", penChapter);
  // Another entity, no one, and a portal outside any chapter change
  // nothing.
  Touch(pen, penOther);
  Touch(pen, nullptr);
  // Uses the player's real hull, so the lack of a chapter is the only reason left for nothing to
  // happen.
  TouchWith(penAlone, aphuPlayer[0]);
  EXPECT_EQ(PositionOf(ppup), Vector3f(0, 0, 0));
  // Slot 3 stands one to the right and one forward of the chapter.
  TouchWith(pen, aphuPlayer[0]);
  const Vector3f v = PositionOf(ppup);
  // The chapter stands at (10, 1, 5) without rotation; one to the right and one forward adds (1,
  // 0, 1), which gives (11, 1, 6).
  EXPECT_NEAR(Length(v - Vector3f(11, 1, 6)), 0.0f, 1e-4f) << v.x << " " << v.y << " " << v.z;
  pen->Delete();
  penAlone->Delete();
}

TEST_F(PortalEntity, TheClientTwinReplaysANewAnimationOnlyOnce) {
  CPortalEntity *pen = NewPortal(nullptr);
  CPortalEntity *penTwin = NewPortal(nullptr);
  pen->Activate();
  pen->PrepareNetSync();
  EXPECT_STREQ(pen->en_idNetCurrentAnimation.GetName(), "Activate");
  Sync(pen, penTwin);
  EXPECT_STREQ(penTwin->en_idCurrentAnimation.GetName(), "Activate");
  EXPECT_EQ(tstNewestAnimState(QueueOf(penTwin)), Anims({"Activate@0/0"}));
  // Kept from before the half second passes. A replay in the next round would start at the later
  // time and show up as a difference.
  const Time tmStart = NewestStart(penTwin);
  StepTo(Now() + ectDelay(0.5f));
  // The same animation and flags again go on playing.
  Sync(pen, penTwin);
  EXPECT_EQ(NewestStart(penTwin), tmStart);
  // The name stays "Activate" and only the flags change, which must be enough for the twin to
  // start a new state.
  pen->Deactivate();
  Sync(pen, penTwin);
  EXPECT_EQ(penTwin->en_ulCurrentAnimFlags, (ULONG)PAF_REVERSE);
  EXPECT_EQ(tstNewestAnimState(QueueOf(penTwin)), Anims({"Activate@0/4"}));
  EXPECT_EQ(NewestStart(penTwin), Now());
  pen->Delete();
  penTwin->Delete();
}

TEST_F(PortalEntity, TheTwinKeepsOnlyPlayFlagsAndAddsNoAnimationTheModelLacks) {
  CPortalEntity *pen = NewPortal(nullptr);
  CPortalEntity *penTwin = NewPortal(nullptr);
  // A regular round first gives the twin a complete set of received values; after that only the
  // animation and its flags are replaced by hand.
  pen->PrepareNetSync();
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  penTwin->en_idNetCurrentAnimation = IDENT("Activate");
  // All the high bits are set along with 0x4. Only PAF_REVERSE may get through to the animation.
  penTwin->en_ulNetCurrentAnimFlags = 0xFFFFFFF4UL;
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(penTwin->en_ulCurrentAnimFlags, (ULONG)PAF_REVERSE);
  EXPECT_EQ(tstNewestAnimState(QueueOf(penTwin)), Anims({"Activate@0/4"}));
  // The model has no such animation, so the queue must keep the reversed opening as its newest
  // state.
  penTwin->en_idNetCurrentAnimation = IDENT("Explode");
  penTwin->en_ulNetCurrentAnimFlags = 0;
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(tstNewestAnimState(QueueOf(penTwin)), Anims({"Activate@0/4"}));
  // Saved flags are cut the same way.
  penTwin->en_ulCurrentAnimFlags = 0x1234UL;
  penTwin->mdPostRead();
  EXPECT_EQ(penTwin->en_ulCurrentAnimFlags, 0x4UL);
  pen->Delete();
  penTwin->Delete();
}
