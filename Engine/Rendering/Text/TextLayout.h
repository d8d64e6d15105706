#pragma once
// Measuring texts, laying their characters out with word wrapping, and
// wrapping texts into lines. Texts are UTF-8; a null font instance means the
// default one, and without either nothing is measured (a zero size).

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Rendering/Text/FontInstance.h"

// Where each character of a text goes (line feeds included, with zero
// records), and the characters at which wrapping started a new line.
class CTextLayout {
public:
  CStaticStackArray<Vector2f> tl_avPositions;
  CStaticStackArray<Vector2f> tl_avSizes;
  CStaticStackArray<Box2f> tl_aboxTexCoords;  // texture coordinates 0 .. 1
  CStaticStackArray<INDEX> tl_aiBreaks;        // character indices

  CTextLayout();
};

// The extent of a layout: the widest right edge (at least 0) and the bottom
// of the last character that has a size, so that line feeds at the end of a
// text do not take its height away; (0, 0) for none.
Vector2f LineBreaksExtent(const CTextLayout &tl);
// Frees the four arrays (counts and capacities 0); their steps stay.
void LineBreaksRelease(CTextLayout &tl);

// The size of a text by the measuring rules that HUD and menu layouts use.
Vector2f &txtMeasureText(Vector2f &vSize, const char *strText, const CFontInstance *pfi);
FLOAT fntGetTextWidth(const char *strText, const CFontInstance *pfi);
FLOAT fntGetTextHeight(const char *strText, const CFontInstance *pfi);
// Lays the text out; with wrapping on, a line that would pass fMaxWidth
// breaks after its last space, else before the character that overflows.
// A line's first character is always placed, so wrapping always ends.
void txtComputeLineBreaks(const CString &strText, const CFontInstance *pfi, CTextLayout &tl, BOOL bWrap,
                          FLOAT fMaxWidth);
// The text with line feeds where it wraps at the width: a wrapping space
// becomes a line feed, other breaks get one inserted.
CString &txtWrapText(CString &strOut, const char *strText, const CFontInstance *pfi, FLOAT fMaxWidth);
