// The script binding's costs: a reflected member function called from Lua
// against a plain C function doing the same addition, and plain Lua loops on
// our patched library against Debian's unpatched one (loaded as a peer with
// C linkage; ours is compiled as C++, so the names never clash).

#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/BenchStartup.h"
#include "ScriptLua/Binding/LuaBinding.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Lua/LuaState.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "lauxlib.h"
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// The peers of the plain loops run in bench/Base/LuaPeerBench.cpp.
constexpr SBenchGoal _abgLua[] = {
  {"reflected member call from Lua ÷ plain lua_CFunction", "BM_LuaReflectedMemberCall", "BM_LuaPlainCFunctionCall", 3.0},
  {"Lua loops, recursive Fibonacci ÷ Debian's Lua", "BM_LuaOursFibonacci", "BM_LuaPeerFibonacci", 1.1},
  {"Lua loops, table fill and sum ÷ Debian's Lua", "BM_LuaOursTableSum", "BM_LuaPeerTableSum", 1.1},
};
BENCH_GOALS(_abgLua);

class CLuaBenchAdder : public CObject {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CLuaBenchAdder>(); }
  FLOAT Add(FLOAT f1, FLOAT f2) { return f1 + f2; }
};

constexpr SDeclArgument _adaAdd[] = {{"FLOAT", "f1"}, {"FLOAT", "f2"}};
// Index 0 here and in the global's record stands for the function type, which is declared with 0
// as its own number; the three must change together.
constexpr SDeclTypeLink _adtlAdder[] = {mdByIndex(0)};
constexpr SDeclRecord _adrLuaBench[] = {
  mdFunctionType<&CLuaBenchAdder::Add, _adaAdd>(0, "CLuaBenchAdder", "Add", "FLOAT").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CLuaBenchAdder::Add>("CLuaBenchAdder::Add", 0),
  mdStruct<CLuaBenchAdder>("CLuaBenchAdder").Base("CObject").Methods(_adtlAdder),
};
MD_DECLARE_BLOCK("LuaBench", "LuaBench", _adrLuaBench);

// The benchmark library may call a benchmark several times to settle its iteration count, so
// modules already present are not declared twice. The engine starts last, once the types and
// modules are declared.
void DeclareLuaBench(void) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("ScriptLua") == nullptr) mdDeclareModule("ScriptLua");
  if (modFindModule("LuaBench") == nullptr) mdDeclareModule("LuaBench");
  benchStartEngine();
}

// Narrows both arguments to FLOAT, as the reflected Add takes them, so the two sides do the same
// sum. The 1 returned tells Lua how many results lie on the stack.
int PlainAdd(lua_State *L) {
  lua_pushnumber(L, (FLOAT)lua_tonumber(L, 1) + (FLOAT)lua_tonumber(L, 2));
  return 1;
}

// Both chunks do a global lookup, a call and an addition on each of 1,000,000 turns, so a
// millisecond in the result is a nanosecond per turn. The colon call also looks up Add and passes
// adder as self.
const char *const strCallLoop = "local s = 0 for i = 1, 1000000 do s = s + adder:Add(i, 1) end return s";
const char *const strPlainLoop = "local s = 0 for i = 1, 1000000 do s = s + PlainAdd(i, 1) end return s";

// Compiles the chunk on each call, so parsing is timed too. lua_pcall leaves one value, the result
// or the error message, and clearing the stack keeps such values from piling up over the
// iterations.
void RunLoop(lua_State *L, const char *strChunk) {
  luaL_loadbuffer(L, strChunk, strlen(strChunk), "=bench");
  lua_pcall(L, 0, 1, 0);
  benchmark::DoNotOptimize(lua_tonumber(L, -1));
  lua_settop(L, 0);
}

void BM_LuaReflectedMemberCall(benchmark::State &state) {
  DeclareLuaBench();
  CLuaScriptInterface *plsi = new CLuaScriptInterface;
  plsi->Start(SENV_CONSOLE);
  lua_State *L = plsi->lsi_pState;
  // The loop runs far longer than the work budget lets a script run: the
  // binding is measured without it.
  lua_sethook(L, nullptr, 0, 0);
  lua_setworkf(L, nullptr);
  CLuaBenchAdder *padd = memNewTypedObject<CLuaBenchAdder>(mdTypeOf<CLuaBenchAdder>());
  lua_pushstring(L, "adder");
  scrPushObject(L, CMetaHandle(padd, mdTypeOf<CLuaBenchAdder>()));
  lua_rawset(L, LUA_GLOBALSINDEX);
  for (auto _ : state) RunLoop(L, strCallLoop);
  // The interface goes first: until then its global adder still refers to padd.
  delete plsi;
  obDeleteObject(padd);
}
BENCHMARK(BM_LuaReflectedMemberCall)->Unit(benchmark::kMillisecond);

void BM_LuaPlainCFunctionCall(benchmark::State &state) {
  lua_State *L = scrNewLuaState();
  lua_register(L, "PlainAdd", PlainAdd);
  for (auto _ : state) RunLoop(L, strPlainLoop);
  scrCloseLuaState(L);
}
BENCHMARK(BM_LuaPlainCFunctionCall)->Unit(benchmark::kMillisecond);

// fib(30) makes 2,692,537 calls and returns 832040. The text must stay the same as
// strPeerFibonacci in bench/Base/LuaPeerBench.cpp, or the ratio would compare different work.
const char *const strFibonacci = "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end return fib(30)";
const char *const strTableSum =
  "local t = {} for i = 1, 1000000 do t[i] = i end local s = 0 for i = 1, #t do s = s + t[i] end return s";

void BM_LuaOursFibonacci(benchmark::State &state) {
  lua_State *L = scrNewLuaState();
  for (auto _ : state) RunLoop(L, strFibonacci);
  scrCloseLuaState(L);
}
BENCHMARK(BM_LuaOursFibonacci)->Unit(benchmark::kMillisecond);

void BM_LuaOursTableSum(benchmark::State &state) {
  // One state serves all the iterations, so the tables that earlier runs dropped are collected
  // within the time of later ones.
  lua_State *L = scrNewLuaState();
  for (auto _ : state) RunLoop(L, strTableSum);
  scrCloseLuaState(L);
}
BENCHMARK(BM_LuaOursTableSum)->Unit(benchmark::kMillisecond);

}  // namespace
