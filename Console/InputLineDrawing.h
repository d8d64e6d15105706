#pragma once
// The input line of an in-game console (the game's own console and the
// chat) as it is drawn: the prompt and the line with its cursor.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Console/RCon/RConInputWrapper.h"

// The console's height, its line height and its character width (pixels).
class CInGameConsole {
public:
  CString igc_strPrompt = "> ";
  CRConInputWrapper igc_ilInput;
  FLOAT igc_fHeight = 0.0f;
  FLOAT igc_fLineHeight = 16.0f;
  FLOAT igc_fCharWidth = 8.0f;
};

// A typed character: goes in at the cursor, which moves past it; only
// printable 7-bit characters are taken.
void conInputLineType(CRConInputWrapper &rciw, ULONG ulKey);

// The prompt at (10, y) and the text after it, in yellow, on the console's
// last line.
void conDrawInputLine(const CInGameConsole &igc);
// "_" in white after the text up to the cursor and the prompt.
void conDrawInputCursor(const CInGameConsole &igc);

class CDrawPort;
class CFontInstance;

// Sets the device for a console's texts over the whole draw port
// (translucent, no depth test) and makes the console's font (the given one,
// else the default) the default font that texts measure and draw with.
// Gives the default font to put back afterwards through *ppfiBefore; FALSE
// (nothing set) without a draw port, a device or a font.
BOOL conBeginConsoleDrawing(CDrawPort *pdp, CFontInstance *pfi, CFontInstance **ppfiConsole, CFontInstance **ppfiBefore);
