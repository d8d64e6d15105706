// The steering statements at work in a running interpreter: blocks, If,
// For, Foreach, Break and the thread exits.

#include "Macro/Tests/Runtime/RuntimeTestSupport.h"
#include "Engine/Base/Tests/LogLines.h"

TEST_F(MacroRuntime, EmptyFunctionFinishesOnItsFirstStep) {
  Run("Macro Main ?\n{\n}\n");
  EXPECT_EQ(Threads(), 1);
  EXPECT_FALSE(Step());
  EXPECT_EQ(Threads(), 0);
}

TEST_F(MacroRuntime, IfRunsTheFirstHoldingClauseElseTheElseBlock) {
  struct SCase {
    const char *strIf;
    INDEX iExpected;  // what r holds after one step
  } acs[] = {
    {"If x==1 {\n r=1\n } else If x==2 {\n r=2\n } else {\n r=3\n }", 3},
    {"If x==0 {\n r=1\n } else If x==0 {\n r=2\n } else {\n r=3\n }", 1},
    {"If x==1 {\n r=1\n } else If x==0 {\n r=2\n } else {\n r=3\n }", 2},
    // The only clause lacks its condition: neither it nor the else runs.
    {"If ? {\n r=1\n } else {\n r=3\n }", 0},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.strIf);
    Set("x", 0);
    Set("r", 0);
    Run((std::string("Macro Main ?\n{\n  ") + cs.strIf + "\n  done=1\n}\n").c_str());
    if (HasFatalFailure()) return;
    Set("done", 0);
    Step();
    EXPECT_EQ(Get("r"), cs.iExpected);
    EXPECT_EQ(Get("done"), 1);
  }
}

TEST_F(MacroRuntime, ForRunsItsBlockWhileTheConditionHolds) {
  struct SCase {
    const char *strFor;
    INDEX iRuns;
  } acs[] = {
    {"for (i=0; i<3; i=i+1) {\n n=n+1\n }", 3},
    {"for (i=5; i<3; i=i+1) {\n n=n+1\n }", 0},
    {"for (i=0; ?; i=i+1) {\n n=n+1\n }", 0},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.strFor);
    Set("i", 0);
    Set("n", 0);
    Set("after", 0);
    Run((std::string("Macro Main ?\n{\n  ") + cs.strFor + "\n  after=1\n}\n").c_str());
    if (HasFatalFailure()) return;
    Step();
    EXPECT_EQ(Get("n"), cs.iRuns);
    EXPECT_EQ(Get("after"), 1);
  }
}

TEST_F(MacroRuntime, ForeachSkipsDeletedObjectsAndKeepsItsElements) {
  // The loop empties the group and waits a step in every pass; the second
  // target goes before its turn.
  Set("g", Group({Target(0), Target(1), Target(2)}));
  Set("n", 0);
  Set("after", 0);
  Run("Macro Main ?\n{\n  foreach e in g {\n    n=n+1\n    g=NULL\n    Wait True\n  }\n  after=1\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Step();
  EXPECT_EQ(Get("n"), 1);
  obDeleteObject(m_aprt[1]);
  m_aprt[1] = nullptr;
  for (INDEX i = 0; i < 4; i++) Step();
  EXPECT_EQ(Get("n"), 2);
  EXPECT_EQ(Get("after"), 1);
  EXPECT_EQ(Threads(), 0);
}

TEST_F(MacroRuntime, ForeachOverNoArrayGoesOnAtOnce) {
  Set("n", 0);
  Set("g", 7);
  Run("Macro Main ?\n{\n  foreach e in g {\n    n=n+1\n  }\n  foreach e in missing {\n    n=n+1\n  }\n  n=n+10\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Step();
  EXPECT_EQ(Get("n"), 10);
}

TEST_F(MacroRuntime, BreakLeavesTheLoopAroundItsIf) {
  Set("i", 0);
  Set("n", 0);
  Set("after", 0);
  Run("Macro Main ?\n{\n  for (i=0; i<10; i=i+1) {\n    If i==2 {\n      Break\n    }\n    n=n+1\n  }\n"
      "  after=1\n  Break\n  after=2\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Step();
  EXPECT_EQ(Get("n"), 2);
  EXPECT_EQ(Get("i"), 2);
  // Outside a loop Break is an empty statement.
  EXPECT_EQ(Get("after"), 2);
}

TEST_F(MacroRuntime, ExitAllThreadsEndsTheHandlerThreadsToo) {
  Set("x", 0);
  Set("h", 0);
  Run("Macro Main ?\n{\n  Wait x==1\n  ExitAllThreads\n} On (True) do {\n  h=h+1\n  Wait False\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Step();
  Step();
  // Every step of Main starts a handler thread, which runs in that step.
  EXPECT_EQ(Get("h"), 2);
  EXPECT_EQ(Threads(), 3);
  Set("x", 1);
  EXPECT_FALSE(Step());
  EXPECT_EQ(Threads(), 0);
}

TEST_F(MacroRuntime, ExitThreadEndsOnlyItsOwnThread) {
  Set("a", 0);
  Set("b", 0);
  Load("Macro A ?\n{\n  a=1\n  ExitThread\n  a=2\n}\nMacro B ?\n{\n  Wait True\n  b=1\n}\n");
  Start("A");
  Start("B");
  EXPECT_TRUE(Step());
  EXPECT_EQ(Get("a"), 1);
  EXPECT_EQ(Threads(), 1);
  EXPECT_FALSE(Step());
  EXPECT_EQ(Get("b"), 1);
  EXPECT_EQ(Get("a"), 1);
}

TEST_F(MacroRuntime, LoopThatNeverWaitsIsSuspendedUntilTheNextStep) {
  CLogLines ll(LL_WARNING);
  Set("i", 0);
  Set("other", 0);
  Load("Macro Spin ?\n{\n  for (i=0; i>=0; i=i+1) {\n  }\n}\nMacro Other ?\n{\n  other=other+1\n  Wait False\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Start("Spin");
  Start("Other");
  EXPECT_TRUE(Step());
  // The step came back with the loop stopped part way; the rest of the
  // pass (the other thread) waits for the next step.
  EXPECT_EQ(Get("other"), 0);
  const INDEX iFirst = Get("i");
  EXPECT_GT(iFirst, 0);
  EXPECT_LT(iFirst, MAC_MAX_STATEMENTS_PER_STEP);
  EXPECT_TRUE(Step());
  // The next pass begins with the other thread; the loop goes on where it
  // stopped. One warning for the interpreter.
  EXPECT_EQ(Get("other"), 1);
  EXPECT_GT(Get("i"), iFirst);
  EXPECT_EQ(ll.Lines().size(), 1u);
}

TEST_F(MacroRuntime, ManyLoopingThreadsShareOneBoundPerStep) {
  Set("n", 0);
  Load("Macro Spin ?\n{\n  for (k=0; k>=0; k=k+1) {\n    n=n+1\n  }\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  for (INDEX i = 0; i < 100; i++) Start("Spin");
  Step();
  // A loop round is a few statements: together the threads stay within the
  // bound of one step.
  EXPECT_GT(Get("n"), 0);
  EXPECT_LT(Get("n"), MAC_MAX_STATEMENTS_PER_STEP);
}
