// Which weapon the player takes: by the next and previous commands, the
// best or last one it can use, by name from a script, for the test bot,
// and when the held weapon runs out of ammunition.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Weapons/WeaponOrder.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "ScriptLua/GenericArgStack.h"
#include <initializer_list>

namespace {
// Longer names are no weapon's and are not compared.
constexpr INDEX _ctMaxWeaponNameLength = 64;
}  // namespace

BOOL CPlayerPuppetEntity::CanSelectWeapon(WeaponIndex wi) { return en_piPlayerInventory.CanSelectWeapon(wi); }

INDEX CPlayerPuppetEntity::GetBestWeapon(void) {
  // The first usable entry wins: with the sniper and the colt both usable, the sniper is taken.
  // The bomb is not in this order, so a player who can use nothing else gets WI_NONE.
  for (const WeaponIndex wi : plr_awiBestWeaponOrder) {
    if (CanSelectWeapon(wi)) return wi;
  }
  return WI_NONE;
}

INDEX CPlayerPuppetEntity::GetLastWeaponInOrder(void) {
  // The walk starts at the strong end of the full order, so unlike GetBestWeapon this can return
  // the bomb.
  for (INDEX i = PLR_WEAPON_ORDER_COUNT - 1; i >= 0; i--) {
    if (CanSelectWeapon(plr_awiWeaponOrder[i])) return plr_awiWeaponOrder[i];
  }
  return WI_NONE;
}

INDEX CPlayerPuppetEntity::GetNextWeapon(void) {
  // The search starts from the last selected weapon, not the held one, so repeated commands move
  // on while the hands are still changing. A weapon outside the order has rank -1, and the first
  // loop then covers the whole order.
  const INDEX iRank = plrGetWeaponRank(en_wiLastSelectedWeapon);
  for (INDEX i = iRank + 1; i < PLR_WEAPON_ORDER_COUNT; i++) {
    if (CanSelectWeapon(plr_awiWeaponOrder[i])) return plr_awiWeaponOrder[i];
  }
  // The search wraps round to the start and tries the current weapon last. From rank 14 the first
  // loop is empty and this one begins at the knife.
  for (INDEX i = 0; i <= iRank; i++) {
    if (CanSelectWeapon(plr_awiWeaponOrder[i])) return plr_awiWeaponOrder[i];
  }
  return WI_NONE;
}

INDEX CPlayerPuppetEntity::GetPreviousWeapon(void) {
  const INDEX iRank = plrGetWeaponRank(en_wiLastSelectedWeapon);
  for (INDEX i = iRank - 1; i >= 0; i--) {
    if (CanSelectWeapon(plr_awiWeaponOrder[i])) return plr_awiWeaponOrder[i];
  }
  // The wrap runs from the end down to the current weapon. The test for i >= 0 is needed because
  // iRank may be -1, which alone would let the index run below the array.
  for (INDEX i = PLR_WEAPON_ORDER_COUNT - 1; i >= 0 && i >= iRank; i--) {
    if (CanSelectWeapon(plr_awiWeaponOrder[i])) return plr_awiWeaponOrder[i];
  }
  return WI_NONE;
}

namespace {
// Only this machine's player hears its weapons list.
void PlayWeaponsListChangeSound(CPlayerPuppetEntity *ppup) {
  if (!ppup->IsLocalPlayer()) return;
  CHUD *phud = ppup->en_hhudHeadUpDisplay.Get();
  if (phud == nullptr) return;
  if (CHudElement *phe = phud->FindElement(IDENT("CHorizontalWeaponsListHudElement"))) phe->PlayChangeSound();
}
}  // namespace

void CPlayerPuppetEntity::SelectNextWeapon(BOOL bShowChange) {
  en_bStarShapedWeaponList = FALSE;
  SelectWeaponIndex(GetNextWeapon(), bShowChange, FALSE);
  PlayWeaponsListChangeSound(this);
}

void CPlayerPuppetEntity::SelectPreviousWeapon(BOOL bShowChange) {
  en_bStarShapedWeaponList = FALSE;
  SelectWeaponIndex(GetPreviousWeapon(), bShowChange, FALSE);
  PlayWeaponsListChangeSound(this);
}

void CPlayerPuppetEntity::SelectWeaponIndex(INDEX wi, BOOL bShowChange, BOOL bImmediately) {
  // A refused selection leaves en_wiLastSelectedWeapon alone, so the weapon can come back later.
  // OnObjectReleased selects through here, so en_henCarrying must be empty by then.
  if (en_henCarrying.Get() != nullptr || !CanShootFromSeat()) return;
  MarkNonIdle();
  en_wiLastSelectedWeapon = (WeaponIndex)wi;
  // The right hand goes first, because the double colt case below reads what it holds. From a colt
  // that is not busy only the index changes, so the right hand already counts as double colt and
  // the left one is placed at once.
  PlaceWeaponInHand(wi, bShowChange, PH_RIGHT_HAND, bImmediately);
  if (wi != WI_DOUBLE_COLT) {
    PlaceWeaponInHand(WI_NONE, bShowChange, PH_LEFT_HAND, bImmediately);
  } else if (!bImmediately && GetWeaponIndexInHand(PH_RIGHT_HAND) != WI_DOUBLE_COLT) {
    // The left colt follows once the right one is up.
    en_wiDesiredLeftHandWeapon = WI_DOUBLE_COLT;
  } else {
    PlaceWeaponInHand(WI_DOUBLE_COLT, bShowChange, PH_LEFT_HAND, bImmediately);
  }
}

void CPlayerPuppetEntity::SelectLastWeaponInOrder(BOOL bShowChange, BOOL bImmediately) {
  // With nothing usable this passes WI_NONE, which empties the hands. SelectBestWeapon keeps the
  // held weapon in that case.
  SelectWeaponIndex(GetLastWeaponInOrder(), bShowChange, bImmediately);
}

BOOL CPlayerPuppetEntity::SelectBestWeapon(BOOL bShowChange, BOOL bImmediately) {
  const INDEX wi = GetBestWeapon();
  if (wi == WI_NONE) return FALSE;
  SelectWeaponIndex(wi, bShowChange, bImmediately);
  return TRUE;
}

void CPlayerPuppetEntity::SwitchWeaponOnOutOfAmmo(void) {
  const INDEX wiHeld = GetWeaponIndexInHand(PH_RIGHT_HAND);
  auto SelectFirstOf = [this](std::initializer_list<WeaponIndex> awi) {
    for (const WeaponIndex wi : awi) {
      if (CanSelectWeapon(wi)) {
        SelectWeaponIndex(wi, TRUE, FALSE);
        return TRUE;
      }
    }
    return FALSE;
  };
  // A group without a usable weapon falls through to the general list below. An empty flamer tries
  // the laser, then the flamer itself, and then the minigun and the rest.
  if ((wiHeld == WI_CHAINSAW || wiHeld == WI_FLAMER || wiHeld == WI_LASER) && SelectFirstOf({WI_LASER, WI_FLAMER})) {
    return;
  }
  if ((wiHeld == WI_ROCKET_LAUNCHER || wiHeld == WI_GRENADE_LAUNCHER || wiHeld == WI_CANNON ||
       wiHeld == WI_BROVIK_BOMB) &&
      SelectFirstOf({WI_ROCKET_LAUNCHER, WI_GRENADE_LAUNCHER})) {
    return;
  }
  if (wiHeld >= WI_NONE && wiHeld < WEAPON_COUNT) {
    SelectFirstOf({WI_MINI_GUN, WI_TOMMY_GUN, WI_DOUBLE_SHOTGUN, WI_SINGLE_SHOTGUN, WI_DOUBLE_COLT, WI_COLT, WI_KNIFE});
    return;
  }
  // Reached only with an index outside the weapon range, for which the knife alone is tried.
  SelectFirstOf({WI_KNIFE});
}

void CPlayerPuppetEntity::SelectWeapon(const CString &strWeapon) {
  // A name of exactly 64 characters is still compared.
  if (strWeapon.Length() > _ctMaxWeaponNameLength) return;
  CDataType *pdt = mdFindDataTypeByName("WeaponIndex");
  // The kind is checked first because the static_cast below does not check it.
  if (pdt == nullptr || pdt->dt_slKind != DTK_VALUEFIELD) return;
  const CDataType_ValueField *pdtvf = static_cast<const CDataType_ValueField *>(pdt);
  for (INDEX wi = 0; wi < WEAPON_COUNT; wi++) {
    // Names come from the reflected WeaponIndex type, so a script must give an entry's name.
    // Values without an entry are skipped.
    const CDataType_ValueFieldEntry *pvfe = pdtvf->FindEntryByValue(wi);
    if (pvfe != nullptr && pvfe->vfe_strName == strWeapon) {
      SelectWeaponIndex(wi, TRUE, FALSE);
      return;
    }
  }
}

void CPlayerPuppetEntity::AutoTestBotSwitchToWeapon(INDEX wi) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushINDEX(wi);
  if (!ClientCallRunsHere(as, "AutoTestBotSwitchToWeapon", TRUE)) return;
  // The bot's request counts only during a test run and for a weapon the player can use.
  if (prjIsRunningTest() && CanSelectWeapon((WeaponIndex)wi)) SelectWeaponIndex(wi, TRUE, FALSE);
}
