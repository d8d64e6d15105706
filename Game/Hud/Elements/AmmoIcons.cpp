#include "Game/Hud/Elements/AmmoIcons.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/GameData/GameDataStartup.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Texture/Texture.h"

CTexture *hudGetAmmoIcon(INDEX iAmmoType) {
  const CStaticStackArray<Ptr<CResource>> &aptxIcons = gdGetAmmoIcons();
  if (CODEGUARD_CHECK(aptxIcons.Count() == 0)) return nullptr;
  if (iAmmoType < 0 || iAmmoType >= aptxIcons.Count()) return nullptr;
  // Reading the pointer resolves the icon's proxy and follows a reload.
  return dynamic_cast<CTexture *>(aptxIcons[iAmmoType].Get());
}
