#include "ScriptLua/Interface/ScriptInterfaceService.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/Base/CodeGuard.h"
#include "Engine/Base/Exception.h"
#include "Engine/Base/FatalError.h"
#include "Engine/Base/HandleTable.h"
#include "Engine/Base/Sync.h"
#include "Engine/Core/FrameCallbacks.h"
#include "Engine/Core/ThreadRegistry.h"
#include "Engine/Files/ModuleLoader.h"
#include <mutex>
#include <vector>

namespace {

CDynamicModule *scr_pdmModule = nullptr;
std::mutex scr_mxQueue;
std::vector<ULONG> scr_aulQueued;

void ReleaseEverywhere(ULONG ulHandle) {
  CScriptInterface *psiCurrent = conGetCurrentConsole();
  if (CODEGUARD_CHECK(psiCurrent == nullptr)) return;
  psiCurrent->ReleaseObjectReference(ulHandle);
  CScriptInterface *psiMain = conGetMainConsole();
  if (psiMain != nullptr && psiMain != psiCurrent) psiMain->ReleaseObjectReference(ulHandle);
}

void DeathCallback(ULONG ulHandle) { scrObjectDied(ulHandle); }

void StepConsole(void *) {
  CScriptInterface *psiConsole = conGetMainConsole();
  if (psiConsole == nullptr) return;
  CScriptInterface *psiOld = conSetCurrentConsole(psiConsole);
  psiConsole->ProcessSignaledFilters(timGetRealTime());
  conSetCurrentConsole(psiOld);
}

}  // namespace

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
    aul.swap(scr_aulQueued);
  }
  for (ULONG ulHandle : aul) ReleaseEverywhere(ulHandle);
}

void svcStartScriptInterface(void) {
  CExceptionContext ec;
  CDynamicModule *pdm = new CDynamicModule;
  pdm->Load_t(ec, "Bin/ScriptLua.module", nullptr);
  typedef void (*FInitializeModule)(void);
  FInitializeModule pfInitialize = ec.HasException() ? nullptr : pdm->GetFunction_t<FInitializeModule>(ec, "scrInitializeModule");
  FCreateScriptInterface pfCreate =
    ec.HasException() ? nullptr : pdm->GetFunction_t<FCreateScriptInterface>(ec, "scrCreateInterface");
  if (ec.HasException()) {
    delete pdm;
    sysFatalError("%1\n", ec.GetText());
    return;
  }
  scr_pdmModule = pdm;
  pfInitialize();
  scrSetInterfaceFactory(pfCreate);
  hndRegisterDeathCallback(DeathCallback);
  CScriptInterface *psi = scrCreateScriptInterface(SENV_CONSOLE);
  conSetMainConsole(psi);
  conSetCurrentConsole(psi);
  sysPostToMainThread(StepConsole, nullptr, nullptr);
}

void svcStopScriptInterface(void) {
  CScriptInterface *psi = conGetMainConsole();
  if (conGetCurrentConsole() == psi) conSetCurrentConsole(nullptr);
  sysRemovePerFrameCallback(StepConsole, nullptr);
  conSetMainConsole(nullptr);
  scrDeleteScriptInterface(psi);
  hndUnregisterDeathCallback(DeathCallback);
  scrSetInterfaceFactory(nullptr);
  {
    std::lock_guard<std::mutex> lg(scr_mxQueue);
    scr_aulQueued.clear();
  }
  if (scr_pdmModule != nullptr) {
    scr_pdmModule->Unload();
    delete scr_pdmModule;
    scr_pdmModule = nullptr;
  }
}
