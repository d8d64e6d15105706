// Reading a prototype record. No instruction of the stream is ever used: the
// record names its source, the reader compiles that source again and takes
// the compiled prototype that equals the record in every field. A chunk run
// by the scheduler is named by its own text; a script loaded by name (the
// scheduler script) is found among the texts the state loaded.
#include "ScriptLua/Persistence/LuaPersistReader.h"
#include "lauxlib.h"
#include <cstring>

namespace {

// The name is kept with its length, so zero bytes inside it count in the comparison.
struct SLocalRecord {
  std::string lr_strName;
  SLONG lr_slStart;
  SLONG lr_slEnd;
};

// What the stream claims about a prototype, held only to be compared with compiled ones. The
// constants stay in a Lua table because they are Lua values; their count is kept apart, since nil
// constants leave holes that would make the table's length unreliable.
struct SPrototypeRecord {
  int pr_iConstants;  // stack index of the constants, 1-based
  INDEX pr_ctConstants;
  std::vector<Proto *> pr_apNested;
  std::vector<Instruction> pr_aCode;
  UBYTE pr_ubUpvalues, pr_ubParameters, pr_ubVararg, pr_ubMaxStack;
  std::vector<int> pr_aLines;
  std::vector<SLocalRecord> pr_alrLocals;
  std::vector<std::string> pr_astrUpvalues;
  std::string pr_strSource;
  SLONG pr_slLine, pr_slLastLine;
};

// A missing name in the prototype matches only an empty one in the record.
BOOL SameName(const TString *ts, const std::string &str) {
  if (ts == nullptr) return str.empty();
  return ts->tsv.len == str.size() && memcmp(getstr(ts), str.data(), str.size()) == 0;
}

BOOL Equals(lua_State *L, const Proto *p, const SPrototypeRecord &rec) {
  // The sizes are compared first, so the memory comparisons and loops below stay inside both
  // arrays.
  if (p->sizecode != (int)rec.pr_aCode.size() || p->sizek != rec.pr_ctConstants ||
      p->sizep != (int)rec.pr_apNested.size() || p->sizelineinfo != (int)rec.pr_aLines.size() ||
      p->sizelocvars != (int)rec.pr_alrLocals.size() || p->sizeupvalues != (int)rec.pr_astrUpvalues.size()) {
    return FALSE;
  }
  if (p->nups != rec.pr_ubUpvalues || p->numparams != rec.pr_ubParameters || p->is_vararg != rec.pr_ubVararg ||
      p->maxstacksize != rec.pr_ubMaxStack || p->linedefined != rec.pr_slLine ||
      p->lastlinedefined != rec.pr_slLastLine || !SameName(p->source, rec.pr_strSource)) {
    return FALSE;
  }
  if (!rec.pr_aCode.empty() && memcmp(p->code, rec.pr_aCode.data(), rec.pr_aCode.size() * sizeof(Instruction)) != 0) {
    return FALSE;
  }
  if (!rec.pr_aLines.empty() && memcmp(p->lineinfo, rec.pr_aLines.data(), rec.pr_aLines.size() * sizeof(int)) != 0) {
    return FALSE;
  }
  for (int i = 0; i < p->sizep; i++) {
    // Nested prototypes are compared by pointer. This can match because the record's pointers came
    // from compiled prototypes too, and CompiledSource compiles one source only once in a read.
    if (p->p[i] != rec.pr_apNested[i]) return FALSE;
  }
  for (int i = 0; i < p->sizelocvars; i++) {
    const SLocalRecord &lr = rec.pr_alrLocals[i];
    if (!SameName(p->locvars[i].varname, lr.lr_strName) || p->locvars[i].startpc != lr.lr_slStart ||
        p->locvars[i].endpc != lr.lr_slEnd) {
      return FALSE;
    }
  }
  for (int i = 0; i < p->sizeupvalues; i++) {
    if (!SameName(p->upvalues[i], rec.pr_astrUpvalues[i])) return FALSE;
  }
  // Constants are numbered from 0 in the prototype and from 1 in the table. A nil constant left no
  // entry, reads back as nil and so compares equal.
  for (int i = 0; i < p->sizek; i++) {
    lua_rawgeti(L, rec.pr_iConstants, i + 1);
    const BOOL bSame = luaO_rawequalObj(&p->k[i], L->top - 1);
    lua_pop(L, 1);
    if (!bSame) return FALSE;
  }
  return TRUE;
}

// The main prototype of the source's compilation (cached per read).
Proto *CompiledSource(SPersistReader &pr, const std::string &strSource) {
  lua_State *L = pr.pr_L;
  // The chunk name is passed on as a C string. A zero byte would cut it short, and the compiled
  // prototypes would then carry another source name than the record.
  if (strSource.find('\0') != std::string::npos) pr.Fail("a prototype's source is no chunk name");
  lua_pushlstring(L, strSource.data(), strSource.size());
  lua_rawget(L, pr.pr_iCompiled);
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_LOADEDSOURCES);
    if (lua_istable(L, -1)) {
      lua_pushlstring(L, strSource.data(), strSource.size());
      lua_rawget(L, -2);
      lua_remove(L, -2);
    }
    // With no text remembered under this name, the name is itself the text to compile.
    if (!lua_isstring(L, -1)) {
      lua_pop(L, 1);
      lua_pushlstring(L, strSource.data(), strSource.size());
    }
    size_t ct = 0;
    const char *pch = lua_tolstring(L, -1, &ct);
    if (luaL_loadbuffer(L, pch, ct, strSource.c_str()) != 0) pr.Fail("a prototype's source does not compile");
    lua_remove(L, -2);
    // Caching serves more than speed: a second compilation would make new prototypes, and the
    // pointer comparison in Equals would fail for a parent whose nested prototypes came from the
    // first.
    lua_pushlstring(L, strSource.data(), strSource.size());
    lua_pushvalue(L, -2);
    lua_rawset(L, pr.pr_iCompiled);
  }
  // The pointer outlives the pop because the cache table still holds the function.
  Proto *p = clvalue(L->top - 1)->l.p;
  lua_pop(L, 1);
  return p;
}

}  // namespace

Proto *scrReadPrototypeBody(SPersistReader &pr) {
  lua_State *L = pr.pr_L;
  SPrototypeRecord rec;
  // A record takes at least 8 bytes (two ints, as in nil), so the count is bounded by the bytes
  // left before the table is sized: with 40 left, at most 5 constants pass.
  rec.pr_ctConstants = pr.Count(8, "a prototype's constant count");
  lua_createtable(L, rec.pr_ctConstants, 0);
  rec.pr_iConstants = lua_gettop(L);
  for (INDEX i = 0; i < rec.pr_ctConstants; i++) {
    scrReadLuaValue(pr, "a constant");
    lua_rawseti(L, rec.pr_iConstants, i + 1);
  }
  const INDEX ctNested = pr.Count(8, "a prototype's nested prototype count");
  for (INDEX i = 0; i < ctNested; i++) {
    Proto *p = nullptr;
    if (scrReadRecord(pr, &p) != SCR_KIND_PROTOTYPE) pr.Fail("a nested prototype is not a prototype");
    // A prototype is no Lua value; its record leaves a nil on the stack, which is dropped here.
    lua_pop(L, 1);
    rec.pr_apNested.push_back(p);
  }
  const INDEX ctCode = pr.Count(4, "a prototype's instruction count");
  rec.pr_aCode.resize(ctCode);
  // The cast keeps the bits: bytes FF FF FF FF read as -1 and become 0xFFFFFFFF.
  for (INDEX i = 0; i < ctCode; i++) rec.pr_aCode[i] = (Instruction)(ULONG)pr.Int();
  rec.pr_ubUpvalues = pr.Byte();
  rec.pr_ubParameters = pr.Byte();
  rec.pr_ubVararg = pr.Byte();
  rec.pr_ubMaxStack = pr.Byte();
  const INDEX ctLines = pr.Count(4, "a prototype's line count");
  // One line number is required for each instruction, so a prototype with code but no line
  // information is refused.
  if (ctLines != ctCode) pr.Fail("a prototype's line information does not match its instructions");
  rec.pr_aLines.resize(ctLines);
  for (INDEX i = 0; i < ctLines; i++) rec.pr_aLines[i] = pr.Int();
  // The smallest local takes 12 bytes: a name length of 0 and two ints.
  const INDEX ctLocals = pr.Count(12, "a prototype's local variable count");
  for (INDEX i = 0; i < ctLocals; i++) {
    SLocalRecord lr;
    lr.lr_strName = pr.Counted("a local variable's name");
    lr.lr_slStart = pr.Int();
    lr.lr_slEnd = pr.Int();
    rec.pr_alrLocals.push_back(std::move(lr));
  }
  const INDEX ctUpvalues = pr.Count(4, "a prototype's upvalue name count");
  for (INDEX i = 0; i < ctUpvalues; i++) rec.pr_astrUpvalues.push_back(pr.Counted("an upvalue's name"));
  rec.pr_strSource = pr.Counted("a prototype's source");
  rec.pr_slLine = pr.Int();
  rec.pr_slLastLine = pr.Int();

  // The compiled prototypes of the source, depth first.
  std::vector<Proto *> apToVisit{CompiledSource(pr, rec.pr_strSource)};
  while (!apToVisit.empty()) {
    Proto *p = apToVisit.back();
    apToVisit.pop_back();
    if (Equals(L, p, rec)) {
      // Drops the constants table and anything above it.
      lua_settop(L, rec.pr_iConstants - 1);
      return p;
    }
    // Children go on top of the pile, so the last nested prototype is tried first.
    for (int i = 0; i < p->sizep; i++) apToVisit.push_back(p->p[i]);
  }
  pr.Fail("a prototype differs from every compiled prototype of its source");
}
