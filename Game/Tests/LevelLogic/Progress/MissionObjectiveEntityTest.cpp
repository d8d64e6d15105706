// Mission objectives: their rendering order, the outcome's music and its
// conditions, the wait for the game information, replication to clients,
// chapter-save restores, the copied and repaired values and the placement.

#include "Game/Tests/LevelLogic/Progress/ProgressSupport.h"
#include "Game/LevelLogic/Progress/MissionObjectiveEntity.h"
#include "Game/Rules/GameInfo/StoredChapterStatus.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <cmath>
#include <vector>

namespace {

// Makes mission objectives, changes their state and checks both the stored values and the step
// that is waiting to run. Activate, MarkDone and MarkFailed set the state at once but leave the
// rest to a pending step, which runs when Wait lets time pass. The step for an outcome may start
// music and then leave a notification pending until the music's period is over. The fixture owns
// the properties and the two sounds. It also puts back the game information handle, which one test
// takes away.
class MissionObjective : public ProgressFixture {
protected:
  // Two separate sounds, so that Playing can tell the outcomes apart by comparing pointers. The
  // fixture's references keep them for the whole test.
  Ptr<CStaticSound> mo_pbsHappy = sndtestStaticSound(1.0f);
  Ptr<CStaticSound> mo_pbsSad = sndtestStaticSound(0.5f);
  // Everything NewProperties makes, kept here so that TearDown can delete it.
  std::vector<CMissionObjectiveProperties *> mo_apmop;

  void TearDown(void) override {
    // A test that took the game information away gets it back.
    gi_pwie->en_henGameInfoEntity = gi_pgie;
    for (CMissionObjectiveProperties *pmop : mo_apmop) obDeleteObject(pmop);
    // Repairs are reported once per member, so the record is cleared to let later tests see their
    // own reports.
    gmForgetValueRepairReports();
    ProgressFixture::TearDown();
  }
  // The reference stays good when more properties are made: the vector holds pointers, so only
  // these move when it grows, not the objects.
  CMissionObjectiveProperties &NewProperties(void) {
    mo_apmop.push_back(new (mdTypeOf<CMissionObjectiveProperties>()) CMissionObjectiveProperties);
    return *mo_apmop.back();
  }
  // An objective from the properties (default ones when null), in the world
  // information's list as the world's start puts it there.
  CMissionObjectiveEntity *NewObjective(CMissionObjectiveProperties *pmop = nullptr) {
    CMissionObjectiveEntity *pen = new (mdTypeOf<CMissionObjectiveEntity>()) CMissionObjectiveEntity;
    wldAddEntity(pen);
    pen->OnCreate(pmop != nullptr ? pmop : &NewProperties());
    gi_pwie->en_cenMissionObjectives.Add(pen);
    return pen;
  }
  // Music for both outcomes, which nothing else chooses.
  CMissionObjectiveEntity *NewPlayingObjective(CMissionObjectiveProperties *pmop = nullptr) {
    CMissionObjectiveEntity *pen = NewObjective(pmop);
    pen->en_pbsHappyMusic = mo_pbsHappy.Get();
    pen->en_pbsSadMusic = mo_pbsSad.Get();
    return pen;
  }
  // The method the objective will run next, or null when nothing is waiting. If ptm is given, it
  // receives the time at which the method is due.
  FFunctionThunk Pending(CMissionObjectiveEntity *pen, Time *ptm = nullptr) {
    return PendingCall(pen, mdTypeOf<CMissionObjectiveEntity>(), ptm);
  }
  // Looks through the objective's sound source to its channel, so the source must exist. Null
  // means that nothing plays.
  static CBaseSound *Playing(CMissionObjectiveEntity *pen) {
    return pen->en_hss.Get()->ss_pscChannel->sc_pbsPlaying.Get();
  }
};

TEST_F(MissionObjective, ObjectivesAreNumberedInTheOrderTheyAreGiven) {
  // Placement in the world has nothing to do with the order.
  CMissionObjectiveProperties &mopFar = NewProperties();
  mopFar.SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(100, 0, 0)));
  // Made first and placed far away, yet it is given third and gets index 2: neither creation nor
  // position counts.
  CMissionObjectiveEntity *penC = NewObjective(&mopFar);
  CMissionObjectiveEntity *penA = NewObjective();
  CMissionObjectiveEntity *penB = NewObjective();
  CMissionObjectiveEntity *penD = NewObjective();
  // -1 marks an objective that has not been given yet.
  for (CMissionObjectiveEntity *pen : {penA, penB, penC, penD}) EXPECT_EQ(pen->en_iRenderingIndex, -1);

  penA->Activate();
  penB->Activate();
  // The index is there at once, but the activation step itself is still waiting, as no time has
  // passed.
  EXPECT_EQ(Pending(penB), &mdMethodThunk<&CMissionObjectiveEntity::StateActivate>);
  // Never given: done or failed, it still takes its place in the order.
  penC->MarkDone();
  EXPECT_EQ(penA->en_iRenderingIndex, 0);
  EXPECT_EQ(penB->en_iRenderingIndex, 1);
  EXPECT_EQ(penC->en_iRenderingIndex, 2);
  EXPECT_EQ(penC->en_mosMissionObjectiveState, MOS_ACCOMPLISHED);
  // Failing works like being done: with 0 to 2 taken, this one gets 3 without ever having been
  // activated.
  penD->MarkFailed();
  EXPECT_EQ(penD->en_iRenderingIndex, 3);
  EXPECT_EQ(penD->en_mosMissionObjectiveState, MOS_FAILED);

  // Given before: the index of the activation stays.
  penA->MarkDone();
  penB->MarkFailed();
  EXPECT_EQ(penA->en_iRenderingIndex, 0);
  EXPECT_EQ(penB->en_iRenderingIndex, 1);
  EXPECT_EQ(Pending(penA), &mdMethodThunk<&CMissionObjectiveEntity::StateAccomplished>);
  EXPECT_EQ(Pending(penB), &mdMethodThunk<&CMissionObjectiveEntity::StateFailed>);
  // Any state may follow any other; giving it again numbers it again.
  penA->Activate();
  // The numbers 0 to 3 are used, so the repeated activation takes 4 and the old index 0 is given
  // up.
  EXPECT_EQ(penA->en_iRenderingIndex, 4);
  EXPECT_EQ(penA->en_mosMissionObjectiveState, MOS_ACTIVATED);
}

TEST_F(MissionObjective, TheOutcomesMusicPlaysOnlyWhenItHasSomethingToSayNotifiesAndHasMusic) {
  struct SCase {
    BOOL bAccomplished;
    const char *strToSay;
    BOOL bNotify;
    BOOL bPlayMusic;
    BOOL bHasMusic;
    BOOL bPlays;
  };
  // The first two rows meet all the conditions, one for each outcome. Each of the others drops a
  // single one: the text, the notification, the music setting or the music itself. That one alone
  // must be enough to keep it silent.
  const SCase acs[] = {
    {TRUE, "Done", TRUE, TRUE, TRUE, TRUE},     {FALSE, "Lost", TRUE, TRUE, TRUE, TRUE},
    {TRUE, "", TRUE, TRUE, TRUE, FALSE},        {FALSE, "Lost", FALSE, TRUE, TRUE, FALSE},
    {TRUE, "Done", TRUE, FALSE, TRUE, FALSE},   {FALSE, "Lost", TRUE, TRUE, FALSE, FALSE},
  };
  for (const SCase &c : acs) {
    SCOPED_TRACE(testing::Message() << c.bAccomplished << " '" << c.strToSay << "' " << c.bNotify << c.bPlayMusic
                                    << c.bHasMusic);
    // New properties for each case, with the settings of the tested outcome filled in. The other
    // outcome keeps its default text and switches.
    CMissionObjectiveProperties &mop = NewProperties();
    (c.bAccomplished ? mop.ep_strObjAccomplishedToSay : mop.ep_strObjFailedToSay).ts_strValue = c.strToSay;
    (c.bAccomplished ? mop.ep_bNotifyObjAccomplished : mop.ep_bNotifyObjFailed) = c.bNotify;
    (c.bAccomplished ? mop.ep_bPlayHappyMusic : mop.ep_bPlaySadMusic) = c.bPlayMusic;
    // The periods differ, so the time of the notification shows which of them was used.
    mop.ep_fHappyMusicPeriod = 2.0f;
    mop.ep_fSadMusicPeriod = 3.0f;
    CMissionObjectiveEntity *pen = c.bHasMusic ? NewPlayingObjective(&mop) : NewObjective(&mop);
    pen->Activate();
    if (c.bAccomplished) {
      pen->MarkDone();
    } else {
      pen->MarkFailed();
    }
    // Long enough for the outcome's step to run, and far shorter than either music period, so the
    // notification is still waiting.
    Wait(0.01f);
    Time tmNotify{0};
    const FFunctionThunk pfPending = Pending(pen, &tmNotify);
    if (!c.bPlays) {
      EXPECT_EQ(Playing(pen), nullptr);
      // Without music there is no notification left waiting either.
      EXPECT_EQ(pfPending, nullptr);
      continue;
    }
    EXPECT_EQ(Playing(pen), c.bAccomplished ? (CBaseSound *)mo_pbsHappy.Get() : (CBaseSound *)mo_pbsSad.Get());
    // Compared as a whole: the channel has the music flag and no other.
    EXPECT_EQ(pen->en_hss.Get()->ss_pscChannel->sc_ulFlags, (ULONG)SCF_MUSIC);
    EXPECT_EQ(pfPending, c.bAccomplished ? &mdMethodThunk<&CMissionObjectiveEntity::SendAccomplishedNotification>
                                         : &mdMethodThunk<&CMissionObjectiveEntity::SendFailedNotification>);
    // The notification waits for the music's period. With 2.0 s, less the 0.01 s already passed,
    // about 1.99 s remain, so 1.9 leaves some room for the length of a tick.
    EXPECT_GT(tmNotify, Now() + ectDelay(c.bAccomplished ? 1.9f : 2.9f));
  }
}

TEST_F(MissionObjective, WithTheDefaultPropertiesAccomplishmentAndFailurePlayNothing) {
  // Even with music there to play.
  CMissionObjectiveEntity *penDone = NewPlayingObjective();
  CMissionObjectiveEntity *penFailed = NewPlayingObjective();
  // The outcome is set without an activation before it, which is allowed.
  penDone->MarkDone();
  penFailed->MarkFailed();
  Wait(0.01f);
  for (CMissionObjectiveEntity *pen : {penDone, penFailed}) {
    EXPECT_EQ(Playing(pen), nullptr);
    EXPECT_EQ(Pending(pen), nullptr);
  }
  // As set up, an objective has no music at all: with everything else
  // asking for it, still nothing plays.
  CMissionObjectiveProperties &mop = NewProperties();
  mop.ep_strObjAccomplishedToSay.ts_strValue = "Done";
  mop.ep_bNotifyObjAccomplished = TRUE;
  CMissionObjectiveEntity *pen = NewObjective(&mop);
  // The set-up gives neither outcome a sound, so the settings above have nothing to play.
  EXPECT_EQ(pen->en_pbsHappyMusic.Get(), nullptr);
  EXPECT_EQ(pen->en_pbsSadMusic.Get(), nullptr);
  pen->MarkDone();
  Wait(0.01f);
  EXPECT_EQ(Playing(pen), nullptr);
  EXPECT_EQ(Pending(pen), nullptr);
}

TEST_F(MissionObjective, GivenBeforeTheGameInformationItWaitsForItAThinkAtATime) {
  // Takes away the handle that the activation step needs. TearDown restores it even if the test
  // ends early.
  gi_pwie->en_henGameInfoEntity = nullptr;
  CMissionObjectiveEntity *pen = NewObjective();
  pen->Activate();
  for (INDEX i = 0; i < 3; i++) {
    Wait(0.05f);
    Time tmNext{0};
    // The step finds no game information and puts itself back in the queue, so after each wait the
    // same method is pending again.
    EXPECT_EQ(Pending(pen, &tmNext), &mdMethodThunk<&CMissionObjectiveEntity::StateActivate>);
    // Due almost at once: it tries again at the next think and not after a longer pause.
    EXPECT_LT(tmNext, Now() + ectDelay(0.001f));
  }
  gi_pwie->en_henGameInfoEntity = gi_pgie;
  Wait(0.05f);
  // With the information back, one more run finishes the step and nothing is queued again.
  EXPECT_EQ(Pending(pen), nullptr);
  EXPECT_EQ(pen->en_mosMissionObjectiveState, MOS_ACTIVATED);
}

TEST_F(MissionObjective, AClientTakesTheFirstUpdateQuietlyAndRunsLaterChanges) {
  SetRole(TRUE);
  CMissionObjectiveEntity *pen = NewPlayingObjective();
  // Written directly, as an update from the server would leave it; ApplyReceivedState then acts on
  // it.
  pen->en_mosNetMissionObjectiveState = MOS_ACCOMPLISHED;
  pen->ApplyReceivedState(0);
  EXPECT_EQ(pen->en_mosMissionObjectiveState, MOS_ACCOMPLISHED);
  EXPECT_FALSE(pen->en_bNeverReceivedUpdate);
  // The first update only takes over the state and clears the flag. No step is queued, so a client
  // that joins late hears nothing about an outcome reached before.
  EXPECT_EQ(Pending(pen), nullptr);

  // States the server cannot send change nothing.
  for (SLONG sl : {-1, 4, 77}) {
    pen->en_mosNetMissionObjectiveState = (MissionObjectiveState)sl;
    pen->ApplyReceivedState(0);
    EXPECT_EQ(pen->en_mosMissionObjectiveState, MOS_ACCOMPLISHED);
    EXPECT_EQ(Pending(pen), nullptr);
  }
  // The same state again runs nothing; a change runs its step.
  pen->en_mosNetMissionObjectiveState = MOS_ACCOMPLISHED;
  pen->ApplyReceivedState(0);
  EXPECT_EQ(Pending(pen), nullptr);
  pen->en_mosNetMissionObjectiveState = MOS_FAILED;
  pen->ApplyReceivedState(0);
  EXPECT_EQ(pen->en_mosMissionObjectiveState, MOS_FAILED);
  EXPECT_EQ(Pending(pen), &mdMethodThunk<&CMissionObjectiveEntity::StateFailed>);
  pen->en_mosNetMissionObjectiveState = MOS_ACTIVATED;
  pen->ApplyReceivedState(0);
  // No time has passed since the failure, so its step was still waiting. The newer change takes
  // its place.
  EXPECT_EQ(Pending(pen), &mdMethodThunk<&CMissionObjectiveEntity::StateActivate>);

  // The sender copies the state before an update.
  pen->en_mosNetMissionObjectiveState = MOS_NONE;
  pen->PrepareNetSync();
  EXPECT_EQ(pen->en_mosNetMissionObjectiveState, MOS_ACTIVATED);
}

TEST_F(MissionObjective, AChapterSaveRestoresStateAndIndexWithoutRunningTheState) {
  CStoredLevelStatus *psls = new (mdTypeOf<CStoredLevelStatus>()) CStoredLevelStatus;
  // Each entry holds the entity's ID, its state and its rendering index, in that order.
  psls->sls_scsCurrentChapter.scs_amodMissionObjectives.Push() = {31, MOS_ACCOMPLISHED, 4};
  psls->sls_scsCurrentChapter.scs_amodMissionObjectives.Push() = {32, MOS_FAILED, 2};
  gi_pgie->SetStoredLevelStatus(psls);
  // Deleted before the restore runs, so the game information has to work from its own copy of the
  // status.
  obDeleteObject(psls);
  CMissionObjectiveEntity *penDone = NewPlayingObjective();
  CMissionObjectiveEntity *penFailed = NewPlayingObjective();
  // The saved entries are matched to objectives by entity ID, so the IDs must be in place before
  // the restore.
  penDone->en_ulEntityID = 31;
  penFailed->en_ulEntityID = 32;
  gi_pgie->RestoreBeaconsAndObjectives();
  EXPECT_EQ(penDone->en_mosMissionObjectiveState, MOS_ACCOMPLISHED);
  EXPECT_EQ(penDone->en_iRenderingIndex, 4);
  EXPECT_EQ(penFailed->en_mosMissionObjectiveState, MOS_FAILED);
  EXPECT_EQ(penFailed->en_iRenderingIndex, 2);
  // Only the values come back. The outcome steps are not queued, although both objectives have
  // music and an outcome.
  for (CMissionObjectiveEntity *pen : {penDone, penFailed}) EXPECT_EQ(Pending(pen), nullptr);
  // The next objective given comes after them.
  CMissionObjectiveEntity *pen = NewObjective();
  pen->Activate();
  // One more than the highest restored index, 4. Counting the two restored objectives would have
  // given 2 and a clash with penFailed.
  EXPECT_EQ(pen->en_iRenderingIndex, 5);
}

TEST_F(MissionObjective, ItCopiesItsSettingsAsTheyAreAndRepairsBrokenOnes) {
  CMissionObjectiveProperties &mop = NewProperties();
  mop.ep_bVisibleOnScanner = FALSE;
  mop.ep_strObjAdded.ts_strValue = "Find the key";
  mop.ep_strObjAddedToSay.ts_strValue = "A key";
  // The three stay times are 4, 5 and 6, so a value copied into the wrong field would be noticed.
  mop.ep_fObjAddedStay = 4.0f;
  mop.ep_pbsObjAdded = mo_pbsHappy.Get();
  mop.ep_pbsObjAccomplishedOverride = mo_pbsSad.Get();
  mop.ep_fObjAccomplishedStay = 5.0f;
  mop.ep_fObjFailedStay = 6.0f;
  // Periods are not clamped.
  mop.ep_fHappyMusicPeriod = -1.0f;
  mop.ep_fSadMusicPeriod = 7.0f;
  mop.ep_fOrvantaIconAppearingPeriod = -2.0f;
  mop.ep_bNotifyObjFailed = TRUE;
  CMissionObjectiveEntity *pen = NewObjective(&mop);
  EXPECT_FALSE(pen->en_bVisibleOnScanner);
  EXPECT_STREQ(pen->en_strObjAdded.ts_strValue, "Find the key");
  EXPECT_EQ(pen->en_strObjAdded.ts_strHeader, mop.ep_strObjAdded.ts_strHeader);
  EXPECT_STREQ(pen->en_strObjAddedToSay.ts_strValue, "A key");
  EXPECT_EQ(pen->en_fObjAddedStay, 4.0f);
  EXPECT_EQ(pen->en_pbsObjAdded.Get(), mo_pbsHappy.Get());
  // The sound named as an override in the properties becomes the entity's accomplished sound. No
  // such sound was given for failure, which stays null.
  EXPECT_EQ(pen->en_pbsObjAccomplished.Get(), mo_pbsSad.Get());
  EXPECT_EQ(pen->en_pbsObjFailed.Get(), nullptr);
  EXPECT_EQ(pen->en_fObjAccomplishedStay, 5.0f);
  EXPECT_EQ(pen->en_fObjFailedStay, 6.0f);
  // Negative periods are copied unchanged by the set-up.
  EXPECT_EQ(pen->en_fHappyMusicPeriod, -1.0f);
  EXPECT_EQ(pen->en_fSadMusicPeriod, 7.0f);
  EXPECT_EQ(pen->en_fOrvantaIconAppearingPeriod, -2.0f);
  EXPECT_FALSE(pen->en_bNotifyObjAccomplished);
  EXPECT_TRUE(pen->en_bNotifyObjFailed);
  EXPECT_EQ(pen->en_mosMissionObjectiveState, MOS_NONE);
  EXPECT_TRUE(pen->en_bNeverReceivedUpdate);

  // As read from a file: not finite takes the default, states outside the
  // four are none, an index below -1 is not given.
  CLogLines ll(LL_WARNING);
  mop.ep_fObjAddedStay = NAN;
  mop.ep_fHappyMusicPeriod = INFINITY;
  mop.ep_fOrvantaIconAppearingPeriod = -INFINITY;
  // Here the repair rests on the value not being finite: the stay time goes back to 2.0 and the
  // two periods to 0.0.
  mop.mdPostRead();
  EXPECT_EQ(mop.ep_fObjAddedStay, 2.0f);
  EXPECT_EQ(mop.ep_fHappyMusicPeriod, 0.0f);
  EXPECT_EQ(mop.ep_fOrvantaIconAppearingPeriod, 0.0f);
  // The entity has copies of its own, which a repair of the properties does not reach. They are
  // spoilt and repaired separately.
  pen->en_fObjFailedStay = NAN;
  pen->en_fSadMusicPeriod = -INFINITY;
  pen->en_mosMissionObjectiveState = (MissionObjectiveState)9;
  pen->en_mosNetMissionObjectiveState = (MissionObjectiveState)-4;
  // Anything below -1 becomes -1, which again means not given.
  pen->en_iRenderingIndex = -30;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_fObjFailedStay, 2.0f);
  EXPECT_EQ(pen->en_fSadMusicPeriod, 0.0f);
  EXPECT_EQ(pen->en_mosMissionObjectiveState, MOS_NONE);
  EXPECT_EQ(pen->en_mosNetMissionObjectiveState, MOS_NONE);
  EXPECT_EQ(pen->en_iRenderingIndex, -1);
  EXPECT_TRUE(ll.HasSubstring("ep_fObjAddedStay"));
  EXPECT_TRUE(ll.HasSubstring("en_mosNetMissionObjectiveState"));
}

TEST_F(MissionObjective, ItsMarkerPlacesItAndWithoutItItAnswersTheIdentity) {
  CMissionObjectiveProperties &mop = NewProperties();
  mop.SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  CMissionObjectiveEntity *pen = NewObjective(&mop);
  CEditorPrimitiveRenderable *pre = pen->en_hre.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pre->re_colColor, 0xFFFF7F3FUL);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(1, 1, 1));
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(1, 2, 3));
  ASSERT_NE(pen->en_hss.Get(), nullptr);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  // One unit on each side with the objective in the middle, hence half a unit in both directions.
  EXPECT_EQ(mop.GetEditorBox(), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));

  // A second set-up replaces the marker and the source.
  const Handle<CEditorPrimitiveRenderable> hreFirst = pen->en_hre;
  pen->OnCreate(&mop);
  EXPECT_EQ(hreFirst.Get(), nullptr);
  ASSERT_NE(pen->en_hre.Get(), nullptr);
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(1, 2, 3));

  // Copied before OnDelete, so that the end of the sound source can be seen without relying on the
  // entity's own handle.
  const Handle<CSoundSource> hss = pen->en_hss;
  // Called directly: the marker and the sound source go, while the object stays and can be asked
  // for its placement below.
  pen->OnDelete();
  EXPECT_EQ(hss.Get(), nullptr);
  // The world information's list holds no deleted objective.
  EXPECT_FALSE(gi_pwie->en_cenMissionObjectives.Contains(pen));
  CLogLines ll(LL_INFO);
  // Asked once and kept, so the logged line and the identity checked below come from the same
  // call.
  const QuatVect qv = pen->GetPlacement();
  EXPECT_TRUE(ll.Has("Mission objective entity returns invalid placement\n"));
  EXPECT_EQ(qv.v, Vector3f(0, 0, 0));
  EXPECT_EQ(qv.q, Quaternion::Identity());
}

}  // namespace
