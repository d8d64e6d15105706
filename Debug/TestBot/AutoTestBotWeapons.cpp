// The test bot's choice of weapon for a target's distance: close, middle,
// long (which decides where it overlaps the middle) and far preference
// lists, each the first weapon the puppet owns.
#include "Debug/TestBot/AutoTestBot.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Weapons/AmmoTypes.h"

namespace {
constexpr INDEX _aiAtbCloseWeapons[] = {WI_CHAINSAW, WI_KNIFE};
constexpr INDEX _aiAtbMiddleWeapons[] = {WI_SINGLE_SHOTGUN, WI_DOUBLE_SHOTGUN, WI_FLAMER, WI_DOUBLE_COLT, WI_COLT};
constexpr INDEX _aiAtbLongWeapons[] = {WI_MINI_GUN, WI_TOMMY_GUN, WI_ROCKET_LAUNCHER, WI_DOUBLE_COLT, WI_COLT};
constexpr INDEX _aiAtbFarWeapons[] = {WI_SNIPER,      WI_MINI_GUN, WI_TOMMY_GUN, WI_ROCKET_LAUNCHER,
                                      WI_DOUBLE_COLT, WI_COLT,     WI_LASER};

// Squared distances of the bands: 3 m, 15 m, and the long band's 12 to
// 50 m.
constexpr FLOAT _fAtbCloseRange2 = 9.0f;
constexpr FLOAT _fAtbMiddleRange2 = 225.0f;
constexpr FLOAT _fAtbLongFrom2 = 144.0f;
constexpr FLOAT _fAtbLongRange2 = 2500.0f;

// What a fight falls back to after one that made no progress: a weapon
// whose hits land at once.
BOOL AtbFiresBullets(INDEX wi) {
  return wi == WI_COLT || wi == WI_DOUBLE_COLT || wi == WI_TOMMY_GUN || wi == WI_MINI_GUN || wi == WI_SNIPER;
}

template<size_t N> constexpr INDEX AtbCount(const INDEX (&)[N]) { return (INDEX)N; }
}  // namespace

INDEX CAutoTestBotEntity::FindOwnedWeapon(const INDEX *aiWeapons, INDEX ctWeapons) {
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr || aiWeapons == nullptr) return WI_NONE;
  for (INDEX i = 0; i < ctWeapons; i++) {
    const INDEX wi = aiWeapons[i];
    if (en_bForceBulletFiringWeapon && !AtbFiresBullets(wi)) continue;
    if (ppup->en_piPlayerInventory.HasWeapon(wi)) return wi;
  }
  return WI_NONE;
}

BOOL CAutoTestBotEntity::SelectWeaponForDistance(FLOAT fDistance2) {
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr) return FALSE;
  // A later band overrides an earlier one; a distance that is no number
  // falls in none.
  INDEX wi = WI_NONE;
  if (fDistance2 <= _fAtbCloseRange2) {
    wi = FindOwnedWeapon(_aiAtbCloseWeapons, AtbCount(_aiAtbCloseWeapons));
  } else if (fDistance2 <= _fAtbMiddleRange2) {
    wi = FindOwnedWeapon(_aiAtbMiddleWeapons, AtbCount(_aiAtbMiddleWeapons));
  }
  if (fDistance2 >= _fAtbLongFrom2 && fDistance2 <= _fAtbLongRange2) {
    wi = FindOwnedWeapon(_aiAtbLongWeapons, AtbCount(_aiAtbLongWeapons));
  }
  if (fDistance2 > _fAtbLongRange2) wi = FindOwnedWeapon(_aiAtbFarWeapons, AtbCount(_aiAtbFarWeapons));
  if (wi == WI_NONE) return FALSE;
  if (wi != ppup->GetWeaponInRightHand()) ppup->AutoTestBotSwitchToWeapon(wi);
  return TRUE;
}
