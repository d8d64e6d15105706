// The player's two hands: making the weapon entity for a hand, changing a
// hand's weapon (waiting for the held one to be put down), the double colt
// made of two colts, the hands during rides, and the fire buttons.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/Kinds/WeaponKinds.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Network/NetworkState.h"

namespace {

Handle<CEntity> &HandHandle(CPlayerPuppetEntity *ppup, PlayerHand ph) {
  return ph == PH_RIGHT_HAND ? ppup->en_henCurrentRightHandWeapon : ppup->en_henCurrentLeftHandWeapon;
}

WeaponIndex &DesiredWeapon(CPlayerPuppetEntity *ppup, PlayerHand ph) {
  return ph == PH_RIGHT_HAND ? ppup->en_wiDesiredRightHandWeapon : ppup->en_wiDesiredLeftHandWeapon;
}

BOOL IsPuttingDown(const CBaseWeaponEntity *penWeapon) { return penWeapon->en_wsState == WS_PUTTING_DOWN; }

// Between the colt and the double colt the held colt only changes its index.
BOOL IsColtPairChange(INDEX wiHeld, INDEX wiWanted) {
  return (wiHeld == WI_COLT && wiWanted == WI_DOUBLE_COLT) || (wiHeld == WI_DOUBLE_COLT && wiWanted == WI_COLT);
}

BOOL HoldsWeapon(CPlayerPuppetEntity *ppup, const CBaseWeaponEntity *penWeapon) {
  return penWeapon != nullptr &&
         (ppup->GetHandWeapon(PH_RIGHT_HAND) == penWeapon || ppup->GetHandWeapon(PH_LEFT_HAND) == penWeapon);
}

// The hand's weapon leaves at once, its tool with it.
void RemoveHandWeaponAtOnce(CPlayerPuppetEntity *ppup, PlayerHand ph) {
  CBaseWeaponEntity *penWeapon = ppup->GetHandWeapon(ph);
  HandHandle(ppup, ph) = nullptr;
  if (penWeapon == nullptr) return;
  ppup->srvStoreTool(penWeapon->GetHandTool(), TRUE);
  penWeapon->Delete();
}

// The hand's weapon starts going down with its tool; the new one comes
// when it reports that it is gone.
void StartPuttingDown(CPlayerPuppetEntity *ppup, CBaseWeaponEntity *penWeapon) {
  ppup->srvStoreTool(penWeapon->GetHandTool(), FALSE);
  penWeapon->PutDown(FALSE);
  ppup->en_tmLastWeaponChange = prjGetCurrentTime();
}

}  // namespace

CBaseWeaponEntity *CPlayerPuppetEntity::GetHandWeapon(PlayerHand ph) const {
  CEntity *pen = (ph == PH_RIGHT_HAND ? en_henCurrentRightHandWeapon : en_henCurrentLeftHandWeapon).Get();
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CBaseWeaponEntity>())) return nullptr;
  return static_cast<CBaseWeaponEntity *>(pen);
}

INDEX CPlayerPuppetEntity::GetWeaponIndexInHand(PlayerHand ph) {
  const CBaseWeaponEntity *penWeapon = GetHandWeapon(ph);
  return penWeapon != nullptr ? penWeapon->en_wiWeaponIndex : WI_NONE;
}

INDEX CPlayerPuppetEntity::GetWeaponInRightHand(void) { return GetWeaponIndexInHand(PH_RIGHT_HAND); }

BOOL CPlayerPuppetEntity::HandsHoldDifferentWeapons(CBaseWeaponEntity *penWeapon) {
  const CBaseWeaponEntity *penRight = GetHandWeapon(PH_RIGHT_HAND);
  const CBaseWeaponEntity *penLeft = GetHandWeapon(PH_LEFT_HAND);
  return penRight != nullptr && penLeft != nullptr && penRight->en_wiWeaponIndex != penLeft->en_wiWeaponIndex &&
         penWeapon != nullptr && penWeapon->en_bRightHandWeapon;
}

BOOL CPlayerPuppetEntity::IsFireButtonOfWeaponHandPressed(CBaseWeaponEntity *penWeapon) {
  return IsActionBitSet(HandsHoldDifferentWeapons(penWeapon) ? 1 : 0);
}

void CPlayerPuppetEntity::PutWeaponIntoHand(WeaponIndex wi, PlayerHand ph, BOOL bImmediately) {
  // A client gets the server's weapons by replication.
  if (netIsClient() || wi == WI_NONE || !en_piPlayerInventory.HasWeapon(wi)) return;
  if (ph != PH_RIGHT_HAND && ph != PH_LEFT_HAND) return;
  // A weapon left in the hand would stay in the world without an owner's
  // handle.
  RemoveHandWeaponAtOnce(this, ph);
  CBaseWeaponProperties *pbwp = wpnCreateWeaponProperties(wi);
  if (pbwp == nullptr) return;
  pbwp->ep_henOwner = Handle<CEntity>(this);
  pbwp->ep_bRightHandWeapon = ph == PH_RIGHT_HAND;
  CEntity *pen = pbwp->CBaseProperties::CreateEntity();
  obDeleteObject(pbwp);
  CBaseWeaponEntity *penWeapon = nullptr;
  if (pen != nullptr && mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CBaseWeaponEntity>())) {
    penWeapon = static_cast<CBaseWeaponEntity *>(pen);
  } else if (pen != nullptr) {
    pen->Delete();
  }
  HandHandle(this, ph) = Handle<CEntity>(penWeapon);
  if (penWeapon == nullptr) return;
  if (wi == WI_DOUBLE_COLT) penWeapon->en_wiWeaponIndex = WI_DOUBLE_COLT;
  penWeapon->BringUp(bImmediately);
  DrawTool(penWeapon->GetHandTool(), bImmediately);
}

void CPlayerPuppetEntity::PlaceWeaponInHand(INDEX wi, BOOL bShowChange, PlayerHand ph, BOOL bImmediately) {
  if (ph != PH_RIGHT_HAND && ph != PH_LEFT_HAND) return;
  if (wi != WI_NONE && !en_piPlayerInventory.HasWeapon(wi)) return;
  en_bShowChangeInWeaponsList = bShowChange;
  DesiredWeapon(this, ph) = (WeaponIndex)wi;
  CBaseWeaponEntity *penHeld = GetHandWeapon(ph);
  if (penHeld != nullptr && penHeld->en_wiWeaponIndex == wi && !IsPuttingDown(penHeld)) return;
  if (bImmediately) {
    RemoveHandWeaponAtOnce(this, ph);
    PutWeaponIntoHand((WeaponIndex)wi, ph, TRUE);
    return;
  }
  // A busy weapon in either hand holds the change back; the desired index
  // is kept for the next try.
  const PlayerHand phOther = ph == PH_RIGHT_HAND ? PH_LEFT_HAND : PH_RIGHT_HAND;
  CBaseWeaponEntity *penOther = GetHandWeapon(phOther);
  if (penOther != nullptr && penOther->IsBusy()) return;
  if (penHeld == nullptr) {
    PutWeaponIntoHand((WeaponIndex)wi, ph, FALSE);
    return;
  }
  if (penHeld->IsBusy() || IsPuttingDown(penHeld)) return;
  if (ph == PH_RIGHT_HAND && IsColtPairChange(penHeld->en_wiWeaponIndex, wi)) {
    penHeld->en_wiWeaponIndex = (WeaponIndex)wi;
    return;
  }
  StartPuttingDown(this, penHeld);
}

void CPlayerPuppetEntity::DeleteHandWeapons(void) {
  for (Handle<CEntity> *phen : {&en_henCurrentRightHandWeapon, &en_henCurrentLeftHandWeapon}) {
    CEntity *pen = phen->Get();
    *phen = nullptr;
    if (pen != nullptr) pen->Delete();
  }
}

void CPlayerPuppetEntity::OnWeaponRemoved(CBaseWeaponEntity *penWeapon) {
  if (penWeapon == nullptr) return;
  const PlayerHand phGone = penWeapon->en_bRightHandWeapon ? PH_RIGHT_HAND : PH_LEFT_HAND;
  // A weapon already replaced in its hand no longer speaks for it.
  if (HandHandle(this, phGone).Get() == penWeapon) HandHandle(this, phGone) = nullptr;
  for (const PlayerHand ph : {PH_RIGHT_HAND, PH_LEFT_HAND}) {
    if (GetHandWeapon(ph) == nullptr && DesiredWeapon(this, ph) != WI_NONE) PutWeaponIntoHand(DesiredWeapon(this, ph), ph, FALSE);
  }
}

void CPlayerPuppetEntity::CheckWeapons(void) {
  for (const PlayerHand ph : {PH_RIGHT_HAND, PH_LEFT_HAND}) {
    const CBaseWeaponEntity *penHeld = GetHandWeapon(ph);
    const WeaponIndex wiDesired = DesiredWeapon(this, ph);
    if ((penHeld == nullptr && wiDesired != WI_NONE) || (penHeld != nullptr && penHeld->en_wiWeaponIndex != wiDesired)) {
      PlaceWeaponInHand(wiDesired, TRUE, ph, FALSE);
    }
  }
}

void CPlayerPuppetEntity::OnWeaponReady(CBaseWeaponEntity *penWeapon) {
  if (!HoldsWeapon(this, penWeapon)) return;
  CheckWeapons();
}

void CPlayerPuppetEntity::CantBeUsed(CBaseWeaponEntity *penWeapon) {
  // A weapon already replaced in its hand no longer speaks for it.
  if (!HoldsWeapon(this, penWeapon)) return;
  SwitchWeaponOnOutOfAmmo();
}

void CPlayerPuppetEntity::PutBothWeaponsAway(void) {
  for (const PlayerHand ph : {PH_RIGHT_HAND, PH_LEFT_HAND}) {
    DesiredWeapon(this, ph) = WI_NONE;
    CBaseWeaponEntity *penHeld = GetHandWeapon(ph);
    if (penHeld != nullptr && !IsPuttingDown(penHeld)) StartPuttingDown(this, penHeld);
  }
}

void CPlayerPuppetEntity::StoreToolsBeforeRiding(void) {
  PutBothWeaponsAway();
  CLeggedPuppetEntity::StoreToolsBeforeRiding();
}

void CPlayerPuppetEntity::RestoreToolsAfterRiding(void) {
  CLeggedPuppetEntity::RestoreToolsAfterRiding();
  SelectWeaponIndex(en_wiLastSelectedWeapon, TRUE, FALSE);
}

void CPlayerPuppetEntity::SetCurrentWeapon(WeaponIndex wiWeapon, PlayerHand phPlayerHand, BOOL bImmediatelly) {
  PutWeaponIntoHand(wiWeapon, phPlayerHand, bImmediatelly);
}

// The weapons read the player's fire bits themselves; only the second
// button's press reaches the right weapon.
void CPlayerPuppetEntity::FireButtonPressed(INDEX iButton, BOOL bHold) {
  (void)bHold;
  MarkNonIdle();
  if (en_henCarrying.Get() != nullptr || iButton != 1) return;
  if (CBaseWeaponEntity *penRight = GetHandWeapon(PH_RIGHT_HAND)) penRight->AltFirePressed();
}

void CPlayerPuppetEntity::FireButtonReleased(INDEX iButton) {
  CLeggedPuppetEntity::FireButtonReleased(iButton);
  CBaseWeaponEntity *penRight = GetHandWeapon(PH_RIGHT_HAND);
  CBaseWeaponEntity *penLeft = GetHandWeapon(PH_LEFT_HAND);
  if (penRight == nullptr && penLeft == nullptr) return;
  const BOOL bBoth = penRight != nullptr && penLeft != nullptr;
  if (iButton == 0) {
    if (bBoth && penRight->en_wiWeaponIndex == penLeft->en_wiWeaponIndex) {
      penLeft->FireReleased();
      penRight->FireReleased();
    } else if (penLeft != nullptr) {
      penLeft->FireReleased();
    } else {
      penRight->FireReleased();
    }
  } else if (iButton == 1) {
    if (bBoth && penRight->en_wiWeaponIndex != penLeft->en_wiWeaponIndex) {
      penRight->FireReleased();
    } else if (penRight != nullptr) {
      penRight->AltFireReleased();
    }
  }
}

void CPlayerPuppetEntity::ReleaseBothFireButtons(void) {
  FireButtonReleased(0);
  FireButtonReleased(1);
}
