#pragma once
// The parameter files of the sample player's weapons, the knife, the colt
// and the single shotgun, of each kind's own classes: each weapon's model is
// a few small boxes whose animations bring it up, let it idle, fire, grow
// bored and reload; the rendering parameters place it in the right hand.

#include "Engine/Base/Types.h"

class CResourceFile;

// Where the sample archive keeps them.
#define SMP_KNIFE_PARAMS_FILE "Content/BrovikVimo/Databases/EntityParams/KnifeWeapon.ep"
#define SMP_KNIFE_RENDERING_FILE "Content/BrovikVimo/Databases/EntityParams/KnifeWeaponRendering.ep"
#define SMP_COLT_PARAMS_FILE "Content/BrovikVimo/Databases/EntityParams/ColtWeapon.ep"
#define SMP_COLT_RENDERING_FILE "Content/BrovikVimo/Databases/EntityParams/ColtWeaponRendering.ep"
#define SMP_SHOTGUN_PARAMS_FILE "Content/BrovikVimo/Databases/EntityParams/SingleShotgunWeapon.ep"
#define SMP_SHOTGUN_RENDERING_FILE "Content/BrovikVimo/Databases/EntityParams/SingleShotgunWeaponRendering.ep"

enum ESmpWeapon : INDEX {
  SMW_KNIFE,
  SMW_COLT,
  SMW_SHOTGUN,  // the one that uses ammunition (shells)
};

// The weapon parameters' file of the name, its model kept in it; the colt
// recoils a quarter of a second and reloads after six shots, the shotgun
// recoils half a second.
CResourceFile *smpNewWeaponParamsFile(const char *strName, ESmpWeapon esw);
// The rendering parameters' file of the name.
CResourceFile *smpNewWeaponRenderingFile(const char *strName, ESmpWeapon esw);
