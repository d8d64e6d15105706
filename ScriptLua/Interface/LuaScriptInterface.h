#pragma once
// CLuaScriptInterface: a script interface on one Lua 5.1 state with its
// scheduler and the engine bindings.

#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "lua.h"

class CLuaScheduler;
class CLuaReferenceTable;

#define SCR_REG_INTERFACE "_DR_LUAREG_LUASCRIPTINTERFACE_"

// Permission levels of an environment.
INDEX scrGetReadLevel(EScriptEnvironment senv);
INDEX scrGetWriteLevel(EScriptEnvironment senv);
INDEX scrGetCallLevel(EScriptEnvironment senv);

class CLuaScriptInterface : public CScriptInterface {
public:
  lua_State *lsi_pState = nullptr;              // owned; null while stopped
  CLuaScheduler *lsi_plschScheduler = nullptr;  // owned
  CStaticArray<UBYTE> lsi_aubSerializedLuaState;
  INDEX lsi_iLoadMode = 0;

  CLuaScriptInterface() = default;
  CLuaScriptInterface(const CLuaScriptInterface &) = delete;
  CLuaScriptInterface &operator=(const CLuaScriptInterface &) = delete;
  ~CLuaScriptInterface() override;
  CDataType *mdGetDataType(void) const override;

  void Start(EScriptEnvironment senv) override;
  void Stop(void) override;
  void ReleaseObjectReference(ULONG ulHandle) override;
  BOOL IsEventNeeded(const ULONG *pulHandle, const IDENT &idEvent) override;
  void SignalEvent(const ULONG *pulHandle, CScriptEvent *pseParameters) override;
  void SignalEventNoParams(const ULONG *pulHandle, const IDENT &idEvent) override;
  BOOL CheckSyntax(const char *strText, SScriptSyntaxError *psse) override;
  BOOL RunChunkWithVariables(const char *strText, const CStaticStackArray<SScriptVariable> *pasv, ULONG ulFlags) override;
  BOOL RunChunk(const char *strText, ULONG ulFlags) override;
  void SetCurrentTime(Time tm) override;
  void ProcessSignaledFilters(Time tm) override;
  // Persists the Lua state into lsi_aubSerializedLuaState (the marker, then
  // the stream); on failure logs the error, empties the member and gives
  // FALSE.
  virtual BOOL SerializeLuaState(void);
  // Sets the function under the name in the table on top of the stack.
  void RegisterGlobalFunction(const char *strName, lua_CFunction pf);

  // Restores the state from lsi_aubSerializedLuaState (emptied then), after
  // the scheduler has been loaded.
  void UnpersistState(void);
  // Makes the Lua state of an interface whose scheduler the reflection
  // restored, and restores what was persisted.
  void LoadState(void);
  // The reflection's hooks: after reading from a file, after a duplication.
  void mdPostRead(void);
  void mdPostCopy(void);

private:
  // A new state with the libraries, metatables, placement methods and the
  // interface's registry entry.
  lua_State *CreateState(void);
};

// The running project's simulation timer, as the game tells it (null while
// no game runs). A world interface persists its Lua state when it is
// collected for writing or duplicating only while there is one.
typedef const void *(*FGetCurrentTimer)(void);
void scrSetCurrentTimerQuery(FGetCurrentTimer pfQuery);
const void *scrGetCurrentTimer(void);

// Rebuilds the scheduler's object references from the restored copy of the
// object reference table on top of the stack (popped).
void scrUnpersistObjectReferences(CLuaReferenceTable *plrt, lua_State *L);

// The interface that owns a state (from its registry), or null.
CLuaScriptInterface *scrGetLuaInterface(lua_State *L);

// The module's factory: a new, stopped interface.
CScriptInterface *scrCreateInterface(void);
