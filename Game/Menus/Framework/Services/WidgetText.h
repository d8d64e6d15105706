#pragma once
// The text services the widgets share: the font of a font template, texts
// measured at a menu size, captions fitted into boxes, translation strings
// told from plain texts, and the borders of an image matrix.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CFontInstance;
class CImageMatrix;

// Font instances that code adds as templates beside the palette's, by name
// (the instances are not owned). Registering null removes a name.
void menRegisterFontInstance(const char *strName, CFontInstance *pfi);
// The font instance to draw a template with, never null: the first of the
// palette's font templates whose name is the template's, else one that
// code registered; for an empty or unknown name the palette's default
// template, found the same way; else the engine's default font instance
// (the built-in font before the application makes it).
CFontInstance *menFindFontInstance(const char *strTemplate);
inline CFontInstance *menFindFontInstance(const IDENT &idTemplate) {
  return menFindFontInstance(idTemplate.GetName());
}

// For a scope, the font instance (when it has a font) at a pixel size and
// the default font; its size and the default font come back at the end. A
// size that is not finite or not above 0 counts as 1.
class CMenuFontScope {
public:
  CMenuFontScope(CFontInstance *pfi, FLOAT fPixelSize);
  ~CMenuFontScope();
  CMenuFontScope(const CMenuFontScope &) = delete;
  CMenuFontScope &operator=(const CMenuFontScope &) = delete;

private:
  CFontInstance *mfs_pfi;
  CFontInstance *mfs_pfiDefaultWas;
  FLOAT mfs_fScaleWas = 1.0f;
};

// Width and height in pixels of the text in the template's font at the
// size (menu units) times the menu scale; the font's size comes back.
Vector2f menMeasureText(const char *strText, FLOAT fSize, const char *strTemplate, FLOAT fScale);

// The largest size, from the box height down in steps of 1 % of it, at
// which the text in the font is narrower than the box; 0 when not even the
// last step fits, and 0 for an empty text. The font's size comes back.
FLOAT menFitCaptionSize(CFontInstance *pfi, FLOAT fBoxWidth, FLOAT fBoxHeight, const char *strText);

// A text that begins with "DTRS", "RORU" or "TTRS" and holds a "=": a key
// and its text, which is shown translated.
BOOL menIsTranslationString(const char *strText);

// The frame of an image matrix in texels: the widths of its left and right
// columns and the heights of its top and bottom rows (0 for none).
struct SImageMatrixBorders {
  SLONG imb_slLeft = 0;
  SLONG imb_slTop = 0;
  SLONG imb_slRight = 0;
  SLONG imb_slBottom = 0;
};
SImageMatrixBorders menGetImageMatrixBorders(const CImageMatrix *pim);
