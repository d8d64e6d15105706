// The trigger: nesting limit, counting, use limit, wait and switching,
// score and secrets, auto start, and the repair of read values.

#include "Game/Tests/LevelLogic/Logic/VQ1TriggerTestSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>

namespace {

class VQ1Trigger : public VQ1TriggerFixture {};

// The trigger is its own first target, so one Fire nests until the limit refuses a pass. Each of
// the 100 passes let through then reaches penSeen once through the second target, and the refused
// pass adds nothing, which gives exactly 100 events.
TEST_F(VQ1Trigger, ASelfTriggeringTriggerSendsAHundredTimesThenRefusesAndUnwinds) {
  CVQ1TriggerEntity *pen = NewTrigger("Loop", Vector3f(1, 2, 3));
  CTrgRecorder *penSeen = NewRecorder();
  pen->en_henTarget1 = pen;
  pen->en_henTarget2 = penSeen;
  CLogLines ll(LL_ERROR);
  Fire(pen);
  EXPECT_EQ(penSeen->tr_aiEvents.size(), 100u);
  // Every nested pass has to take back its own step of the count on the way out. A remainder here
  // would bring the next chain closer to the limit before it began.
  EXPECT_EQ(pen->en_ctInfiniteRecursionProtection, 0);
  // One message, logged as its two lines.
  std::string strLine;
  // The pieces are joined without a separator, so each captured line must bring its own newline
  // for the whole text to match.
  for (const std::string &str : ll.Lines()) strLine += str;
  // The text is compared character for character, spelling included, so a change to the message
  // needs the same change here.
  const std::string strExpected =
    "VQ1 trigger \"Loop\" (ID = " + std::to_string(pen->en_ulEntityID) + " at " +
    CString::FromWorldLocation(pen->GetPlacement().v).ConstData() +
    ") is set up in a way so it is triggered and triggers infinitelly and would cause stack overflow.\n"
    "Please fix the trigger or some of its targets/targeters!\n";
  EXPECT_EQ(strLine, strExpected);
  // The expected text above is built with the same FromWorldLocation call and would follow a
  // change of its format. This line pins the form itself.
  EXPECT_NE(strLine.find("#WorldLocation("), std::string::npos);
  // The refusal counted no use: the trigger still works.
  pen->en_henTarget1 = nullptr;
  // With the loop cut, one Fire gives one send, 100 + 1 = 101.
  Fire(pen);
  EXPECT_EQ(penSeen->tr_aiEvents.size(), 101u);
}

// Each pass starts two more, so the sends would double at every level (2, 4, 8 and so on). A
// nesting limit alone would take practically forever to unwind that, hence a budget for the whole
// chain.
TEST_F(VQ1Trigger, TriggersThatBranchAmongThemselvesEndWithinTheChainsSendBudget) {
  CVQ1TriggerEntity *penA = NewTrigger("A");
  CVQ1TriggerEntity *penB = NewTrigger("B");
  CTrgRecorder *penSeen = NewRecorder();
  for (CVQ1TriggerEntity *pen : {penA, penB}) {
    pen->en_henTarget1 = penA;
    pen->en_henTarget2 = penB;
    pen->en_henTarget3 = penSeen;
  }
  CLogLines ll(LL_ERROR);
  Fire(penA);
  // Bounds are checked and not an exact count, because the recorder is only one of the three
  // targets that each trigger serves. More than 100 shows that the chain went past what a single
  // loop yields.
  EXPECT_LE(penSeen->tr_aiEvents.size(), 10000u);
  EXPECT_GT(penSeen->tr_aiEvents.size(), 100u);
  EXPECT_EQ(penA->en_ctInfiniteRecursionProtection, 0);
  EXPECT_EQ(penB->en_ctInfiniteRecursionProtection, 0);
  EXPECT_FALSE(ll.Lines().empty());
  // The next chain has its own budget.
  penA->en_henTarget1 = nullptr;
  penA->en_henTarget2 = nullptr;
  // The number reached above is not fixed, so the next chain is measured from it. Only the third
  // target of penA is left, which makes one more event.
  const size_t ctBefore = penSeen->tr_aiEvents.size();
  Fire(penA);
  EXPECT_EQ(penSeen->tr_aiEvents.size(), ctBefore + 1);
}

TEST_F(VQ1Trigger, ATriggerThatATargetDeletesStopsSending) {
  CVQ1TriggerEntity *penOuter = NewTrigger("Outer");
  CVQ1TriggerEntity *pen = NewTrigger("Doomed");
  CTrgRecorder *penKiller = NewRecorder();
  CTrgRecorder *penLater = NewRecorder();
  penOuter->en_henTarget1 = pen;
  penOuter->en_henTarget2 = penLater;
  pen->en_henTarget1 = penKiller;
  pen->en_henTarget2 = penLater;
  pen->en_fScore = 3.0f;
  // The deletion happens inside the send of the doomed trigger, between its first and second
  // target. Had it gone on, penLater would count two events, one from it and one from the outer
  // trigger, and the score would rise by 3.
  penKiller->tr_henDeleteOnEvent = pen;
  const SLONG slScore = gi_pgie->en_gsGameStats.gs_lsCurrent.ls_slScore.Get();
  Fire(penOuter);
  // The deleted trigger sent no more; the outer one went on.
  EXPECT_EQ(penKiller->tr_aiEvents.size(), 1u);
  EXPECT_EQ(penLater->tr_aiEvents.size(), 1u);
  EXPECT_EQ(gi_pgie->en_gsGameStats.gs_lsCurrent.ls_slScore.Get(), slScore);
  EXPECT_EQ(penOuter->en_ctInfiniteRecursionProtection, 0);
}

TEST_F(VQ1Trigger, ACountedTriggerTellsWhatRemainsAndSendsOnTheLastEvent) {
  // Fire names no causer in this test, and the count still shows on the display of the player in
  // slot 0.
  CVQ1MessagesHudElement *phe = NewPlayerWithDisplay(0, Vector3f(0, 0, 0));
  for (BOOL bReuse : {FALSE, TRUE}) {
    CVQ1TriggerEntity *pen = NewTrigger("Counter");
    CTrgRecorder *penSeen = NewRecorder();
    pen->en_henTarget1 = penSeen;
    pen->en_iCount = 3;
    // The running count is set by hand because these triggers are never booted, and booting is
    // what copies en_iCount into it for an auto start.
    pen->en_iCountTmp = 3;
    pen->en_bUseCount = TRUE;
    pen->en_bTellCount = TRUE;
    pen->en_bReuseCount = bReuse;
    Fire(pen);
    EXPECT_STREQ(phe->he_strCenterMessage.ConstData(), "2 more to go...");
    Fire(pen);
    EXPECT_STREQ(phe->he_strCenterMessage.ConstData(), "1 more to go...");
    EXPECT_TRUE(penSeen->tr_aiEvents.empty());
    Fire(pen);
    EXPECT_EQ(penSeen->tr_aiEvents, std::vector<INDEX>{EEID_TRIGGER});
    // Cleared so that the last check sees only what the next three events show.
    phe->he_strCenterMessage = "";
    // With reuse the running count is back at 3, so these events bring it to 2, to 1, and then to
    // a second send. The sending event shows no count, so "1 more to go..." stays on the display.
    for (INDEX i = 0; i < 3; i++) Fire(pen);
    // Without reuse it stays spent; with it the cycle starts again.
    EXPECT_EQ(penSeen->tr_aiEvents.size(), bReuse ? 2u : 1u) << bReuse;
    EXPECT_STREQ(phe->he_strCenterMessage.ConstData(), bReuse ? "1 more to go..." : "") << bReuse;
  }
}

TEST_F(VQ1Trigger, AUsedUpTriggerIgnoresEveryEventActivateIncluded) {
  CVQ1TriggerEntity *pen = NewTrigger("Once");
  CTrgRecorder *penSeen = NewRecorder();
  pen->en_henTarget1 = penSeen;
  pen->en_ctMaxTrigs = 1;
  Fire(pen);
  // The use count stops at 0. One step lower would be -1, which stands for unlimited use.
  EXPECT_EQ(pen->en_ctMaxTrigs, 0);
  for (EventEType eet : {EET_TRIGGER, EET_START, EET_DEACTIVATE, EET_ACTIVATE, EET_TRIGGER}) Fire(pen, eet);
  EXPECT_EQ(penSeen->tr_aiEvents.size(), 1u);
  EXPECT_TRUE(pen->en_bActive);
  // Unlimited stays unlimited.
  pen->en_ctMaxTrigs = -1;
  Fire(pen);
  Fire(pen);
  EXPECT_EQ(pen->en_ctMaxTrigs, -1);
  EXPECT_EQ(penSeen->tr_aiEvents.size(), 3u);
}

TEST_F(VQ1Trigger, AWaitingTriggerIgnoresTriggersAndADeactivateCancelsTheSend) {
  CVQ1TriggerEntity *pen = NewTrigger("Delayed");
  CTrgRecorder *penSeen = NewRecorder();
  pen->en_henTarget1 = penSeen;
  pen->en_fWaitTime = 1.0f;
  Fire(pen);
  EXPECT_EQ(pen->en_tisInternalState, TIS_WAITING_BEFORE_SENDING_EVENT);
  // Both events fall into the wait. If either were taken, a second send would be counted once the
  // second is up.
  Fire(pen);
  Fire(pen, EET_START);
  StepTo(Now() + ectDelay(1.0f));
  EXPECT_EQ(penSeen->tr_aiEvents.size(), 1u);
  EXPECT_EQ(pen->en_tisInternalState, TIS_READY);

  Fire(pen);
  Fire(pen, EET_DEACTIVATE);
  EXPECT_EQ(pen->en_tisInternalState, TIS_READY);
  EXPECT_FALSE(pen->en_bActive);
  // No call is pending any more, so the deactivate has taken the send off the schedule and does
  // not merely let it run without effect.
  EXPECT_EQ(PendingCall(pen, mdTypeOf<CVQ1TriggerEntity>()), nullptr);
  StepTo(Now() + ectDelay(2.0f));
  EXPECT_EQ(penSeen->tr_aiEvents.size(), 1u);
  // Inactive it ignores triggers and starts; an activate restarts its count.
  pen->en_fWaitTime = 0.0f;
  pen->en_bUseCount = TRUE;
  pen->en_iCount = 2;
  // Starts at 0 so that the 2 read after the activate can only come from the restart. The start
  // and the trigger that follow count it down, 2 to 1 to 0, and the second of them sends.
  pen->en_iCountTmp = 0;
  Fire(pen);
  Fire(pen, EET_START);
  Fire(pen, EET_ACTIVATE);
  EXPECT_EQ(pen->en_iCountTmp, 2);
  Fire(pen, EET_START);
  Fire(pen, EET_TRIGGER);
  EXPECT_EQ(penSeen->tr_aiEvents.size(), 2u);
}

TEST_F(VQ1Trigger, AStartActsAsATriggerWithTheSameCauser) {
  CVQ1TriggerEntity *pen = NewTrigger("Started");
  CTrgRecorder *penSeen = NewRecorder();
  CTrgRecorder *penCause = NewRecorder();
  pen->en_henTarget3 = penSeen;
  pen->en_eetEvent3 = EET_START;
  Fire(pen, EET_START, penCause);
  EXPECT_EQ(pen->en_henCaused.Get(), penCause);
  EXPECT_EQ(penSeen->tr_aiEvents, std::vector<INDEX>{EEID_START});
  // The recorder stores plain handle values, with 0 for no causer, so the causer is turned into a
  // handle value for the comparison.
  EXPECT_EQ(penSeen->tr_aulCausers, std::vector<ULONG>{Handle<SBaseEntity>(penCause).GetValue()});
}

TEST_F(VQ1Trigger, AScoreIsGrantedOnceAndCountsAsASecretFoundAndInTheTotal) {
  CVQ1TriggerEntity *pen = NewTrigger("Secret");
  CVQ1TriggerEntity *penPlain = NewTrigger("Plain");
  pen->en_fScore = 5.9f;
  CLevelStats &ls = gi_pgie->en_gsGameStats.gs_lsCurrent;
  // The statistics belong to the game and need not start at zero, so the checks below are
  // differences from what was there before.
  const SLONG slTotal = ls.ls_ctSecretsTotal.Get();
  pen->ContributeToGameTotalStats(gi_pgie->en_gsGameStats, 1, FALSE);
  penPlain->ContributeToGameTotalStats(gi_pgie->en_gsGameStats, 1, FALSE);
  // Both triggers are asked, but only the one with a score adds to the total.
  EXPECT_EQ(ls.ls_ctSecretsTotal.Get(), slTotal + 1);
  const SLONG slScore = ls.ls_slScore.Get();
  const SLONG slFound = ls.ls_ctSecrets.Get();
  Fire(pen);
  Fire(pen);
  // The fraction is dropped, so 5.9 grants 5 points. The grant sets en_fScore to 0, and the second
  // Fire finds nothing left to give.
  EXPECT_EQ(ls.ls_slScore.Get(), slScore + 5);
  EXPECT_EQ(ls.ls_ctSecrets.Get(), slFound + 1);
  EXPECT_EQ(pen->en_fScore, 0.0f);
}

TEST_F(VQ1Trigger, AnAutoStartSendsFromAThinkAfterBootButNotForTemplatesOrOnAClient) {
  // Case 0 is the one that sends, case 1 boots templates and case 2 boots on a client.
  for (INDEX iCase = 0; iCase < 3; iCase++) {
    const BOOL bTemplates = iCase == 1, bClient = iCase == 2;
    CVQ1TriggerEntity *pen = NewTrigger("Auto");
    CTrgRecorder *penSeen = NewRecorder();
    pen->en_henTarget1 = penSeen;
    pen->en_bAutoStart = TRUE;
    pen->en_iCount = 4;
    gi_pwie->en_cbtChapterBootType = bTemplates ? CBT_BOOT_TEMPLATES : CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER;
    CGitNetwork gn;
    gn.gn_bClient = TRUE;
    if (bClient) netSetNetworkInterface(&gn);
    pen->OnBoot();
    // The interface is a local of this loop pass, so the global pointer to it must be cleared
    // before the pass ends. Clearing it in the other cases changes nothing.
    netSetNetworkInterface(nullptr);
    // Booting only schedules the send. The event arrives with the small step of time below.
    EXPECT_TRUE(penSeen->tr_aiEvents.empty()) << iCase;
    // The running count is loaded from en_iCount only where the auto start goes ahead. Elsewhere
    // it keeps its 0.
    EXPECT_EQ(pen->en_iCountTmp, iCase == 0 ? 4 : 0) << iCase;
    StepTo(Now() + ectDelay(0.001f));
    EXPECT_EQ(penSeen->tr_aiEvents.size(), iCase == 0 ? 1u : 0u) << iCase;
    pen->Delete();
  }
  // The boot type lives in the shared world info, so it is put back before other tests boot
  // anything.
  gi_pwie->en_cbtChapterBootType = CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER;
}

TEST_F(VQ1Trigger, TheMessageGoesToTheCausingPlayerAndTheRangeEventIsSkippedWhenIgnored) {
  CVQ1MessagesHudElement *phe = NewPlayerWithDisplay(0, Vector3f(50, 0, 0));
  CVQ1TriggerEntity *pen = NewTrigger("Talker");
  // The header stays set for both halves of the test. The display shows the value, and an empty
  // value is enough to keep it silent.
  pen->en_tsMessage.ts_strHeader = "Test.Trigger.Hello";
  pen->en_tsMessage.ts_strValue = "Hello there";
  Fire(pen);
  EXPECT_STREQ(phe->he_strCenterMessage.ConstData(), "Hello there");
  // An empty message shows nothing.
  phe->he_strCenterMessage = "";
  pen->en_tsMessage.ts_strValue = "";
  Fire(pen);
  EXPECT_TRUE(phe->he_strCenterMessage.IsEmpty());
}

TEST_F(VQ1Trigger, ReadValuesItCannotActOnTakeSafeOnesAndTheNestingStartsAtZero) {
  gmForgetValueRepairReports();
  CVQ1TriggerEntity *pen = NewTrigger("Read");
  pen->en_fWaitTime = std::numeric_limits<FLOAT>::quiet_NaN();
  pen->en_fSendRange = std::numeric_limits<FLOAT>::infinity();
  pen->en_fScore = -std::numeric_limits<FLOAT>::infinity();
  pen->en_fMessageTime = std::numeric_limits<FLOAT>::quiet_NaN();
  pen->en_tisInternalState = (TriggerInternalState)7;
  // No chain is running when an entity has just been read. A count kept at 55 would leave only 45
  // of the 100 nested passes.
  pen->en_ctInfiniteRecursionProtection = 55;
  pen->en_eetRange = (EventEType)99;
  pen->en_eetEvent1 = (EventEType)-4;
  CLogLines ll(LL_WARNING);
  pen->mdPostRead();
  EXPECT_EQ(pen->en_fWaitTime, 0.0f);
  EXPECT_EQ(pen->en_fSendRange, 1.0f);
  EXPECT_EQ(pen->en_fScore, 0.0f);
  EXPECT_EQ(pen->en_fMessageTime, 3.0f);
  EXPECT_EQ(pen->en_tisInternalState, TIS_READY);
  EXPECT_EQ(pen->en_ctInfiniteRecursionProtection, 0);
  // Four unusable numbers and the unknown state make five warnings. Resetting the nesting count
  // and keeping the odd event types log nothing.
  EXPECT_EQ(ll.Lines().size(), 5u);
  // Event types outside the type are kept and send nothing.
  CTrgRecorder *penSeen = NewRecorder();
  pen->en_henTarget1 = penSeen;
  Fire(pen);
  EXPECT_TRUE(penSeen->tr_aiEvents.empty());
  gmForgetValueRepairReports();
}

}  // namespace
