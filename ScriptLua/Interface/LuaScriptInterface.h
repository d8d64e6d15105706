#pragma once
// CLuaScriptInterface: a script interface on one Lua 5.1 state with its
// scheduler and the engine bindings.

#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/Base/StaticArray.h"
#include "lua.h"

class CLuaScheduler;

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
  // Sets the function under the name in the table on top of the stack.
  void RegisterGlobalFunction(const char *strName, lua_CFunction pf);
};

// The interface that owns a state (from its registry), or null.
CLuaScriptInterface *scrGetLuaInterface(lua_State *L);

// The module's factory: a new, stopped interface.
CScriptInterface *scrCreateInterface(void);
