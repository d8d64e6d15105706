// The weapons list's slots and commands: which weapons each slot shows,
// choosing a slot's weapon, the list's visibility and its sounds.
#include "Game/Hud/WeaponsList/HorizontalWeaponsListHudElement.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Params/PuppetParamsReadChecks.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"

namespace {
// The fixed slots: the stronger weapon of a pair first.
constexpr WeaponIndex _awiWeaponsListFirstRow[HWL_SLOT_COUNT] = {
  WI_CHAINSAW, WI_DOUBLE_COLT, WI_DOUBLE_SHOTGUN, WI_MINI_GUN, WI_ROCKET_LAUNCHER, WI_FLAMER, WI_CANNON, WI_BROVIK_BOMB,
};
constexpr WeaponIndex _awiWeaponsListSecondRow[HWL_SLOT_COUNT] = {
  WI_KNIFE, WI_COLT, WI_SINGLE_SHOTGUN, WI_TOMMY_GUN, WI_GRENADE_LAUNCHER, WI_LASER, WI_SNIPER, WI_NONE,
};
}  // namespace

void CHorizontalWeaponsListHudElementParams::mdPostRead(void) {
  static const CHorizontalWeaponsListHudElementParams *const _phepDefaults =
    memNewObject<CHorizontalWeaponsListHudElementParams>();
  static const CReadRepairPlan *const _prpPlan =
    memNewObject<CReadRepairPlan>(mdTypeOf<CHorizontalWeaponsListHudElementParams>());
  _prpPlan->Repair(this, _phepDefaults, nullptr);
}

CHorizontalWeaponsListHudElement::CHorizontalWeaponsListHudElement() {
  for (INDEX i = 0; i < HWL_SLOT_COUNT; i++) {
    hwlhe_awiFirstRow[i] = hwlhe_awiSecondRow[i] = WI_NONE;
    hwlhe_awiDefaultFirstRow[i] = hwlhe_awiDefaultSecondRow[i] = WI_NONE;
  }
}

CHorizontalWeaponsListHudElementParams *CHorizontalWeaponsListHudElement::GetParams(void) const {
  return dynamic_cast<CHorizontalWeaponsListHudElementParams *>(he_hhepParams.Get());
}

CPlayerPuppetEntity *CHorizontalWeaponsListHudElement::GetOwner(void) const {
  CHUD *phud = he_hhud.Get();
  return phud != nullptr ? dynamic_cast<CPlayerPuppetEntity *>(phud->hud_henOwner.Get()) : nullptr;
}

void CHorizontalWeaponsListHudElement::Initialize(const Handle<CHUD> &hhud) {
  CHudElement::Initialize(hhud);
  if (GetParams() == nullptr) {
    conError("Invalid hud element params.\n");
    return;
  }
  for (INDEX i = 0; i < HWL_SLOT_COUNT; i++) {
    hwlhe_awiDefaultFirstRow[i] = _awiWeaponsListFirstRow[i];
    hwlhe_awiDefaultSecondRow[i] = _awiWeaponsListSecondRow[i];
  }
}

void CHorizontalWeaponsListHudElement::Step(void) {
  const CPlayerPuppetEntity *ppup = GetOwner();
  he_bIsVisible = ppup != nullptr && IsRenderedNow(ppup->en_bShowChangeInWeaponsList);
}

void CHorizontalWeaponsListHudElement::RebuildRows(void) {
  const CPlayerPuppetEntity *ppup = GetOwner();
  for (INDEX i = 0; i < HWL_SLOT_COUNT; i++) {
    WeaponIndex &wiFirst = hwlhe_awiFirstRow[i];
    WeaponIndex &wiSecond = hwlhe_awiSecondRow[i];
    wiFirst = wiSecond = WI_NONE;
    if (ppup == nullptr) continue;
    // A saved HUD may hold any numbers here; the inventory owns none of
    // those outside its weapons.
    if (ppup->en_piPlayerInventory.HasWeapon(hwlhe_awiDefaultFirstRow[i])) wiFirst = hwlhe_awiDefaultFirstRow[i];
    if (ppup->en_piPlayerInventory.HasWeapon(hwlhe_awiDefaultSecondRow[i])) wiSecond = hwlhe_awiDefaultSecondRow[i];
    if (wiFirst == WI_NONE && wiSecond != WI_NONE) {
      wiFirst = wiSecond;
      wiSecond = WI_NONE;
    }
  }
}

COLOR CHorizontalWeaponsListHudElement::GetWeaponColor(WeaponIndex wi) {
  const CHorizontalWeaponsListHudElementParams *phep = GetParams();
  CPlayerPuppetEntity *ppup = GetOwner();
  if (phep == nullptr || ppup == nullptr) return 0;
  if (wi == ppup->en_wiLastSelectedWeapon) return phep->hep_colActive;
  return ppup->CanSelectWeapon(wi) ? phep->hep_colInactive : phep->hep_colDisabled;
}

BOOL CHorizontalWeaponsListHudElement::SelectSlot(INDEX iSlot) {
  if (CODEGUARD_CHECK(iSlot < 1 || iSlot > HWL_SLOT_COUNT)) return FALSE;
  CPlayerPuppetEntity *ppup = GetOwner();
  if (ppup == nullptr) return FALSE;
  RebuildRows();
  hwlhe_tmLastNumberPressed = prjGetCurrentTime();
  hwlhe_iLastNumberPressed = iSlot;
  const WeaponIndex wiFirst = hwlhe_awiFirstRow[iSlot - 1];
  const WeaponIndex wiSecond = hwlhe_awiSecondRow[iSlot - 1];
  const BOOL bFirstUsable = wiFirst != WI_NONE && ppup->CanSelectWeapon(wiFirst);
  const BOOL bSecondUsable = wiSecond != WI_NONE && ppup->CanSelectWeapon(wiSecond);
  // The second weapon when the first is already chosen or cannot be used:
  // pressing the slot again goes from one to the other.
  if (!bFirstUsable || wiSecond != WI_NONE) {
    if ((wiFirst == ppup->en_wiLastSelectedWeapon || !bFirstUsable) && bSecondUsable) {
      ppup->SelectWeaponIndex(wiSecond, TRUE, FALSE);
      return TRUE;
    }
    if (!bFirstUsable) return FALSE;
  }
  ppup->SelectWeaponIndex(wiFirst, TRUE, FALSE);
  return TRUE;
}

void CHorizontalWeaponsListHudElement::OnHudCommand(INDEX iCommand) {
  CPlayerPuppetEntity *ppup = GetOwner();
  if (ppup == nullptr) return;
  // While the player list shows, the slot commands move through it.
  if ((ppup->en_ulPlayerPuppetFlags & PPF_SHOWPLAYERLIST) != 0 || !ppup->TestFlag16()) return;
  if (iCommand < HC_SLOT_1 || iCommand > HC_SLOT_8) return;
  ppup->en_bShowChangeInWeaponsList = TRUE;
  const BOOL bSelected = SelectSlot(iCommand);
  const CHorizontalWeaponsListHudElementParams *phep = GetParams();
  if (phep == nullptr) return;
  PlayOwnerSound(bSelected ? phep->hep_pbsSwitchSound.Get() : phep->hep_pbsDisabledSound.Get());
}

void CHorizontalWeaponsListHudElement::PlayChangeSound(void) {
  const CHorizontalWeaponsListHudElementParams *phep = GetParams();
  if (phep != nullptr) PlayOwnerSound(phep->hep_pbsSwitchSound.Get());
}

void CHorizontalWeaponsListHudElement::PlayOwnerSound(CBaseSound *pbs) {
  // The records ship without sounds: none is no sound, not a warning.
  if (pbs == nullptr) return;
  CPlayerPuppetEntity *ppup = GetOwner();
  if (ppup == nullptr || !ppup->IsLocalPlayer()) return;
  CSoundSource *pss = ppup->GetNextSoundSource();
  if (pss != nullptr) pss->Play(pbs, SCF_LOCAL);
}
