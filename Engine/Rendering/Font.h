#pragma once
// A font resource: the glyph cells that text is printed from. Font instances
// (DefaultFont.h) share one and add their own drawing settings.

#include "Engine/Files/Resources/Resource.h"

class CFont : public CResource {
public:
  // The cell of one character on screen, in pixels: the width every character
  // takes when printed with fixed width, and the height of a line.
  PIX fnt_pixScrCellFixWidth = 8;
  PIX fnt_pixScrCellHeight = 16;

  CDataType *mdGetDataType(void) const override;
};
