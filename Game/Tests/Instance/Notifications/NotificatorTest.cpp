// The notificator: its priority queue, its boxes, the states that hold them
// back, and the notifications taken at once without menus.
#include "Game/Tests/Instance/Notifications/NotificationFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Input/Bindings/SystemCommands.h"

using namespace pit;

namespace {

// The tests queue notifications with Notify, drive them with Step, and read the outcome from the
// screen stack, the queue, the noted actions and the instance's callback list. A queued
// notification leaves by an "OnOk" event for its name, by Unqueue, or, with menus disabled, by a
// Step. The notificator's menu callback is expected in the instance's list just while something is
// queued. The list of noted actions is static and shared by the tests; the fixture's SetUp empties
// it, so each test starts from none.
class Notificator : public NotificationFixture {};

// A state that refuses notifications while it says so.
class CRefusingState : public CJorrState {
public:
  BOOL rs_bRefuses = TRUE;
  BOOL AllowsNotifications(void) override { return !rs_bRefuses; }
};

// Compares addresses, so another callback in the same list does not count as the notificator's.
BOOL HasCallback(CProjectInstance &pi, CBaseMenuEventCallback *pmec) {
  for (INDEX i = 0; i < pi.pi_apmecMenuCallbacks.Count(); i++) {
    if (pi.pi_apmecMenuCallbacks[i] == pmec) return TRUE;
  }
  return FALSE;
}

TEST_F(Notificator, TheHighestPriorityShowsFirstThenTheEarliestOfEqualOnes) {
  CNotificator &ntf = Ntf();
  EXPECT_TRUE(ntf.Notify(Make("A", 100, "first")));
  EXPECT_TRUE(ntf.Notify(Make("B", 100, "second")));
  // Queued last but with 150 against 100, so it overtakes both. A and B tie at 100, and A wins the
  // next turn because it came first.
  EXPECT_TRUE(ntf.Notify(Make("C", 150, "third", NoteAction)));
  EXPECT_TRUE(HasCallback(*if_ppi, &ntf.ntf_necCallback));
  ntf.Step();
  EXPECT_EQ(TopBoxTitle(), "C");
  CMSMessageBox *pms = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pms, nullptr);
  EXPECT_STREQ(pms->ms_strMessage, "third");
  // One OK button.
  EXPECT_STREQ(pms->ms_astrExitResponse[0], "OnOK");
  EXPECT_TRUE(pms->ms_astrExitResponse[3].IsEmpty());
  // Its box is open: no second one.
  ntf.Step();
  EXPECT_EQ(menGetScreenStack().Count(), 1);
  // The shown one stays queued until it is accepted.
  EXPECT_NE(ntf.Find("c"), nullptr);
  // Backing out of a box with just the OK button counts as OK. The result travels through the menu
  // callback, which runs C's action and takes C out of the queue, so the next step can show A.
  pms->DispatchEvent(MC_BACK, 0);
  EXPECT_EQ(nf_astrActions, std::vector<std::string>{"C"});
  EXPECT_EQ(ntf.Find("C"), nullptr);
  ntf.Step();
  EXPECT_EQ(TopBoxTitle(), "A");
  EXPECT_EQ(menGetScreenStack().Count(), 1);
}

TEST_F(Notificator, AnAnswerOtherThanOkLeavesTheNotificationQueued) {
  CNotificator &ntf = Ntf();
  ntf.Notify(Make("Kept", 10, "text", NoteAction));
  ntf.Step();
  // Closes the box with a result it has no button for, so the event carries the right name but not
  // the accepting answer.
  menGetActiveScreen()->CloseWithResult("OnCancel", 0);
  EXPECT_NE(ntf.Find("Kept"), nullptr);
  EXPECT_TRUE(nf_astrActions.empty());
  // It shows again.
  ntf.Step();
  EXPECT_EQ(TopBoxTitle(), "Kept");
  // Events for names not queued, and other events, change nothing.
  Accept("Other");
  // Called directly on the callback, so the refusal shown is its own and does not depend on the
  // instance's list.
  ntf.ntf_necCallback.OnMenuEvent("Kept", "OnCancel");
  ntf.ntf_necCallback.OnMenuEvent("Kept", "OnYes");
  EXPECT_NE(ntf.Find("Kept"), nullptr);
}

TEST_F(Notificator, ADuplicateNameIsRefusedAndKeepsTheFirstText) {
  CNotificator &ntf = Ntf();
  // The report count runs on across tests, so a test compares it with a value taken just before.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_TRUE(ntf.Notify(Make("Same", 100, "first")));
  EXPECT_FALSE(ntf.Notify(Make("Same", 500, "second")));
  // Differs from the first in case alone and still counts as the same name; the higher priority of
  // 500 does not replace the queued 100 either.
  EXPECT_FALSE(ntf.Notify(Make("SAME", 500, "third")));
  EXPECT_EQ(Queued(), std::vector<std::string>{"Same|first|100"});
  // A duplicate is turned away quietly, unlike a malformed notification, which adds a report.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
}

TEST_F(Notificator, MalformedNotificationsAreRefusedWithTheCodeGuard) {
  // Each row spoils one field and keeps the other two good, so a refusal can be traced to that
  // field. For the priority the border lies between -1, refused, and 0, taken.
  const struct {
    const char *strName;
    const char *strText;
    INDEX iPriority;
  } aCases[] = {{"", "text", 100}, {"Name", "", 100}, {"Name", "text", -1}};
  for (const auto &c : aCases) {
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    EXPECT_FALSE(Ntf().Notify(Make(c.strName, c.iPriority, c.strText))) << c.strName << c.strText;
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1) << c.strName << c.strText;
  }
  EXPECT_TRUE(Queued().empty());
  // A refused notification must not register the callback, since nothing would be queued to take
  // it away again.
  EXPECT_FALSE(HasCallback(*if_ppi, &Ntf().ntf_necCallback));
  // Priority 0 is a priority.
  EXPECT_TRUE(Ntf().Notify(Make("Low", 0, "text")));
}

TEST_F(Notificator, UnqueueingTheLastLeavesTheCallbacksAndAMissingNameTripsTheGuard) {
  CNotificator &ntf = Ntf();
  ntf.Notify(Make("One", 1, "a"));
  ntf.Notify(Make("Two", 2, "b"));
  ntf.Unqueue(IDENT("One"));
  EXPECT_TRUE(HasCallback(*if_ppi, &ntf.ntf_necCallback));
  ntf.Unqueue(IDENT("Two"));
  EXPECT_FALSE(HasCallback(*if_ppi, &ntf.ntf_necCallback));
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // The name left the queue with the call before, so this one reports once and returns.
  ntf.Unqueue(IDENT("Two"));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // Nothing queued: a step does nothing.
  ntf.Step();
  EXPECT_EQ(menGetScreenStack().Count(), 0);
}

TEST_F(Notificator, AStateThatRefusesNotificationsKeepsEveryBoxClosedUntilItChanges) {
  // The fixture starts in a menu state, over which boxes open at once. That state is finished
  // first, so that the frame processed below can make the refusing one current; the assertion
  // checks this before anything is queued.
  if_ppi->pi_jsqStates.FinishCurrent();
  CRefusingState *prs = new CRefusingState;
  if_ppi->pi_jsqStates.Append(prs);
  if_ppi->pi_jsqStates.ProcessFrame();
  ASSERT_EQ(if_ppi->pi_jsqStates.ssq_pssCurrent, prs);
  Ntf().Notify(Make("Held", 100, "text"));
  for (INDEX i = 0; i < 3; i++) Ntf().Step();
  EXPECT_EQ(menGetScreenStack().Count(), 0);
  prs->rs_bRefuses = FALSE;
  // Over a state that is no menu, the box waits in a menu state of its own,
  // queued once.
  Ntf().Step();
  Ntf().Step();
  EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu CMSMessageBox -1.000000"});
  // No frame of the state queue has run since the box's menu state was queued, so that state is
  // not current and its screen is not open yet.
  EXPECT_EQ(menGetScreenStack().Count(), 0);
}

TEST_F(Notificator, WithoutMenusEachNotificationIsAcceptedOnTheNextStep) {
  men_bDisableMenuSystem = 1;
  CNotificator &ntf = Ntf();
  ntf.Notify(Make("Low", 100, "a", NoteAction));
  ntf.Notify(Make("High", 200, "b", NoteAction));
  EXPECT_TRUE(nf_astrActions.empty());
  // Starts listening after both calls to Notify, so the line found below comes from the step.
  CLogLines ll(LL_INFO);
  ntf.Step();
  EXPECT_EQ(nf_astrActions, std::vector<std::string>{"High"});
  // The log is where a server's operator reads it.
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"High: b\n"});
  ntf.Step();
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(nf_astrActions, (std::vector<std::string>{"High", "Low"}));
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(menGetScreenStack().Count(), 0);
  EXPECT_FALSE(HasCallback(*if_ppi, &ntf.ntf_necCallback));
}

TEST_F(Notificator, OkInAnyLetterCaseAcceptsOnceAndTheLastTakesTheCallbackAway) {
  CNotificator &ntf = Ntf();
  ntf.Notify(Make("First", 100, "a", NoteAction));
  ntf.Notify(Make("Second", 100, "b", NoteAction));
  ntf.ntf_necCallback.OnMenuEvent("first", "ONOK");
  // The first event already removed the notification, so this one finds nothing and the action is
  // noted once.
  ntf.ntf_necCallback.OnMenuEvent("First", "onok");
  EXPECT_EQ(nf_astrActions, std::vector<std::string>{"First"});
  EXPECT_TRUE(HasCallback(*if_ppi, &ntf.ntf_necCallback));
  // The box of the last one closes with its OK: the queue's callback leaves
  // the list, and a later result reaches no notification code.
  ntf.Step();
  ASSERT_EQ(TopBoxTitle(), "Second");
  menGetActiveScreen()->DispatchEvent(MC_BACK, 0);
  EXPECT_EQ(nf_astrActions, (std::vector<std::string>{"First", "Second"}));
  EXPECT_FALSE(HasCallback(*if_ppi, &ntf.ntf_necCallback));
  EXPECT_FALSE(menIsAnyScreenOpen());
  ntf.Notify(Make("Second", 100, "b", NoteAction));
  // Empties the list behind the notificator's back: "Second" is queued again, but the event has no
  // callback to reach, so the count of actions stays at 2.
  if_ppi->pi_apmecMenuCallbacks.Clear();
  menTellMenuEventCallbacks("Second", "OnOk");
  EXPECT_EQ(nf_astrActions.size(), 2u);
}

TEST_F(Notificator, TheSimulationStepRunsTheNotificationsAfterTheStates) {
  // Without menus a notification is accepted inside the notificator's own step, so a single
  // simulation step is enough to see its action.
  men_bDisableMenuSystem = 1;
  if_ppi->pi_bRunning = TRUE;
  if_ppi->pi_iStartSequence = SSQ_DONE;
  if_ppi->OpenMenu("CTestScreen", 0.5f, nullptr);
  Ntf().Notify(Make("Stepped", 100, "text", NoteAction));
  EXPECT_TRUE(if_ppi->SimulationStep());
  EXPECT_EQ(nf_astrActions, std::vector<std::string>{"Stepped"});
}

}  // namespace
