#pragma once
// The look of the sample HUD's gauges, painted by the writer: the icons of
// health, armour and the nine kinds of ammunition (white outlines on a thin
// dark rim, tinted by the HUD), the pieces of the two-phase bars, and what
// the HUD parameter database of the sample takes from them. Made the same on
// every run.
//
//   smpDressHudDatabase(prf, phed);  // before the file is written

#include "Engine/Base/Types.h"

class CHudElementsParamsDatabase;
class CResourceFile;
class CStaticTexture;

// The gauges' icons, in texels.
#define SMP_GAUGE_ICON_SIZE 32

// A new texture (not in a file) of the health's icon, a cross.
CStaticTexture *smpNewHealthIcon(void);
// Of the armour's icon, a shield.
CStaticTexture *smpNewArmorIcon(void);
// Of the icon of an ammunition type (AmmoIndex); null outside them.
CStaticTexture *smpNewAmmoIcon(INDEX iAmmo);

// The pieces of a bar, in the order of the bar parameters' textures.
enum ESmpBarPiece : INDEX {
  SBP_FILL_TILE,
  SBP_FILL_BOX_CORNER,
  SBP_FILL_CORNER,
  SBP_TILE,
  SBP_CORNER,
  SBP_FILL_CORNER2,
  SBP_FILL_TILE2,
  SBP_HOLDER,
  SBP_HOLDER_TILE,
  SBP_HIGHLIGHT,
  SBP_COUNT,
};
// The bar's height in texels: the holder tile's, on which every piece is
// centred.
#define SMP_BAR_HEIGHT 14
// A new texture of the piece: the fills white (the bar tints them with its
// gradients), the frame white over a clear inside, the holder white (tinted
// by the holder colour).
CStaticTexture *smpNewBarPiece(ESmpBarPiece ebp);

// Gives the database's records what they draw with, as resources of the
// file: the filter behind the gauges, the font of their values, the icons of
// the health and armour records and the bar parameters of both. The
// ammunition's icons are files of their own (smpNewAmmoIcon).
void smpDressHudDatabase(CResourceFile *prf, CHudElementsParamsDatabase *phed);
