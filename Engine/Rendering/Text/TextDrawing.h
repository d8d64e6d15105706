#pragma once
// Drawing text with the default font instance as textured quads through the
// simple shader. Coordinates are those of the current transforms; 2D callers
// set pixel coordinates (gfxBeginDrawingToDrawPort), so a text's point is
// the top-left corner of its first cell. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextLayout.h"

enum ETextAlignHorizontal : INDEX {
  GFU_TEXTALIGN_LEFT = 0,
  GFU_TEXTALIGN_RIGHT = 1,
  GFU_TEXTALIGN_CENTER = 2,
};
enum ETextAlignVertical : INDEX {
  GFU_TEXTALIGN_TOP = 0,
  GFU_TEXTALIGN_BOTTOM = 1,
  GFU_TEXTALIGN_MIDDLE = 2,
};

// Quads per draw call; a shadow takes one more quad per glyph.
#define TXT_BATCH_QUADS 256

// Draws a UTF-8 text at the point in the colour, with the default
// instance's style and shadow. Nothing without a current draw port, a
// default instance with a font and texture, or text.
void gfxDrawText3D(const char *strText, const Vector3f &vPos, COLOR col);
// At (x, y, 0) in the default instance's colour; without a default
// instance the code guard reports and nothing is drawn.
void gfxPrintText3D(const char *strText, FLOAT fX, FLOAT fY);
// The lines of the text (split at line feeds, each as high as "A") aligned
// in the box: each line on its own horizontally, the block vertically.
void txtPrintTextInBox(const Vector2f &vPos, const Vector2f &vSize, ETextAlignHorizontal tah,
                       ETextAlignVertical tav, COLOR col, const char *strText);
// A label on a box of the background colour, centred on the screen point of
// a 3D point; only with the debug configuration's variable names switched on.
void gfuDrawText3DLabel(const Vector3f &vPoint, const CString &strText, COLOR colText, COLOR colBackground);

// Where the lines of a text go in a box by the same rules (the default
// instance measures them); nothing without one.
struct STextLinePlace {
  CString tlp_strLine;
  Vector2f tlp_vPos;
};
void txtLayoutTextInBox(CStaticStackArray<STextLinePlace> &atlp, const char *strText, const Vector2f &vPos,
                        const Vector2f &vSize, ETextAlignHorizontal tah, ETextAlignVertical tav);
// Calls of gfxDrawText3D with a text while a default instance exists, drawn
// or not (a statistic for overlays and their tests).
INDEX gfxGetTextDrawCount(void);
