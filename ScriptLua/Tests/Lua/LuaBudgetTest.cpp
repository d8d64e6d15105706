// The work budget of script states: no script ends the program or holds it,
// whatever pcall, coroutines, library calls or finalizers it tries.

#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "ScriptLua/Lua/LuaBudget.h"
#include "Platform/PlatformSignals.h"

namespace {

const char *const _strBudgetTooLong = "Lua error: Lua script execution was too long! Stopping the script!\n";

class LuaBudget : public ::testing::Test {
protected:
  void SetUp() override { sltDeclareScriptLua(); }
};

// Each ends within one budget with one message, and the state goes on.
TEST_F(LuaBudget, EscapesEndWithinOneBudget) {
  const struct {
    EScriptEnvironment senv;
    const char *strChunk;
  } acases[] = {
    // An error pcall cannot stop: the loop does not go on.
    {SENV_CONSOLE, "while true do pcall(function() while true do end end) end"},
    {SENV_CONSOLE, "while true do xpcall(function() while true do end end, function() while true do end end) end"},
    // Coroutines share their starter's allowance.
    {SENV_WORLD, "RunAsync(function() RunAsync(function() RunAsync(function() while true do end end) "
                 "while true do end end) while true do end end)"},
    {SENV_CONSOLE, "while true do coroutine.resume(coroutine.create(function() while true do end end)) end"},
    // Finalizers run under the same count.
    {SENV_CONSOLE, "local p = newproxy(true) getmetatable(p).__gc = function() while true do end end "
                   "p = nil collectgarbage()"},
    // Library calls count their work.
    {SENV_WORLD, "string.rep('', 2^31 - 1)"},
    {SENV_WORLD, "local s = string.rep('a', 100000) .. 'b' while true do string.find(s, '.-.-.-c') end"},
    {SENV_WORLD, "local t = {} for i = 1, 1000 do t[i] = i end while true do table.sort(t) end"},
    {SENV_WORLD, "local s = string.rep('x', 1000000) while true do local t = s .. s end"},
  };
  for (const auto &c : acases) {
    CTestLuaInterface tli(c.senv);
    CLogLines ll(LL_ERROR);
    EXPECT_FALSE(tli->RunChunk(c.strChunk, 0)) << c.strChunk;
    EXPECT_EQ(ll.Count(LL_ERROR, _strBudgetTooLong), 1) << c.strChunk;
    EXPECT_EQ(ll.Count(LL_ERROR, "Lua error: "), 1) << c.strChunk;
    EXPECT_TRUE(tli->RunChunk("worldGlobals = worldGlobals or {} worldGlobals.ok = 1", 0)) << c.strChunk;
  }
}

TEST_F(LuaBudget, PcallDoesNotCatchTheEnd) {
  CTestLuaInterface tli(SENV_CONSOLE);
  CLogLines ll(LL_ERROR);
  EXPECT_FALSE(tli->RunChunk("caught = pcall(function() while true do end end) after = 1", 0));
  EXPECT_EQ(tli.Global("caught"), "nil");
  EXPECT_EQ(tli.Global("after"), "nil");
  // The message's last line ends with a line break: nothing continues it.
  conError("next\n");
  EXPECT_TRUE(ll.Has("next\n"));
}

TEST_F(LuaBudget, AFinalizerThatNeverEndsDoesNotHoldClosing) {
  CLogLines ll(LL_ERROR);
  {
    CTestLuaInterface tli(SENV_CONSOLE);
    EXPECT_TRUE(tli->RunChunk("keep = newproxy(true) getmetatable(keep).__gc = function() while true do end end", 0));
  }
  EXPECT_EQ(ll.Count(LL_ERROR, _strBudgetTooLong), 1);
}

TEST_F(LuaBudget, DeepPatternsAreAnError) {
  CTestLuaInterface tli(SENV_WORLD);
  CLogLines ll(LL_ERROR);
  EXPECT_FALSE(tli->RunChunk("local n = 1000000 string.find(string.rep('a', n), string.rep('a?', n))", 0));
  EXPECT_TRUE(ll.HasSubstring("pattern too complex"));
  EXPECT_EQ(ll.Count(LL_ERROR, _strBudgetTooLong), 0);
  // Patterns of ordinary depth still match.
  EXPECT_TRUE(tli->RunChunk("worldGlobals.found = string.find('xxaab', 'a+b')", 0));
  EXPECT_TRUE(tli->RunChunk("worldGlobals.m = string.match('key = value', '(%w+)%s*=%s*(%w+)')", 0));
  EXPECT_EQ(tli.Global("worldGlobals"), "table");
}

TEST_F(LuaBudget, ResultsPastTheCeilingAreRefusedBeforeTheyStart) {
  CTestLuaInterface tli(SENV_WORLD);
  CLogLines ll(LL_ERROR);
  const char *astrChunks[] = {
    "string.rep('xy', 2^30)",
    "local s = string.rep('x', 1048576) local t = {} for i = 1, 300 do t[i] = s end table.concat(t)",
    "local sep = string.rep('-', 2097152) local t = {} for i = 1, 200 do t[i] = '' end table.concat(t, sep)",
  };
  for (const char *str : astrChunks) {
    ll.Take();
    EXPECT_FALSE(tli->RunChunk(str, 0)) << str;
    EXPECT_TRUE(ll.HasSubstring("resulting string too large")) << str;
    EXPECT_FALSE(ll.HasSubstring("not enough memory")) << str;
  }
  // Results under it are built as before.
  EXPECT_TRUE(tli->RunChunk("worldGlobals.s = table.concat({'a', 1, 'b'}, ',') .. string.rep('-', 3)", 0));
  lua_State *L = tli->lsi_pState;
  lua_getglobal(L, "worldGlobals");
  lua_getfield(L, -1, "s");
  EXPECT_STREQ(lua_tostring(L, -1), "a,1,b---");
  lua_settop(L, 0);
}

TEST_F(LuaBudget, AStepSharesOneBudgetAmongItsCoroutines) {
  CTestLuaInterface tli(SENV_WORLD);
  tli->SetCurrentTime(sltSeconds(0));
  // Each waiting coroutine works a little under its own allowance when it
  // wakes; together they spend the step's budget.
  EXPECT_TRUE(tli->RunChunk("worldGlobals.n = 0 for i = 1, 200 do RunAsync(function() Wait(Delay(1)) "
                            "for j = 1, 25000 do end worldGlobals.n = worldGlobals.n + 1 end) end", 0));
  CLogLines ll(LL_ERROR);
  tli->ProcessSignaledFilters(sltSeconds(1));
  lua_State *L = tli->lsi_pState;
  lua_getglobal(L, "worldGlobals");
  lua_getfield(L, -1, "n");
  const INDEX ctDone = (INDEX)lua_tointeger(L, -1);
  lua_settop(L, 0);
  EXPECT_GT(ctDone, 0);
  EXPECT_LT(ctDone, 200);
  // One message for the step, not one for each coroutine it stopped.
  EXPECT_EQ(ll.Count(LL_ERROR, _strBudgetTooLong), 1);
}

TEST_F(LuaBudget, AQuitRequestEndsARunningScript) {
  CTestLuaInterface tli(SENV_CONSOLE);
  CLogLines ll(LL_ERROR);
  pltRequestQuit();
  EXPECT_FALSE(tli->RunChunk("while true do pcall(function() while true do end end) end", 0));
  pltClearQuitRequest();
  // Ended for the quit, without the budget's message.
  EXPECT_EQ(ll.Count(LL_ERROR, _strBudgetTooLong), 0);
  EXPECT_TRUE(tli->RunChunk("ok = 1", 0));
}

}  // namespace
