// Conditions in running programs: a Wait on a period of simulation time,
// Wait and If on entity events delivered through the world's macro domain.

#include "Macro/Tests/Runtime/RuntimeTestSupport.h"
#include "Macro/Tests/Evaluation/EvalTestSupport.h"
#include "Macro/Domain/MacroDomain.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Project/Running/ProjectGame.h"

class ProgramEval : public MacroRuntime {
protected:
  CFixedTimeGame m_game;
  CWorld *m_pwo = nullptr;

  void SetUp() override {
    MacroRuntime::SetUp();
    prjSetProjectInstance(&m_game);
    m_pwo = evtBeginWorld();
    Set("a", CVariant::FromHandle(Target(1)));
    Set("b", CVariant::FromHandle(Target(2)));
    // Globals, so that the macros' assignments land where the test reads.
    for (const char *strName : {"done", "never", "x", "y"}) Set(strName, CVariant());
  }
  void TearDown() override {
    MacroRuntime::TearDown();
    evtEndWorld();
    prjSetProjectInstance(nullptr);
  }
  void StepAt(double dSeconds) {
    m_game.ftg_tmNow = Time{(SQUAD)(dSeconds * 4294967296.0)};
    Step();
  }
  INDEX Registrations(void) { return m_pwo->wo_pmdMacro->md_ateEvents.Count(); }
  CObject *Sender(INDEX i) { return m_aprt[i]; }
};

TEST_F(ProgramEval, WaitOnAFloatPeriodEndsAfterItAndOnAnIntegerNever) {
  Run("Macro Main ?\n{\n  Wait 2.5 sec\n  done=1\n  Wait p sec\n  never=1\n}\n");
  Set("p", 1);
  StepAt(0.0);  // reaches the Wait
  StepAt(1.0);  // the period starts at the first evaluation
  StepAt(3.5);
  EXPECT_EQ(Get("done"), -1);
  StepAt(3.6);
  EXPECT_EQ(Get("done"), 1);
  StepAt(100.0);
  StepAt(1000.0);
  EXPECT_EQ(Get("never"), -1);
}

TEST_F(ProgramEval, WaitForEventsOfTwoObjectsPlainAndAll) {
  struct SCase { const char *strCondition; INDEX iAfterB; };
  const SCase acs[] = {{"event(a.Hit, b.Hit)", 1}, {"event all(a.Hit, b.Hit)", -1}};
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.strCondition);
    Set("done", CVariant());
    Run((std::string("Macro Main ?\n{\n  Wait ") + cs.strCondition + "\n  done=1\n}\n").c_str());
    Step();
    EXPECT_EQ(Registrations(), 2);
    macDeliverEvent(Sender(2), IDENT("Hit"));
    EXPECT_EQ(Get("done"), cs.iAfterB);
    macDeliverEvent(Sender(1), IDENT("Hit"));
    EXPECT_EQ(Get("done"), 1);
    Step();  // the finished thread goes
    EXPECT_EQ(Threads(), 0);
    EXPECT_EQ(Registrations(), 0);
  }
}

TEST_F(ProgramEval, EventConditionOfAnIfIsNeverBegunAndFalse) {
  Run("Macro Main ?\n{\n  Wait event(a.Hit)\n  If event(a.Hit) {\n    x=1\n  }\n  y=1\n  Wait False\n}\n");
  Step();
  EXPECT_EQ(Registrations(), 1);  // the Wait's, not the If's
  macDeliverEvent(Sender(1), IDENT("Hit"));
  EXPECT_EQ(Get("y"), 1);
  EXPECT_EQ(Get("x"), -1);
  EXPECT_EQ(Registrations(), 0);
}
