/*
 * Queues a weapon's drawing as a render command with a depth command linked to it, and draws
 * through a replaceable function pointer.
 */
#include "Engine/Rendering/RenCmds/WeaponRenCmd.h"
#include "Engine/Rendering/RenCmds/DepthRenCmd.h"

// Installed by the weapons' code; main thread only.
static FRenderWeapon _pfRenderWeapon = nullptr;

FRenderWeapon renSetWeaponRenderer(FRenderWeapon pfRender) {
  const FRenderWeapon pfOld = _pfRenderWeapon;
  _pfRenderWeapon = pfRender;
  return pfOld;
}

FRenderWeapon renGetWeaponRenderer(void) { return _pfRenderWeapon; }

// The pointer is read here and not when the command is queued, so a renderer swapped in between is
// the one that draws; with none installed, or a null weapon, nothing is drawn.
void CWeaponRenCmd::Execute(void) {
  if (_pfRenderWeapon != nullptr && wrc_penWeapon != nullptr) _pfRenderWeapon(wrc_penWeapon, FALSE);
}

CWeaponRenCmd *renAddWeaponCommands(CBaseWeaponEntity *penWeapon) {
  CWeaponRenCmd *pwrc = renNewRenCmd<CWeaponRenCmd>();
  if (pwrc == nullptr) return nullptr;
  pwrc->Activate();
  pwrc->wrc_penWeapon = penWeapon;
  pwrc->rc_pvObject = penWeapon;
  pwrc->rc_fDistance = 0.0f;
  pwrc->Submit();
  pwrc->rc_ulSortKey = REN_WEAPON_KEY;
  CWeaponDepthRenCmd *pwdc = renNewRenCmd<CWeaponDepthRenCmd>();
  // If no depth command can be had, the weapon command stays queued and is still returned.
  if (pwdc != nullptr) {
    pwdc->ActivateDepth();
    pwdc->wdc_penWeapon = penWeapon;
    pwdc->drc_prcLinked = pwrc;
    pwdc->rc_pvObject = penWeapon;
    pwdc->Submit();
  }
  return pwrc;
}
