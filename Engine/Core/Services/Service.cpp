#include "Engine/Core/Services/Service.h"
#include "Engine/Core/Services/ServiceEventLog.h"
#include "Engine/Core/Startup/StaticRegistration.h"
#include "Engine/Base/Containers/ArraySort.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstring>
#include <new>

namespace {

struct SServiceRegistry {
  // Every record, in order of construction.
  CStaticStackArray<CService *> sr_apsvcRegistered;
  // The records of declared modules, in order of declaration.
  CStaticStackArray<CService *> sr_apsvcDeclared;
  CStaticStackArray<IDENT> sr_aidDeclaredModules;
};

// Constant-initialised, so it is null before any record is constructed; made
// by the first registration and kept for the life of the process (the records
// outlive every user).
SServiceRegistry *svc_psrRegistry = nullptr;

SServiceRegistry &GetRegistry(void) {
  if (svc_psrRegistry == nullptr) {
    svc_psrRegistry = new (memAllocateRaw(sizeof(SServiceRegistry))) SServiceRegistry;
  }
  return *svc_psrRegistry;
}

INDEX CompareServicePointers(const void *pv1, const void *pv2) {
  return svcCompareServices(*(CService *const *)pv1, *(CService *const *)pv2);
}

}  // namespace

CService::CService(const char *strModule, const char *strGroup, const char *strName, INDEX iRunLevel,
                   INDEX iPriority, SvcStartType sstType, FServiceOperation pfStart, FServiceOperation pfStop) {
  svc_idName = IDENT::FromString(CString::PrintF("Service.%1", strNonNull(strName)));
  svc_idGroup = IDENT::FromString(CString::PrintF("Group.%1", strNonNull(strGroup)));
  svc_ulFlags = 0;
  svc_iRunLevel = iRunLevel;
  svc_iPriority = iPriority;
  svc_idModule = IDENT::FromString(strNonNull(strModule));
  svc_sstType = sstType;
  svc_pfStart = pfStart != nullptr ? pfStart : staEmptyOperation;
  svc_pfStop = pfStop != nullptr ? pfStop : staEmptyOperation;
  GetRegistry().sr_apsvcRegistered.Push(this);
}

BOOL svcIsModuleDeclared(IDENT idModule) {
  const CStaticStackArray<IDENT> &aid = GetRegistry().sr_aidDeclaredModules;
  for (INDEX i = 0; i < aid.Count(); i++) {
    if (aid[i] == idModule) return TRUE;
  }
  return FALSE;
}

INDEX svcDeclareModuleServices(IDENT idModule) {
  if (CODEGUARD_CHECK(idModule.IsEmpty())) return 0;
  if (svcIsModuleDeclared(idModule)) return 0;
  SServiceRegistry &sr = GetRegistry();
  sr.sr_aidDeclaredModules.Push(idModule);
  INDEX ctDeclared = 0;
  for (INDEX i = 0; i < sr.sr_apsvcRegistered.Count(); i++) {
    CService *psvc = sr.sr_apsvcRegistered[i];
    if (psvc->svc_idModule != idModule) continue;
    sr.sr_apsvcDeclared.Push(psvc);
    svcDeclareServiceGlobal(psvc);
    ctDeclared++;
  }
  return ctDeclared;
}

INDEX svcCompareServices(const CService *psvc1, const CService *psvc2) {
  if (psvc1->svc_iRunLevel != psvc2->svc_iRunLevel) return psvc1->svc_iRunLevel < psvc2->svc_iRunLevel ? -1 : 1;
  if (psvc1->svc_iPriority != psvc2->svc_iPriority) return psvc1->svc_iPriority < psvc2->svc_iPriority ? -1 : 1;
  INDEX iModule = strCompareNoCase(psvc1->svc_idModule.GetName(), psvc2->svc_idModule.GetName());
  if (iModule != 0) return iModule;
  return strCompareNoCase(psvc1->svc_idName.GetName(), psvc2->svc_idName.GetName());
}

INDEX svcGatherServices(CStaticStackArray<CService *> &apsvc, IDENT idGroup, IDENT idModule, INDEX iRunLevel) {
  const CStaticStackArray<CService *> &apsvcDeclared = GetRegistry().sr_apsvcDeclared;
  INDEX ctGathered = 0;
  for (INDEX i = 0; i < apsvcDeclared.Count(); i++) {
    CService *psvc = apsvcDeclared[i];
    if (psvc->svc_idGroup != idGroup) continue;
    if (!idModule.IsEmpty() && psvc->svc_idModule != idModule) continue;
    if (iRunLevel != -1 && psvc->svc_iRunLevel != iRunLevel) continue;
    apsvc.Push(psvc);
    ctGathered++;
  }
  if (apsvc.Count() >= 2) arrQuickSort(apsvc.sa_pItems, apsvc.Count(), sizeof(CService *), CompareServicePointers);
  return ctGathered;
}

CService *svcFindService(IDENT idName) {
  const CStaticStackArray<CService *> &apsvcDeclared = GetRegistry().sr_apsvcDeclared;
  for (INDEX i = 0; i < apsvcDeclared.Count(); i++) {
    if (apsvcDeclared[i]->svc_idName == idName) return apsvcDeclared[i];
  }
  return nullptr;
}

void svcStartService(CService *psvc) {
  if (CODEGUARD_CHECK(psvc == nullptr)) return;
  if (psvc->IsRunning()) {
    conError("Can't start service '%1' because it is already started.\n", psvc->svc_idName);
    return;
  }
  if (CServiceEventLog *psel = svcGetServiceEventLog()) psel->OnServiceStarting(psvc);
  if (psvc->svc_pfStart != nullptr) psvc->svc_pfStart();
  // A start has no failure result: a service reports its own failures and
  // counts as running regardless.
  psvc->svc_ulFlags |= SVCF_RUNNING;
  if (CServiceEventLog *psel = svcGetServiceEventLog()) psel->OnServiceStarted(psvc);
}

void svcStopService(CService *psvc) {
  if (CODEGUARD_CHECK(psvc == nullptr)) return;
  if (!psvc->IsRunning()) {
    conError("Can't stop service '%1' because it isn't running.\n", psvc->svc_idName);
    return;
  }
  if (CServiceEventLog *psel = svcGetServiceEventLog()) psel->OnServiceStopping(psvc);
  if (psvc->svc_pfStop != nullptr) psvc->svc_pfStop();
  psvc->svc_ulFlags &= ~SVCF_RUNNING;
  if (CServiceEventLog *psel = svcGetServiceEventLog()) psel->OnServiceStopped(psvc);
}

void svcStartServicesByNames(const char *strNames) {
  const char *pch = strNonNull(strNames);
  for (;;) {
    while (*pch == ' ' || *pch == ',' || *pch == ';' || *pch == '\t') pch++;
    if (*pch == 0) return;
    const char *pchEnd = pch;
    while (*pchEnd != 0 && *pchEnd != ' ' && *pchEnd != ',' && *pchEnd != ';' && *pchEnd != '\t') pchEnd++;
    CString strName;
    strName.Assign(pch, (INDEX)(pchEnd - pch));
    if (strncmp(strName.ConstData(), SVC_NAMEPREFIX, strlen(SVC_NAMEPREFIX)) != 0) strName = CString(SVC_NAMEPREFIX) + strName;
    svcStartServiceByName(strName);
    pch = pchEnd;
  }
}

void svcStartServiceByName(const char *strServiceName) {
  CService *psvc = svcFindService(IDENT::FromString(strServiceName));
  if (psvc == nullptr) {
    conError("Can't start service '%1' because it isn't registered properly.\n", strNonNull(strServiceName));
    return;
  }
  svcStartService(psvc);
}
