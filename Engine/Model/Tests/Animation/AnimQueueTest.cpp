// The anim queue: fading states and their pruning, the order of played
// animations, positions and strengths over time, references and their
// finders.
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <algorithm>
#include <limits>

namespace {

// Drives an anim queue by a clock that the tests set by hand and checks its states, played
// animations and references. NewClearState or NewClonedState pushes a state, AddAnim puts
// animations into the newest one, and EvaluatePlayedAnim turns the current time into a position,
// frame and strength. A state has to exist before an animation can be added. States and animations
// get identifiers that count up from 1 within a queue, and clones keep those of their animations;
// references rely on this to find their target after entries have moved.
class AnimQueue : public CAnimTestFixture {
protected:
  Ptr<CAnimSet> aqt_pas = mdlNewAnimSet();
  Ptr<CAnimHost> aqt_pah = mdlNewAnimHost();
  CAnimTestQueue aqt_aq;
  void SetUp() override {
    CAnimTestFixture::SetUp();
    aqt_pah->AddAnimSet(aqt_pas);
    aqt_aq.atq_pah = aqt_pah;
    // Start times are taken from the current time, so beginning at zero lets the expected values
    // be read as seconds since the start.
    SetNow(0.0);
  }
  CAnimQueueImp &Imp(void) { return *aqt_aq.aq_paqi; }
  // The newest state's played animation at an index, evaluated now.
  PlayedAnimEval EvalNow(INDEX iPlayed = 0) {
    // The index counts in the state's own order, by group and then by addition, so it need not
    // match the order of the AddAnim calls. The state and the entry must exist.
    PlayedListImp *ppli = aqt_aq.GetNewestState();
    const PlayedAnimImp &pai = ppli->pli_apaPlayedAnims[iPlayed];
    return CAnimQueue::EvaluatePlayedAnim(tim_tmCurrentTime, ppli, &pai,
                                          CAnimHost::FindAnimation(aqt_pah, pai.pai_idAnimation));
  }
};

}  // namespace

TEST_F(AnimQueue, StatesAreDroppedOnlyBelowOneThatHasFadedIn) {
  struct SCase {
    DOUBLE dThird;
    INDEX ctStates;
    // With a fade of 0.5 s, the second state, begun at 1.0 s, is 0.4 faded in at 1.2 s, so the
    // first still shows through and all three stay. At 1.6 s it has had 0.6 s and covers the
    // first, which is dropped.
    ULONG ulFirstLeft;
  } aCases[] = {{1.2, 3, 1}, {1.6, 2, 2}};
  for (const SCase &c : aCases) {
    // A queue of its own for each case, so that the identifiers start at 1 again.
    CAnimTestQueue aq;
    SetNow(0.0);
    CAnimQueue::NewClearState(&aq, 0.5f);
    SetNow(1.0);
    CAnimQueue::NewClearState(&aq, 0.5f);
    SetNow(c.dThird);
    CAnimQueue::NewClearState(&aq, 0.5f);
    const CStaticStackArray<PlayedListImp> &apli = aq.aq_paqi->aq_aplLists;
    ASSERT_EQ(apli.Count(), c.ctStates) << c.dThird;
    EXPECT_EQ(apli[0].pli_ulIdent, c.ulFirstLeft);
    // The third state is number 3 in both cases: dropping a state does not renumber the others.
    EXPECT_EQ(apli[c.ctStates - 1].pli_ulIdent, 3u);
    EXPECT_EQ(apli[c.ctStates - 1].pli_tmStartTime, atsSeconds(c.dThird));
  }
}

TEST_F(AnimQueue, AFadeTimeOfZeroCoversAtOnce) {
  CAnimQueue::NewClearState(&aqt_aq, 0.5f);
  CAnimQueue::NewClearState(&aqt_aq, 0.0f);
  // The field holds one over the fade time, which zero does not have; 1 is stored instead.
  EXPECT_EQ(aqt_aq.GetNewestState()->pli_fOoFadeTime, 1.0f);
  // Pruning happens when a state is pushed and looks at the states already there, so the covered
  // first state stays until the next push.
  EXPECT_EQ(Imp().aq_aplLists.Count(), 2);
  const ULONG ulAge = Imp().aq_ulAge;
  CAnimQueue::NewClearState(&aqt_aq, 0.25f);
  // The clock has not moved, yet state 2 already covers state 1. One is dropped and one added, so
  // the count remains 2.
  EXPECT_EQ(Imp().aq_aplLists.Count(), 2);
  EXPECT_EQ(Imp().aq_aplLists[0].pli_ulIdent, 2u);
  EXPECT_FLOAT_EQ(aqt_aq.GetNewestState()->pli_fOoFadeTime, 4.0f);
  // The prune and the new state count once each.
  EXPECT_EQ(Imp().aq_ulAge, ulAge + 2);
}

TEST_F(AnimQueue, PlayedAnimationsAreOrderedByGroupThenByAddition) {
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // There is no state to add to yet: the call gives null and makes one report.
  EXPECT_EQ(CAnimQueue::AddAnim(&aqt_aq, IDENT("A"), 0, 1.0f, 1.0f, 0), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  CAnimQueue::NewClearState(&aqt_aq, 0.0f);
  const char *astrNames[] = {"First2", "Only0", "Second2", "Only1"};
  const INDEX aiGroups[] = {2, 0, 2, 1};
  for (INDEX i = 0; i < 4; i++) {
    PlayedAnimImp *ppai = CAnimQueue::AddAnim(&aqt_aq, IDENT(astrNames[i]), PAF_LOOPING, 2.0f, 0.75f, aiGroups[i]);
    ASSERT_NE(ppai, nullptr);
    // The identifier follows the order of addition, whatever place the group gives the entry. The
    // pointer is read before the next add, which may put an entry in front of this one.
    EXPECT_EQ(ppai->pai_ulIdent, (ULONG)i + 1);
    EXPECT_EQ(ppai->pai_fOoSpeedMul, 0.5f);
    EXPECT_EQ(ppai->pai_fAnimStrength, 0.75f);
  }
  // No state is pushed below, so this reference goes on showing the newest state through the later
  // adds and removals.
  const CStaticStackArray<PlayedAnimImp> &apai = aqt_aq.GetNewestState()->pli_apaPlayedAnims;
  const char *astrOrder[] = {"Only0", "Only1", "First2", "Second2"};
  ASSERT_EQ(apai.Count(), 4);
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(apai[i].pai_idAnimation, IDENT(astrOrder[i])) << i;

  // Removing a group walks from the newest; removing by name takes the newest.
  CAnimQueue::AddAnim(&aqt_aq, IDENT("Only0"), 0, 1.0f, 1.0f, 3);
  CAnimQueue::RemoveAnimGroup(&aqt_aq, 2);
  CAnimQueue::RemoveAnim(&aqt_aq, IDENT("Only0"));
  CAnimQueue::RemoveAnim(&aqt_aq, IDENT("Nothing"));
  // Of five entries, group 2 takes two and the name takes the "Only0" of group 3; the unknown name
  // takes none.
  ASSERT_EQ(apai.Count(), 2);
  // Group 0 is still there, so it was the later "Only0" that went.
  EXPECT_EQ(apai[0].pai_iAnimationGroup, 0);
  EXPECT_EQ(apai[1].pai_idAnimation, IDENT("Only1"));
}

TEST_F(AnimQueue, LoopingAndReversedPositions) {
  atsAddAnimation(aqt_pas, "Spin", 0, 9, 10.0f);
  CAnimQueue::NewClearState(&aqt_aq, 0.0f);
  CAnimQueue::AddAnim(&aqt_aq, IDENT("Spin"), PAF_LOOPING, 1.0f, 1.0f, 0);
  CAnimQueue::AddAnim(&aqt_aq, IDENT("Spin"), PAF_LOOPING | PAF_REVERSE, 1.0f, 1.0f, 0);
  // Both are in group 0, so index 1 is the reversed one. At time zero it stands on the last frame.
  EXPECT_FLOAT_EQ(EvalNow(1).pae_fPosition, 9.0f);
  SetNow(1.05);
  const PlayedAnimEval pae = EvalNow(0);
  // 1.05 s at 10 frames per second is 10.5 frames, which wraps by the span of 10 to 0.5. The
  // seconds checked below are not wrapped.
  EXPECT_NEAR(pae.pae_fPosition, 0.5f, 1e-5f);
  EXPECT_EQ(pae.pae_iFrame, 0);
  EXPECT_EQ(pae.pae_iSpan, 10);
  EXPECT_FLOAT_EQ(pae.pae_fSeconds, 1.05f);
  EXPECT_EQ(pae.pae_fStrength, 1.0f);
}

TEST_F(AnimQueue, ARemoveOnEndAnimationFadesOutOverItsStatesFadeTime) {
  atsAddAnimation(aqt_pas, "Shot", 0, 10, 10.0f);
  CAnimQueue::NewClearState(&aqt_aq, 0.5f);
  // Frames 0 to 10 at 10 per second end at 1 s, and the state's 0.5 s fade follows: strength 0.5
  // at 1.25 s and 0 from 1.5 s on.
  CAnimQueue::AddAnim(&aqt_aq, IDENT("Shot"), PAF_REMOVEONEND, 1.0f, 1.0f, 0);
  // Without the flag it holds its last frame at its own strength of 0.8.
  CAnimQueue::AddAnim(&aqt_aq, IDENT("Shot"), 0, 1.0f, 0.8f, 0);
  // At half speed it ends at 2 s and fades out from there; at double speed
  // it ends at 0.5 s.
  CAnimQueue::AddAnim(&aqt_aq, IDENT("Shot"), PAF_REMOVEONEND, 0.5f, 1.0f, 0);
  CAnimQueue::AddAnim(&aqt_aq, IDENT("Shot"), PAF_REMOVEONEND, 2.0f, 1.0f, 0);
  // Speed moves the end but does not stretch the fade: at double speed the end is 0.5 s and
  // strength is 0.5 a quarter second later, and at half speed the same happens at 2.25 s. The row
  // at 9 s checks that strength stops at zero and does not go negative.
  struct SCase {
    DOUBLE dNow;
    FLOAT fRemoveOnEnd, fHeld, fHalfSpeed, fDoubleSpeed;
  } aCases[] = {{0.5, 1.0f, 0.8f, 1.0f, 1.0f}, {0.75, 1.0f, 0.8f, 1.0f, 0.5f}, {1.25, 0.5f, 0.8f, 1.0f, 0.0f},
                {1.5, 0.0f, 0.8f, 1.0f, 0.0f}, {2.0, 0.0f, 0.8f, 1.0f, 0.0f}, {2.25, 0.0f, 0.8f, 0.5f, 0.0f},
                {9.0, 0.0f, 0.8f, 0.0f, 0.0f}};
  for (const SCase &c : aCases) {
    SetNow(c.dNow);
    EXPECT_FLOAT_EQ(EvalNow(0).pae_fStrength, c.fRemoveOnEnd) << c.dNow;
    EXPECT_FLOAT_EQ(EvalNow(1).pae_fStrength, c.fHeld) << c.dNow;
    EXPECT_FLOAT_EQ(EvalNow(2).pae_fStrength, c.fHalfSpeed) << c.dNow;
    EXPECT_FLOAT_EQ(EvalNow(3).pae_fStrength, c.fDoubleSpeed) << c.dNow;
  }
  // The clock goes back from 9 s; an evaluation depends on the time it is given and not on earlier
  // ones.
  SetNow(2.0);
  EXPECT_FLOAT_EQ(EvalNow(1).pae_fPosition, 10.0f);
  EXPECT_EQ(EvalNow(1).pae_iFrame, 10);
  // At 1.5 s the first and the fast one have faded out: the next cloned
  // state leaves them out.
  SetNow(1.5);
  CAnimQueue::NewClonedState(&aqt_aq, 0.5f);
  const CStaticStackArray<PlayedAnimImp> &apai = aqt_aq.GetNewestState()->pli_apaPlayedAnims;
  ASSERT_EQ(apai.Count(), 2);
  EXPECT_EQ(apai[0].pai_ulIdent, 2u);
  EXPECT_EQ(apai[1].pai_ulIdent, 3u);
  // The clone keeps the start time too, so the half-speed animation carries on where it was
  // instead of starting over.
  EXPECT_EQ(apai[1].pai_tmStartTime, atsSeconds(0.0));
}

TEST_F(AnimQueue, ClonesDropRemoveOnEndAnimationsTheHostNoLongerHas) {
  CAnimQueue::NewClearState(&aqt_aq, 0.5f);
  CAnimQueue::AddAnim(&aqt_aq, IDENT("Gone"), PAF_REMOVEONEND, 1.0f, 1.0f, 0);
  CAnimQueue::AddAnim(&aqt_aq, IDENT("Gone"), PAF_LOOPING, 1.0f, 1.0f, 0);
  CAnimQueue::NewClonedState(&aqt_aq, 0.5f);
  // The host has no "Gone", so there is no length to tell when it ends. The one to be removed at
  // its end is dropped, while the looping one needs no end and stays.
  ASSERT_EQ(aqt_aq.GetNewestState()->pli_apaPlayedAnims.Count(), 1);
  EXPECT_EQ(aqt_aq.GetNewestState()->pli_apaPlayedAnims[0].pai_ulFlags, (ULONG)PAF_LOOPING);

  // Without a host a clone changes nothing.
  CAnimTestQueue aqNoHost;
  CAnimQueue::NewClearState(&aqNoHost, 0.0f);
  const ULONG ulAge = aqNoHost.aq_paqi->aq_ulAge;
  CAnimQueue::NewClonedState(&aqNoHost, 0.0f);
  EXPECT_EQ(aqNoHost.aq_paqi->aq_aplLists.Count(), 1);
  // The age is unchanged as well, so the clone gave up before it pruned or added anything.
  EXPECT_EQ(aqNoHost.aq_paqi->aq_ulAge, ulAge);
}

TEST_F(AnimQueue, ManualStepFollowsTheTimeOffsetOnly) {
  atsAddAnimation(aqt_pas, "Dial", 0, 100, 10.0f);
  CAnimQueue::NewClearState(&aqt_aq, 0.0f);
  PlayedAnimImp *ppai = CAnimQueue::AddAnim(&aqt_aq, IDENT("Dial"), PAF_MANUAL_STEP, 1.0f, 1.0f, 0);
  // The offset alone gives the position: 2.5 s at 10 frames per second is frame 25, whether the
  // clock says 0, 3 or 70 s.
  ppai->pai_fTimeOffset = 2.5f;
  for (DOUBLE dNow : {0.0, 3.0, 70.0}) {
    SetNow(dNow);
    EXPECT_FLOAT_EQ(EvalNow().pae_fPosition, 25.0f) << dNow;
  }
}

TEST_F(AnimQueue, PositionsThatCannotBeWrappedGiveTheFirstFrame) {
  CAnimation *pan = atsAddAnimation(aqt_pas, "Odd", 5, 5, 10.0f);
  CAnimQueue::NewClearState(&aqt_aq, 0.0f);
  PlayedAnimImp *ppai = CAnimQueue::AddAnim(&aqt_aq, IDENT("Odd"), PAF_LOOPING, 1.0f, 1.0f, 0);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  struct SCase {
    INDEX iLast;
    FLOAT fFramesPerSec, fOffset, fSpeed;
  } aCases[] = {
    {5, 10.0f, 0.0f, 1.0f},       // looping, span 1: fine
    {4, 10.0f, 0.0f, 1.0f},       // last before first
    {9, fNaN, 0.0f, 1.0f},        // no frame rate
    {9, 10.0f, fNaN, 1.0f},       // no position
    {9, 10.0f, 0.0f, fInf},       // infinite speed
    {9, 10.0f, 3.0e38f, 1.0e9f},  // beyond every float
  };
  // A quarter second gives 2.5 frames; in the first case, with a span of 1, this wraps to 0.5 past
  // frame 5.
  SetNow(0.25);
  for (const SCase &c : aCases) {
    pan->an_iLastFrame = c.iLast;
    pan->an_fFramesPerSec = c.fFramesPerSec;
    ppai->pai_fTimeOffset = c.fOffset;
    ppai->pai_fSpeedMul = c.fSpeed;
    const PlayedAnimEval pae = EvalNow();
    // A comparison with NaN is false, so this also rules out a position that is not a number.
    EXPECT_GE(pae.pae_fPosition, 5.0f);
    // Where the last frame lies before the first, the first frame, 5, is the limit.
    EXPECT_LE(pae.pae_iFrame, std::max<INDEX>(c.iLast, 5));
    EXPECT_EQ(pae.pae_iFrame, (INDEX)pae.pae_fPosition) << c.iLast << " " << c.fOffset;
  }
  // Non-looping and far past the end: the last frame, without overflow.
  ppai->pai_ulFlags = 0;
  pan->an_iLastFrame = std::numeric_limits<INDEX>::max() - 1;
  pan->an_fFramesPerSec = 3.0e38f;
  // Offset times rate is about 9e76, too large for a FLOAT, so the position must be limited before
  // it becomes an INDEX.
  ppai->pai_fTimeOffset = 3.0e38f;
  ppai->pai_fSpeedMul = 1.0f;
  const PlayedAnimEval pae = EvalNow();
  EXPECT_EQ(pae.pae_iFrame, std::numeric_limits<INDEX>::max() - 1);
}

TEST_F(AnimQueue, ReferencesFindTheirAnimationUntilItsStateIsPruned) {
  CAnimQueue::NewClearState(&aqt_aq, 0.5f);
  SetNow(0.1);
  CAnimQueue::AddAnim(&aqt_aq, IDENT("Walk"), PAF_LOOPING, 1.0f, 1.0f, 0);
  // A reference holds the queue, the state's identifier and the animation's identifier, not a
  // pointer to the entry, so it can outlive its state.
  const PlayedAnim paOld = CAnimQueue::FindAnim(&aqt_aq, IDENT("Walk"));
  EXPECT_EQ(paOld.pa_ulList, 1u);
  EXPECT_EQ(paOld.pa_paq, &aqt_aq);
  EXPECT_EQ(CAnimQueue::GetAnimStartTime(&paOld), atsSeconds(0.1));
  CAnimQueue::SetAnimStartTime(&paOld, atsSeconds(0.05));
  // The setter writes to the entry in the queue; the reference itself carries no time.
  EXPECT_EQ(CAnimQueue::FindPlayingAnim(&paOld)->pai_tmStartTime, atsSeconds(0.05));

  SetNow(1.0);
  CAnimQueue::NewClonedState(&aqt_aq, 0.5f);
  const PlayedAnim paNew = CAnimQueue::FindAnim(&aqt_aq, IDENT("Walk"));
  // The animation is now in both states, and the search by name gives the newer one.
  EXPECT_EQ(paNew.pa_ulList, 2u);
  EXPECT_EQ(paNew.pa_ulAnim, paOld.pa_ulAnim);
  const PlayedAnim paNone = CAnimQueue::FindAnim(&aqt_aq, IDENT("Run"));
  // The mark of a failed search: both identifiers are -1 and the queue is null.
  EXPECT_EQ(paNone.pa_ulAnim, (ULONG)-1);
  EXPECT_EQ(paNone.pa_ulList, (ULONG)-1);
  EXPECT_EQ(paNone.pa_paq, nullptr);
  PlayedList pl;
  pl.pl_ulList = 1;
  pl.pl_paq = &aqt_aq;
  // State 2 has only just begun to fade in, so state 1 is still kept.
  EXPECT_NE(CAnimQueue::FindState(&pl), nullptr);

  // The next state prunes the first: the old reference finds nothing.
  SetNow(2.0);
  CAnimQueue::NewClearState(&aqt_aq, 0.5f);
  EXPECT_EQ(CAnimQueue::FindState(&pl), nullptr);
  EXPECT_EQ(CAnimQueue::FindPlayingAnim(&paOld), nullptr);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // A time has no null to return, so a reference that finds nothing gives zero and a report.
  EXPECT_EQ(CAnimQueue::GetAnimStartTime(&paOld), Time{0});
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // References that cannot be valid report and give nothing.
  EXPECT_EQ(CAnimQueue::FindPlayingAnim(&paNone), nullptr);
  EXPECT_EQ(CAnimQueue::FindState(nullptr), nullptr);
  CAnimQueue::NewClearState(nullptr, 0.0f);
  EXPECT_EQ(CAnimQueue::FindAnim(nullptr, IDENT("Walk")).pa_paq, nullptr);
  EXPECT_GT(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(AnimQueue, AWrittenQueueReadsBackWithItsStatesAndCounters) {
  CAnimQueue::NewClearState(&aqt_aq, 0.5f);
  SetNow(0.25);
  CAnimQueue::AddAnim(&aqt_aq, IDENT("Walk"), PAF_LOOPING | PAF_REVERSE, 1.5f, 0.5f, 2);
  CAnimQueue::NewClearState(&aqt_aq, 0.0f);
  CAnimQueue::AddAnim(&aqt_aq, IDENT("Wave"), PAF_MANUAL_STEP, 1.0f, 1.0f, 1);
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  // Written as the base type, so the test class's host pointer is no part of the file.
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CAnimQueue>(), static_cast<CAnimQueue *>(&aqt_aq));
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CAnimQueue>());
  const CAnimQueueImp &aqi = *static_cast<CAnimQueue *>(mp.mp_pvObject)->aq_paqi;
  EXPECT_EQ(aqi.aq_ulAge, Imp().aq_ulAge);
  // The counters are stored too; had they gone back to zero, the next state or animation would
  // repeat an identifier already in use.
  EXPECT_EQ(aqi.aq_ulPlayedLists, 2u);
  EXPECT_EQ(aqi.aq_ulPlayedAnims, 2u);
  ASSERT_EQ(aqi.aq_aplLists.Count(), 2);
  const PlayedListImp &pli = aqi.aq_aplLists[0];
  EXPECT_EQ(pli.pli_fOoFadeTime, 2.0f);
  ASSERT_EQ(pli.pli_apaPlayedAnims.Count(), 1);
  const PlayedAnimImp &pai = pli.pli_apaPlayedAnims[0];
  EXPECT_EQ(pai.pai_idAnimation, IDENT("Walk"));
  EXPECT_EQ(pai.pai_tmStartTime, atsSeconds(0.25));
  EXPECT_EQ(pai.pai_ulFlags, (ULONG)(PAF_LOOPING | PAF_REVERSE));
  EXPECT_EQ(pai.pai_fSpeedMul, 1.5f);
  EXPECT_EQ(pai.pai_iAnimationGroup, 2);
  EXPECT_EQ(aqi.aq_aplLists[1].pli_apaPlayedAnims[0].pai_ulFlags, (ULONG)PAF_MANUAL_STEP);
  // The references above point into the read object, so it is deleted last.
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}

TEST_F(AnimQueue, TheNewestAnimationIsTheLastAddedAndItsOffsetMovesItsStart) {
  atsAddAnimation(aqt_pas, "Fire", 0, 10, 10.0f);
  CAnimQueue::NewClearState(&aqt_aq, 0.0f);
  EXPECT_EQ(CAnimQueue::GetNewestAnim(&aqt_aq).pa_paq, nullptr);  // an empty state
  CAnimQueue::AddAnim(&aqt_aq, IDENT("Idle"), PAF_LOOPING, 1.0f, 1.0f, 5);
  // Added later in a lower group: first in the state, and still the newest.
  CAnimQueue::AddAnim(&aqt_aq, IDENT("Fire"), 0, 1.0f, 1.0f, 0);
  const PlayedAnim pa = CAnimQueue::GetNewestAnim(&aqt_aq);
  ASSERT_EQ(pa.pa_paq, &aqt_aq);
  // "Idle" has identifier 1 and "Fire" 2, so the newest is chosen by identifier and not by its
  // place in the state.
  EXPECT_EQ(CAnimQueue::FindPlayingAnim(&pa)->pai_idAnimation, IDENT("Fire"));
  CAnimQueue::SetAnimTimeOffset(&pa, 0.5f);
  // The clock is still at zero, so the offset of 0.5 s alone gives frame 5.
  EXPECT_FLOAT_EQ(EvalNow(0).pae_fPosition, 5.0f);
  CAnimQueue::SetAnimTimeOffset(&pa, std::numeric_limits<FLOAT>::quiet_NaN());
  // An offset that is not a number counts as none.
  EXPECT_FLOAT_EQ(EvalNow(0).pae_fPosition, 0.0f);
  // A clone keeps the identifiers: the newest stays the newest.
  CAnimQueue::NewClonedState(&aqt_aq, 0.0f);
  EXPECT_EQ(CAnimQueue::GetNewestAnim(&aqt_aq).pa_ulAnim, pa.pa_ulAnim);

  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(CAnimQueue::GetNewestAnim(nullptr).pa_ulAnim, (ULONG)-1);
  const PlayedAnim paNone;
  CAnimQueue::SetAnimTimeOffset(&paNone, 1.0f);
  // At least one report for each of the two bad calls, the null queue and the empty reference.
  EXPECT_GE(dbgGetCodeGuardReportCount(), ctReports + 2);
}
