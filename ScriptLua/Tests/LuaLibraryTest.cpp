// The patched Lua library on its own: the truth rule in the interpreter and
// in folded constants, the larger stack limit, the syntax-error callback, the
// names of script-entity chunks and the refusal of precompiled chunks.

#include "lua.h"
#include "lauxlib.h"
#include "lualib.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Opens a bare Lua state with the base and string libraries and no engine around it; each test
// makes its own, and the destructor closes it. Run loads and runs a chunk and turns the outcome
// into text, so that a result, a load error and a run-time error can be compared in the same way.
// The syntax-error callback is not tied to a state, which is why the test that sets it also takes
// it out.
struct SLuaLibraryState {
  lua_State *L = luaL_newstate();
  SLuaLibraryState() {
    luaopen_base(L);
    luaopen_string(L);
    lua_settop(L, 0);
  }
  ~SLuaLibraryState() { lua_close(L); }
  // Runs the text and gives the global "r" as a string ("error: ..." on failure).
  std::string Run(const char *strChunk) {
    // Either failure leaves its message on top of the stack; the || keeps a chunk that did not
    // load from being called.
    if (luaL_loadbuffer(L, strChunk, strlen(strChunk), "=test") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
      std::string strError = std::string("error: ") + lua_tostring(L, -1);
      lua_settop(L, 0);
      return strError;
    }
    lua_getglobal(L, "r");
    // lua_tostring gives null for nil and booleans, so these are named by hand. A chunk must not
    // leave a table or function in r, as a std::string cannot be made from null.
    std::string str = lua_isnil(L, -1) ? "nil" : lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false") : lua_tostring(L, -1);
    lua_settop(L, 0);
    return str;
  }
};

TEST(LuaLibrary, ZeroAndTheEmptyStringAreFalseFoldedOrNot) {
  SLuaLibraryState s;
  // Under the usual Lua rule 0 and '' are true. Here 0 and 'x' stops at the false 0 and gives 0,
  // and '' and 'x' or 'y' passes on to y.
  const struct {
    const char *strChunk;
    const char *strResult;
  } acases[] = {
    // constants the compiler folds
    {"r = 'body' if 0 then r = 'skipped' end", "body"},
    {"r = 'body' if '' then r = 'skipped' end", "body"},
    {"r = not 0", "true"},
    {"r = not ''", "true"},
    {"r = not 1", "false"},
    {"r = not 'a'", "false"},
    {"r = 0 or 'other'", "other"},
    {"r = '' and 'x' or 'y'", "y"},
    {"r = 1 and 'x'", "x"},
    // a folded operand that decides an and/or is its result, not a boolean
    {"r = (1 == 1) and 'x' or 'y'", "x"},
    {"r = 'a' or 'b'", "a"},
    {"r = 5 or 6", "5"},
    {"r = 0 and 'x'", "0"},
    {"r = '' and 'x'", ""},
    {"r = nil or 0 or 'last'", "last"},
    {"local n = 0 while '' do n = n + 1 break end r = n", "0"},
    {"local n = 0 repeat n = n + 1 until 0 ~= 0 or n == 3 r = n", "3"},
    // values the interpreter tests
    {"local z, e = 0, '' r = 'body' if z then r = 'z' end if e then r = 'e' end", "body"},
    {"local z = 0 r = not z", "true"},
    {"local z = -0.0 r = not z", "true"},
    {"local v = 0.5 r = not v", "false"},
    {"local e = '' r = e or 'other'", "other"},
    {"local t = {} r = t and 'table'", "table"},
    {"local f = false r = f or nil", "nil"},
  };
  for (const auto &c : acases) EXPECT_EQ(s.Run(c.strChunk), c.strResult) << c.strChunk;

  lua_pushnumber(s.L, 0);
  lua_pushstring(s.L, "");
  lua_pushnumber(s.L, 2);
  lua_pushstring(s.L, "0");
  EXPECT_FALSE(lua_toboolean(s.L, 1));
  EXPECT_FALSE(lua_toboolean(s.L, 2));
  EXPECT_TRUE(lua_toboolean(s.L, 3));
  // Text holding the digit 0 is not empty, so it is true.
  EXPECT_TRUE(lua_toboolean(s.L, 4));
}

TEST(LuaLibrary, TheStackGrowsTo32767SlotsInOneCall) {
  SLuaLibraryState s;
  EXPECT_TRUE(lua_checkstack(s.L, 20000));
  EXPECT_TRUE(lua_checkstack(s.L, 32767));
  EXPECT_FALSE(lua_checkstack(s.L, 32768));
  // The successful check for 32767 above reserved the room for these. 32000 + 1000 is over the
  // limit and is refused; 32000 + 767 reaches it exactly.
  for (int i = 0; i < 32000; i++) lua_pushnumber(s.L, i);
  EXPECT_FALSE(lua_checkstack(s.L, 1000));
  EXPECT_TRUE(lua_checkstack(s.L, 767));
}

// -2 is no line number: if it is still there after a load, the callback did not run.
int lib_iLine = -2;
std::string lib_strMessage;
void RecordSyntaxError(int iLine, const char *strMessage) {
  lib_iLine = iLine;
  lib_strMessage = strMessage;
}

TEST(LuaLibrary, TheSyntaxCallbackSeesLineAndMessageBeforeTheError) {
  SLuaLibraryState s;
  // Returns the callback it replaces, which is null at first.
  EXPECT_EQ(lua_setsyntaxerrorcallback(RecordSyntaxError), nullptr);
  const struct {
    const char *strChunk;
    int iLine;
    const char *strMessage;
  } acases[] = {
    {"x = = 1", 1, "unexpected symbol near '='"},
    {"a = 1\nb = ", 2, "unexpected symbol near '<eof>'"},
    {"s = 'open\nt = 1", 1, "unfinished string near ''open'"},
  };
  for (const auto &c : acases) {
    lib_iLine = -2;
    EXPECT_NE(luaL_loadstring(s.L, c.strChunk), 0);
    EXPECT_EQ(lib_iLine, c.iLine) << c.strChunk;
    EXPECT_EQ(lib_strMessage, c.strMessage) << c.strChunk;
    // The raised error keeps its usual form.
    EXPECT_NE(std::string(lua_tostring(s.L, -1)).find(c.strMessage), std::string::npos);
    lua_settop(s.L, 0);
  }
  EXPECT_EQ(lua_setsyntaxerrorcallback(nullptr), &RecordSyntaxError);
  lib_iLine = -2;
  EXPECT_NE(luaL_loadstring(s.L, "x = = 1"), 0);
  EXPECT_EQ(lib_iLine, -2);
}

TEST(LuaLibrary, ScriptEntityChunksAreNamedByTheirHeader) {
  SLuaLibraryState s;
  const char *strChunk = "--[[@Script entity id = 42 -@]] \nerror('stop')";
  ASSERT_EQ(luaL_loadbuffer(s.L, strChunk, strlen(strChunk), strChunk), 0);
  ASSERT_NE(lua_pcall(s.L, 0, 0, 0), 0);
  EXPECT_STREQ(lua_tostring(s.L, -1), "[Script entity id = 42 ]:2: stop");
  lua_settop(s.L, 0);
  // Without the closing marker the usual name stays.
  const char *strOther = "--[[@Script entity id = 42 ]]\nerror('stop')";
  ASSERT_EQ(luaL_loadbuffer(s.L, strOther, strlen(strOther), strOther), 0);
  ASSERT_NE(lua_pcall(s.L, 0, 0, 0), 0);
  EXPECT_STREQ(lua_tostring(s.L, -1), "[string \"--[[@Script entity id = 42 ]]...\"]:2: stop");
}

int DumpWriter(lua_State *, const void *pv, size_t ct, void *pvString) {
  // lua_dump hands over its output in pieces that may hold zero bytes, so each is added by its
  // length; returning 0 tells it to go on.
  static_cast<std::string *>(pvString)->append(static_cast<const char *>(pv), ct);
  return 0;
}

TEST(LuaLibrary, PrecompiledChunksNeverLoad) {
  SLuaLibraryState s;
  ASSERT_EQ(luaL_loadstring(s.L, "return 1"), 0);
  std::string strBinary;
  ASSERT_EQ(lua_dump(s.L, DumpWriter, &strBinary), 0);
  lua_settop(s.L, 0);
  // An empty text would load as an empty chunk, so the refusal below needs real bytes to work on.
  ASSERT_FALSE(strBinary.empty());
  EXPECT_EQ(luaL_loadbuffer(s.L, strBinary.data(), strBinary.size(), "=binary"), LUA_ERRSYNTAX);
  EXPECT_STREQ(lua_tostring(s.L, -1), "precompiled chunks are not accepted");
  lua_settop(s.L, 0);
  // Through the string library too.
  EXPECT_EQ(s.Run("local f, e = loadstring(string.dump(function() return 1 end)) r = f == nil and e"),
            "precompiled chunks are not accepted");
}

}  // namespace
