// A script entity's edit interface refreshed over a 1 MB Lua script that
// uses 200 variables and declares 50 names by type comments (tokenising and
// classifying), against Lua's own luaL_loadbuffer of the same text in the
// program's Lua build (lexing, parsing and code generation).

#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/BenchStartup.h"
#include "Debug/Editor/ScriptEdit/ScriptSourceEditInterface.h"
#include "ScriptLua/Entities/ScriptEntity.h"
#include "ScriptLua/Lua/LuaState.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "lauxlib.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

// Both timings read one shared text, built on first use and kept for the whole run, so neither
// side is charged for making it. The refresh side hangs that text and 200 matching variables on a
// script properties object, refreshes its edit interface once per iteration, and afterwards checks
// the tokens of the last refresh. The Lua side compiles the same bytes in a single Lua state and
// drops the result each time.
constexpr SBenchGoal _abgScriptSourceRefresh[] = {
  {"script edit refresh of 1 MB Lua, 200 variables, 50 type comments ÷ luaL_loadbuffer", "BM_ScriptSourceRefresh",
   "BM_ScriptSourcePeerLoadBuffer", 1.0},
};
// The row finds its two timings by name, and BENCHMARK registers each under its function's name,
// so renaming a function means changing the row too.
BENCH_GOALS(_abgScriptSourceRefresh);

constexpr int ctScriptBenchVariables = 200;
constexpr int ctScriptBenchTypeComments = 50;
constexpr size_t ctScriptBenchBytes = 1 << 20;

// Valid Lua of about 1 MB: global functions that use the variables, declared
// names, strings of both forms, numbers and comments.
const std::string &ScriptBenchText(void) {
  // The loop tests the size before each append, so the text ends on a whole function and runs past
  // 1 MB by less than one function.
  static const std::string strText = [] {
    std::string str;
    char ach[512];
    for (int i = 0; i < ctScriptBenchTypeComments; i++) {
      std::snprintf(ach, sizeof(ach), "-- item%02d : CScriptEntity\n", i);
      str += ach;
    }
    for (int iFunction = 0; str.size() < ctScriptBenchBytes; iFunction++) {
      // The remainders spread the uses over all names: function 203 uses var003 and item03, then
      // pulls var021 (3 * 7) and reads item04.
      const int iVar = iFunction % ctScriptBenchVariables;
      const int iItem = iFunction % ctScriptBenchTypeComments;
      std::snprintf(ach, sizeof(ach),
                    "function Step%05d(a, b, ...)\n"
                    "  local x = var%03d.Open + item%02d:Close(\"text %d\", 12.5) -- moves var%03d\n"
                    "  if x ~= nil and a >= 3 or not b then x = #a .. [[long %d]] .. 'q' end\n"
                    "  for i = 1, 0x1F do b = b * i / 2 - (x %% 7) ^ 2 end\n"
                    "  --[[ block comment\n  of two lines ]]\n"
                    "  return var%03d:Pull(x, {a, b, key = true}), item%02d.value\n"
                    "end\n",
                    iFunction, iVar, iItem, iFunction, iVar, iFunction, (iVar * 7) % ctScriptBenchVariables,
                    (iItem + 1) % ctScriptBenchTypeComments);
      str += ach;
    }
    return str;
  }();
  return strText;
}

void ScriptBenchDeclare(void) {
  mdDeclareBuiltinTypes();
  // Each module is declared only if it is not found yet, as another benchmark in the same process
  // may have declared it.
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("ScriptLua") == nullptr) mdDeclareModule("ScriptLua");
  benchStartEngine();
}

void BM_ScriptSourceRefresh(benchmark::State &state) {
  ScriptBenchDeclare();
  CScriptProperties *psp = memNewTypedObject<CScriptProperties>(mdTypeOf<CScriptProperties>());
  psp->ep_pssScriptSource = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
  psp->ep_pssScriptSource->SetText(ScriptBenchText().c_str());
  for (int i = 0; i < ctScriptBenchVariables; i++) {
    char ach[16];
    // The same pattern as in the script text, var000 to var199; with other names no token could
    // match a variable.
    std::snprintf(ach, sizeof(ach), "var%03d", i);
    CEntityPropertyVariable &epv = psp->ep_aevEntityVariables.Push();
    epv.epv_idVar = IDENT(ach);
    epv.epv_vntValue = CVariant::FromIndex(i);
  }
  CEntityScriptSourceEditInterface *pei = psp->ep_pesseiEditInterface;
  for (auto _ : state) {
    pei->Refresh();
    benchmark::DoNotOptimize(pei->GetTokens().Count());
  }
  // Every variable and declared name was found.
  INDEX actKinds[STK_TYPE_COMMENT + 1] = {};
  for (INDEX i = 0; i < pei->GetTokens().Count(); i++) actKinds[pei->GetTokens()[i].st_ulKind]++;
  // The declared types must number exactly 50, which also shows that repeated refreshes do not
  // pile them up; the token kinds need only occur.
  if (pei->esei_asdtDeclaredTypes.Count() != ctScriptBenchTypeComments || actKinds[STK_VARIABLE] == 0 ||
      actKinds[STK_DECLARED] == 0 || actKinds[STK_MEMBER] == 0 || actKinds[STK_METHOD] == 0) {
    state.SkipWithError("the refresh did not classify the script's variables and declared names");
  }
  state.counters["tokens"] = (double)pei->GetTokens().Count();
  obDeleteObject(psp);
}
BENCHMARK(BM_ScriptSourceRefresh)->Unit(benchmark::kMillisecond);

void BM_ScriptSourcePeerLoadBuffer(benchmark::State &state) {
  const std::string &strText = ScriptBenchText();
  lua_State *L = scrNewLuaState();
  for (auto _ : state) {
    // The chunk is compiled but never called, so the undefined globals in the text do no harm.
    const int iResult = luaL_loadbuffer(L, strText.data(), strText.size(), "=bench");
    if (iResult != 0) {
      state.SkipWithError(lua_tostring(L, -1));
      break;
    }
    // Pops the compiled chunk; otherwise the stack would grow by one function per iteration.
    lua_settop(L, 0);
  }
  scrCloseLuaState(L);
}
BENCHMARK(BM_ScriptSourcePeerLoadBuffer)->Unit(benchmark::kMillisecond);

}  // namespace
