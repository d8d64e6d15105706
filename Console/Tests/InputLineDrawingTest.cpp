// The in-game input line: typing moves the cursor past the character, and
// the line and its cursor are drawn as text.

#include "Console/InputLineDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include <gtest/gtest.h>

namespace {

TEST(InputLineDrawing, TypingInsertsAtTheCursorAndMovesPastTheCharacter) {
  CRConInputWrapper rciw;
  for (const ULONG ul : std::initializer_list<ULONG>{'h', 'p', 8, 200, 0x141}) conInputLineType(rciw, ul);
  rciw.SetCursor(1);
  conInputLineType(rciw, 'e');
  conInputLineType(rciw, 'l');
  EXPECT_STREQ(rciw.GetString(), "help");
  EXPECT_EQ(rciw.GetCursor(), 3);
}

TEST(InputLineDrawing, TheInputLineAndCursorAreDrawnAsText) {
  CFontInstance fi;  // the default font while it lives
  CFontInstance *pfiBefore = gfxGetDefaultFont();
  gfxSetDefaultFont(&fi);
  CInGameConsole igc;
  igc.igc_fHeight = 200.0f;
  igc.igc_ilInput.SetString("help");
  const INDEX ctBefore = gfxGetTextDrawCount();
  conDrawInputLine(igc);
  conDrawInputCursor(igc);
  EXPECT_EQ(gfxGetTextDrawCount(), ctBefore + 3);  // prompt, text, cursor
  gfxSetDefaultFont(pfiBefore);
}

}  // namespace
