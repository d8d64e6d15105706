// The Lua script interface: the library changes as scripts see them, the
// libraries each environment opens, syntax checks, errors and the memory
// ceiling.

#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "ScriptLua/Lua/LuaState.h"

namespace {

class LuaScriptInterface : public ::testing::Test {
protected:
  void SetUp() override { sltDeclareScriptLua(); }
};

TEST_F(LuaScriptInterface, ScriptsSeeTheTruthRule) {
  CTestLuaInterface tli(SENV_CONSOLE);
  EXPECT_TRUE(tli->RunChunk("a = 'kept' if 0 then a = 'zero' end if '' then a = 'empty' end b = not 0 c = not ''", 0));
  EXPECT_EQ(tli.Global("a"), "kept");
  EXPECT_EQ(tli.Global("b"), "true");
  EXPECT_EQ(tli.Global("c"), "true");
}

TEST_F(LuaScriptInterface, OnlyTheSafeLibrariesAreOpenInBothEnvironments) {
  for (EScriptEnvironment senv : {SENV_CONSOLE, SENV_WORLD}) {
    CTestLuaInterface tli(senv);
    CLogLines ll(LL_INFO);
    EXPECT_TRUE(tli->RunChunk("print(type(io), type(os), type(math), type(package), type(debug), type(string), "
                              "type(table))", 0));
    EXPECT_TRUE(ll.Has("nil nil nil nil nil table table\n")) << senv;
  }
}

TEST_F(LuaScriptInterface, PrintWritesOneInformationLine) {
  CTestLuaInterface tli(SENV_CONSOLE);
  CLogLines ll(LL_ALL);
  EXPECT_TRUE(tli->RunChunk("print(\"a\", 1)", 0));
  ASSERT_EQ(ll.Count(LL_INFO, "a 1\n"), 1);
  EXPECT_TRUE(ll.Has("a 1\n"));
  ll.Take();
  EXPECT_TRUE(tli->RunChunk("print(string.rep('x', 3000))", 0));
  EXPECT_TRUE(ll.Has(std::string(2047, 'x') + "\n"));
  // A script cannot drive the terminal: control bytes other than tab and
  // line feed are shown as "?".
  ll.Take();
  CTestLuaInterface tliWorld(SENV_WORLD);
  EXPECT_TRUE(tliWorld->RunChunk("print('\\27[2J\\27]0;title\\7', 'a\\tb\\rc\\127')", 0));
  EXPECT_TRUE(ll.Has("?[2J?]0;title? a\tb?c?\n"));
}

TEST_F(LuaScriptInterface, SyntaxChecksTellTheLineAndMessage) {
  CTestLuaInterface tli(SENV_CONSOLE);
  SScriptSyntaxError sse;
  EXPECT_FALSE(tli->CheckSyntax("x = = 1", &sse));
  EXPECT_EQ(sse.sse_iLine, 1);
  const std::string strMessage = sse.sse_strMessage.ConstData();
  EXPECT_EQ(strMessage.substr(strMessage.size() - 8), "near '='");
  SScriptSyntaxError sseUnchanged;
  sseUnchanged.sse_iLine = 77;
  EXPECT_TRUE(tli->CheckSyntax("x = 1\nprint(x)", &sseUnchanged));
  EXPECT_EQ(sseUnchanged.sse_iLine, 77);
  EXPECT_FALSE(tli->CheckSyntax("for", nullptr));
}

TEST_F(LuaScriptInterface, PrecompiledChunksNeverRun) {
  CTestLuaInterface tli(SENV_CONSOLE);
  EXPECT_TRUE(tli->RunChunk("f, e = loadstring(string.dump(function() return 1 end)) r = f == nil", 0));
  EXPECT_EQ(tli.Global("r"), "true");
  EXPECT_EQ(tli.Global("e"), "precompiled chunks are not accepted");
}

TEST_F(LuaScriptInterface, ErrorsEndTheChunkWithMessageAndTraceback) {
  CTestLuaInterface tli(SENV_CONSOLE);
  CLogLines ll(LL_ALL);
  EXPECT_FALSE(tli->RunChunk("local function f() error('broken') end\nf()", 0));
  EXPECT_EQ(ll.Count(LL_ERROR, "Lua error: "), 1);
  EXPECT_TRUE(ll.HasSubstring("broken"));
  EXPECT_EQ(ll.Count(LL_INFO, "Lua stack traceback:\n"), 1);
  EXPECT_EQ(ll.Count(LL_INFO, " in main chunk\n"), 1);
  ll.Take();
  // Compile errors too, and the silent flag keeps all of it out of the log.
  EXPECT_FALSE(tli->RunChunk("x = = 1", 0));
  EXPECT_EQ(ll.Count(LL_ERROR, "Lua error: "), 1);
  ll.Take();
  EXPECT_FALSE(tli->RunChunk("x = = 1", SCR_RUN_SILENT));
  EXPECT_FALSE(tli->RunChunk("error('quiet')", SCR_RUN_SILENT));
  EXPECT_EQ(ll.Count(LL_ALL, "Lua"), 0);
  // Results of a finished chunk are printed on request.
  EXPECT_TRUE(tli->RunChunk("return 1, 'a'", SCR_RUN_PRINTRESULTS));
  EXPECT_TRUE(ll.Has("1 a\n"));
}

TEST_F(LuaScriptInterface, AScriptThatTakesTooMuchMemoryFailsAlone) {
  const INDEX iOld = scr_iMaxLuaMemoryMB;
  scr_iMaxLuaMemoryMB = 8;
  {
    CTestLuaInterface tli(SENV_CONSOLE);
    CLogLines ll(LL_ERROR);
    // A repetition past the ceiling is refused before it starts.
    EXPECT_FALSE(tli->RunChunk("big = string.rep('y', 20 * 1024 * 1024)", 0));
    EXPECT_TRUE(ll.HasSubstring("resulting string too large"));
    // Memory taken a bit in each run (one run may not do much work) runs
    // out with the allocator's error.
    EXPECT_TRUE(tli->RunChunk("kept = {}", 0));
    BOOL bFailed = FALSE;
    for (INDEX i = 0; i < 256 && !bFailed; i++) {
      bFailed = !tli->RunChunk("kept[#kept + 1] = string.rep('y', 64 * 1024) .. #kept", 0);
    }
    EXPECT_TRUE(bFailed);
    EXPECT_TRUE(ll.HasSubstring("not enough memory"));
    // The state goes on working.
    EXPECT_TRUE(tli->RunChunk("kept = nil collectgarbage() ok = 1", 0));
    EXPECT_EQ(tli.Global("ok"), "1");
  }
  scr_iMaxLuaMemoryMB = iOld;
}

TEST_F(LuaScriptInterface, RestartKeepsTheEnvironment) {
  CTestLuaInterface tli(SENV_WORLD);
  tli->Restart();
  EXPECT_EQ(tli->si_senvEnvironment, SENV_WORLD);
  CLogLines ll(LL_ERROR);
  EXPECT_FALSE(tli->RunChunk("newName = 1", 0));
  EXPECT_TRUE(ll.HasSubstring("Script tried to write to new global variable (newName)"));
}

TEST_F(LuaScriptInterface, LuaStacksOverflowIntoTheLogNotPastTheirEnd) {
  lua_State *L = scrNewLuaState();
  CLogLines ll(LL_ERROR);
  EXPECT_TRUE(scrMakeRoomOrLog(L, 100));
  EXPECT_FALSE(scrMakeRoomOrLog(L, 40000));
  EXPECT_TRUE(ll.HasPrefix("Error: lua stack overflow! Stack size exceeds "));
  scrCloseLuaState(L);
}

}  // namespace
