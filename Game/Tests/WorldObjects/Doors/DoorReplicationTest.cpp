// A door and its client twin: what the server puts into the replicated
// members, how the twin replays the animation and the state, keeps or
// corrects its playing time, and what it makes of values no server sends.
#include "Game/Tests/WorldObjects/Doors/DoorTestSupport.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>
#include <limits>

namespace {

// Server door and twin live in one process, so a test moves the server's door first, then calls
// BeClient and hands the state over with Sync.
class DoorReplication : public DoorFixture {
protected:
  // The order matters: PrepareNetSync fills the server's replicated members, the copy moves them
  // to the twin, and ApplyReceivedState turns them into state and animation. If the copy fails,
  // the ASSERT leaves only this helper and the twin keeps its old state.
  static void Sync(CDoorEntity *pen, CDoorEntity *penTwin) {
    pen->PrepareNetSync();
    ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
    penTwin->ApplyReceivedState(0);
  }
};

}  // namespace

TEST_F(DoorReplication, TheServerSendsItsStateAnimationAndPlayingTime) {
  CDoorEntity *pen = Place(NewProperties(dtsDoorModel(0)));
  pen->PrepareNetSync();
  EXPECT_EQ(pen->en_dsNetState, DS_CLOSED);
  EXPECT_TRUE(pen->en_idNetCurrentAnimation.IsEmpty());
  EXPECT_EQ(pen->en_fNetCurrentAnimOffset, 0.0f);
  Touch(pen);
  StepTo(Now() + atsSeconds(0.5));
  pen->PrepareNetSync();
  EXPECT_EQ(pen->en_dsNetState, DS_OPENING);
  EXPECT_STREQ(pen->en_idNetCurrentAnimation.GetName(), "Open");
  EXPECT_NEAR(pen->en_fNetCurrentAnimOffset, 0.5f, 1e-4f);
  // Past its end the time stays at the length.
  StepTo(Now() + atsSeconds(5.0));
  pen->PrepareNetSync();
  EXPECT_FLOAT_EQ(pen->en_fNetCurrentAnimOffset, 2.0f);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  EXPECT_EQ(pen->GetNetworkPriority(), 5.0f);
  // The distance is close to the largest FLOAT, so a door stays relevant to a client however far
  // away it is.
  EXPECT_GE(pen->GetRelevantDistance(), 3e38f);
  pen->Delete();
}

TEST_F(DoorReplication, TheTwinReplaysTheAnimationBackwardsAndTakesTheState) {
  CDoorEntity *pen = Place(NewProperties(dtsDoorModel(DTS_MECHANISM)));
  CDoorEntity *penTwin = Place(NewProperties(dtsDoorModel(DTS_MECHANISM)));
  pen->SetState(DS_OPEN, 0.0f);
  pen->CloseDoor();
  StepTo(Now() + atsSeconds(0.3));
  // The network state is shared by both doors, so from here on the server's door runs under the
  // client's state as well; its closing was therefore started beforehand.
  BeClient();
  Sync(pen, penTwin);
  EXPECT_EQ(penTwin->en_dsState, DS_CLOSING);
  EXPECT_STREQ(penTwin->en_idCurrentAnimation.GetName(), "Open");
  EXPECT_EQ(penTwin->en_ulCurrentAnimFlags, DOOR_ANIM_BACKWARDS);
  ASSERT_NE(penTwin->FindCurrentPlay(), nullptr);
  EXPECT_EQ(penTwin->FindCurrentPlay()->pai_ulFlags & PAF_REVERSE, (ULONG)PAF_REVERSE);
  // The offset counts the time played, not the position in the animation: 0.3 s into the reversed
  // "Open" the pose is the one at 2.0 - 0.3 = 1.7 s.
  EXPECT_NEAR(penTwin->GetCurrentAnimOffset(), 0.3f, 1e-4f);
  EXPECT_FLOAT_EQ(penTwin->en_fAnimLen, 2.0f);
  EXPECT_TRUE(penTwin->IsStepping());
  // The rest state stops the mechanism's parts where the animation has them.
  pen->SetState(DS_CLOSED, -1.0f);
  Sync(pen, penTwin);
  EXPECT_EQ(penTwin->en_dsState, DS_CLOSED);
  EXPECT_FALSE(penTwin->IsStepping());
  pen->Delete();
  penTwin->Delete();
}

TEST_F(DoorReplication, TheTwinKeepsASmallErrorMeltsAMiddleOneAndSnapsABigOne) {
  CDoorEntity *pen = Place(NewProperties(dtsDoorModel(0)));
  CDoorEntity *penTwin = Place(NewProperties(dtsDoorModel(0)));
  pen->OpenDoor();
  StepTo(Now() + atsSeconds(1.0));
  BeClient();
  Sync(pen, penTwin);
  const struct {
    FLOAT fBehind;   // seconds the twin's animation is behind the server's
    FLOAT fAfterStep;
  } acase[] = {
    {0.01f, -0.01f},
    {0.2f, -0.2f * std::exp(-0.05f * 5.0f)},
    {1.0f, 0.0f},
  };
  // The limits are 0.05 s for an ignored error and 0.5 s for a teleport. So 0.01 s is kept, 1 s is
  // corrected at once, and 0.2 s shrinks by exp(-0.05 × 5), about 0.78, leaving roughly 0.156 s
  // after one step.
  for (const auto &c : acase) {
    penTwin->SetCurrentAnimOffset(1.0f - c.fBehind);
    Sync(pen, penTwin);
    // Receiving the state only records the error, even the big one; the correction itself comes
    // with OnStep. The clock stands still meanwhile, so the change in offset is the correction
    // alone.
    EXPECT_NEAR(penTwin->en_fClientOffsetError, -c.fBehind, 1e-4f);
    penTwin->OnStep();
    EXPECT_NEAR(penTwin->GetCurrentAnimOffset() - 1.0f, c.fAfterStep, 1e-4f) << c.fBehind;
  }
  pen->Delete();
  penTwin->Delete();
}

TEST_F(DoorReplication, AStateOutsideTheEnumOrATimeThatIsNoNumberIsIgnored) {
  CDoorEntity *pen = Place(NewProperties(dtsDoorModel(0)));
  CDoorEntity *penTwin = Place(NewProperties(dtsDoorModel(0)));
  pen->OpenDoor();
  StepTo(Now() + atsSeconds(0.5));
  BeClient();
  Sync(pen, penTwin);
  ASSERT_EQ(penTwin->en_dsState, DS_OPENING);
  // Touches on a client leave the door to the server.
  penTwin->SetState(DS_CLOSED, -1.0f);
  Touch(penTwin);
  EXPECT_EQ(penTwin->en_dsState, DS_CLOSED);
  penTwin->SetState(DS_OPENING, -1.0f);
  const FLOAT fOffset = penTwin->GetCurrentAnimOffset();
  for (SLONG sl : {0, 5, -1, 1000}) {
    // Sync cannot be used here, because the bad values have to be written between the copy and
    // ApplyReceivedState.
    pen->PrepareNetSync();
    ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
    penTwin->en_dsNetState = (EDoorState)sl;
    penTwin->en_fNetCurrentAnimOffset = std::numeric_limits<FLOAT>::quiet_NaN();
    penTwin->ApplyReceivedState(0);
    EXPECT_EQ(penTwin->en_dsState, DS_OPENING);
    EXPECT_FLOAT_EQ(penTwin->GetCurrentAnimOffset(), fOffset);
    // An error that is not a number would spread into the offset with the following steps, so it
    // is checked apart from the offset, which still looks right at this moment.
    EXPECT_TRUE(std::isfinite(penTwin->en_fClientOffsetError));
  }
  pen->Delete();
  penTwin->Delete();
}

TEST_F(DoorReplication, TheMechanismsKinematicPartsStopWhenTheDoorComesToRest) {
  // Without DTS_KINEMATIC the mechanism's parts have no bodies, and there would be no root body
  // whose velocity could be checked.
  CDoorEntity *pen = Place(NewProperties(dtsDoorModel(DTS_MECHANISM | DTS_KINEMATIC)));
  CDoorEntity *penTwin = Place(NewProperties(dtsDoorModel(DTS_MECHANISM | DTS_KINEMATIC)));
  for (CDoorEntity *p : {pen, penTwin}) {
    ASSERT_NE(p->en_pmcMechanism, nullptr);
    ASSERT_NE(p->en_pmcMechanism->GetRootAspect(), nullptr);
  }
  CBody *pbo = pen->en_pmcMechanism->GetRootAspect();
  Touch(pen);
  // Reversing stops the parts; they go on from the next step's match.
  pbo->SetLinearVelocity(Vector3f(1, 0, 0));
  // The velocity was set by hand just before, so the zero that follows can only come from the
  // reversal.
  pen->CloseDoor();
  EXPECT_EQ(pbo->GetLinearVelocity(), Vector3f(0, 0, 0));
  pen->OpenDoor();
  // The velocities are set after OpenDoor, since that call reverses the motion again and would
  // clear them; this way the stop at the end is what gets tested.
  pbo->SetLinearVelocity(Vector3f(1, 0, 0));
  pbo->SetAngularVelocity(Vector3f(0, 1, 0));
  ASSERT_TRUE(RunPending(pen));
  ASSERT_TRUE(RunPending(pen));
  ASSERT_EQ(pen->en_dsState, DS_OPEN);
  EXPECT_EQ(pbo->GetLinearVelocity(), Vector3f(0, 0, 0));
  EXPECT_EQ(pbo->GetAngularVelocity(), Vector3f(0, 0, 0));
  // The twin takes the rest state with its parts where the animation has
  // them, stopped.
  BeClient();
  CBody *pboTwin = penTwin->en_pmcMechanism->GetRootAspect();
  pboTwin->SetLinearVelocity(Vector3f(0, 0, 3));
  Sync(pen, penTwin);
  EXPECT_EQ(penTwin->en_dsState, DS_OPEN);
  EXPECT_EQ(pboTwin->GetLinearVelocity(), Vector3f(0, 0, 0));
  EXPECT_EQ(pboTwin->GetAngularVelocity(), Vector3f(0, 0, 0));
  // The root part belongs at the door's own origin, so its distance from the renderable must be
  // zero: the twin puts the body in place as well as stopping it.
  EXPECT_NEAR(Length(pboTwin->GetAbsolutePlacement().v - penTwin->en_pre->GetAbsolutePlacement().v), 0.0f, 1e-4f);
  pen->Delete();
  penTwin->Delete();
}
