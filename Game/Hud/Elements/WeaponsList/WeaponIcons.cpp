#include "Game/Hud/Elements/WeaponsList/WeaponIcons.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/GameData/GameDataStartup.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Texture/Texture.h"

CTexture *hudGetWeaponIcon(INDEX iWeapon) {
  const CStaticStackArray<Ptr<CResource>> &aptxIcons = gdGetWeaponIcons();
  if (CODEGUARD_CHECK(aptxIcons.Count() == 0)) return nullptr;
  if (iWeapon < 0 || iWeapon >= aptxIcons.Count()) return nullptr;
  // Reading the pointer resolves the icon's proxy and follows a reload.
  return dynamic_cast<CTexture *>(aptxIcons[iWeapon].Get());
}
