/*
 * Copies the behaviour areas, distances and draws into globals of a Lua state, then times nothing
 * itself but runs a Lua function over them and returns how many decisions picked an action. Load
 * builds the state, Run may be called on it repeatedly, and Free closes it. Without
 * VIMO_BENCH_LUAPEER the same functions are stubs that do nothing, so callers need no conditional
 * code.
 */
#include "bench/AI/BehaviorDecisionPeer.h"
#ifdef VIMO_BENCH_LUAPEER
extern "C" {
#include </usr/include/lua5.1/lua.h>
#include </usr/include/lua5.1/lauxlib.h>
#include </usr/include/lua5.1/lualib.h>
}
#include <cstring>

namespace {

// Shared by all functions here; null until Load and again after Free. Run uses it unchecked, so
// Load must come first.
lua_State *_L = nullptr;

// The area by foe distance, the weights with their piecewise-linear curves,
// and the cumulative draw, as the engine decides.
const char *const _strPeer = R"LUA(
local function curve(c, x)
  local n = #c
  if n == 0 then return 1 end
  if x <= c[1] then return c[2] end
  if x >= c[n - 1] then return c[n] end
  for i = 3, n, 2 do
    if c[i] >= x then
      local x0, y0, x1, y1 = c[i - 2], c[i - 1], c[i], c[i + 1]
      return y1 + (x - x1) * (y0 - y1) / (x0 - x1)
    end
  end
  return 0
end
function decide(areas, activeRange, health, dists, draws, count)
  local handled = 0
  local nd = #dists
  for k = 0, count - 1 do
    local d = dists[k % nd + 1]
    local rnd = draws[2 * k + 2]
    local area, inner = nil, 0
    for i = 1, #areas do
      if areas[i].dist > d then area = areas[i]; if i > 1 then inner = areas[i - 1].dist end; break end
    end
    if area ~= nil then
      local dr = d / activeRange
      local t = (d - inner) / (area.dist - inner)
      if t < 0 then t = 0 elseif t > 1 then t = 1 end
      local ar = 1 - t
      local ws, total = {}, 0
      local acts = area.actions
      for i = 1, #acts do
        local a = acts[i]
        local w = a.w * curve(a.cd, dr) * curve(a.ch, health) * curve(a.ca, ar)
        if w < 0 then w = 0 end
        ws[i] = w
        total = total + w
      end
      if total > 0 then
        local c = 0
        for i = 1, #acts do
          if ws[i] > 0 then
            c = c + ws[i] / total
            if c > rnd then handled = handled + 1; break end
          end
        end
      end
    end
  end
  return handled
end
)LUA";

// Leaves one flat, 1-based array on the stack for the caller to store. The points 0, 1, 10, 0 give
// 0.75 at x = 2.5; an empty array makes the curve's factor 1.
void PushCurve(const std::vector<float> &af) {
  lua_createtable(_L, (int)af.size(), 0);
  for (size_t i = 0; i < af.size(); i++) {
    lua_pushnumber(_L, af[i]);
    lua_rawseti(_L, -2, (int)i + 1);
  }
}

void PushFloats(const std::vector<float> &af) { PushCurve(af); }

}  // namespace

bool benchBehaviorPeerAvailable(void) { return true; }

void benchBehaviorPeerLoad(const std::vector<SBehaviorPeerArea> &aAreas, float fActiveRange, float fHealthRatio,
                           const std::vector<float> &afFoeDistances, const std::vector<float> &afDraws) {
  benchBehaviorPeerFree();
  _L = luaL_newstate();
  luaL_openlibs(_L);
  luaL_loadbuffer(_L, _strPeer, strlen(_strPeer), "=peer");
  // Running the chunk is what defines the global decide that Run looks up.
  lua_pcall(_L, 0, 0, 0);
  // The areas must come in ascending distance: decide takes the first one whose dist exceeds the
  // foe's and uses the one before as its inner edge.
  lua_createtable(_L, (int)aAreas.size(), 0);
  for (size_t i = 0; i < aAreas.size(); i++) {
    lua_createtable(_L, 0, 2);
    lua_pushnumber(_L, aAreas[i].bpr_fDistance);
    lua_setfield(_L, -2, "dist");
    lua_createtable(_L, (int)aAreas[i].bpr_aActions.size(), 0);
    for (size_t j = 0; j < aAreas[i].bpr_aActions.size(); j++) {
      const SBehaviorPeerAction &a = aAreas[i].bpr_aActions[j];
      lua_createtable(_L, 0, 4);
      lua_pushnumber(_L, a.bpa_fWeight);
      lua_setfield(_L, -2, "w");
      PushCurve(a.bpa_afDistanceCurve);
      lua_setfield(_L, -2, "cd");
      PushCurve(a.bpa_afHealthCurve);
      lua_setfield(_L, -2, "ch");
      PushCurve(a.bpa_afAreaCurve);
      lua_setfield(_L, -2, "ca");
      lua_rawseti(_L, -2, (int)j + 1);
    }
    lua_setfield(_L, -2, "actions");
    // Pops the finished area, so the outer table is on top again for the next one.
    lua_rawseti(_L, -2, (int)i + 1);
  }
  lua_setglobal(_L, "areas");
  lua_pushnumber(_L, fActiveRange);
  lua_setglobal(_L, "activeRange");
  lua_pushnumber(_L, fHealthRatio);
  lua_setglobal(_L, "health");
  PushFloats(afFoeDistances);
  lua_setglobal(_L, "dists");
  // Decision k, from 0, reads only the second draw of its pair, draws[2k + 2], so a run of ct
  // decisions needs 2 * ct values. Distances wrap around instead.
  PushFloats(afDraws);
  lua_setglobal(_L, "draws");
}

double benchBehaviorPeerRun(int ct) {
  // The function goes first, then its six arguments in the order of decide's parameters.
  lua_getglobal(_L, "decide");
  lua_getglobal(_L, "areas");
  lua_getglobal(_L, "activeRange");
  lua_getglobal(_L, "health");
  lua_getglobal(_L, "dists");
  lua_getglobal(_L, "draws");
  lua_pushnumber(_L, ct);
  lua_pcall(_L, 6, 1, 0);
  const double dHandled = lua_tonumber(_L, -1);
  // Empties the stack so that repeated runs don't pile up results.
  lua_settop(_L, 0);
  return dHandled;
}

void benchBehaviorPeerFree(void) {
  if (_L != nullptr) lua_close(_L);
  // Lets Load call this before any state exists, and makes a second call do nothing.
  _L = nullptr;
}
#else
bool benchBehaviorPeerAvailable(void) { return false; }
void benchBehaviorPeerLoad(const std::vector<SBehaviorPeerArea> &, float, float, const std::vector<float> &,
                           const std::vector<float> &) {}
double benchBehaviorPeerRun(int) { return 0.0; }
void benchBehaviorPeerFree(void) {}
#endif
