#pragma once
// The profile's lines on the on-screen profile: the whole profile tree (or
// the scope the output filter finds), with the system controller's pending
// selection moves and open, close and filter commands. Registered with the
// overlay at start-up. Main thread.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// Moves the selected line by the pending up and down moves (kept among the
// lines of the last output), hands the pending collapse, expand and open to
// the line output as its close, open and filter toggle, and writes the lines
// for an output ctColumns characters wide.
CString dbgWriteProfileOverlayLines(INDEX ctColumns, INDEX &iSelectedLine, INDEX &ctLines);
