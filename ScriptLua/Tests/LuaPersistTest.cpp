// The persisted Lua value stream: what it writes, what reads back as the
// same graph, what the writer refuses, and hostile streams the reader
// refuses without harm.

#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "ScriptLua/Binding/LuaMath.h"
#include "ScriptLua/Persistence/LuaPermanents.h"
#include "ScriptLua/Persistence/LuaPersist.h"
#include "lobject.h"
#include "lstate.h"
#include <cstring>

namespace {

// A console interface whose state persists globals and reads them back.
class LuaPersist : public ::testing::Test {
protected:
  std::unique_ptr<CTestLuaInterface> lp_ptli;
  // Borrowed from the interface above, so it must not be used once TearDown has reset that.
  lua_State *L = nullptr;

  void SetUp() override {
    sltDeclareScriptLua();
    lp_ptli = std::make_unique<CTestLuaInterface>(SENV_CONSOLE);
    L = (*lp_ptli)->lsi_pState;
  }
  void TearDown() override { lp_ptli.reset(); }

  // ASSERT_TRUE returns from the function it stands in, which must therefore return void. A failed
  // chunk ends Run, while the calling test goes on to its next statement.
  void Run(const char *strChunk) { ASSERT_TRUE((*lp_ptli)->RunChunk(strChunk, 0)) << strChunk; }
  std::string Global(const char *strName) { return lp_ptli->Global(strName); }

  // Persists the global; the stream, or the error as "error: <text>".
  std::string Persist(const char *strGlobal) {
    lua_getglobal(L, strGlobal);
    return PersistTop();
  }
  // Takes the value on top of the stack. The writer is called with two arguments, the table of
  // permanents and the value; once the function and the table are pushed, the value lies at -3. A
  // refusal is raised as a Lua error, which the protected call turns into the returned text. The
  // whole stack is cleared at the end, so callers can keep nothing on it.
  std::string PersistTop(void) {
    lua_pushcfunction(L, scrLuaPersist);
    scrPushPersistTable(L);
    lua_pushvalue(L, -3);
    std::string str;
    if (lua_pcall(L, 2, 1, 0) != 0) {
      str = std::string("error: ") + lua_tostring(L, -1);
    } else {
      size_t ct = 0;
      const char *pch = lua_tolstring(L, -1, &ct);
      // The stream holds zero bytes, so it is copied by its length; a copy up to the first zero
      // would cut it short. The copy is made before the stack is cleared, because the characters
      // belong to the Lua string.
      str.assign(pch, ct);
      sltSaveFuzzSeed(str);
    }
    lua_settop(L, 0);
    return str;
  }

  // Reads the stream into the global; "" or the error text.
  std::string Unpersist(const std::string &strStream, const char *strGlobal = "restored") {
    lua_pushcfunction(L, scrLuaUnpersist);
    lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_NOTPERSISTEDOBJECTS);
    lua_pushlstring(L, strStream.data(), strStream.size());
    std::string strError;
    if (lua_pcall(L, 2, 1, 0) != 0) {
      strError = lua_tostring(L, -1);
    } else {
      lua_setglobal(L, strGlobal);
    }
    lua_settop(L, 0);
    return strError;
  }
};

// Builds stream bytes by hand, each integer as four bytes with the lowest first: 1000 becomes E8
// 03 00 00. The cast to unsigned makes negative values shift as bit patterns, so -1 becomes four
// FF bytes.
std::string PersistInts(std::initializer_list<SLONG> aslInts) {
  std::string str;
  for (SLONG sl : aslInts) {
    for (INDEX i = 0; i < 4; i++) str += (char)(((ULONG)sl >> (8 * i)) & 0xFF);
  }
  return str;
}

TEST_F(LuaPersist, ANilRootIsTwoZeroInts) {
  EXPECT_EQ(Persist("undefinedName"), std::string(8, '\0'));
  // With a value already in place, the nil found below must have been stored by the reader.
  Run("restored = 1");
  EXPECT_EQ(Unpersist(std::string(8, '\0')), "");
  EXPECT_EQ(Global("restored"), "nil");
}

TEST_F(LuaPersist, SharedValuesAreWrittenOnceAndReadBackShared) {
  Run("t = {name = 'twice', other = 'twice', yes = true, also = true, n = 2.5}  t.self = t");
  const std::string strStream = Persist("t");
  // A repeated string or boolean is a reference to its first record.
  EXPECT_EQ(strStream.find(PersistInts({5}) + "twice"), strStream.rfind(PersistInts({5}) + "twice"));
  // The root table's record: 1 for a new value, its reference number 1, the tag, and 0 for a table
  // written out by its contents.
  EXPECT_NE(strStream.find(PersistInts({1, 1, 5, 0})), std::string::npos);
  ASSERT_EQ(Unpersist(strStream), "");
  Run("r = restored  same = r.self == r and r.name == 'twice' and r.other == 'twice' and r.yes == true and "
      "r.also == true and r.n == 2.5 and r ~= t");
  EXPECT_EQ(Global("same"), "true");

  // Closures that share an upvalue share it after reading, apart from the
  // originals; functions of the program stay themselves.
  Run("do local n = 0  function inc() n = n + 1 return n end  function get() return n end end "
      "pair = {inc, get, print, string.format}");
  ASSERT_EQ(Unpersist(Persist("pair")), "");
  // Two calls of the restored inc must show as 2 through the restored get, while the original get
  // still reads its own 0. The library functions are compared by identity, so an equal copy would
  // not do.
  Run("restored[1]() restored[1]()  shared = restored[2]()  own = get()  "
      "programs = restored[3] == print and restored[4] == string.format");
  EXPECT_EQ(Global("shared"), "2");
  EXPECT_EQ(Global("own"), "0");
  EXPECT_EQ(Global("programs"), "true");
}

TEST_F(LuaPersist, ASuspendedCoroutineResumesWhereItYielded) {
  Run("co = coroutine.create(function(a)\n"
      "  local x = a\n"
      "  getx = function() return x end\n"
      "  local y = coroutine.yield(x + 1)\n"
      "  x = x + y\n"
      "  coroutine.yield(x)\n"
      "  return 'done'\n"
      "end)\n"
      "ok, first = coroutine.resume(co, 10)\n"
      "saved = {co, getx}");
  EXPECT_EQ(Global("first"), "11");
  // The coroutine and the closure go into one stream through one table; written separately, they
  // could not come back sharing x.
  ASSERT_EQ(Unpersist(Persist("saved")), "");
  // The restored coroutine's local is the restored closure's open upvalue.
  Run("local co2, getx2 = restored[1], restored[2]\n"
      "before = getx2()\n"
      "ok2, second = coroutine.resume(co2, 5)\n"
      "after = getx2()\n"
      "ok3, third = coroutine.resume(co2)\n"
      "status = coroutine.status(co2)\n"
      "untouched = coroutine.status(co)");
  // The first run took 10 and yielded 10 + 1 = 11, leaving x at 10. Resuming the copy with 5 makes
  // x 15, and getx2 sees the change because it reads the variable in the coroutine's live stack.
  // The original was not resumed again, so it stays suspended.
  EXPECT_EQ(Global("before"), "10");
  EXPECT_EQ(Global("second"), "15");
  EXPECT_EQ(Global("after"), "15");
  EXPECT_EQ(Global("third"), "done");
  EXPECT_EQ(Global("status"), "dead");
  EXPECT_EQ(Global("untouched"), "suspended");
  // One that ended with an error is kept as a dead one.
  Run("failed = coroutine.create(function() error('broken') end)  coroutine.resume(failed)");
  ASSERT_EQ(Unpersist(Persist("failed")), "");
  Run("deadStatus = coroutine.status(restored)");
  EXPECT_EQ(Global("deadStatus"), "dead");
}

// A hook can yield only without values, hence the 0.
void PersistYieldHook(lua_State *L, lua_Debug *) { lua_yield(L, 0); }

TEST_F(LuaPersist, ACoroutineStoppedInsideAHookGoesOnWhereItStopped) {
  // n is a global, so the restored coroutine goes on raising the same counter that the first one
  // raised, and the two readings can be compared.
  Run("n = 0  co = coroutine.create(function() while true do n = n + 1 end end)");
  lua_getglobal(L, "co");
  lua_State *L1 = lua_tothread(L, -1);
  // The global co still refers to the coroutine, so L1 stays alive after the stack is cleared. The
  // same holds for L2 and the global restored.
  lua_settop(L, 0);
  lua_sethook(L1, PersistYieldHook, LUA_MASKCOUNT, 100);
  ASSERT_EQ(lua_resume(L1, 0), LUA_YIELD);
  const std::string strCount = Global("n");
  ASSERT_EQ(Unpersist(Persist("co")), "");
  lua_getglobal(L, "restored");
  lua_State *L2 = lua_tothread(L, -1);
  lua_settop(L, 0);
  // The loop has no end of its own, so the restored thread needs the yielding hook before it is
  // resumed.
  lua_sethook(L2, PersistYieldHook, LUA_MASKCOUNT, 100);
  EXPECT_EQ(lua_resume(L2, 0), LUA_YIELD);
  EXPECT_GT(std::stoi(Global("n")), std::stoi(strCount));
}

TEST_F(LuaPersist, TheWriterRefusesWhatCannotBeRead) {
  const struct {
    const char *strChunk;
    const char *strError;
  } acase[] = {
    {"v = {coroutine.wrap(function() end)}", "Attempt to persist a C function"},
    {"v = {newproxy()}", "Type not literally persistable by default"},
    {"v = {1, 0/0}", "table index is NaN"},
    {"v = setmetatable({}, {__persist = false})", "Metatable forbade persistence"},
    {"v = setmetatable({}, {__persist = 5})", "__persist not nil, boolean, or function"},
    {"v = setmetatable({}, {__persist = function() end})", "__persist functions are not accepted"},
    {"v = {} for i = 1, 2100 do v = {v} end", "Lua values nested deeper than 2000 cannot be persisted"},
  };
  // The NaN case puts it in v as a value, yet the message is Lua's own for a NaN key: the writer
  // uses the values it meets as table keys. The last case nests 2100 tables, past the limit of
  // 2000.
  for (const auto &c : acase) {
    Run(c.strChunk);
    EXPECT_EQ(Persist("v"), std::string("error: ") + c.strError) << c.strChunk;
  }
  // Lua code cannot make a light userdata, so one is pushed from here and handed over on the stack
  // instead of through a global.
  lua_pushlightuserdata(L, L);
  EXPECT_EQ(PersistTop(), "error: Attempt to persist a light userdata");
  // Under the limit, deep graphs go both ways.
  Run("v = {} for i = 1, 600 do v = {v} end");
  EXPECT_EQ(Unpersist(Persist("v")), "");
}

TEST_F(LuaPersist, MathValuesAreWrittenByTheirBytesUnderTheirMetatable) {
  scrPushVector3f(L, Vector3f(1, 2, 3));
  lua_setglobal(L, "vec");
  const std::string strStream = Persist("vec");
  // The metatable is the permanent whose number the saved data keeps: 107.
  const double dKey = 107;
  std::string strKey(8, '\0');
  memcpy(&strKey[0], &dKey, 8);
  // The vector is value 1, its metatable value 2 and the metatable's key value 3. The permanent's
  // record therefore goes on with a new value numbered 3, a number, and the eight bytes of the
  // double 107.
  EXPECT_NE(strStream.find(PersistInts({SCR_PT_PERMANENT, 1, 3, SCR_PT_NUMBER}) + strKey), std::string::npos);
  ASSERT_EQ(Unpersist(strStream), "");
  lua_getglobal(L, "restored");
  // The pointer leads into the userdata on the stack, so it is used before the stack is cleared.
  const Vector3f *pv = scrToVector3f(L, -1);
  ASSERT_NE(pv, nullptr);
  EXPECT_EQ(*pv, Vector3f(1, 2, 3));
  lua_settop(L, 0);
}

// ---- Hostile streams ----

TEST_F(LuaPersist, EveryCutOfAStreamIsRefused) {
  scrPushVector3f(L, Vector3f(1, 2, 3));
  lua_setglobal(L, "vec");
  // The graph mixes a math value, a closure with an upvalue, a suspended coroutine, strings and a
  // boolean, so that the cuts fall inside many kinds of record.
  Run("do local n = 1  step = function() n = n + 1 return n end end\n"
      "co = coroutine.create(function() local a = {} coroutine.yield(a) return a end) coroutine.resume(co)\n"
      "all = {vec = vec, step = step, co = co, text = 'words', [3] = false}");
  const std::string strStream = Persist("all");
  ASSERT_EQ(Unpersist(strStream), "");
  // Starts with the empty stream and stops one byte short of the full one, which was just shown to
  // read.
  for (size_t ct = 0; ct < strStream.size(); ct++) {
    const std::string strError = Unpersist(strStream.substr(0, ct));
    // Compares only the 29 characters of the common prefix, since the reason after it depends on
    // where the cut falls.
    EXPECT_EQ(strError.compare(0, 29, "Invalid persisted Lua state: "), 0) << ct << ": " << strError;
  }
  EXPECT_EQ(Unpersist(strStream + "x"), "Invalid persisted Lua state: bytes follow the root value");
}

TEST_F(LuaPersist, MalformedRecordsAreRefused) {
  // A record starts with 1 for a new value or 0 for a reference, then the number, and for a new
  // value the tag and its contents. New values are numbered from 1 in order, so a first record
  // numbered 2 is refused, as is a reference to 1 before anything was read.
  const struct {
    std::string strStream;
    const char *strError;
  } acase[] = {
    {PersistInts({1, 2, SCR_PT_BOOLEAN, 1}), "a reference number is not the next one"},
    {PersistInts({0, 1}), "a reference names no value read before"},
    {PersistInts({2, 1}), "a record begins with neither 0 nor 1"},
    {PersistInts({1, 1, 77}), "a record's tag is unknown"},
    {PersistInts({1, 1, SCR_PT_LIGHTUSERDATA, 0}), "a light userdata"},
    {PersistInts({1, 1, SCR_PT_STRING, 1000}) + "abc", "the stream ends early"},
    {PersistInts({1, 1, SCR_PT_STRING, -1}), "a string's length"},
    {PersistInts({1, 1, SCR_PT_TABLE, 1, 0, 0}), "a table is rebuilt by a function"},
    {PersistInts({1, 1, SCR_PT_TABLE, 0, 1, 2, SCR_PT_BOOLEAN, 1}), "a table's metatable is not a table"},
    // A closure whose prototype record is a number, and a prototype named
    // as a back reference while it is being read.
    {PersistInts({1, 1, SCR_PT_CLOSURE}).substr(0, 12) + '\0' + PersistInts({1, 2, SCR_PT_NUMBER, 0, 0}),
     "a closure's prototype is not a prototype"},
    {PersistInts({1, 1, SCR_PT_PROTOTYPE, 1, 0, 1}), "a reference names no value read before"},
    {PersistInts({1, 1, SCR_PT_USERDATA, 0, 16}) + std::string(16, 'u') + PersistInts({0, 0}),
     "a userdata is not a vector, quaternion or placement"},
    {PersistInts({1, 1, SCR_PT_USERDATA, 0, 1 << 30}), "a userdata of a size no math value has"},
    {PersistInts({1, 1, SCR_PT_THREAD, 1 << 29}), "a thread's stack size"},
    {PersistInts({1, 1, SCR_PT_PROTOTYPE, 0x7FFFFFFF}), "a prototype's constant count"},
  };
  for (const auto &c : acase) {
    EXPECT_EQ(Unpersist(c.strStream), std::string("Invalid persisted Lua state: ") + c.strError) << c.strError;
  }
  // Records nested past the limit (tables, each the next one's metatable).
  std::string strDeep;
  // Each table's metatable is the next record, so no table is finished before the following one
  // begins. One record more than the limit must be refused for its depth, before the missing rest
  // of the stream is noticed.
  for (SLONG r = 1; r <= SCR_PERSIST_MAXDEPTH + 1; r++) strDeep += PersistInts({1, r, SCR_PT_TABLE, 0});
  EXPECT_EQ(Unpersist(strDeep), "Invalid persisted Lua state: records nested too deeply");
}

TEST_F(LuaPersist, APrototypeMustEqualTheCompilationOfItsSource) {
  Run("function twice(x) return x * 2 end");
  const std::string strStream = Persist("twice");
  lua_getglobal(L, "twice");
  // Reads the prototype straight from the stack slot. This holds only for a function written in
  // Lua; a C function has no prototype there.
  const Proto *p = clvalue(L->top - 1)->l.p;
  const std::string strCode(reinterpret_cast<const char *>(p->code), p->sizecode * sizeof(Instruction));
  lua_settop(L, 0);
  const size_t iCode = strStream.find(strCode);
  ASSERT_NE(iCode, std::string::npos);
  // One instruction changed: no compiled prototype equals it.
  std::string strChanged = strStream;
  // Flipping one bit keeps the length, so the records around it still parse and only the
  // comparison with the compiled source can refuse the stream.
  strChanged[iCode] ^= 0x01;
  EXPECT_EQ(Unpersist(strChanged), "Invalid persisted Lua state: a prototype differs from every compiled prototype of its source");
  // A source that does not compile, and one that is bytecode.
  const size_t iSource = strStream.find("function twice");
  ASSERT_NE(iSource, std::string::npos);
  strChanged = strStream;
  strChanged[iSource] = '(';
  EXPECT_EQ(Unpersist(strChanged), "Invalid persisted Lua state: a prototype's source does not compile");
  // Escape is the byte that Lua's precompiled chunks begin with, so this source would pass for
  // bytecode if the reader allowed it.
  strChanged[iSource] = '\x1b';
  EXPECT_EQ(Unpersist(strChanged), "Invalid persisted Lua state: a prototype's source does not compile");
  EXPECT_EQ(Unpersist(strStream), "");
}

TEST_F(LuaPersist, AThreadsFramesMustBeThoseOfAYield) {
  Run("co = coroutine.create(function() local a = 1 coroutine.yield(a) return a end) coroutine.resume(co)");
  const std::string strStream = Persist("co");
  ASSERT_EQ(Unpersist(strStream), "");
  // The stream ends with the frames (the Lua function's, then the yield's),
  // status, base, top, error handler and the end of the open upvalues.
  const size_t iLuaPC = strStream.size() - 8 - 13 - 20 - 4;
  // The second integer of the yield's frame, hence the 4 added to the frame's start; the third
  // follows four bytes later.
  const size_t iYieldFunction = strStream.size() - 8 - 13 - 20 + 4;
  const struct {
    size_t iAt;
    SLONG slValue;
    const char *strError;
  } acase[] = {
    {iLuaPC, 100000, "a frame's saved instruction is past its function's code"},
    {iLuaPC, 0, "a frame is not suspended in a call"},
    {iYieldFunction, 0, "a frame does not continue the call below it"},
    {iYieldFunction + 4, 400, "a frame lies outside its thread's stack"},
    {strStream.size() - 8 - 4, 1000, "a thread's error handler lies outside its stack"},
    {strStream.size() - 8 - 8, 999, "a thread's top is not the end of its stack"},
  };
  // Each case overwrites one integer with another of the same size, so all other offsets hold. A
  // saved instruction of 0 is within the code but has no call before it, so it fails a different
  // check than 100000 does.
  for (const auto &c : acase) {
    std::string strChanged = strStream;
    strChanged.replace(c.iAt, 4, PersistInts({c.slValue}));
    EXPECT_EQ(Unpersist(strChanged), std::string("Invalid persisted Lua state: ") + c.strError) << c.strError;
  }
  std::string strStatus = strStream;
  // The status is a single byte, so it is set directly and not through PersistInts. In Lua, 2 is
  // the status of a runtime error, while 1 is that of a yield.
  strStatus[strStream.size() - 8 - 13] = 2;
  EXPECT_EQ(Unpersist(strStatus), "Invalid persisted Lua state: a thread is neither suspended nor idle");
}

TEST_F(LuaPersist, ALiteralUserdataUnderAnEngineMetatableIsRefused) {
  scrPushVector3f(L, Vector3f(1, 2, 3));
  lua_setglobal(L, "vec");
  std::string strStream = Persist("vec");
  const double dVector = 107, dObjectDelete = 102;
  std::string strVector(8, '\0'), strObjectDelete(8, '\0');
  memcpy(&strVector[0], &dVector, 8);
  memcpy(&strObjectDelete[0], &dObjectDelete, 8);
  const size_t iKey = strStream.find(strVector);
  ASSERT_NE(iKey, std::string::npos);
  // Both keys are eight-byte doubles, so the swap changes only which permanent serves as the
  // metatable. The vector's own bytes are intact, which shows that a fitting size is not enough.
  strStream.replace(iKey, 8, strObjectDelete);
  EXPECT_EQ(Unpersist(strStream), "Invalid persisted Lua state: a userdata is not a vector, quaternion or placement");
}

}  // namespace
