#pragma once
// A font resource: the glyph cells that text is printed from, and the
// texture they are cut from. Font instances (DefaultFont.h) share one and
// add their own drawing settings.

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Texture/Texture.h"

// The layout of the stored members; fonts of format 1 and below carried a
// texture of an older kind.
#define FNT_FORMAT 2

class CFont : public CResource {
public:
  // The cell of one character on screen, in pixels: the width every character
  // takes when printed with fixed width, and the height of a line.
  PIX fnt_pixScrCellFixWidth = 8;
  PIX fnt_pixScrCellHeight = 16;
  Ptr<CTexture> fnt_ptexFont;

  CDataType *mdGetDataType(void) const override;
};
