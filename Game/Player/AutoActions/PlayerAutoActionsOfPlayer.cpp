// The player puppet's side of its automatic actions.

#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"

void CPlayerPuppetEntity::StepAutoActionHandler(void) {
  if (en_ppahAutoActionHandler != nullptr) en_ppahAutoActionHandler->Step();
}

BOOL CPlayerPuppetEntity::AreAutoActionsActive(void) {
  return en_ppahAutoActionHandler != nullptr && en_ppahAutoActionHandler->IsActive();
}

// The handler's own override, read as it stands even when no marker is current; 0 without a
// handler.
FLOAT CPlayerPuppetEntity::GetAutoActionSpeed(void) {
  return en_ppahAutoActionHandler != nullptr ? en_ppahAutoActionHandler->pah_fVelocityOverride : 0.0f;
}

// While a marker is current the operator's input is not applied, so it cannot work against the
// handler's run.
void CPlayerPuppetEntity::ApplyOperatorControl(void) {
  if (AreAutoActionsActive()) return;
  CLeggedPuppetEntity::ApplyOperatorControl();
}
