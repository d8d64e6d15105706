// Interim: firing a weapon.
#include "Game/Weapons/BaseWeaponEntity.h"

BOOL CBaseWeaponEntity::CanFire(void) { return FALSE; }
BOOL CBaseWeaponEntity::IsFireHeld(void) { return FALSE; }
BOOL CBaseWeaponEntity::BeginFiring(BOOL *pbStop) { (void)pbStop; return FALSE; }
void CBaseWeaponEntity::FireDueShots(FLOAT fFirePower, BOOL *pbStop) { (void)fFirePower; (void)pbStop; }
BOOL CBaseWeaponEntity::FireOneShot(FLOAT fFirePower, BOOL *pbStop) { (void)fFirePower; (void)pbStop; return FALSE; }
BOOL CBaseWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) { (void)fFirePower; (void)bStop; return FALSE; }
BOOL CBaseWeaponEntity::NeedsReload(void) { return FALSE; }
void CBaseWeaponEntity::StartRecoil(void) {}
void CBaseWeaponEntity::OnRecoilEnd(void) {}
FLOAT CBaseWeaponEntity::ComputeRecoilDuration(FLOAT fLength) { return fLength; }
void CBaseWeaponEntity::StartReload(void) {}
void CBaseWeaponEntity::OnWeaponReloaded(void) {}
void CBaseWeaponEntity::StartCharging(void) {}
void CBaseWeaponEntity::OnChargingEnd(void) {}
void CBaseWeaponEntity::StopFiring(void) {}
void CBaseWeaponEntity::FireReleased(void) {}
void CBaseWeaponEntity::UpdateSpinning(void) {}
CSoundSource *CBaseWeaponEntity::NextRingSource(void) { return nullptr; }
void CBaseWeaponEntity::PlayOwnerFireAnim(void) {}
void CBaseWeaponEntity::StopOwnerFireAnim(void) {}
