// Reading the persisted Lua value stream: the records of values.
#include "ScriptLua/Persistence/LuaPersistReader.h"
#include "ScriptLua/Binding/LuaMath.h"
#include "ScriptLua/Lua/LuaState.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "lauxlib.h"
#include "lfunc.h"
#include "lgc.h"
#include <cmath>
#include <cstring>

namespace {

[[gnu::noinline]] void EnterLevel(SPersistReader &pr) {
  // Level 2000 is still allowed; 2001 fails. The limit stops a deeply nested stream from using up
  // the C++ stack.
  if (++pr.pr_iDepth > SCR_PERSIST_MAXDEPTH) pr.Fail("records nested too deeply");
  if (!lua_checkstack(pr.pr_L, 8)) pr.Fail("no stack room left");
}

// One level of nesting for as long as it lives. The recursion keeps small
// frames (its helpers stay out of line) to reach the limit on any stack.
class CReadDepth {
public:
  SPersistReader &rd_pr;
  explicit CReadDepth(SPersistReader &pr) : rd_pr(pr) { EnterLevel(pr); }
  ~CReadDepth() { rd_pr.pr_iDepth--; }
};

[[gnu::noinline]] void ReadString(SPersistReader &pr, SLONG r);

// The collector stays stopped while objects are half built.
class CStoppedCollector {
public:
  lua_State *sc_L;
  // Lua errors unwind as C++ exceptions here, so the destructor restarts the collector after a
  // failed read as well.
  explicit CStoppedCollector(lua_State *L) : sc_L(L) { lua_gc(L, LUA_GCSTOP, 0); }
  ~CStoppedCollector() { lua_gc(sc_L, LUA_GCRESTART, 0); }
};

// Takes a positive stack index and works the address out on each call, since the stack can move
// when it grows. The slot must hold a table; nothing checks it.
Table *TableAt(lua_State *L, int iIndex) { return hvalue(L->base + (iIndex - 1)); }

[[gnu::noinline]] void Enter(SPersistReader &pr, SLONG r, INDEX iKind) {
  pr.pr_aKinds[r] = (SBYTE)iKind;
  if (iKind == SCR_KIND_PROTOTYPE) return;
  lua_pushvalue(pr.pr_L, -1);
  lua_rawseti(pr.pr_L, pr.pr_iReferences, r);
}

// A new Lua closure whose prototype and upvalues stand in until the real
// ones are read, so the collector never meets a half-built closure.
[[gnu::noinline]] Closure *NewPlaceholderClosure(SPersistReader &pr, INDEX ctUpvalues) {
  lua_State *L = pr.pr_L;
  Closure *pcl = luaF_newLclosure(L, ctUpvalues, TableAt(L, pr.pr_iGlobals));
  pcl->l.p = pr.PlaceholderProto();
  for (INDEX i = 0; i < ctUpvalues; i++) pcl->l.upvals[i] = pr.PlaceholderUpvalue();
  setclvalue(L, L->top, pcl);
  L->top++;
  return pcl;
}

[[gnu::noinline]] void ReadTable(SPersistReader &pr, SLONG r) {
  lua_State *L = pr.pr_L;
  // Only 0 is accepted here, so reading a table never runs a function named by the stream.
  if (pr.Int() != 0) pr.Fail("a table is rebuilt by a function");
  lua_newtable(L);
  Enter(pr, r, LUA_TTABLE);
  const INDEX iMeta = scrReadLuaValue(pr, "a metatable");
  if (iMeta == LUA_TTABLE) {
    lua_setmetatable(L, -2);
  } else if (iMeta == LUA_TNIL) {
    lua_pop(L, 1);
  } else {
    pr.Fail("a table's metatable is not a table");
  }
  for (;;) {
    const INDEX iKey = scrReadLuaValue(pr, "a table key");
    if (iKey == LUA_TNIL) {
      lua_pop(L, 1);
      break;
    }
    // Lua would refuse a NaN key with an error of its own; checking first gives the reader's
    // message.
    if (iKey == LUA_TNUMBER && std::isnan(lua_tonumber(L, -1))) pr.Fail("a table key is NaN");
    scrReadLuaValue(pr, "a table value");
    // The raw store matters because the metatable is already attached: a __newindex in it must not
    // run.
    lua_rawset(L, -3);
  }
}

// The size of the math value a metatable stands for, or 0.
[[gnu::noinline]] size_t MathValueSize(lua_State *L, int iMeta) {
  static const struct {
    const char *strName;
    size_t ctBytes;
  } amv[] = {{SCR_MT_VECTOR, sizeof(Vector3f)}, {SCR_MT_QUATERNION, sizeof(Quaternion)}, {SCR_MT_QUATVECT, sizeof(QuatVect)}};
  for (const auto &mv : amv) {
    lua_getfield(L, LUA_REGISTRYINDEX, mv.strName);
    // The test is by identity with the registered table. iMeta must be an absolute index, since
    // the field pushed above it would shift a relative one.
    const BOOL bSame = lua_istable(L, -1) && lua_rawequal(L, -1, iMeta);
    lua_pop(L, 1);
    if (bSame) return mv.ctBytes;
  }
  return 0;
}

[[gnu::noinline]] void ReadUserdata(SPersistReader &pr, SLONG r) {
  lua_State *L = pr.pr_L;
  if (pr.Int() != 0) pr.Fail("a userdata is rebuilt by a function");
  const SLONG slLength = pr.Int();
  if (slLength < 0 || slLength > (SLONG)sizeof(QuatVect)) pr.Fail("a userdata of a size no math value has");
  // The bytes are known to be there before the block is allocated.
  pr.Need((size_t)slLength, "a userdata's bytes");
  void *pv = lua_newuserdata(L, (size_t)slLength);
  pr.Bytes(pv, (size_t)slLength);
  Enter(pr, r, LUA_TUSERDATA);
  const INDEX iMeta = scrReadLuaValue(pr, "a metatable");
  if (iMeta != LUA_TTABLE || MathValueSize(L, lua_gettop(L)) != (size_t)slLength) {
    pr.Fail("a userdata is not a vector, quaternion or placement");
  }
  lua_setmetatable(L, -2);
}

// The closure is entered under its number before its parts are read, so a function that reaches
// itself through an upvalue finds the same closure.
[[gnu::noinline]] void ReadClosure(SPersistReader &pr, SLONG r) {
  lua_State *L = pr.pr_L;
  const INDEX ctUpvalues = pr.Byte();
  Closure *pcl = NewPlaceholderClosure(pr, ctUpvalues);
  Enter(pr, r, LUA_TFUNCTION);
  Proto *p = nullptr;
  if (scrReadRecord(pr, &p) != SCR_KIND_PROTOTYPE) pr.Fail("a closure's prototype is not a prototype");
  lua_pop(L, 1);
  // The code addresses upvalues by position, so a closure with fewer than its prototype expects
  // would be read past its end.
  if (p->nups != ctUpvalues) pr.Fail("a closure's upvalue count is not its prototype's");
  pcl->l.p = p;
  luaC_objbarrier(L, pcl, p);
  for (INDEX i = 0; i < ctUpvalues; i++) {
    Proto *pNone = nullptr;
    if (scrReadRecord(pr, &pNone) != SCR_KIND_UPVALUE) pr.Fail("a closure's upvalue is not an upvalue");
    // The upvalue sits in a carrier closure (see ReadUpvalueBox). Two closures naming the same
    // record get the same UpVal, and so share the variable as before saving.
    UpVal *puv = clvalue(L->top - 1)->l.upvals[0];
    lua_pop(L, 1);
    pcl->l.upvals[i] = puv;
    luaC_objbarrier(L, pcl, puv);
  }
  const INDEX iEnvironment = scrReadLuaValue(pr, "an environment");
  if (iEnvironment == LUA_TTABLE) {
    pcl->l.env = hvalue(L->top - 1);
    luaC_objbarrier(L, pcl, pcl->l.env);
  } else if (iEnvironment != LUA_TNIL) {
    // A nil environment needs no step: the closure already has the state's globals table from
    // NewPlaceholderClosure.
    pr.Fail("a closure's environment is not a table");
  }
  lua_pop(L, 1);
}

// An upvalue cannot be stored in a Lua table, so it travels inside a closure with one upvalue,
// which the references table can hold. The box is entered before its value is read, because that
// value may lead back to the upvalue.
[[gnu::noinline]] void ReadUpvalueBox(SPersistReader &pr, SLONG r) {
  lua_State *L = pr.pr_L;
  Closure *pcl = NewPlaceholderClosure(pr, 1);
  UpVal *puv = luaF_newupval(L);
  pcl->l.upvals[0] = puv;
  Enter(pr, r, SCR_KIND_UPVALUE);
  scrReadLuaValue(pr, "an upvalue's value");
  setobj(L, puv->v, L->top - 1);
  luaC_barrier(L, puv, L->top - 1);
  lua_pop(L, 1);
}

[[gnu::noinline]] INDEX ReadPermanent(SPersistReader &pr, SLONG r) {
  lua_State *L = pr.pr_L;
  const INDEX iKey = scrReadLuaValue(pr, "a permanent's key");
  if (iKey == LUA_TNUMBER && std::isnan(lua_tonumber(L, -1))) {
    lua_pop(L, 1);
    lua_pushnil(L);
  } else {
    // This lookup honours metatables, so a key the table does not hold can still be answered by
    // its __index.
    lua_gettable(L, pr.pr_iPermanents);
  }
  // The kind is that of the value found, nil included, and the caller's checks apply to it like
  // any other.
  const INDEX iKind = lua_type(L, -1);
  Enter(pr, r, iKind);
  return iKind;
}

}  // namespace

namespace {
void ReadString(SPersistReader &pr, SLONG r) {
  // The length is checked before the string is made; 0 gives an empty string.
  const SLONG sl = pr.Int();
  if (sl < 0) pr.Fail("a string's length");
  pr.Need((size_t)sl, "the stream ends early");
  lua_pushlstring(pr.pr_L, reinterpret_cast<const char *>(pr.pr_pubNext), (size_t)sl);
  pr.pr_pubNext += sl;
  pr.pr_ctLeft -= (size_t)sl;
  Enter(pr, r, LUA_TSTRING);
}
}  // namespace

// Does not return, since scrRaise raises a Lua error; code after a failed check relies on that.
void SPersistReader::Fail(const char *strWhat) {
  scrRaise(pr_L, CString::PrintF("Invalid persisted Lua state: %1", strWhat));
}

void SPersistReader::Bytes(void *pv, size_t ct) {
  Need(ct, "the stream ends early");
  if (ct > 0) memcpy(pv, pr_pubNext, ct);
  pr_pubNext += ct;
  pr_ctLeft -= ct;
}

UBYTE SPersistReader::Byte(void) {
  UBYTE ub = 0;
  Bytes(&ub, 1);
  return ub;
}

SLONG SPersistReader::Int(void) {
  UBYTE aub[4];
  Bytes(aub, 4);
  // Assembled byte by byte, so the result does not depend on the machine's byte order: FE FF FF FF
  // gives -2.
  return (SLONG)((ULONG)aub[0] | ((ULONG)aub[1] << 8) | ((ULONG)aub[2] << 16) | ((ULONG)aub[3] << 24));
}

double SPersistReader::Double(void) {
  UBYTE aub[8];
  Bytes(aub, 8);
  UQUAD uq = 0;
  // Starts from the highest byte, so 00 00 00 00 00 00 F0 3F gives 1.0.
  for (INDEX i = 7; i >= 0; i--) uq = (uq << 8) | aub[i];
  double d;
  memcpy(&d, &uq, 8);
  return d;
}

INDEX SPersistReader::Count(size_t ctBytesEach, const char *strWhat) {
  const SLONG sl = Int();
  // Dividing the bytes left avoids the overflow a multiplication could have: with 20 left and 8
  // for each, 2 pass and 3 fail.
  if (sl < 0 || (size_t)sl > pr_ctLeft / ctBytesEach) Fail(strWhat);
  return sl;
}

std::string SPersistReader::Counted(const char *strWhat) {
  const SLONG sl = Int();
  if (sl < 0) Fail(strWhat);
  Need((size_t)sl, "the stream ends early");
  std::string str(reinterpret_cast<const char *>(pr_pubNext), (size_t)sl);
  pr_pubNext += sl;
  pr_ctLeft -= (size_t)sl;
  return str;
}

Proto *SPersistReader::PlaceholderProto(void) { return clvalue(pr_L->base + (pr_iPlaceholder - 1))->l.p; }
UpVal *SPersistReader::PlaceholderUpvalue(void) { return clvalue(pr_L->base + (pr_iPlaceholder - 1))->l.upvals[0]; }

// Pushes exactly one value and returns its kind. For a prototype that value is a nil and the
// pointer comes through ppProto; for an upvalue it is the carrier closure.
INDEX scrReadRecord(SPersistReader &pr, Proto **ppProto) {
  CReadDepth rd(pr);
  lua_State *L = pr.pr_L;
  *ppProto = nullptr;
  const SLONG slFirst = pr.Int();
  const SLONG r = pr.Int();
  if (slFirst == 0) {
    if (r == 0) {
      lua_pushnil(L);
      return LUA_TNIL;
    }
    // A number still marked as not read belongs to a record that has begun but has no value yet,
    // such as a prototype naming itself.
    if (r < 1 || (size_t)r >= pr.pr_aKinds.size() || pr.pr_aKinds[r] == SCR_KIND_NOTREAD) {
      pr.Fail("a reference names no value read before");
    }
    const INDEX iKind = pr.pr_aKinds[r];
    if (iKind == SCR_KIND_PROTOTYPE) {
      lua_pushnil(L);
      *ppProto = pr.pr_apProtos[r];
    } else {
      lua_rawgeti(L, pr.pr_iReferences, r);
    }
    return iKind;
  }
  if (slFirst != 1) pr.Fail("a record begins with neither 0 nor 1");
  // Entry 0 is filled in advance, so the first record must be 1, the next 2 and so on. A negative
  // number turns into a huge size and fails as well.
  if ((size_t)r != pr.pr_aKinds.size()) pr.Fail("a reference number is not the next one");
  // The place is taken before the body is read, because records inside it take the numbers that
  // follow.
  pr.pr_aKinds.push_back(SCR_KIND_NOTREAD);
  pr.pr_apProtos.push_back(nullptr);
  const SLONG slTag = pr.Int();
  switch (slTag) {
    case SCR_PT_BOOLEAN:
      lua_pushboolean(L, pr.Int() != 0);
      Enter(pr, r, LUA_TBOOLEAN);
      return LUA_TBOOLEAN;
    case SCR_PT_LIGHTUSERDATA: pr.Fail("a light userdata");
    case SCR_PT_NUMBER:
      lua_pushnumber(L, pr.Double());
      Enter(pr, r, LUA_TNUMBER);
      return LUA_TNUMBER;
    case SCR_PT_STRING: ReadString(pr, r); return LUA_TSTRING;
    case SCR_PT_TABLE: ReadTable(pr, r); return LUA_TTABLE;
    case SCR_PT_CLOSURE: ReadClosure(pr, r); return LUA_TFUNCTION;
    case SCR_PT_USERDATA: ReadUserdata(pr, r); return LUA_TUSERDATA;
    case SCR_PT_THREAD: {
      lua_State *L1 = lua_newthread(L);
      // Entered before its body, so the coroutine's own stack may refer to it.
      Enter(pr, r, LUA_TTHREAD);
      scrReadThreadBody(pr, L1);
      return LUA_TTHREAD;
    }
    case SCR_PT_PROTOTYPE: {
      Proto *p = scrReadPrototypeBody(pr);
      lua_pushnil(L);
      pr.pr_apProtos[r] = p;
      Enter(pr, r, SCR_KIND_PROTOTYPE);
      *ppProto = p;
      return SCR_KIND_PROTOTYPE;
    }
    case SCR_PT_UPVALUE: ReadUpvalueBox(pr, r); return SCR_KIND_UPVALUE;
    case SCR_PT_PERMANENT: return ReadPermanent(pr, r);
    default: pr.Fail("a record's tag is unknown");
  }
}

namespace {
[[noreturn, gnu::noinline]] void FailNotAValue(SPersistReader &pr, const char *strWhere) {
  pr.Fail(CString::PrintF("%1 is a prototype or upvalue", strWhere).ConstData());
}
}  // namespace

INDEX scrReadLuaValue(SPersistReader &pr, const char *strWhere) {
  Proto *p = nullptr;
  const INDEX iKind = scrReadRecord(pr, &p);
  if (iKind == SCR_KIND_PROTOTYPE || iKind == SCR_KIND_UPVALUE) FailNotAValue(pr, strWhere);
  return iKind;
}

int scrLuaUnpersist(lua_State *L) {
  lua_settop(L, 2);
  luaL_checktype(L, 2, LUA_TSTRING);
  luaL_checktype(L, 1, LUA_TTABLE);
  SPersistReader pr;
  pr.pr_L = L;
  size_t ct = 0;
  // The reader points into the string's own bytes, so the string must stay in slot 2 until the
  // read ends.
  pr.pr_pubNext = reinterpret_cast<const UBYTE *>(lua_tolstring(L, 2, &ct));
  pr.pr_ctLeft = ct;
  pr.pr_iPermanents = 1;
  pr.pr_aKinds.push_back(SCR_KIND_NOTREAD);
  pr.pr_apProtos.push_back(nullptr);
  CStoppedCollector sc(L);
  lua_newtable(L);
  pr.pr_iReferences = lua_gettop(L);
  lua_newtable(L);
  pr.pr_iCompiled = lua_gettop(L);
  scrPushGlobalsTable(L);
  pr.pr_iGlobals = lua_gettop(L);
  // The stand-in prototype (of an empty chunk) and upvalue.
  if (luaL_loadbuffer(L, "", 0, "=") != 0) lua_error(L);
  Closure *pclPlaceholder = luaF_newLclosure(L, 1, TableAt(L, pr.pr_iGlobals));
  pclPlaceholder->l.p = clvalue(L->top - 1)->l.p;
  pclPlaceholder->l.upvals[0] = nullptr;
  // The closure replaces the loaded chunk in its slot; its upvalue is made after that, when the
  // closure is already on the stack.
  setclvalue(L, L->top - 1, pclPlaceholder);
  pclPlaceholder->l.upvals[0] = luaF_newupval(L);
  pr.pr_iPlaceholder = lua_gettop(L);
  scrReadLuaValue(pr, "the root");
  if (pr.pr_ctLeft != 0) pr.Fail("bytes follow the root value");
  // Runs only after the whole stream has been read and found to end with the root.
  scrOpenPendingUpvalues(pr);
  return 1;
}
