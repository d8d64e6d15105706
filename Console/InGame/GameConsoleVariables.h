#pragma once
// Settings of the in-game console (saved with the others).

#include "Engine/Base/Types.h"

// The console's height as a part of the view; clamped to 0.1..0.9 when drawn
// (the clamped value is written back).
extern FLOAT con_fHeightRatio;
// Recent lines shown while the console is closed, how long each stays and
// over how much of its end it fades (seconds).
extern INDEX con_iLastLines;
extern FLOAT con_fLastLinesStayTime;
extern FLOAT con_fLastLinesFadeTime;
