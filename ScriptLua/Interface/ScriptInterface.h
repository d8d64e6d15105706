#pragma once
// CScriptInterface: the engine's handle on one scripting virtual machine.
// The console interface (SENV_CONSOLE) is one for the whole program and runs
// configuration scripts and console input; each world has a world interface
// (SENV_WORLD) that sees only what world scripts may see. Native code signals
// script events and runs commands on the current interface.
//
//   CScriptInterface *psi = scrCreateScriptInterface(SENV_WORLD);
//   psi->RunChunk("Wait(Delay(1)) print('later')", 0);
//   psi->ProcessSignaledFilters(tmNow);   // each step
//   scrDeleteScriptInterface(psi);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Variant/Variant.h"

enum EScriptEnvironment : INDEX {
  SENV_CONSOLE = 0,
  SENV_WORLD = 1,
};

// Flags of RunChunk.
#define SCR_RUN_PRINTRESULTS 0x1UL  // print what a finished chunk returns
#define SCR_RUN_SILENT       0x2UL  // no message for a failed or stopped run

// Where CheckSyntax tells a compile error.
struct SScriptSyntaxError {
  INDEX sse_iLine = -1;
  CString sse_strMessage;
};

// A named value given to a chunk (the variables of a script entity).
struct SScriptVariable {
  IDENT sv_idName;
  CVariant sv_vntValue;
};

// An object scripts address by a script name (HUD elements, inventory items,
// the parameters of script events).
class CScriptObject : public CObject {
public:
  // Empty for the base class.
  virtual CString GetScriptName(void) const { return CString(); }
  CString mdGetScriptName(void) { return GetScriptName(); }
};

// The details of a signalled script event (the event classes are in
// ScriptLua/Events/). Once signalled it belongs to Lua, which deletes it
// when it collects it.
class CScriptEvent : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
  // The event name scripts wait for: the display name of the event's data
  // type, or the type's name when that is empty (script-callable).
  CString GetName(void);
};

class CScriptInterface {
public:
  EScriptEnvironment si_senvEnvironment = SENV_WORLD;

  virtual CDataType *mdGetDataType(void) const = 0;
  virtual ~CScriptInterface() = default;
  virtual INDEX GetFormatNumber(void) { return si_senvEnvironment; }
  virtual void Start(EScriptEnvironment senv) = 0;
  virtual void Stop(void) = 0;
  // Stops, then starts again in the same environment.
  virtual void Restart(void);
  // Forgets the object's script table (the object died).
  virtual void ReleaseObjectReference(ULONG ulHandle) = 0;
  // Whether a script waits for the event on the object (0: on no object).
  virtual BOOL IsEventNeeded(const ULONG *pulHandle, const IDENT &idEvent) = 0;
  // Signals the event the parameters name; scripts own the parameters then.
  virtual void SignalEvent(const ULONG *pulHandle, CScriptEvent *pseParameters) = 0;
  virtual void SignalEventNoParams(const ULONG *pulHandle, const IDENT &idEvent) = 0;
  // TRUE when the text compiles; else FALSE, and the line and message when
  // psse is given.
  virtual BOOL CheckSyntax(const char *strText, SScriptSyntaxError *psse) = 0;
  virtual BOOL RunChunkWithVariables(const char *strText, const CStaticStackArray<SScriptVariable> *pasv, ULONG ulFlags) = 0;
  // TRUE when the text compiled and its run did not fail (a chunk that waits
  // counts as run).
  virtual BOOL RunChunk(const char *strText, ULONG ulFlags) = 0;
  virtual void SetCurrentTime(Time tm) = 0;
  // One step of the waiting scripts at that time.
  virtual void ProcessSignaledFilters(Time tm) = 0;
};

// The interface native code addresses (null while there is none), and the
// console interface the service made.
CScriptInterface *conGetCurrentConsole(void);
CScriptInterface *conGetMainConsole(void);
// Makes the interface current; gives the one that was.
CScriptInterface *conSetCurrentConsole(CScriptInterface *psi);
void conSetMainConsole(CScriptInterface *psi);

// Stops and deletes an interface, clearing the current one when it is this
// one; null trips the code guard.
void scrDeleteScriptInterface(CScriptInterface *psi);

// The factory the service keeps ("scrCreateInterface" of the module).
typedef CScriptInterface *(*FCreateScriptInterface)(void);
void scrSetInterfaceFactory(FCreateScriptInterface pf);
FCreateScriptInterface scrGetInterfaceFactory(void);
// A new interface started in the environment; null (and the code guard)
// without a factory.
CScriptInterface *scrCreateScriptInterface(EScriptEnvironment senv);

// Entry points of entity code; they do nothing on a network client or demo
// player, and without a current interface they trip the code guard.
void scrSignalEvent(const ULONG *pulHandle, CScriptEvent *pseParameters);
void scrSendEntityEvent(const ULONG *pulHandle, const IDENT &idEvent);
BOOL scrHasEventHandler(const ULONG *pulHandle, const IDENT &idEvent);
// Posts the named event when a script handles it for the object.
void scrPostEntityEvent(CObject *pobj, const IDENT &idEvent);
