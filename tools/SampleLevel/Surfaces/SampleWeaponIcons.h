#pragma once
// The icons of the HUD's weapons list, painted by the writer: each weapon's
// outline, muzzle up, in white on a thin dark rim over clear texels, so that
// the list tints it with its colours. Made the same on every run.

#include "Engine/Base/Types.h"

class CImageMatrix;
class CResourceFile;
class CStaticTexture;

// The icons' size in texels: a cell of the list is 27 by 32 at scale 1,
// with its ammunition bar from x = 24.
#define SMP_WEAPON_ICON_WIDTH 24
#define SMP_WEAPON_ICON_HEIGHT 32

// A new texture (not in a file) of the weapon's icon; null outside the
// weapons.
CStaticTexture *smpNewWeaponIcon(INDEX iWeapon);

// The filter drawn behind the HUD's cells: a white square of 8 x 8 texels
// with rounded corners, cut with borders of 3 texels (the corners keep their
// size on any cell) and tinted by the filter colour. The matrix and its
// texture are resources of the file.
CImageMatrix *smpNewHudFilter(CResourceFile *prf);
