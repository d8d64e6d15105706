// Saving and restoring the Lua state of a world's script interface with the
// interface's reflected data.
#include "ScriptLua/Binding/LuaBinding.h"
#include "ScriptLua/Binding/LuaReferenceTable.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Lua/LuaState.h"
#include "ScriptLua/Persistence/LuaPermanents.h"
#include "ScriptLua/Persistence/LuaPersist.h"
#include "ScriptLua/Scheduler/LuaScheduler.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "lauxlib.h"
#include <cstring>

namespace {

// The marker before the stream, as it lies in memory on this byte order.
const UBYTE aubMarker[4] = {0xCD, 0xAB, 0x34, 0x12};

// Null until scrSetCurrentTimerQuery is given a function. Until then scrGetCurrentTimer answers
// null, and CollectInterface_t clears the bytes instead of persisting the state.
FGetCurrentTimer scr_pfCurrentTimer = nullptr;

// Reads the error that a failed lua_pcall left on top of the stack. Error values of other types,
// such as tables, give null. The text belongs to Lua, so callers use it before they cut the stack
// back.
const char *ErrorText(lua_State *L) {
  const int iType = lua_type(L, -1);
  return iType == LUA_TSTRING || iType == LUA_TNUMBER ? lua_tostring(L, -1) : nullptr;
}

struct SRestoredField {
  const char *rf_strName;
  const char *rf_strMissing;
};
// Fields taken out of the root table of the stream, in this order. A missing one is reported with
// its own text and the rest are still restored. The reference table goes to
// scrUnpersistObjectReferences; the other four become globals.
const SRestoredField arfFields[] = {
  {"worldGlobals",
   "Error while unpersisting lua state - 'worldGlobals' table was not found. Check the format number on CLuaScriptInterface!\n"},
  {"lsch_timerEventsTable",
   "Error while unpersisting lua state - timer events table was not found. Check the format number on CLuaScriptInterface!\n"},
  {"lsch_eventTable",
   "Error while unpersisting lua state - events table was not found. Check the format number on CLuaScriptInterface!\n"},
  {SCR_REG_OBJECTREFERENCES,
   "Error while unpersisting lua state - object reference table was not found. Check the format number on "
   "CLuaScriptInterface!\n"},
  {"lsch_signaledFiltersArray",
   "Error while unpersisting lua state - signaled filters array was not found. Check the format number on "
   "CLuaScriptInterface!\n"},
};

// The collect step of the interface's data type.
void CollectInterface_t(CExceptionContext &ec, CMetaValue &mv) {
  mdCollectDefault_t(ec, mv);
  if (ec.HasException() || mv.mv_pvValue == nullptr) return;
  CLuaScriptInterface &lsi = *static_cast<CLuaScriptInterface *>(mv.mv_pvValue);
  // A wrong environment is only logged: no exception is set, so this step does not fail the write.
  if (lsi.si_senvEnvironment != SENV_WORLD) {
    conError("Trying to save a script interface which does not belong to the world!\n");
    return;
  }
  if (lsi.lsi_pState != nullptr && scrGetCurrentTimer() != nullptr) {
    // The bytes of an earlier persist name objects by numbers of another
    // graph; a failed persist fails the write instead.
    if (!lsi.SerializeLuaState()) ec.SetErrorF("The Lua state of the world could not be saved.");
    return;
  }
  // With no state or no timer nothing is persisted, so the bytes of an earlier save are dropped
  // rather than written again.
  lsi.lsi_aubSerializedLuaState.Clear();
}

}  // namespace

void scrSetCurrentTimerQuery(FGetCurrentTimer pfQuery) { scr_pfCurrentTimer = pfQuery; }
const void *scrGetCurrentTimer(void) { return scr_pfCurrentTimer != nullptr ? scr_pfCurrentTimer() : nullptr; }

// Fills lsi_aubSerializedLuaState with the marker and the stream. The result is FALSE when there
// is no state, no stack space or an error while persisting. The stack is back at its old height on
// return.
BOOL CLuaScriptInterface::SerializeLuaState(void) {
  lua_State *L = lsi_pState;
  if (L == nullptr) return FALSE;
  lua_gc(L, LUA_GCCOLLECT, 0);
  const int iTop = lua_gettop(L);
  if (!lua_checkstack(L, 4)) return FALSE;
  // The work runs under lua_pcall, so an error raised inside it comes back as a status and does
  // not unwind through this method.
  lua_pushcfunction(L, scrLuaPersist);
  scrPushPersistTable(L);
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_PERSISTEDOBJECTS);
  if (lua_pcall(L, 2, 1, 0) != 0) {
    const char *strError = ErrorText(L);
    if (strError != nullptr) conError("Pluto error while persisting: %1!\n", strError);
    lua_settop(L, iTop);
    lsi_aubSerializedLuaState.Clear();
    return FALSE;
  }
  size_t ct = 0;
  const char *pch = lua_tolstring(L, -1, &ct);
  // The marker takes the first four bytes: a stream of 100 bytes makes an array of 104 with the
  // stream from index 4. UnpersistState takes the same 4 off again.
  lsi_aubSerializedLuaState.New((INDEX)ct + 4);
  memcpy(&lsi_aubSerializedLuaState[0], aubMarker, 4);
  // The string is Lua's and may be collected once it is off the stack, so it is copied before
  // lua_settop.
  if (ct > 0) memcpy(&lsi_aubSerializedLuaState[4], pch, ct);
  lua_settop(L, iTop);
  return TRUE;
}

// Turns the bytes back into Lua values. It needs a state that CLuaScheduler::Load has prepared,
// and must run before CLuaScheduler::Create, which copies some of the restored globals into the
// registry.
void CLuaScriptInterface::UnpersistState(void) {
  lua_State *L = lsi_pState;
  const INDEX ct = lsi_aubSerializedLuaState.Count();
  // The reader needs the marker and at least one byte of the stream.
  if (ct <= 4 || memcmp(&lsi_aubSerializedLuaState[0], aubMarker, 4) != 0) {
    conError("Erorr deserializing lua state: endianess check failed!");
    lsi_aubSerializedLuaState.Clear();
    return;
  }
  if (L == nullptr || !lua_checkstack(L, 6)) return;
  const int iTop = lua_gettop(L);
  lua_pushcfunction(L, scrLuaUnpersist);
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_NOTPERSISTEDOBJECTS);
  // The length is passed because the stream may hold zero bytes, which would end a plain C string
  // early.
  lua_pushlstring(L, reinterpret_cast<const char *>(&lsi_aubSerializedLuaState[4]), (size_t)(ct - 4));
  if (lua_pcall(L, 2, 1, 0) != 0) {
    const char *strError = ErrorText(L);
    conError("Pluto error while unpersisting: %1\n", strError != nullptr ? strError : "");
    lua_settop(L, iTop);
    return;
  }
  const int iRoot = lua_gettop(L);
  for (const SRestoredField &rf : arfFields) {
    if (lua_istable(L, iRoot)) {
      lua_pushstring(L, rf.rf_strName);
      lua_rawget(L, iRoot);
    } else {
      // A root that is not a table is treated as a table without the fields, so every field gets
      // its message.
      lua_pushnil(L);
    }
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      conError("%1", rf.rf_strMissing);
      continue;
    }
    if (strcmp(rf.rf_strName, SCR_REG_OBJECTREFERENCES) == 0) {
      if (lsi_plschScheduler != nullptr) {
        scrUnpersistObjectReferences(lsi_plschScheduler->lsch_plrtReferenceTable, L);
      } else {
        lua_pop(L, 1);
      }
      continue;
    }
    // lua_rawset wants the key below the value, so the name is pushed and then moved under it. The
    // raw write passes by any metatable on the globals.
    lua_pushstring(L, rf.rf_strName);
    lua_insert(L, -2);
    lua_rawset(L, LUA_GLOBALSINDEX);
  }
  lua_settop(L, iTop);
  lsi_aubSerializedLuaState.Clear();
  lua_gc(L, LUA_GCCOLLECT, 0);
}

// Takes the saved table from the top of the stack and builds a fresh one from it: coroutines stay
// under their thread keys, objects get new reference numbers. The entries of plrt are rewritten to
// match, and those whose number the saved table lacks disappear. The saved table is popped on
// every path.
void scrUnpersistObjectReferences(CLuaReferenceTable *plrt, lua_State *L) {
  const int iSaved = lua_gettop(L);
  if (plrt == nullptr || !lua_checkstack(L, 6)) {
    lua_pop(L, 1);
    return;
  }
  lua_newtable(L);
  const int iNew = lua_gettop(L);
  CStaticStackArray<CLuaReference> alrNew;
  alrNew.SetAllocationStep(16);
  alrNew.Reserve(plrt->lrt_alrReferences.Count());
  lua_pushnil(L);
  while (lua_next(L, iSaved)) {
    if (lua_type(L, -2) == LUA_TTHREAD) {
      // One copy of the key is used up by lua_rawset; the other stays on the stack, where lua_next
      // needs it to find the next pair.
      lua_pushvalue(L, -2);
      lua_insert(L, -2);
      lua_rawset(L, iNew);
      continue;
    }
    // luaL_ref keeps its list of free slots as numbers inside the table. The new table starts a
    // list of its own, so the old one is not carried over.
    if (lua_type(L, -1) == LUA_TNUMBER) {
      lua_pop(L, 1);
      continue;
    }
    const INDEX iOld = lua_type(L, -2) == LUA_TNUMBER ? (INDEX)lua_tointeger(L, -2) : LUA_REFERENCE_UNSET;
    INDEX iEntry = -1;
    for (INDEX i = 0; i < plrt->lrt_alrReferences.Count() && iOld != LUA_REFERENCE_UNSET; i++) {
      if (plrt->lrt_alrReferences[i].lr_iIndex == iOld) {
        iEntry = i;
        break;
      }
    }
    if (iEntry < 0) {
      lua_pop(L, 1);
      continue;
    }
    CLuaReference &lr = alrNew.Push();
    lr.lr_mhObject = plrt->lrt_alrReferences[iEntry].lr_mhObject;
    hndMarkScriptReferenced(lr.lr_mhObject.mh_ulHandle);
    // luaL_ref pops the value and returns its new slot: two objects saved under 3 and 7 get 1 and
    // 2, in the order lua_next meets them.
    lr.lr_iIndex = luaL_ref(L, iNew);
  }
  // Emptied only now, because the loop above looks up the old numbers in this array.
  plrt->lrt_alrReferences.Clear();
  for (INDEX i = 0; i < alrNew.Count(); i++) plrt->lrt_alrReferences.Push() = alrNew[i];
  lua_pushvalue(L, iNew);
  lua_setfield(L, LUA_REGISTRYINDEX, SCR_REG_OBJECTREFERENCES);
  lua_settop(L, iSaved - 1);
}

// Builds the Lua state anew, and the order matters. Load sets up the registry and the scheduler's
// script, UnpersistState puts the saved tables over the globals, and Create then copies those
// globals for the scheduler's own use.
void CLuaScriptInterface::LoadState(void) {
  if (si_senvEnvironment != SENV_WORLD) {
    conError("Trying to load a script interface which does not belong to the world!\n");
    return;
  }
  if (lsi_pState != nullptr) {
    scrCloseLuaState(lsi_pState);
    lsi_pState = nullptr;
  }
  lua_State *L = CreateState();
  if (L == nullptr || CODEGUARD_CHECK(lsi_plschScheduler == nullptr)) return;
  lsi_plschScheduler->Load(L, si_senvEnvironment);
  // An interface without saved bytes skips this, as UnpersistState would report the empty array as
  // a failed marker check.
  if (lsi_aubSerializedLuaState.Count() > 0) UnpersistState();
  lsi_plschScheduler->Create();
  lschKeepTimerNumbers(*lsi_plschScheduler);
  scrUsePermissionTests(L, scrGetReadLevel(si_senvEnvironment) != 4, scrGetWriteLevel(si_senvEnvironment) != 4);
  lua_settop(L, 0);
}

// The mode is 1 during a load after reading and 2 in mdPostCopy. It returns to 0 even when
// LoadState gives up early.
void CLuaScriptInterface::mdPostRead(void) {
  lsi_iLoadMode = 1;
  LoadState();
  lsi_iLoadMode = 0;
}

void CLuaScriptInterface::mdPostCopy(void) {
  lsi_iLoadMode = 2;
  LoadState();
  lsi_iLoadMode = 0;
}

namespace {

constexpr INDEX ctInterfaceGlue = (INDEX)md_adoGlue<CLuaScriptInterface>.size();
// Copies the operations the type already has and appends the collect step in the extra last slot,
// so three existing operations would make an array of four with the collect step at index 3.
constexpr std::array<SDeclOperation, ctInterfaceGlue + 1> MakeInterfaceOperations(void) {
  std::array<SDeclOperation, ctInterfaceGlue + 1> ado{};
  for (INDEX i = 0; i < ctInterfaceGlue; i++) ado[i] = md_adoGlue<CLuaScriptInterface>[i];
  ado[ctInterfaceGlue] = {DTOB_COLLECT, &mdOperationOf<&CollectInterface_t>};
  return ado;
}
constexpr auto adoInterface = MakeInterfaceOperations();

constexpr SDeclMember _admScriptInterface[] = {
  MD_MEMBER(CScriptInterface, si_senvEnvironment, "EScriptEnvironment").Alias("1"),
};
// lsi_pState is not listed: the Lua state travels only as the bytes that CollectInterface_t
// refreshes before a save.
constexpr SDeclMember _admLuaScriptInterface[] = {
  MD_MEMBER(CLuaScriptInterface, lsi_plschScheduler, mdByIndex(0)).Alias("1").Flags(MDF_OWNS),
  MD_MEMBER(CLuaScriptInterface, lsi_aubSerializedLuaState, mdByIndex(1)).Alias("3"),
};
constexpr SDeclMember _admTimerEvent[] = {
  MD_MEMBER(CTimerEvent, te_slId, "SLONG").Alias("1"),
  MD_MEMBER(CTimerEvent, te_tmEventDue, "Time").Alias("2"),
};
// lsch_pState and lsch_alcCoroutines are not listed. Load sets the state again, and coroutine
// records exist only while a run is open.
constexpr SDeclMember _admLuaScheduler[] = {
  MD_MEMBER(CLuaScheduler, lsch_plrtReferenceTable, mdByIndex(2)).Alias("1").Flags(MDF_OWNS),
  MD_MEMBER(CLuaScheduler, lsch_tmCurrentTime, "Time").Alias("2"),
  MD_MEMBER(CLuaScheduler, lsch_ateTimerEvents, mdByIndex(3)).Alias("3"),
  MD_MEMBER(CLuaScheduler, lsch_plschLastCurrentScheduler, mdByIndex(0)).Alias("4"),
  MD_MEMBER(CLuaScheduler, lsch_senvScriptEnvironment, "EScriptEnvironment").Alias("5"),
};
constexpr SDeclMember _admLuaReference[] = {
  MD_MEMBER(CLuaReference, lr_iIndex, "INDEX").Alias("1"),
  MD_MEMBER(CLuaReference, lr_mhObject, "CMetaHandle").Alias("2"),
};
constexpr SDeclMember _admLuaReferenceTable[] = {
  MD_MEMBER(CLuaReferenceTable, lrt_alrReferences, mdByIndex(4)).Alias("1"),
};

// The leading numbers are the ones mdByIndex names in the member lists above; mdByIndex(3), for
// example, is the array of CTimerEvent. Change a number in both places together.
constexpr SDeclRecord _adrLuaStatePersistence[] = {
  mdPointerType(0, "CLuaScheduler*", "CLuaScheduler"),
  mdStaticArrayType(1, "CStaticArray<UBYTE>", "UBYTE"),
  mdPointerType(2, "CLuaReferenceTable*", "CLuaReferenceTable"),
  mdStaticStackArrayType(3, "CStaticStackArray<CTimerEvent>", "CTimerEvent"),
  mdStaticStackArrayType(4, "CStaticStackArray<CLuaReference>", "CLuaReference"),
  mdStruct<CScriptInterface>("CScriptInterface").Members(_admScriptInterface),
  mdStruct<CLuaScriptInterface>("CLuaScriptInterface")
    .Base("CScriptInterface")
    .Members(_admLuaScriptInterface)
    .Operations(SDeclList<SDeclOperation>(adoInterface.data(), (INDEX)adoInterface.size())),
  mdStruct<CTimerEvent>("CTimerEvent").Members(_admTimerEvent),
  mdStruct<CLuaScheduler>("CLuaScheduler").Members(_admLuaScheduler),
  mdStruct<CLuaReference>("CLuaReference").Members(_admLuaReference),
  mdStruct<CLuaReferenceTable>("CLuaReferenceTable").Members(_admLuaReferenceTable),
};

}  // namespace

MD_DECLARE_BLOCK("ScriptLua", "ScriptLua/LuaStatePersistence", _adrLuaStatePersistence);
