#pragma once
// What the running game's render step decides before it draws: its console
// variables kept in range, the part of the window's draw port the game
// view takes (the rendering size ratio, then the forced aspect ratio), the
// borders that part leaves, and the game's fonts.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CDrawPort;
class CFontInstance;

extern BOOL hud_bShowPause;
extern BOOL hud_bShowLevelName;
extern BOOL prj_bHardwareMouseCursor;

// gfx_iFinish to 0..3, gfx_fAspectRatio to at least 0 and
// ren_fRenderingSizeRatio to 0.25..1, the clamped values stored back. A
// ratio that is not a number counts as 0 (aspect) and 1 (size).
void prjClampRenderSettings(void);

// The centred part of a box of that width and height whose ratio is the
// forced aspect ratio; the whole box when the ratio is below 0.001 or the
// box's own ratio is within 0.001 of it (relative).
Box2l prjGetAspectBox(PIX pixWidth, PIX pixHeight, FLOAT fAspect);
// The game view's rectangle in the window's draw port (relative to its
// full rectangle): its centred share by the size ratio, then the aspect box.
Box2l prjGetMainViewBox(PIX pixWidth, PIX pixHeight, FLOAT fSizeRatio, FLOAT fAspect);
// The up to four rectangles (top, bottom, left, right) of a box of that
// size that the inner box leaves uncovered, those with a positive size.
INDEX prjGetUncoveredBorders(PIX pixWidth, PIX pixHeight, const Box2l &boxInner, Box2l (&aboxBorders)[4]);

enum EGameFont : INDEX {
  GF_LARGE = 0,
  GF_SMALL = 1,
  GF_CONSOLE = 2,
  GF_COUNT = 3,
};
// The game's font instances, made on first use from the content's large
// and small fonts; while the content has none, the default font stands in.
// Null only without any font.
CFontInstance *prjGetGameFont(EGameFont gf);
// The text in the font (the default font while the font is null) at the
// point in the current draw port, in the colour; gives the text's size.
Vector2f prjPrintText(CFontInstance *pfi, const char *strText, FLOAT fX, FLOAT fY, COLOR col);
// Lets go of the fonts (the next use makes them again).
void prjForgetGameFonts(void);
