// How fast the player moves and how it jumps: the world's overrides, the
// speed controllers of a level, the speed and jump power-ups, the turbo
// cheat, and the landing's vibration.
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/WorldObjects/SpeedControllers/SpeedControllerEntity.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// Takes effect only above 0, so both -1 and 0 leave the speed to the other rules. The world's
// override differs: there 0 counts and holds the player still.
FLOAT plr_fSpeedOverride = -1.0f;

namespace {

constexpr FLOAT PLAYER_TURBO_FACTOR = 4.0f;

}  // namespace

// The first rule that applies decides: automatic actions, then the console override, then the
// smallest speed controller around the player, then the world's override, then the legged puppet's
// own speed.
FLOAT CPlayerPuppetEntity::GetMaxSpeed(void) {
  // Automatic actions drive the player at their own speed, and hold it
  // still (speed 0) between their runs whatever its tempo still says.
  if (AreAutoActionsActive()) return GetAutoActionSpeed();
  if (plr_fSpeedOverride > 0.0f) return plr_fSpeedOverride;
  FLOAT fSpeed = CLeggedPuppetEntity::GetMaxSpeed();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return fSpeed;
  if (pwie->en_fPlayerSpeedOverride >= 0.0f) fSpeed = pwie->en_fPlayerSpeedOverride;
  const Vector3f vOrigin = en_pre != nullptr ? en_pre->as_qvAbsPlacement.v : GetPlacement().v;
  // Controllers are tested one unit above the origin, so a box whose floor lies level with the
  // player's feet still contains the point.
  const Vector3f vPoint = vOrigin + Vector3f(0.0f, 1.0f, 0.0f);
  // Nested controllers: the innermost (smallest) one wins.
  CSpeedControllerEntity *penBest = nullptr;
  FLOAT fBestDiagonal = 0.0f;
  for (INDEX i = 0; i < pwie->en_aenSpeedControllers.Count(); i++) {
    CSpeedControllerEntity *pen = pwie->en_aenSpeedControllers[i];
    if (pen == nullptr || !pen->ContainsPoint(vPoint)) continue;
    const FLOAT fDiagonal = Length(pen->en_vSize);
    // Size is compared by the box's diagonal: a 4 x 3 x 4 box (about 6.4) beats a 10 x 4 x 10 one
    // (about 14.7) around it. With equal diagonals the earlier one in the list stays.
    if (penBest == nullptr || fDiagonal < fBestDiagonal) {
      penBest = pen;
      fBestDiagonal = fDiagonal;
    }
  }
  // A controller's speed replaces the one found so far, the world's override included; the two are
  // not multiplied.
  return penBest != nullptr ? penBest->en_fSpeed : fSpeed;
}

FLOAT CPlayerPuppetEntity::GetMaterialSpeedMultiplier(CJorrMaterial *pmaMaterial) {
  if (CODEGUARD_CHECK(pmaMaterial == nullptr)) return 1.0f;
  return pmaMaterial->sm_fMovementSpeedMultiplier;
}

Vector3f CPlayerPuppetEntity::GetSpeedFactor(void) {
  Vector3f vFactor(1.0f, 1.0f, 1.0f);
  // Scales x and z only, so the power-up leaves the vertical factor at 1.
  if (IsPowerUpActive(PUI_BROVIK_SPEED)) {
    const CPlayerPuppetParams *ppp = plrGetPlayerParams(en_pppPuppetParams);
    const FLOAT fMultiplier = ppp != nullptr ? ppp->ppp_fSpeedPowerUpMultiplier : 2.0f;
    vFactor.x *= fMultiplier;
    vFactor.z *= fMultiplier;
  }
  return vFactor;
}

FLOAT CPlayerPuppetEntity::GetOperatorSpeedMultiplier(void) {
  return (en_ulCheatFlags & PCF_TURBO) ? PLAYER_TURBO_FACTOR : 1.0f;
}

FLOAT CPlayerPuppetEntity::GetDesiredSpeed(void) {
  // The same answer as in GetMaxSpeed, so the desired speed and its limit agree while automatic
  // actions drive the player.
  if (AreAutoActionsActive()) return GetAutoActionSpeed();
  return CLeggedPuppetEntity::GetDesiredSpeed();
}

// Starts from half a second and a factor of one half, then takes each world override on its own: a
// negative override means not set, and 0 is a real value.
void CPlayerPuppetEntity::ResetAirControl(void) {
  en_fAirControlTime = 0.5f;
  en_fAirControlFactor = 0.5f;
  const CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return;
  if (pwie->en_fAirControlFactorOverride >= 0.0f) en_fAirControlFactor = pwie->en_fAirControlFactorOverride;
  if (pwie->en_fAirControlTimeOverride >= 0.0f) en_fAirControlTime = pwie->en_fAirControlTimeOverride;
}

// The jump power-up goes before the world's override, which goes before the legged default.
// GetDefaultAirControlFactor keeps the same order, so time and factor come from matching sources
// while the power-up lasts.
FLOAT CPlayerPuppetEntity::GetDefaultAirControlTime(void) {
  if (IsPowerUpActive(PUI_BROVIK_JUMP)) return en_fJumpPowerupAirControlPeriod;
  const CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr && pwie->en_fAirControlTimeOverride >= 0.0f) return pwie->en_fAirControlTimeOverride;
  return CLeggedPuppetEntity::GetDefaultAirControlTime();
}

FLOAT CPlayerPuppetEntity::GetDefaultAirControlFactor(void) {
  if (IsPowerUpActive(PUI_BROVIK_JUMP)) return en_fJumpPowerupAirControlFactor;
  const CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr && pwie->en_fAirControlFactorOverride >= 0.0f) return pwie->en_fAirControlFactorOverride;
  return CLeggedPuppetEntity::GetDefaultAirControlFactor();
}

FLOAT CPlayerPuppetEntity::GetAirControlVelocityMultiplier(void) {
  if (IsPowerUpActive(PUI_BROVIK_JUMP)) return en_fJumpPowerupVelocityMultiplier;
  return en_fAirControlVelocityMultiplier;
}

FLOAT CPlayerPuppetEntity::GetJumpSpeedMultiplier(void) {
  return IsPowerUpActive(PUI_BROVIK_JUMP) ? en_fJumpPowerupJumpMultiplier : 1.0f;
}

void CPlayerPuppetEntity::AutoJump(const Vector3f &vTempo) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pggp == nullptr) return;
  // Deathmatch and the other modes have separate switches; without the global parameters there is
  // no automatic jump at all.
  const BOOL bAllowed =
    prjIsDeathmatch() ? pggp->ggp_gppPlayerParams.gpp_bAutoJumpDM : pggp->ggp_gppPlayerParams.gpp_bAutoJumpSP;
  if (bAllowed) CLeggedPuppetEntity::AutoJump(vTempo);
}

void CPlayerPuppetEntity::PlayLandSound(void) {
  CLeggedPuppetEntity::PlayLandSound();
  const CPlayerPuppetParams *ppp = plrGetPlayerParams(en_pppPuppetParams);
  if (ppp == nullptr || ppp->pwp_pvfxLandVibration.Get() == nullptr) return;
  // The remainder of a negative number is negative in C++, so the count is added and the remainder
  // taken again. With 4 sources, -1 becomes 3 and 5 becomes 1, which keeps the array index in
  // range.
  const INDEX iSource = ((en_iFreeVibrationSource % PLAYER_VIBRATION_SOURCES) + PLAYER_VIBRATION_SOURCES) %
                        PLAYER_VIBRATION_SOURCES;
  // Moves on before the null check, so an empty slot costs one landing's vibration and the next
  // landing tries the following source.
  en_iFreeVibrationSource = (iSource + 1) % PLAYER_VIBRATION_SOURCES;
  CVibroSource *pvs = en_apvsVibrationSources[iSource];
  if (pvs == nullptr) return;
  pvs->SetStrength(1.0f);
  pvs->Play(ppp->pwp_pvfxLandVibration.Get(), 4);
}

void CPlayerPuppetEntity::UpdateDifficultyFade(void) {
  CModelRenderable *pmr = en_pre;
  if (pmr == nullptr || pmr->mr_fFadeFactor == 1.0f) return;
  // Adds the step's seconds, so a model at 0.25 is fully shown after 0.75 seconds. The clamp ends
  // on exactly 1, which the early return above compares with.
  pmr->mr_fFadeFactor = std::clamp(pmr->mr_fFadeFactor + prjGetTimeStep(), 0.0f, 1.0f);
}

static constexpr SDeclRecord _adrPlayerSpeedCvars[] = {
  MD_GLOBAL(plr_fSpeedOverride, "FLOAT").Alias("Player speed override").Flags(MDGF_CONSOLEVAR),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/SpeedCvars", _adrPlayerSpeedCvars);
