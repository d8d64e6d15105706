/*
 * Edits the weapon rendering parameters of a puppet in place, from held keys and mouse movement,
 * and prints the current values. The constructor binds a fixed set of keys to the commands of a
 * table that is built once and shared. AdjustStep reads those keys from the adjuster's own map,
 * but takes the mouse movement and the use command from the player's map. Both maps must therefore
 * be updated before it runs. AdjustedSet picks the single or double set for both the editing and
 * the overlay, so the text shows the set that is being edited.
 */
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
// Entry i is the key for row i of _aicrAdjust, so both lists must keep the same order and length;
// the constructor counts rows and would read past a shorter key list. Mouse Button 1 serves two
// commands, which AdjustStep tells apart by Left Shift.
static const char *const _astrAdjustKeys[] = {"Left Control", "Left Shift", "Mouse Button 1", "Mouse Button 3",
                                              "Mouse Button 2", "Mouse Button 1", "F9"};

CInputCommandDescTable *inpGetWeaponAdjustCommands(void) {
  // Built on the first call and then kept for the life of the program; callers share it and must
  // not delete it.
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

namespace {

// One set of a weapon's rendering parameters: the single-weapon members or
// the double-weapon ones (the bobbing has one for both).
struct SAdjustedWeaponSet {
  // These pointers aim into the weapon's own record, so a write through them changes the
  // parameters directly. Use them only while that record exists.
  Vector3f *aws_pvPosition;
  Vector3f *aws_pvAngle;
  FLOAT *aws_pfFOV;
  FLOAT *aws_pfBobbingMul;
};

SAdjustedWeaponSet AdjustedSet(CBaseWeaponRenderingParams &wrp, BOOL bDouble) {
  if (bDouble) {
    return {&wrp.bwrp_vPositionDoubleWeapon, &wrp.bwrp_vAngleDoubleWeapon, &wrp.bwrp_fFOVDoubleWeapon,
            &wrp.bwrp_fBobbingMul};
  }
  return {&wrp.bwrp_vPosition, &wrp.bwrp_vAngle, &wrp.bwrp_fFOV, &wrp.bwrp_fBobbingMul};
}

}  // namespace

BOOL CWeaponAdjuster::AdjustStep(CPlayerPuppetEntity *ppup, CInputBindings &ibPlayer) {
  if (ppup == nullptr) return FALSE;
  CBaseWeaponRenderingParams *pwrpRight = ppup->GetWeaponParams(FALSE);
  if (pwrpRight == nullptr) return FALSE;
  CBaseWeaponRenderingParams *pwrpLeft = ppup->GetWeaponParams(TRUE);
  // Both weapons follow the edit; often they share one record.
  CBaseWeaponRenderingParams *apwrp[2] = {pwrpRight, pwrpLeft != pwrpRight ? pwrpLeft : nullptr};
  // The left weapon counts even if it shares the right one's record. Then apwrp holds that record
  // once, so a movement is not applied twice, but the double set is still the one edited.
  const BOOL bDouble = pwrpLeft != nullptr;
  CInputBindings &ib = wa_ibBindings;
  // Copying does not need the adjusting key. The bobbing multiplier is left out because both sets
  // use the same one.
  if (bDouble && ib.WasCommandPressed("plcmdCopySingleToDoubleWeaponParams")) {
    for (CBaseWeaponRenderingParams *pwrp : apwrp) {
      if (pwrp == nullptr) continue;
      pwrp->bwrp_vPositionDoubleWeapon = pwrp->bwrp_vPosition;
      pwrp->bwrp_vAngleDoubleWeapon = pwrp->bwrp_vAngle;
      pwrp->bwrp_fFOVDoubleWeapon = pwrp->bwrp_fFOV;
    }
  }
  // With the adjusting key up the step is left to the caller, and the use command reloads the
  // parameters.
  if (!ib.IsCommandHeld("plcmdActiveWeaponAdjusting")) {
    if (ibPlayer.WasCommandPressed("plcmdUse")) ppup->ReloadWeaponParams();
    return FALSE;
  }
  const FLOAT fDX = ibPlayer.GetCommandValue("plcmdMouseH+") - ibPlayer.GetCommandValue("plcmdMouseH-");
  const FLOAT fDY = ibPlayer.GetCommandValue("plcmdMouseP+") - ibPlayer.GetCommandValue("plcmdMouseP-");
  const BOOL bLRUD = ib.IsCommandHeld("plcmdMoveWeaponLRUD");
  const BOOL bInOut = ib.IsCommandHeld("plcmdMoveWeaponInOut");
  // Holding this combination also holds plcmdMoveWeaponLRUD, as both are on Mouse Button 1. The
  // field of view is therefore tested first below, or the weapon would move instead.
  const BOOL bFOV = ib.IsCommandHeld("plcmdActiveAlternativeWeaponAdjusting") && ib.IsCommandHeld("plcmdChangeWeaponFOV");
  const BOOL bBobbing = ib.IsCommandHeld("plcmdScaleWeaponBobbing");
  for (CBaseWeaponRenderingParams *pwrp : apwrp) {
    if (pwrp == nullptr) continue;
    const SAdjustedWeaponSet aws = AdjustedSet(*pwrp, bDouble);
    // Just one kind of edit is made per step, in this order of priority. A vertical movement of 50
    // adds 0.5 to the field of view. For the bobbing, a multiplier of 0.2 and a horizontal
    // movement of 50 would give -0.3, which is held at 0.
    if (bFOV) {
      *aws.aws_pfFOV += fDY / 100.0f;
    } else if (bLRUD && bInOut) {
      aws.aws_pvAngle->x += fDX / 20.0f;
      aws.aws_pvAngle->y += fDY / 20.0f;
    } else if (bBobbing) {
      *aws.aws_pfBobbingMul = std::max(*aws.aws_pfBobbingMul - fDX / 100.0f, 0.0f);
    } else {
      // Both buttons together were taken as a rotation above, so at most one of these two moves
      // applies.
      if (bLRUD) {
        aws.aws_pvPosition->x -= fDX / 100.0f;
        aws.aws_pvPosition->y += fDY / 100.0f;
      }
      if (bInOut) aws.aws_pvPosition->z -= fDY / 100.0f;
    }
  }
  // Holding the adjusting key is enough for TRUE, even when nothing was changed.
  return TRUE;
}

CString CWeaponAdjuster::GetOverlayText(CPlayerPuppetEntity *ppup) {
  CBaseWeaponRenderingParams *pwrp = ppup != nullptr ? ppup->GetWeaponParams(FALSE) : nullptr;
  if (pwrp == nullptr) return CString();
  // Only the right weapon's record is printed; the left one just decides which set is shown.
  const SAdjustedWeaponSet aws = AdjustedSet(*pwrp, ppup->GetWeaponParams(TRUE) != nullptr);
  const Vector3f &vPos = *aws.aws_pvPosition;
  const Vector3f &vAngle = *aws.aws_pvAngle;
  CString str = CString::PrintF("Position: %1, %2, %3\n", vPos.x, vPos.y, vPos.z);
  str += CString::PrintF("Rotation: %1, %2, %3\n", vAngle.x, vAngle.y, vAngle.z);
  str += CString::PrintF("FOV: %1\n", *aws.aws_pfFOV);
  str += CString::PrintF("Bobbing multiplier: %1\n", *aws.aws_pfBobbingMul);
  // This text is fixed, so it must be changed by hand along with _astrAdjustKeys.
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
