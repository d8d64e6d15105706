// The animated mover's commands: what they play and record, the state they
// enter, the body they place, and the wait a macro makes on PlayAnimWait,
// which ends after the animation's looping length.
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include <cmath>

namespace {

// Drives one mover directly through its commands, on a clock the tests advance themselves, and
// reads the outcome from its fields and its pending call. A play schedules the look,
// WaitMoverToEndMoving, AM_WAIT_DELAY later. The look schedules OnLatentAnimationFinished only
// when the latest play was made by PlayAnimWait, and that call ends the standing wait. Tests of a
// wait therefore step first to the look and then to the end, checking what is pending at each
// stage. The mover is new for each test, and the tests that need a body give it one.
class AnimatedMoverCommands : public EntityCommandsFixture {
protected:
  CAnimatedMoverEntity *amc_pen = nullptr;
  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    amc_pen = NewMover();
    amc_pen->en_idOrgAnimation = IDENT("Open");
  }
  void TearDown(void) override {
    obDeleteObject(amc_pen);
    EntityCommandsFixture::TearDown();
  }
  // Gives the method the mover is scheduled to call next, or null when nothing is pending; ptm,
  // when given, receives the time it is due.
  FFunctionThunk Pending(Time *ptm = nullptr) { return PendingCall(amc_pen, mdTypeOf<CAnimatedMoverEntity>(), ptm); }
  // The played animation of that name, or null.
  PlayedAnimImp *Played(const char *strAnimation) {
    const PlayedAnim pa = CAnimQueue::FindAnim(amc_pen->en_peaiAnimInstance->eai_peaqQueue, IDENT(strAnimation));
    return CAnimQueue::FindPlayingAnim(&pa);
  }
  // A wait counts as standing while the latent ID holds a label; the notification puts
  // MWL_UNSET_LABEL back.
  BOOL Waiting(void) const { return amc_pen->en_mlidMacroLatentID.GetLabel() != MWL_UNSET_LABEL; }
};

const FFunctionThunk _pfWait = &mdMethodThunk<&CAnimatedMoverEntity::WaitMoverToEndMoving>;
const FFunctionThunk _pfFinished = &mdMethodThunk<&CAnimatedMoverEntity::OnLatentAnimationFinished>;

}  // namespace

TEST_F(AnimatedMoverCommands, TheCommandsAreCalledByNameWithTheirFlags) {
  const struct {
    const char *strName;
    ULONG ulFlags;
    const char *strResult;
  } atc[] = {
    {"CAnimatedMoverEntity::PlayAnim", DTF_WORLDDATA, "void"},
    {"CAnimatedMoverEntity::PlayAnimLoop", DTF_WORLDDATA, "void"},
    {"CAnimatedMoverEntity::Start", DTF_WORLDDATA, "void"},
    {"CAnimatedMoverEntity::PlayAnimWait", DTF_LATENT, "LatentFuncID"},
    {"CAnimatedMoverEntity::WaitMoverToEndMoving", 0, "void"},
    {"CAnimatedMoverEntity::OnLatentAnimationFinished", 0, "void"},
  };
  for (const auto &tc : atc) {
    CDeclaredGlobal *pdg = mdFindGlobal(tc.strName);
    ASSERT_NE(pdg, nullptr) << tc.strName;
    CDataType_Function *pdtf = static_cast<CDataType_Function *>(pdg->dg_dtlType.GetDataType());
    ASSERT_NE(pdtf, nullptr) << tc.strName;
    // Only these two flags are compared, so 0 in the table means neither of them, whatever other
    // flags the function has.
    EXPECT_EQ(pdtf->dt_ulFlags & (DTF_WORLDDATA | DTF_LATENT), tc.ulFlags) << tc.strName;
    CDataType *pdtResult = pdtf->dtfn_dtlReturn.GetDataType();
    ASSERT_NE(pdtResult, nullptr) << tc.strName;
    EXPECT_STREQ(pdtResult->GetNameText(), tc.strResult) << tc.strName;
  }
  EXPECT_EQ(mdFindGlobal("CAnimatedMoverEntity::WaitMoverToEndMoving")->GetThunk(), _pfWait);
}

TEST_F(AnimatedMoverCommands, PlayAnimWithoutANamePlaysTheMoversOwnAnimation) {
  amc_pen->PlayAnim(IDENT());
  EXPECT_NE(Played("Open"), nullptr);
  EXPECT_EQ(amc_pen->en_idCurrentAnimation, IDENT("Open"));
  EXPECT_FALSE(amc_pen->en_bIsAnimLooping);
  EXPECT_EQ(amc_pen->en_amsState, AMS_MOVING);
  // -1 marks a play that is not waited for, so the look will schedule nothing; PlayAnimWait stores
  // the length here instead, even when it is 0.
  EXPECT_EQ(amc_pen->en_fPlayedAnimationLength, -1.0f);
  EXPECT_TRUE(amc_pen->IsStepping());
  Time tm;
  EXPECT_EQ(Pending(&tm), _pfWait);
  EXPECT_EQ(tm, Now() + ectDelay(AM_WAIT_DELAY));
  // The replicated copies follow when the update is prepared.
  EXPECT_EQ(amc_pen->en_idNetCurrentAnimation, IDENT());
  amc_pen->PrepareNetworkUpdate();
  EXPECT_EQ(amc_pen->en_idNetCurrentAnimation, IDENT("Open"));
  EXPECT_FALSE(amc_pen->en_bNetIsAnimLooping);
}

TEST_F(AnimatedMoverCommands, PlayAnimWaitWaitsTheLoopingLengthAfterTheShortDelay) {
  const Time tmCall = Now();
  const CString strLabel = amc_pen->PlayAnimWait(IDENT("Open"));
  EXPECT_FLOAT_EQ(amc_pen->en_fPlayedAnimationLength, 31.0f / 30.0f);
  EXPECT_EQ(strLabel, amc_pen->en_mlidMacroLatentID.GetLabel());
  EXPECT_EQ(strncmp(strLabel.ConstData(), "__L", 3), 0);
  EXPECT_TRUE(Waiting());

  const Time tmLook = tmCall + ectDelay(AM_WAIT_DELAY);
  StepTo(tmLook);
  Time tm;
  EXPECT_EQ(Pending(&tm), _pfFinished);
  // The end counts from the look, not from the call. With a length of 31/30 s, one second after
  // the look is still 1/30 s short, which the next step checks.
  const Time tmDone = tmLook + ectDelay(amc_pen->en_fPlayedAnimationLength);
  EXPECT_EQ(tm, tmDone);
  // One pass of the animation (1 s) is not enough.
  StepTo(tmCall + ectDelay(1.0f) + ectDelay(AM_WAIT_DELAY));
  EXPECT_TRUE(Waiting());
  StepTo(Time{tmDone.value - 1});
  EXPECT_TRUE(Waiting());
  StepTo(tmDone);
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(Pending(), nullptr);
  // The mover keeps moving until it is stopped.
  EXPECT_EQ(amc_pen->en_amsState, AMS_MOVING);
}

TEST_F(AnimatedMoverCommands, AnAnimationTheHostLacksIsWaitedForNoTime) {
  amc_pen->PlayAnimWait(IDENT("Missing"));
  EXPECT_EQ(amc_pen->en_fPlayedAnimationLength, 0.0f);
  // The last tick before the look: a length of 0 shortens only the second part of the wait, not
  // AM_WAIT_DELAY.
  StepTo(Time{Now().value + ectDelay(AM_WAIT_DELAY).value - 1});
  EXPECT_TRUE(Waiting());
  // The notification is due as soon as it is scheduled: the same pass runs it.
  StepTo(Now() + Time{1});
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(Pending(), nullptr);
}

TEST_F(AnimatedMoverCommands, PlayAnimLoopAndStartLoopAndScheduleNothingAfterTheWait) {
  for (const BOOL bStart : {FALSE, TRUE}) {
    // A stale length, so that the -1 expected below can only come from the play itself.
    amc_pen->en_fPlayedAnimationLength = 5.0f;
    if (bStart) {
      amc_pen->Start(IDENT("Open"));
    } else {
      amc_pen->PlayAnimLoop(IDENT("Open"));
    }
    EXPECT_TRUE(amc_pen->en_bIsAnimLooping);
    EXPECT_EQ(amc_pen->en_idCurrentAnimation, IDENT("Open"));
    EXPECT_EQ(amc_pen->en_fPlayedAnimationLength, -1.0f);
    PlayedAnimImp *ppai = Played("Open");
    ASSERT_NE(ppai, nullptr);
    EXPECT_TRUE(ppai->pai_ulFlags & PAF_LOOPING);
    EXPECT_EQ(Pending(), _pfWait);
    StepTo(Now() + ectDelay(AM_WAIT_DELAY));
    EXPECT_EQ(Pending(), nullptr);
    amc_pen->Stop();
  }
}

TEST_F(AnimatedMoverCommands, TheBodyIsPlacedAtTheAnimatedPlacementOnlyWhenThereIsOne) {
  amc_pen->en_qvDefault = QuatVect(Quaternion::Identity(), Vector3f(5, 0, 0));
  // Without a body it plays all the same.
  amc_pen->PlayAnim(IDENT("Open"));
  EXPECT_NE(Played("Open"), nullptr);
  EXPECT_EQ(amc_pen->en_amsState, AMS_MOVING);

  amc_pen->en_pbo = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
  amc_pen->en_pbo->as_penOwner = amc_pen;
  amc_pen->PlayAnim(IDENT("Open"));
  const Vector3f v = amc_pen->en_pbo->as_qvAbsPlacement.v;
  // x is the placed default's 5 and z the animation's own -2: the default has no rotation, so the
  // two simply add up to (5, 0, -2).
  EXPECT_NEAR(v.x, 5.0f, 1e-5f);
  EXPECT_NEAR(v.z, -2.0f, 1e-5f);
}

TEST_F(AnimatedMoverCommands, LeavingMovingStopsTheBodyAndTheStepping) {
  amc_pen->en_pbo = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
  amc_pen->en_pbo->as_penOwner = amc_pen;
  amc_pen->PlayAnimLoop(IDENT("Open"));
  // Set by hand, so that the zeros expected after Stop can only come from Stop.
  amc_pen->en_pbo->bo_vVelocity = Vector3f(1, 2, 3);
  amc_pen->en_pbo->bo_vAngVelocity = Vector3f(0, 1, 0);
  amc_pen->Stop();
  EXPECT_EQ(amc_pen->en_amsState, AMS_IDLE);
  EXPECT_EQ(amc_pen->en_pbo->bo_vVelocity, Vector3f(0, 0, 0));
  EXPECT_EQ(amc_pen->en_pbo->bo_vAngVelocity, Vector3f(0, 0, 0));
  EXPECT_FALSE(amc_pen->IsStepping());
  // Idle already: stopping again changes nothing.
  amc_pen->en_pbo->bo_vVelocity = Vector3f(1, 0, 0);
  // The body is stopped on the change from moving to idle, so a velocity given to it while idle
  // survives.
  amc_pen->Stop();
  EXPECT_EQ(amc_pen->en_pbo->bo_vVelocity, Vector3f(1, 0, 0));
}

TEST_F(AnimatedMoverCommands, APlayCommandDuringAWaitReplacesThePendingNotification) {
  // Another plain play: the earlier wait is never ended by the timer.
  amc_pen->PlayAnimWait(IDENT("Open"));
  StepTo(Now() + ectDelay(AM_WAIT_DELAY));
  EXPECT_EQ(Pending(), _pfFinished);
  amc_pen->PlayAnim(IDENT("Spin"));
  EXPECT_EQ(Pending(), _pfWait);
  // Far past the length of either animation: the plain play set the length to -1, so its look
  // schedules nothing, and the label stays until the test notifies it by hand.
  StepTo(Now() + ectDelay(5.0f));
  EXPECT_EQ(Pending(), nullptr);
  EXPECT_TRUE(Waiting());

  // A second wait: it fires once, after the new animation's length, and
  // keeps the label of the wait that stands.
  amc_pen->en_mlidMacroLatentID.Notify();
  const CString strFirst = amc_pen->PlayAnimWait(IDENT("Open"));
  StepTo(Now() + ectDelay(AM_WAIT_DELAY));
  // The first wait is cut off after its look, with its notification pending; this call replaces
  // that notification with a new look.
  const CString strLabel = amc_pen->PlayAnimWait(IDENT("Spin"));
  EXPECT_STREQ(strLabel.ConstData(), strFirst.ConstData());
  EXPECT_FLOAT_EQ(amc_pen->en_fPlayedAnimationLength, 1.0f);
  const Time tmLook = Now() + ectDelay(AM_WAIT_DELAY);
  StepTo(tmLook);
  Time tm;
  EXPECT_EQ(Pending(&tm), _pfFinished);
  EXPECT_EQ(tm, tmLook + ectDelay(amc_pen->en_fPlayedAnimationLength));
  StepTo(tm);
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(Pending(), nullptr);
}

TEST_F(AnimatedMoverCommands, AnAnimInstanceMadeWithItsTypeGetsABlockOfItsOwn) {
  CDataType *pdt = mdTypeOf<CEntityAnimInstance>();
  // Placement syntax with a type must pick the typed allocation. The standard placement form would
  // build the object on top of the type's own data, and both instances at the same address.
  CEntityAnimInstance *peaiA = new (pdt) CEntityAnimInstance;
  CEntityAnimInstance *peaiB = new (pdt) CEntityAnimInstance;
  EXPECT_NE((void *)peaiA, (void *)pdt);
  EXPECT_NE(peaiA, peaiB);
  memDeleteTypedObject(peaiA, pdt);
  memDeleteTypedObject(peaiB, pdt);
  // Read last, to show that the type still holds its name after both instances were made and
  // deleted.
  EXPECT_STREQ(mdTypeOf<CEntityAnimInstance>()->GetNameText(), "CEntityAnimInstance");
}
