#pragma once
// A text printed with the default font, anchored to a point by its ends or
// centre: what the HUD's plain texts and the credits use.
//
//   hudPrintTextAligned(strLine, Vector2f(fMiddle, fTop), 2, 0);  // centred, top at fTop

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/String.h"

// Horizontal anchor 1 puts the text's right end at the point, 2 its centre,
// anything else its start; vertical anchor 1 its bottom, 2 its middle,
// anything else its top. Measured and drawn with the default font; without
// one, or without text, the code guard trips and nothing is drawn.
void hudPrintTextAligned(const CString &strText, const Vector2f &vPoint, INDEX iHorizontal, INDEX iVertical);

// The lines of the text (parted by line feeds) rolled upward through a port
// of the size, lines fLineHeight apart: at progress 0 the first line's top
// stands at the bottom edge, at 1 the last line's bottom at the top edge.
// Each line at least partly inside is printed centred with the default
// font; empty lines are only space.
void hudPrintRolledText(const CString &strText, DOUBLE dProgress, const Vector2f &vPort, FLOAT fLineHeight);
