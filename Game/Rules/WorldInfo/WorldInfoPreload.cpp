// The resources every level of the game needs, requested when the world
// information is set up so that the first shot, pick-up or HUD frame finds
// them loaded, and held for the world's life.

#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Project/Databases/ToolDatabases.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Weapons/AmmoTypes.h"
#include "Game/Weapons/Params/WeaponParamsFiles.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include <vector>

#define WIE_PLAYER_PARAMS_FILE "Content/BrovikVimo/Databases/EntityParams/PlayerPuppet.ep"
#define WIE_PLAYER_MODEL_FILE "Content/BrovikVimo/Models/Player/BrovikJorr/BrovikJorr.mdl"
#define WIE_HUD_PARAMS_FILE "Content/BrovikVimo/Databases/HudParams.rsc"
#define WIE_BULLET_TRAIL_1_FILE "Content/BrovikVimo/Textures/Effects/Bullets/BulletTrail_01.tex"
#define WIE_BULLET_TRAIL_2_FILE "Content/BrovikVimo/Textures/Effects/Bullets/BulletTrail_02.tex"
#define WIE_HOT_BULLET_FILE "Content/BrovikVimo/Models/Projectiles/HotBullet/HotBullet.mdl"
#define WIE_SHALLOW_WATER_FILE "Content/BrovikVimo/Databases/Materials/ShallowWater.mat"

void CWorldInfoEntity::PreloadResources(void) {
  std::vector<CString> astrFiles;
  // The weapons a player can be given (the bomb is the level's own); the
  // second file of each is the one its shots are drawn and fed with.
  const ULONG ulWeapons = chtGetFullWeaponSet();
  for (INDEX iWeapon = 0; iWeapon < WI_BROVIK_BOMB; iWeapon++) {
    if ((ulWeapons & (1UL << iWeapon)) == 0) continue;
    for (const CString &strFile : {wpnGetWeaponParamsFile(iWeapon), GetWeaponParamsPath(iWeapon)}) {
      if (!strFile.IsEmpty()) astrFiles.push_back(strFile);
    }
  }
  const CString strGenericTools = prjGetToolDatabaseFileName(IDENT("GenericEntity"));
  if (!strGenericTools.IsEmpty()) astrFiles.push_back(strGenericTools);
  for (const char *strFile : {WIE_PLAYER_PARAMS_FILE, WIE_PLAYER_MODEL_FILE, WIE_HUD_PARAMS_FILE,
                              WIE_BULLET_TRAIL_1_FILE, WIE_BULLET_TRAIL_2_FILE, WIE_HOT_BULLET_FILE}) {
    astrFiles.push_back(strFile);
  }

  // A second set-up asks again; what the stock holds is shared.
  en_arodhUnreferencedResources.PopAll();
  for (const CString &strFile : astrFiles) {
    resObtainResource(en_arodhUnreferencedResources.Push(), mdTypeOf<CResource>(), 1, FALSE, FALSE, 3, strFile, "");
  }

  Ptr<CResource> presWater;
  resObtainResource(presWater, mdTypeOf<CJorrMaterial>(), 0, FALSE, FALSE, 3, WIE_SHALLOW_WATER_FILE, "");
  en_pmaShallowWater = dynamic_cast<CJorrMaterial *>(presWater.Get());
}
