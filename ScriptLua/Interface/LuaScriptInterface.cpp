/*
 * Ties one Lua state to one scheduler and offers both to the program as a script interface. Start
 * builds the state first and then the scheduler on it; Stop takes them down in reverse. Events,
 * chunks and time are passed on to the scheduler, and without one those calls do nothing or return
 * FALSE. The syntax check needs only the state. Calls that signal events, ask for them, run chunks
 * or process filters first release the queued object references.
 */
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Binding/LuaBinding.h"
#include "ScriptLua/Binding/LuaMath.h"
#include "ScriptLua/Interface/ScriptInterfaceService.h"
#include "ScriptLua/Lua/LuaBudget.h"
#include "ScriptLua/Lua/LuaState.h"
#include "ScriptLua/Scheduler/LuaScheduler.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "lauxlib.h"
#include <cstring>

namespace {

// What the syntax check's callback records.
INDEX lsi_iSyntaxLine = -1;
// The callback receives no interface pointer, so its findings pass to CheckSyntax through these
// two variables, which all interfaces share.
CString lsi_strSyntaxMessage;

void RecordSyntaxError(int iLine, const char *strMessage) {
  lsi_iSyntaxLine = iLine;
  lsi_strSyntaxMessage = strMessage;
}

}  // namespace

// Level 4 is the value at which Start leaves the matching permission test off. The console gets 4
// throughout; other environments get 2 for reading and calling and 0 for writing.
INDEX scrGetReadLevel(EScriptEnvironment senv) { return senv == SENV_CONSOLE ? 4 : 2; }
INDEX scrGetWriteLevel(EScriptEnvironment senv) { return senv == SENV_CONSOLE ? 4 : 0; }
INDEX scrGetCallLevel(EScriptEnvironment senv) { return senv == SENV_CONSOLE ? 4 : 2; }

CLuaScriptInterface *scrGetLuaInterface(lua_State *L) {
  // The registry entry is a light userdata set by CreateState. Popping it doesn't affect the
  // pointer, and a state without the entry yields null.
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_INTERFACE);
  CLuaScriptInterface *plsi = static_cast<CLuaScriptInterface *>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return plsi;
}

CScriptInterface *scrCreateInterface(void) {
  return memNewTypedObject<CLuaScriptInterface>(mdTypeOf<CLuaScriptInterface>());
}

CLuaScriptInterface::~CLuaScriptInterface() {
  Stop();
  lsi_aubSerializedLuaState.Clear();
}

CDataType *CLuaScriptInterface::mdGetDataType(void) const { return mdTypeOf<CLuaScriptInterface>(); }

lua_State *CLuaScriptInterface::CreateState(void) {
  lua_State *L = scrNewLuaState();
  if (L == nullptr) return nullptr;
  scrInstallBudget(L);
  lsi_pState = L;
  scrCreateMetatables(L);
  scrRegisterQuatVectMethods(L);
  // The globals table gets the shared metatable only if it has none yet. A metatable that is found
  // has been pushed by the test and must be popped to keep the stack level.
  if (!lua_getmetatable(L, LUA_GLOBALSINDEX)) {
    lua_getfield(L, LUA_REGISTRYINDEX, SCR_MT_GLOBALINDEX);
    lua_setmetatable(L, LUA_GLOBALSINDEX);
  } else {
    lua_pop(L, 1);
  }
  lua_pushlightuserdata(L, this);
  lua_setfield(L, LUA_REGISTRYINDEX, SCR_REG_INTERFACE);
  return L;
}

// Both pointers are overwritten, so call Stop before starting again. If no state can be created,
// no scheduler is made either.
void CLuaScriptInterface::Start(EScriptEnvironment senv) {
  si_senvEnvironment = senv;
  lua_State *L = CreateState();
  if (L == nullptr) return;
  lsi_plschScheduler = memNewTypedObject<CLuaScheduler>(mdTypeOf<CLuaScheduler>());
  lsi_plschScheduler->Load(L, senv);
  lsi_plschScheduler->Create();
  // The tests are set only after the scheduler has been loaded and created. For the console both
  // arguments are false; for other environments both are true.
  scrUsePermissionTests(L, scrGetReadLevel(senv) != 4, scrGetWriteLevel(senv) != 4);
  lua_settop(L, 0);
}

void CLuaScriptInterface::Stop(void) {
  // The scheduler works on the Lua state, so it goes first. Its pointer is already null while the
  // state closes, so a ReleaseObjectReference arriving then is ignored.
  obDeleteObject(lsi_plschScheduler);
  lsi_plschScheduler = nullptr;
  scrCloseLuaState(lsi_pState);
  lsi_pState = nullptr;
}

void CLuaScriptInterface::ReleaseObjectReference(ULONG ulHandle) {
  if (lsi_plschScheduler != nullptr) lsi_plschScheduler->ReleaseObjectReference(ulHandle);
}

BOOL CLuaScriptInterface::IsEventNeeded(const ULONG *pulHandle, const IDENT &idEvent) {
  if (lsi_plschScheduler == nullptr) return FALSE;
  scrReleaseQueuedObjectReferences();
  return lsi_plschScheduler->IsEventNeeded(pulHandle, idEvent);
}

void CLuaScriptInterface::SignalEvent(const ULONG *pulHandle, CScriptEvent *pseParameters) {
  if (CODEGUARD_CHECK(pseParameters == nullptr)) return;
  const CString strName = pseParameters->GetName();
  if (lsi_plschScheduler == nullptr) {
    // The interface owns the event from the call on, so without a scheduler to take it, it is
    // deleted here through its own data type.
    mdDeleteObject(pseParameters->mdGetDataType(), pseParameters);
    return;
  }
  scrReleaseQueuedObjectReferences();
  lsi_plschScheduler->SignalEvent(pulHandle, IDENT(strName.ConstData()), pseParameters);
}

void CLuaScriptInterface::SignalEventNoParams(const ULONG *pulHandle, const IDENT &idEvent) {
  if (lsi_plschScheduler == nullptr) return;
  scrReleaseQueuedObjectReferences();
  lsi_plschScheduler->SignalEvent(pulHandle, idEvent, nullptr);
}

BOOL CLuaScriptInterface::CheckSyntax(const char *strText, SScriptSyntaxError *psse) {
  lua_State *L = lsi_pState;
  if (L == nullptr || strText == nullptr) return FALSE;
  lua_SyntaxErrorCallback pfOld = lua_setsyntaxerrorcallback(RecordSyntaxError);
  // The text is only compiled, not run, and also serves as the chunk's name.
  const BOOL bCompiled = luaL_loadbuffer(L, strText, strlen(strText), strText) == 0;
  lua_setsyntaxerrorcallback(pfOld);
  // Loading leaves one value either way, the compiled function or the error message, so a single
  // pop suits both.
  lua_pop(L, 1);
  if (bCompiled) return TRUE;
  if (psse != nullptr) {
    psse->sse_iLine = lsi_iSyntaxLine;
    psse->sse_strMessage = lsi_strSyntaxMessage;
  }
  // Resetting keeps this error out of a later check: a failure that never reaches the callback
  // then reports line -1 and an empty message.
  lsi_iSyntaxLine = -1;
  lsi_strSyntaxMessage.Clear();
  return FALSE;
}

BOOL CLuaScriptInterface::RunChunkWithVariables(const char *strText, const CStaticStackArray<SScriptVariable> *pasv,
                                                ULONG ulFlags) {
  if (lsi_plschScheduler == nullptr) return FALSE;
  scrReleaseQueuedObjectReferences();
  return lsi_plschScheduler->RunChunk(strText, pasv, ulFlags);
}

BOOL CLuaScriptInterface::RunChunk(const char *strText, ULONG ulFlags) {
  return RunChunkWithVariables(strText, nullptr, ulFlags);
}

void CLuaScriptInterface::SetCurrentTime(Time tm) {
  if (lsi_plschScheduler != nullptr) lsi_plschScheduler->SetCurrentTime(tm);
}

void CLuaScriptInterface::ProcessSignaledFilters(Time tm) {
  if (lsi_plschScheduler == nullptr) return;
  scrReleaseQueuedObjectReferences();
  lsi_plschScheduler->ProcessSignaledFilters(tm);
}

// The caller must have the target table on top of the stack. Pushing the name and the function
// moves it to -3, and the raw set stores the pair without calling metamethods, leaving the table
// on top.
void CLuaScriptInterface::RegisterGlobalFunction(const char *strName, lua_CFunction pf) {
  lua_pushstring(lsi_pState, strName);
  lua_pushcfunction(lsi_pState, pf);
  lua_rawset(lsi_pState, -3);
}

