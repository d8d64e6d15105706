// The gauges of the owner itself: health, armour, the current weapon's
// ammunition and the flashlight.
#include "Game/Hud/Elements/SimpleHudElementKinds.h"
#include "Game/Hud/Elements/AmmoIcons.h"
#include "Game/Hud/Elements/HudFactors.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include <algorithm>

CPlayerPuppetEntity *hudGetOwnerPlayer(const CHudElement *phe) {
  CHUD *phud = phe != nullptr ? phe->he_hhud.Get() : nullptr;
  return phud != nullptr ? dynamic_cast<CPlayerPuppetEntity *>(phud->hud_henOwner.Get()) : nullptr;
}

CString hudIntegerText(DOUBLE dValue) {
  if (!std::isfinite(dValue)) return CString("0");
  // Far inside the integer's range, so the conversion is defined.
  const DOUBLE dClamped = std::clamp(dValue, -2e18, 2e18);
  return CString::PrintF("%1", (SQUAD)dClamped);
}

namespace {

BOOL IsRiding(const CPlayerPuppetEntity *ppup) {
  return ppup->en_henRide.Get() != nullptr && ppup->en_rsRidingState == RS_RIDING;
}

// The two bars of a gauge: the first fills with the lower half of the
// maximum, the second with the upper half.
void SplitIntoHalves(CSimpleHudElement &she, SLONG slValue, SLONG slMax) {
  const SQUAD sqHalf = (SQUAD)slMax / 2;
  const SQUAD sqValue = std::max((SQUAD)slValue, (SQUAD)0);
  she.hshe_fBarValue1 = (FLOAT)std::min(sqValue, sqHalf);
  she.hshe_fBarValue1Max = (FLOAT)sqHalf;
  she.hshe_fBarValue2 = (FLOAT)(std::min(std::max(sqValue, sqHalf), (SQUAD)slMax) - sqHalf);
  she.hshe_fBarValue2Max = (FLOAT)sqHalf;
}

// The blinking of a gauge running low: fast under the first ratio, slowly
// under the second.
IconBlinkingMode BlinkingBelow(FLOAT fRatio, FLOAT fFast, FLOAT fSlow) {
  if (fRatio < fFast) return IBM_FAST;
  if (fRatio < fSlow) return IBM_SLOW;
  return IBM_NONE;
}

}  // namespace

void CHealthSimpleHudElement::Step(void) {
  CSimpleHudElement::Step();
  CPlayerPuppetEntity *ppup = hudGetOwnerPlayer(this);
  if (ppup == nullptr) {
    he_bIsVisible = FALSE;
    return;
  }
  if (IsRiding(ppup)) {
    he_bIsVisible = IsRenderedNow(FALSE);
    return;
  }
  const SLONG slHealth = std::max(ppup->GetHealth(), (SLONG)0);
  const SLONG slLimit = (SLONG)ppup->GetHealthLimit();
  hshe_strText = hudIntegerText((DOUBLE)slHealth);
  SplitIntoHalves(*this, slHealth, slLimit);
  const FLOAT fRatio = hudBarRatio((FLOAT)slHealth, (FLOAT)slLimit);
  SetIconBlinkingMode(BlinkingBelow(fRatio, 0.1001f, 0.2001f));
  he_bIsVisible = IsRenderedNow(TRUE);
}

void CArmorSimpleHudElement::Step(void) {
  CSimpleHudElement::Step();
  CPlayerPuppetEntity *ppup = hudGetOwnerPlayer(this);
  if (ppup == nullptr) {
    he_bIsVisible = FALSE;
    return;
  }
  if (IsRiding(ppup)) {
    he_bIsVisible = IsRenderedNow(FALSE);
    return;
  }
  const SLONG slArmor = ppup->GetArmor();
  hshe_strText = hudIntegerText((DOUBLE)slArmor);
  SplitIntoHalves(*this, slArmor, ppup->en_slArmorMax);
  he_bIsVisible = IsRenderedNow(slArmor > 0);
}

void CCurrentAmmoHudElement::Step(void) {
  CSimpleHudElement::Step();
  CPlayerPuppetEntity *ppup = hudGetOwnerPlayer(this);
  if (ppup == nullptr) {
    he_bIsVisible = FALSE;
    return;
  }
  const INDEX iWeapon = ppup->GetWeaponInRightHand();
  const INDEX iAmmo = GetWeaponAmmoIndex(iWeapon);
  if (iAmmo == AI_NONE) {
    Reset();
    he_bIsVisible = IsRenderedNow(FALSE);
    return;
  }
  he_bIsVisible = IsRenderedNow(iWeapon != WI_NONE);
  const SLONG slAmmo = ppup->en_piPlayerInventory.GetAmmo(iAmmo);
  const INDEX iMax = GetMaxAmmo(iAmmo);
  hshe_strText = hudIntegerText((DOUBLE)slAmmo);
  // Without a maximum the ratio is 0: the icon blinks as for none left.
  const FLOAT fRatio = iMax > 0 ? (FLOAT)slAmmo / (FLOAT)iMax : 0.0f;
  SetIconBlinkingMode(BlinkingBelow(fRatio, 0.101f, 0.251f));
}

CTexture *CCurrentAmmoHudElement::GetIconTexture(void) {
  CPlayerPuppetEntity *ppup = hudGetOwnerPlayer(this);
  if (ppup == nullptr) return nullptr;
  const INDEX iAmmo = GetWeaponAmmoIndex(ppup->GetWeaponInRightHand());
  if (iAmmo == AI_NONE) return nullptr;
  return hudGetAmmoIcon(iAmmo);
}

void CFlashlightHudElement::Step(void) {
  // The flashlight shows no text: no text of the last frame to keep.
  CPlayerPuppetEntity *ppup = hudGetOwnerPlayer(this);
  he_bIsVisible = ppup != nullptr && IsRenderedNow(ppup->en_flsFlashlight > FLS_OFF);
}

CTexture *CFlashlightHudElement::GetIconTexture(void) {
  const CFlashlightHudElementParams *phep = dynamic_cast<const CFlashlightHudElementParams *>(he_hhepParams.Get());
  const CPlayerPuppetEntity *ppup = hudGetOwnerPlayer(this);
  if (phep == nullptr || ppup == nullptr) return nullptr;
  if (ppup->en_flsFlashlight == FLS_BLACKLIGHT) return phep->hep_ptxBlackLightIcon.Get();
  const CHudIconConfig *phic = phep->shep_hhicIconCfg.Get();
  return phic != nullptr ? phic->hic_ptxTexture.Get() : nullptr;
}
