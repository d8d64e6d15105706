#include "Engine/Input/Controllers/WeaponAdjuster.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Weapons/Params/WeaponParams.h"
#include <algorithm>

static const SInputCommandRow _aicrAdjust[] = {
  {"plcmdActiveWeaponAdjusting", "Enable weapon adjusting", 0},
  {"plcmdActiveAlternativeWeaponAdjusting", "Enable alternative weapon adjusting", 0},
  {"plcmdMoveWeaponLRUD", "Move weapon LRUD", 0},
  {"plcmdScaleWeaponBobbing", "Scale weapon bobbing", 0},
  {"plcmdMoveWeaponInOut", "Move weapon in-out", 0},
  {"plcmdChangeWeaponFOV", "Change weapon FOV", 0},
  {"plcmdCopySingleToDoubleWeaponParams", "Copy single to double weapon params", 0},
};
static const char *const _astrAdjustKeys[] = {"Left Control", "Left Shift", "Mouse Button 1", "Mouse Button 3",
                                              "Mouse Button 2", "Mouse Button 1", "F9"};

CInputCommandDescTable *inpGetWeaponAdjustCommands(void) {
  static CInputCommandDescTable *picdt = nullptr;
  if (picdt == nullptr) {
    picdt = new CInputCommandDescTable;
    inpAddCommandRows(*picdt, _aicrAdjust, (INDEX)(sizeof(_aicrAdjust) / sizeof(_aicrAdjust[0])));
  }
  return picdt;
}

CWeaponAdjuster::CWeaponAdjuster() {
  wa_ibBindings.RemoveInvalidBindings(inpGetWeaponAdjustCommands(), 1);
  for (INDEX i = 0; i < (INDEX)(sizeof(_aicrAdjust) / sizeof(_aicrAdjust[0])); i++) {
    wa_ibBindings.BindControl(INP_KEYBOARD_MOUSE, _astrAdjustKeys[i], IDENT(_aicrAdjust[i].icr_strCommand));
  }
}

BOOL CWeaponAdjuster::AdjustStep(CPlayerPuppetEntity *ppup, CInputBindings &ibPlayer) {
  if (ppup == nullptr) return FALSE;
  CWeaponParams *pwpSingle = ppup->GetWeaponParams(FALSE);
  if (pwpSingle == nullptr) return FALSE;
  CWeaponParams *pwpDouble = ppup->GetWeaponParams(TRUE);
  CInputBindings &ib = wa_ibBindings;
  CWeaponParams *pwp = pwpSingle;
  if (pwpDouble != nullptr) {
    pwp = pwpDouble;
    if (ib.WasCommandPressed("plcmdCopySingleToDoubleWeaponParams")) {
      pwpDouble->wp_vPosition = pwpSingle->wp_vPosition;
      pwpDouble->wp_vRotation = pwpSingle->wp_vRotation;
      pwpDouble->wp_fFOV = pwpSingle->wp_fFOV;
      pwpDouble->wp_ulChangeCounter++;
    }
  }
  if (!ib.IsCommandHeld("plcmdActiveWeaponAdjusting")) {
    if (ibPlayer.WasCommandPressed("plcmdUse")) ppup->ReloadWeaponParams();
    return FALSE;
  }
  const FLOAT fDX = ibPlayer.GetCommandValue("plcmdMouseH+") - ibPlayer.GetCommandValue("plcmdMouseH-");
  const FLOAT fDY = ibPlayer.GetCommandValue("plcmdMouseP+") - ibPlayer.GetCommandValue("plcmdMouseP-");
  const BOOL bLRUD = ib.IsCommandHeld("plcmdMoveWeaponLRUD");
  const BOOL bInOut = ib.IsCommandHeld("plcmdMoveWeaponInOut");
  BOOL bChanged = TRUE;
  if (ib.IsCommandHeld("plcmdActiveAlternativeWeaponAdjusting") && ib.IsCommandHeld("plcmdChangeWeaponFOV")) {
    pwp->wp_fFOV += fDY / 100.0f;
  } else if (bLRUD && bInOut) {
    pwp->wp_vRotation.x += fDX / 20.0f;
    pwp->wp_vRotation.y += fDY / 20.0f;
  } else if (ib.IsCommandHeld("plcmdScaleWeaponBobbing")) {
    pwp->wp_fBobbingMultiplier = std::max(pwp->wp_fBobbingMultiplier - fDX / 100.0f, 0.0f);
  } else if (bLRUD || bInOut) {
    if (bLRUD) {
      pwp->wp_vPosition.x -= fDX / 100.0f;
      pwp->wp_vPosition.y += fDY / 100.0f;
    }
    if (bInOut) pwp->wp_vPosition.z -= fDY / 100.0f;
  } else {
    bChanged = FALSE;
  }
  if (bChanged) pwp->wp_ulChangeCounter++;
  return TRUE;
}

CString CWeaponAdjuster::GetOverlayText(CPlayerPuppetEntity *ppup) {
  CWeaponParams *pwp = ppup != nullptr ? ppup->GetWeaponParams(FALSE) : nullptr;
  if (pwp == nullptr) return CString();
  if (ppup->GetWeaponParams(TRUE) != nullptr) pwp = ppup->GetWeaponParams(TRUE);
  CString str = CString::PrintF("Position: %1, %2, %3\n", pwp->wp_vPosition.x, pwp->wp_vPosition.y,
                                pwp->wp_vPosition.z);
  str += CString::PrintF("Rotation: %1, %2, %3\n", pwp->wp_vRotation.x, pwp->wp_vRotation.y, pwp->wp_vRotation.z);
  str += CString::PrintF("Bobbing multiplier: %1\n", pwp->wp_fBobbingMultiplier);
  str += "Weapon adjust mode controls:\n"
         "  hold Left Control to adjust, with:\n"
         "  Mouse Button 1 and mouse: move left-right and up-down\n"
         "  Mouse Button 2 and mouse: move in-out\n"
         "  Mouse Buttons 1 and 2 and mouse: rotate\n"
         "  Mouse Button 3 and mouse: scale bobbing\n"
         "  Left Shift, Mouse Button 1 and mouse: change the field of view\n"
         "  F9: copy single to double weapon parameters\n"
         "  Use (without Left Control): reload the weapon parameters\n";
  return str;
}
