#pragma once
// The pictures of the sample content's menus, painted by the writer: the
// main panel's shade, grid and border, the widgets' key cap, sharp border
// and fill, and the two logos. Shapes come from the icon outlines
// (SampleIconArt.h); colours are made to be tinted by the palette where the
// menus tint them (borders, grid, key caps: white) and kept where they are
// drawn as they are (the panel's shade, the game logo). Made the same on
// every run. Each matrix and its texture are resources of the file.

#include "Engine/Base/Types.h"
#include <vector>

class CImageMatrix;
class CResourceFile;
class CStaticTexture;

// The panel's shade: a dark, translucent blue-grey, a little lighter at the
// top, with premultiplied colours (the frame blends it so); stretched.
CImageMatrix *smpNewMenuPanelShade(CResourceFile *prf);
// The panel's grid: thin white lines over clear texels, every fourth one
// brighter; stretched over the panel and added in the grid colour.
CImageMatrix *smpNewMenuPanelGrid(CResourceFile *prf);
// The panel's border: a white line round the edge with a faint inner glow
// and brighter corners, the centre clear; cut so that the edge keeps its
// texel size.
CImageMatrix *smpNewMenuPanelBorder(CResourceFile *prf);
// A key cap: a rounded outline with a faint face; sharp: the same square.
CImageMatrix *smpNewWidgetBorder(CResourceFile *prf, BOOL bSharp);
// A rounded white fill (slider bars, check marks, scroll handles).
CImageMatrix *smpNewWidgetFill(CResourceFile *prf);

// The game's logo: "VIMO" in the menus' green, paler at the top, on a dark
// rim over clear texels, in the lower part of a picture 128 x 80.
CStaticTexture *smpNewGameLogo(CResourceFile *prf);
// The maker's mark: a white ring round a "V", drawn faint by the frame.
CStaticTexture *smpNewMakerLogo(CResourceFile *prf);

// A texture of the texels (packed colours, rows from the top), held by the
// file; and a matrix of a texture whose borders keep iBorder texels on each
// side (none for 0), held by the file too.
CStaticTexture *smpNewMenuArtTexture(CResourceFile *prf, INDEX iW, INDEX iH, const std::vector<ULONG> &aul);
CImageMatrix *smpNewMenuArtMatrix(CResourceFile *prf, CStaticTexture *ptx, INDEX iBorder);
