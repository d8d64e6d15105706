// Vectors, quaternions and placements as Lua values.

#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "ScriptLua/Binding/LuaMath.h"

namespace {

// Runs short Lua chunks in a console interface and compares the globals they leave, or the error
// lines they log, with expected text. Give stores a vector, a quaternion and a placement in the
// globals v, q and p, so it must run before a chunk that names them. Chunks of one test share
// those globals, so an assignment in one chunk is seen by the next.
class LuaMath : public ::testing::Test {
protected:
  void SetUp() override { sltDeclareScriptLua(); }
  static void Give(CTestLuaInterface &tli) {
    lua_State *L = tli->lsi_pState;
    scrPushVector3f(L, Vector3f(1, 2, 3));
    lua_setglobal(L, "v");
    scrPushQuaternion(L, Quaternion(0, 0, 0, 1));
    lua_setglobal(L, "q");
    scrPushQuatVect(L, QuatVect(Quaternion(0, 0, 0, 1), Vector3f(4, 5, 6)));
    lua_setglobal(L, "p");
  }
};

TEST_F(LuaMath, MembersAndOperatorsOfVectors) {
  CTestLuaInterface tli(SENV_CONSOLE);
  Give(tli);
  // The sum is taken before v.y becomes 5, so a is 1 + 2 + 3 = 6. The later assignment leaves z
  // alone, so d is 3 / 2 = 1.5.
  EXPECT_TRUE(tli->RunChunk("a = v.x + v.y + v.z v.y = 5 w = 2 * v same = (2 * v) == (v * 2) "
                            "d = (v / 2).z s = (v - v).x", 0));
  EXPECT_EQ(tli.Global("a"), "6");
  EXPECT_EQ(tli.Global("same"), "true");
  EXPECT_EQ(tli.Global("d"), "1.5");
  EXPECT_EQ(tli.Global("s"), "0");
  CLogLines ll(LL_ERROR);
  const struct {
    const char *strChunk;
    const char *strMessage;
  } acases[] = {
    {"local x = v.w", "\"w\" is not a member of Vector3f.\n"},
    {"local x = v.xy", "Invalid member name specified (\"xy\").\n"},
    {"local x = v * v", "Attempted multiplication between a Vector3f and an incompatible type.\n"},
    {"local x = 2 / v", "Attempted division with Vector3f.\n"},
    {"local x = v + 1", "Attempted addition between a Vector3f and some other type.\n"},
    {"local x = p.vw", "\"vw\" is not a member of QuatVect.\n"},
    {"p.GetVect = 1", "Invalid member name specified (\"GetVect\").\n"},
    {"p.SetVect(v)", "Error in SetVect function call ! self parameter is not properly set! (Did you use '.' instead of ':'?"},
    {"local x = q * {}", "Attempted multiplication between a Quaternion4f and an incompatible type.\n"},
  };
  for (const auto &c : acases) {
    // Emptying the log first keeps a line of the previous case from satisfying this one.
    ll.Take();
    EXPECT_FALSE(tli->RunChunk(c.strChunk, 0)) << c.strChunk;
    std::string strLine = std::string("Lua error: ") + c.strMessage;
    // The SetVect message stands in the table without its line feed, so one is added before whole
    // lines are compared.
    if (strLine.back() != '\n') strLine += "\n";
    EXPECT_TRUE(ll.Has(strLine)) << c.strChunk;
  }
}

TEST_F(LuaMath, QuaternionsKeepTheFormOfTheMemberLastUsed) {
  CTestLuaInterface tli(SENV_CONSOLE);
  Give(tli);
  lua_State *L = tli->lsi_pState;
  // Reading h changes q itself, not just the result: an infinite w marks the angle form. Reading
  // q.w below turns the stored value back, and w is 1 again.
  EXPECT_TRUE(tli->RunChunk("h = q.h", 0));
  lua_getglobal(L, "q");
  EXPECT_TRUE(std::isinf(scrToQuaternion(L, -1)->w));  // angle form now
  lua_settop(L, 0);
  EXPECT_TRUE(tli->RunChunk("w = q.w", 0));
  EXPECT_EQ(tli.Global("w"), "1");
  lua_getglobal(L, "q");
  EXPECT_FLOAT_EQ(scrToQuaternion(L, -1)->w, 1.0f);
  lua_settop(L, 0);
  // Placements compose: the right one taken relative to the left.
  EXPECT_TRUE(tli->RunChunk("r = p * p x = r.vx z = r.vz g = p:GetVect().y p:SetVect(v) n = p.vy", 0));
  // Both rotations are the identity, so the offsets simply add: 4 + 4 = 8 and 6 + 6 = 12. g is
  // read before SetVect and is still 5; n is read after it and is the 2 of v.
  EXPECT_EQ(tli.Global("x"), "8");
  EXPECT_EQ(tli.Global("z"), "12");
  EXPECT_EQ(tli.Global("g"), "5");
  EXPECT_EQ(tli.Global("n"), "2");
}

}  // namespace
