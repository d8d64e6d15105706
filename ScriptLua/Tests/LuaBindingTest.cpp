// Engine objects, globals and the Lua argument stack as scripts see them.

#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "ScriptLua/Binding/LuaArgStack.h"
#include "ScriptLua/Binding/LuaBinding.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "ScriptLua/Interface/ScriptInterfaceService.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <thread>

namespace {

// Runs short Lua chunks against a small declared class and a few declared globals, then checks
// three places: the C++ objects and variables, the state's own globals and the error log. The
// records below describe the class to the reflection system; the fixture declares their module,
// then makes one object. That object reaches a script through Give, as a global of a console
// state, or through RunWithThing, as a variable of a world chunk. The later tests work on the
// reference table across threads and on classes whose records arrive in two modules.
class CLuaBindThing : public CObject {
public:
  // The last sum, read from C++ to tell a call that ran from one that was refused: it is still 0
  // if Sum never ran.
  FLOAT lbt_fLast = 0.0f;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CLuaBindThing>(); }
  FLOAT Sum(FLOAT f1, FLOAT f2) {
    lbt_fLast = f1 + f2;
    return lbt_fLast;
  }
  // Its type record carries no DTF_WORLDDATA, so a world script reads thing.Hidden as nil. A name
  // with no record at all, such as Unknown, raises an error instead.
  INDEX Hidden(void) { return 1; }
};

// Declared open to content but marked for the console: the mark wins.
INDEX lbt_ctMarkedRuns = 0;
void lbtMarkedWorld(void) { lbt_ctMarkedRuns++; }

FLOAT lbt_fGravity = 9.5f;
INDEX lbt_iCount = 3;
BOOL lbt_bFlag = FALSE;
CString lbt_strName = "start";

constexpr SDeclArgument _adaSum[] = {{"FLOAT", "f1"}, {"FLOAT", "f2"}};
// The numbers are those given to the mdFunctionType records below: 0 is Sum, 1 is Hidden. Number 2
// belongs to a free function and stays out of the class's list.
constexpr SDeclTypeLink _adtlThingMethods[] = {mdByIndex(0), mdByIndex(1)};
// Makes Touched an event of the class: scripts can wait on thing.Touched but not assign to it.
constexpr SDeclHint _adhThingEvents[] = {{"Event", "Touched"}};
// Each function has two records that share a number: one for its type, one that binds the name to
// it. A member with only the first is not found by scripts, as the CLuaLateThing test shows.
constexpr SDeclRecord _adrLuaBind[] = {
  mdFunctionType<&CLuaBindThing::Sum, _adaSum>(0, "CLuaBindThing", "Sum", "FLOAT").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CLuaBindThing::Sum>("CLuaBindThing::Sum", 0),
  mdFunctionType<&CLuaBindThing::Hidden>(1, "CLuaBindThing", "Hidden", "INDEX"),
  mdFunctionGlobal<&CLuaBindThing::Hidden>("CLuaBindThing::Hidden", 1),
  mdStruct<CLuaBindThing>("CLuaBindThing").Base("CObject").Methods(_adtlThingMethods).Hints(_adhThingEvents),
  MD_GLOBAL(lbt_fGravity, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_GLOBAL(lbt_iCount, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_CONSTANT),
  MD_GLOBAL(lbt_bFlag, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_GLOBAL(lbt_strName, "CString").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  mdFunctionType<&lbtMarkedWorld>(2, "", "lbtMarkedWorld", "void").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&lbtMarkedWorld>("lbtMarkedWorld", 2).Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("ScriptLuaBindTest", "LuaBind", _adrLuaBind);

// The log line of an error a chunk raised with the message.
std::string LuaBindErrorLine(const char *strMessage) {
  std::string str = std::string("Lua error: ") + strMessage;
  // Some messages in the tests' tables already end with a line break and others do not; one is
  // added only where it is missing, since the log line is compared whole.
  if (str.back() != '\n') str += "\n";
  return str;
}

class LuaBinding : public ::testing::Test {
protected:
  CLuaBindThing *m_pThing = nullptr;
  void SetUp() override {
    sltDeclareScriptLua("ScriptLuaBindTest");
    m_pThing = memNewTypedObject<CLuaBindThing>(mdTypeOf<CLuaBindThing>());
  }
  void TearDown() override {
    // A test that deletes the object itself must null the pointer, or it would be deleted twice
    // here.
    if (m_pThing != nullptr) obDeleteObject(m_pThing);
  }
  // Puts the thing into the state as the global "thing".
  void Give(CTestLuaInterface &tli, const char *strName = "thing") {
    lua_State *L = tli->lsi_pState;
    lua_pushstring(L, strName);
    scrPushObject(L, CMetaHandle(m_pThing, mdTypeOf<CLuaBindThing>()));
    // Takes the key and the value pushed above. The raw set runs no metamethod, so the script's
    // checks on new globals play no part.
    lua_rawset(L, LUA_GLOBALSINDEX);
  }
  // Runs a world chunk with the thing as its variable "thing".
  BOOL RunWithThing(CTestLuaInterface &tli, const char *strChunk) {
    // A world chunk may not make globals, so the object is handed in as a variable of the chunk
    // itself.
    CStaticStackArray<SScriptVariable> asv;
    SScriptVariable &sv = asv.Push();
    sv.sv_idName = IDENT("thing");
    sv.sv_vntValue = CVariant::FromHandle(CMetaHandle(m_pThing, mdTypeOf<CLuaBindThing>()));
    return tli->RunChunkWithVariables(strChunk, &asv, 0);
  }
};

TEST_F(LuaBinding, AnObjectHasOneTableWithTheScriptsFields) {
  CTestLuaInterface tli(SENV_CONSOLE);
  // Two pushes of one object must give the same Lua table; a field written through first is then
  // readable through second.
  Give(tli, "first");
  Give(tli, "second");
  EXPECT_TRUE(tli->RunChunk("first.note = 'mine' same = first == second note = second.note", 0));
  EXPECT_EQ(tli.Global("same"), "true");
  EXPECT_EQ(tli.Global("note"), "mine");
  EXPECT_TRUE(tli->RunChunk("r = thingless == nil and IsDeleted(first) == false", 0));
  EXPECT_EQ(tli.Global("r"), "true");
}

TEST_F(LuaBinding, MemberFunctionsAreCalledWithAColon) {
  CTestLuaInterface tli(SENV_WORLD);
  EXPECT_TRUE(RunWithThing(tli, "worldGlobals.sum = thing:Sum(1.5, 2)"));
  EXPECT_FLOAT_EQ(m_pThing->lbt_fLast, 3.5f);
  CLogLines ll(LL_ERROR);
  // In thing.Sum(1, 2) the number 1 lands in self's place. In thing:Sum({}, 2) self is argument 0,
  // so the table is reported as argument 1.
  const struct {
    const char *strChunk;
    const char *strMessage;
  } acases[] = {
    {"thing.Sum(1, 2)", "Error in member function call! 'self' parameter is not properly set. Did you type '.' instead of ':'?"},
    {"thing:Sum({}, 2)", "Invalid argument (1)! Number expected!"},
    {"local x = thing.Unknown", "'Unknown' is not a valid function or event for objects of type 'CLuaBindThing'\n"},
    {"thing.Sum = 1", "Writing to C++ members of dynamically created objects is forbidden.\n"},
    {"thing.Touched = 1", "Writing to object events is forbidden.\n"},
    {"IsDeleted(thing, 2)", "Invalid number of arguments passed to IsDeleted function! You should call this function with only one argument.\n"},
    {"IsDeleted({})", "Invalid argument passed to IsDeleted function! Object table expected.\n"},
  };
  for (const auto &c : acases) {
    // Clears the log, so that a message from an earlier case cannot satisfy this one.
    ll.Take();
    EXPECT_FALSE(RunWithThing(tli, c.strChunk)) << c.strChunk;
    EXPECT_TRUE(ll.Has(LuaBindErrorLine(c.strMessage))) << c.strChunk;
  }
  // A function of neither world nor console visibility is not there.
  EXPECT_TRUE(RunWithThing(tli, "worldGlobals.hidden = thing.Hidden == nil"));
  EXPECT_TRUE(tli->RunChunk("assert(worldGlobals.hidden == true)", 0));
}

TEST_F(LuaBinding, AMemberTakenFromOneObjectRefusesAnotherAsSelf) {
  CTestLuaInterface tli(SENV_CONSOLE);
  Give(tli);
  CLuaBindThing *pOther = memNewTypedObject<CLuaBindThing>(mdTypeOf<CLuaBindThing>());
  lua_State *L = tli->lsi_pState;
  lua_pushstring(L, "other");
  scrPushObject(L, CMetaHandle(pOther, mdTypeOf<CLuaBindThing>()));
  lua_rawset(L, LUA_GLOBALSINDEX);
  // The first call makes and keeps the bound member; the later ones take it.
  EXPECT_TRUE(tli->RunChunk("a = thing:Sum(1, 2) local f = thing.Sum b = f(thing, 3, 4)", 0));
  EXPECT_EQ(tli.Global("a"), "3");
  EXPECT_EQ(tli.Global("b"), "7");
  {
    CLogLines ll(LL_ERROR);
    // The object passed is alive and of the right class, yet it is not the one the member was
    // taken from, so the call is refused.
    EXPECT_FALSE(tli->RunChunk("thing.Sum(other, 5, 6)", 0));
    EXPECT_TRUE(ll.Has(LuaBindErrorLine("Error in member function call! 'self' parameter is not properly set! You "
                                        "should use ':' instead of '.' when calling member functions!")));
  }
  // Neither object was touched: other still has its starting 0, and thing keeps the 7 of f(thing,
  // 3, 4).
  EXPECT_FLOAT_EQ(pOther->lbt_fLast, 0.0f);
  EXPECT_FLOAT_EQ(m_pThing->lbt_fLast, 7.0f);
  // A member kept by a script outlives its object, and then refuses the call.
  EXPECT_TRUE(tli->RunChunk("kept = other.Sum", 0));
  obDeleteObject(pOther);
  {
    CLogLines ll(LL_ERROR);
    // Here self does match the member's object; the call fails because that object is gone.
    EXPECT_FALSE(tli->RunChunk("kept(other, 1, 2)", 0));
    EXPECT_TRUE(ll.Has(LuaBindErrorLine("Attempted function call on a deleted object.\n")));
  }
}

TEST_F(LuaBinding, EventsOfObjectsAreFiltersToWaitOn) {
  CTestLuaInterface tli(SENV_CONSOLE);
  Give(tli);
  EXPECT_TRUE(tli->RunChunk("RunAsync(function() Wait(Event(thing.Touched)) touched = true end)", 0));
  const ULONG ulHandle = hndHandleFromObject(m_pThing);
  EXPECT_TRUE(tli->IsEventNeeded(&ulHandle, IDENT("Touched")));
  tli->SignalEventNoParams(&ulHandle, IDENT("Touched"));
  // The result is read only after this step, which is what resumes the coroutines whose filters
  // were signaled.
  tli->ProcessSignaledFilters(sltSeconds(1));
  EXPECT_EQ(tli.Global("touched"), "true");
}

TEST_F(LuaBinding, ADeadObjectsTableReportsItsDeath) {
  CTestLuaInterface tli(SENV_CONSOLE);
  Give(tli);
  obDeleteObject(m_pThing);
  m_pThing = nullptr;
  CLogLines ll(LL_ERROR);
  // The script's table outlives the object: IsDeleted may still be asked about it, while a member
  // call raises an error.
  EXPECT_TRUE(tli->RunChunk("dead = IsDeleted(thing)", 0));
  EXPECT_EQ(tli.Global("dead"), "true");
  EXPECT_FALSE(tli->RunChunk("thing:Sum(1, 2)", 0));
  EXPECT_TRUE(ll.Has("Lua error: Attempted function call on a deleted object.\n"));
}

TEST_F(LuaBinding, WorldChunksMayNotMakeGlobalsConsoleChunksMay) {
  CTestLuaInterface tliWorld(SENV_WORLD);
  CLogLines ll(LL_ERROR);
  EXPECT_FALSE(tliWorld->RunChunk("brandNew = 1", 0));
  EXPECT_TRUE(ll.Has("Lua error: Script tried to write to new global variable (brandNew), but it doesn't have permission to create global variables.\n"));
  // Even a read into a local is refused, because the variable carries the console mark.
  EXPECT_FALSE(tliWorld->RunChunk("local g = lbt_fGravity", 0));
  EXPECT_TRUE(ll.HasSubstring("Script tried to read cvar data (lbt_fGravity) for which it doesn't have read permission."));
  CTestLuaInterface tliConsole(SENV_CONSOLE);
  EXPECT_TRUE(tliConsole->RunChunk("brandNew = 1", 0));
  EXPECT_EQ(tliConsole.Global("brandNew"), "1");
}

TEST_F(LuaBinding, WorldScriptsReachOnlyWhatIsOpenToContent) {
  CTestLuaInterface tliWorld(SENV_WORLD);
  CLogLines ll(LL_ERROR);
  // These names read as nil in a world state, so the failure is Lua's own for calling nil.
  // lbtMarkedWorld below differs: reading it raises a permission error.
  for (const char *strName : {"ExecuteScript", "ExecuteString", "cvarSave", "cvarLoad", "prjAutoDetectQuality",
                              "svcStartService_script", "conErrorF", "dbgActivateCodeGuard"}) {
    ll.Take();
    EXPECT_FALSE(tliWorld->RunChunk((std::string(strName) + "('x')").c_str(), 0)) << strName;
    EXPECT_TRUE(ll.HasSubstring(std::string("attempt to call global '") + strName + "' (a nil value)")) << strName;
  }
  // The console mark wins over the world flag.
  ll.Take();
  EXPECT_FALSE(tliWorld->RunChunk("lbtMarkedWorld()", 0));
  EXPECT_TRUE(ll.HasSubstring("Script tried to read cvar data (lbtMarkedWorld) for which it doesn't have read permission."));
  EXPECT_EQ(lbt_ctMarkedRuns, 0);
  // What is open to content is there.
  EXPECT_TRUE(tliWorld->RunChunk("worldGlobals.x = mthSqrtF(16) + mthAbsF(-1)", 0));
  // The console's state has every function.
  CTestLuaInterface tliConsole(SENV_CONSOLE);
  EXPECT_TRUE(tliConsole->RunChunk("lbtMarkedWorld() conErrorF('from the console\\n') "
                                   "seen = type(ExecuteScript) .. type(cvarSave) .. type(svcStartService_script)", 0));
  EXPECT_EQ(lbt_ctMarkedRuns, 1);
  EXPECT_TRUE(ll.Has("from the console\n"));
  EXPECT_EQ(tliConsole.Global("seen"), "userdatauserdatauserdata");
}

TEST_F(LuaBinding, GlobalsAreReadAndWrittenByTheirTypes) {
  CTestLuaInterface tli(SENV_CONSOLE);
  // Set again because this test writes 0 to it, and the value lives as long as the program.
  lbt_fGravity = 9.5f;
  EXPECT_TRUE(tli->RunChunk("g = lbt_fGravity lbt_fGravity = true", 0));
  EXPECT_EQ(tli.Global("g"), "9.5");
  EXPECT_EQ(lbt_fGravity, 0.0f);  // a boolean stores 0
  EXPECT_TRUE(tli->RunChunk("lbt_bFlag = 1 lbt_strName = 'Lua'", 0));
  EXPECT_TRUE(lbt_bFlag);
  EXPECT_STREQ(lbt_strName.ConstData(), "Lua");
  CLogLines ll(LL_ERROR);
  const struct {
    const char *strChunk;
    const char *strMessage;
  } acases[] = {
    {"lbt_iCount = 4", "Attempted to write to a const variable (lbt_iCount).\n"},
    {"lbt_fGravity = 'x'", "Attempted write of non-number value to FLOAT variable!\n"},
    {"lbt_bFlag = {}", "Attempted write of non-number and non-boolean value to BOOL variable!\n"},
    {"lbt_strName = 5", "Attempted write of non-string value to string variable!\n"},
  };
  for (const auto &c : acases) {
    ll.Take();
    EXPECT_FALSE(tli->RunChunk(c.strChunk, 0)) << c.strChunk;
    EXPECT_TRUE(ll.Has(LuaBindErrorLine(c.strMessage))) << c.strChunk;
  }
}

TEST_F(LuaBinding, TheLuaStackReadsArgumentsByKind) {
  CTestLuaInterface tli(SENV_CONSOLE);
  lua_State *L = tli->lsi_pState;
  lua_settop(L, 0);
  lua_pushnil(L);  // the called userdata's place
  // Argument i is at Lua index i + 2, since index 1 is the called userdata: this boolean is
  // argument 0.
  lua_pushboolean(L, 1);
  lua_pushnumber(L, 2.9);
  lua_pushnumber(L, -2.9);
  lua_pushstring(L, "7");
  CLuaArgStack las(L);
  EXPECT_EQ(las.GetINDEX(0), 1);
  EXPECT_EQ(las.GetINDEX(1), 2);
  // Cut toward zero: rounding down would give -3.
  EXPECT_EQ(las.GetINDEX(2), -2);
  EXPECT_EQ(las.GetINDEX(3), 7);
  // As an argument true becomes 1, unlike the write of true to a FLOAT variable, which stores 0.
  EXPECT_EQ(las.GetFLOAT(0), 1.0f);
  EXPECT_STREQ(las.GetString(1).ConstData(), "2.9");
  EXPECT_EQ(lua_type(L, 3), LUA_TNUMBER);  // reading as text left the number
  lua_settop(L, 0);
  // A table raises the Lua error with the position.
  ASSERT_TRUE(tli->RunChunk("t = {}", 0));
  // The error is raised inside a C function run by lua_pcall; raised with no protected call around
  // it, it would end the program.
  lua_pushcfunction(L, [](lua_State *Lc) -> int {
    CLuaArgStack lasInner(Lc);
    lasInner.GetINDEX(0);
    return 0;
  });
  lua_pushnil(L);
  lua_getglobal(L, "t");
  // Two arguments are passed, the nil in the userdata's place and the table, so the table is
  // argument 0.
  ASSERT_NE(lua_pcall(L, 2, 0, 0), 0);
  EXPECT_STREQ(lua_tostring(L, -1), "Invalid argument (0)! Number or boolean expected!");
  lua_settop(L, 0);
}

TEST_F(LuaBinding, BoxesTravelAsArraysOfNumbers) {
  CTestLuaInterface tli(SENV_CONSOLE);
  lua_State *L = tli->lsi_pState;
  lua_settop(L, 0);
  lua_pushnil(L);  // the called userdata's place
  CLuaArgStack las(L);
  const Box3f box(-1, -2, -3, 4, 5, 6);
  las.PushTyped(mdTypeOf<Box3f>(), &box);
  ASSERT_TRUE(lua_istable(L, -1));
  EXPECT_EQ(lua_objlen(L, -1), 6u);
  lua_rawgeti(L, -1, 4);
  EXPECT_EQ(lua_tonumber(L, -1), 4.0);
  // Must go before the next pushes: the box's table is argument 0, and the two tables below have
  // to land at 1 and 2.
  lua_pop(L, 1);
  Box3f boxRead = Box3f::Empty();
  las.GetTyped(0, mdTypeOf<Box3f>(), &boxRead);
  EXPECT_EQ(boxRead, box);
  // A table with a text in it, or of another length, leaves the value.
  ASSERT_TRUE(tli->RunChunk("tShort = {1, 2, 3}  tText = {1, 2, 3, 4, 5, 'x'}", 0));
  lua_getglobal(L, "tShort");
  lua_getglobal(L, "tText");
  Box3f boxKept = Box3f(0, 0, 0, 1, 1, 1);
  las.GetTyped(1, mdTypeOf<Box3f>(), &boxKept);
  // tText fails only at its sixth element; the unchanged box shows that the five good numbers
  // before it were not written.
  las.GetTyped(2, mdTypeOf<Box3f>(), &boxKept);
  EXPECT_EQ(boxKept, Box3f(0, 0, 0, 1, 1, 1));
  lua_settop(L, 0);
}

}  // namespace

namespace {

TEST_F(LuaBinding, DeathsOnOtherThreadsWaitForTheMainThread) {
  // scrObjectDied treats the main thread differently, so one must be registered; another test may
  // have done it already.
  if (thrGetMainThreadID() == THR_NO_THREAD_ID) thrRegisterMainThread();
  ASSERT_TRUE(thrIsMainThread());
  CTestLuaInterface tli(SENV_CONSOLE);
  Give(tli);
  const ULONG ulHandle = hndHandleFromObject(m_pThing);
  CLuaReferenceTable &lrt = *tli->lsi_plschScheduler->lsch_plrtReferenceTable;
  ASSERT_GE(lrt.Find(ulHandle), 0);
  // Reports a death for an object that is still alive, so only the reference table is put to the
  // test and TearDown can delete the object as usual.
  std::thread th([ulHandle]() { scrObjectDied(ulHandle); });
  th.join();
  EXPECT_GE(lrt.Find(ulHandle), 0);  // only queued
  // The next chunk run takes up the queued death, and the entry is gone.
  EXPECT_TRUE(tli->RunChunk("x = 1", 0));
  EXPECT_LT(lrt.Find(ulHandle), 0);
  // On the main thread the table goes at once; the script's table stays.
  Give(tli, "again");
  ASSERT_GE(lrt.Find(ulHandle), 0);
  scrObjectDied(ulHandle);
  EXPECT_LT(lrt.Find(ulHandle), 0);
  // The second Give made a new table, since the entry of the first was gone; the script still
  // holds both, and they differ.
  EXPECT_TRUE(tli->RunChunk("same = again ~= nil and thing ~= again", 0));
  EXPECT_EQ(tli.Global("same"), "true");
}

}  // namespace

namespace {

// A class whose member "Late" has no function record until a second module
// declares one, and a class derived from it that only the second declares.
class CLuaLateThing : public CObject {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CLuaLateThing>(); }
  virtual INDEX Early(void) { return 1; }
  INDEX Late(void) { return 2; }
};
class CLuaLateChild : public CLuaLateThing {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CLuaLateChild>(); }
  INDEX Early(void) override { return 3; }
};

// Late is listed as a method, but this block has no mdFunctionGlobal record for it, so scripts
// cannot find it yet.
constexpr SDeclTypeLink _adtlLateThing[] = {mdByIndex(0), mdByIndex(1)};
constexpr SDeclRecord _adrLuaLateFirst[] = {
  mdFunctionType<&CLuaLateThing::Early>(0, "CLuaLateThing", "Early", "INDEX").Flags(DTF_WORLDDATA),
  mdFunctionType<&CLuaLateThing::Late>(1, "CLuaLateThing", "Late", "INDEX").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CLuaLateThing::Early>("CLuaLateThing::Early", 0),
  mdStruct<CLuaLateThing>("CLuaLateThing").Base("CObject").Methods(_adtlLateThing),
};
MD_DECLARE_BLOCK("ScriptLuaLateFirst", "LuaLate", _adrLuaLateFirst);

// Numbers count within their own block: 1 is the child's Early here. Late, number 0, is left out
// of the child's list and is reached through the base class.
constexpr SDeclTypeLink _adtlLateChild[] = {mdByIndex(1)};
constexpr SDeclRecord _adrLuaLateSecond[] = {
  mdFunctionType<&CLuaLateThing::Late>(0, "CLuaLateThing", "Late", "INDEX").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CLuaLateThing::Late>("CLuaLateThing::Late", 0),
  mdFunctionType<&CLuaLateChild::Early>(1, "CLuaLateChild", "Early", "INDEX").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CLuaLateChild::Early>("CLuaLateChild::Early", 1),
  mdStruct<CLuaLateChild>("CLuaLateChild").Base("CLuaLateThing").Methods(_adtlLateChild),
};
MD_DECLARE_BLOCK("ScriptLuaLateSecond", "LuaLate", _adrLuaLateSecond);

// Makes an object of the class and gives it to the state as a global.
template<class T> T *NewLateGlobal(CTestLuaInterface &tli, const char *strName) {
  T *p = memNewTypedObject<T>(mdTypeOf<T>());
  lua_State *L = tli->lsi_pState;
  lua_pushstring(L, strName);
  scrPushObject(L, CMetaHandle(p, mdTypeOf<T>()));
  lua_rawset(L, LUA_GLOBALSINDEX);
  return p;
}

TEST(LuaMemberCache, ALookupSeesWhatIsDeclaredAfterTheFirstCall) {
  // Only the first module is declared here; the second has to wait until a lookup of Late has
  // failed.
  sltDeclareScriptLua("ScriptLuaLateFirst");
  CTestLuaInterface tli(SENV_CONSOLE);
  CLuaLateThing *pThing = NewLateGlobal<CLuaLateThing>(tli, "thing");
  EXPECT_TRUE(tli->RunChunk("first = thing:Early() + thing:Early() same = thing.Early == thing.Early", 0));
  EXPECT_EQ(tli.Global("first"), "2");
  // The member function userdata is made once per object and member.
  EXPECT_EQ(tli.Global("same"), "true");
  {
    CLogLines ll(LL_ERROR);
    EXPECT_FALSE(tli->RunChunk("thing:Late()", 0));
    EXPECT_TRUE(ll.Has("Lua error: 'Late' is not a valid function or event for objects of type 'CLuaLateThing'\n"));
  }

  mdDeclareModule("ScriptLuaLateSecond");
  CLuaLateChild *pChild = NewLateGlobal<CLuaLateChild>(tli, "child");
  // thing dates from before the second module, and its lookup of Late has failed once. The 2 it
  // gives now shows that such a failure is not kept; child finds Late through its base.
  EXPECT_TRUE(tli->RunChunk("late = thing:Late() early = thing:Early() childEarly = child:Early() childLate = child:Late()", 0));
  EXPECT_EQ(tli.Global("late"), "2");
  EXPECT_EQ(tli.Global("early"), "1");
  EXPECT_EQ(tli.Global("childEarly"), "3");
  EXPECT_EQ(tli.Global("childLate"), "2");
  obDeleteObject(pChild);
  obDeleteObject(pThing);
}

}  // namespace
