#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Core/Services/ServiceEventLog.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Containers/StaticStackArray.h"

namespace {

struct SServiceGroup {
  IDENT sg_idName;
  INDEX sg_iRunLevel = -1;         // current level
  INDEX sg_iHighestRunLevel = -1;  // highest level ever reached
};

// One (group, level) pair for each level of a group, in the order the levels
// were first reached.
struct SRaisedLevel {
  IDENT rl_idGroup;
  INDEX rl_iRunLevel = -1;
};

CStaticStackArray<SServiceGroup> &GetGroups(void) {
  static CStaticStackArray<SServiceGroup> asg;
  return asg;
}

CStaticStackArray<SRaisedLevel> &GetRaiseHistory(void) {
  static CStaticStackArray<SRaisedLevel> arl;
  static BOOL bReserved = FALSE;
  if (!bReserved) {
    bReserved = TRUE;
    arl.SetAllocationStep(32);
    arl.Reallocate(64);
  }
  return arl;
}

// Groups are kept by index: a service's start may make another group and move
// the array, so no reference to a record is held across a start or a stop.
INDEX FindGroup(IDENT idGroup, BOOL bCreate) {
  CStaticStackArray<SServiceGroup> &asg = GetGroups();
  for (INDEX i = 0; i < asg.Count(); i++) {
    if (asg[i].sg_idName == idGroup) return i;
  }
  if (!bCreate) return -1;
  asg.Push().sg_idName = idGroup;
  return asg.Count() - 1;
}

INDEX GetGroupRunLevel(IDENT idGroup) {
  INDEX iGroup = FindGroup(idGroup, FALSE);
  return iGroup < 0 ? -1 : GetGroups()[iGroup].sg_iRunLevel;
}

// Starts the gathered services of a level in order, passing over the manual
// ones; the event log sees the level begin and end (in its module form when
// only one module's services move).
void StartAutomaticServices(const CStaticStackArray<CService *> &apsvc, IDENT idGroup, IDENT idModule,
                            INDEX iRunLevel) {
  if (CServiceEventLog *psel = svcGetServiceEventLog()) {
    psel->OnGroupStartBegin(iRunLevel, apsvc.Count(), idGroup, idModule);
  }
  for (INDEX i = 0; i < apsvc.Count(); i++) {
    if (apsvc[i]->svc_sstType == SST_MANUAL) continue;
    svcStartService(apsvc[i]);
  }
  if (CServiceEventLog *psel = svcGetServiceEventLog()) {
    psel->OnGroupStartEnd(iRunLevel, apsvc.Count(), idGroup, idModule);
  }
}

// Stops the running ones among the gathered services, last first.
void StopRunningServices(const CStaticStackArray<CService *> &apsvc, IDENT idGroup, IDENT idModule,
                         INDEX iRunLevel) {
  if (CServiceEventLog *psel = svcGetServiceEventLog()) {
    psel->OnGroupStopBegin(iRunLevel, apsvc.Count(), idGroup, idModule);
  }
  for (INDEX i = apsvc.Count() - 1; i >= 0; i--) {
    if (apsvc[i]->IsRunning()) svcStopService(apsvc[i]);
  }
  if (CServiceEventLog *psel = svcGetServiceEventLog()) {
    psel->OnGroupStopEnd(iRunLevel, apsvc.Count(), idGroup, idModule);
  }
}

}  // namespace

INDEX svcSetGroupRunLevel(IDENT idGroup, INDEX iRunLevel) {
  if (CODEGUARD_CHECK(idGroup.IsEmpty())) return -1;
  if (iRunLevel < -1) iRunLevel = -1;
  GetRaiseHistory();
  const INDEX iGroup = FindGroup(idGroup, TRUE);
  const INDEX iPrevious = GetGroups()[iGroup].sg_iRunLevel;

  while (GetGroups()[iGroup].sg_iRunLevel > iRunLevel) {
    const INDEX iLevel = GetGroups()[iGroup].sg_iRunLevel;
    CStaticStackArray<CService *> apsvc;
    svcGatherServices(apsvc, idGroup, IDENT(), iLevel);
    StopRunningServices(apsvc, idGroup, IDENT(), iLevel);
    GetGroups()[iGroup].sg_iRunLevel = iLevel - 1;
  }

  while (GetGroups()[iGroup].sg_iRunLevel < iRunLevel) {
    const INDEX iLevel = GetGroups()[iGroup].sg_iRunLevel + 1;
    // Only levels reached for the first time go into the history, so that a
    // level is never listed twice after a lowering and a new raise.
    if (iLevel > GetGroups()[iGroup].sg_iHighestRunLevel) {
      SRaisedLevel &rl = GetRaiseHistory().Push();
      rl.rl_idGroup = idGroup;
      rl.rl_iRunLevel = iLevel;
      GetGroups()[iGroup].sg_iHighestRunLevel = iLevel;
    }
    CStaticStackArray<CService *> apsvc;
    svcGatherServices(apsvc, idGroup, IDENT(), iLevel);
    GetGroups()[iGroup].sg_iRunLevel = iLevel;
    StartAutomaticServices(apsvc, idGroup, IDENT(), iLevel);
  }
  return iPrevious;
}

INDEX svcGetGroupRunLevel(IDENT idGroup) { return GetGroupRunLevel(idGroup); }

void svcStartModuleServices(IDENT idModule) {
  if (CODEGUARD_CHECK(idModule.IsEmpty())) return;
  // Levels that the module's own services reach meanwhile start them already.
  const INDEX ctRaised = GetRaiseHistory().Count();
  for (INDEX i = 0; i < ctRaised; i++) {
    const SRaisedLevel rl = GetRaiseHistory()[i];
    if (GetGroupRunLevel(rl.rl_idGroup) < rl.rl_iRunLevel) continue;
    CStaticStackArray<CService *> apsvc;
    svcGatherServices(apsvc, rl.rl_idGroup, idModule, rl.rl_iRunLevel);
    StartAutomaticServices(apsvc, rl.rl_idGroup, idModule, rl.rl_iRunLevel);
  }
}

void svcStopModuleServices(IDENT idModule) {
  if (CODEGUARD_CHECK(idModule.IsEmpty())) return;
  for (INDEX i = GetRaiseHistory().Count() - 1; i >= 0; i--) {
    const SRaisedLevel rl = GetRaiseHistory()[i];
    if (GetGroupRunLevel(rl.rl_idGroup) < rl.rl_iRunLevel) continue;
    CStaticStackArray<CService *> apsvc;
    svcGatherServices(apsvc, rl.rl_idGroup, idModule, rl.rl_iRunLevel);
    // The log is told the level below the pair's, as the module's stop
    // leaves its services there.
    StopRunningServices(apsvc, rl.rl_idGroup, idModule, rl.rl_iRunLevel - 1);
  }
}
