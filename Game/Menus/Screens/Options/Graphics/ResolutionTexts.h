#pragma once
// The texts of the graphics options' resolution row: a mode as
// "<width>x<height> (<aspect ratio>)", the ratio named as players know it
// ("16:9" for 1366 x 768 too), the order of the row (by ratio, then by
// width and height) and the modes a window or full screen may take.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// The aspect ratio of the size as "<w>:<h>": the exact 5:4, 4:3, 15:10,
// 16:10 and 15:9, else the nearest of 4:3, 15:9, 16:10 and 16:9 within 1 %,
// else the reduced width and height. Any size gives a text: a width or a
// height of 0 gives "0:0".
CString gfxFormatAspectRatio(PIX pixWidth, PIX pixHeight);
// "%1x%2 (%3)" of the width, the height and their aspect ratio.
CString gfxFormatResolution(PIX pixWidth, PIX pixHeight);
// The row's order of two texts, below 0 when the first goes first: texts
// with a bracketed "<w>:<h>" before those without, smaller ratios first
// (a ratio that does not read, or has no height, counts as 0); equal ratios,
// or neither text with one, by the leading "<width>x<height>", width first
// (what does not read counts as 0).
INDEX gfxCompareResolutionTexts(const char *strA, const char *strB);
// Sorts the texts in that order, equal texts keeping theirs.
void gfxSortResolutionTexts(CStaticStackArray<CString> &astrTexts);
// The texts of the modes that fit the limit, in
// order: every mode when the limit is 0 x 0 (no limit), else those no wider
// and no higher than it. Duplicates stay.
void gfxListResolutionTexts(const CStaticStackArray<Vector2l> &avModes, PIX pixMaxWidth, PIX pixMaxHeight,
                            CStaticStackArray<CString> &astrTexts);
// The console variables of the current mode's width and height:
// "gfx_pixResWidth" and "gfx_pixResHeight" in full screen, else
// "gfx_pixWinWidth" and "gfx_pixWinHeight".
const char *gfxGetWidthCvarName(BOOL bFullScreen);
const char *gfxGetHeightCvarName(BOOL bFullScreen);
// The leading whole number of the text (after blanks, with a sign); FALSE,
// and the number left alone, when the text does not begin with one.
BOOL gfxReadLeadingNumber(const char *strText, SLONG &slNumber);
