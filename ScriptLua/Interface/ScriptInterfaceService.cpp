/*
 * Brings the script module up and down and ties the console interface to the frame loop and to
 * object deaths. Start resolves the module's entry points, stores the factory and then creates the
 * console interface, which becomes both main and current. Deaths on the main thread reach the
 * interfaces at once, while those from other threads wait in a locked queue. Stop takes the links
 * apart again and lets go of the module last, since the interface was made by the module's code.
 */
#include "ScriptLua/Interface/ScriptInterfaceService.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include <mutex>
#include <vector>

namespace {

// The module file's beacon: holding it keeps the stocked module file, whose
// module gives the entry points.
Ptr<CResource> scr_pModuleBeacon;
// Guards scr_aulQueued, which threads other than the main one append to.
std::mutex scr_mxQueue;
std::vector<ULONG> scr_aulQueued;

void ReleaseEverywhere(ULONG ulHandle) {
  CScriptInterface *psiCurrent = conGetCurrentConsole();
  if (CODEGUARD_CHECK(psiCurrent == nullptr)) return;
  psiCurrent->ReleaseObjectReference(ulHandle);
  CScriptInterface *psiMain = conGetMainConsole();
  // At start one interface is both main and current; the comparison keeps it from being told
  // twice.
  if (psiMain != nullptr && psiMain != psiCurrent) psiMain->ReleaseObjectReference(ulHandle);
}

void DeathCallback(ULONG ulHandle) { scrObjectDied(ulHandle); }

}  // namespace

void scrUpdateScriptInterface(void *) {
  CScriptInterface *psiConsole = conGetMainConsole();
  if (psiConsole == nullptr) return;
  CScriptInterface *psiOld = conSetCurrentConsole(psiConsole);
  psiConsole->ProcessSignaledFilters(timGetRealTime());
  conSetCurrentConsole(psiOld);
}

void scrObjectDied(ULONG ulHandle) {
  if (!thrIsMainThread()) {
    std::lock_guard<std::mutex> lg(scr_mxQueue);
    scr_aulQueued.push_back(ulHandle);
    return;
  }
  ReleaseEverywhere(ulHandle);
}

void scrReleaseQueuedObjectReferences(void) {
  std::vector<ULONG> aul;
  {
    std::lock_guard<std::mutex> lg(scr_mxQueue);
    if (scr_aulQueued.empty()) return;
    // Swapping empties the queue under the lock, and the releasing happens after it. Other threads
    // can thus queue deaths while Lua tables are being released; those handles stay for the next
    // call.
    aul.swap(scr_aulQueued);
  }
  for (ULONG ulHandle : aul) ReleaseEverywhere(ulHandle);
}

void svcStartScriptInterface(void) {
  // The steps below share this context and are skipped once it holds an exception, so the first
  // failure is the one reported. Nothing is stored or registered until all of them have succeeded.
  CExceptionContext ec;
  Ptr<CResource> pBeacon;
  resGetDefaultOrNamedResource_t(pBeacon, ec, mdTypeOf<CModuleBeacon>(), "Bin/ScriptLua.module", MOD_BEACON_NAME);
  const CDynamicModuleFile *pdmf =
    ec.HasException() ? nullptr : dynamic_cast<const CDynamicModuleFile *>(pBeacon.Get()->GetFile());
  if (!ec.HasException() && pdmf == nullptr) ec.SetErrorF("%1 is not a module file.", "Bin/ScriptLua.module");
  typedef void (*FInitializeModule)(void);
  FInitializeModule pfInitialize =
    ec.HasException() ? nullptr : pdmf->dmf_dmModule.GetFunction_t<FInitializeModule>(ec, "scrInitializeModule");
  FCreateScriptInterface pfCreate =
    ec.HasException() ? nullptr : pdmf->dmf_dmModule.GetFunction_t<FCreateScriptInterface>(ec, "scrCreateInterface");
  if (ec.HasException()) {
    sysFatalError("%1\n", ec.GetText());
    return;
  }
  scr_pModuleBeacon = pBeacon;
  pfInitialize();
  scrSetInterfaceFactory(pfCreate);
  hndRegisterDeathCallback(DeathCallback);
  CScriptInterface *psi = scrCreateScriptInterface(SENV_CONSOLE);
  conSetMainConsole(psi);
  conSetCurrentConsole(psi);
  sysPostToMainThread(scrUpdateScriptInterface, nullptr, nullptr);
}

void svcStopScriptInterface(void) {
  CScriptInterface *psi = conGetMainConsole();
  if (conGetCurrentConsole() == psi) conSetCurrentConsole(nullptr);
  sysRemovePerFrameCallback(scrUpdateScriptInterface, nullptr);
  // Must be reset here, because scrDeleteScriptInterface clears only the current pointer.
  conSetMainConsole(nullptr);
  scrDeleteScriptInterface(psi);
  hndUnregisterDeathCallback(DeathCallback);
  scrSetInterfaceFactory(nullptr);
  {
    std::lock_guard<std::mutex> lg(scr_mxQueue);
    // Handles still queued refer to tables of the interface just deleted; kept, they would be
    // released in the interface of a later start.
    scr_aulQueued.clear();
  }
  // The stock frees the module file once nothing holds it.
  scr_pModuleBeacon = nullptr;
}
