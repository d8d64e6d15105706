/*
 * Holds three process-wide pointers, to the current interface, the main one and the factory, and
 * routes native calls through them. The entity entry points first turn back on a network client,
 * then forward to whichever interface is current, so the code that steps an interface has to make
 * it current beforehand. Creation joins the factory call with Start, and deletion joins Stop with
 * freeing the object.
 */
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Network/NetworkState.h"

namespace {
CScriptInterface *scr_psiCurrent = nullptr;
CScriptInterface *scr_psiMain = nullptr;
FCreateScriptInterface scr_pfFactory = nullptr;

constexpr SDeclEnumEntry _adeeScriptEnvironment[] = {
  {SENV_CONSOLE, "SENV_CONSOLE", ""},
  {SENV_WORLD, "SENV_WORLD", ""},
};
// The index matches the number that the function type record below carries as its first argument:
// 0 for mdGetScriptName, 1 for GetName. Renumbering a record means changing its link too.
constexpr SDeclTypeLink _adtlScriptObject[] = {mdByIndex(0)};
constexpr SDeclTypeLink _adtlScriptEvent[] = {mdByIndex(1)};
// 0x4000: world scripts may call them.
constexpr SDeclRecord _adrScriptInterface[] = {
  mdFunctionType<&CScriptObject::mdGetScriptName>(0, "CScriptObject", "mdGetScriptName", "CString").Flags(0x4000),
  mdFunctionGlobal<&CScriptObject::mdGetScriptName>("CScriptObject::mdGetScriptName", 0),
  mdFunctionType<&CScriptEvent::GetName>(1, "CScriptEvent", "GetName", "CString").Flags(0x4000),
  mdFunctionGlobal<&CScriptEvent::GetName>("CScriptEvent::GetName", 1),
  mdEnum<EScriptEnvironment>("EScriptEnvironment", _adeeScriptEnvironment),
  mdStruct<CScriptObject>("CScriptObject").Base("CObject").Methods(_adtlScriptObject),
  mdStruct<CScriptEvent>("CScriptEvent").Base("CObject").Methods(_adtlScriptEvent),
};
}  // namespace

MD_DECLARE_BLOCK("ScriptLua", "ScriptLua/ScriptInterface", _adrScriptInterface);

CDataType *CScriptEvent::mdGetDataType(void) const { return mdTypeOf<CScriptEvent>(); }

CString CScriptEvent::GetName(void) {
  CDataType *pdt = mdGetDataType();
  // Without a type there is no name to wait for, so the result is empty. A type that is not a
  // struct skips the display name and gives its type name.
  if (pdt == nullptr) return CString();
  if (pdt->IsStruct()) {
    const IDENT &idDisplay = static_cast<CDataType_Struct *>(pdt)->dtst_idDisplayName;
    if (!idDisplay.IsEmpty()) return CString(idDisplay.GetName());
  }
  return CString(pdt->GetNameText());
}

void CScriptInterface::Restart(void) {
  // Copied before Stop, so the restart does not depend on what Stop leaves in the member.
  const EScriptEnvironment senv = si_senvEnvironment;
  Stop();
  Start(senv);
}

CScriptInterface *conGetCurrentConsole(void) { return scr_psiCurrent; }
CScriptInterface *conGetMainConsole(void) { return scr_psiMain; }
// A caller that switches only for a while keeps the result and sets it back, as
// scrUpdateScriptInterface does.
CScriptInterface *conSetCurrentConsole(CScriptInterface *psi) {
  CScriptInterface *psiOld = scr_psiCurrent;
  scr_psiCurrent = psi;
  return psiOld;
}
void conSetMainConsole(CScriptInterface *psi) { scr_psiMain = psi; }

void scrDeleteScriptInterface(CScriptInterface *psi) {
  if (CODEGUARD_CHECK(psi == nullptr)) return;
  // Cleared before Stop, so native code reached during the teardown does not find this interface
  // as the current one. The main pointer is left to the caller.
  if (scr_psiCurrent == psi) scr_psiCurrent = nullptr;
  psi->Stop();
  obDeleteObject(psi);
}

void scrSetInterfaceFactory(FCreateScriptInterface pf) { scr_pfFactory = pf; }
FCreateScriptInterface scrGetInterfaceFactory(void) { return scr_pfFactory; }

CScriptInterface *scrCreateScriptInterface(EScriptEnvironment senv) {
  if (CODEGUARD_CHECK(scr_pfFactory == nullptr)) return nullptr;
  CScriptInterface *psi = scr_pfFactory();
  if (psi != nullptr) psi->Start(senv);
  return psi;
}

void scrSignalEvent(const ULONG *pulHandle, CScriptEvent *pseParameters) {
  if (netIsClient()) return;
  if (CODEGUARD_CHECK(scr_psiCurrent == nullptr)) return;
  scr_psiCurrent->SignalEvent(pulHandle, pseParameters);
}

void scrSendEntityEvent(const ULONG *pulHandle, const IDENT &idEvent) {
  if (netIsClient()) return;
  if (CODEGUARD_CHECK(scr_psiCurrent == nullptr)) return;
  scr_psiCurrent->SignalEventNoParams(pulHandle, idEvent);
}

BOOL scrHasEventHandler(const ULONG *pulHandle, const IDENT &idEvent) {
  if (netIsClient()) return FALSE;
  if (CODEGUARD_CHECK(scr_psiCurrent == nullptr)) return FALSE;
  return scr_psiCurrent->IsEventNeeded(pulHandle, idEvent);
}

void scrPostEntityEvent(CObject *pobj, const IDENT &idEvent) {
  const ULONG ulHandle = hndHandleFromObject(pobj);
  // Asking first avoids signalling an event that no script waits for. On a client the question
  // already gives FALSE.
  if (scrHasEventHandler(&ulHandle, idEvent)) scrSendEntityEvent(&ulHandle, idEvent);
}
