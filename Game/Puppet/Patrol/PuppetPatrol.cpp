// The puppet's side of patrols: the marker it starts from, the patrol
// switch every machine keeps, and the script functions that hand the
// patrol to its brain.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Macro/Runtime/MacroWaitLink.h"
#include "Game/Rules/GameInfo/StoredChapterStatus.h"
#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"
#include "ScriptLua/GenericArgStack.h"
#include <typeinfo>

namespace {
BOOL IsShutDown(const CPuppetEntity *pen) { return (pen->en_ulBaseFlags & BEF_SHUTEDDOWN) != 0; }

// The authority tells the other machines first; elsewhere the switch moves
// only inside the call the authority sent. FALSE: leave it alone here.
BOOL RelayPatrolSwitch(CPuppetEntity *pen, const char *strFunction) {
  if (netHasAuthority()) {
    CGenericArgStack as;
    as.PushHandle(CMetaHandle(pen, pen->mdGetDataType()));
    CExceptionContext ec;
    netGetFunctionCaller().Call_t(ec, as, IDENT(strFunction), 0);
    if (ec.HasException()) conError("%1\n", ec.GetText());
    return TRUE;
  }
  return netGetFunctionCaller().nfc_bExecutingReceivedCall;
}
}  // namespace

CPathMarkerEntity *CPuppetEntity::FindClosestPathMarker(void) {
  CGetClosestEntityOfClass it;
  it.gce_vOrigin = GetPlacement().v;
  it.gce_idClassName = IDENT("CPathMarkerEntity");
  wldIterateEntities(it);
  return dynamic_cast<CPathMarkerEntity *>(it.gce_henResult.Get());
}

CPathMarkerEntity *CPuppetEntity::FindPatrolStartMarker(void) {
  CPathMarkerEntity *penClosest = FindClosestPathMarker();
  if (penClosest == nullptr) return nullptr;
  // A puppet placed on a marker heads for the one after it.
  if (Length(penClosest->GetPlacement().v - GetPlacement().v) < 1.0f) {
    return dynamic_cast<CPathMarkerEntity *>(penClosest->en_henNextMarker.Get());
  }
  return penClosest;
}

CEntity *CPuppetEntity::FindPathMarker(ULONG ulEntityID) {
  return dynamic_cast<CPathMarkerEntity *>(FindEntityByID(ulEntityID));
}

void CPuppetEntity::StartPatrolingFromMarker(CEntity *penMarker) {
  // Called from the boot, while the puppet still counts as shut down: the
  // script entry would refuse, so the brain starts the patrol itself.
  CPathMarkerEntity *penPath = dynamic_cast<CPathMarkerEntity *>(penMarker);
  CBrainEntity *pbr = GetBrain();
  if (penPath == nullptr || pbr == nullptr) return;
  pbr->StartPatrolingMarkers(penPath, FALSE);
}

void CPuppetEntity::DoStartPatroling(void) {
  if (!RelayPatrolSwitch(this, "DoStartPatroling")) return;
  en_bPatrollingMarkers = TRUE;
}

void CPuppetEntity::DoStopPatroling(void) {
  if (!RelayPatrolSwitch(this, "DoStopPatroling")) return;
  en_bPatrollingMarkers = FALSE;
  ResetSpeedMultipliers();
  StopMoving();
  en_maMoveAbilities = en_maMoveAbilitiesTemp;
  SetState(PS_DEFAULT);
}

CString CPuppetEntity::PatrolMarkers(const Handle<CPathMarkerEntity> &henStartMarker, BOOL bRotateOnLastMarker) {
  // The unset label: a script does not wait for a patrol that never starts.
  if (IsShutDown(this)) return MWL_UNSET_LABEL;
  CPathMarkerEntity *penMarker = henStartMarker.Get();
  if (penMarker == nullptr && en_ulAutoPatrolMarkerEntityID != 0xFFFFFFFFUL) {
    penMarker = dynamic_cast<CPathMarkerEntity *>(FindPathMarker(en_ulAutoPatrolMarkerEntityID));
  }
  if (penMarker == nullptr) penMarker = FindClosestPathMarker();
  CBrainEntity *pbr = GetBrain();
  if (pbr == nullptr || penMarker == nullptr) return MWL_UNSET_LABEL;
  return pbr->StartPatrolingMarkers(penMarker, bRotateOnLastMarker);
}

void CPuppetEntity::ContinuePatrolingMarkers(void) {
  if (IsShutDown(this)) return;
  if (CBrainEntity *pbr = GetBrain()) pbr->ContinuePatrolingMarkers();
}

void CPuppetEntity::StopPatrolingMarkers(void) {
  if (IsShutDown(this)) return;
  if (CBrainEntity *pbr = GetBrain()) pbr->StopPatrolingMarkers();
}

void CPuppetEntity::SetPatrolingSpeedMultiplier(FLOAT fSpeedMultiplier) {
  if (IsShutDown(this)) return;
  en_fPatrolSpeedMultiplier = fSpeedMultiplier;
  CBrainEntity *pbr = GetBrain();
  if (pbr != nullptr && pbr->en_bsState == BS_PATROLLING_MARKERS) en_fSpeedMultiplier = fSpeedMultiplier;
}

void CPuppetEntity::SetPatrolingRotateSpeedMultiplier(FLOAT fRotateSpeedMultiplier) {
  if (IsShutDown(this)) return;
  en_fPatrolRotateSpeedMultiplier = fRotateSpeedMultiplier;
  CBrainEntity *pbr = GetBrain();
  if (pbr != nullptr && pbr->en_bsState == BS_PATROLLING_MARKERS) {
    en_fTurningVelocityMultiplier = fRotateSpeedMultiplier;
  }
}

Handle<CPathMarkerEntity> CPuppetEntity::GetLastReachedMarker(void) {
  if (IsShutDown(this)) return Handle<CPathMarkerEntity>();
  return Handle<CPathMarkerEntity>(dynamic_cast<CPathMarkerEntity *>(en_penLastReachedMarker.Get()));
}

void CPuppetEntity::SetCurrentPath(const Handle<CPathMarkerEntity> &henPathMarker) {
  SetCurrentPathMarker(henPathMarker.Get());
}

void CPuppetEntity::SetCurrentPathMarker(CPathMarkerEntity *penMarker) {
  en_penCurrentPathMarker = penMarker;
  // Only enemy markers themselves say how to walk to them.
  if (penMarker == nullptr || typeid(*penMarker) != typeid(CVQ1EnemyMarkerEntity)) return;
  if (static_cast<CVQ1EnemyMarkerEntity *>(penMarker)->en_betRunToMarker == BET_TRUE) {
    ResetSpeedMultipliers();
  } else {
    SetWalkingPace();
  }
}
