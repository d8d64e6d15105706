#pragma once
// The on-screen profile: a panel over a rectangle of the current draw port
// with the frame summary as its header and the profile's lines below, the
// selected line marked. Nothing while the on-screen profile is off.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Text/String.h"

// The rectangle is in pixels of the current draw port. Counts the frame for
// the profiler's report and adds the panel's own drawing time to the
// profiler's overhead.
void gfxDrawProfileOverlay(const Box2l &boxRect);

// Writes the profile's lines the panel shows, one row a line, for an output
// of the given width in characters; takes the selected line, may move it
// (the selection's commands apply there) and gives the count of lines. The
// debugging support registers it at start-up, as the lines' format lives
// above the engine; while none is registered the panel shows no rows.
typedef CString (*FProfileLinesWriter)(INDEX ctColumns, INDEX &iSelectedLine, INDEX &ctLines);
extern FProfileLinesWriter gfx_pProfileLinesWriter;
