// The door on the server: how it opens and closes (by its box, its delay
// and scripts), reverses from the point its animation reached, tells the
// player it is locked, lays out its detection box, plays its moving sounds
// and lives without a mechanism.
#include "Game/Tests/WorldObjects/Doors/DoorTestSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>
#include <string>

namespace {

// The tests drive a door by running its pending calls in turn: FinishedMoving when the animation
// ends, FinishedMoving2 shortly after, then AutoClose once the delay is over. RunPending moves the
// clock straight to the next call, so the times checked are those the door scheduled.
class DoorEntity : public DoorFixture {
protected:
  // Opened by a touch and left to finish: DS_OPEN with the close pending.
  void OpenFully(CDoorEntity *pen) {
    // An ASSERT that fails here leaves only this helper, not the test that called it, so a test
    // that depends on the open state checks the state or the next pending call again.
    Touch(pen);
    ASSERT_EQ(pen->en_dsState, DS_OPENING);
    ASSERT_TRUE(RunPending(pen));  // FinishedMoving
    ASSERT_TRUE(RunPending(pen));  // FinishedMoving2
    ASSERT_EQ(pen->en_dsState, DS_OPEN);
  }
};

}  // namespace

TEST_F(DoorEntity, ClosesWithItsOwnAnimationOrTheOpeningOneBackwards) {
  const struct {
    ULONG ulWhat;
    const char *strAnim;
    ULONG ulFlags;
    FLOAT fLength;
  } acase[] = {{0, "Open", DOOR_ANIM_BACKWARDS, 2.0f}, {DTS_CLOSE_ANIM, "Close", 0, 1.0f}};
  // The first model has only the 2 s "Open", so closing plays that one in reverse; the second also
  // has a 1 s "Close", which plays forwards with no flags. The length of the closing follows the
  // animation chosen: 2 s against 1 s.
  for (const auto &c : acase) {
    CDoorProperties *pdp = NewProperties(dtsDoorModel(c.ulWhat));
    if (c.ulWhat & DTS_CLOSE_ANIM) pdp->ep_idCloseAnim = IDENT("Close");
    CDoorEntity *pen = Place(pdp);
    OpenFully(pen);
    ASSERT_TRUE(RunPending(pen));  // AutoClose after the delay
    EXPECT_EQ(pen->en_dsState, DS_CLOSING);
    EXPECT_STREQ(pen->en_idCurrentAnimation.GetName(), c.strAnim);
    EXPECT_EQ(pen->en_ulCurrentAnimFlags, c.ulFlags);
    ASSERT_NE(pen->FindCurrentPlay(), nullptr);
    // The door's own flag is compared directly with the bit of the animation queue, so the first
    // case passes only while DOOR_ANIM_BACKWARDS and PAF_REVERSE have the same value.
    EXPECT_EQ(pen->FindCurrentPlay()->pai_ulFlags & PAF_REVERSE, c.ulFlags);
    EXPECT_FLOAT_EQ(pen->en_fAnimLen, c.fLength);
    pen->PrepareNetSync();
    EXPECT_EQ(pen->en_ulNetCurrentAnimFlags, c.ulFlags);
    ASSERT_TRUE(RunPending(pen));
    ASSERT_TRUE(RunPending(pen));
    EXPECT_EQ(pen->en_dsState, DS_CLOSED);
    pen->Delete();
  }
}

TEST_F(DoorEntity, OpeningWhileClosingStartsWhereTheClosingWas) {
  CDoorEntity *pen = Place(NewProperties(dtsDoorModel(0)));
  OpenFully(pen);
  ASSERT_TRUE(RunPending(pen));
  ASSERT_EQ(pen->en_dsState, DS_CLOSING);
  // 30% of the 2 s closing.
  const Time tmClose = Now();
  // Closing plays the 2 s "Open" backwards, so after 0.6 s the door stands at 2.0 - 0.6 = 1.4 s of
  // the opening. Starting the opening at 0 instead would make the door jump shut before it moved.
  StepTo(tmClose + atsSeconds(0.6));
  Touch(pen);
  EXPECT_EQ(pen->en_dsState, DS_OPENING);
  EXPECT_STREQ(pen->en_idCurrentAnimation.GetName(), "Open");
  EXPECT_EQ(pen->en_ulCurrentAnimFlags, 0UL);
  EXPECT_NEAR(pen->GetCurrentAnimOffset(), 1.4f, 1e-4f);
  FLOAT fIn = 0.0f;
  EXPECT_EQ(Pending(pen, &fIn), &mdMethodThunk<&CDoorEntity::FinishedMoving>);
  // From 1.4 s only 0.6 s of the opening is left. The expected wait goes through ectDelay because
  // the check is against the delay as it is scheduled, not against the bare number.
  EXPECT_NEAR(fIn, timToSeconds(ectDelay(0.6f)), 1e-4f);
  ASSERT_TRUE(RunPending(pen));
  // The end of the animation is not yet the open state: the door stays in DS_OPENING for another
  // 0.05 s, the step length the fixture sets, until FinishedMoving2 runs.
  EXPECT_EQ(pen->en_dsState, DS_OPENING);
  EXPECT_EQ(Pending(pen, &fIn), &mdMethodThunk<&CDoorEntity::FinishedMoving2>);
  EXPECT_NEAR(fIn, timToSeconds(ectDelay(0.05f)), 1e-4f);
  ASSERT_TRUE(RunPending(pen));
  EXPECT_EQ(pen->en_dsState, DS_OPEN);
  // The whole way from the start of the closing is about 0.6 + 0.6 + 0.05 = 1.25 s, which shows
  // that the reversed motion took no longer than the part already closed.
  EXPECT_NEAR(timToSeconds(Now() - tmClose), 0.6 + timToSeconds(ectDelay(0.6f)) + timToSeconds(ectDelay(0.05f)),
              1e-4);
  pen->Delete();
}

TEST_F(DoorEntity, SomeoneInTheBoxKeepsItOpenUntilTheDelayAfterTheLastTouch) {
  CDoorProperties *pdp = NewProperties(dtsDoorModel(0));
  // The delay has to be longer than the 1 s between the touches below. With a delay under 1 s the
  // door would close between two touches and the loop would prove nothing.
  pdp->ep_fClosingDelayTime = 1.5f;
  CDoorEntity *pen = Place(pdp);
  OpenFully(pen);
  for (INDEX i = 0; i < 5; i++) {
    StepTo(Now() + atsSeconds(1.0));
    // If a touch did not restart the delay, AutoClose would run 1.5 s after the door opened,
    // before the second touch at 2 s, and the state check would find the door closing.
    Touch(pen);
    EXPECT_EQ(pen->en_dsState, DS_OPEN);
  }
  FLOAT fIn = 0.0f;
  EXPECT_EQ(Pending(pen, &fIn), &mdMethodThunk<&CDoorEntity::AutoClose>);
  // Five seconds have passed since the door opened, yet the full 1.5 s is still to run, so the
  // delay counts from the last touch and not from the opening.
  EXPECT_NEAR(fIn, timToSeconds(ectDelay(1.5f)), 1e-4f);
  ASSERT_TRUE(RunPending(pen));
  EXPECT_EQ(pen->en_dsState, DS_CLOSING);
  pen->Delete();
}

TEST_F(DoorEntity, ScriptsLockAndUnlockIt) {
  CDoorEntity *pen = Place(NewProperties(dtsDoorModel(0)));
  // Open locks the door open: no close is scheduled, touches change nothing.
  pen->Open();
  EXPECT_TRUE(pen->en_bLocked);
  ASSERT_TRUE(RunPending(pen));
  ASSERT_TRUE(RunPending(pen));
  EXPECT_EQ(pen->en_dsState, DS_OPEN);
  // RunPending returns FALSE when nothing is pending, so a locked open door is checked through
  // Pending, which gives null here. The touch that follows must not schedule a close either.
  EXPECT_EQ(Pending(pen), nullptr);
  Touch(pen);
  EXPECT_EQ(Pending(pen), nullptr);
  // Unlocking an open door schedules its close.
  pen->Unlock();
  FLOAT fIn = 0.0f;
  EXPECT_EQ(Pending(pen, &fIn), &mdMethodThunk<&CDoorEntity::AutoClose>);
  EXPECT_NEAR(fIn, timToSeconds(ectDelay(1.0f)), 1e-4f);
  // Lock closes it and keeps it closed against touches.
  pen->Lock();
  // Lock does not wait for the AutoClose that Unlock scheduled 1 s ahead: the closing starts at
  // once, and the next two pending calls bring the door to DS_CLOSED.
  EXPECT_EQ(pen->en_dsState, DS_CLOSING);
  ASSERT_TRUE(RunPending(pen));
  ASSERT_TRUE(RunPending(pen));
  EXPECT_EQ(pen->en_dsState, DS_CLOSED);
  Touch(pen);
  EXPECT_EQ(pen->en_dsState, DS_CLOSED);
  // Unlocking a closed door only clears the lock.
  pen->Unlock();
  EXPECT_FALSE(pen->en_bLocked);
  EXPECT_EQ(Pending(pen), nullptr);
  // The same touch that did nothing two steps earlier now opens the door, so it was the lock, not
  // a lost detection box, that held it shut.
  Touch(pen);
  EXPECT_EQ(pen->en_dsState, DS_OPENING);
  pen->Delete();
}

TEST_F(DoorEntity, ALockedDoorOrOneWithoutABoxTellsThePlayerSo) {
  const std::string strLocked = strTranslate("RORUObjectActionMessage.TheDoorIsLocked=The door is locked");
  const std::string strUse = strTranslate("RORUObjectActionMessage.UseButtonToUse=Press {plcmdUse} to use");
  const struct {
    BOOL bLocked, bDetector, bOpen, bUsage;
    // The member is a reference, and the empty strings in the table are temporaries. Initialising
    // the aggregate with braces keeps them alive as long as acase; filling the table through a
    // constructor would leave those references dangling.
    const std::string &strMessage;
  } acase[] = {
    {TRUE, TRUE, FALSE, FALSE, strLocked}, {FALSE, FALSE, FALSE, FALSE, strLocked},
    {FALSE, TRUE, FALSE, FALSE, std::string()}, {TRUE, TRUE, TRUE, FALSE, std::string()},
    {TRUE, TRUE, FALSE, TRUE, strUse},
  };
  // A closed door says it is locked when it is locked or when it has no box that could open it. An
  // unlocked door with a box and an open door say nothing. Enabled usage comes before the lock:
  // the last case is locked, yet it gets the use message.
  for (const auto &c : acase) {
    CDoorProperties *pdp = NewProperties(dtsDoorModel(0));
    pdp->ep_bLocked = c.bLocked;
    pdp->ep_bDetectorFront = c.bDetector;
    CDoorEntity *pen = Place(pdp);
    EXPECT_EQ(pen->en_phuDetectionArea != nullptr, c.bDetector);
    if (c.bOpen) pen->SetState(DS_OPEN, 0.0f);
    if (c.bUsage) pen->EnableUsage();
    CString strMessage;
    pen->GetUsageMessage(strMessage);
    EXPECT_EQ(std::string(strMessage.ConstData()), c.strMessage) << c.bLocked << c.bDetector << c.bOpen << c.bUsage;
    // The flag for showing a message is expected even in the cases where the text is empty, so the
    // flag alone does not tell whether there is something to show. Only EnableUsage adds
    // OMF_CAN_BE_USED.
    EXPECT_EQ(pen->GetUsageFlags() & (OMF_CAN_BE_USED | OMF_SHOW_MESSAGE),
              OMF_SHOW_MESSAGE | (c.bUsage ? OMF_CAN_BE_USED : 0UL));
    pen->Delete();
  }
}

TEST_F(DoorEntity, TheDetectionBoxReachesTheSidesWithDetectors) {
  // The model is 2 wide and 0.2 deep; extra area widens it first.
  const struct {
    BOOL bFront, bBack;
    FLOAT fExtra, fSafety;
    BOOL bBox;
    FLOAT fZ0, fZ1, fWidth;
  } acase[] = {
    {TRUE, FALSE, 0.0f, 0.25f, TRUE, 0.25f, 2.0f, 2.0f},
    {FALSE, TRUE, 0.0f, 0.25f, TRUE, -2.0f, -0.25f, 2.0f},
    {TRUE, TRUE, 0.5f, 0.0f, TRUE, -3.5f, 3.5f, 3.0f},
    {FALSE, FALSE, 0.0f, 0.0f, FALSE, 0, 0, 0},
    {FALSE, FALSE, 0.0f, -0.5f, TRUE, -0.5f, 0.5f, 2.0f},
  };
  // With a safety offset of 0.25 the front box runs from 0.25 to 2 along z, and the back box
  // mirrors it. An extra area of 0.5 widens 2 to 2 + 2 × 0.5 = 3 and moves the reach to 3.5 on
  // both sides. Without detectors there is no box, unless the safety offset is negative: -0.5
  // gives one from -0.5 to 0.5.
  for (const auto &c : acase) {
    CDoorProperties *pdp = NewProperties(dtsDoorModel(0));
    pdp->ep_bDetectorFront = c.bFront;
    pdp->ep_bDetectorBack = c.bBack;
    pdp->ep_fExtraArea = c.fExtra;
    pdp->ep_fSafetyOffset = c.fSafety;
    pdp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(10, 0, 0));
    CDoorEntity *pen = Place(pdp);
    CPrimitiveHull *phu = pen->en_phuDetectionArea;
    ASSERT_EQ(phu != nullptr, c.bBox);
    if (phu != nullptr) {
      EXPECT_EQ(phu->hu_pdPrimitive.pd_prtType, PRT_BOX);
      EXPECT_NEAR(phu->hu_pdPrimitive.pd_fSizeX, c.fWidth, 1e-5f);
      // The height stays at the model's 2 in the case with extra area too, which widens the box
      // only sideways and in depth.
      EXPECT_NEAR(phu->hu_pdPrimitive.pd_fSizeY, 2.0f, 1e-5f);
      EXPECT_NEAR(phu->hu_pdPrimitive.pd_fSizeZ, c.fZ1 - c.fZ0, 1e-5f);
      const Vector3f v = phu->GetAbsolutePlacement().v;
      EXPECT_NEAR(v.x, 10.0f, 1e-5f);
      EXPECT_NEAR(v.y, 1.0f, 1e-5f);
      // The hull is placed by its centre, so the front case expects (0.25 + 2) / 2 = 1.125 with a
      // depth of 1.75. Likewise y is 1, half the height of a box that starts at the floor.
      EXPECT_NEAR(v.z, (c.fZ0 + c.fZ1) / 2, 1e-5f);
      EXPECT_EQ(phu->hu_caCategory.ca_idCategory, IDENT("playerdetector"));
    }
    pen->Delete();
  }
}

TEST_F(DoorEntity, AModelWithoutTheMechanismIsNamedAndStillAnimates) {
  // The log has to be caught before Place, because the warning comes while the door is being set
  // up.
  CLogLines ll(LL_WARNING);
  CDoorProperties *pdp = NewProperties(dtsDoorModel(0));
  CDoorEntity *pen = Place(pdp);
  EXPECT_TRUE(ll.Has(CString::PrintF("Model configuration for a door with ID %1 doesn't have a mechanism.\n",
                                     pdp->ep_ulEntityID).ConstData()));
  EXPECT_EQ(pen->en_pmcMechanism, nullptr);
  Touch(pen);
  EXPECT_NE(pen->FindCurrentPlay(), nullptr);
  pen->Delete();

  // A second log starts empty, so the warning of the first door cannot count against the door that
  // has its mechanism.
  CLogLines llWith(LL_WARNING);
  pen = Place(NewProperties(dtsDoorModel(DTS_MECHANISM)));
  ASSERT_NE(pen->en_pmcMechanism, nullptr);
  EXPECT_EQ(pen->en_pmcMechanism->GetPartCount(), 3);
  EXPECT_EQ(pen->GetAspect(IDENT("Left")), pen->en_pmcMechanism->GetPartAspect(1));
  EXPECT_TRUE(llWith.Lines().empty());
  pen->Delete();
}

TEST_F(DoorEntity, ItSoundsWhenItStartsMovingAndWhenItStops) {
  // dtsDoorModel builds the sound scheme only when a sound is passed along with DTS_SOUNDS.
  // "Moving" and "Close" share that one sound, so it is the channel's flags that tell which of the
  // two is playing.
  CDoorEntity *pen = Place(NewProperties(dtsDoorModel(DTS_SOUNDS, df_pbs.Get())));
  Touch(pen);
  ASSERT_NE(MovingChannel(pen), nullptr);
  EXPECT_EQ(MovingChannel(pen)->sc_pbsPlaying.Get(), df_pbs.Get());
  EXPECT_EQ(MovingChannel(pen)->sc_ulFlags, DOOR_SOUND_MOVING_FLAGS);
  EXPECT_TRUE(pen->IsStepping());
  ASSERT_TRUE(RunPending(pen));
  ASSERT_TRUE(RunPending(pen));
  EXPECT_EQ(MovingChannel(pen)->sc_ulFlags, DOOR_SOUND_CLOSE_FLAGS);
  EXPECT_FALSE(pen->IsStepping());
  pen->Delete();
  // Without the terms the motion's channel just stops.
  pen = Place(NewProperties(dtsDoorModel(0)));
  // The model has no sound terms, so the test puts a sound into the channel by hand; otherwise the
  // null check at the end would hold without the door stopping anything.
  MovingChannel(pen)->sc_pbsPlaying = df_pbs.Get();
  Touch(pen);
  ASSERT_TRUE(RunPending(pen));
  ASSERT_TRUE(RunPending(pen));
  EXPECT_EQ(MovingChannel(pen)->sc_pbsPlaying.Get(), nullptr);
  pen->Delete();
}

TEST_F(DoorEntity, BootClosesAndResetsIt) {
  CDoorProperties *pdp = NewProperties(dtsDoorModel(DTS_MECHANISM));
  pdp->ep_bLocked = TRUE;
  CDoorEntity *pen = Place(pdp);
  EXPECT_TRUE(pen->en_bLocked);
  pen->Unlock();
  pen->EnableUsage();
  pen->Open();
  CMechanism *pmchOld = pen->en_pmcMechanism;
  // The door is opening at this point, with a call pending and its usage enabled, so the state,
  // the animation and the schedule all have something to reset.
  pen->OnBoot();
  EXPECT_TRUE(pen->en_bLocked);
  EXPECT_EQ(pen->en_dsState, DS_CLOSED);
  EXPECT_EQ(pen->en_dsNetState, DS_CLOSED);
  EXPECT_EQ(pen->en_dfFlags, 0UL);
  EXPECT_TRUE(pen->en_idCurrentAnimation.IsEmpty());
  EXPECT_EQ(pen->FindCurrentPlay(), nullptr);
  EXPECT_FALSE(pen->IsStepping());
  // A FinishedMoving left over from the interrupted opening would carry the freshly closed door on
  // towards DS_OPEN, so the boot has to drop it.
  EXPECT_EQ(Pending(pen), nullptr);
  EXPECT_NE(pen->en_pmcMechanism, nullptr);
  (void)pmchOld;
  pen->Delete();
}

TEST_F(DoorEntity, WithoutAModelItMakesAnEmptyOneAndWorks) {
  CDoorProperties *pdp = NewProperties(nullptr);
  CDoorEntity *pen = Place(pdp);
  // The model the door makes is stored in its properties, and the renderable shows that same
  // object, so later reads through either agree.
  ASSERT_NE(pdp->ep_pmcModel.Get(), nullptr);
  EXPECT_EQ(pen->en_pre->GetModelConfiguration(), pdp->ep_pmcModel.Get());
  Box3f box;
  pen->GetBoundingBox(box);
  EXPECT_EQ(box, pdp->ep_pmcModel->GetBoundingBox());
  pen->Open();
  EXPECT_EQ(pen->en_dsState, DS_OPENING);
  ASSERT_TRUE(RunPending(pen));
  ASSERT_TRUE(RunPending(pen));
  EXPECT_EQ(pen->en_dsState, DS_OPEN);
  pen->Delete();
}

TEST_F(DoorEntity, ThePropertiesAnswerTheEditor) {
  CDoorProperties *pdp = NewProperties(dtsDoorModel(0));
  pdp->ep_vStretch = Vector3f(2, -1, 1);
  const Box3f box = pdp->GetEditorBox();
  // The model's box is scaled per axis: x from -1..1 to -2..2, while y from 0..2 turns into 0..-2
  // and must come back ordered as -2..0, since a box with its ends swapped would be empty.
  EXPECT_EQ(box, Box3f(-2.0f, -2.0f, -0.1f, 2.0f, 0.0f, 0.1f));
  pdp->ep_pmcModel = nullptr;
  // Without a model the editor gets a cube with sides of 1.1; the stretch of (2, -1, 1) is still
  // set but does not scale it.
  EXPECT_EQ(pdp->GetEditorBox(), Box3f(-0.55f, -0.55f, -0.55f, 0.55f, 0.55f, 0.55f));
  pdp->ep_vStretch = Vector3f(1, 0, 0);
  pdp->ep_fCullDistance = 10.0f;
  pdp->SetEditorSize(Vector3f(0, 3, 0));
  // The cull distance follows the overall size, 10 × 3 / 1 = 30. A ratio taken axis by axis would
  // divide by the old stretch's zero in y.
  EXPECT_FLOAT_EQ(pdp->ep_fCullDistance, 30.0f);
  Vector3f vSize;
  EXPECT_TRUE(pdp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(0, 3, 0));
  CString strCommand;
  CVariantList vl;
  EXPECT_TRUE(pdp->GetExecutionCommand_EDT(strCommand, vl));
  EXPECT_STREQ(strCommand.ConstData(), "Command.SwitchToEditor");
  ASSERT_EQ(vl.vl_avnt.Count(), 1);
  EXPECT_STREQ(vl.vl_avnt[0].GetString().ConstData(), "Collision editor");
  // No entity was made from these properties, so they are deleted directly instead of through a
  // door's Delete.
  obDeleteObject(pdp);
}

TEST_F(DoorEntity, ADoorReadWithoutItsAspectsBuildsThemFromItsOwnCopies) {
  CDoorProperties *pdp = NewProperties(dtsDoorModel(DTS_MECHANISM));
  pdp->ep_vStretch = Vector3f(2, 1, 1);
  pdp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(3, 0, -4));
  pdp->ep_bPlayersOnly = FALSE;
  CDoorEntity *pen = Place(pdp);
  // The description and the placement are copied by value, because DeleteParts removes the hull
  // they are read from.
  const CPrimitiveDesc pdBox = pen->en_phuDetectionArea->hu_pdPrimitive;
  const QuatVect qvBox = pen->en_phuDetectionArea->GetAbsolutePlacement();
  // A world read from its file (or a saved game) holds no aspects.
  pen->DeleteParts();
  ASSERT_EQ(pen->en_pre, nullptr);
  pen->OnWorldStarted();
  ASSERT_NE(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_pre->GetModelConfiguration(), pdp->ep_pmcModel.Get());
  EXPECT_EQ(pen->en_pre->GetStretch(), Vector3f(2, 1, 1));
  EXPECT_EQ(pen->en_pre->GetAbsolutePlacement().v, Vector3f(3, 0, -4));
  EXPECT_NE(pen->en_pmcMechanism, nullptr);
  ASSERT_NE(pen->en_phuDetectionArea, nullptr);
  EXPECT_EQ(pen->en_phuDetectionArea->hu_pdPrimitive.pd_fSizeX, pdBox.pd_fSizeX);
  EXPECT_EQ(pen->en_phuDetectionArea->hu_pdPrimitive.pd_fSizeZ, pdBox.pd_fSizeZ);
  EXPECT_EQ(pen->en_phuDetectionArea->GetAbsolutePlacement().v, qvBox.v);
  // With ep_bPlayersOnly off the rebuilt box is a "detector", not the "playerdetector" of the
  // default properties, so the rebuild has to carry this setting over too.
  EXPECT_EQ(pen->en_phuDetectionArea->hu_caCategory.ca_idCategory, IDENT("detector"));
  EXPECT_NE(pen->en_hssMoving.Get(), nullptr);
  EXPECT_NE(pen->en_hssAnimEvents.Get(), nullptr);
  EXPECT_NE(pen->en_hdaehAnimEventHandler.Get(), nullptr);
  // Built once: a second start keeps them.
  CModelRenderable *pmr = pen->en_pre;
  pen->OnWorldStarted();
  EXPECT_EQ(pen->en_pre, pmr);
  pen->Delete();
}

TEST_F(DoorEntity, ADoorRestoredInTheMiddleOfItsMotionGoesOnFromWhereItWas) {
  CDoorEntity *pen = Place(NewProperties(dtsDoorModel(DTS_MECHANISM)));
  Touch(pen);
  StepTo(Now() + atsSeconds(0.5));
  // What the writer keeps of the motion, then a saved game without aspects.
  pen->mdPreWrite();
  // The parts may go only after mdPreWrite, which needs the animation still playing to note how
  // far it has come.
  pen->DeleteParts();
  pen->OnAfterRestore();
  ASSERT_NE(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_dsState, DS_OPENING);
  EXPECT_STREQ(pen->en_idCurrentAnimation.GetName(), "Open");
  // No time passes between the writing and the restoring, so the door must go on at the 0.5 s it
  // had reached, not start "Open" again.
  EXPECT_NEAR(pen->GetCurrentAnimOffset(), 0.5f, 1e-4f);
  pen->Delete();
}
