#pragma once
// The default font that text drawing and measuring use when given none, and
// the plain text calls on it. Glyphs are drawn from the font resource's
// texture; while no font resource is loaded the calls measure but put
// nothing on screen.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Rendering/Font.h"

class CFontInstance {
public:
  Ptr<CFont> fi_pfFont;            // shared font resource; null = none loaded
  COLOR fi_colColor = 0xFFFFFFFFUL;
  ULONG fi_ulFlags = 0;
  FLOAT fi_fScale = 1.0f;
  PIX fi_pixFixedWidth = -1;       // -1 = none
  PIX fi_pixCellWidth = 8;         // the cell while no font is loaded, unscaled
  PIX fi_pixCellHeight = 16;

  CFontInstance() = default;
  CFontInstance(const CFontInstance &fi) = default;
  CFontInstance &operator=(const CFontInstance &fi) = default;
  // Destroying the default font clears the default font.
  ~CFontInstance();
  // Size in a mode: 8 = pixels of cell height.
  void SetSize(INDEX iMode, FLOAT fSize);
  // The instance's own fixed width unless it is -1, else the font's fixed
  // cell width (after following a reloaded font), else the instance's cell.
  PIX GetFixedWidth(void) const;
};

// The default font keeps a pointer to the instance.
void gfxSetDefaultFont(CFontInstance *pfi);
CFontInstance *gfxGetDefaultFont(void);
// Prints text with the default font at a position in a colour.
void gfxDrawText3D(const char *strText, const Vector3f &vPos, COLOR col);
// Prints at (x, y, 0) in the font's colour; without a default font it trips
// the code guard once.
void gfxPrintText3D(const char *strText, FLOAT fX, FLOAT fY);
// Width and height of a text (lines split at "\n") in a font (null: default).
Vector2f txtMeasureText(const CFontInstance *pfi, const char *strText);
// The text with line breaks so that each line fits the width (breaking at
// spaces where it can, else inside a word).
CString txtWrapText(const char *strText, const CFontInstance *pfi, FLOAT fWidth);
// Where the lines of a text go in a box (its corner and size), with the
// default font: lines split at "\n", each as high as the letter "A";
// horizontal alignment 0 left, 1 right, 2 centred, per line; vertical 0 top,
// 1 bottom, 2 centred, the lines as one block. Appends each line's text and
// top-left position.
struct STextLinePlace {
  CString tlp_strLine;
  Vector2f tlp_vPos;
};
void txtLayoutTextInBox(CStaticStackArray<STextLinePlace> &atlp, const char *strText, const Vector2f &vPos,
                        const Vector2f &vSize, INDEX iHorizontal, INDEX iVertical);
// Draws those lines in the colour; nothing without a default font.
void txtPrintTextInBox(const char *strText, const Vector2f &vPos, const Vector2f &vSize, COLOR col, INDEX iHorizontal,
                       INDEX iVertical);
// Texts drawn so far (while no glyphs can be drawn, the count shows the calls).
INDEX gfxGetTextDrawCount(void);
