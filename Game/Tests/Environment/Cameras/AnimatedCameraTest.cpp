// The animated camera in a world: macro waits on its starts, its states and
// the world's camera link, the player's breaks, the values it evaluates from
// its animation (fade, look-at, parent motion), texts and the script events.
#include "Game/Tests/Environment/Cameras/AnimatedCameraSupport.h"
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Tests/Support/TestMacros.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Macro/Entity/MacroEntity.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Engine/Reflection/Variant/Variant.h"
#include <string>
#include <vector>

namespace {

// Each test makes a camera from a small test animation, gives it commands and checks its state,
// the world's current camera and the events it posts. Time moves only through StepTo, so waits can
// be checked to the last unit before they end. Commands that wait are run from a real macro, whose
// "after" variable turns to 1 once it resumes. A moving camera is also the world's camera, so most
// tests end with Stop, which clears that link. Values such as fade and placement are read directly
// after a start, without stepping time.
class AnimatedCamera : public AnimatedCameraFixture {
protected:
  // A macro that waits on the camera's command, with "after" set once it
  // resumes.
  CMacroEntity *NewWaitingMacro(CAnimatedCameraEntity *pen, const char *strCommand) {
    CEntityClass *pecMacro = RegisterClass("CMacroEntity", "CMacroProperties", 0x28);
    // For "StartWait(3)" the program runs "Action camera.StartWait(3)" and then "after=1". The
    // name "camera" is bound to the entity by the handle passed below.
    const std::string strProgram =
      std::string("Macro Main ?\n{\n  Action camera.") + strCommand + "\n  after=1\n}\n";
    return tstNewMacro(pecMacro, strProgram.c_str(), {"after"}, "camera",
                       CMetaHandle(pen, mdTypeOf<CAnimatedCameraEntity>()));
  }
};

// The events posted, without the labels of the macro waits.
std::vector<std::string> Posted(const CRecordingEvents &re) {
  std::vector<std::string> astr;
  for (const std::string &str : re.re_astrSent) {
    // rfind with position 0 can match only at the start, so this tests for the prefix: "__L1" is
    // left out and "AnimationFinished" is kept.
    if (str.rfind("__L", 0) != 0) astr.push_back(str);
  }
  return astr;
}

// A parent placed by the test.
class CCamTestParent : public CWitEntity {
public:
  // A test moves the parent by assigning this value; the camera sees it through GetPlacement at
  // its next evaluation.
  QuatVect ctp_qvPlacement = QuatVect::Identity();
  void GetPlacement(QuatVect &qv) const override { qv = ctp_qvPlacement; }
  using CEntity::GetPlacement;
};

}  // namespace

TEST_F(AnimatedCamera, PlayAnimWaitWithoutANamePlaysTheDefaultAndTheMacroResumesAfterItsLength) {
  CAnimatedCameraEntity *pen = NewCamera(CTestCameraAnimation("Camera", 9).Build());
  CRecordingEvents re({"AnimationFinished"});
  CMacroEntity *pme = NewWaitingMacro(pen, "PlayAnimWait(\"\")");
  ASSERT_NE(pme, nullptr);

  const Time tmCall = Now();
  // The macro runs up to its command here, so the camera has started and the wait counts from
  // tmCall.
  StepTo(tmCall);
  EXPECT_EQ(pen->en_idAnimation, IDENT("Camera"));
  EXPECT_EQ(pen->en_csState, CS_MOVING);
  EXPECT_EQ(gi_pwie->GetCamera(), pen);
  EXPECT_FLOAT_EQ(pen->GetAnimationLength(IDENT("Camera")), 1.0f);
  // The wait is the start delay plus the animation's length of 1.0. Each part is converted by
  // ectDelay separately, so that the sum matches to the last unit.
  const Time tmResume = tmCall + ectDelay(ACE_START_DELAY) + ectDelay(1.0f);
  StepTo(tmCall + ectDelay(ACE_START_DELAY));
  // One unit before the end the macro must still wait and nothing may be posted; the next step
  // ends the run, so the two checks pin the exact moment.
  StepTo(Time{tmResume.value - 1});
  EXPECT_EQ(tstMacroVar(pme, "after"), 0);
  EXPECT_TRUE(Posted(re).empty());
  StepTo(tmResume);
  EXPECT_EQ(tstMacroVar(pme, "after"), 1);
  EXPECT_EQ(pen->en_csState, CS_IDLE);
  EXPECT_EQ(gi_pwie->GetCamera(), nullptr);
  EXPECT_EQ(Posted(re), (std::vector<std::string>{"AnimationFinished"}));
  pme->OnShutDown();
}

TEST_F(AnimatedCamera, StartWaitStopsAfterItsTimeAndWithoutOneStaysUntilStopped) {
  CAnimatedCameraEntity *pen = NewCamera(CTestCameraAnimation("Camera", 9).Build());
  CMacroEntity *pme = NewWaitingMacro(pen, "StartWait(3)");
  ASSERT_NE(pme, nullptr);
  const Time tmCall = Now();
  StepTo(tmCall);
  // StartWait plays no named animation, so the identifier stays empty, unlike after PlayAnimWait.
  EXPECT_TRUE(pen->en_idAnimation.IsEmpty());
  const Time tmStop = tmCall + ectDelay(ACE_START_DELAY) + ectDelay(3.0f);
  StepTo(tmCall + ectDelay(ACE_START_DELAY));
  StepTo(Time{tmStop.value - 1});
  EXPECT_EQ(gi_pwie->GetCamera(), pen);
  EXPECT_EQ(tstMacroVar(pme, "after"), 0);
  StepTo(tmStop);
  EXPECT_EQ(tstMacroVar(pme, "after"), 1);
  EXPECT_EQ(pen->en_csState, CS_IDLE);
  EXPECT_EQ(gi_pwie->GetCamera(), nullptr);
  pme->OnShutDown();

  // 0 and a negative time: current until stopped.
  for (FLOAT fTime : {0.0f, -2.0f}) {
    // The call still returns a real label although no end time is set.
    EXPECT_NE(pen->StartWait(fTime), CString(MWL_UNSET_LABEL)) << fTime;
    StepTo(Now() + ectDelay(ACE_START_DELAY));
    // A step of 100 goes far past any delay used here, so the camera is shown to have no end of
    // its own.
    StepTo(Now() + ectDelay(100.0f));
    EXPECT_EQ(pen->en_csState, CS_MOVING) << fTime;
    EXPECT_EQ(gi_pwie->GetCamera(), pen) << fTime;
    pen->Stop();
    EXPECT_EQ(pen->en_csState, CS_IDLE) << fTime;
    EXPECT_EQ(gi_pwie->GetCamera(), nullptr) << fTime;
  }
}

TEST_F(AnimatedCamera, ASecondPlayAnimWaitWhileMovingEndsTheRunAndLeavesTheCameraCurrent) {
  CAnimatedCameraEntity *pen = NewCamera(CTestCameraAnimation("Camera", 9).Build());
  CRecordingEvents re({"AnimationFinished"});
  pen->PlayAnimWait(IDENT());
  EXPECT_TRUE(Posted(re).empty());
  // The second start first finishes the running one, which posts its AnimationFinished, and then
  // starts afresh. The event must come once, and the camera must be current again afterwards.
  pen->PlayAnimWait(IDENT());
  EXPECT_EQ(Posted(re), (std::vector<std::string>{"AnimationFinished"}));
  EXPECT_EQ(pen->en_csState, CS_MOVING);
  EXPECT_EQ(gi_pwie->GetCamera(), pen);
  pen->Stop();
}

TEST_F(AnimatedCamera, ABreakOnAnIdleCameraOnlyLogsAndOnAMovingOneEndsItUnlessDisabled) {
  CAnimatedCameraEntity *pen = NewCamera(CTestCameraAnimation("Camera", 9).Build());
  CRecordingEvents re({"AnimationFinished", "UserBreak", "UserBreak1", "UserBreak2"});
  {
    CLogLines ll(LL_INFO);
    pen->UserBreak1();
    pen->UserBreak2();
    EXPECT_TRUE(ll.Has("UserBreak1() called while camera is not active.\n"));
    EXPECT_TRUE(ll.Has("UserBreak2() called while camera is not active.\n"));
  }
  EXPECT_TRUE(Posted(re).empty());
  // A break that finds the camera idle must not leave the interrupted mark behind.
  EXPECT_FALSE(pen->LastAnimationWasInterrupted());

  struct SCase {
    BOOL bDisabled;
    INDEX iBreak;
    std::vector<std::string> astrEvents;
    CameraState csAfter;
  };
  // A break posts the general event first, then the numbered one, and AnimationFinished last
  // because it comes from the stop. With breaks disabled the first two are still posted and the
  // mark is still set, but the camera goes on moving.
  const SCase acases[] = {
    {FALSE, 1, {"UserBreak", "UserBreak1", "AnimationFinished"}, CS_IDLE},
    {FALSE, 2, {"UserBreak", "UserBreak2", "AnimationFinished"}, CS_IDLE},
    {TRUE, 1, {"UserBreak", "UserBreak1"}, CS_MOVING},
  };
  for (const SCase &c : acases) {
    pen->PlayAnimWait(IDENT());
    if (c.bDisabled) pen->DisableUserBreak();
    // The list is emptied after the start, so that only the events of the break are compared.
    re.re_astrSent.clear();
    if (c.iBreak == 1) pen->UserBreak1();
    else pen->UserBreak2();
    EXPECT_TRUE(pen->LastAnimationWasInterrupted()) << c.iBreak;
    EXPECT_EQ(Posted(re), c.astrEvents) << c.iBreak;
    EXPECT_EQ(pen->en_csState, c.csAfter) << c.iBreak;
    EXPECT_EQ(gi_pwie->GetCamera(), c.csAfter == CS_MOVING ? pen : nullptr) << c.iBreak;
    // The disabled case leaves the camera moving, so it is stopped here and breaks are enabled
    // again; the next start then begins from the same condition.
    pen->Stop();
    pen->EnableUserBreak();
  }
  // A new start clears the mark.
  pen->PlayAnimWait(IDENT());
  // The last case left the mark set, so it is the new start that cleared it.
  EXPECT_FALSE(pen->LastAnimationWasInterrupted());
  pen->Stop();
}

TEST_F(AnimatedCamera, EventsNobodyHandlesAreNotPosted) {
  CAnimatedCameraEntity *pen = NewCamera(CTestCameraAnimation("Camera", 9).Build());
  // Only this event has a handler. The same break would otherwise post UserBreak and
  // AnimationFinished as well, as the test above shows, so a list of one proves that both were
  // held back.
  CRecordingEvents re({"UserBreak1"});
  pen->PlayAnimWait(IDENT());
  pen->UserBreak1();
  EXPECT_EQ(Posted(re), (std::vector<std::string>{"UserBreak1"}));
}

TEST_F(AnimatedCamera, TheFadeChannelGivesBlackOrWhiteOverTheImage) {
  CTestCameraAnimation tca("White", 9);
  tca.Value("Camera.Fade", {{0, 2.0f}});
  tca.Animation("Black", 9).Value("Camera.Fade", {{0, 0.0f}});
  tca.Animation("Half", 9).Value("Camera.Fade", {{0, 0.5f}});
  tca.Animation("Clear", 9).Value("Camera.Fade", {{0, 1.0f}});
  CAnimatedCameraEntity *pen = NewCamera(tca.Build());
  // Nothing playing: no fade.
  EXPECT_EQ(pen->GetFadeColor(), 0UL);
  // From 0 to 1 the fade runs from opaque black to clear: 0 gives alpha FF, 0.5 gives 80 and 1
  // gives 0. Above 1 the colour turns to white, and 2 is fully opaque white.
  const std::pair<const char *, COLOR> acases[] = {
    {"White", 0xFFFFFFFFUL}, {"Black", 0xFF000000UL}, {"Half", 0x80000000UL}, {"Clear", 0UL}};
  for (const auto &[strAnim, col] : acases) {
    pen->PlayAnimWait(IDENT(strAnim));
    EXPECT_EQ(pen->GetFadeColor(), col) << strAnim;
    pen->Stop();
  }
}

TEST_F(AnimatedCamera, TheRotationLooksAtTheTargetOnlyWhenThereIsOneAndTheLockIsOn) {
  // The recorded rotation is a turn of 1 radian, which neither look-at result below equals, so the
  // checks can tell which of the two was used.
  const Quaternion qTurned = mthAnglesToQuaternion(Vector3f(1.0f, 0.0f, 0.0f));
  CTestCameraAnimation tca("Above", 9);
  tca.Position("Camera", {{0, Vector3f(1, 2, 3)}}).Rotation("Camera", {{0, qTurned}});
  tca.Position("Target", {{0, Vector3f(1, 7, 3)}});
  tca.Animation("Ahead", 9).Position("Camera", {{0, Vector3f(0, 0, 0)}}).Rotation("Camera", {{0, qTurned}});
  tca.Position("Target", {{0, Vector3f(-1, 0, 0)}});
  tca.Animation("NoTarget", 9).Position("Camera", {{0, Vector3f(0, 0, 0)}}).Rotation("Camera", {{0, qTurned}});
  CAnimatedCameraEntity *pen = NewCamera(tca.Build());

  pen->PlayAnimWait(IDENT("Above"));
  // Straight up: heading 0, pitch a right angle.
  ExpectSameRotation(pen->GetAbsPlacement().q, mthAnglesToQuaternion(Vector3f(0.0f, 1.5707964f, 0.0f)));
  // Looking at the target replaces the rotation only; the position still comes from the animation.
  // From (1, 2, 3) to (1, 7, 3) the direction is (0, 5, 0).
  EXPECT_NEAR(pen->GetAbsPlacement().v.y, 2.0f, 1e-5f);
  pen->Stop();
  pen->PlayAnimWait(IDENT("Ahead"));
  // Towards -x: heading a quarter turn.
  ExpectSameRotation(pen->GetAbsPlacement().q, mthAnglesToQuaternion(Vector3f(1.5707964f, 0.0f, 0.0f)));
  // The lock is switched while the animation plays, and the next GetAbsPlacement already follows
  // it, so no restart is needed.
  pen->en_bTargetLock = FALSE;
  ExpectSameRotation(pen->GetAbsPlacement().q, qTurned);
  pen->en_bTargetLock = TRUE;
  pen->Stop();
  // The lock is on here, but the animation has no target, so the recorded rotation must be used.
  pen->PlayAnimWait(IDENT("NoTarget"));
  ExpectSameRotation(pen->GetAbsPlacement().q, qTurned);
  pen->Stop();
}

TEST_F(AnimatedCamera, WithoutAnimationTheCameraSitsAtItsDefaultsAndFollowsItsParent) {
  const QuatVect qvPlaced(mthAnglesToQuaternion(Vector3f(0.5f, 0.0f, 0.0f)), Vector3f(1, 2, 3));
  CAnimatedCameraProperties *pacp = NewProperties(nullptr, qvPlaced);
  pacp->ep_fDefaultFOV = 60.0f;
  CAnimatedCameraEntity *pen = NewCamera(pacp);
  // The properties were made without a configuration; creating the camera gave them an empty one,
  // and both sides then share one animation instance.
  ASSERT_NE(pacp->ep_peacAnimConfig.Get(), nullptr);
  EXPECT_EQ(pacp->GetAnimInstance(), pen->GetAnimInstance());
  EXPECT_EQ(pen->GetAbsPlacement(), pen->en_qvDefault);
  EXPECT_NEAR(pen->GetAbsPlacement().v.z, 3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(pen->GetFOV(), 60.0f);
  EXPECT_FLOAT_EQ(pen->GetAspectRatio(), ACE_DEFAULT_ASPECT);
  EXPECT_EQ(pen->GetFadeColor(), 0UL);
  // An animation the configuration lacks still moves the camera, at its
  // defaults, until it is stopped.
  EXPECT_FLOAT_EQ(pen->GetAnimationLength(IDENT("Missing")), 0.0f);
  pen->PlayAnimWait(IDENT("Missing"));
  // The missing animation has length 0, yet this must not be taken as an immediate end: the camera
  // is still moving 50 later.
  StepTo(Now() + ectDelay(ACE_START_DELAY));
  StepTo(Now() + ectDelay(50.0f));
  EXPECT_EQ(pen->en_csState, CS_MOVING);
  EXPECT_FLOAT_EQ(pen->GetFOV(), 60.0f);
  pen->Stop();

  CCamTestParent *penParent = memNewTypedObject<CCamTestParent>(mdTypeOf<CWitEntity>());
  wldAddEntity(penParent);
  penParent->ctp_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(10, 0, 0));
  pen->en_henParent = penParent;
  // The parent's placement at the start is the reference from which its later movement is
  // measured, so it is stored before the parent moves.
  pen->en_qvDefaultParent = penParent->ctp_qvPlacement;
  // Moved by (5, 0, 0) and turned a quarter: only the move counts.
  penParent->ctp_qvPlacement = QuatVect(mthAnglesToQuaternion(Vector3f(1.5707964f, 0, 0)), Vector3f(15, 0, 0));
  QuatVect qv = pen->GetAbsPlacement();
  // The parent went from x = 10 to x = 15, so the camera goes from (1, 2, 3) to (6, 2, 3), and its
  // own rotation stays as placed.
  EXPECT_NEAR(qv.v.x, 6.0f, 1e-5f);
  EXPECT_NEAR(qv.v.y, 2.0f, 1e-5f);
  EXPECT_NEAR(qv.v.z, 3.0f, 1e-5f);
  ExpectSameRotation(qv.q, qvPlaced.q);
  // With the parent's orientation the turn about the parent counts too.
  pen->en_bUseParentsOrientation = TRUE;
  qv = pen->GetAbsPlacement();
  // Seen from the parent's first place the camera stood at (1, 2, 3) - (10, 0, 0) = (-9, 2, 3).
  // That offset is turned by the parent's rotation and then moved to its new place at (15, 0, 0).
  const Vector3f vExpected = QuatVect(penParent->ctp_qvPlacement.q, Vector3f(15, 0, 0)).TransformPoint(Vector3f(-9, 2, 3));
  EXPECT_NEAR(qv.v.x, vExpected.x, 1e-4f);
  EXPECT_NEAR(qv.v.z, vExpected.z, 1e-4f);
  // The order of the product matters: the parent's turn is applied on top of the camera's own
  // rotation.
  ExpectSameRotation(qv.q, penParent->ctp_qvPlacement.q * qvPlaced.q);
  penParent->Delete();
}

TEST_F(AnimatedCamera, TextsNeedAConfigurationAndAShutDownCameraTakesNoStart) {
  CAnimatedCameraEntity *pen = NewCamera(CTestCameraAnimation("Camera", 9).Build());
  {
    CLogLines ll(LL_INFO);
    pen->SetText(nullptr, "Hello", 0);
    pen->SetTextFade(nullptr, "Hello", 1);
    EXPECT_TRUE(ll.Has("Null text configuration given for CAnimatedCameraEntity::SetText().\n"));
    EXPECT_TRUE(ll.Has("Null text configuration given for CAnimatedCameraEntity::SetTextFade().\n"));
  }
  Ptr<CTextEffectConfiguration> ptfxc(new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration);
  pen->SetText(ptfxc, "One", 0);
  pen->SetText(ptfxc, "Two", 1);
  // A second text with the same configuration replaces the first instead of joining the queue, so
  // the count stays at 1.
  ASSERT_EQ(pen->en_htqTextQueue->tq_cTexts.Count(), 1);
  EXPECT_EQ(pen->en_htqTextQueue->tq_cTexts[0]->tiq_strText, CString("Two"));
  EXPECT_TRUE(pen->en_htqTextQueue->tq_cTexts[0]->tiq_bStayForever);
  pen->ClearText(ptfxc);
  EXPECT_EQ(pen->en_htqTextQueue->tq_cTexts.Count(), 0);
  pen->SetText(ptfxc, "Three", 0);
  pen->ClearAllTexts();
  EXPECT_EQ(pen->en_htqTextQueue->tq_cTexts.Count(), 0);

  pen->OnShutDown();
  // The flag marks the camera as shut down. From here on the plain commands do nothing and the
  // waiting ones return the unset label, while the _net form below still runs.
  pen->en_ulBaseFlags |= BEF_SHUTEDDOWN;
  EXPECT_EQ(pen->PlayAnimWait(IDENT()), CString(MWL_UNSET_LABEL));
  EXPECT_EQ(pen->StartWait(3.0f), CString(MWL_UNSET_LABEL));
  pen->SetCurrent();
  pen->SetText(ptfxc, "Four", 0);
  EXPECT_EQ(pen->en_csState, CS_IDLE);
  EXPECT_EQ(gi_pwie->GetCamera(), nullptr);
  EXPECT_EQ(pen->en_htqTextQueue->tq_cTexts.Count(), 0);
  // The twin goes on.
  pen->SetCurrent_net();
  EXPECT_EQ(gi_pwie->GetCamera(), pen);
  // SetCurrent_net made the camera current again, so it has to be stopped to clear the world's
  // link.
  pen->Stop();
}

TEST_F(AnimatedCamera, SetCurrentOnAnIdleCameraStartsItWithTheLastAnimation) {
  CAnimatedCameraEntity *pen = NewCamera(CTestCameraAnimation("Camera", 9).Animation("Other", 19).Build());
  pen->PlayAnimWait(IDENT("Other"));
  pen->Stop();
  pen->SetCurrent();
  EXPECT_EQ(pen->en_csState, CS_MOVING);
  EXPECT_EQ(gi_pwie->GetCamera(), pen);
  // One entry in the newest animation state shows that SetCurrent also started an animation and
  // did not just mark the camera as moving.
  EXPECT_EQ(tstNewestAnimState(pen->GetAnimInstance()->GetAnimQueue()).size(), 1u);
  pen->Stop();
}

TEST_F(AnimatedCamera, DeletingAMovingCameraResumesTheWaitingMacro) {
  CAnimatedCameraEntity *pen = NewCamera(CTestCameraAnimation("Camera", 99).Build());
  CMacroEntity *pme = NewWaitingMacro(pen, "PlayAnimWait(\"\")");
  ASSERT_NE(pme, nullptr);
  // The macro has to reach its wait before the camera is deleted, or there would be nothing to
  // resume.
  StepTo(Now());
  EXPECT_EQ(tstMacroVar(pme, "after"), 0);
  pen->Delete();
  // Deleting the camera must end the wait itself, since the label would otherwise never come and
  // the macro would hang; a step of 0.1 is enough for it to resume.
  StepTo(Now() + ectDelay(0.1f));
  EXPECT_EQ(tstMacroVar(pme, "after"), 1);
  pme->OnShutDown();
}

TEST_F(AnimatedCamera, TheEditorSwitchesToTheAnimationEditorWithThePlacedViewValues) {
  CAnimatedCameraProperties *pacp = NewProperties(nullptr);
  pacp->ep_fDefaultFOV = 70.0f;
  pacp->ep_fDefaultAspect = 1.3333f;
  EXPECT_TRUE(pacp->IsImportant());
  CString strCommand;
  CVariantList vl;
  // No camera is made in this test; the command and the view values come from the properties
  // alone.
  EXPECT_TRUE(pacp->GetExecutionCommand_EDT(&strCommand, &vl));
  EXPECT_EQ(strCommand, CString("Command.SwitchToEditor"));
  ASSERT_EQ(vl.vl_avnt.Count(), 1);
  FLOAT fFOV = 0.0f, fAspect = 0.0f;
  EXPECT_TRUE(pacp->GetDesiredFOV_EDT(&fFOV));
  EXPECT_TRUE(pacp->GetDesiredAspectRatio_EDT(&fAspect));
  EXPECT_FLOAT_EQ(fFOV, 70.0f);
  EXPECT_FLOAT_EQ(fAspect, 1.3333f);
}

TEST_F(AnimatedCamera, EveryPlayersViewIsRenderedThroughTheMovingCamera) {
  CAnimatedCameraEntity *pen = NewCamera(CTestCameraAnimation("Camera", 9).Build());
  std::vector<CPlayerPuppetEntity *> appup = {NewPlayer(0, "One", Vector3f(0, 0, 0)),
                                              NewPlayer(1, "Two", Vector3f(5, 0, 0))};
  pen->PlayAnimWait(IDENT());
  for (CPlayerPuppetEntity *ppup : appup) {
    // The puppet is marked alive before its brain is asked for a view.
    ppup->en_pnfNetFlags |= PNF_ALIVE;
    CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
    ASSERT_NE(pbr, nullptr);
    // RenderViewOfFrame returns the entity the view is taken from, which must be the one moving
    // camera for both players.
    EXPECT_EQ(pbr->RenderViewOfFrame(), pen);
  }
  pen->Stop();
  // After the stop no player may hold on to the camera.
  for (CPlayerPuppetEntity *ppup : appup) EXPECT_EQ(ppup->GetCurrentCamera(), nullptr);
}
