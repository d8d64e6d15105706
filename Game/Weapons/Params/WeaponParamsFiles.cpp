#include "Game/Weapons/Params/WeaponParamsFiles.h"
#include "Engine/Files/FileSystems/FileSystem.h"

#define WPN_PARAMS_FOLDER "Content/BrovikVimo/Databases/EntityParams/"

CString wpnGetWeaponParamsFile(INDEX iWeapon) {
  // By weapon index; the last entry has no weapon of its own.
  static const char *const astrWeapons[WPN_WEAPON_COUNT] = {
    "Knife", "Chainsaw", "Colt", "SingleShotgun", "DoubleShotgun", "TommyGun", "MiniGun", "RocketLauncher",
    "GrenadeLauncher", "Flamer", "Laser", "Sniper", "Cannon", "BrovikBomb", "",
  };
  if (iWeapon < 0 || iWeapon >= WPN_WEAPON_COUNT || astrWeapons[iWeapon][0] == 0) return CString();
  const CString strFile = CString(WPN_PARAMS_FOLDER) + astrWeapons[iWeapon] + ".ep";
  return filFileExists(strFile) ? strFile : CString();
}
