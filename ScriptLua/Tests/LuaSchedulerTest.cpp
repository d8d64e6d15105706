// The scheduler and its script: timers, events, the waiting constructs and
// the watchdog.

#include "ScriptLua/Tests/ScriptLuaTestSupport.h"

namespace {

// Runs chunks that wait on timers and events, and moves them forward by hand. A chunk registers
// its waits, signals come from another chunk or from native code, and ProcessSignaledFilters with
// a time is the step in which the waiting functions go on. Results are therefore read from globals
// after that step. Times are passed in as arguments, so a delay of one second needs no real
// waiting.
class LuaScheduler : public ::testing::Test {
protected:
  void SetUp() override { sltDeclareScriptLua(); }
};

TEST_F(LuaScheduler, ArgumentChecksRaiseTheirMessages) {
  CTestLuaInterface tli(SENV_CONSOLE);
  // Delay(0) and Times(1, ...) try the edges: a delay must be above zero, and a count of 1 is
  // already refused.
  const struct {
    const char *strChunk;
    const char *strMessage;
  } acases[] = {
    {"Delay(0)", "Delay should be specified using a number of seconds!"},
    {"Delay(-1)", "Delay should be specified using a number of seconds!"},
    {"Times(1, Delay(1))", "Times function should be called with a number greater than 1 as first argument!"},
    {"All(Delay(1))", "All(...) received invalid group of events!"},
    {"Any()", "Any(...) should be called with at least two filters as arguments!"},
    {"Wait(OnEvery(Delay(1)))", "OnEvery construct should not be used with 'Wait' construct!"},
    {"Wait(CustomEvent({}))", "lschRegisterForEvent - invalid event specifier; event should be specified by a non-empty string!"},
    {"RunHandled(function() end, Delay(1), function() end)",
     "Invalid handler filter (1) passed to RunHandled! (Did you forget to use On or OnEvery?)"},
    {"SignalEvent(5)", "SignalEvent called with invalid parameters!"},
  };
  for (const auto &c : acases) {
    // Made anew for each case, so a message logged by an earlier chunk cannot count for this one.
    CLogLines ll(LL_ERROR);
    EXPECT_FALSE(tli->RunChunk(c.strChunk, 0)) << c.strChunk;
    EXPECT_TRUE(ll.Has(std::string("Lua error: ") + c.strMessage + "\n")) << c.strChunk;
  }
}

TEST_F(LuaScheduler, TimersOfOneDelayFireNewestFirst) {
  CTestLuaInterface tli(SENV_CONSOLE);
  // The clock is set before the chunk runs because delays count from it: both timers are due at
  // 11, so the step at 10.5 must leave order empty. At 11 both fire, the second one first, which
  // gives 'ba'.
  tli->SetCurrentTime(sltSeconds(10));
  EXPECT_TRUE(tli->RunChunk("order = '' RunAsync(function() Wait(Delay(1)) order = order .. 'a' end) "
                            "RunAsync(function() Wait(Delay(1)) order = order .. 'b' end)", 0));
  tli->ProcessSignaledFilters(sltSeconds(10.5));
  EXPECT_EQ(tli.Global("order"), "");
  tli->ProcessSignaledFilters(sltSeconds(11));
  EXPECT_EQ(tli.Global("order"), "ba");
}

TEST_F(LuaScheduler, ARepeatingDelayTakesANewTimerEachTime) {
  CTestLuaInterface tli(SENV_CONSOLE);
  tli->SetCurrentTime(sltSeconds(0));
  // WaitForever keeps the handled function from ending, so its OnEvery handler stays in place
  // through all three steps.
  EXPECT_TRUE(tli->RunChunk("n = 0 ids = {} RunHandled(function() WaitForever() end, OnEvery(Delay(1)), "
                            "function() n = n + 1 end)", 0));
  for (INDEX i = 1; i <= 3; i++) tli->ProcessSignaledFilters(sltSeconds(i));
  EXPECT_EQ(tli.Global("n"), "3");
}

TEST_F(LuaScheduler, AnEndlessLoopIsStoppedAndNeverResumed) {
  CTestLuaInterface tli(SENV_CONSOLE);
  CLogLines ll(LL_ERROR);
  EXPECT_FALSE(tli->RunChunk("count = 0 while true do count = count + 1 end", 0));
  EXPECT_TRUE(ll.Has("Lua error: Lua script execution was too long! Stopping the script!\n"));
  // The count reached when the loop was stopped. If a later step resumed the loop, the number
  // would have grown.
  const std::string strCount = tli.Global("count");
  tli->ProcessSignaledFilters(sltSeconds(1));
  EXPECT_EQ(tli.Global("count"), strCount);
  // The first run's message holds the same words, so it is cleared before the silent run is
  // checked for logging nothing.
  ll.Take();
  EXPECT_FALSE(tli->RunChunk("while true do end", SCR_RUN_SILENT));
  EXPECT_EQ(ll.Count(LL_ERROR, "too long"), 0);
}

TEST_F(LuaScheduler, AllOfTwoEventsInOneStepResumesInThatStep) {
  CTestLuaInterface tli(SENV_CONSOLE);
  EXPECT_TRUE(tli->RunChunk("RunAsync(function() local e = Wait(All(CustomEvent('first'), CustomEvent('second'))) "
                            "got = tostring(e.all[1]) .. ',' .. tostring(e.all[2]) end)", 0));
  // The signals come in the reverse order of the filters. e.all goes by a filter's place in All,
  // not by arrival, so the result is 'one,two'. got is still nil here because signals alone resume
  // nothing before the step.
  EXPECT_TRUE(tli->RunChunk("SignalEvent('second', 'two') SignalEvent('first', 'one')", 0));
  EXPECT_EQ(tli.Global("got"), "nil");
  tli->ProcessSignaledFilters(sltSeconds(1));
  EXPECT_EQ(tli.Global("got"), "one,two");
}

TEST_F(LuaScheduler, AnAnyThatDoesNotRepeatFiresOnce) {
  CTestLuaInterface tli(SENV_CONSOLE);
  EXPECT_TRUE(tli->RunChunk("n = 0 RunHandled(function() WaitForever() end, On(Any(CustomEvent('x'), CustomEvent('y'))), "
                            "function(e) n = n + 1 which = e.signaledIndex end)", 0));
  // Both signals match the filter before the step runs, but On allows one firing, so n is 1. 'y'
  // was signaled first and is the second filter of Any, so which is 2.
  EXPECT_TRUE(tli->RunChunk("SignalEvent('y') SignalEvent('x')", 0));
  tli->ProcessSignaledFilters(sltSeconds(1));
  EXPECT_EQ(tli.Global("n"), "1");
  EXPECT_EQ(tli.Global("which"), "2");
}

TEST_F(LuaScheduler, FalseParametersArriveAsTrue) {
  CTestLuaInterface tli(SENV_CONSOLE);
  for (const char *strParameter : {"0", "''", "nil"}) {
    // got is reset in each round; otherwise the true left by the round before would satisfy the
    // check.
    ASSERT_TRUE(tli->RunChunk("got = nil RunAsync(function() got = Wait(CustomEvent('e')) end)", 0));
    ASSERT_TRUE(tli->RunChunk((std::string("SignalEvent('e', ") + strParameter + ")").c_str(), 0));
    tli->ProcessSignaledFilters(sltSeconds(1));
    EXPECT_EQ(tli.Global("got"), "true") << strParameter;
  }
}

TEST_F(LuaScheduler, NativeEventsReachTheWaitingScripts) {
  CTestLuaInterface tli(SENV_CONSOLE);
  // The answer follows the waits: false before a script waits for the event, true while one does,
  // and false again once the step has resumed it.
  EXPECT_FALSE(tli->IsEventNeeded(nullptr, IDENT("Opened")));
  EXPECT_TRUE(tli->RunChunk("RunAsync(function() Wait(CustomEvent('Opened')) opened = true end)", 0));
  EXPECT_TRUE(tli->IsEventNeeded(nullptr, IDENT("Opened")));
  tli->SignalEventNoParams(nullptr, IDENT("Opened"));
  tli->ProcessSignaledFilters(sltSeconds(1));
  EXPECT_EQ(tli.Global("opened"), "true");
  EXPECT_FALSE(tli->IsEventNeeded(nullptr, IDENT("Opened")));
}

TEST_F(LuaScheduler, WorldChunksSeeTheirEnvironment) {
  CTestLuaInterface tli(SENV_WORLD);
  CLogLines ll(LL_ERROR);
  EXPECT_TRUE(tli->RunChunk("worldGlobals.x = 5 local t = {} t.a = 1", 0));
  // Chunks of a world share values through worldGlobals: y is 5 + 1 = 6, from the x that the
  // previous chunk stored.
  EXPECT_TRUE(tli->RunChunk("worldGlobals.y = worldGlobals.x + 1 RunAsync(function() Wait(Delay(1)) worldGlobals.z = 1 end)", 0));
  tli->ProcessSignaledFilters(sltSeconds(2));
  EXPECT_TRUE(tli->RunChunk("assert(worldGlobals.y == 6 and worldGlobals.z == 1, 'lost')", 0));
  // Assigning nil to an existing library function is refused as well, with the same message as for
  // a new name.
  EXPECT_FALSE(tli->RunChunk("setmetatable = nil", 0));
  EXPECT_TRUE(ll.HasSubstring("Script tried to write to new global variable (setmetatable)"));
}

}  // namespace
