#pragma once
// The plain text calls on the default font instance: printing a text at a
// point and text lines in a box.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextLayout.h"

// Prints text with the default font at a position in a colour.
void gfxDrawText3D(const char *strText, const Vector3f &vPos, COLOR col);
// Prints at (x, y, 0) in the font's colour; without a default font it trips
// the code guard once.
void gfxPrintText3D(const char *strText, FLOAT fX, FLOAT fY);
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
