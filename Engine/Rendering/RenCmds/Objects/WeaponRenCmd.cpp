/*
 * Makes a weapon's colour and depth commands for the view being built, and draws the weapon
 * through one installed renderer function. The colour command holds the weapon pointer until
 * Execute, which passes it on with the eye placement of the command's own view.
 */
#include "Engine/Rendering/RenCmds/Objects/WeaponRenCmd.h"
#include "Engine/Rendering/RenCmds/Commands/DepthRenCmd.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"

// Installed by the weapons' code; main thread only.
static FRenderWeapon _pfRenderWeapon = nullptr;

FRenderWeapon renSetWeaponRenderer(FRenderWeapon pfRender) {
  const FRenderWeapon pfOld = _pfRenderWeapon;
  _pfRenderWeapon = pfRender;
  return pfOld;
}

FRenderWeapon renGetWeaponRenderer(void) { return _pfRenderWeapon; }

Matrix34f renGetCommandEye(const CRenCmd *prc) {
  const CViewRenCmd *pvrc = prc != nullptr ? prc->rc_pvrcParent : nullptr;
  if (pvrc == nullptr) pvrc = &renGetCurrentView();
  // The view keeps world to view; its placement is rigid.
  return mthInvertRigidMatrix(pvrc->vrc_mPlacement);
}

void CWeaponRenCmd::Execute(void) {
  if (_pfRenderWeapon != nullptr && wrc_penWeapon != nullptr) {
    _pfRenderWeapon(wrc_penWeapon, renGetCommandEye(this), FALSE);
  }
}

CWeaponRenCmd *renAddWeaponCommands(CBaseWeaponEntity *penWeapon) {
  CWeaponRenCmd *pwrc = renNewRenCmd<CWeaponRenCmd>();
  if (pwrc == nullptr) return nullptr;
  pwrc->Activate();
  pwrc->wrc_penWeapon = penWeapon;
  pwrc->rc_pvObject = penWeapon;
  pwrc->rc_fDistance = 0.0f;
  pwrc->Submit();
  // Written after Submit, so this key replaces whatever Submit leaves there.
  pwrc->rc_ulSortKey = REN_WEAPON_KEY;
  CWeaponDepthRenCmd *pwdc = renNewRenCmd<CWeaponDepthRenCmd>();
  // Without a depth command the weapon is still drawn; only its depth pass is left out.
  if (pwdc != nullptr) {
    // Its key, distance and own sorting come from its constructor.
    pwdc->ActivateDepth();
    pwdc->wdc_penWeapon = penWeapon;
    pwdc->rc_pvObject = penWeapon;
    pwdc->drc_prcLinked = pwrc;
    pwdc->Submit();
  }
  return pwrc;
}
