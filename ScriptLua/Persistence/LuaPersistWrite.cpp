// Writing the persisted Lua value stream.
#include "ScriptLua/Persistence/LuaPersist.h"
#include "lauxlib.h"
#include "lfunc.h"
#include "lobject.h"
#include "lstate.h"
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

struct SPersistWriter {
  lua_State *pw_L;
  int pw_iPermanents;  // stack index of the permanents
  int pw_iReferences;  // stack index of the value -> number table
  int pw_iGlobals;     // stack index of the state's globals table
  INDEX pw_ctReferences = 0;
  INDEX pw_iDepth = 0;
  // Prototypes and upvalues are no Lua values; they are numbered here.
  std::unordered_map<const void *, INDEX> pw_mapInner;
  std::vector<UBYTE> pw_aubOut;

  // The writers stay out of line: the recursion that calls them must keep
  // small frames to reach the nesting limit on any stack.
  [[gnu::noinline]] void Bytes(const void *pv, size_t ct) {
    const UBYTE *pub = static_cast<const UBYTE *>(pv);
    pw_aubOut.insert(pw_aubOut.end(), pub, pub + ct);
  }
  [[gnu::noinline]] void Byte(UBYTE ub) { pw_aubOut.push_back(ub); }
  [[gnu::noinline]] void Int(SLONG sl) {
    const ULONG ul = (ULONG)sl;
    const UBYTE aub[4] = {(UBYTE)ul, (UBYTE)(ul >> 8), (UBYTE)(ul >> 16), (UBYTE)(ul >> 24)};
    Bytes(aub, 4);
  }
  [[gnu::noinline]] void Double(double d) {
    UQUAD uq;
    memcpy(&uq, &d, 8);
    for (INDEX i = 0; i < 8; i++) Byte((UBYTE)(uq >> (8 * i)));
  }
  [[gnu::noinline]] void Counted(const char *pch, size_t ct) {
    Int((SLONG)ct);
    Bytes(pch, ct);
  }
  [[gnu::noinline]] void Nil(void) {
    Int(0);
    Int(0);
  }
};

[[gnu::noinline]] void EnterLevel(SPersistWriter &pw) {
  if (++pw.pw_iDepth > SCR_PERSIST_MAXDEPTH) luaL_error(pw.pw_L, "Lua values nested deeper than %d cannot be persisted", SCR_PERSIST_MAXDEPTH);
  if (!lua_checkstack(pw.pw_L, 5)) luaL_error(pw.pw_L, "stack overflow while persisting");
}

// One level of nesting for as long as it lives (a failed write ends all of
// them at once).
class CWriteDepth {
public:
  SPersistWriter &wd_pw;
  explicit CWriteDepth(SPersistWriter &pw) : wd_pw(pw) { EnterLevel(pw); }
  ~CWriteDepth() { wd_pw.pw_iDepth--; }
};

void WriteValue(SPersistWriter &pw);

// Pushes a value the API cannot reach (a constant, another thread's slot).
void PushObject(lua_State *L, const TValue *pv) {
  setobj2s(L, L->top, pv);
  L->top++;
}

// The first part of a prototype's or an upvalue's record; FALSE when it was
// written before (then the reference is written).
[[gnu::noinline]] BOOL BeginInner(SPersistWriter &pw, const void *pv, SLONG slTag) {
  auto it = pw.pw_mapInner.find(pv);
  if (it != pw.pw_mapInner.end()) {
    pw.Int(0);
    pw.Int(it->second);
    return FALSE;
  }
  const INDEX r = ++pw.pw_ctReferences;
  pw.pw_mapInner.emplace(pv, r);
  pw.Int(1);
  pw.Int(r);
  pw.Int(slTag);
  return TRUE;
}

[[gnu::noinline]] void WriteString(SPersistWriter &pw, const TString *ts) {
  if (ts == nullptr) {
    pw.Int(0);
    return;
  }
  pw.Counted(getstr(ts), ts->tsv.len);
}

void WriteProto(SPersistWriter &pw, const Proto *p) {
  CWriteDepth wd(pw);
  if (!BeginInner(pw, p, SCR_PT_PROTOTYPE)) return;
  lua_State *L = pw.pw_L;
  pw.Int(p->sizek);
  for (int i = 0; i < p->sizek; i++) {
    PushObject(L, &p->k[i]);
    WriteValue(pw);
    lua_pop(L, 1);
  }
  pw.Int(p->sizep);
  for (int i = 0; i < p->sizep; i++) WriteProto(pw, p->p[i]);
  pw.Int(p->sizecode);
  for (int i = 0; i < p->sizecode; i++) pw.Int((SLONG)p->code[i]);
  pw.Byte(p->nups);
  pw.Byte(p->numparams);
  pw.Byte(p->is_vararg);
  pw.Byte(p->maxstacksize);
  pw.Int(p->sizelineinfo);
  for (int i = 0; i < p->sizelineinfo; i++) pw.Int(p->lineinfo[i]);
  pw.Int(p->sizelocvars);
  for (int i = 0; i < p->sizelocvars; i++) {
    WriteString(pw, p->locvars[i].varname);
    pw.Int(p->locvars[i].startpc);
    pw.Int(p->locvars[i].endpc);
  }
  pw.Int(p->sizeupvalues);
  for (int i = 0; i < p->sizeupvalues; i++) WriteString(pw, p->upvalues[i]);
  WriteString(pw, p->source);
  pw.Int(p->linedefined);
  pw.Int(p->lastlinedefined);
}

void WriteUpvalue(SPersistWriter &pw, UpVal *puv) {
  CWriteDepth wd(pw);
  if (!BeginInner(pw, puv, SCR_PT_UPVALUE)) return;
  PushObject(pw.pw_L, puv->v);
  WriteValue(pw);
  lua_pop(pw.pw_L, 1);
}

// How a table or userdata is written: by its metatable's __persist.
// TRUE literally; refusals raise.
[[gnu::noinline]] void CheckPersistField(lua_State *L, BOOL bUserdata) {
  if (!lua_getmetatable(L, -1)) {
    if (bUserdata) luaL_error(L, "Type not literally persistable by default");
    return;
  }
  lua_pushstring(L, "__persist");
  lua_rawget(L, -2);
  const int iType = lua_type(L, -1);
  const BOOL bTrue = iType == LUA_TBOOLEAN && lua_toboolean(L, -1);
  lua_pop(L, 2);
  if (iType == LUA_TNIL) {
    if (bUserdata) luaL_error(L, "Type not literally persistable by default");
    return;
  }
  if (iType == LUA_TBOOLEAN) {
    if (!bTrue) luaL_error(L, "Metatable forbade persistence");
    return;
  }
  if (iType == LUA_TFUNCTION) {
    // A function that rebuilds the value would run while a state is read;
    // the reader accepts no such record, so none is written.
    luaL_error(L, "__persist functions are not accepted");
  }
  luaL_error(L, "__persist not nil, boolean, or function");
}

void WriteMetatable(SPersistWriter &pw) {
  lua_State *L = pw.pw_L;
  if (!lua_getmetatable(L, -1)) lua_pushnil(L);
  WriteValue(pw);
  lua_pop(L, 1);
}

void WriteTable(SPersistWriter &pw) {
  lua_State *L = pw.pw_L;
  CheckPersistField(L, FALSE);
  pw.Int(0);
  WriteMetatable(pw);
  lua_pushnil(L);
  while (lua_next(L, -2)) {
    lua_pushvalue(L, -2);
    WriteValue(pw);
    lua_pop(L, 1);
    WriteValue(pw);
    lua_pop(L, 1);
  }
  pw.Nil();
}

[[gnu::noinline]] void WriteUserdata(SPersistWriter &pw) {
  lua_State *L = pw.pw_L;
  CheckPersistField(L, TRUE);
  pw.Int(0);
  const size_t ct = lua_objlen(L, -1);
  pw.Int((SLONG)ct);
  pw.Bytes(lua_touserdata(L, -1), ct);
  WriteMetatable(pw);
}

void WriteClosure(SPersistWriter &pw) {
  lua_State *L = pw.pw_L;
  if (lua_iscfunction(L, -1)) luaL_error(L, "Attempt to persist a C function");
  LClosure *pcl = &clvalue(L->top - 1)->l;
  pw.Byte(pcl->p->nups);
  WriteProto(pw, pcl->p);
  for (int i = 0; i < pcl->p->nups; i++) WriteUpvalue(pw, pcl->upvals[i]);
  lua_getfenv(L, -1);
  if (lua_rawequal(L, -1, pw.pw_iGlobals)) {
    lua_pop(L, 1);
    lua_pushnil(L);
  }
  WriteValue(pw);
  lua_pop(L, 1);
}

// A thread that ended with an error is written as a dead one: its frames
// are those of the error, which no one resumes.
[[gnu::noinline]] void WriteDeadThread(SPersistWriter &pw) {
  pw.Int(1);
  pw.Nil();
  pw.Int(1);
  const SLONG aslBase[] = {1, 0, 1 + LUA_MINSTACK, 0, 0};
  for (SLONG sl : aslBase) pw.Int(sl);
  pw.Byte(0);
  pw.Int(1);
  pw.Int(1);
  pw.Int(0);
  pw.Nil();
}

void WriteThread(SPersistWriter &pw) {
  lua_State *L = pw.pw_L;
  lua_State *L1 = lua_tothread(L, -1);
  if (L1 == L) luaL_error(L, "Can't persist currently running thread");
  if (L1->status != 0 && L1->status != LUA_YIELD) {
    WriteDeadThread(pw);
    return;
  }
  // A thread that is resuming another one runs as well.
  if (L1->status == 0 && L1->ci != L1->base_ci) luaL_error(L, "Can't persist currently running thread");
  const INDEX ctSlots = (INDEX)(L1->top - L1->stack);
  pw.Int(ctSlots);
  for (INDEX i = 0; i < ctSlots; i++) {
    PushObject(L, L1->stack + i);
    WriteValue(pw);
    lua_pop(L, 1);
  }
  const INDEX ctFrames = (INDEX)(L1->ci - L1->base_ci) + 1;
  pw.Int(ctFrames);
  for (CallInfo *ci = L1->base_ci; ci <= L1->ci; ci++) {
    pw.Int((SLONG)(ci->base - L1->stack));
    pw.Int((SLONG)(ci->func - L1->stack));
    pw.Int((SLONG)(ci->top - L1->stack));
    SLONG slPC = 0;
    SLONG slResults = 0;
    if (ci != L1->base_ci) {
      slResults = ci->nresults;
      if (ttisfunction(ci->func) && !clvalue(ci->func)->c.isC) {
        const Instruction *pc = ci == L1->ci ? L1->savedpc : ci->savedpc;
        slPC = (SLONG)(pc - clvalue(ci->func)->l.p->code);
      }
    }
    pw.Int(slResults);
    pw.Int(slPC);
  }
  pw.Byte(L1->status);
  pw.Int((SLONG)(L1->base - L1->stack));
  pw.Int((SLONG)(L1->top - L1->stack));
  // The error handler's offset as a slot number: the bytes of a slot differ
  // between builds.
  pw.Int((SLONG)(L1->errfunc / (ptrdiff_t)sizeof(TValue)));
  for (GCObject *pgc = L1->openupval; pgc != nullptr; pgc = pgc->gch.next) {
    UpVal *puv = gco2uv(pgc);
    WriteUpvalue(pw, puv);
    pw.Int((SLONG)(puv->v - L1->stack));
  }
  pw.Nil();
}

[[gnu::noinline]] void WriteStringValue(SPersistWriter &pw) {
  size_t ct = 0;
  const char *pch = lua_tolstring(pw.pw_L, -1, &ct);
  pw.Counted(pch, ct);
}

[[gnu::noinline]] BOOL IsNaN(lua_State *L) { return lua_type(L, -1) == LUA_TNUMBER && std::isnan(lua_tonumber(L, -1)); }

// The value on top of the stack.
void WriteValue(SPersistWriter &pw) {
  CWriteDepth wd(pw);
  lua_State *L = pw.pw_L;
  if (lua_isnil(L, -1)) {
    pw.Nil();
    return;
  }
  if (IsNaN(L)) luaL_error(L, "table index is NaN");
  lua_pushvalue(L, -1);
  lua_rawget(L, pw.pw_iReferences);
  if (!lua_isnil(L, -1)) {
    pw.Int(0);
    pw.Int((SLONG)lua_tointeger(L, -1));
    lua_pop(L, 1);
    return;
  }
  lua_pop(L, 1);
  const INDEX r = ++pw.pw_ctReferences;
  lua_pushvalue(L, -1);
  lua_pushinteger(L, r);
  lua_rawset(L, pw.pw_iReferences);
  pw.Int(1);
  pw.Int(r);
  lua_pushvalue(L, -1);
  lua_gettable(L, pw.pw_iPermanents);
  if (!lua_isnil(L, -1)) {
    pw.Int(SCR_PT_PERMANENT);
    WriteValue(pw);
    lua_pop(L, 1);
    return;
  }
  lua_pop(L, 1);
  const int iType = lua_type(L, -1);
  pw.Int(iType);
  switch (iType) {
    case LUA_TBOOLEAN: pw.Int(lua_toboolean(L, -1) ? 1 : 0); break;
    case LUA_TLIGHTUSERDATA: luaL_error(L, "Attempt to persist a light userdata"); break;
    case LUA_TNUMBER: pw.Double(lua_tonumber(L, -1)); break;
    case LUA_TSTRING: WriteStringValue(pw); break;
    case LUA_TTABLE: WriteTable(pw); break;
    case LUA_TFUNCTION: WriteClosure(pw); break;
    case LUA_TUSERDATA: WriteUserdata(pw); break;
    case LUA_TTHREAD: WriteThread(pw); break;
    default: luaL_error(L, "Type not literally persistable by default"); break;
  }
}

}  // namespace

int scrLuaPersist(lua_State *L) {
  lua_settop(L, 2);
  luaL_checktype(L, 1, LUA_TTABLE);
  SPersistWriter pw;
  pw.pw_L = L;
  pw.pw_iPermanents = 1;
  // The reference table goes between the permanents and the root.
  lua_newtable(L);
  lua_newtable(L);
  lua_pushstring(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_insert(L, 2);
  pw.pw_iReferences = 2;
  scrPushGlobalsTable(L);
  lua_insert(L, 3);
  pw.pw_iGlobals = 3;
  WriteValue(pw);
  lua_settop(L, 0);
  lua_pushlstring(L, reinterpret_cast<const char *>(pw.pw_aubOut.data()), pw.pw_aubOut.size());
  return 1;
}

void scrRememberLoadedSource(lua_State *L, const char *strChunkName, const char *pchText, size_t ctText) {
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_LOADEDSOURCES);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, SCR_REG_LOADEDSOURCES);
  }
  lua_pushlstring(L, pchText, ctText);
  lua_setfield(L, -2, strChunkName);
  lua_pop(L, 1);
}

void scrRememberGlobalsTable(lua_State *L) {
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  lua_setfield(L, LUA_REGISTRYINDEX, SCR_REG_GLOBALSTABLE);
}

void scrPushGlobalsTable(lua_State *L) {
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_GLOBALSTABLE);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_pushvalue(L, LUA_GLOBALSINDEX);
}
