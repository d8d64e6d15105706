/*
 * Turns a weapon index into what belongs to that kind of weapon: a new properties object or the
 * identifier its damage is reported under. A new kind needs a case in the switch and a name in the
 * table, as neither is derived from the other.
 */
#include "Game/Weapons/Kinds/WeaponKinds.h"
#include "Game/Weapons/Kinds/BrovikBombWeapon.h"
#include "Game/Weapons/Kinds/CannonWeapon.h"
#include "Game/Weapons/Kinds/ChainsawWeapon.h"
#include "Game/Weapons/Kinds/FlamerWeapon.h"
#include "Game/Weapons/Kinds/GrenadeLauncherWeapon.h"
#include "Game/Weapons/Kinds/KnifeWeapon.h"
#include "Game/Weapons/Kinds/LaserWeapon.h"
#include "Game/Weapons/Kinds/RocketLauncherWeapon.h"
#include "Game/Weapons/Kinds/Shooters/ColtWeapon.h"
#include "Game/Weapons/Kinds/Shooters/DoubleShotgunWeapon.h"
#include "Game/Weapons/Kinds/Shooters/MiniGunWeapon.h"
#include "Game/Weapons/Kinds/Shooters/SingleShotgunWeapon.h"
#include "Game/Weapons/Kinds/Shooters/SniperWeapon.h"
#include "Game/Weapons/Kinds/Shooters/TommyGunWeapon.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// Each call makes a new object and keeps no pointer to it, so it is the caller's to look after. T
// has to derive from CBaseWeaponProperties for the return to compile.
template<class T> CBaseWeaponProperties *NewKindProperties(void) { return new (mdTypeOf<T>()) T; }

}  // namespace

// Gives null for an index without a case, so callers have to check the result.
CBaseWeaponProperties *wpnCreateWeaponProperties(WeaponIndex wi) {
  switch (wi) {
    case WI_KNIFE: return NewKindProperties<CKnifeWeaponProperties>();
    case WI_CHAINSAW: return NewKindProperties<CChainsawWeaponProperties>();
    // One Colt and two share a properties class, just as they share a name in the table below.
    case WI_COLT:
    case WI_DOUBLE_COLT: return NewKindProperties<CColtWeaponProperties>();
    case WI_SINGLE_SHOTGUN: return NewKindProperties<CSingleShotgunWeaponProperties>();
    case WI_DOUBLE_SHOTGUN: return NewKindProperties<CDoubleShotgunWeaponProperties>();
    case WI_TOMMY_GUN: return NewKindProperties<CTommyGunWeaponProperties>();
    case WI_MINI_GUN: return NewKindProperties<CMiniGunWeaponProperties>();
    case WI_ROCKET_LAUNCHER: return NewKindProperties<CRocketLauncherWeaponProperties>();
    case WI_GRENADE_LAUNCHER: return NewKindProperties<CGrenadeLauncherWeaponProperties>();
    case WI_FLAMER: return NewKindProperties<CFlamerWeaponProperties>();
    case WI_LASER: return NewKindProperties<CLaserWeaponProperties>();
    case WI_SNIPER: return NewKindProperties<CSniperWeaponProperties>();
    case WI_CANNON: return NewKindProperties<CCannonWeaponProperties>();
    case WI_BROVIK_BOMB: return NewKindProperties<CBrovikBombWeaponProperties>();
    default: return nullptr;
  }
}

const IDENT &wpnGetDamageInflictorIdentifier(WeaponIndex wi) {
  // Names are picked by position, so their order must follow the values of WeaponIndex. Too many
  // names fail to compile, but too few leave default identifiers at the end without any error.
  static const IDENT _aidWeapons[WEAPON_COUNT] = {
    IDENT("Knife"),          IDENT("Chainsaw"),        IDENT("Colt"),   IDENT("Colt"),
    IDENT("SingleShotgun"),  IDENT("DoubleShotgun"),   IDENT("TommyGun"), IDENT("MiniGun"),
    IDENT("RocketLauncher"), IDENT("GrenadeLauncher"), IDENT("Flamer"), IDENT("Laser"),
    IDENT("Sniper"),         IDENT("Cannon"),          IDENT("BrovikBomb"),
  };
  static const IDENT _idNone;
  // Checks both ends before indexing. The result is a reference to a static object in either case,
  // so it stays valid after the call.
  if (wi < 0 || wi >= WEAPON_COUNT) return _idNone;
  return _aidWeapons[wi];
}
