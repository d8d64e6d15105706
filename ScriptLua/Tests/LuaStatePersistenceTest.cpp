// A world's Lua state written with its script interface and restored when
// the interface is read back: waiting coroutines, the program's own
// functions, engine objects, and the refusals.

#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "ScriptLua/Binding/LuaBinding.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"

#include <functional>

namespace {

const void *StatePersistenceTimer(void) {
  static INDEX iTimer;
  return &iTimer;
}

int StatePersistenceCFunction(lua_State *) { return 0; }

// An object whose member scripts call before the state is written.
class CLuaSavedCaller : public CObject {
public:
  INDEX lsc_iBase = 40;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CLuaSavedCaller>(); }
  INDEX Plus(INDEX i) { return lsc_iBase + i; }
};
constexpr SDeclArgument _adaSavedCallerPlus[] = {{"INDEX", "i"}};
constexpr SDeclTypeLink _adtlSavedCaller[] = {mdByIndex(0)};
constexpr SDeclRecord _adrSavedCaller[] = {
  mdFunctionType<&CLuaSavedCaller::Plus, _adaSavedCallerPlus>(0, "CLuaSavedCaller", "Plus", "INDEX").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CLuaSavedCaller::Plus>("CLuaSavedCaller::Plus", 0),
  mdStruct<CLuaSavedCaller>("CLuaSavedCaller").Base("CObject").Methods(_adtlSavedCaller),
};
MD_DECLARE_BLOCK("ScriptLuaSavedCallerTest", "LuaSavedCaller", _adrSavedCaller);

class LuaStatePersistence : public ::testing::Test {
protected:
  void SetUp() override {
    sltDeclareScriptLua();
    scrSetCurrentTimerQuery(StatePersistenceTimer);
  }
  void TearDown() override { scrSetCurrentTimerQuery(nullptr); }

  // The interface written as a file into memory; empty when writing failed.
  static std::string Write(CLuaScriptInterface *plsi, CExceptionContext &ec) {
    CStream strm;
    strm.CreateMemoryStream();
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CLuaScriptInterface>(), plsi);
    if (ec.HasException()) return std::string();
    const SLONG slSize = strm.GetSize();
    std::string str((size_t)slSize, '\0');
    strm.SetPos_t(ec, 0);
    strm.Read_t(ec, &str[0], slSize);
    return str;
  }
  // The interface read back (restored by its hook), made current.
  struct SRead {
    CLuaScriptInterface *r_plsi = nullptr;
    CScriptInterface *r_psiOld = nullptr;
    ~SRead() {
      if (r_plsi == nullptr) return;
      conSetCurrentConsole(r_psiOld);
      mdDeleteObject(mdTypeOf<CLuaScriptInterface>(), r_plsi);
    }
  };
  static void Read(const std::string &strBytes, SRead &r) {
    CStream strm;
    strm.CreateMemoryStream();
    CExceptionContext ec;
    strm.Write_t(ec, strBytes.data(), (SLONG)strBytes.size());
    strm.SetPos_t(ec, 0);
    const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    r.r_plsi = static_cast<CLuaScriptInterface *>(mp.mp_pvObject);
    r.r_psiOld = conSetCurrentConsole(r.r_plsi);
  }
  // Runs the chunk in the world state's main environment.
  static lua_State *WorldGlobals(CTestLuaInterface &tli) {
    lua_State *L = tli->lsi_pState;
    lua_getfield(L, LUA_GLOBALSINDEX, "worldGlobals");
    return L;
  }
  // A world interface made ready by fSetUp (given the worldGlobals table on
  // top of the stack), written, let go and read back into r.
  static void WriteAndReadWorld(const std::function<void(lua_State *)> &fSetUp, SRead &r) {
    std::string strBytes;
    {
      CTestLuaInterface tli(SENV_WORLD);
      fSetUp(WorldGlobals(tli));
      CExceptionContext ec;
      strBytes = Write(tli.tli_plsi.get(), ec);
      ASSERT_FALSE(ec.HasException()) << ec.GetText();
    }
    Read(strBytes, r);
  }
};

TEST_F(LuaStatePersistence, AWaitingScriptResumesInTheRestoredState) {
  std::string strBytes;
  {
    CTestLuaInterface tli(SENV_WORLD);
    ASSERT_TRUE(tli->RunChunk("worldGlobals.count = 5\n"
                              "local p = print\n"
                              "Wait(Delay(1))\n"
                              "p('resumed ' .. worldGlobals.count .. ' ' .. tostring(p == print))", 0));
    CExceptionContext ec;
    strBytes = Write(tli.tli_plsi.get(), ec);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    // The state was persisted just before it was written.
    ASSERT_GT(tli->lsi_aubSerializedLuaState.Count(), 4);
    EXPECT_EQ(tli->lsi_aubSerializedLuaState[0], 0xCD);
    const CStaticArray<UBYTE> &aub = tli->lsi_aubSerializedLuaState;
    sltSaveFuzzSeed(std::string(reinterpret_cast<const char *>(&aub[4]), (size_t)aub.Count() - 4));
  }
  CLogLines ll(LL_ALL);
  SRead r;
  Read(strBytes, r);
  ASSERT_NE(r.r_plsi, nullptr);
  EXPECT_EQ(ll.Count(LL_ERROR, ""), 0) << ll.Lines()[0];
  EXPECT_EQ(r.r_plsi->lsi_aubSerializedLuaState.Count(), 0);
  // A new timer takes a number no restored one has.
  ASSERT_TRUE(r.r_plsi->RunChunk("Wait(Delay(5)) print('later')", 0));
  const CStaticStackArray<CTimerEvent> &ate = r.r_plsi->lsi_plschScheduler->lsch_ateTimerEvents;
  ASSERT_EQ(ate.Count(), 2);
  EXPECT_NE(ate[0].te_slId, ate[1].te_slId);
  r.r_plsi->ProcessSignaledFilters(sltSeconds(2));
  // The coroutine's own print is the restored state's print.
  EXPECT_TRUE(ll.Has("resumed 5 true\n"));
  EXPECT_FALSE(ll.Has("later\n"));
  // World scripts keep their restrictions.
  EXPECT_FALSE(r.r_plsi->RunChunk("newGlobal = 1", SCR_RUN_SILENT));
}

TEST_F(LuaStatePersistence, EngineObjectsCrossAsObjectsOfTheFile) {
  CMetaPointer mpDead, mpOwned;
  CExceptionContext ec;
  mdCreateObject_t(mpDead, ec, mdTypeOf<CScriptEvent>());
  mdCreateObject_t(mpOwned, ec, mdTypeOf<CScriptEvent>());
  ASSERT_FALSE(ec.HasException());
  SRead r;
  WriteAndReadWorld([&](lua_State *L) {
    scrPushObject(L, CMetaHandle::FromValue(hndHandleFromObject(mpDead.mp_pvObject), mpDead.mp_pdtDataType));
    lua_setfield(L, -2, "dead");
    // Owned by Lua, as the parameters of a signalled event are.
    scrPushLuaOwnedObject(L, mpOwned);
    lua_setfield(L, -2, "owned");
    scrPushResource(L, nullptr);
    lua_setfield(L, -2, "nothing");
    lua_settop(L, 0);
    mdDeleteObject(mpDead.mp_pdtDataType, mpDead.mp_pvObject);
  }, r);
  ASSERT_NE(r.r_plsi, nullptr);
  CLogLines ll(LL_INFO);
  ASSERT_TRUE(r.r_plsi->RunChunk("local g = worldGlobals\n"
                                 "print('dead ' .. tostring(IsDeleted(g.dead)) .. ' owned ' .. tostring(IsDeleted(g.owned)) "
                                 ".. ' ' .. type(g.nothing))", 0));
  // The owned object came with the file and goes when Lua collects it.
  EXPECT_TRUE(ll.Has("dead true owned false userdata\n"));
}

TEST_F(LuaStatePersistence, AnObjectWhoseMembersWereCalledIsWrittenAndCallsThemAgain) {
  sltDeclareScriptLua("ScriptLuaSavedCallerTest");
  CMetaPointer mpObject;
  CExceptionContext ec;
  mdCreateObject_t(mpObject, ec, mdTypeOf<CLuaSavedCaller>());
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  SRead r;
  WriteAndReadWorld([&](lua_State *L) {
    scrPushLuaOwnedObject(L, mpObject);
    lua_setfield(L, -2, "obj");
    lua_settop(L, 0);
    // The call gives the object a metatable of its own, with the member bound to it.
    ASSERT_TRUE(scrGetLuaInterface(L)->RunChunk("local o = worldGlobals.obj o.note = 'kept' worldGlobals.sum = o:Plus(1)", 0));
  }, r);
  ASSERT_NE(r.r_plsi, nullptr);
  CLogLines ll(LL_INFO);
  ASSERT_TRUE(r.r_plsi->RunChunk("local o = worldGlobals.obj\n"
                                 "print('again ' .. worldGlobals.sum .. ' ' .. o:Plus(2) .. ' ' .. o.note .. ' ' .. tostring(o.Plus == o.Plus))", 0));
  EXPECT_TRUE(ll.Has("again 41 42 kept true\n"));
  EXPECT_FALSE(r.r_plsi->RunChunk("worldGlobals.obj.Plus = 1", SCR_RUN_SILENT));
  EXPECT_TRUE(r.r_plsi->RunChunk("worldGlobals.obj.other = 1", 0));
}

TEST_F(LuaStatePersistence, AMisplacedOrDamagedMemberIsNotRestored) {
  const struct {
    std::vector<UBYTE> aubMember;
    const char *strLog;
    BOOL bEmptied;
  } acase[] = {
    {{0x12, 0x34, 0xAB, 0xCD, 0, 0, 0, 0, 0, 0, 0, 0}, "Erorr deserializing lua state: endianess check failed!", TRUE},
    {{0xCD}, "Erorr deserializing lua state: endianess check failed!", TRUE},
    {{0xCD, 0xAB, 0x34, 0x12}, "Erorr deserializing lua state: endianess check failed!", TRUE},
    {{0xCD, 0xAB, 0x34, 0x12, 1, 0, 0, 0, 9, 0, 0, 0},
     "Pluto error while unpersisting: Invalid persisted Lua state: a reference number is not the next one\n", FALSE},
  };
  for (const auto &c : acase) {
    CTestLuaInterface tli(SENV_WORLD);
    tli->lsi_aubSerializedLuaState.New((INDEX)c.aubMember.size());
    for (size_t i = 0; i < c.aubMember.size(); i++) tli->lsi_aubSerializedLuaState[(INDEX)i] = c.aubMember[i];
    CLogLines ll(LL_ERROR);
    tli->LoadState();
    // The endianness message ends no line of its own.
    conError("\n");
    EXPECT_TRUE(ll.HasSubstring(c.strLog)) << c.strLog;
    EXPECT_EQ(tli->lsi_aubSerializedLuaState.Count() == 0, c.bEmptied) << c.strLog;
    // The state runs as a fresh one.
    EXPECT_TRUE(tli->RunChunk("worldGlobals.x = 1", 0));
  }
}

TEST_F(LuaStatePersistence, OnlyAWorldStateThatPersistsIsWritten) {
  {
    CTestLuaInterface tli(SENV_CONSOLE);
    CLogLines ll(LL_ERROR);
    CExceptionContext ec;
    Write(tli.tli_plsi.get(), ec);
    EXPECT_TRUE(ll.Has("Trying to save a script interface which does not belong to the world!\n"));
  }
  // A persist that fails fails the write, rather than writing no state or
  // an earlier one whose objects no longer match.
  CTestLuaInterface tli(SENV_WORLD);
  tli->lsi_aubSerializedLuaState.New(8);
  lua_State *L = WorldGlobals(tli);
  lua_pushcfunction(L, StatePersistenceCFunction);
  lua_setfield(L, -2, "native");
  lua_settop(L, 0);
  CLogLines ll(LL_ERROR);
  CExceptionContext ec;
  Write(tli.tli_plsi.get(), ec);
  EXPECT_TRUE(ec.HasException());
  EXPECT_TRUE(ll.Has("Pluto error while persisting: Attempt to persist a C function!\n"));
  EXPECT_EQ(tli->lsi_aubSerializedLuaState.Count(), 0);
}

}  // namespace
