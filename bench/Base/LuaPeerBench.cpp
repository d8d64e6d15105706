// The same plain Lua loops on Debian's unpatched Lua 5.1 (the peer), in a
// unit of its own: its headers are the C library's, with C linkage.
#ifdef VIMO_BENCH_LUAPEER
extern "C" {
#include </usr/include/lua5.1/lua.h>
#include </usr/include/lua5.1/lauxlib.h>
#include </usr/include/lua5.1/lualib.h>
}
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

void PeerRunLoop(lua_State *L, const char *strChunk) {
  luaL_loadbuffer(L, strChunk, strlen(strChunk), "=bench");
  lua_pcall(L, 0, 1, 0);
  benchmark::DoNotOptimize(lua_tonumber(L, -1));
  lua_settop(L, 0);
}

const char *const strPeerFibonacci = "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end return fib(30)";
const char *const strPeerTableSum =
  "local t = {} for i = 1, 1000000 do t[i] = i end local s = 0 for i = 1, #t do s = s + t[i] end return s";

void BM_LuaPeerFibonacci(benchmark::State &state) {
  lua_State *L = luaL_newstate();
  luaL_openlibs(L);
  for (auto _ : state) PeerRunLoop(L, strPeerFibonacci);
  lua_close(L);
}
BENCHMARK(BM_LuaPeerFibonacci)->Unit(benchmark::kMillisecond);

void BM_LuaPeerTableSum(benchmark::State &state) {
  lua_State *L = luaL_newstate();
  luaL_openlibs(L);
  for (auto _ : state) PeerRunLoop(L, strPeerTableSum);
  lua_close(L);
}
BENCHMARK(BM_LuaPeerTableSum)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
