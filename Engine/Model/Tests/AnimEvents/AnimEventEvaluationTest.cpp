// Evaluating the animation events of a queue between two time marks:
// which events fire, in which order, and when active events end.
#include "Engine/Model/Tests/AnimEvents/AnimEventTestSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <cmath>
#include <limits>

namespace {
// The tests share one queue, one handler and one log of what happened. Evaluate takes the earlier
// mark first, in seconds, and Happened hands over the log and empties it, so each check sees just
// what came since the last one.
class AnimEventEvaluation : public CAnimEventTestFixture {};
// A list with several entries needs its own parentheses inside EXPECT_EQ, because braces do not
// keep the preprocessor from splitting at the commas.
typedef std::vector<std::string> Texts;
}  // namespace

TEST_F(AnimEventEvaluation, EventsFireInHolderOrderAndPlayedAnimsInPlayedListOrder) {
  // The event at frame 8 is added before the one at frame 2, so firing in frame order would give a
  // different result from firing in holder order.
  CAnimation *panA = NewAnimation("A", 30);
  AddEvent(panA, "a-late", 8.0f);
  AddEvent(panA, "a-early", 2.0f);
  AddEvent(NewAnimation("B", 30), "b", 1.0f);
  AddEvent(NewAnimation("C", 30), "c", 9.0f);
  // Group order puts C (added last, group 0) before B (group 1).
  Play("A", 0, 1.0f, 0);
  Play("B", 0, 1.0f, 1);
  Play("C", 0, 1.0f, 0);
  // One second at 10 frames a second covers frames 0 to 10, so the four events all fall into a
  // single step and their order comes from the lists alone.
  Evaluate(0.0, 1.0);
  EXPECT_EQ(Happened(), (Texts{"start:a-late", "start:a-early", "start:c", "start:b"}));
}

TEST_F(AnimEventEvaluation, AnEventFiresOnceWhenItsFrameIsPassedAndNeverWhenItsFrameIsNoNumber) {
  CAnimation *pan = NewAnimation("Walk", 10);
  // No comparison with a NaN holds, and the infinities lie outside any stretch of frames. They
  // share the animation with ordinary events to show that they do not disturb those.
  AddEvent(pan, "nan", std::numeric_limits<FLOAT>::quiet_NaN());
  AddEvent(pan, "inf", std::numeric_limits<FLOAT>::infinity());
  AddEvent(pan, "-inf", -std::numeric_limits<FLOAT>::infinity());
  AddEvent(pan, "five", 5.0f);
  // The end frame of a non-looping animation counts as just before it.
  AddEvent(pan, "last", 10.0f);
  Play("Walk");
  // Times are seconds and the animation runs 10 frames a second, so 0.45 is frame 4.5. Because the
  // later mark is left out of a step, frame 5 waits for the step that begins at 0.5, and two
  // adjoining steps never fire it twice.
  struct {
    DOUBLE dLast, dNow;
    Texts astrFired;
  } aCases[] = {
    {0.0, 0.45, {}},
    {0.45, 0.5, {}},          // the marks are [earlier, later): 4.5 to 5
    {0.5, 0.95, {"start:five"}},
    {0.95, 2.0, {"start:last"}},
    {2.0, 3.0, {}},           // held at the end frame
    {3.0, 3.0, {}},
  };
  for (const auto &c : aCases) {
    Evaluate(c.dLast, c.dNow);
    EXPECT_EQ(Happened(), c.astrFired) << c.dLast << " to " << c.dNow;
  }
}

TEST_F(AnimEventEvaluation, EqualMarksFireNothingButStillEndEventsWhoseAnimationIsGone) {
  CAnimation *pan = NewAnimation("Loop", 9);
  // The last argument makes this an active event, one that is recorded until it ends. "other" is
  // not, which is why one record is expected below.
  AddEvent(pan, "hum", 2.0f, 0, TRUE);
  AddEvent(NewAnimation("Other", 9), "other", 0.0f);
  Play("Loop", PAF_LOOPING);
  Play("Other", PAF_LOOPING);
  Evaluate(0.0, 0.25);
  EXPECT_EQ(Happened(), (Texts{"start:hum", "start:other"}));
  ASSERT_EQ(Active().Count(), 1);
  // Equal marks span no frames, so nothing can start, and the record stays because its animation
  // is still played.
  Evaluate(0.25, 0.25);
  EXPECT_EQ(Happened(), Texts{});
  EXPECT_EQ(Active().Count(), 1);
  CAnimQueue::RemoveAnim(&aetf_aq, IDENT("Loop"));
  // The marks are the same as before; the one difference is the removed animation. Ending depends
  // on what the queue plays, not on time going by.
  Evaluate(0.25, 0.25);
  EXPECT_EQ(Happened(), Texts{"end:hum"});
  EXPECT_EQ(Active().Count(), 0);
}

TEST_F(AnimEventEvaluation, ALoopingFirstFrameEventFiresOnlyFromBetweenTheLastFrameAndTheLoopEnd) {
  // Frames 0..9 loop in 1 s; the position runs from 9 to 10 before it wraps.
  AddEvent(NewAnimation("Walk", 9), "first", 0.0f);
  Play("Walk", PAF_LOOPING);
  struct {
    // Position is time times 10, wrapped at 10: 0.95 is 9.5, and 1.03 is 0.3 into the next loop.
    // Starting exactly on frame 9 does not count as being past it.
    DOUBLE dLast, dNow;
    INDEX ctFired;
  } aCases[] = {
    {0.95, 1.03, 1},  // 9.5 into the next loop
    {0.99, 1.01, 1},  // 9.9 into the next loop
    {0.9, 1.03, 0},   // from the last frame
    {0.85, 1.03, 0},  // from below it
    {1.03, 1.05, 0},
  };
  for (const auto &c : aCases) {
    Evaluate(c.dLast, c.dNow);
    EXPECT_EQ((INDEX)Happened().size(), c.ctFired) << c.dLast << " to " << c.dNow;
  }
}

TEST_F(AnimEventEvaluation, FirstLoopEventsStopAfterOneLoopLengthOfSecondsAtAnySpeed) {
  CAnimation *pan = NewAnimation("Walk", 9);
  AddEvent(pan, "once", 5.0f, AEF_ONLY_FIRST_LOOP);
  AddEvent(pan, "always", 5.0f);
  struct {
    // The limit is one loop length in seconds at normal speed, here 1 s, whatever the speed. At
    // speed 2 the step from 0.7 to 0.8 covers frames 14 to 16, frames 4 to 6 of the second loop,
    // and "once" still fires. At speed 0.5 frame 5 is reached at 1 s, and it no longer does.
    FLOAT fSpeed;
    DOUBLE dLast, dNow;
    Texts astrFired;
  } aCases[] = {
    {1.0f, 0.4, 0.6, {"start:once", "start:always"}},
    {1.0f, 1.4, 1.6, {"start:always"}},
    // Twice as fast: the second loop by frames is still within the first second.
    {2.0f, 0.2, 0.3, {"start:once", "start:always"}},
    {2.0f, 0.7, 0.8, {"start:once", "start:always"}},
    {2.0f, 1.2, 1.3, {"start:always"}},
    {0.5f, 0.8, 1.2, {"start:always"}},  // frames 4 to 6 of the first loop, after the first second
  };
  for (const auto &c : aCases) {
    // A new state drops what the previous case played, and the clock is at 0 before Play, so the
    // marks of each case count from the start of its animation.
    CAnimQueue::NewClearState(&aetf_aq, 0.0f);
    SetNow(0.0);
    Play("Walk", PAF_LOOPING, c.fSpeed);
    Evaluate(c.dLast, c.dNow);
    EXPECT_EQ(Happened(), c.astrFired) << c.fSpeed << ": " << c.dLast << " to " << c.dNow;
  }
}

TEST_F(AnimEventEvaluation, DirectionRulesPickForwardOrReverseEvents) {
  CAnimation *pan = NewAnimation("Nod", 9);
  AddEvent(pan, "forward-only", 5.0f, AEF_ONLY_FORWARD);
  AddEvent(pan, "reverse-only", 5.0f, AEF_ONLY_REVERSE);
  AddEvent(pan, "both", 5.0f);
  // Frame 1 lies outside the stretches used below, 4.5 to 6 forward and 8.5 down to 3 reversed, so
  // this event shows that direction flags do not widen a step.
  AddEvent(pan, "outside", 1.0f);
  struct {
    ULONG ulFlags;
    DOUBLE dLast, dNow;
    Texts astrFired;
  } aCases[] = {
    {0, 0.45, 0.6, {"start:forward-only", "start:both"}},
    // Reversed the position falls from 8.5 to 3.
    {PAF_REVERSE, 0.05, 0.6, {"start:reverse-only", "start:both"}},
    {PAF_REVERSE | PAF_LOOPING, 0.05, 0.6, {"start:reverse-only", "start:both"}},
  };
  for (const auto &c : aCases) {
    // Each case starts from a cleared queue, or the animation of the case before would fire along
    // with it.
    CAnimQueue::NewClearState(&aetf_aq, 0.0f);
    SetNow(0.0);
    Play("Nod", c.ulFlags);
    Evaluate(c.dLast, c.dNow);
    EXPECT_EQ(Happened(), c.astrFired) << c.ulFlags;
  }
}

TEST_F(AnimEventEvaluation, TheFirstEvaluationOfANewHandlerFiresEveryEventFromTheStart) {
  CAnimation *pan = NewAnimation("Idle", 9);
  AddEvent(pan, "f0", 0.0f);
  AddEvent(pan, "f3", 3.0f);
  AddEvent(pan, "f8", 8.0f);
  AddEvent(pan, "f9", 9.0f);
  struct {
    ULONG ulFlags;
    Texts astrFired;
  } aCases[] = {
    {0, {"start:f0", "start:f3"}},
    {PAF_LOOPING, {"start:f0", "start:f3"}},
    // Reversed from the last frame down to 4.
    {PAF_REVERSE, {"start:f8", "start:f9"}},
    {PAF_REVERSE | PAF_LOOPING, {"start:f8", "start:f9"}},
  };
  for (const auto &c : aCases) {
    // The animation starts at 10 s and not at 0, so that the start of the animation and the
    // handler's zero mark are different times.
    SetNow(10.0);
    CAnimQueue::NewClearState(&aetf_aq, 0.0f);
    Play("Idle", c.ulFlags);
    SetNow(10.5);
    CJorrAnimEventHandler aehNew;
    // A mark of zero stands for a handler that has not evaluated yet. Its first step then reaches
    // back to the start of the played animation: half a second, or frames 0 to 5 going forward.
    EXPECT_EQ(aehNew.saeh_tmLastEvaluation, Time{0});
    aehNew.EvaluateAnimEvents(&aetf_aq);
    // Reversed, frame 9 is passed before frame 8, but the events are still reported in the order
    // they were added.
    EXPECT_EQ(Happened(), c.astrFired) << c.ulFlags;
    EXPECT_EQ(aehNew.saeh_tmLastEvaluation, atsSeconds(10.5));
    // A null queue changes nothing, not even the mark.
    SetNow(11.0);
    aehNew.EvaluateAnimEvents(nullptr);
    EXPECT_EQ(aehNew.saeh_tmLastEvaluation, atsSeconds(10.5));
  }
}

TEST_F(AnimEventEvaluation, OnlyTheNewestStateFiresAndActiveEventsEndAfterAClearState) {
  AddEvent(NewAnimation("Old", 9), "old", 1.0f);
  AddEvent(NewAnimation("Loop", 9), "hum", 1.0f, 0, TRUE);
  // The half second blends keep the older state in the queue next to the new one, which the count
  // of 2 below confirms.
  CAnimQueue::NewClearState(&aetf_aq, 0.5f);
  Play("Old");
  CAnimQueue::NewClearState(&aetf_aq, 0.5f);
  Play("Loop", PAF_LOOPING);
  ASSERT_EQ(aetf_aq.aq_paqi->aq_aplLists.Count(), 2);
  // Frame 1 is passed in both animations, so "old" is missing because its state is not the newest
  // and not because its time had not come.
  Evaluate(0.0, 0.2);
  EXPECT_EQ(Happened(), Texts{"start:hum"});
  // The clone keeps the played animation's ident: the sound goes on.
  SetNow(0.25);
  CAnimQueue::NewClonedState(&aetf_aq, 0.5f);
  // An active event is tied to the played animation's ident. The clone has the same ident, so the
  // event neither ends nor starts again.
  Evaluate(0.2, 0.3);
  EXPECT_EQ(Happened(), Texts{});
  EXPECT_EQ(Active().Count(), 1);
  SetNow(0.35);
  CAnimQueue::NewClearState(&aetf_aq, 0.5f);
  // The newest state is now empty, so the animation of "hum" counts as gone although the older
  // state may still be blending out.
  Evaluate(0.3, 0.4);
  EXPECT_EQ(Happened(), Texts{"end:hum"});
  // The record went away with the end event, so a further step does not end it again.
  Evaluate(0.4, 0.5);
  EXPECT_EQ(Happened(), Texts{});
}

TEST_F(AnimEventEvaluation, EveryFiringTakesASerialAndActiveOnesAreRecorded) {
  CAnimation *pan = NewAnimation("Fire", 9);
  AddEvent(pan, "click", 1.0f);
  AddEvent(pan, "blast", 2.0f, 0, TRUE);
  const ULONG ulPlayed = Play("Fire");
  Evaluate(0.0, 0.5);
  ASSERT_EQ(_aeth_aHappened.size(), 2u);
  // Serials count up from 0 in firing order, and events that are not active take one too. The
  // queue's counter holds the next serial to give out, 2 after these two.
  EXPECT_EQ(_aeth_aHappened[0].aeth_ulSerial, 0u);
  EXPECT_EQ(_aeth_aHappened[1].aeth_ulSerial, 1u);
  EXPECT_EQ(_aeth_aHappened[1].aeth_ulPlayedAnim, ulPlayed);
  EXPECT_EQ(_aeth_aHappened[1].aeth_paeh, &aetf_aeh);
  EXPECT_EQ(aetf_aq.aq_paqi->aq_ulEventCounter, 2u);
  ASSERT_EQ(Active().Count(), 1);
  const ActiveAnimEvent &aae = Active()[0];
  // The serial and aae_iEventIndex below are both 1 here for different reasons: "click" took
  // serial 0, and it also stands first in the holder.
  EXPECT_EQ(aae.aae_ulEvent, 1u);
  EXPECT_EQ(aae.aae_ulAnimation, ulPlayed);
  // The record carries the serial of the evaluation that last found it active, here the one that
  // has just run.
  EXPECT_EQ(aae.aae_ulLastActive, mdlGetAnimEventEvaluationSerial());
  EXPECT_EQ(aae.aae_paeEvent, pan->an_paehHolder->aeh_caeEvents[1]);
  // The name and the index below it are what a record can be restored from once its pointers are
  // lost, as the next test does.
  EXPECT_EQ(aae.aae_idAnimation, IDENT("Fire"));
  EXPECT_EQ(aae.aae_iEventIndex, 1);
  EXPECT_EQ(aae.aae_paehHandler, &aetf_aeh);
}

TEST_F(AnimEventEvaluation, ALostRecordIsRestoredByNameAndIndexOrEndedWithTheError) {
  CAnimation *pan = NewAnimation("Walk", 9);
  AddEvent(pan, "step", 1.0f, 0, TRUE);
  AddEvent(pan, "hum", 2.0f, 0, TRUE);
  struct {
    // The holder has two events, so 2 and -1 are just outside its range on either side, and "Run"
    // names an animation that does not exist.
    const char *strAnimation;
    INDEX iEventIndex;
    const char *strEnded;   // null: cannot be restored
  } aCases[] = {
    {"Walk", 1, "end:hum"},
    {"Walk", 0, "end:step"},
    {"Walk", 2, nullptr},
    {"Walk", -1, nullptr},
    {"Run", 0, nullptr},
  };
  for (const auto &c : aCases) {
    // A record as a saved game gives it back: no event, no handler.
    ActiveAnimEvent &aae = Active().Push();
    // A serial no firing here would give out, so the end event can be seen to take it from the
    // record.
    aae.aae_ulEvent = 77;
    aae.aae_idAnimation = IDENT(c.strAnimation);
    aae.aae_iEventIndex = c.iEventIndex;
    // Has to exist before Evaluate to catch its lines, and is made anew for each case so that
    // lines of the case before do not count.
    CLogLines ll(LL_TRACE | LL_ERROR);
    // Nothing is played and the marks are equal, so the one thing this step can do is deal with
    // the pushed record.
    Evaluate(1.0, 1.0);
    const std::string strArgs = std::to_string(c.iEventIndex) + " from '" + c.strAnimation + "' animation.\n";
    EXPECT_TRUE(ll.Has("Trying to restore lost active anim event " + strArgs));
    // The error appears exactly when the event could not be found; the trace line above comes in
    // both cases.
    EXPECT_EQ(ll.Has("Can't find terminate active animation event " + strArgs), c.strEnded == nullptr);
    // The record is dropped either way, so one that cannot be restored is not tried again at the
    // next step.
    EXPECT_EQ(Active().Count(), 0);
    if (c.strEnded == nullptr) {
      EXPECT_TRUE(_aeth_aHappened.empty());
    } else {
      // Ended through the handler that evaluates, with the record's serial.
      ASSERT_EQ(_aeth_aHappened.size(), 1u);
      EXPECT_EQ(_aeth_aHappened[0].aeth_strWhat, c.strEnded);
      EXPECT_EQ(_aeth_aHappened[0].aeth_ulSerial, 77u);
      EXPECT_EQ(_aeth_aHappened[0].aeth_paeh, &aetf_aeh);
    }
    // Called to empty the log, since the checks above read it without clearing it.
    Happened();
  }
}

TEST_F(AnimEventEvaluation, AStartThatChangesTheQueueLeavesTheRestOfTheStepIntact) {
  NewAnimation("Filler", 9);
  // This start callback runs in the middle of a step and changes the list the step was made from.
  // An evaluator that kept pointers into the array, or read the played animation again, would go
  // wrong at the second event.
  AddEvent(NewAnimation("First", 9), "grow", 1.0f)->ate_pfOnStart = [](CAnimQueue *paq) {
    // Enough played animations to move the newest state's array, and the
    // second played animation changed in place: the step goes on with what
    // it collected.
    for (INDEX i = 0; i < 40; i++) CAnimQueue::AddAnim(paq, IDENT("Filler"), 0, 1.0f, 1.0f, 5);
    PlayedListImp *ppli = paq->GetNewestState();
    for (INDEX i = 0; i < ppli->pli_apaPlayedAnims.Count(); i++) {
      PlayedAnimImp &pai = ppli->pli_apaPlayedAnims[i];
      if (pai.pai_idAnimation != IDENT("Second")) continue;
      pai.pai_ulIdent = 999;
      pai.pai_idAnimation = IDENT("Renamed");
      // Reversed playing would change which frames are passed, so the direction has to come from
      // what was collected before the callback ran.
      pai.pai_ulFlags = PAF_REVERSE;
    }
  };
  AddEvent(NewAnimation("Second", 9), "after", 1.0f, 0, TRUE);
  Play("First");
  // Group 1 puts this after "First", so its event is still waiting when the callback changes the
  // queue.
  const ULONG ulSecond = Play("Second", 0, 1.0f, 1);
  Evaluate(0.0, 0.5);
  ASSERT_EQ(_aeth_aHappened.size(), 2u);
  EXPECT_EQ(_aeth_aHappened[1].aeth_strWhat, "start:after");
  // The log and the record below show the ident and name from before the callback, not 999 and
  // "Renamed".
  EXPECT_EQ(_aeth_aHappened[1].aeth_ulPlayedAnim, ulSecond);
  ASSERT_EQ(Active().Count(), 1);
  EXPECT_EQ(Active()[0].aae_ulAnimation, ulSecond);
  EXPECT_EQ(Active()[0].aae_idAnimation, IDENT("Second"));
}

TEST_F(AnimEventEvaluation, AnEvaluationFromInsideAStartIsRefusedThroughTheCodeGuard) {
  CAnimTestQueue aqOther;
  // The second queue uses the same host, so that it can find the animation "Inner".
  aqOther.atq_pah = aetf_pah;
  CAnimQueue::NewClearState(&aqOther, 0.0f);
  CAnimQueue::AddAnim(&aqOther, IDENT("Inner"), 0, 1.0f, 1.0f, 0);
  AddEvent(NewAnimation("Inner", 9), "inner", 1.0f);
  CJorrAnimEventHandler aehInner;
  aehInner.saeh_tmLastEvaluation = atsSeconds(0.25);
  // The lambda holds aqOther and aehInner by reference, so the outer event has to fire while this
  // test is running.
  AddEvent(NewAnimation("Outer", 9), "outer", 1.0f)->ate_pfOnStart = [&](CAnimQueue *) {
    // Here the current time comes first and the last mark second, the reverse of the fixture's
    // Evaluate.
    mdlEvaluateAnimEvents(&aqOther, nullptr, atsSeconds(0.5), atsSeconds(0.0));
    // A handler refused keeps its mark.
    aehInner.EvaluateAnimEvents(&aqOther);
    EXPECT_EQ(aehInner.saeh_tmLastEvaluation, atsSeconds(0.25));
  };
  Play("Outer");
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CLogLines ll(LL_ERROR);
  Evaluate(0.0, 0.5);
  EXPECT_EQ(Happened(), Texts{"start:outer"});
  // Both inner calls are refused, but they reach the same guard site, so there is one report.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_TRUE(ll.HasPrefix("Code guard was activated"));
  // Once it has returned, evaluations run again.
  mdlEvaluateAnimEvents(&aqOther, nullptr, atsSeconds(0.5), atsSeconds(0.0));
  EXPECT_EQ(Happened(), Texts{"start:inner"});
}

TEST_F(AnimEventEvaluation, ANullQueueIsReportedAndChangesNothing) {
  const ULONG ulSerial = mdlGetAnimEventEvaluationSerial();
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  mdlEvaluateAnimEvents(nullptr, &aetf_aeh, atsSeconds(1.0), atsSeconds(0.0));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // The refused call does not take an evaluation serial, so records stamped with the last one
  // still match it.
  EXPECT_EQ(mdlGetAnimEventEvaluationSerial(), ulSerial);
}

TEST_F(AnimEventEvaluation, AStartThatDropsTheModelsAnimationsFinishesTheStepOnThem) {
  CAnimation *pan = NewAnimation("Die", 9);
  // The callback drops the references the fixture and the queue hold on the animations. The step
  // needs a hold of its own to get to "after", which is in the same animation.
  AddEvent(pan, "swap", 1.0f)->ate_pfOnStart = [this](CAnimQueue *) {
    // The model changes: nothing refers to the old host or its set any more.
    aetf_aq.atq_pah = nullptr;
    aetf_pah = nullptr;
    aetf_pas = nullptr;
  };
  AddEvent(pan, "after", 2.0f);
  Play("Die");
  Evaluate(0.0, 0.5);
  EXPECT_EQ(Happened(), (Texts{"start:swap", "start:after"}));
  // The queue has no host any more, so this step has to cope with an animation it can no longer
  // look up.
  Evaluate(0.5, 0.6);
  EXPECT_EQ(Happened(), Texts{});
}
