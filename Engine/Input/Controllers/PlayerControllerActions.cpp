// The player's look, move and fire while alive, and the look and the way
// back into the game while dead.
#include "Engine/Input/Controllers/PlayerController.h"
#include "Game/Menus/Screens/InGame/InGameMenu.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Game/Puppet/PuppetView.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Input/InputConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Rules/WorldInfoEntity.h"
#include <algorithm>
#include <cmath>

// A quarter turn, and one degree, in radians.
static const FLOAT _fPitchLimit = 1.5707964f;
static const FLOAT _fOneDegree = 0.017453294f;

static Time Seconds(DOUBLE d) { return Time{(SQUAD)(d * 4294967296.0)}; }

// Whether a timer of that many seconds has run past its delay; a delay of 0
// or less acts at once.
static BOOL TimerPast(FLOAT fSeconds, FLOAT fDelay) { return fDelay <= 0.0f || fSeconds > fDelay; }

FLOAT inpApplyDeadZone(FLOAT fValue, FLOAT fDeadZone, FLOAT fPower) {
  // The negated comparison also catches a NaN dead zone, and it keeps the divisor below above
  // zero.
  if (!(fDeadZone < 1.0f)) return 0.0f;
  const FLOAT fAbs = std::fabs(fValue);
  if (fAbs <= fDeadZone) return 0.0f;
  // With a dead zone of 0.2 and a power of 2, a stick at 0.6 gives (0.4 / 0.8)^2 = 0.25, and one
  // at -0.6 gives -0.25. The power is taken of the magnitude and the sign put back afterwards,
  // since a negative base with a fractional power would give NaN.
  const FLOAT fCurve = std::pow((fAbs - fDeadZone) / (1.0f - fDeadZone), fPower);
  return inpFiniteOrZero(fValue < 0.0f ? -fCurve : fCurve);
}

FLOAT inpLimitPitch(FLOAT fOldPitch, FLOAT fNewPitch) {
  if (fNewPitch > _fPitchLimit && fOldPitch <= _fPitchLimit) return _fPitchLimit;
  if (fNewPitch < -_fPitchLimit && fOldPitch >= -_fPitchLimit) return -_fPitchLimit;
  return fNewPitch;
}

// Makes one signed value of two opposed commands: 1 and 0.25 give 0.75, and equal values cancel
// out.
static FLOAT Difference(CInputBindings &ib, const char *strPlus, const char *strMinus) {
  return ib.GetCommandValue(strPlus) - ib.GetCommandValue(strMinus);
}

// The mouse's pitch under the free-look rule: with free look or the mouse
// look held it counts, in the frame the mouse look is released it is 0.
static FLOAT FreeLookPitch(CInputBindings &ib, FLOAT fMousePitch) {
  if (men_bFreeLook || ib.GetCommandValue("plcmdMouseLook") > 0.0f) return fMousePitch;
  return 0.0f;
}

// Adds this step's turn to the brain's current look (x the heading, y the pitch, in radians) and
// gathers the move vector. Mouse and stick are shaped separately and summed only once both are
// scaled. It advances the smoothing, acceleration, snapping and movement state, so it must run
// once per step. The profile must exist, which HandleNormalActions checks before calling.
void CPlayerController::ComputeLook(CInputBindings &ib, CPlayerBrainEntity *penBrain, CPlayerPuppetEntity *ppup,
                                    Vector3f &vLook, Vector3f &vMove) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  const BOOL bGamepad = prjCurrentInputDevice == inpFindDevice(INP_GAMEPAD_ROUTER);
  const FLOAT fStep = prjGetTimeStep();
  vLook = penBrain->GetLookAngles();
  // Taken before pitch snapping can change vLook.y, because inpLimitPitch needs the pitch that the
  // step started from.
  const FLOAT fOldPitch = vLook.y;

  FLOAT fMouseH = Difference(ib, "plcmdMouseH+", "plcmdMouseH-");
  FLOAT fMouseP = Difference(ib, "plcmdMouseP+", "plcmdMouseP-");
  FLOAT fH = Difference(ib, "plcmdH+", "plcmdH-");
  FLOAT fP = Difference(ib, "plcmdP+", "plcmdP-");
  const FLOAT fMoveX = Difference(ib, "plcmdX+", "plcmdX-");
  const FLOAT fMoveZ = Difference(ib, "plcmdZ+", "plcmdZ-");
  FLOAT fMoveY = ib.GetCommandValue("plcmdY+");
  // On a gamepad, "plcmdY-" counts only while prj_bGamepadEnableCrouch is on.
  if (!bGamepad || prj_bGamepadEnableCrouch) fMoveY -= ib.GetCommandValue("plcmdY-");
  // The raw values, for watching a device while debugging.
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idControllerInput)) {
    dbgGetDebugFloat(CMetaHandle(), dbg_idControllerInput, "Move X", fMoveX);
    dbgGetDebugFloat(CMetaHandle(), dbg_idControllerInput, "Move Z", fMoveZ);
    dbgGetDebugFloat(CMetaHandle(), dbg_idControllerInput, "Look X", fH);
    dbgGetDebugFloat(CMetaHandle(), dbg_idControllerInput, "Look Y", fP);
  }

  // Mouse.
  const FLOAT fSensitivity = std::max(ppp->po_poOptions.pop_fMouseSensitivity, 0.1f);
  fMouseH *= fSensitivity;
  fMouseP *= fSensitivity;
  if (ppp->po_poOptions.po_ulFlags & POF_MOUSE_INVERT_LOOK) fMouseP = -fMouseP;

  // Stick: smoothing, dead zone and curve, acceleration, inversion.
  const FLOAT fRawH = fH, fRawP = fP;
  if (prj_bGamepadLookSmoothing) {
    // Averages with the previous raw value, not the previous average, so the smoothing reaches
    // back a single step: a stick going from 0 to 1 reads 0.5, then 1.
    fH = (fH + plc_fLastRawH) / 2.0f;
    fP = (fP + plc_fLastRawP) / 2.0f;
  }
  plc_fLastRawH = fRawH;
  plc_fLastRawP = fRawP;
  fH = inpApplyDeadZone(fH, prj_fGamepadLookDeadZone, prj_fGamepadLookPower);
  fP = inpApplyDeadZone(fP, prj_fGamepadLookDeadZone, prj_fGamepadLookPower);
  // Taken before acceleration and inversion, so the acceleration and snapping thresholds both
  // judge the stick's own deflection.
  const FLOAT fMagnitude = std::sqrt(fH * fH + fP * fP);
  if (prj_bLookAcceleration) {
    if (fMagnitude > prj_fGamepadHeadingAccThreshold) {
      if (plc_bHeadingAccRunning) {
        plc_fHeadingAccSeconds += fStep;
      } else {
        plc_bHeadingAccRunning = TRUE;
        plc_fHeadingAccSeconds = 0.0f;
      }
      const FLOAT fDelay = prj_fGamepadHeadingAccDelay;
      // The heading factor grows evenly with the time spent above the threshold: with a delay of 2
      // s and a multiplier of 3, one second gives a share of 0.5 and a factor of 2. Falling back
      // to the threshold ends the run, and the next one starts from 0.
      const FLOAT fShare = fDelay > 0.0f ? std::min(plc_fHeadingAccSeconds / fDelay, 1.0f) : 1.0f;
      fH *= 1.0f + fShare * (prj_fGamepadHeadingAccMul - 1.0f);
    } else {
      plc_bHeadingAccRunning = FALSE;
    }
  }
  if (prj_bGamepadInvertLook) fP = -fP;

  // Pitch snapping towards the horizon.
  if (prj_bGamepadPitchSnapping && ppup->CanSnapPitch() && vLook.y * fP < 0.0f) {
    if (plc_bPitchSnapRunning) {
      plc_fPitchSnapSeconds += fStep;
    } else {
      plc_bPitchSnapRunning = TRUE;
      plc_fPitchSnapSeconds = 0.0f;
    }
    if (std::fabs(vLook.y) <= _fOneDegree) {
      // Within a degree of the horizon the stick's pitch is suppressed until the delay has passed,
      // so the view rests there before it can be pushed through to the other side.
      if (!TimerPast(plc_fPitchSnapSeconds, prj_fGamepadPitchSnapDelay)) fP = 0.0f;
    } else if (fMagnitude > prj_fGamepadPitchSnapThreshold) {
      if (TimerPast(plc_fPitchSnapSeconds, prj_fGamepadPitchSnapDelay)) {
        fP = 0.0f;
        // The pitch decays exponentially in place of the stick's own movement: a power of 2 over
        // half a second halves it. The result does not depend on how that time is cut into steps.
        vLook.y *= std::exp2(-prj_fGamepadPitchSnapPower * fStep);
        // Restarts the timer on arrival, which is what makes the rest at the horizon last the full
        // delay.
        if (std::fabs(vLook.y) <= _fOneDegree) plc_fPitchSnapSeconds = 0.0f;
      }
    } else {
      plc_bPitchSnapRunning = FALSE;
    }
  } else {
    plc_bPitchSnapRunning = FALSE;
  }

  // Scale, then the deltas of this step.
  const FLOAT fLookScale = std::max(prj_fGamepadLookSensitivity * 0.3f, 0.01f);
  fH *= fLookScale;
  fP *= fLookScale * prj_fGamepadLookYSensitivity;
  FLOAT fDH = fH + fMouseH;
  FLOAT fDP = fP + FreeLookPitch(ib, fMouseP);
  // Upward movement is all or nothing: 0.4 becomes 1, while values up to 0.01 and downward ones
  // pass unchanged.
  if (fMoveY > 0.01f) fMoveY = 1.0f;
  fDH *= fStep * 10.0f;
  fDP *= fStep * 10.0f * inp_fYLookSensitivity;
  const FLOAT fSpeed = ppup->GetLookSpeedFactor();
  fDH *= fSpeed;
  fDP *= fSpeed;

  const Time tmNow = prjGetCurrentTime();
  const BOOL bMoving = fMoveX != 0.0f || fMoveZ != 0.0f;
  // Stamped only on the change from standing to moving, so the centring below measures unbroken
  // movement.
  if (bMoving && !plc_bMoving) plc_tmMoveStart = tmNow;
  plc_bMoving = bMoving;
  if (fDP != 0.0f) plc_tmLastPitchInput = tmNow;

  if (inp_iStickSteering == 1 || inp_iStickSteering == 2) {
    // Aimed where the stick points: up is straight ahead, right turns right.
    const FLOAT fX = inp_iStickSteering == 1 ? fRawH : -fMoveX;
    const FLOAT fY = inp_iStickSteering == 1 ? fRawP : -fMoveZ;
    // Straight up (0, 1) gives heading 0, and right (1, 0) gives a quarter turn. The heading is
    // absolute, so the deltas computed above are not used. The small threshold keeps the old look
    // when the stick is let go, where atan2(0, 0) would turn the view to 0.
    if (std::sqrt(fX * fX + fY * fY) > 0.00001f) vLook = Vector3f(std::atan2(fX, fY), 0.0f, 0.0f);
  } else {
    vLook = Vector3f(vLook.x + fDH, vLook.y + fDP, vLook.z);
  }
  vLook.y = inpLimitPitch(fOldPitch, vLook.y);
  ppup->AdjustLookToConstraints(vLook);

  if (bGamepad && plc_bMoving && ppup->GetState() != PS_SHUT_DOWN && prj_bGamepadAutoCenterView) {
    FLOAT fCenterSpeed = 3.0f, fCenterDelay = 0.5f;
    // The defaults are set again on FALSE, so that nothing the call may have written to the two
    // values is used.
    if (!ppup->GetAutoCenterParams(fCenterSpeed, fCenterDelay)) {
      fCenterSpeed = 3.0f;
      fCenterDelay = 0.5f;
    }
    const Time tmDelay = Seconds(fCenterDelay);
    if (tmNow - plc_tmLastPitchInput > tmDelay && tmNow - plc_tmMoveStart > tmDelay) {
      // Removes a share of the pitch rather than a fixed angle: at speed 3 and a step of 0.02 s, 6
      // percent goes each step, so the motion slows towards the horizon.
      vLook.y -= vLook.y * fStep * fCenterSpeed;
    }
  }
  // Placed last so that letting go of the mouse look levels the view whatever was worked out
  // above.
  if (ib.WasCommandReleased("plcmdMouseLook")) vLook.y = 0.0f;
  vMove = Vector3f(fMoveX, fMoveY, fMoveZ);
}

// Alternate fire has three uses, tried in this order: a use target claims it, even in a step
// without a press; a zooming weapon gets it as a fire bit while held; otherwise a press calls the
// assistant. Plain fire is independent of these.
ULONG CPlayerController::ComputeFireBits(CInputBindings &ib, CPlayerBrainEntity *penBrain, CPlayerPuppetEntity *ppup) {
  const INDEX iKind = ppup->GetWeaponKind();
  ULONG ulBits = 0;
  if (plc_bBlockFire) {
    // The press went to a camera sequence: keep it from firing now.
    plc_bBlockFire = FALSE;
    if (ib.IsCommandHeld("plcmdFire")) ib.BlockCommand("plcmdFire");
    if (ib.IsCommandHeld("plcmdAltFire")) ib.BlockCommand("plcmdAltFire");
    return 0;
  }
  if (ib.IsCommandHeld("plcmdFire")) ulBits |= PAF_FIRE;
  if (penBrain->HasUseTarget()) {
    if (ib.ConsumeCommandPress("plcmdAltFire")) penBrain->OnUse();
  } else if (iKind == WK_ZOOMING) {
    if (ib.IsCommandHeld("plcmdAltFire")) ulBits |= PAF_ALTFIRE;
  } else if (ib.WasCommandPressed("plcmdAltFire")) {
    const Time tmNow = timGetRealTime();
    // With men_iOrvantaInvoke at 1 the assistant needs two presses: after one at 10.0 s, a press
    // at 10.4 s counts as the second, while one at 10.6 s becomes a new first press. Other
    // settings react to a single press.
    const BOOL bDouble = plc_tmLastAssistantPress != Time{0} && tmNow - plc_tmLastAssistantPress <= Seconds(0.5);
    if (men_iOrvantaInvoke != 1 || bDouble) {
      penBrain->SetAssistantRequestTime(tmNow);
      // Forgets the first press, so a quick third one starts a new pair.
      plc_tmLastAssistantPress = Time{0};
      ib.BlockCommand("plcmdAltFire");
    } else {
      plc_tmLastAssistantPress = tmNow;
    }
  }
  if (iKind == WK_ZOOMING && ib.IsCommandHeld("plcmdZoomToggle")) ulBits |= PAF_ALTFIRE;
  if (ib.IsCommandHeld("plcmdReloadZoom")) {
    // The command is read as held, so the reload is asked for on each step until it is released.
    if (iKind == WK_RELOAD_ZOOM_A || iKind == WK_RELOAD_ZOOM_B) ppup->ReloadWeapon();
    if (iKind == WK_ZOOMING) ulBits |= PAF_ALTFIRE;
  }
  return ulBits;
}

void CPlayerController::HandleNormalActions(CInputBindings &ib) {
  if (CODEGUARD_CHECK(prjGetPlayerProfile() == nullptr)) return;
  CPlayerBrainEntity *penBrain = GetBrain();
  if (penBrain == nullptr) {
    conWarning("Can't handle player's normal actions because player brain is NULL.\n");
    return;
  }
  CPlayerPuppetEntity *ppup = penBrain->GetPuppet();
  if (ppup == nullptr) return;
  if (prjIsNetworkGame() &&
      (ib.WasCommandPressed("plcmdTogglePlayerList") || ib.WasCommandPressed("plcmdQuickLoadTogglePlayerList"))) {
    ppup->SetPlayerFlags(ppup->GetPlayerFlags() ^ PPF_SHOWPLAYERLIST);
  }
  Vector3f vLook, vMove;
  ComputeLook(ib, penBrain, ppup, vLook, vMove);
  const ULONG ulBits = ComputeFireBits(ib, penBrain, ppup);
  // An alternate-fire press on a use target has already called OnUse inside ComputeFireBits; the
  // requests below follow after this step's look and move are handed over.
  inpApplyActions(penBrain, ulBits, vLook, vMove);

  if (plc_bNextWeaponPending && ib.WasCommandReleased("plcmdNextWeapon")) {
    plc_bNextWeaponPending = FALSE;
    penBrain->OnNextWeapon(TRUE);
  }
  if (plc_bPrevWeaponPending && ib.WasCommandReleased("plcmdPrevWeapon")) {
    plc_bPrevWeaponPending = FALSE;
    penBrain->OnPrevWeapon(TRUE);
  }
  if (ib.WasCommandPressed("plcmdReload")) penBrain->OnReload();
  if (ib.WasCommandPressed("plcmdUse")) penBrain->OnUse();
  if (ib.WasCommandPressed("plcmdThirdPersonView")) ppup->Set3rdPersonView(!ppup->Is3rdPersonView());
}

// A dead player can still look around, without fire or movement. The stick gets a plain scale
// here, with no dead zone, smoothing or acceleration. The way back depends on the game type:
// single player reloads unless prj_bNoLoadOnDeath is set, cooperative respawns, and other types do
// nothing here.
void CPlayerController::HandleDeadActions(CInputBindings &ib) {
  CPlayerBrainEntity *penBrain = GetBrain();
  if (penBrain == nullptr) return;
  CPlayerProfile *ppp = prjGetPlayerProfile();
  const FLOAT fStep = prjGetTimeStep();
  FLOAT fMouseP = Difference(ib, "plcmdMouseP+", "plcmdMouseP-");
  if (ppp != nullptr) {
    fMouseP *= std::max(ppp->po_poOptions.pop_fMouseSensitivity, 0.1f);
    if (ppp->po_poOptions.po_ulFlags & POF_MOUSE_INVERT_LOOK) fMouseP = -fMouseP;
  }
  // A full deflection turns the view by 3 radians a second.
  const FLOAT fDH = Difference(ib, "plcmdH+", "plcmdH-") * fStep * 3.0f;
  const FLOAT fDP = (Difference(ib, "plcmdP+", "plcmdP-") + FreeLookPitch(ib, fMouseP)) * fStep * 3.0f;
  Vector3f vLook = penBrain->GetLookAngles();
  const FLOAT fOldPitch = vLook.y;
  vLook.x += fDH;
  vLook.y = inpLimitPitch(fOldPitch, vLook.y + fDP);
  inpApplyActions(penBrain, 0, vLook, Vector3f(0, 0, 0));

  CPlayerPuppetEntity *ppup = penBrain->GetPuppet();
  // Releases in the first second after death are ignored, so letting go of a fire button held
  // while dying does not at once reload or respawn.
  if (ppup == nullptr || prjGetCurrentTime() - ppup->GetDeathTime() <= Seconds(1.0)) return;
  if (!ib.WasCommandReleased("plcmdFire") && !ib.WasCommandReleased("plcmdUse")) return;
  CGameInfoEntity *pgie = wldGetGameInfo();
  const INDEX iGameType = pgie != nullptr ? pgie->GetGameType() : 0;
  if (iGameType == GT_SINGLEPLAYER && !prj_bNoLoadOnDeath) {
    // Without a saved game the in-game menu opens: a dead player is never
    // left without a way on.
    prjShowSavingInProgress();
    menReloadOrOpenInGameMenu();
  } else if (iGameType == GT_COOPERATIVE) {
    penBrain->DoRespawn();
  }
}
