// Interim: the states of a weapon.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/World/Scripting/Thinks.h"

void CBaseWeaponEntity::SetState(WeaponState ws) { en_wsState = ws; }
void CBaseWeaponEntity::GoIdle(void) { SetState(WS_IDLE); }
void CBaseWeaponEntity::BringUp(BOOL bInstant) {
  (void)bInstant;
  en_wsState = WS_IDLE;
}
void CBaseWeaponEntity::OnWeaponBroughtUp(void) { SetState(WS_IDLE); }
void CBaseWeaponEntity::PutDown(BOOL bForce) {
  (void)bForce;
  en_wsState = WS_PUTTING_DOWN;
}
void CBaseWeaponEntity::OnWeaponPutDown(void) {
  en_wsState = WS_IDLE;
  if (CPuppetEntity *penOwner = GetOwnerPuppet()) penOwner->OnWeaponRemoved(this);
  scrScheduleEntityDeletion(this);
}
void CBaseWeaponEntity::StartBoring(void) { SetState(WS_BORING); }
void CBaseWeaponEntity::OnBoringEnd(void) { SetState(WS_IDLE); }
BOOL CBaseWeaponEntity::IsBusy(void) { return FALSE; }
void CBaseWeaponEntity::Explode(void) { GoIdle(); }
void CBaseWeaponEntity::FirePressed(void) {}
void CBaseWeaponEntity::AltFirePressed(void) { en_bAlternativeFirePressed = TRUE; }
void CBaseWeaponEntity::AltFireReleased(void) { en_bAlternativeFirePressed = FALSE; }
