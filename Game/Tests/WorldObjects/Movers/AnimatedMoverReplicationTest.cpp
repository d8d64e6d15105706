// An animated mover and its client twin: what the server puts into the
// replicated members, how the twin replays the animation, measures its
// time error and melts, snaps or ignores it, what it makes of values no
// server sends, and a macro's wait followed by a twin in a world.
#include "Game/Tests/WorldObjects/Movers/PlacedMoverSupport.h"
#include "Game/Tests/Support/TestMacros.h"
#include "Macro/Entity/MacroEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <cmath>
#include <limits>

namespace {

class AnimatedMoverReplication : public PlacedMoverFixture {
protected:
  CAnimatedMoverEntity *amr_pen = nullptr;
  CAnimatedMoverEntity *amr_penTwin = nullptr;
  void SetUp(void) override {
    PlacedMoverFixture::SetUp();
    amr_pen = PlaceMover(QuatVect::Identity());
    amr_penTwin = PlaceMover(QuatVect::Identity());
  }
  // A macro that waits for the mover's "Slide" and then sets "after" to 1.
  CMacroEntity *NewWaitingMacro(void) {
    CEntityClass *pecMacro = RegisterClass("CMacroEntity", "CMacroProperties", 0x28);
    return tstNewMacro(pecMacro,
                       "Macro Main ?\n{\n"
                       "  Action mover.PlayAnimWait(\"Slide\")\n"
                       "  after=1\n"
                       "}\n",
                       {"after"}, "mover", CMetaHandle(amr_pen, mdTypeOf<CAnimatedMoverEntity>()));
  }
};

}  // namespace

TEST_F(AnimatedMoverReplication, TheServerSendsItsAnimationAndItsPlayingTime) {
  amr_pen->PrepareNetSync();
  EXPECT_EQ(amr_pen->en_idNetCurrentAnimation, IDENT());
  EXPECT_EQ(amr_pen->en_fNetCurrentAnimOffset, 0.0f);
  amr_pen->PlayAnimLoop(IDENT("Slide"));
  StepTo(Now() + ectDelay(0.25f));
  amr_pen->PrepareNetSync();
  EXPECT_EQ(amr_pen->en_idNetCurrentAnimation, IDENT("Slide"));
  EXPECT_TRUE(amr_pen->en_bNetIsAnimLooping);
  EXPECT_NEAR(amr_pen->en_fNetCurrentAnimOffset, 0.25f, 1e-4f);
  // Stopped and reset: no animation, no time.
  amr_pen->OnBoot();
  amr_pen->PrepareNetSync();
  EXPECT_EQ(amr_pen->en_idNetCurrentAnimation, IDENT());
  EXPECT_EQ(amr_pen->en_fNetCurrentAnimOffset, 0.0f);
}

TEST_F(AnimatedMoverReplication, TheTwinReplaysAChangedAnimationAndKeepsWhatAMacroWaitsFor) {
  // A twin set up with another configuration takes the server's.
  amr_penTwin->en_peaiAnimInstance->eai_peacConfig = mdlNewEntityAnimConfiguration();
  amr_pen->PlayAnim(IDENT("Slide"));
  amr_penTwin->en_fPlayedAnimationLength = 4.0f;
  Sync(amr_pen, amr_penTwin);
  EXPECT_EQ(amr_penTwin->en_peaiAnimInstance->eai_peacConfig.Get(), mf_peac.Get());
  EXPECT_TRUE(amr_penTwin->en_peaiAnimInstance->HasAnimation(IDENT("Slide")));
  EXPECT_EQ(amr_penTwin->en_idCurrentAnimation, IDENT("Slide"));
  EXPECT_FALSE(amr_penTwin->en_bIsAnimLooping);
  EXPECT_EQ(amr_penTwin->en_amsState, AMS_MOVING);
  EXPECT_EQ(amr_penTwin->en_fPlayedAnimationLength, 4.0f);
  EXPECT_EQ(amr_penTwin->en_fClientOffsetError, 0.0f);
  // Only the looping flag changes: a replay too, from the start.
  StepTo(Now() + ectDelay(0.5f));
  amr_pen->PlayAnimLoop(IDENT("Slide"));
  Sync(amr_pen, amr_penTwin);
  EXPECT_TRUE(amr_penTwin->en_bIsAnimLooping);
  EXPECT_EQ(AnimTime(amr_penTwin), 0.0f);
  // A reset server: the twin resets rather than playing its own animation.
  amr_pen->OnBoot();
  Sync(amr_pen, amr_penTwin);
  EXPECT_EQ(amr_penTwin->en_idCurrentAnimation, IDENT());
  EXPECT_EQ(amr_penTwin->en_fCurrentAnimOffset, 0.0f);
  EXPECT_EQ(amr_penTwin->en_fClientOffsetError, 0.0f);
}

TEST_F(AnimatedMoverReplication, AnErrorIsIgnoredMeltedOrSnappedByItsSize) {
  const FLOAT fMelt = 1.0f - std::exp(-MTS_STEP * 5.0f);
  const struct {
    FLOAT fAhead;     // the server ahead of the twin by this many seconds
    FLOAT fTaken;     // the share of it the twin's next step takes
  } atc[] = {
    {0.03f, 0.0f},
    {-0.03f, 0.0f},
    {0.3f, fMelt},
    {-0.3f, fMelt},
    {1.0f, 1.0f},
    {-1.5f, 1.0f},
  };
  for (const auto &tc : atc) {
    amr_pen->PlayAnimLoop(IDENT("Slide"));
    Sync(amr_pen, amr_penTwin);
    StepTo(Now() + ectDelay(2.0f));
    amr_pen->en_peaiAnimInstance->SetAnimTime(IDENT("Slide"), AnimTime(amr_pen) + tc.fAhead);
    Sync(amr_pen, amr_penTwin);
    const FLOAT fTwin = AnimTime(amr_penTwin);
    EXPECT_NEAR(amr_penTwin->en_fClientOffsetError, -tc.fAhead, 1e-4f) << tc.fAhead;
    EXPECT_NEAR(amr_penTwin->en_fCurrentAnimOffset, fTwin, 1e-4f) << tc.fAhead;
    amr_penTwin->OnStep();
    EXPECT_NEAR(AnimTime(amr_penTwin), fTwin + tc.fAhead * tc.fTaken, 1e-4f) << tc.fAhead;
    EXPECT_NEAR(amr_penTwin->en_fClientOffsetError, tc.fTaken == 0.0f ? 0.0f : -tc.fAhead * (1.0f - tc.fTaken),
                1e-4f)
      << tc.fAhead;
    // Another animation than the server's is never corrected.
    amr_penTwin->en_fClientOffsetError = -0.3f;
    amr_penTwin->en_idNetCurrentAnimation = IDENT("Other");
    const FLOAT fBefore = AnimTime(amr_penTwin);
    amr_penTwin->OnStep();
    EXPECT_EQ(AnimTime(amr_penTwin), fBefore) << tc.fAhead;
    amr_pen->OnBoot();
    amr_penTwin->OnBoot();
  }
}

TEST_F(AnimatedMoverReplication, ATimeNoServerSendsIsIgnored) {
  amr_pen->PlayAnimLoop(IDENT("Slide"));
  Sync(amr_pen, amr_penTwin);
  amr_penTwin->en_fClientOffsetError = 0.2f;
  for (const FLOAT f : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity()}) {
    amr_pen->PrepareNetSync();
    ASSERT_TRUE(netCopyUpdateMembers(amr_pen, amr_penTwin));
    amr_penTwin->en_fNetCurrentAnimOffset = f;
    amr_penTwin->en_qvDefault.v.y = f;
    amr_penTwin->ApplyReceivedState(0);
    EXPECT_EQ(amr_penTwin->en_fClientOffsetError, 0.2f);
    EXPECT_TRUE(std::isfinite(amr_penTwin->en_qvDefault.v.y));
    EXPECT_TRUE(std::isfinite(amr_penTwin->GetAnimatedPlacement().v.y));
  }
}

TEST_F(AnimatedMoverReplication, AMacroWaitsForTheMoverWhileALateTwinStaysWithinTheIgnoredError) {
  CMacroEntity *pme = NewWaitingMacro();
  ASSERT_NE(pme, nullptr);
  const Time tmCall = Now();
  StepTo(tmCall);
  ASSERT_EQ(amr_pen->en_idCurrentAnimation, IDENT("Slide"));
  // The step when the mover looks whether a macro waits fixes the end.
  const Time tmLook = tmCall + ectDelay(AM_WAIT_DELAY);
  StepTo(tmLook);
  const Time tmResume = tmLook + ectDelay(amr_pen->en_fPlayedAnimationLength);
  // The twin hears of it 0.1 s late, then at every step.
  INDEX ctSteps = 0;
  BOOL bCaughtUp = FALSE;
  while (Now() + ectDelay(MTS_STEP) < tmResume) {
    Step({amr_pen, amr_penTwin});
    ctSteps++;
    if (ctSteps < 6) continue;
    Sync(amr_pen, amr_penTwin);
    const FLOAT fError = AnimTime(amr_penTwin) - AnimTime(amr_pen);
    const FLOAT fApart = Length(amr_penTwin->GetAnimatedPlacement().v - amr_pen->GetAnimatedPlacement().v);
    if (std::fabs(fError) < 0.05f) bCaughtUp = TRUE;
    if (bCaughtUp) {
      ASSERT_LT(std::fabs(fError), 0.05f) << ctSteps;
      // The slide covers 3 in about a second.
      ASSERT_LT(fApart, 0.05f * 3.0f) << ctSteps;
    }
    ASSERT_EQ(tstMacroVar(pme, "after"), 0) << ctSteps;
  }
  EXPECT_TRUE(bCaughtUp);
  EXPECT_LT(ctSteps, 70);
  StepTo(tmResume);
  EXPECT_EQ(tstMacroVar(pme, "after"), 1);
  pme->OnShutDown();
}

TEST_F(AnimatedMoverReplication, DeletingAMoverEndsTheWaitOfItsMacro) {
  CMacroEntity *pme = NewWaitingMacro();
  ASSERT_NE(pme, nullptr);
  StepTo(Now());
  ASSERT_TRUE(amr_pen->en_mlidMacroLatentID.IsWaitStanding());
  wldFindEntityProperties(amr_pen)->DeleteEntity();
  amr_pen = nullptr;
  StepTo(Now() + ectDelay(MTS_STEP));
  EXPECT_EQ(tstMacroVar(pme, "after"), 1);
  pme->OnShutDown();
}
