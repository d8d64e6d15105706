/*
 * Turns weapon and ammunition indices into carry limits, shot costs and fill ratios by reading
 * fixed tables. The carry limit and a weapon's ammo type also ask the current game info on each
 * call, so nothing is cached and a changed difficulty shows at once; shot cost and name lookup
 * depend on the tables alone. The fill ratio chains the first two: weapon to ammo type, type to
 * limit, then carried amount over limit.
 */
#include "Game/Weapons/AmmoTypes.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cstring>

namespace {

constexpr INDEX _aiBaseMaxAmmo[AMMO_TYPE_COUNT] = {100, 500, 50, 50, 500, 400, 30, 50, 3};
// Indexed by WeaponIndex, so the order must follow that enum. Sniper and cannon are swapped
// between the two enums: weapon 12 uses ammo 7, weapon 13 uses ammo 6.
constexpr AmmoIndex _aaiWeaponAmmo[WEAPON_COUNT] = {
  AI_NONE,  AI_NONE,    AI_NONE,    AI_NONE,   AI_SHELLS,      AI_SHELLS,         AI_BULLETS,      AI_BULLETS,
  AI_ROCKETS, AI_GRENADES, AI_NAPALM, AI_ELECTRICITY, AI_SNIPER_BULLETS, AI_CANNON_BALLS, AI_BROVIK_BOMBS,
};
constexpr INDEX _iMostAmmo = 999;
// The colts cost 1 here although their ammo type is AI_NONE, so a nonzero cost does not mean that
// a weapon draws on a supply.
constexpr INDEX _actAmmoPerShot[WEAPON_COUNT] = {0, 0, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

INDEX GetMaxAmmo(INDEX iAmmoType) {
  if (iAmmoType < 0 || iAmmoType >= AMMO_TYPE_COUNT) return 0;
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (CODEGUARD_CHECK(pgie == nullptr)) return 0;
  const DOUBLE dMax = (DOUBLE)_aiBaseMaxAmmo[iAmmoType] * pgie->en_dpDifficulty.dif_fAmmoQuantityMultiplier;
  // A broken multiplier gives nothing rather than an undefined conversion.
  if (!(dMax > 0.0)) return 0;
  // Capping before the cast keeps a huge product within INDEX; the cast drops fractions. Bombs at
  // multiplier 0.5 give 1.5, so 1; bullets at 2 give 1000, so 999.
  return (INDEX)std::min(dMax, (DOUBLE)_iMostAmmo);
}

INDEX GetWeaponAmmoIndex(INDEX iWeapon) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return AI_NONE;
  const INDEX iGameType = pgie->GetGameType();
  // Other game types ignore the infinite ammunition setting and go on to the table.
  if ((iGameType == GT_SINGLEPLAYER || iGameType == GT_COOPERATIVE) &&
      pgie->en_gamGameParams.sgp_doDifficulty.do_bInfiniteAmmo) {
    return iWeapon == WI_BROVIK_BOMB ? AI_BROVIK_BOMBS : AI_NONE;
  }
  if (iWeapon < 0 || iWeapon >= WEAPON_COUNT) return AI_NONE;
  return _aaiWeaponAmmo[iWeapon];
}

INDEX wpnGetAmmoPerShot(INDEX iWeapon) {
  if (iWeapon < 0 || iWeapon >= WEAPON_COUNT) return _actAmmoPerShot[WI_KNIFE];
  return _actAmmoPerShot[iWeapon];
}

FLOAT CPlayerAmmo::GetWeaponAmmoRatio(INDEX iWeapon) const {
  const INDEX iAmmoType = GetWeaponAmmoIndex(iWeapon);
  if (iAmmoType == AI_NONE) return -1.0f;
  const INDEX iMax = GetMaxAmmo(iAmmoType);
  // A multiplier small enough to truncate the limit to 0 would otherwise divide by zero.
  if (iMax == 0) return 0.0f;
  // The clamp covers a supply above the limit, as after the multiplier drops: 80 shells against a
  // limit of 50 give 1, while 20 give 0.4.
  return std::clamp((FLOAT)pa_aiAmmo[iAmmoType] / (FLOAT)iMax, 0.0f, 1.0f);
}

namespace {

constexpr SDeclEnumEntry _adeeAmmoIndex[] = {
  {AI_NONE, "AI_NONE", "None"},
  {AI_SHELLS, "AI_SHELLS", "Shells"},
  {AI_BULLETS, "AI_BULLETS", "Bullets"},
  {AI_ROCKETS, "AI_ROCKETS", "Rockets"},
  {AI_GRENADES, "AI_GRENADES", "Grenades"},
  {AI_NAPALM, "AI_NAPALM", "Napalm"},
  {AI_ELECTRICITY, "AI_ELECTRICITY", "Electricity"},
  {AI_CANNON_BALLS, "AI_CANNON_BALLS", "Cannon balls"},
  {AI_SNIPER_BULLETS, "AI_SNIPER_BULLETS", "Sniper bullets"},
  {AI_BROVIK_BOMBS, "AI_BROVIK_BOMBS", "Brovik bombs"},
};
// Also searched by GetWeaponIndexByName, so a weapon without an entry here cannot be found by
// name.
constexpr SDeclEnumEntry _adeeWeaponIndex[] = {
  {WI_NONE, "WI_NONE", "None"},
  {WI_KNIFE, "WI_KNIFE", "Knife"},
  {WI_CHAINSAW, "WI_CHAINSAW", "Chainsaw"},
  {WI_COLT, "WI_COLT", "Colt"},
  {WI_DOUBLE_COLT, "WI_DOUBLE_COLT", "Double colt"},
  {WI_SINGLE_SHOTGUN, "WI_SINGLE_SHOTGUN", "Single shotgun"},
  {WI_DOUBLE_SHOTGUN, "WI_DOUBLE_SHOTGUN", "Double shotgun"},
  {WI_TOMMY_GUN, "WI_TOMMY_GUN", "Tommy gun"},
  {WI_MINI_GUN, "WI_MINI_GUN", "Mini gun"},
  {WI_ROCKET_LAUNCHER, "WI_ROCKET_LAUNCHER", "Rocket launcher"},
  {WI_GRENADE_LAUNCHER, "WI_GRENADE_LAUNCHER", "Grenade launcher"},
  {WI_FLAMER, "WI_FLAMER", "Flamer"},
  {WI_LASER, "WI_LASER", "Laser"},
  {WI_SNIPER, "WI_SNIPER", "Sniper"},
  {WI_CANNON, "WI_CANNON", "Cannon"},
  {WI_BROVIK_BOMB, "WI_BROVIK_BOMB", "Brovik bomb"},
};
constexpr SDeclEnumEntry _adeePowerUpIndex[] = {
  {PUI_NONE, "PUI_NONE", "None"},
  {PUI_BROVIK_STRENGTH, "PUI_BROVIK_STRENGTH", "Brovik strength"},
  {PUI_BROVIK_SPEED, "PUI_BROVIK_SPEED", "Brovik speed"},
  {PUI_BROVIK_JUMP, "PUI_BROVIK_JUMP", "Brovik jump"},
  {PUI_BROVIK_DAMAGE, "PUI_BROVIK_DAMAGE", "Brovik damage"},
  {PUI_BROVIK_SCORE, "PUI_BROVIK_SCORE", "Brovik score"},
  {PUI_INVULNERABILITY, "PUI_INVULNERABILITY", "Invulnerability"},
  {PUI_INVISIBILITY, "PUI_INVISIBILITY", "Invisibility"},
};
constexpr SDeclRecord _adrAmmoTypes[] = {
  mdEnum<AmmoIndex>("AmmoIndex", _adeeAmmoIndex),
  mdEnum<WeaponIndex>("WeaponIndex", _adeeWeaponIndex),
  mdEnum<PowerUpIndex>("PowerUpIndex", _adeePowerUpIndex),
};

}  // namespace

BOOL GetWeaponIndexByName(const char *strName, WeaponIndex &wiWeapon) {
  wiWeapon = WI_NONE;
  // Looks at no more than 65 characters, so an unterminated long text is not read to its end.
  if (strName == nullptr || strnlen(strName, 65) > 64) return FALSE;
  for (const SDeclEnumEntry &dee : _adeeWeaponIndex) {
    if (strcmp(dee.dee_strName, strName) != 0) continue;
    wiWeapon = (WeaponIndex)dee.dee_slValue;
    // "WI_NONE" is an entry too and succeeds with WI_NONE, so only the return value tells a match
    // from a failure.
    return TRUE;
  }
  return FALSE;
}

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/AmmoTypes", _adrAmmoTypes);
