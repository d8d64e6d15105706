#pragma once
// The parameter files of the sample player's weapons, the knife and the
// colt, of each kind's own classes: each weapon's model is a small box whose
// animations bring it up, let it idle, fire, grow bored and reload; the
// rendering parameters keep their defaults.

#include "Engine/Base/Types.h"

class CResourceFile;

// Where the sample archive keeps them.
#define SMP_KNIFE_PARAMS_FILE "Content/BrovikVimo/Databases/EntityParams/KnifeWeapon.ep"
#define SMP_KNIFE_RENDERING_FILE "Content/BrovikVimo/Databases/EntityParams/KnifeWeaponRendering.ep"
#define SMP_COLT_PARAMS_FILE "Content/BrovikVimo/Databases/EntityParams/ColtWeapon.ep"
#define SMP_COLT_RENDERING_FILE "Content/BrovikVimo/Databases/EntityParams/ColtWeaponRendering.ep"

// The weapon parameters' file of the name, its model kept in it; the colt
// recoils a quarter of a second and reloads after six shots.
CResourceFile *smpNewWeaponParamsFile(const char *strName, BOOL bColt);
// The rendering parameters' file of the name: the defaults.
CResourceFile *smpNewWeaponRenderingFile(const char *strName, BOOL bColt);
