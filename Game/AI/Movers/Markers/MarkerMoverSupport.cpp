// What the marker movers share: the puppet's current marker, the checks of
// read members and the events scripts may wait for.
#include "Game/AI/Movers/Markers/MarkerMovers.h"
#include "Game/AI/Movers/Markers/MarkerMoverSupport.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/Base/Log/Log.h"

CPathMarkerEntity *aiCurrentPathMarker(SMoveCharacter *pmc) {
  CPuppetEntity *pen = pmc->GetPuppet();
  if (pen == nullptr) return nullptr;
  return dynamic_cast<CPathMarkerEntity *>(pen->en_penCurrentPathMarker.Get());
}

void aiPostMarkerEvent(CPuppetEntity *pen, const char *strEvent) {
  // Only scripts that wait for the event hear of it, and only where scripts run.
  if (pen != nullptr && conGetCurrentConsole() != nullptr) scrPostEntityEvent(pen, IDENT(strEvent));
}

void aiFixMarkerPeriod(FLOAT &fValue, const char *strOwner, const char *strMember) {
  rvcFixFloat(fValue, 0.0f, strOwner, strMember);
}

void aiSendToMarker(SMoveCharacter *pmc, CPathMarkerEntity *penMarker, BOOL bPassThrough) {
  CPuppetEntity *pen = pmc->GetPuppet();
  if (pen == nullptr || penMarker == nullptr) return;
  pmc->MoveToPoint(penMarker->GetPlacement().v, FALSE, bPassThrough);
}

CString aiMarkerIdentity(CPathMarkerEntity *penMarker) {
  if (penMarker == nullptr) return "<none>";
  return CString::PrintF("#%1", penMarker->en_ulEntityID);
}
