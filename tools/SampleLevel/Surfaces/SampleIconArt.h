#pragma once
// Outlines painted into the HUD's icons by the sample writer: rectangles,
// discs and convex quadrilaterals in texels of the icon (x right, y down),
// some cutting holes into the others, drawn white on a thin dark rim over
// clear texels, so that the HUD tints them with its colours. Made the same
// on every run.
//
//   CStaticTexture *ptx = smpPaintIcon({{{smpRect(2, 2, 30, 30), smpDisc(16, 16, 6, TRUE)}}}, 32, 32);

#include "Engine/Base/Types.h"
#include <vector>

class CStaticTexture;

// One part of an outline.
struct SIconPart {
  enum EKind { IP_RECT, IP_DISC, IP_POLYGON } ip_eKind;
  FLOAT ip_af[8];   // rectangle x0, y0, x1, y1; disc x, y, radius; polygon's corners
  INDEX ip_ctCorners = 0;
  BOOL ip_bCut = FALSE;  // cuts the part out of the others of its layer

  BOOL Contains(FLOAT fX, FLOAT fY) const;
};

SIconPart smpRect(FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, BOOL bCut = FALSE);
SIconPart smpDisc(FLOAT fX, FLOAT fY, FLOAT fRadius, BOOL bCut = FALSE);
// A convex quadrilateral, its corners clockwise on the screen.
SIconPart smpQuad(FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, FLOAT fX2, FLOAT fY2, FLOAT fX3, FLOAT fY3);

// A drawing: parts placed at an offset and scale (one shape drawn twice).
struct SIconLayer {
  std::vector<SIconPart> il_aip;
  FLOAT il_fOffsetX = 0.0f, il_fOffsetY = 0.0f, il_fScale = 1.0f;
};

// A share of cover (0 to 1) as a byte of a texel.
UBYTE smpIconByte(FLOAT fCover);

// A new texture (not in a file) of the layers, iWidth x iHeight texels
// without mips (the HUD draws it at its texel size), each texel covered as
// far as 4 x 4 samples find it inside.
// The share of each texel the drawing covers, 4 x 4 samples a texel, row
// by row.
std::vector<FLOAT> smpIconCover(const std::vector<SIconLayer> &ail, INDEX iWidth, INDEX iHeight);
CStaticTexture *smpPaintIcon(const std::vector<SIconLayer> &ail, INDEX iWidth, INDEX iHeight);
